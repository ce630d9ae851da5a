// Starts the chosen program in the emulator: the form's values become RUN.BAT, the bundle's autoexec.
"use strict";

const query = new URLSearchParams(location.search);
const form = document.getElementById("start");
const program = document.getElementById("program");
const mode = document.getElementById("mode");
const speed = document.getElementById("speed");
const layout = document.getElementById("layout");

// The form comes back filled in as it was sent.
for (const field of [program, mode, layout]) {
  if ([...field.options].some((option) => option.value === query.get(field.name))) field.value = query.get(field.name);
}
speed.checked = query.get("speed") === "1";
// stdout=file sends standard output to C:\OUT.TXT instead of the screen (the page's own test reads it there).
document.getElementById("stdout").value = query.get("stdout") === "file" ? "file" : "";

function argumentsApply() {
  mode.disabled = speed.disabled = layout.disabled = program.value !== "VEXTEST.COM";
}
program.addEventListener("change", argumentsApply);
argumentsApply();

// The DOS command line made from the form; the fields hold only the values listed above.
function commandLine() {
  let line = program.value;
  if (program.value === "VEXTEST.COM") line += " " + mode.value + (speed.checked ? " speed" : "");
  if (query.get("stdout") === "file") line += " > OUT.TXT";
  return line;
}

// The test program's layout, from its environment; US is its built-in tables and needs no line.
function setupLines() {
  return program.value === "VEXTEST.COM" && layout.value !== "us" ? ["set VEXEL_LAYOUT=" + layout.value] : [];
}

if (query.has("program")) {
  const line = commandLine();
  const lines = [...setupLines(), line];
  document.getElementById("command").textContent = lines.map((l) => "C:\\> " + l).join("\n");
  const bundle = program.value === "KEYSHOW.COM" ? "keyshow.jsdos" : "vextest.jsdos";
  // No cls first: this emulator build sometimes traps inside its CLS while it starts up.
  const runBat = new TextEncoder().encode("@echo off\r\n" + lines.map((l) => l + "\r\n").join(""));
  window.vexelPage = { commandLine: line, ci: null };
  Dos(document.getElementById("dos"), {
    url: bundle,
    pathPrefix: "js-dos/emulators/",
    backend: "dosboxX",
    backendLocked: true,
    noCloud: true,
    autoStart: true,
    kiosk: true,
    autoSave: false,
    renderBackend: "canvas",
    imageRendering: "pixelated",
    renderAspect: "4/3", // as a PC's monitor showed the 80 x 25 text screen
    initFs: [{ path: "RUN.BAT", contents: runBat }],
    onEvent: (event, ci) => {
      if (event === "ci-ready") window.vexelPage.ci = ci;
    },
  });
}

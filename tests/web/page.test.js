// The web page in headless Chromium: VEXTEST.COM and KEYSHOW.COM started from the form and typed at through the browser.
// Usage: node page.test.js SITE_FOLDER [--contact=LINE] [--picture=PAGE.png]; NODE_PATH finds puppeteer-core.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { openSite } = require("./browser.js");

const options = Object.fromEntries(process.argv.slice(3).map((arg) => arg.replace(/^--/, "").split(/=(.*)/s)));
const site = path.resolve(process.argv[2] || "build/web");
const contact = options.contact ?? "vexel maintainers <bugs@vexel.invalid>"; // the build's default
const picture = options.picture; // a screenshot of the page showing the map with keys held
if (picture) fs.mkdirSync(path.dirname(picture), { recursive: true });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Fills in the form, starts, and waits until the program runs with its keyboard handler in place
// (ready answers once it is; by default a second after the program started).
async function startFromForm(session, { program = "VEXTEST.COM", mode, layout, stdout, ready }) {
  const { page, origin } = session;
  await page.goto(origin + (stdout ? "/?stdout=file" : "/"));
  await page.select("#program", program);
  if (mode) await page.select("#mode", String(mode));
  if (layout) await page.select("#layout", layout);
  await Promise.all([page.waitForNavigation(), page.click("#start button[type=submit]")]);
  await waitFor("the emulator to start", () => page.evaluate(() => Boolean(window.vexelPage?.ci)), Boolean, 60000);
  await waitFor(`${program} to run`, () => page.evaluate(() => window.vexelPage.ci.getRunningProgram()),
    (name) => program.startsWith(name.toUpperCase() + "."), 60000);
  if (ready) await waitFor("the program to be ready", ready, Boolean, 60000);
  // Otherwise a second for the program to print its start-up lines (kept until the first key line)
  // and install the handler.
  else await sleep(1000);
  await page.click("#dos"); // keys go to the emulator from here on
}

// A file on drive C: as text, or null while there is none (reading a missing file would hang).
function readFile(page, name) {
  return page.evaluate(async (name) => {
    const tree = await window.vexelPage.ci.fsTree();
    if (!tree.nodes.some((node) => node.name === name)) return null;
    return new TextDecoder().decode(await window.vexelPage.ci.fsReadFile(name));
  }, name);
}

// Beside the picture, a screenshot of the page as a test left it when it failed.
async function keepFailureScreenshot(session, name) {
  if (!picture) return;
  const file = path.join(path.dirname(picture), `failed-${name}.png`);
  await session.page.screenshot({ path: file, fullPage: true })
    .then(() => console.log(`# page left as ${file}`), () => {});
}

// Probes until accept takes what the probe found; a timeout names the last finding.
async function waitFor(what, probe, accept = Boolean, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const found = await probe();
    if (accept(found)) return found;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last seen: ${JSON.stringify(found)})`);
    await sleep(100);
  }
}

// The program ended and left the keyboard working: DOS's prompt takes a typed command.
async function assertPromptAlive(page) {
  // The emulator takes each key by its place on the keyboard, so ">" is Shift and the "." key.
  await page.keyboard.type("echo alive ", { delay: 30 });
  await page.keyboard.down("ShiftLeft");
  await page.keyboard.press("Period");
  await page.keyboard.up("ShiftLeft");
  await page.keyboard.type(" alive.txt\n", { delay: 30 });
  const alive = await waitFor("the DOS prompt to run a typed command", () => readFile(page, "ALIVE.TXT"),
    (text) => Boolean(text?.includes("\n")));
  assert.equal(alive, "alive\r\n");
}

// One case on a page of its own: body types and checks; then the DOS prompt must still take keys and
// the page must have logged no problem. A failing case leaves a screenshot beside the picture.
function pageTest(name, shortName, body) {
  test(name, { timeout: 120000 }, async () => {
    const session = await openSite(site);
    try {
      await body(session);
      await assertPromptAlive(session.page);
      assert.deepEqual(session.problems, []);
    } catch (err) {
      await keepFailureScreenshot(session, shortName);
      throw err;
    } finally {
      await session.close();
    }
  });
}

pageTest("mode 1 prints a key line for each key typed in the browser", "mode1", async (session) => {
  const { page } = session;
  await startFromForm(session, { mode: 1, stdout: true });
  const lineCount = async () => ((await readFile(page, "OUT.TXT")) ?? "").split("\r\n").length;
  // Each key is held until its line is there, so the raw part of the next line shows its release.
  const presses = [["KeyA"], ["ShiftLeft", "KeyC"], ["Home"], ["F1"]];
  for (const keys of presses) {
    const before = await lineCount();
    for (const key of keys) await page.keyboard.down(key);
    await waitFor(`the line of ${keys.join("+")}`, lineCount, (count) => count > before);
    for (const key of [...keys].reverse()) await page.keyboard.up(key);
  }
  for (const key of ["ControlLeft", "ShiftLeft", "Escape"]) await page.keyboard.down(key);
  const out = await waitFor("the summary", () => readFile(page, "OUT.TXT"),
    (text) => text.includes("keys now pressed"));
  for (const key of ["Escape", "ShiftLeft", "ControlLeft"]) await page.keyboard.up(key);

  const lines = out.split("\r\n");
  assert.match(lines[1], /^vexel v0\.21 BETA test program {2}\((g\+\+|clang) version 0x[0-9a-f]+, 16 bit\)$/);
  lines[1] = "(banner)";
  assert.deepEqual(lines, [
    "",
    "(banner)",
    "",
    "Please send your bug reports, fixes, enhancements or suggestions to:",
    contact,
    "",
    "Keyboard interrupt installed.",
    "Hit any key to test, Ctrl-Shift-Esc or AltGr-Esc to quit",
    "",
    // key count, shift state, character, key code (entry, scan, char), raw bytes since the last line
    "num=  1  st=0000  'a'  key=001e1e61  1e ",
    "num=  2  st=0001  'C'  key=012e2e43  80+1e 2a 2e ", // Left Shift 0x2a held: bit 0x0001
    "num=  1  st=0000       key=00664700  80+2e 80+2a e0+47 ", // gray Home: key 0x66, scan 47
    "num=  1  st=0000       key=003b3b00  e0+80+47 3b ", // F1: key and scan 3b, no character
    "num=  3  st=0005       key=0501011b  80+3b 1d 2a 01 ", // Esc with Left Ctrl and Left Shift
    "",
    "3 keys now pressed: 01 1d 2a ",
    "",
  ]);
});

pageTest("the layout choice gives the test program VEXEL_LAYOUT", "layout", async (session) => {
  const { page } = session;
  await startFromForm(session, { mode: 1, layout: "de", stdout: true });
  assert.equal(await page.$eval("#command", (p) => p.textContent),
    "C:\\> set VEXEL_LAYOUT=de\nC:\\> VEXTEST.COM 1 > OUT.TXT");
  const lineCount = async () => ((await readFile(page, "OUT.TXT")) ?? "").split("\r\n").length;
  for (const key of ["KeyY", "KeyZ"]) {
    const before = await lineCount();
    await page.keyboard.down(key);
    await waitFor(`the line of ${key}`, lineCount, (count) => count > before);
    await page.keyboard.up(key);
  }
  for (const key of ["ControlLeft", "ShiftLeft", "Escape"]) await page.keyboard.down(key);
  const out = await waitFor("the summary", () => readFile(page, "OUT.TXT"),
    (text) => text.includes("keys now pressed"));
  for (const key of ["Escape", "ShiftLeft", "ControlLeft"]) await page.keyboard.up(key);
  const lines = out.split("\r\n");
  // German: the Y key gives z and the Z key y; the key numbers and scan codes are the keys' own.
  assert.equal(lines[9], "num=  1  st=0000  'z'  key=0015157a  15 ");
  assert.equal(lines[10], "num=  1  st=0000  'y'  key=002c2c79  80+15 2c ");
});

// The map's colours: four of the PC's 16 text colours.
const COLOURS = { green: [0, 170, 0], lightRed: [255, 85, 85], yellow: [255, 255, 85], grey: [170, 170, 170] };

// Counts, in each given text cell (row and column from 1) of the emulator's own frame, the pixels
// of each map colour.
function frameCells(page, cells) {
  return page.evaluate(async (cells, colours) => {
    const frame = await window.vexelPage.ci.screenshot();
    const w = frame.width / 80, h = frame.height / 25;
    return cells.map(([row, col]) => {
      const counts = Object.fromEntries(Object.keys(colours).map((name) => [name, 0]));
      for (let y = Math.round((row - 1) * h); y < Math.round(row * h); y++) {
        for (let x = Math.round((col - 1) * w); x < Math.round(col * w); x++) {
          const i = (y * frame.width + x) * 4;
          for (const [name, [r, g, b]] of Object.entries(colours)) {
            if (frame.data[i] === r && frame.data[i + 1] === g && frame.data[i + 2] === b) counts[name]++;
          }
        }
      }
      return counts;
    });
  }, cells, COLOURS);
}

// Counts the pixels near each map colour in a screenshot of the page element named by selector.
async function pageColours(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  const png = await page.screenshot({ clip: box, encoding: "base64" });
  return page.evaluate(async (png, colours) => {
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
    const context = new OffscreenCanvas(image.width, image.height).getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const counts = Object.fromEntries(Object.keys(colours).map((name) => [name, 0]));
    for (let i = 0; i < data.length; i += 4) {
      for (const [name, [r, g, b]] of Object.entries(colours)) {
        if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) < 30) counts[name]++;
      }
    }
    return counts;
  }, png, COLOURS);
}

pageTest("mode 5 shows the key map, with the keys held in the browser lit", "map", async (session) => {
  const { page } = session;
  // The map is drawn after the handler is installed: yellow banner, grey caption "shift flags".
  const drawn = async () => {
    const [banner, caption] = await frameCells(page, [[1, 1], [21, 58]]);
    return banner.yellow > 0 && caption.grey > 0;
  };
  await startFromForm(session, { mode: 5, ready: drawn });
  // Key number n lights column 12 + n % 40 of row 13, 17 or 22; shift bit b column 58 + b of row 22.
  const keyCell = (n) => [[13, 17, 22][Math.floor(n / 40)], 12 + (n % 40)];
  const bitCell = (b) => [22, 58 + b];
  const allKeyCells = Array.from({ length: 120 }, (_, n) => keyCell(n));
  const allBitCells = Array.from({ length: 12 }, (_, b) => bitCell(b));
  const lit = async () => {
    const keys = await frameCells(page, allKeyCells);
    const bits = await frameCells(page, allBitCells);
    return {
      keys: keys.flatMap((c, n) => (c.green > 0 ? [n] : [])),
      bits: bits.flatMap((c, b) => (c.lightRed > 0 ? [b] : [])),
    };
  };
  assert.deepEqual(await lit(), { keys: [], bits: [] });

  for (const key of ["ControlLeft", "ShiftLeft", "KeyA"]) await page.keyboard.down(key);
  // Left Ctrl 0x1d, Left Shift 0x2a and A 0x1e; shift bits 0 (Left Shift) and 2 (Left Ctrl).
  const held = { keys: [0x1d, 0x1e, 0x2a], bits: [0, 2] };
  await waitFor("the held keys to light", lit, (now) => JSON.stringify(now) === JSON.stringify(held));

  // What the visitor sees: the page's own pixels over the emulator show the map's colours (the
  // page draws the emulator's frames as it gets them, so it may take a moment to catch up).
  const shown = await waitFor("the page to show the map's colours", () => pageColours(page, "#dos"),
    (seen) => Object.values(seen).every((count) => count > 20));
  if (picture) await page.screenshot({ path: picture, fullPage: true });
  console.log(`# page pixels of the map's colours: ${JSON.stringify(shown)}`);

  for (const key of ["KeyA", "ShiftLeft", "ControlLeft"]) await page.keyboard.up(key);
  await waitFor("the released keys to go dark", lit, (now) => now.keys.length + now.bits.length === 0);
  await page.keyboard.down("AltRight");
  await page.keyboard.down("Escape");
  await waitFor("the map to end", () => page.evaluate(() => window.vexelPage.ci.getRunningProgram()),
    (name) => !/VEXTEST/i.test(name));
  await page.keyboard.up("Escape");
  await page.keyboard.up("AltRight");
});

pageTest("the example KEYSHOW.COM runs from the same page", "keyshow", async (session) => {
  const { page } = session;
  await startFromForm(session, { program: "KEYSHOW.COM", stdout: true });
  const out = () => readFile(page, "OUT.TXT");
  for (const key of ["ShiftLeft", "KeyA"]) await page.keyboard.down(key);
  await waitFor("the line of Shift+A", out, (text) => text?.includes("held"));
  for (const key of ["KeyA", "ShiftLeft"]) await page.keyboard.up(key);
  await page.keyboard.down("Escape");
  const text = await waitFor("the line of Esc", out, (text) => text.split("held").length === 3);
  await page.keyboard.up("Escape");
  // key number, scan code, character, then the keys held as it was read
  assert.equal(text, [
    "Press keys; Esc ends.",
    "key 1e  scan 1e  char 41 'A'  held: 1e 2a",
    "key 01  scan 01  char 1b  held: 01",
    "",
  ].join("\r\n"));
});

// Headless Chromium on the built web folder, with every error and every request off this machine recorded.
"use strict";
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const { serve } = require("../../web/serve.js");

// VEXEL_CHROMIUM names the browser; otherwise the first of these names found on PATH.
const BROWSER_NAMES = ["chromium", "chromium-browser", "google-chrome", "google-chrome-stable"];

function findChromium() {
  if (process.env.VEXEL_CHROMIUM) return process.env.VEXEL_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of BROWSER_NAMES) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error(`no Chromium found: none of ${BROWSER_NAMES.join(", ")} is on PATH ` +
    "(install Debian's chromium, or set VEXEL_CHROMIUM to the browser's path)");
}

// A proxy that serves nothing: Chromium sends it every request that is not for the loopback
// address, so nothing leaves this machine. (Chromium's own background requests end here too; the
// page's and its workers' requests are each checked as they are made.)
function startRefusingProxy() {
  const proxy = net.createServer((socket) => {
    socket.once("data", () => {
      socket.end("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    });
    socket.on("error", () => {});
  });
  return new Promise((resolve) => proxy.listen(0, "127.0.0.1", () => resolve(proxy)));
}

// Serves site, starts Chromium and opens one page; problems collects every console error, page
// error, failed request, error status and request that went elsewhere than the site.
async function openSite(site) {
  const puppeteer = require("puppeteer-core");
  const problems = [];
  const server = await serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const proxy = await startRefusingProxy();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vexel-chromium-"));
  const executable = findChromium();
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--proxy-server=http://127.0.0.1:${proxy.address().port}`];
  if (process.getuid?.() === 0) args.push("--no-sandbox"); // root cannot have the sandbox
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: executable, headless: true, args, userDataDir: profile });
  } catch (err) {
    server.close();
    proxy.close();
    fs.rmSync(profile, { recursive: true, force: true });
    throw new Error(`cannot start Chromium (${executable}): ${err.message}`);
  }
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 1100 });
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  page.on("pageerror", (err) => problems.push(`page error: ${err.message}`));
  page.on("error", (err) => problems.push(`page crashed: ${err.message}`));
  page.on("requestfailed", (request) => problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
  page.on("response", (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  page.on("request", (request) => {
    const url = request.url();
    const local = url.startsWith(origin + "/") || url.startsWith(`blob:${origin}/`) || url.startsWith("data:");
    if (!local) problems.push(`request left 127.0.0.1: ${url}`);
  });
  async function close() {
    await browser.close();
    server.close();
    proxy.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return { page, origin, problems, close };
}

module.exports = { openSite, findChromium };

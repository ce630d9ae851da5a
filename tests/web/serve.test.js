// The page's static server: which request paths reach which files, and that nothing outside its folder is served.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, resolve } = require("../../web/serve.js");

const root = "/srv/site";
const cases = [
  ["/", "/srv/site/index.html"],
  ["/index.html?program=VEXTEST.COM&mode=1", "/srv/site/index.html"],
  ["/js-dos/emulators/", "/srv/site/js-dos/emulators/index.html"],
  ["/js-dos/js-dos.js", "/srv/site/js-dos/js-dos.js"],
  ["/a/../page.js", "/srv/site/page.js"],
  ["/../secret", "/srv/site/secret"], // normalised against the root, never above it
  ["/%2e%2e/%2e%2e/etc/passwd", "/srv/site/etc/passwd"],
  ["/..%2f..%2fetc%2fpasswd", "/srv/site/etc/passwd"],
  ["/%00", null],
  ["/%E0%A4%A", null], // not valid percent-encoding
];

test("request paths map into the folder only", () => {
  for (const [url, file] of cases) assert.equal(resolve(root, url), file, url);
});

test("serves files with their types on 127.0.0.1, refuses the rest", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vexel-serve-"));
  fs.writeFileSync(path.join(dir, "index.html"), "<p>page</p>");
  fs.writeFileSync(path.join(dir, "core.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d]));
  const outside = path.join(path.dirname(dir), "vexel-serve-outside.txt"); // beside the folder
  fs.writeFileSync(outside, "outside");
  const server = await serve(dir, 0);
  try {
    const { address, port } = server.address();
    assert.equal(address, "127.0.0.1");
    const base = `http://127.0.0.1:${port}`;
    const get = async (url, method = "GET") => {
      const response = await fetch(base + url, { method });
      return [response.status, response.headers.get("content-type"), await response.text()];
    };
    assert.deepEqual(await get("/"), [200, "text/html; charset=utf-8", "<p>page</p>"]);
    assert.deepEqual((await get("/core.wasm")).slice(0, 2), [200, "application/wasm"]);
    assert.equal((await get("/missing.js"))[0], 404);
    assert.equal((await get("/%2e%2e/vexel-serve-outside.txt"))[0], 404);
    assert.equal((await get("/", "POST"))[0], 405);
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
    fs.rmSync(outside, { force: true });
  }
});

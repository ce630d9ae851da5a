// Static file server for the built web folder, on the loopback address only.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", // streaming compilation insists on this type
  ".png": "image/png",
  ".woff": "font/woff",
  ".json": "application/json",
  ".jsdos": "application/zip",
};

// Maps a request path to a file under root, or null for anything outside it.
function resolve(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (decoded.includes("\0")) return null;
  const file = path.join(root, path.normalize(decoded.endsWith("/") ? decoded + "index.html" : decoded));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// Starts serving root on 127.0.0.1:port (0 picks a free port); resolves to the listening server.
function serve(root, port, onRequest) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    if (onRequest) onRequest(req);
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const file = resolve(root, req.url);
    fs.stat(file || "", (err, stat) => {
      if (!file || err || !stat.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(file).toLowerCase()] || "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-cache",
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolvePromise, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolvePromise(server));
  });
}

module.exports = { serve, resolve };

if (require.main === module) {
  const [root, portText] = process.argv.slice(2);
  const port = Number(portText ?? 8086);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node serve.js FOLDER [PORT]");
    process.exit(2);
  }
  serve(root, port).then(
    (server) => console.log(`Serving ${path.resolve(root)} at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`),
    (err) => {
      console.error(`cannot serve on 127.0.0.1:${port}: ${err.message}`);
      process.exit(1);
    });
}

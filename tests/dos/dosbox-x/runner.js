// DOSBox-X, headless under Node: one emulator driven by JSON lines on stdin, one answer line each.
"use strict";
const path = require("path");
const readline = require("readline");
const zlib = require("zlib");
const fs = require("fs");

// The emulator's screenshot builds a browser ImageData; Node has none.
global.ImageData = global.ImageData || class ImageData {
  constructor(data, width, height) {
    this.data = data;
    this.width = width;
    this.height = height;
  }
};

require("emulators");
const emulators = global.emulators;
emulators.pathPrefix = path.join(path.dirname(require.resolve("emulators")), "/");

let ci = null;
const log = [];

// A file that does not exist yet must never be read: the read would never answer and would block
// later reads of that name. So look the name up in the tree first, without case.
async function findFile(name) {
  const tree = await ci.fsTree();
  const want = name.toUpperCase();
  for (const node of tree.nodes || []) {
    if (node.nodes === null && node.name.toUpperCase() === want) return node.name;
  }
  return null;
}

// A PNG from RGBA pixels with Node's own zlib: filter byte 0 before each row.
function png(width, height, rgba) {
  const crcTable = new Int32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c;
  });
  const crc = (buf) => {
    let c = -1;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ -1) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, "ascii");
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) {
    raw[y * (width * 4 + 1)] = 0;
    Buffer.from(rgba.buffer, rgba.byteOffset + y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
  }
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk("IHDR", ihdr), chunk("IDAT", zlib.deflateSync(raw)),
                        chunk("IEND", Buffer.alloc(0))]);
}

const ops = {
  async start(req) {
    // Each file gets an ArrayBuffer of its own: Node's pooled Buffers arrive garbled.
    const files = [{ path: ".jsdos/dosbox.conf", contents: new Uint8Array(Buffer.from(req.conf)) }];
    for (const f of req.files) {
      const data = fs.readFileSync(f.source);
      const own = new Uint8Array(new ArrayBuffer(data.length));
      own.set(data);
      files.push({ path: f.name, contents: own });
    }
    ci = await emulators.dosboxXNode(files);
    ci.events().onStdout((m) => log.push(String(m)));
    ci.events().onMessage((type, ...args) => log.push(`${type}: ${args.join(" ")}`));
    return {};
  },
  async key(req) {
    ci.sendKeyEvent(req.code, req.down);
    return {};
  },
  async read(req) {
    const name = await findFile(req.name);
    if (name === null) return { data: null };
    const data = await ci.fsReadFile(name);
    return { data: Buffer.from(data).toString("base64") };
  },
  async shot(req) {
    const image = await ci.screenshot();
    fs.writeFileSync(req.file, png(image.width, image.height, image.data));
    return { width: image.width, height: image.height };
  },
  async log() {
    return { log: log.splice(0).join("\n") };
  },
  async exit() {
    if (ci) await ci.exit();
    ci = null;
    return {};
  },
};

const answer = (obj) => process.stdout.write(JSON.stringify(obj) + "\n");

async function main() {
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    let req;
    try {
      req = JSON.parse(line);
    } catch (e) {
      answer({ error: `not JSON: ${line.slice(0, 80)}` });
      continue;
    }
    const op = ops[req.op];
    if (!op) {
      answer({ error: `unknown op ${req.op}` });
      continue;
    }
    try {
      answer({ ok: true, ...(await op(req)) });
    } catch (e) {
      answer({ error: String(e && e.stack ? e.stack : e) });
    }
    if (req.op === "exit") break;
  }
  process.exit(0);
}

main();

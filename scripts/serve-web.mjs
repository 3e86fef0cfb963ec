#!/usr/bin/env node
// Serves the browser build: `node scripts/serve-web.mjs build/web [--port N] [--lan]`.
// Binds 127.0.0.1 unless --lan is given (then every interface, for a phone on the same
// network). Serves only files inside the folder, with the types browsers need (.wasm as
// application/wasm for streaming compilation), the build's precompressed copy (name.br or
// name.gz) to a browser that accepts it, and never lets a browser keep a stale copy: every file
// is revalidated, and an unchanged one answers 304 with no body.
import { createServer } from "node:http";
import { createReadStream, promises as fs } from "node:fs";
import { networkInterfaces } from "node:os";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
};

const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

// The encodings the request accepts (q=0 refuses one).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) {
      out.add(name);
    }
  }
  return out;
}

async function fileStat(file) {
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// `requests`, when given, gets one entry per answered request: { path, status, bytes, encoding }
// (bytes of body sent), for the browser test and benchmark to count what went over the wire.
export function startServer(root, { port = 0, host = "127.0.0.1", quiet = false, requests } = {}) {
  const base = path.resolve(root);
  const server = createServer(async (request, response) => {
    const fail = (code, text) => {
      response.writeHead(code, { "Content-Type": "text/plain; charset=utf-8" });
      response.end(text + "\n");
    };
    if (request.method !== "GET" && request.method !== "HEAD") {
      return fail(405, "Method not allowed");
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      return fail(400, "Bad address");
    }
    if (name.endsWith("/")) {
      name += "index.html";
    }
    const file = path.resolve(base, "." + name);
    if (file !== base && !file.startsWith(base + path.sep)) {
      return fail(403, "Outside the served folder");
    }
    const stat = await fileStat(file);
    if (!stat) {
      return fail(404, "Not found");
    }
    let sent = file;
    let sentStat = stat;
    let encoding = "";
    const accepts = accepted(request.headers["accept-encoding"]);
    for (const [name, suffix] of ENCODINGS) {
      const packed = accepts.has(name) ? await fileStat(file + suffix) : null;
      // A copy older than its file is left from an earlier build: never serve it.
      if (packed && packed.mtimeMs >= stat.mtimeMs) {
        sent = file + suffix;
        sentStat = packed;
        encoding = name;
        break;
      }
    }
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": TYPES[path.extname(file).toLowerCase()] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "ETag": etag,
      "Vary": "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    const log = (status, bytes) => requests?.push({ path: name, status, bytes, encoding });
    if (request.headers["if-none-match"] === etag) {
      response.writeHead(304, headers);
      log(304, 0);
      return response.end();
    }
    if (encoding) {
      headers["Content-Encoding"] = encoding;
    }
    headers["Content-Length"] = sentStat.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      log(200, 0);
      return response.end();
    }
    log(200, sentStat.size);
    createReadStream(sent).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      const address = server.address();
      if (!quiet) {
        console.log(`Serving ${base} at http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${address.port}/`);
      }
      resolve({ server, port: address.port, url: `http://127.0.0.1:${address.port}/` });
    });
  });
}

async function main() {
  const args = process.argv.slice(2);
  let root = "build/web";
  let port = 8080;
  let lan = false;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--port") {
      port = Number(args[++i]);
    } else if (args[i] === "--lan") {
      lan = true;
    } else {
      root = args[i];
    }
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("serve-web: --port needs a number from 0 to 65535");
    process.exit(2);
  }
  try {
    await fs.access(path.join(root, "index.html"));
  } catch {
    console.error(`serve-web: ${root}/index.html is missing: run make web first`);
    process.exit(1);
  }
  const { port: bound } = await startServer(root, { port, host: lan ? "0.0.0.0" : "127.0.0.1" });
  if (lan) {
    for (const list of Object.values(networkInterfaces())) {
      for (const entry of list || []) {
        if (entry.family === "IPv4" && !entry.internal) {
          console.log(`On the local network: http://${entry.address}:${bound}/`);
        }
      }
    }
    console.log("A phone's browser allows the offline copy and installing only on https or");
    console.log("127.0.0.1; over the local network the game itself runs all the same.");
  }
  console.log("Ctrl+C stops.");
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main();
}

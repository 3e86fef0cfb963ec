#!/usr/bin/env node
// Serves the browser build: `node scripts/serve-web.mjs build/web [--port N] [--lan]`.
// Binds 127.0.0.1 unless --lan is given (then every interface, for a phone on the same
// network). Serves only files inside the folder, with the types browsers need (.wasm as
// application/wasm for streaming compilation), and never lets a browser keep a stale copy.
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

export function startServer(root, { port = 0, host = "127.0.0.1", quiet = false } = {}) {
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
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      return fail(404, "Not found");
    }
    if (!stat.isFile()) {
      return fail(404, "Not found");
    }
    response.writeHead(200, {
      "Content-Type": TYPES[path.extname(file).toLowerCase()] || "application/octet-stream",
      "Content-Length": stat.size,
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    });
    if (request.method === "HEAD") {
      return response.end();
    }
    createReadStream(file).pipe(response);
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

#!/usr/bin/env node
// Assembles the page beside the built game: `node scripts/pack-web.mjs SOURCE OUTPUT`, where
// SOURCE is web/ and OUTPUT holds quayforge.js, .wasm and .data from emcc.
//
// page.js gets the sizes of the game's files (for the loading bar). sw.js gets this version's
// files with their SHA-256: the offline worker caches them only as a whole set whose every
// file has its listed hash, and its cache is named after all of them, so a new build replaces
// the old cache and an unchanged one keeps it. Each text-like file is also written compressed
// beside itself (.br, .gz) for servers that send precompressed files.
import { createHash } from "node:crypto";
import { existsSync, readdirSync, readFileSync, statSync, unlinkSync, writeFileSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

export const GAME_FILES = ["quayforge.js", "quayforge.wasm", "quayforge.data"];
// Already compressed formats gain nothing.
const STORED = new Set([".png"]);

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

function substitute(text, values, file) {
  return text.replace(/@([A-Z_]+)@/g, (whole, name) => {
    if (!(name in values)) {
      throw new Error(`${file}: unknown placeholder ${whole}`);
    }
    return values[name];
  });
}

// Writes name.br and name.gz beside the file when they are smaller; removes stale ones.
function precompress(output, name) {
  const file = path.join(output, name);
  const bytes = readFileSync(file);
  const variants = {
    ".br": () => brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
    ".gz": () => gzipSync(bytes, { level: 9 }),
  };
  for (const [suffix, make] of Object.entries(variants)) {
    const target = file + suffix;
    const packed = STORED.has(path.extname(name)) ? null : make();
    if (packed && packed.length < bytes.length * 0.95) {
      writeFileSync(target, packed);
    } else if (existsSync(target)) {
      unlinkSync(target);
    }
  }
}

export function pack(source, output) {
  const pageFiles = readdirSync(source)
    .filter((name) => statSync(path.join(source, name)).isFile() && !name.endsWith(".in"))
    .sort();
  for (const name of pageFiles) {
    writeFileSync(path.join(output, name), readFileSync(path.join(source, name)));
  }
  for (const name of GAME_FILES) {
    if (!existsSync(path.join(output, name))) {
      throw new Error(`${path.join(output, name)} is missing`);
    }
  }
  const size = (name) => statSync(path.join(output, name)).size;
  const pageJs = substitute(readFileSync(path.join(source, "page.js.in"), "utf8"), {
    QF_WASM_BYTES: String(size("quayforge.wasm")),
    QF_DATA_BYTES: String(size("quayforge.data")),
  }, "page.js.in");
  writeFileSync(path.join(output, "page.js"), pageJs);

  const served = [...pageFiles, "page.js", ...GAME_FILES];
  const files = served.map((name) => ({
    name: name === "index.html" ? "./" : name,
    sha256: sha256(readFileSync(path.join(output, name))),
  }));
  const version = sha256(files.map((f) => f.name + " " + f.sha256).join("\n")).slice(0, 16);
  const list = files.map((f) => `  { name: ${JSON.stringify(f.name)}, sha256: "${f.sha256}" },`);
  const sw = substitute(readFileSync(path.join(source, "sw.js.in"), "utf8"), {
    QF_CACHE_VERSION: version,
    QF_CACHE_FILES: list.join("\n") + "\n",
  }, "sw.js.in");
  writeFileSync(path.join(output, "sw.js"), sw);

  for (const name of [...served, "sw.js"]) {
    precompress(output, name);
  }
  return version;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [source, output] = process.argv.slice(2);
  if (!source || !output) {
    console.error("usage: pack-web.mjs SOURCE OUTPUT");
    process.exit(2);
  }
  try {
    console.log(`Page version ${pack(source, output)} in ${output}`);
  } catch (error) {
    console.error(`pack-web: ${error.message}`);
    process.exit(1);
  }
}

#!/usr/bin/env node
// The browser build's figures for bench/README.md: `node bench/web/browser-bench.mjs
// [build/web] [--seconds 30] [--runs 5]`. Headless Debian Chromium on this machine's software
// WebGL (SwiftShader): the first download's gzip size, navigation to the first drawn yard
// frame, and the yard's frame times at a phone's viewport with device pixel ratio 1.
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

import { startServer } from "../../scripts/serve-web.mjs";
import { chromiumPath, loadPlaywright, repo, waitForYard } from "../../tests/web/harness.mjs";

const args = process.argv.slice(2);
let root = path.join(repo, "build/web");
let seconds = 30;
let runs = 5;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--seconds") {
    seconds = Number(args[++i]);
  } else if (args[i] === "--runs") {
    runs = Number(args[++i]);
  } else {
    root = path.resolve(args[i]);
  }
}

function percentile(sorted, p) {
  const at = Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1));
  return sorted[at];
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return percentile(sorted, 50);
}

// Every file of the build: what the page and its offline worker fetch on a first visit.
function downloadSizes() {
  const rows = [];
  for (const name of readdirSync(root).sort()) {
    const file = path.join(root, name);
    if (!statSync(file).isFile()) {
      continue;
    }
    const bytes = readFileSync(file);
    rows.push({ name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
  }
  return rows;
}

const kb = (n) => (n / 1024).toFixed(1) + " KiB";

const sizes = downloadSizes();
console.log("First download (gzip -9 of each file):");
for (const row of sizes) {
  console.log(`  ${row.name.padEnd(24)} ${kb(row.raw).padStart(12)} ${kb(row.gzip).padStart(12)}`);
}
const total = sizes.reduce((sum, row) => sum + row.gzip, 0);
console.log(`  ${"total".padEnd(24)} ${kb(sizes.reduce((s, r) => s + r.raw, 0)).padStart(12)} ${kb(total).padStart(12)}`);

const { chromium } = await loadPlaywright();
const { server, url } = await startServer(root, { quiet: true });
const browser = await chromium.launch({ executablePath: chromiumPath() });
const query = "?seed=1&skip-tutorial";

async function firstYardFrame(deviceScaleFactor) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    // A fresh profile each time: nothing cached, no save, no worker yet.
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor, hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    await page.goto(url + query);
    await waitForYard(page);
    times.push(await page.evaluate(() => [window.quayforgePage.firstFrameAt,
                                           window.quayforgePage.yardShownAt]));
    await context.close();
  }
  return times;
}

for (const scale of [1, 3]) {
  const times = await firstYardFrame(scale);
  const first = times.map((t) => t[0]);
  const yard = times.map((t) => t[1]);
  console.log(`Navigation at 390x844, device scale ${scale}, ${runs} fresh profiles: first frame ` +
              `(loading screen) median ${median(first).toFixed(0)} ms ` +
              `(${first.map((t) => t.toFixed(0)).join(", ")}); first yard frame median ` +
              `${median(yard).toFixed(0)} ms (${yard.map((t) => t.toFixed(0)).join(", ")})`);
}

{
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  await page.goto(url + query);
  await waitForYard(page);
  await page.waitForTimeout(2000);  // past the first frames' shader and mesh uploads
  const intervals = await page.evaluate((s) => new Promise((resolve) => {
    const out = [];
    let last = 0;
    const end = performance.now() + s * 1000;
    function tick(now) {
      if (last > 0) {
        out.push(now - last);
      }
      last = now;
      if (now < end) {
        requestAnimationFrame(tick);
      } else {
        resolve(out);
      }
    }
    requestAnimationFrame(tick);
  }), seconds);
  const status = await page.evaluate(() => window.quayforgePage.status());
  const sorted = [...intervals].sort((a, b) => a - b);
  console.log(`Yard frame time at 390x844, device pixel ratio 1, ${seconds} s ` +
              `(${intervals.length} frames, drawn at ${status.drawable.join("x")}): median ` +
              `${percentile(sorted, 50).toFixed(1)} ms, p95 ${percentile(sorted, 95).toFixed(1)} ms, ` +
              `max ${sorted[sorted.length - 1].toFixed(1)} ms`);
  await context.close();
}

await browser.close();
server.close();

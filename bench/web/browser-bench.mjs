#!/usr/bin/env node
// The browser build's figures for bench/README.md: `node bench/web/browser-bench.mjs
// [build/web] [--seconds 30] [--runs 5]`. Headless Debian Chromium on this machine's software
// WebGL (SwiftShader): what a first and a repeat visit move over the wire (the browser's own
// resource timing, and the server's count of requests), navigation to the first drawn yard
// frame, and the yard's frame times at a phone's viewport with device pixel ratios 1 and 3.
import path from "node:path";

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

const kb = (n) => (n / 1024).toFixed(1) + " KiB";

const { chromium } = await loadPlaywright();
const requests = [];
const { server, url } = await startServer(root, { quiet: true, requests });
const browser = await chromium.launch({ executablePath: chromiumPath() });
const query = "?seed=1&skip-tutorial";

// The page's resource timing: what each entry moved over the wire (headers and body as sent).
function resourceTiming(page) {
  return page.evaluate(() => performance.getEntriesByType("navigation")
    .concat(performance.getEntriesByType("resource"))
    .map((e) => ({ name: new URL(e.name).pathname, wire: e.transferSize, body: e.encodedBodySize,
                   size: e.decodedBodySize })));
}

function serverCount(from) {
  const seen = requests.slice(from);
  const byPath = {};
  for (const r of seen) {
    byPath[r.path] = (byPath[r.path] || 0) + 1;
  }
  return { count: seen.length, bytes: seen.reduce((sum, r) => sum + r.bytes, 0), byPath };
}

// A player's first visit (the plain address, a fresh profile) until the offline worker has
// cached the game, then a visit again.
{
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const start = requests.length;
  await page.goto(url);
  await waitForYard(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const first = await resourceTiming(page);
  const firstServer = serverCount(start);
  console.log("First visit (resource timing: over the wire, body as sent, body decoded):");
  for (const e of first) {
    console.log(`  ${e.name.padEnd(24)} ${kb(e.wire).padStart(10)} ${kb(e.body).padStart(10)} ${kb(e.size).padStart(10)}`);
  }
  const wire = first.reduce((sum, e) => sum + e.wire, 0);
  console.log(`  ${"total".padEnd(24)} ${kb(wire).padStart(10)}; the server answered ` +
              `${firstServer.count} requests with ${kb(firstServer.bytes)} of bodies (the worker's ` +
              `own included): ${JSON.stringify(firstServer.byPath)}`);

  const again = requests.length;
  await page.goto(url);
  await waitForYard(page);
  await page.waitForTimeout(3000);
  const repeat = await resourceTiming(page);
  const repeatServer = serverCount(again);
  console.log(`Repeat visit, to 3 s after the yard showed: ` +
              `${kb(repeat.reduce((sum, e) => sum + e.wire, 0))} over the wire by resource timing; ` +
              `the server answered ${repeatServer.count} requests with ${kb(repeatServer.bytes)} ` +
              `of bodies: ${JSON.stringify(repeatServer.byPath)}`);
  // The version check: the worker's script, asked for again (a new version would follow).
  const check = requests.length;
  const asked = await page.evaluate(() => navigator.serviceWorker.getRegistration()
    .then((r) => r.update()).then(() => "done", (e) => String(e)));
  console.log(`Version check (registration.update()): ${asked}; the server answered ` +
              `${JSON.stringify(requests.slice(check))}`);
  await context.close();
}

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

// The yard's frame times at device scale 1 and at a phone's 3, where the UI is drawn at the
// canvas's full ratio (sharp text) and the world at its governed share.
for (const scale of [1, 3]) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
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
  console.log(`Yard frame time at 390x844, device pixel ratio ${scale}, ${seconds} s ` +
              `(${intervals.length} frames, drawn at ${status.drawable.join("x")}): median ` +
              `${percentile(sorted, 50).toFixed(1)} ms, p95 ${percentile(sorted, 95).toFixed(1)} ms, ` +
              `max ${sorted[sorted.length - 1].toFixed(1)} ms`);
  await context.close();
}

await browser.close();
server.close();

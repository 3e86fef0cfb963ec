// The page's save and its offline copy where a browser makes them hard: two tabs of the game, a
// browser killed while it plays, an update that reaches the server one file at a time, storage
// the browser blocks or refuses, and a save from a newer game. node --test saves.test.mjs, with
// QF_WEB_ROOT naming the built page (build/web by default).
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { pack } from "../../scripts/pack-web.mjs";
import { startServer } from "../../scripts/serve-web.mjs";
import {
  PHONE, chromiumPath, loadPlaywright, putSaveItem, repo, saveItems, status, waitForSave,
  waitForStatus, waitForYard,
} from "./harness.mjs";

const root = path.resolve(process.env.QF_WEB_ROOT || path.join(repo, "build/web"));
const query = "?skip-tutorial";
const scratch = mkdtempSync(path.join(tmpdir(), "qf-page-saves-"));

let chromium;
let browser;
let server;
let base;

before(async () => {
  ({ chromium } = await loadPlaywright());
  browser = await chromium.launch({ executablePath: chromiumPath() });
  ({ server, url: base } = await startServer(root, { quiet: true }));
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The money of a save item: a 32-bit float kept as its bits.
function savedMoney(save) {
  const entry = save.entries.moneyTotal;
  return entry ? new Float32Array(new Uint32Array([entry[1]]).buffer)[0] : 0;
}

const shown = (page, id) => page.evaluate((i) => !document.getElementById(i).hidden, id);
const text = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);

test("a second tab offers to take over; the first then stops and saves", async () => {
  const context = await browser.newContext(PHONE);
  const first = await context.newPage();
  await first.goto(base + query);
  await waitForYard(first);
  await waitForStatus(first, (x) => x.money > 0, "money in the first tab", 60000);

  const second = await context.newPage();
  await second.goto(base + query);
  await second.waitForFunction(() => !document.getElementById("elsewhere").hidden);
  assert.equal(await text(second, "elsewhere-title"), "QuayForge is open in another tab");
  assert.equal(await status(second), null);  // no game runs in it
  // The first plays on meanwhile (in front: a tab behind gets no frames).
  await first.bringToFront();
  const going = (await status(first)).frames;
  await waitForStatus(first, (x) => x.frames > going + 30, "the first tab's frames");

  await second.bringToFront();
  await second.click("#elsewhere-play");
  await first.waitForFunction(() => !document.getElementById("elsewhere").hidden);
  assert.equal(await text(first, "elsewhere-title"), "QuayForge is playing in another tab");
  const stopped = await status(first);
  await waitForYard(second);
  const taken = await waitForStatus(second, (x) => x.scene === 1, "the yard in the second tab");
  // The second goes on from what the first had when it stopped, not from an older save.
  assert.ok(taken.money >= stopped.money - 1, `second tab ${taken.money}, first stopped at ${stopped.money}`);
  await first.waitForTimeout(1000);
  assert.equal((await status(first)).frames, stopped.frames, "the first tab still runs");

  // Past a periodic save of the second tab, then the first closes: nothing of it is written.
  const earned = await waitForStatus(second, (x) => x.money > taken.money + 100, "more money", 60000);
  await waitForSave(second, (x) => savedMoney(x) >= earned.money - 1, "the second tab's save", 15000);
  await first.close({ runBeforeUnload: true });
  await second.waitForTimeout(500);
  const kept = JSON.parse((await saveItems(second))["quayforge.save"]);
  assert.ok(savedMoney(kept) >= earned.money - 1,
            `closing the first tab put the save back to ${savedMoney(kept)} from ${earned.money}`);

  // And back: the first tab's button takes the game again.
  const third = await context.newPage();
  await third.goto(base + query);
  await third.waitForFunction(() => !document.getElementById("elsewhere").hidden);
  const before = await status(second);
  await third.bringToFront();
  await third.click("#elsewhere-play");
  await waitForYard(third);
  const back = await waitForStatus(third, (x) => x.scene === 1, "the yard in the third tab");
  assert.ok(back.money >= before.money - 1, `third tab ${back.money}, second had ${before.money}`);
  await context.close();
});

// A tab that hears nothing from the others while window.qfDeaf is set, as a frozen one.
function deafChannel() {
  const Heard = window.BroadcastChannel;
  window.BroadcastChannel = class extends Heard {
    set onmessage(handler) {
      super.onmessage = (event) => {
        if (!window.qfDeaf) {
          handler(event);
        }
      };
    }
  };
}

test("a tab that does not answer has the game taken from it and writes nothing more", async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(deafChannel);
  const first = await context.newPage();
  await first.goto(base + query);
  await waitForYard(first);
  await waitForStatus(first, (x) => x.money > 0, "money in the first tab", 60000);
  await first.evaluate(() => { window.qfDeaf = true; });

  const second = await context.newPage();
  await second.goto(base + query);
  await second.waitForFunction(() => !document.getElementById("elsewhere").hidden);
  await second.click("#elsewhere-play");
  await waitForYard(second, 30000);
  const taken = await waitForStatus(second, (x) => x.scene === 1, "the yard in the second tab");
  await first.waitForFunction(() => !document.getElementById("elsewhere").hidden);
  assert.match(await text(first, "elsewhere-text"), /did not answer in time/);

  // The second's saves stand: the first, stopped, writes nothing over them.
  const earned = await waitForStatus(second, (x) => x.money > taken.money + 100, "more money", 60000);
  await waitForSave(second, (x) => savedMoney(x) >= earned.money - 1, "the second tab's save", 15000);
  await first.close({ runBeforeUnload: true });
  await second.waitForTimeout(500);
  const kept = JSON.parse((await saveItems(second))["quayforge.save"]);
  assert.ok(savedMoney(kept) >= earned.money - 1, `the save went back to ${savedMoney(kept)}`);
  await context.close();
});

// Chromium started by hand on a profile folder, so the test can kill it as a crash would.
async function launchKillable(profile) {
  const child = spawn(chromiumPath(), [
    "--headless", "--no-sandbox", "--enable-unsafe-swiftshader", "--no-first-run",
    "--remote-debugging-port=0", `--user-data-dir=${profile}`, "about:blank",
  ], { detached: true, stdio: ["ignore", "ignore", "pipe"] });
  const endpoint = await new Promise((resolve, reject) => {
    let seen = "";
    child.stderr.on("data", (chunk) => {
      seen += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (m) {
        resolve(m[1]);
      }
    });
    child.once("exit", (code) => reject(new Error(`chromium exited (${code}): ${seen}`)));
  });
  const connected = await chromium.connectOverCDP(endpoint);
  const page = await connected.contexts()[0].newPage();
  await page.setViewportSize(PHONE.viewport);
  return { child, connected, page };
}

test("a killed browser loses at most the last ten seconds", async () => {
  const profile = path.join(scratch, "killed-profile");
  // Kills at different moments of the ten-second save cycle, each round going on from the save
  // the last one left.
  for (const playMs of [15000, 21500, 18200]) {
    const { child, page } = await launchKillable(profile);
    await page.goto(base + query);
    await waitForYard(page);
    const samples = [];
    const started = Date.now();
    while (Date.now() - started < playMs) {
      const s = await status(page);
      if (s && s.scene === 1) {
        samples.push({ at: Date.now(), money: s.money });
      }
      await page.waitForTimeout(250);
    }
    const killedAt = Date.now();
    process.kill(-child.pid, "SIGKILL");
    await new Promise((resolve) => child.once("exit", resolve));

    const { child: next, connected, page: after } = await launchKillable(profile);
    try {
      await after.goto(base + "manifest.webmanifest");
      const save = JSON.parse((await saveItems(after))["quayforge.save"]);
      const money = savedMoney(save);
      // What the screen showed ten seconds (and a little for the page's uneven frames) before
      // the kill is in the save.
      const due = samples.filter((s) => s.at <= killedAt - 11000).pop();
      assert.ok(due, "played too briefly to check");
      assert.ok(money >= due.money - 1,
                `after ${playMs} ms the save holds ${money}; ${due.money} was shown ` +
                `${killedAt - due.at} ms before the kill (last shown ${samples.at(-1).money})`);
    } finally {
      await connected.close();
      process.kill(-next.pid, "SIGKILL");
      await new Promise((resolve) => next.once("exit", resolve));
    }
  }
});

// A copy of the build as the next version: the game's code changed (a section added to the
// wasm, a line to the script), packed again by the build's own script.
function nextVersion(from, to) {
  for (const name of readdirSync(from)) {
    copyFileSync(path.join(from, name), path.join(to, name));
  }
  const wasm = readFileSync(path.join(to, "quayforge.wasm"));
  // A custom section "qf" holding "B": the same program, other bytes.
  writeFileSync(path.join(to, "quayforge.wasm"),
                Buffer.concat([wasm, Buffer.from([0x00, 0x04, 0x02, 0x71, 0x66, 0x42])]));
  writeFileSync(path.join(to, "quayforge.js"),
                readFileSync(path.join(to, "quayforge.js"), "utf8") + "\n// the next version\n");
  pack(path.join(repo, "web"), to);
}

// Copies a file and its precompressed copies onto the served folder, as a deploy does.
function deploy(from, to, name) {
  for (const suffix of ["", ".br", ".gz"]) {
    try {
      copyFileSync(path.join(from, name + suffix), path.join(to, name + suffix));
    } catch (error) {
      if (error.code !== "ENOENT") {
        throw error;
      }
    }
  }
}

test("an update deployed file by file never mixes versions, and the player is told", async () => {
  const site = mkdtempSync(path.join(scratch, "site-"));
  const next = mkdtempSync(path.join(scratch, "next-"));
  for (const name of readdirSync(root)) {
    copyFileSync(path.join(root, name), path.join(site, name));
  }
  nextVersion(root, next);
  const { server: host, url } = await startServer(site, { quiet: true });
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const pageErrors = [];
  page.on("pageerror", (error) => pageErrors.push(error.message));
  const script = () => page.evaluate(() => fetch("quayforge.js").then((r) => r.text()));
  const update = () => page.evaluate(() => navigator.serviceWorker.getRegistration()
    .then((r) => r.update()).then(() => "updated", (e) => String(e)));
  try {
    await page.goto(url + query);
    await waitForYard(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const playing = await waitForStatus(page, (x) => x.money > 0, "money", 60000);

    // Everything of the next version but its wasm, and the worker looks for an update.
    for (const name of readdirSync(next).filter((n) => !/\.(br|gz)$/.test(n))) {
      if (name !== "quayforge.wasm") {
        deploy(next, site, name);
      }
    }
    await update();
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration()
      .then((r) => !r.installing));
    assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistration()
      .then((r) => r.waiting === null)), true, "a mixed version was installed");
    assert.equal(await shown(page, "update-note"), false);
    // A reload, online and offline, starts the version it had, whole.
    for (const offline of [false, true]) {
      await context.setOffline(offline);
      await page.reload();
      await waitForYard(page);
      await waitForStatus(page, (x) => x.scene === 1 && x.frames > 10, "the yard");
      assert.doesNotMatch(await script(), /the next version/);
    }
    await context.setOffline(false);

    // The wasm arrives: the next version installs whole and the page offers it.
    deploy(next, site, "quayforge.wasm");
    await update();
    await page.waitForFunction(() => !document.getElementById("update-note").hidden, null,
                               { timeout: 30000 });
    const before = await waitForStatus(page, (x) => x.money >= playing.money, "the yard");
    await Promise.all([page.waitForNavigation(), page.click("#update-restart")]);
    await waitForYard(page);
    const after = await waitForStatus(page, (x) => x.scene === 1, "the new version's yard");
    assert.match(await script(), /the next version/);
    assert.ok(after.money >= before.money - 1, `money ${after.money} after the restart, ${before.money} before`);
    await context.setOffline(true);
    await page.reload();
    await waitForYard(page);
    assert.match(await script(), /the next version/);
    await context.setOffline(false);
    assert.deepEqual(pageErrors, []);
  } finally {
    await context.close();
    host.close();
  }
});

// Storage the browser blocks (cookies and site data refused): neither IndexedDB nor local
// storage may be touched. Storage that refuses writes (full): IndexedDB's puts fail until
// `qfRefuse` is cleared.
function blockStorage() {
  const refuse = () => { throw new DOMException("The operation is insecure.", "SecurityError"); };
  Object.defineProperty(window, "indexedDB", { configurable: true, get: refuse });
  Object.defineProperty(window, "localStorage", { configurable: true, get: refuse });
}

function refuseWrites() {
  window.qfRefuse = true;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.qfRefuse) {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    }
    return put.apply(this, args);
  };
}

test("blocked storage is said for as long as it lasts, with the save code offered", async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(blockStorage);
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const page = await context.newPage();
  await page.goto(base + query);
  await waitForYard(page);
  await waitForStatus(page, (x) => x.money > 0, "money", 60000);
  // Well past the in-game notice's few seconds.
  await page.waitForTimeout(6000);
  assert.equal(await shown(page, "save-note"), true);
  assert.equal(await text(page, "save-note-text"), "Progress cannot be saved here");
  assert.match(await text(page, "save-note-why"), /does not let this page store anything/);
  await page.screenshot({ path: path.join(repo, "build/web-test/storage-blocked.png") });
  await page.click("#save-note-code");
  const code = await page.evaluate(() => document.getElementById("code-text").value);
  assert.match(code, /^QF1\.[A-Za-z0-9_-]+\.[0-9a-f]{8}$/);
  await page.click("#code-copy");
  await page.waitForFunction(() => document.getElementById("code-copy").textContent === "Copied");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), code);
  await page.click("#code-close");
  await context.close();
});

test("refused writes are said until a write gets through again", async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(refuseWrites);
  const page = await context.newPage();
  await page.goto(base + query);
  await waitForYard(page);
  await page.waitForFunction(() => !document.getElementById("save-note").hidden, null,
                             { timeout: 30000 });
  assert.equal(await text(page, "save-note-text"), "Could not save - retrying");
  await page.waitForTimeout(6000);
  assert.equal(await shown(page, "save-note"), true);
  const playing = await status(page);
  await page.evaluate(() => { window.qfRefuse = false; });
  await page.waitForFunction(() => document.getElementById("save-note").hidden, null,
                             { timeout: 30000 });
  await waitForSave(page, (x) => savedMoney(x) >= playing.money - 1, "the save written at last", 30000);
  await context.close();
});

test("a save an older page kept in local storage is read and moved to IndexedDB", async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(base + "manifest.webmanifest");
  // 123456 money, as float bits.
  const bits = new Uint32Array(new Float32Array([123456]).buffer)[0];
  const older = JSON.stringify({
    format: "quayforge-save", version: 1,
    entries: { moneyTotal: [1, bits] },
  });
  await page.evaluate((t) => localStorage.setItem("quayforge.save", t), older);
  await page.goto(base + query);
  await waitForYard(page);
  const s = await waitForStatus(page, (x) => x.scene === 1, "the yard");
  assert.ok(s.money >= 123456, `money ${s.money}`);
  await waitForSave(page, (x) => savedMoney(x) >= 123456, "the save in IndexedDB", 20000);
  assert.equal(await page.evaluate(() => localStorage.getItem("quayforge.save")), null);
  await context.close();
});

test("a save from a newer game is left as it is and the page says it needs that game", async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(base + "manifest.webmanifest");
  const later = JSON.stringify({ format: "quayforge-save", version: 2, entries: { moneyTotal: [1, 1] } });
  await putSaveItem(page, "quayforge.save", later);
  await page.goto(base + query);
  await page.waitForFunction(() => !document.getElementById("notice").hidden);
  assert.equal(await text(page, "notice-title"), "This saved game needs a newer QuayForge");
  assert.equal(await shown(page, "notice-reload"), true);
  await page.waitForTimeout(1000);
  assert.equal((await status(page))?.scene, undefined, "a game runs");
  const items = await saveItems(page);
  assert.deepEqual(Object.keys(items), ["quayforge.save"]);
  assert.equal(items["quayforge.save"], later);
  await context.close();
});

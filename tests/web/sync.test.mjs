// Cloud saves between the real parts: the built page in Chromium, the desktop game headless and
// quayforge-sync, started here on free ports. The page is pointed at the server by its meta tag,
// as a deployer names it, and the server allows the page's origin only. node --test
// sync.test.mjs, with QF_WEB_ROOT (build/web by default), QF_SYNC_BINARY and
// QF_NATIVE_QUAYFORGE naming the parts; QF_DEBUG=1 prints the pages' cloud-save log lines and
// the server's log.
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { promisify } from "node:util";

import { startServer } from "../../scripts/serve-web.mjs";
import {
  PHONE, chromiumPath, loadPlaywright, repo, saveItems, setHidden, status, tapUntil,
  waitForStatus, waitForStill, waitForYard,
} from "./harness.mjs";

const root = path.resolve(process.env.QF_WEB_ROOT || path.join(repo, "build/web"));
const syncBinary = process.env.QF_SYNC_BINARY || path.join(repo, "build/debug/server/quayforge-sync");
const native = process.env.QF_NATIVE_QUAYFORGE || path.join(repo, "build/debug/app/quayforge");
const shots = path.join(repo, "build/web-test");
const scratch = mkdtempSync(path.join(tmpdir(), "qf-page-sync-"));
// Lighter than a phone's 3x, so two pages drawn in software at once still take their taps.
const DEVICE = { ...PHONE, deviceScaleFactor: 1 };
const run = promisify(execFile);

let chromium;
let browser;
let pageServer;
let base;
let sync;
let syncUrl;
let syncLog = "";

// The server on a free port; its first line names the port.
function startSync(origin) {
  const child = spawn(syncBinary, ["--data", path.join(scratch, "sync"), "--port", "0",
                                   "--origin", origin], { stdio: ["ignore", "pipe", "pipe"] });
  child.stderr.on("data", (d) => { syncLog += d; });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/listening on 127\.0\.0\.1:(\d+)/);
      if (m) {
        resolve({ child, port: Number(m[1]) });
      }
    });
    child.once("exit", (code) => reject(new Error(`quayforge-sync stopped (${code}): ${syncLog}`)));
  });
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  ({ chromium } = await loadPlaywright());
  browser = await chromium.launch({ executablePath: chromiumPath() });
  // A copy of the page whose document names the test's server, as a deployer's copy would
  // (its offline worker then finds the start page changed and caches nothing, which is fine).
  const copy = path.join(scratch, "web");
  cpSync(root, copy, { recursive: true });
  const index = path.join(copy, "index.html");
  rmSync(index + ".br", { force: true });
  rmSync(index + ".gz", { force: true });
  let port;
  ({ server: pageServer, port, url: base } = await startServer(copy, { quiet: true }));
  sync = await startSync(`http://127.0.0.1:${port}`);
  syncUrl = `http://127.0.0.1:${sync.port}`;
  writeFileSync(index, readFileSync(index, "utf8").replace(
    "<title>", `<meta name="quayforge-sync-server" content="${syncUrl}">\n<title>`));
});

after(async () => {
  if (process.env.QF_DEBUG) {
    console.log(syncLog);
  }
  await browser?.close();
  pageServer?.close();
  sync?.child.kill("SIGTERM");
  rmSync(scratch, { recursive: true, force: true });
});

// The server's interface as a program that is not a browser calls it (no origin).
async function api(method, route, token, body) {
  const headers = { "Content-Type": "application/json" };
  if (token) {
    headers.Authorization = `Bearer ${token}`;
  }
  const response = await fetch(syncUrl + route, {
    method, headers, body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: response.status, body: await response.json() };
}

// An account of the test's own and a pairing code for each device the test links to it.
async function newAccount() {
  const made = await api("POST", "/v1/accounts", null, {});
  assert.equal(made.status, 201);
  return made.body.token;
}
async function pairingCode(token) {
  const made = await api("POST", "/v1/pairings", token, {});
  assert.equal(made.status, 201);
  return made.body.code;
}
async function stored(token) {
  const save = await api("GET", "/v1/save", token);
  assert.equal(save.status, 200);
  return save.body;
}

// The money a save code holds: "QF1." + base64url(entries) + "." + CRC; each entry is a
// little-endian length and key, a type (0 int, 1 float, 2 string) and its value.
function moneyOf(code) {
  const payload = Buffer.from(code.split(".")[1], "base64url");
  let at = 4;
  for (let n = payload.readUInt32LE(0); n > 0; --n) {
    const length = payload.readUInt32LE(at);
    const key = payload.toString("latin1", at + 4, at + 4 + length);
    const type = payload[at + 4 + length];
    at += 5 + length;
    if (type === 2) {
      at += 4 + payload.readUInt32LE(at);
      continue;
    }
    if (key === "moneyTotal" && type === 1) {
      return payload.readFloatLE(at);
    }
    at += 4;
  }
  return null;
}

// The page's save item as entries (key -> [type, value]); floats are kept as their bits.
async function pageSave(p) {
  return JSON.parse((await saveItems(p))["quayforge.save"]).entries;
}
const bitsToFloat = (bits) => new Float32Array(new Uint32Array([bits]).buffer)[0];

async function openPage(context, tag = "") {
  const p = await context.newPage();
  const problems = [];
  p.on("pageerror", (error) => problems.push(error.message));
  p.on("console", (m) => {
    if (process.env.QF_DEBUG && m.text().includes("Cloud")) {
      console.log(`[${tag}]`, m.text());
    }
  });
  await p.goto(base + "?skip-tutorial");
  await waitForYard(p);
  return { p, problems };
}

async function openCloudPanel(p) {
  await waitForStatus(p, (x) => x.scene === 1 && x.settingsButton && !x.earningPopup,
                      "the yard with its menu", 60000);
  await tapUntil(p, (x) => x.settingsButton, (x) => x.cloudSaveButton, "the settings");
  await waitForStill(p, "cloudSaveButton", "the settings");
  await tapUntil(p, (x) => x.cloudSaveButton, (x) => x.cloudPanel, "the cloud-save panel");
}

// Settings, Cloud save, Enter code, Paste, Link: the pasted code comes from `paste`, which
// puts it on the clipboard or answers the browser's own box.
async function link(p, paste) {
  await openCloudPanel(p);
  await tapUntil(p, (x) => x.cloudSecond, (x) => x.cloudPaste, "the code pad");
  await paste();
  await tapUntil(p, (x) => x.cloudPaste, (x) => x.cloudTyped?.length === 8, "pasting the code");
  await tapUntil(p, (x) => x.cloudFirst, (x) => x.cloud.linked || x.cloud.busy, "linking");
  return waitForStatus(p, (x) => x.cloud.linked && !x.cloud.busy, "the linked page");
}

// The pad's keys at 540x960, where the desktop run below taps them: eight to a row from (81, 424),
// 54 pixels apart, rows 50 apart.
function keyTaps(code, from) {
  const alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  return [...code].map((c, i) => {
    const k = alphabet.indexOf(c);
    return `${(from + 0.25 * i).toFixed(2)}@${81 + 54 * (k % 8)},${424 + 50 * Math.floor(k / 8)}`;
  });
}

async function desktop(save, seconds, taps = []) {
  const args = ["--headless", "--skip-tutorial", "--seconds", String(seconds), "--size", "540x960",
                "--save", save, "--sync-server", syncUrl];
  if (taps.length) {
    args.push("--tap", taps.join(","));
  }
  await run(native, args);
  const lines = (await run(native, ["--print-save", "--save", save])).stdout.trim().split("\n");
  const money = lines.map((l) => JSON.parse(l)).find((e) => e.key === "moneyTotal")?.value;
  return { money, log: readFileSync(save + ".log", "utf8") };
}

test("the page and the desktop game play one yard through the server", async () => {
  const token = await newAccount();
  const save = path.join(scratch, "desktop.db");

  // The desktop types its code on the pad: Settings, Cloud save, Enter code, the keys, Link.
  const first = await desktop(save, 300, [
    "5@486,925", "6@385,685", "7@375,693", ...keyTaps(await pairingCode(token), 7.5), "10@165,693",
  ]);
  assert.match(first.log, /Cloud save: this device is linked/);
  // Its quit came right after the yard's minutes, and its last upload was waited for: the
  // server holds the very money the desktop ended with.
  assert.match(first.log, /Cloud save: the last upload is on the server/);
  const fromDesktop = await stored(token);
  assert.ok(fromDesktop.revision >= 1);
  assert.equal(moneyOf(fromDesktop.code), first.money);

  // The page links with a code pasted from the clipboard. It never synced, so it asks which
  // yard to play, the two side by side, and takes the desktop's.
  const context = await browser.newContext(DEVICE);
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const { p, problems } = await openPage(context);
  const code = await pairingCode(token);
  await link(p, () => p.evaluate((c) => navigator.clipboard.writeText(c.slice(0, 4) + "-" + c.slice(4)), code));
  const asked = await waitForStatus(p, (x) => x.cloud.conflict && x.cloudPanel, "the choice");
  assert.match(asked.cloud.comparison, /This device: .* money, level \d+/);
  assert.match(asked.cloud.comparison, /Other device: .* money, level \d+/);
  assert.equal(asked.cloudFirstText, "Keep this");
  await p.screenshot({ path: path.join(shots, "cloud-page-desktop-choice.png") });
  await tapUntil(p, (x) => x.cloudSecond, (x) => !x.cloud.conflict, "keeping the other yard");
  const taken = await waitForStatus(p, (x) => x.scene === 1 && x.money > 0, "the desktop's yard");
  assert.ok(taken.money >= first.money - 1, `page ${taken.money}, desktop ${first.money}`);

  // The page plays on and is left: its save goes up as it goes.
  await waitForStatus(p, (x) => x.money > taken.money + 50, "the page's earnings", 60000);
  const before = (await stored(token)).revision;
  await setHidden(p, true);
  const until = Date.now() + 15000;
  let up = await stored(token);
  while (up.revision <= before + 0 && Date.now() < until) {
    await p.waitForTimeout(100);
    up = await stored(token);
  }
  assert.ok(up.revision > before, "the page's save did not go up on leaving");
  const left = await pageSave(p);
  assert.equal(moneyOf(up.code), bitsToFloat(left.moneyTotal[1]));
  // The answer is taken in once the page is back.
  await setHidden(p, false);
  await waitForStatus(p, (x) => !x.cloud.busy, "the upload's answer");
  const until2 = Date.now() + 10000;
  while (!((await pageSave(p)).cloudRevision?.[1] >= up.revision) && Date.now() < until2) {
    await p.waitForTimeout(100);
  }
  assert.ok((await pageSave(p)).cloudRevision[1] >= up.revision);
  await setHidden(p, true);

  // The desktop starts again and takes the page's yard without a question: it had not played
  // since it last synced.
  const second = await desktop(save, 5);
  assert.match(second.log, /Cloud save: loaded revision \d+ from the server/);
  assert.doesNotMatch(second.log, /both played/);
  assert.ok(second.money >= moneyOf(up.code), `desktop ${second.money}, page ${moneyOf(up.code)}`);
  // A run of five game seconds, a few hundredths of a second on the clock: its quit still waited
  // for the upload that the yard it loaded owed.
  assert.match(second.log, /Cloud save: the last upload is on the server/);
  assert.equal(moneyOf((await stored(token)).code), second.money);
  assert.deepEqual(problems, []);
  await context.close();
});

// Waits until the server's revision passes `revision`; returns the stored save.
async function storedAfter(token, revision, what) {
  const until = Date.now() + 15000;
  let save = await stored(token);
  while (save.revision <= revision && Date.now() < until) {
    await new Promise((r) => setTimeout(r, 100));
    save = await stored(token);
  }
  assert.ok(save.revision > revision, `${what} did not reach the server`);
  return save;
}

test("two pages that both played choose one yard and keep the other on both", async () => {
  const token = await newAccount();
  const one = await browser.newContext(DEVICE);
  await one.grantPermissions(["clipboard-read", "clipboard-write"]);
  const a = await openPage(one, "A");
  const other = await browser.newContext(DEVICE);
  const b = await openPage(other, "B");

  // A links first and uploads its yard, and is left for a while.
  await waitForStatus(a.p, (x) => x.money > 0, "money on A", 60000);
  const codeA = await pairingCode(token);
  await link(a.p, () => a.p.evaluate((c) => navigator.clipboard.writeText(c), codeA));
  await storedAfter(token, 0, "A's yard");
  await setHidden(a.p, true);

  // B pastes by hand in the browser's own box, and takes A's yard.
  const codeB = await pairingCode(token);
  let asked = "";
  b.p.on("dialog", (dialog) => {
    asked = dialog.message();
    dialog.accept(codeB.toLowerCase());
  });
  await b.p.evaluate(() => {
    navigator.clipboard.readText = () => Promise.reject(new DOMException("no", "NotAllowedError"));
  });
  await link(b.p, async () => {});
  assert.equal(asked, "Paste the pairing code your other device shows:");
  await waitForStatus(b.p, (x) => x.cloud.conflict, "B's first choice");
  const before = (await stored(token)).revision;
  await tapUntil(b.p, (x) => x.cloudSecond, (x) => !x.cloud.conflict, "B taking A's yard");
  const common = await storedAfter(token, before, "B's choice");
  await waitForStatus(b.p, (x) => x.scene === 1 && !x.cloud.busy, "B on A's yard");

  // A comes back to the same yard, and from this common revision both play.
  await a.p.bringToFront();
  await setHidden(a.p, false);
  await waitForStatus(a.p, (x) => !x.cloud.busy && !x.cloud.conflict, "A back");
  const aStart = (await status(a.p)).money;
  const bStart = (await status(b.p)).money;
  await waitForStatus(a.p, (x) => x.money > aStart + 50, "A's earnings", 60000);
  await waitForStatus(b.p, (x) => x.money > bStart + 50, "B's earnings", 60000);

  // B leaves first and its save goes up; A leaves after it and is told the two disagree.
  await setHidden(b.p, true);
  const fromB = await storedAfter(token, common.revision, "B's save");
  const bMoney = moneyOf(fromB.code);
  await setHidden(a.p, true);
  await setHidden(a.p, false);
  const conflict = await waitForStatus(a.p, (x) => x.cloud.conflict && x.cloudPanel,
                                       "A's choice between the two yards");
  assert.match(conflict.cloud.comparison, /This device: .*\n\nOther device: /s);
  await a.p.screenshot({ path: path.join(shots, "cloud-two-pages-choice.png") });
  const aMoney = conflict.money;
  await tapUntil(a.p, (x) => x.cloudFirst, (x) => !x.cloud.conflict, "A keeping its own yard");
  const chosen = await storedAfter(token, fromB.revision, "A's choice");
  assert.ok(moneyOf(chosen.code) >= aMoney - 1, `stored ${moneyOf(chosen.code)}, A had ${aMoney}`);
  assert.equal(moneyOf(chosen.kept), bMoney, "the yard not chosen is not the one kept");
  // A keeps B's yard as its snapshot 1.
  const deadline = Date.now() + 10000;
  while (moneyOf((await pageSave(a.p)).saveSnapshot1?.[1] ?? "QF1.AAAAAA.0") !== bMoney &&
         Date.now() < deadline) {
    await a.p.waitForTimeout(100);
  }
  assert.equal(moneyOf((await pageSave(a.p)).saveSnapshot1[1]), bMoney);

  // B comes back: it takes A's yard without a question and keeps its own as snapshot 1.
  await b.p.bringToFront();
  await setHidden(b.p, false);
  const onB = await waitForStatus(b.p, (x) => x.scene === 1 && !x.cloud.busy &&
                                  x.money >= moneyOf(chosen.code) - 1, "A's yard on B", 30000);
  assert.equal(onB.cloud.conflict, false);
  const keptOnB = await pageSave(b.p);
  assert.equal(moneyOf(keptOnB.saveSnapshot1[1]), bMoney);
  assert.deepEqual([...a.problems, ...b.problems], []);
  await one.close();
  await other.close();
  // No token or pairing code in the server's log.
  for (const secret of [token, codeA, codeB]) {
    assert.equal(syncLog.includes(secret), false);
  }
});

// The browser build at a phone's viewport in headless Chromium: node --test browser.test.mjs,
// with QF_WEB_ROOT naming the built page (build/web by default). Serves the folder on 127.0.0.1, opens the game with a fixed seed and checks what
// a player on a phone would: the yard draws, taps and pinches reach it, the save survives a
// reload, and time away is paid once.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { startServer } from "../../scripts/serve-web.mjs";
import {
  PHONE, chromiumPath, clockShift, decodePng, distinctColours, loadPlaywright, putSaveItem, repo,
  saveItems, setHidden, status, tapUntil, waitForSave, waitForStatus, waitForStill, waitForYard,
} from "./harness.mjs";

const root = path.resolve(process.env.QF_WEB_ROOT || path.join(repo, "build/web"));
const shots = path.join(repo, "build/web-test");
const query = "?skip-tutorial";

let server;
let base;
let browser;
let context;
let page;
const problems = [];

before(async () => {
  const { chromium } = await loadPlaywright();
  ({ server, url: base } = await startServer(root, { quiet: true }));
  browser = await chromium.launch({ executablePath: chromiumPath() });
  context = await browser.newContext(PHONE);
  await context.addInitScript(clockShift);
  page = await context.newPage();
  page.on("pageerror", (error) => problems.push(error.message));
  mkdirSync(shots, { recursive: true });
  await page.goto(base + query);
  await waitForYard(page);
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function reload() {
  await page.reload();
  await waitForYard(page);
}


test("the page loads and draws the yard at the phone's size", async () => {
  const s = await waitForStatus(page, (x) => x.scene === 1 && x.frames > 30, "yard frames");
  // The whole portrait viewport, at a ratio between 1 and the cap of 2.
  assert.ok(s.drawable[0] >= 390 && s.drawable[0] <= 780, `drawable ${s.drawable}`);
  assert.ok(Math.abs((s.drawable[1] * 390) / s.drawable[0] - 844) < 2, `drawable ${s.drawable}`);
  const shot = await page.screenshot();
  writeFileSync(path.join(shots, "yard.png"), shot);
  const image = decodePng(shot);
  assert.equal(image.width, 390 * 3);
  assert.equal(image.height, 844 * 3);
  const colours = distinctColours(image);
  assert.ok(colours > 500, `only ${colours} colours in the screenshot`);
  assert.equal(await page.evaluate(() => document.getElementById("loader").hidden), true);
  assert.deepEqual(problems, []);
});

test("on a phone with a notch the game keeps to the safe area", async () => {
  // An iPhone-like portrait screen: 47 px of notch above, 34 px of home bar below.
  const phone = await browser.newContext(PHONE);
  const notched = await phone.newPage();
  const cdp = await phone.newCDPSession(notched);
  const insets = { top: 47, topMax: 47, bottom: 34, bottomMax: 34, left: 0, leftMax: 0,
                   right: 0, rightMax: 0 };
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
  await notched.goto(base + query);
  await waitForYard(notched);
  const box = await notched.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, left: r.left, right: r.right };
  });
  assert.deepEqual(box, { top: 47, bottom: 844 - 34, left: 0, right: 390 });
  const s = await waitForStatus(notched, (x) => x.scene === 1, "the yard");
  assert.ok(Math.abs((s.drawable[1] * 390) / s.drawable[0] - (844 - 47 - 34)) < 2,
            `drawable ${s.drawable}`);
  await notched.screenshot({ path: path.join(shots, "notched-phone.png") });
  await phone.close();
});

test("a tap on the zone-0 workshop opens its upgrade popup", async () => {
  await waitForStatus(page, (x) => Array.isArray(x.workshop0), "the workshop on screen");
  // Where the camera has come to rest.
  const s = await waitForStill(page, "workshop0", "the workshop's place");
  assert.equal(s.popupOpen, false);
  await tapUntil(page, (x) => x.workshop0, (x) => x.popupOpen, "the upgrade popup");
  await page.screenshot({ path: path.join(shots, "upgrade-popup.png") });
});

test("Escape and the browser's back are the game's back key, and the page stays", async () => {
  await reload();
  await waitForStatus(page, (x) => x.scene === 1 && !x.exitPopup, "the yard");
  const address = page.url();
  await page.goBack();
  await waitForStatus(page, (x) => x.exitPopup, "the exit popup after going back", 5000);
  assert.equal(page.url(), address);
  await reload();
  await waitForStatus(page, (x) => x.scene === 1 && !x.exitPopup, "the yard");
  await page.keyboard.press("Escape");
  await waitForStatus(page, (x) => x.exitPopup, "the exit popup after Escape", 5000);
  await reload();
});

async function pinch(cdp, from, to, steps) {
  const cx = 195;
  const cy = 420;
  const points = (d) => [
    { x: cx - d / 2, y: cy, id: 1 },
    { x: cx + d / 2, y: cy, id: 2 },
  ];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(from) });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send("Input.dispatchTouchEvent", {
      type: "touchMove", touchPoints: points(from + ((to - from) * i) / steps),
    });
    await page.waitForTimeout(20);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

test("a pinch reaches the game as two fingers", async () => {
  const cdp = await context.newCDPSession(page);
  await pinch(cdp, 80, 260, 12);
  const s = await waitForStatus(page, (x) => x.mostFingers >= 2, "two fingers");
  assert.equal(s.mostFingers, 2);
  await cdp.detach();
});

test("a pinch changes the yard camera's zoom", async () => {
  const cdp = await context.newCDPSession(page);
  const before = (await status(page)).zoom;
  await pinch(cdp, 260, 80, 12);
  const s = await waitForStatus(page, (x) => x.zoom !== before, "the zoom to change", 5000);
  assert.notEqual(s.zoom, before);
  await cdp.detach();
});

test("money earned survives a reload", async () => {
  const earned = await waitForStatus(page, (x) => x.money > 0, "money", 60000);
  await reload();
  const back = await waitForStatus(page, (x) => x.scene === 1 && x.money > 0, "the saved money");
  assert.ok(back.money >= earned.money, `money ${back.money} after reload, ${earned.money} before`);
  const item = await waitForSave(page, () => true, "the save");
  assert.equal(item.format, "quayforge-save");
});

test("a hidden page shown again pays its time away once", async () => {
  const away = 10 * 60 * 1000;
  const shift = (ms) => page.evaluate((d) => { window.qfClockOffset += d; }, ms);
  // No popup is left open from before.
  await waitForStatus(page, (x) => !x.earningPopup && !x.popupOpen, "a clear yard");

  await setHidden(page, true);
  await shift(away);
  await setHidden(page, false);
  // A second "shown" (a browser that sends it twice, or pageshow after it) changes nothing.
  await setHidden(page, false);
  await waitForStatus(page, (x) => x.earningPopup && x.collect, "the welcome-back popup", 10000);
  // It slides in: tap its button once it has come to rest.
  const offer = await waitForStill(page, "collect", "the welcome-back popup");
  assert.ok(offer.offlineOffer > 0, `offer ${offer.offlineOffer}`);
  await page.screenshot({ path: path.join(shots, "welcome-back.png") });

  const beforeCollect = offer.money;
  const paid = await tapUntil(page, (x) => x.collect, (x) => !x.earningPopup, "collecting");
  const gain = paid.money - beforeCollect;
  assert.ok(gain >= offer.offlineOffer && gain < 2 * offer.offlineOffer,
            `collected ${gain} for an offer of ${offer.offlineOffer}`);

  // Hidden and shown again at once: nothing more is owed, nothing is offered.
  await setHidden(page, true);
  await setHidden(page, false);
  await page.waitForTimeout(1000);
  const after = await status(page);
  assert.equal(after.earningPopup, false);
  assert.ok(after.money - paid.money < offer.offlineOffer,
            `money rose by ${after.money - paid.money} without time away`);
  assert.deepEqual(problems, []);
});

// A session recorded in the page (?record) and played back in a page of its own (?replay)
// ends in the save the session ended in: the taps, a pause and the page's uneven frames.
test("a session recorded in the page replays to the same save", async () => {
  const phone = await browser.newContext(PHONE);
  await phone.addInitScript(clockShift);
  const recorded = await phone.newPage();
  recorded.on("pageerror", (error) => problems.push(error.message));
  await recorded.goto(base + "?record&skip-tutorial&seed=5");
  await waitForYard(recorded);
  assert.equal(await recorded.evaluate(() => document.getElementById("rec").hidden), false);
  // Ten minutes away, the offline earnings collected, then a tap on the workshop.
  await waitForStatus(recorded, (x) => x.money > 0, "money", 60000);
  await setHidden(recorded, true);
  await recorded.evaluate(() => { window.qfClockOffset += 10 * 60 * 1000; });
  await setHidden(recorded, false);
  await waitForStatus(recorded, (x) => x.earningPopup && x.collect, "the welcome-back popup");
  await waitForStill(recorded, "collect", "the welcome-back popup");
  await tapUntil(recorded, (x) => x.collect, (x) => !x.earningPopup, "collecting");
  await waitForStatus(recorded, (x) => Array.isArray(x.workshop0), "the workshop on screen");
  await waitForStill(recorded, "workshop0", "the workshop's place");
  await tapUntil(recorded, (x) => x.workshop0, (x) => x.popupOpen, "the upgrade popup");
  // Ended and read in one go: no frame runs between.
  const session = await recorded.evaluate(() => ({
    text: window.quayforgePage.endRecording(),
    save: window.quayforgePage.saveLines(),
  }));
  const header = JSON.parse(session.text.slice(0, session.text.indexOf("\n")));
  assert.equal(header.quayforgeRecording, 3);
  assert.match(session.text, /"event":"pause"/);
  assert.match(session.text, /"event":"end"/);
  assert.ok(session.save.length > 50, `${session.save.length} save lines`);
  await recorded.waitForFunction(() => !document.getElementById("rec-file").hidden);
  writeFileSync(path.join(shots, "page-session.jsonl"), session.text);

  const player = await phone.newPage();
  player.on("pageerror", (error) => problems.push(error.message));
  await player.goto(base + "?replay");
  await player.waitForFunction(() => window.Module && Module.calledRun &&
                               !document.getElementById("replay").hidden);
  const played = await player.evaluate((t) => window.quayforgePage.replay(t), session.text);
  assert.ok(played.ok, played.error);
  assert.deepEqual(played.save, session.save);
  // A damaged recording is refused with the line it failed on.
  const cut = await player.evaluate((t) => window.quayforgePage.replay(t),
                                    session.text.slice(0, session.text.indexOf('{"event":"end"')));
  assert.equal(cut.ok, false);
  assert.match(cut.error, /no end event/);
  await phone.close();

  // The desktop's --replay plays the page's recording to the same save: the game's arithmetic
  // comes out the same in WebAssembly and on the desktop.
  const native = process.env.QF_NATIVE_QUAYFORGE;
  if (native) {
    const recording = path.join(shots, "page-session.jsonl");
    const save = path.join(shots, "page-session-replayed.db");
    rmSync(save, { force: true });
    execFileSync(native, ["--replay", recording, "--save", save], { stdio: "ignore" });
    const lines = execFileSync(native, ["--print-save", "--save", save], { encoding: "utf8" });
    assert.deepEqual(lines.trimEnd().split("\n"), session.save);
  }
  assert.deepEqual(problems, []);
});

test("once visited the page installs and starts without a network", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitForStatus(page, () => true, "the game");
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  assert.ok(controlled, "the offline worker does not control the page");
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  // The test's browser profile is a private one, which never installs anything.
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== "in-incognito"), []);
  await cdp.detach();
  await context.setOffline(true);
  try {
    await reload();
    await waitForStatus(page, (x) => x.scene === 1 && x.frames > 10, "the yard offline");
  } finally {
    await context.setOffline(false);
  }
});

test("a damaged save is kept aside and the game starts fresh with a message", async () => {
  // Damaged while the game is not running (a running page saves over it when it is left).
  await page.goto(base + "manifest.webmanifest");
  // Cut short, with a NUL inside: kept whole.
  const damaged = "{\"format\":\"quayforge-sa\u0000ve\",\"version\":1,\"entries\":{}}";
  await putSaveItem(page, "quayforge.save", damaged);
  await page.goto(base + query);
  await waitForYard(page);
  await waitForStatus(page, (x) => x.scene === 1, "the yard");
  const toast = await page.evaluate(() =>
    document.getElementById("toast").hidden ? "" : document.getElementById("toast").textContent);
  assert.match(toast, /could not be read/);
  const items = await saveItems(page);
  const kept = Object.keys(items).filter((k) => k.startsWith("quayforge.save.corrupt-"));
  assert.deepEqual(kept.map((k) => items[k]), [damaged]);
});

// The settings' save code through the browser's clipboard: exported, refused when a character
// is changed, and imported whole into the page's storage, the replaced yard kept as snapshot 1.
test("the save code goes out and comes back through the clipboard", async () => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const openSettings = async () => {
    await waitForStatus(page, (x) => x.scene === 1 && x.settingsButton && !x.earningPopup,
                        "the yard with its menu");
    await tapUntil(page, (x) => x.settingsButton, (x) => x.exportSave, "the settings");
    await waitForStill(page, "exportSave", "the settings");
  };
  const closeMessage = () =>
    tapUntil(page, (x) => x.saveCodeOk, (x) => !x.saveCodeOk, "closing the message");
  const refusal =
    "Nothing imported: this save code is damaged: a character was changed, lost or added.";

  await reload();
  await openSettings();
  await tapUntil(page, (x) => x.exportSave, (x) => x.saveCodeOk, "the export");
  assert.match((await status(page)).saveCode, /on the clipboard/);
  await page.screenshot({ path: path.join(shots, "save-code-exported.png") });
  const code = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(code, /^QF1\.[A-Za-z0-9_-]+\.[0-9a-f]{8}$/);
  await closeMessage();

  const i = Math.floor(code.length / 2);
  const tampered = code.slice(0, i) + (code[i] === "A" ? "B" : "A") + code.slice(i + 1);
  await page.evaluate((t) => navigator.clipboard.writeText(t), tampered);
  await tapUntil(page, (x) => x.importSave, (x) => x.saveCodeOk, "the refused import");
  assert.equal((await status(page)).saveCode, refusal);
  await closeMessage();

  // A browser that keeps the clipboard from the page: its own box takes the code instead, and
  // a box left empty says why nothing happened.
  await page.evaluate(() => {
    navigator.clipboard.readText = () => Promise.reject(new DOMException("no", "NotAllowedError"));
  });
  page.once("dialog", (dialog) => dialog.accept(tampered));
  await tapUntil(page, (x) => x.importSave, (x) => x.saveCodeOk, "the import by hand");
  assert.equal((await status(page)).saveCode, refusal);
  await closeMessage();
  page.once("dialog", (dialog) => dialog.dismiss());
  await tapUntil(page, (x) => x.importSave, (x) => x.saveCodeOk, "the cancelled box");
  assert.match((await status(page)).saveCode,
               /^The clipboard could not be read: The browser did not allow it \(NotAllowedError\)/);
  await closeMessage();

  // A key the code does not hold, put in while the game is away: the import must remove it
  // along with writing the rest, in the page's one item.
  await page.goto(base + "manifest.webmanifest");
  {
    const item = JSON.parse((await saveItems(page))["quayforge.save"]);
    item.entries.laterKey = [0, 5];
    await putSaveItem(page, "quayforge.save", JSON.stringify(item));
  }
  await page.goto(base + query);
  await waitForYard(page);
  await openSettings();
  await page.evaluate((t) => navigator.clipboard.writeText(t), code);
  await tapUntil(page, (x) => x.importSave, (x) => x.saveCodeConfirm, "the question");
  await page.screenshot({ path: path.join(shots, "save-code-ask.png") });
  await tapUntil(page, (x) => x.saveCodeConfirm, (x) => x.scene !== 1, "the import");
  await waitForStatus(page, (x) => x.scene === 1, "the imported yard");
  const saved = await waitForSave(page, (x) => x.entries.laterKey === undefined, "the imported save");
  assert.equal(saved.entries.laterKey, undefined);
  assert.ok(saved.entries.saveSnapshot1, "the replaced yard is not kept as snapshot 1");
  assert.deepEqual(problems, []);
});

// Quit in the settings, confirmed, saves and leaves for the thank-you screen. A page cannot close itself,
// so when the thank-you screen asks to quit after its five seconds the screen stays, still
// drawn, until the player leaves; the next visit opens the yard as it was saved.
test("quit in the settings saves and stays on the thank-you screen", async () => {
  await reload();
  await waitForStatus(page, (x) => x.scene === 1 && x.settingsButton && !x.earningPopup,
                      "the yard with its menu");
  await tapUntil(page, (x) => x.settingsButton, (x) => x.quitButton, "the settings");
  await waitForStill(page, "quitButton", "the settings");
  const playing = await status(page);
  await tapUntil(page, (x) => x.quitButton, (x) => x.exitYes, "the quit's confirmation");
  await waitForStill(page, "exitYes", "the quit's confirmation");
  const left = await tapUntil(page, (x) => x.exitYes, (x) => x.scene === 3, "the quit");
  assert.equal(left.quit, false);
  // Saved as a 32-bit float (its bits): allow its rounding.
  const money = (save) => new Float32Array(new Uint32Array([save.entries.moneyTotal[1]]).buffer)[0];
  await waitForSave(page, (x) => money(x) >= playing.money - 1, "the quit's save with the money shown");

  // Five game seconds; on a busy machine the software renderer's slow frames stretch them.
  const quit = await waitForStatus(page, (x) => x.quit, "the thank-you screen's quit", 60000);
  assert.equal(quit.scene, 3);
  await page.waitForTimeout(1000);
  const after = await status(page);
  assert.equal(after.scene, 3);
  assert.ok(after.frames > quit.frames, "the page stopped drawing after the quit");
  const image = decodePng(await page.screenshot({ path: path.join(shots, "thank-you.png") }));
  assert.ok(distinctColours(image) > 50, "the thank-you screen is blank");

  await reload();
  const back = await waitForStatus(page, (x) => x.scene === 1 && x.money > 0, "the saved yard");
  assert.ok(back.money >= playing.money - 1,
            `money ${back.money} after the quit, ${playing.money} before`);

  // The back key asks the same question; its yes leaves by the same thank-you screen.
  await page.keyboard.press("Escape");
  await waitForStatus(page, (x) => x.exitYes, "the exit popup", 15000);
  await waitForStill(page, "exitYes", "the exit popup");
  await tapUntil(page, (x) => x.exitYes, (x) => x.scene === 3, "the exit popup's yes");
  await waitForStatus(page, (x) => x.quit, "the thank-you screen's quit", 60000);
  await reload();
  assert.deepEqual(problems, []);
});

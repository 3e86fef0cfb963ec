// Shared by the browser test and the browser benchmark: serves a built page on 127.0.0.1 and
// drives Debian's Chromium through playwright-core at a phone's viewport.
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

export async function loadPlaywright() {
  const entry = path.join(repo, "node_modules/playwright-core/index.mjs");
  if (!existsSync(entry)) {
    throw new Error("playwright-core is missing: run scripts/install-deps.sh web");
  }
  return import(entry);
}

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

export function chromiumPath() {
  for (const candidate of [process.env.QF_CHROMIUM, "/usr/bin/chromium"]) {
    if (candidate && existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error("Chromium is missing: run scripts/install-deps.sh web");
}

// Lets a test move the wall clock the game reads (Date.now) without waiting: the page's
// window.qfClockOffset milliseconds are added to it.
export function clockShift() {
  const realNow = Date.now.bind(Date);
  window.qfClockOffset = 0;
  Date.now = () => realNow() + window.qfClockOffset;
}

// Hides or shows the page as a phone does when the player leaves the browser: headless
// Chromium never changes the visibility by itself.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// A quick tap through the browser's own touch input. The game counts a press as a tap only
// when it lasts under 0.2 game seconds, and each dispatched event waits for a busy page to take
// it, so both are sent at once: the page gets them back to back.
export async function tap(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  await Promise.all([
    cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] }),
    cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }),
  ]);
  await cdp.detach();
}

// Taps until the status shows `done` (a popup opened or closed), at most `tries` times: on this
// machine's software rendering under load a tap now and then arrives in a frame that a busy
// page drops. A tap that took effect changes what is under the finger, so a retry never lands
// on the same button twice.
export async function tapUntil(page, where, done, what, tries = 3) {
  for (let i = 0; i < tries; ++i) {
    const s = await status(page);
    const [x, y] = where(s);
    await tap(page, x, y);
    const until = Date.now() + 2000;
    while (Date.now() < until) {
      const now = await status(page);
      if (done(now)) {
        return now;
      }
      await page.waitForTimeout(100);
    }
  }
  throw new Error(`${what}: nothing happened after ${tries} taps; status ${JSON.stringify(await status(page))}`);
}

export function status(page) {
  return page.evaluate(() => window.quayforgePage && window.quayforgePage.status());
}

// Polls the game's status until `check` accepts it; returns that status.
export async function waitForStatus(page, check, what, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await status(page);
    if (last && check(last)) {
      return last;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(last)}`);
}

// Waits until status()[key] has held one value for a few polls in a row (a popup done sliding,
// a camera done moving) and returns that status.
export async function waitForStill(page, key, what, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  let last = await status(page);
  for (let still = 0; still < 3; ) {
    if (Date.now() > until) {
      throw new Error(`timed out waiting for ${what} to settle; last status ${JSON.stringify(last)}`);
    }
    await page.waitForTimeout(150);
    const next = await status(page);
    const same = next && last && next[key] !== undefined &&
                 JSON.stringify(next[key]) === JSON.stringify(last[key]);
    still = same ? still + 1 : 0;
    last = next;
  }
  return last;
}

export async function waitForYard(page, timeoutMs = 30000) {
  await page.waitForFunction(() => window.quayforgePage && window.quayforgePage.yardShownAt > 0,
                             null, { timeout: timeoutMs });
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) into RGBA pixels.
export function decodePng(buffer) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8];
      const colour = body[9];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || body[12] !== 0) {
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colour})`);
      }
      channels = colour === 6 ? 4 : 3;
    } else if (kind === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let value = line[i];
      switch (filter) {
        case 1: value += left; break;
        case 2: value += up; break;
        case 3: value += (left + up) >> 1; break;
        case 4: {
          const p = left + up - upLeft;
          const pa = Math.abs(p - left);
          const pb = Math.abs(p - up);
          const pc = Math.abs(p - upLeft);
          value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
          break;
        }
        default: break;
      }
      row[i] = value & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 4; ++c) {
        out[(y * width + x) * 4 + c] = c < channels ? row[x * channels + c] : 255;
      }
    }
    previous = row;
  }
  return { width, height, pixels: out };
}

export function distinctColours(image) {
  const seen = new Set();
  for (let i = 0; i < image.pixels.length; i += 4) {
    seen.add((image.pixels[i] << 16) | (image.pixels[i + 1] << 8) | image.pixels[i + 2]);
  }
  return seen.size;
}

// The page's storage as the game keeps it (IndexedDB "quayforge", items by name), read or
// written from any page of the site. The game page writes its save a moment after each commit.
export function saveItems(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open("quayforge", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("items");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const out = {};
      const tx = db.transaction("items", "readonly");
      const cursor = tx.objectStore("items").openCursor();
      cursor.onsuccess = () => {
        if (cursor.result) {
          out[cursor.result.key] = cursor.result.value;
          cursor.result.continue();
        }
      };
      tx.oncomplete = () => { db.close(); resolve(out); };
      tx.onabort = () => reject(tx.error);
    };
  }));
}

export function putSaveItem(page, name, text) {
  return page.evaluate(([n, t]) => new Promise((resolve, reject) => {
    const request = indexedDB.open("quayforge", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("items");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction("items", "readwrite");
      tx.objectStore("items").put(t, n);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), [name, text]);
}

// The save item decoded, once `check` accepts it (the page writes it a moment after a commit).
export async function waitForSave(page, check, what, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    const text = (await saveItems(page))["quayforge.save"];
    last = text === undefined ? null : JSON.parse(text);
    if (last && check(last)) {
      return last;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last save ${JSON.stringify(last)?.slice(0, 300)}`);
}

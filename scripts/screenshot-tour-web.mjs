// The browser page's part of the screenshot tour: node scripts/screenshot-tour-web.mjs OUT.
// Opens the built page (build/web, or QF_WEB_ROOT) in Debian's Chromium at a phone's 390x844
// with touch, and shoots the lesson's start, the yard, the upgrade popup a tap opens, and the
// same phone held sideways.
import { mkdirSync } from "node:fs";
import path from "node:path";

import { startServer } from "./serve-web.mjs";
import { PHONE, chromiumPath, loadPlaywright, repo, status, tap, waitForYard } from "../tests/web/harness.mjs";

const out = path.resolve(process.argv[2] || path.join(repo, "build/tour/web-390x844"));
const root = path.resolve(process.env.QF_WEB_ROOT || path.join(repo, "build/web"));
mkdirSync(out, { recursive: true });

const { chromium } = await loadPlaywright();
const { server, url } = await startServer(root, { quiet: true });
const browser = await chromium.launch({ executablePath: chromiumPath() });
try {
  const shoot = async (query, name, viewport, act) => {
    const context = await browser.newContext({ ...PHONE, viewport });
    const page = await context.newPage();
    await page.goto(url + query);
    await waitForYard(page);
    await page.waitForTimeout(2500);
    if (act) {
      await act(page);
    }
    await page.screenshot({ path: path.join(out, name + ".png") });
    await context.close();
  };
  const portrait = PHONE.viewport;
  const sideways = { width: portrait.height, height: portrait.width };
  await shoot("?seed=7", "lesson-start", portrait);
  await shoot("?skip-tutorial&seed=7", "yard", portrait);
  await shoot("?skip-tutorial&seed=7", "upgrade-popup", portrait, async (page) => {
    const s = await status(page);
    if (s && s.workshop0) {
      await tap(page, s.workshop0[0], s.workshop0[1]);
      await page.waitForTimeout(1500);
    }
  });
  await shoot("?skip-tutorial&seed=7", "yard-sideways", sideways);
} finally {
  await browser.close();
  server.close();
}

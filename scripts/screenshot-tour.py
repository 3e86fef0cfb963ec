#!/usr/bin/env python3
"""Shoots the whole game into one folder so anyone can look at it in a minute.

    scripts/screenshot-tour.py [OUT] [--sizes 540x960,390x844,1280x720] [--no-web] [--jobs N]

Every shot is a headless run of the release binary on its own scratch save, run in parallel:
the first-run lesson as the bot takes it, the road of a ship (built, launched, tested, sold),
each popup (opened by a tap where a tap reaches it, else as its button does), both maps, at
each size; then the browser page at a phone's 390x844 through Debian's Chromium.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.path.join(REPO, "build/release/app/quayforge")

POPUPS = [
    "PopupAds", "PopupCaptain", "PopupEarning", "PopupExit", "PopupLevelUp", "PopupManager",
    "PopupMap", "PopupNoads", "PopupSaleUpgrade", "PopupSaveCode", "PopupSessionReward",
    "PopupSetting", "PopupShop", "PopupUpgrade",
]

# Game seconds at which the bot, taking the lesson from a fresh start, stands at its steps.
LESSON_SECONDS = [5, 9, 14, 20, 28, 38, 50, 65]
# A ship's road on a skipped lesson, camera held where it happens: (name, look-at, seconds).
ROAD = [
    ("road-1-building", "0,0,10", 40),
    ("road-2-built", "0,0,10", 75),
    ("road-3-launched", "0,0,12", 84),
    ("road-4-testing", "66,26,12", 100),
    ("road-5-sale", "64,-7,12", 120),
    ("road-6-late-yard", None, 1800),
]


def shots(sizes):
    """(file name, arguments) for every headless shot."""
    out = []
    for size in sizes:
        tag = size
        for s in LESSON_SECONDS:
            out.append((f"{tag}/lesson-{s:03d}s", ["--bot", "greedy", "--seconds", str(s)]))
        for name, look, s in ROAD:
            args = ["--skip-tutorial", "--seconds", str(s)]
            # The late yard is the bot's, a half hour of buying; the rest hold the camera.
            args += ["--look-at", look] if look else ["--bot", "greedy"]
            out.append((f"{tag}/{name}", args))
        for m in (0, 1):
            out.append((f"{tag}/map{m}-yard", ["--skip-tutorial", "--map", str(m), "--seconds", "20"]))
        for p in POPUPS:
            out.append((f"{tag}/popup-{p}", ["--skip-tutorial", "--popup", p, "--seconds", "12"]))
        # Popups a real tap on the yard opens: the workshop, the sale house, on both maps.
        for m, house in enumerate(["64,-7,12", "-26,-8,12"]):
            out.append((f"{tag}/tap-map{m}-sale-house",
                        ["--skip-tutorial", "--map", str(m), "--look-at", house,
                         "--tap", "10", "--seconds", "12"]))
    return out


def run_one(out_dir, name, args, size):
    png = os.path.join(out_dir, name + ".png")
    os.makedirs(os.path.dirname(png), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="qf-tour-") as scratch:
        cmd = [BINARY, "--headless", "--size", size, "--seed", "7",
               "--bot-start", "2026-03-02T09:00:00", "--save", os.path.join(scratch, "s.db"),
               "--screenshot", png] + args
        if "--bot" not in args:
            cmd.remove("--bot-start")
            cmd.remove("2026-03-02T09:00:00")
        r = subprocess.run(cmd, capture_output=True, text=True)
    return name, r.returncode, (r.stderr or r.stdout).strip().splitlines()[-1:] if r.returncode else []


def web_shots(out_dir):
    script = os.path.join(REPO, "scripts/screenshot-tour-web.mjs")
    r = subprocess.run(["node", script, os.path.join(out_dir, "web-390x844")], cwd=REPO)
    return r.returncode


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("out", nargs="?", default=os.path.join(REPO, "build/tour"))
    ap.add_argument("--sizes", default="540x960,390x844,1280x720")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 4))
    ap.add_argument("--no-web", action="store_true")
    a = ap.parse_args()
    if not os.path.exists(BINARY):
        sys.exit(f"{BINARY} is missing: run make release")
    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(a.out)
    todo = shots(a.sizes.split(","))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futures = [pool.submit(run_one, a.out, n, args, n.split("/")[0]) for n, args in todo]
        web = pool.submit(web_shots, a.out) if not a.no_web else None
        for f in concurrent.futures.as_completed(futures):
            name, rc, why = f.result()
            if rc:
                failed += 1
                print(f"failed: {name}: {' '.join(why)}", file=sys.stderr)
        if web and web.result():
            failed += 1
            print("failed: the browser shots", file=sys.stderr)
    print(f"{len(todo) - failed} of {len(todo)} shots in {a.out}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

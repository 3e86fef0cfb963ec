#!/usr/bin/env python3
"""Shoots the whole game into one folder so anyone can look at it in a minute.

    scripts/screenshot-tour.py [OUT] [--sizes 540x960,390x844,1280x720,844x390] [--no-web] [--jobs N]

Every shot is a headless run of the release binary on its own scratch save, run in parallel:
the first-run lesson as the bot takes it, the road of a ship (built, launched, tested, sold),
each popup (opened by a tap where a tap reaches it, else as its button does), both maps, at
each size; then the browser page at a phone's 390x844 through Debian's Chromium.
"""
import argparse
import concurrent.futures
import datetime
import os
import re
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

# Game seconds at which the bot, taking the lesson from a fresh start, stands at its steps:
# the first card, a trip under way, the send-again card, an upgrade hint over the workshop's
# popup, the foreman's popup, the finishing card, then the yard it leaves.
LESSON_SECONDS = [4, 9, 16, 20, 24.2, 25.3, 38, 65]
# A ship's road on a skipped lesson, each shot timed by the game's own events: (name, event,
# game seconds after it, look-at or None to leave the camera to the game). The events are a log
# line the game writes or a count in the run's summary; the launch, test and sale are shot with
# the camera left alone, so they show what a player who does not pan sees.
ROAD = [
    ("road-1-building", ("at", 40.0), 0.0, "0,0,10"),
    ("road-2-built", ("log", "new ship"), 0.9, "0,1,11"),
    ("road-3-launched", ("log", "ship go"), 3.0, None),
    ("road-4-testing", ("log", "test time"), 2.0, None),
    ("road-5-sale", ("summary", "1 ship sold"), 0.6, None),
]
# The yard the greedy bot has grown, at level 17 and at level 59 (the bot's game seconds): a
# second run on its save, left alone, shows map 0's yard without the bot's popups.
GROWN = [("grown-level17-yard", 330), ("grown-level59-yard", 3600)]
GROWN_VIEW = ["--map", "0", "--look-at", "6,-9,16", "--seconds", "12"]
# Where each moment is looked for, and how close it is found.
SEARCH_SECONDS = 900.0
RESOLUTION = 0.1
ROAD_ARGS = ["--skip-tutorial"]


def quayforge(scratch, size, args):
    """One headless run on the save in `scratch`; its summary line and its log."""
    save = os.path.join(scratch, "s.db")
    cmd = [BINARY, "--headless", "--size", size, "--seed", "7", "--save", save] + args
    r = subprocess.run(cmd, capture_output=True, text=True)
    try:
        with open(save + ".log", encoding="utf-8", errors="replace") as f:
            log = f.read().splitlines()
    except OSError:
        log = []
    return r, log


def happened(event, seconds, size):
    """Whether a fresh game has reached the event after these game seconds."""
    kind, what = event
    if kind == "at":
        return seconds >= what
    with tempfile.TemporaryDirectory(prefix="qf-tour-") as scratch:
        r, log = quayforge(scratch, size, ROAD_ARGS + ["--seconds", f"{seconds:.3f}"])
    if kind == "log":
        return any(line.startswith(what) for line in log)
    # A count in the summary line, say "1 ship sold".
    count, words = what.split(" ", 1)
    m = re.search(r"(\d+) " + words.replace("ship ", "ships? "), r.stdout)
    return bool(m) and int(m.group(1)) >= int(count)


def moment(event, size):
    """The first game second (to RESOLUTION) at which a fresh game has reached the event."""
    if event[0] == "at":
        return event[1]
    lo, hi = 0.0, SEARCH_SECONDS
    if not happened(event, hi, size):
        raise RuntimeError(f"{event} does not happen in {SEARCH_SECONDS} game seconds")
    while hi - lo > RESOLUTION:
        mid = (lo + hi) / 2
        if happened(event, mid, size):
            hi = mid
        else:
            lo = mid
    return hi


def road_shots(size, pool):
    """(file name, arguments) for the road's shots at one size, each at its moment."""
    events = {e for _, e, _, _ in ROAD}
    found = dict(zip(events, pool.map(lambda e: moment(e, size), events)))
    out = []
    for name, event, after, look in ROAD:
        args = ROAD_ARGS + ["--seconds", f"{found[event] + after:.3f}"]
        if look:
            args += ["--look-at", look]
        out.append((f"{size}/{name}", args))
    return out


def shots(sizes, pool):
    """(file name, arguments) for every headless shot."""
    out = []
    for size in sizes:
        tag = size
        for s in LESSON_SECONDS:
            out.append((f"{tag}/lesson-{s:04.1f}s", ["--bot", "greedy", "--seconds", str(s)]))
        out += road_shots(size, pool)
        for name, s in GROWN:
            out.append((f"{tag}/{name}", ["--grown", str(s)]))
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


def grown_start(seconds):
    """The bot's clock for a run of `seconds` that ends now, so the run after it finds no time
    away to pay (and so no popup over the yard)."""
    return (datetime.datetime.now() - datetime.timedelta(seconds=seconds)).strftime("%Y-%m-%dT%H:%M:%S")


def run_one(out_dir, name, args, size):
    png = os.path.join(out_dir, name + ".png")
    os.makedirs(os.path.dirname(png), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="qf-tour-") as scratch:
        save = os.path.join(scratch, "s.db")
        base = [BINARY, "--headless", "--size", size, "--seed", "7", "--save", save]
        if args[0] == "--grown":
            # The greedy bot grows the yard, never quitting; then the yard is left alone.
            grow = int(args[1])
            r = subprocess.run(base + ["--bot", "greedy", "--bot-restart", "0", "--bot-start",
                                       grown_start(grow), "--seconds", str(grow)],
                               capture_output=True, text=True)
            if r.returncode:
                return name, r.returncode, (r.stderr or r.stdout).strip().splitlines()[-1:]
            args = GROWN_VIEW
        elif "--bot" in args:
            base += ["--bot-start", "2026-03-02T09:00:00"]
        r = subprocess.run(base + ["--screenshot", png] + args, capture_output=True, text=True)
    return name, r.returncode, (r.stderr or r.stdout).strip().splitlines()[-1:] if r.returncode else []


def web_shots(out_dir):
    script = os.path.join(REPO, "scripts/screenshot-tour-web.mjs")
    r = subprocess.run(["node", script, os.path.join(out_dir, "web-390x844")], cwd=REPO)
    return r.returncode


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("out", nargs="?", default=os.path.join(REPO, "build/tour"))
    ap.add_argument("--sizes", default="540x960,390x844,1280x720,844x390")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 4))
    ap.add_argument("--no-web", action="store_true")
    a = ap.parse_args()
    if not os.path.exists(BINARY):
        sys.exit(f"{BINARY} is missing: run make release")
    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(a.out)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        todo = shots(a.sizes.split(","), pool)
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

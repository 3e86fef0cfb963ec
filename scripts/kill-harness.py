#!/usr/bin/env python3
"""Kills the headless game at random moments and checks that every save survives.

One save plays the whole road: each round starts the game on it, lets it run for a random
moment, kills it with SIGKILL and reads the save back. The game is run with --trace-saves, so
it prints, before every commit, the values that commit writes ("save" lines), and every game
second the money it holds ("tick" lines). After each kill:

  * the save must read back (--print-save exits 0) and its money and parts must be exactly
    those of one "save" line: nothing torn, nothing that was never in the game;
  * that line must be no more than 10 s of play older than the last line printed before the
    kill (the periodic save), so a kill loses at most ten seconds;
  * the saved money is never above the money the game held (never ahead of what was earned)
    and never below what it held 10 s (plus a frame) before the kill;
  * the next round must load it: its first tick shows at least the saved money.

Usage: kill-harness.py --binary build/release/app/quayforge --kills 1000
"""
import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

FRAMES_PER_SECOND = 60
SAVE_INTERVAL_FRAMES = 10 * FRAMES_PER_SECOND
YARD_LOADED_FRAME = 4 * FRAMES_PER_SECOND


def read_save(binary, save):
    run = subprocess.run([binary, "--print-save", "--save", save],
                         capture_output=True, text=True)
    if run.returncode != 0:
        return None, run.stderr.strip()
    values = {}
    for line in run.stdout.splitlines():
        entry = json.loads(line)
        values[entry["key"]] = entry["value"]
    return values, ""


def saved_state(values):
    money = float(values.get("moneyTotal", 0.0))
    parts = sum(int(values.get(f"numPartCompleted{g}", 0)) for g in range(6))
    return money, parts


def parse(lines):
    saves, ticks = [], []
    for line in lines:
        fields = line.split()
        if not fields or fields[0] not in ("save", "tick"):
            continue
        kv = dict(f.split("=", 1) for f in fields[1:])
        frame = int(kv["frame"])
        if fields[0] == "save":
            saves.append((frame, float(kv["money"]), int(kv["parts"])))
        else:
            ticks.append((frame, float(kv["money"])))
    return saves, ticks


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--kills", type=int, default=30)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--min-wait", type=float, default=0.05,
                        help="shortest wall time before a kill, seconds")
    parser.add_argument("--max-wait", type=float, default=0.6,
                        help="longest wall time before a kill, seconds")
    parser.add_argument("--keep", help="play in this folder and keep it")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    folder = args.keep or tempfile.mkdtemp(prefix="quayforge-kills-")
    os.makedirs(folder, exist_ok=True)
    save = os.path.join(folder, "save.db")
    failures = []
    played_frames = 0
    expected_at_least = 0.0
    print(f"kill harness: {args.kills} kills, seed {seed}, save {save}", flush=True)

    for round_number in range(1, args.kills + 1):
        out_path = os.path.join(folder, "round.out")
        with open(out_path, "w") as out:
            game = subprocess.Popen(
                [args.binary, "--headless", "--skip-tutorial", "--trace-saves",
                 "--seed", str(round_number), "--save", save],
                stdout=out, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(args.min_wait, args.max_wait))
            game.send_signal(signal.SIGKILL)
            game.wait()
        with open(out_path) as f:
            saves, ticks = parse(f.read().splitlines())

        def fail(message):
            failures.append(f"round {round_number}: {message}")
            print(f"FAIL round {round_number}: {message}", flush=True)

        # The yard (and the money) is there once the loading scene's 3 s are over.
        in_yard = [t for t in ticks if t[0] >= YARD_LOADED_FRAME]
        if in_yard and in_yard[0][1] < expected_at_least:
            fail(f"the restart did not load the save: money {in_yard[0][1]} in the yard, "
                 f"saved {expected_at_least}")
        values, problem = read_save(args.binary, save)
        if values is None:
            fail(f"the save does not read back: {problem}")
            break
        money, parts = saved_state(values)
        last_frame = max([s[0] for s in saves] + [t[0] for t in ticks] + [0])
        played_frames += last_frame
        if saves:
            matching = [s for s in saves if s[1] == money and s[2] == parts]
            if not matching:
                fail(f"saved money {money} and parts {parts} match no state the game wrote")
            elif last_frame - matching[-1][0] > SAVE_INTERVAL_FRAMES + 2:
                fail(f"the save is {(last_frame - matching[-1][0]) / FRAMES_PER_SECOND:.2f} s "
                     "of play behind the kill")
        # What the game held: the save it started from, and its money once in the yard.
        held = [expected_at_least] + [t[1] for t in in_yard] + [s[1] for s in saves]
        if money > max(held):
            fail(f"saved money {money} is above any money the game held")
        old = [t for t in in_yard if t[0] <= last_frame - SAVE_INTERVAL_FRAMES - 60]
        if old and money < old[-1][1]:
            fail(f"saved money {money} is below the {old[-1][1]} held more than 10 s earlier")
        expected_at_least = money
        if round_number % 10 == 0 or round_number == args.kills:
            print(f"round {round_number}: money {money:.0f}, parts on hulls {parts}, "
                  f"{played_frames / FRAMES_PER_SECOND:.0f} s played", flush=True)

    print(f"kill harness: {len(failures)} failures in {args.kills} kills "
          f"({played_frames / FRAMES_PER_SECOND:.0f} game s played), seed {seed}", flush=True)
    if not args.keep and not failures:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

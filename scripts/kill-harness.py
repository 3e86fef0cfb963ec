#!/usr/bin/env python3
"""Kills the game at random moments of the whole road and checks that every save survives.

One save plays the whole road: each round starts the game on it with a bot playing (it earns,
sells, buys upgrades, zones and maps, so money goes down as well as up), lets it run for a
random moment, kills it with SIGKILL and reads the save back. The game is run with
--trace-saves, so it prints the state it loaded ("load"), the money its yard shows once it has
read the save ("yard"), before every commit the values that commit writes with the money the
game holds at that moment ("save"), and every game second the money it holds ("tick"). After
each kill:

  * the save must read back (--print-save exits 0) and its money and parts must be exactly
    those of one "save" line, or of the state the round loaded: nothing torn, nothing that was
    never in the game;
  * the game must not have held anything else for more than 10 s of play before the kill: a
    kill loses at most ten seconds;
  * the saved money is no more than the game held when it was saved (never ahead of what was
    earned, whatever was spent);
  * the next round must load it: its "load" line is exactly the saved state, and its yard shows
    at least the saved money.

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
# A commit happens at the end of the frame that saved, and a kill may come a frame later.
SLACK_FRAMES = 2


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


def parse(text):
    """The round's trace: the loaded state, the yard's first money, the saves and the ticks.

    The kill can cut the last line short ("save frame=1200 mon", or a number missing digits),
    so a line counts only once its newline was written."""
    trace = {"load": None, "yard": None, "saves": [], "ticks": []}
    for line in text.split("\n")[:-1]:
        fields = line.split()
        if not fields or fields[0] not in ("load", "yard", "save", "tick"):
            continue
        kv = dict(f.split("=", 1) for f in fields[1:])
        if fields[0] == "load":
            trace["load"] = (float(kv["money"]), int(kv["parts"]))
        elif fields[0] == "yard":
            trace["yard"] = (int(kv["frame"]), float(kv["money"]))
        elif fields[0] == "save":
            trace["saves"].append((int(kv["frame"]), float(kv["money"]), int(kv["parts"]),
                                   float(kv["held"])))
        else:
            trace["ticks"].append((int(kv["frame"]), float(kv["money"])))
    return trace


def check_round(trace, money, parts, expected):
    """The faults of one round, given the save read back after its kill."""
    faults = []
    saves, ticks = trace["saves"], trace["ticks"]
    if trace["load"] is None:
        # Killed before its first frame (a slow start on a busy machine): nothing ran, so the
        # save must be as it was.
        if expected is not None and (money, parts) != expected:
            faults.append(f"the save changed to money {money} and parts {parts} although the "
                          f"game never ran a frame (it held {expected})")
        return faults, 0
    if expected is not None:
        if trace["load"] != expected:
            faults.append(f"the restart loaded money and parts {trace['load']}, "
                          f"the save held {expected}")
        if trace["yard"] is not None and trace["yard"][1] < expected[0]:
            faults.append(f"the restart's yard shows money {trace['yard'][1]}, "
                          f"saved {expected[0]}")
    loaded = trace["load"]
    last_frame = max([s[0] for s in saves] + [t[0] for t in ticks] + [0])

    # The save is one state the game wrote (or the one it started from).
    candidates = [(s[0], s[1], s[2]) for s in saves] + [(0, loaded[0], loaded[1])]
    matching = [c for c in candidates if c[1] == money and c[2] == parts]
    if not matching:
        faults.append(f"saved money {money} and parts {parts} match no state the game wrote")
        return faults, last_frame
    # Behind: how long the game has held something else than the save, in play since the
    # newest commit of the saved state (the money seen at the game seconds' ticks and at the
    # commits; before its yard the game holds no money of its own).
    newest = max(c[0] for c in matching)
    yard_frame = trace["yard"][0] if trace["yard"] else None
    if yard_frame is not None:
        held = [t for t in ticks if t[0] >= yard_frame]
        held += [(s[0], s[3]) for s in saves if s[0] >= yard_frame]
        changes = [frame for frame, m in held if frame > newest and m != money]
        changes += [s[0] for s in saves if s[0] > newest]
        if changes and last_frame - min(changes) > SAVE_INTERVAL_FRAMES + SLACK_FRAMES:
            faults.append(f"the save is {(last_frame - min(changes)) / FRAMES_PER_SECOND:.2f} s "
                          "of play behind the kill")
    # Never ahead of what was earned: the money saved is the money the game held when it was
    # saved. A frame's spending (taps) comes before its save, so by the commit the game holds
    # at least that money. Before its yard the game holds none of its own, only what it loaded.
    if money != loaded[0] and yard_frame is not None:
        first = next((s for s in saves if s[0] >= yard_frame and s[1] == money), None)
        if first is not None and first[3] < money:
            faults.append(f"saved money {money} is above the {first[3]} the game held when it "
                          "was saved")
    return faults, last_frame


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
    parser.add_argument("--policy", default="greedy",
                        help="the bot that plays (greedy, idle or ads)")
    parser.add_argument("--keep", help="play in this folder and keep it")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    folder = args.keep or tempfile.mkdtemp(prefix="quayforge-kills-")
    os.makedirs(folder, exist_ok=True)
    save = os.path.join(folder, "save.db")
    failures = []
    played_frames = 0
    expected = None
    print(f"kill harness: {args.kills} kills, seed {seed}, bot {args.policy}, save {save}",
          flush=True)

    for round_number in range(1, args.kills + 1):
        out_path = os.path.join(folder, "round.out")
        with open(out_path, "w") as out:
            game = subprocess.Popen(
                [args.binary, "--bot", args.policy, "--bot-restart", "0", "--seconds", "1e9",
                 "--trace-saves", "--seed", str(round_number), "--save", save],
                stdout=out, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(args.min_wait, args.max_wait))
            game.send_signal(signal.SIGKILL)
            game.wait()
        with open(out_path) as f:
            trace = parse(f.read())

        if expected is None and not trace["saves"] and not os.path.exists(save):
            # Killed before the first game had made its save: nothing was written, so nothing
            # could be lost (a busy machine can take longer than the wait to start the game).
            print(f"round {round_number}: killed before the game made its save", flush=True)
            continue
        values, problem = read_save(args.binary, save)
        if values is None:
            failures.append(f"round {round_number}: the save does not read back: {problem}")
            print(f"FAIL {failures[-1]}", flush=True)
            break
        money, parts = saved_state(values)
        faults, last_frame = check_round(trace, money, parts, expected)
        for fault in faults:
            failures.append(f"round {round_number}: {fault}")
            print(f"FAIL {failures[-1]}", flush=True)
        played_frames += last_frame
        expected = (money, parts)
        if round_number % 10 == 0 or round_number == args.kills:
            print(f"round {round_number}: money {money:.0f}, parts on hulls {parts}, level "
                  f"{values.get('numLevel', 1)}, maps {values.get('numMapUnlocked', 1)}, "
                  f"{played_frames / FRAMES_PER_SECOND:.0f} s played", flush=True)

    if expected is None and not failures:
        failures.append("no round lived long enough to make a save, so nothing was checked")
        print(f"FAIL {failures[-1]}", flush=True)
    print(f"kill harness: {len(failures)} failures in {args.kills} kills "
          f"({played_frames / FRAMES_PER_SECOND:.0f} game s played), seed {seed}", flush=True)
    if not args.keep and not failures:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Listens to the windowed game without speakers and prints what a player hears.

SDL's file-writing audio driver records the game's device (float32 stereo) while the game runs
under Xvfb; the file's size at each log line gives the line its sample position. Two runs on a
save the bot has played for a while:
  1. music alone (the effects switched off in the save): its level, how it starts and ends,
     and whether it repeats within the run;
  2. everything: the level of each event a player causes, matched to the game's own log lines.

  scripts/measure-sound.py [--binary build/release/app/quayforge] [--seconds 150]
Needs xvfb-run and numpy (python3-numpy).
"""
import argparse
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

import numpy as np

RATE = 44100
FRAME_BYTES = 8  # float32, two channels

# Log lines the game writes at each event, and what a player hears there.
# The window after the line that holds the event's sound: the sale is paid when the customer,
# who sets off at "start go", has walked up and talked for 2 s.
EVENTS = {
    "ship go": ("launch", 1.0),
    "start go": ("sale", 25.0),
    "claim": ("reward", 1.0),
    "unlock": ("zone unlock (purchase)", 1.0),
}


def prepare_save(binary, folder):
    """A yard some hours into the game, so ships launch and sell within the measured run."""
    save = os.path.join(folder, "yard.db")
    subprocess.run([binary, "--headless", "--bot", "greedy", "--seconds", "7200",
                    "--bot-start", "2026-03-02T09:00:00", "--save", save],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return save


def set_effects(save, on):
    with sqlite3.connect(save) as db:
        db.execute("INSERT OR REPLACE INTO kv(key, type, ival) VALUES('soundStatus', 0, ?)",
                   (1 if on else 0,))


def capture(binary, save, seconds, folder, name):
    raw = os.path.join(folder, name + ".raw")
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", binary, "--save", save,
           "--seconds", str(seconds)]
    lines = []
    with subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, bufsize=1) as game:
        for line in game.stdout:
            size = os.path.getsize(raw) if os.path.exists(raw) else 0
            lines.append((size // FRAME_BYTES, line.rstrip("\n")))
    pcm = np.fromfile(raw, dtype=np.float32).reshape(-1, 2).mean(axis=1)
    return pcm, lines


def db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def rms(pcm):
    return float(np.sqrt(np.mean(np.square(pcm, dtype=np.float64)))) if len(pcm) else 0.0


def music_report(pcm):
    print(f"music alone: {len(pcm) / RATE:.1f} s captured, {db(rms(pcm)):.1f} dBFS RMS, "
          f"peak {db(np.max(np.abs(pcm))):.1f} dBFS, {int(np.sum(np.abs(pcm) >= 0.999))} clipped")
    start = np.argmax(np.abs(pcm) > 1e-4)
    first = rms(pcm[start:start + RATE // 2])
    later = rms(pcm[start + 6 * RATE:start + 10 * RATE])
    print(f"  starts {start / RATE:.2f} s in; its first 0.5 s at {db(first) - db(later):+.1f} dB "
          f"against seconds 6-10 (a fade in is well below 0)")
    tail = rms(pcm[-RATE // 20:])
    before = rms(pcm[-2 * RATE:-RATE])
    print(f"  its last 50 ms at {db(tail) - db(before):+.1f} dB against the second before the end "
          f"(a fade out is well below 0)")
    # Repetition: the loudness envelope (50 ms steps) against itself at every lag of 5-90 s.
    step = RATE // 20
    env = np.array([rms(pcm[i:i + step]) for i in range(start, len(pcm) - step, step)])
    env = env[int(5 / 0.05):]  # past the fade in
    best_lag, best = 0.0, -1.0
    for lag in range(int(5 / 0.05), min(int(90 / 0.05), len(env) // 2)):
        a, b = env[:-lag], env[lag:]
        c = float(np.corrcoef(a, b)[0, 1])
        if c > best:
            best, best_lag = c, lag * 0.05
    print(f"  strongest self-similarity of its loudness at a lag of {best_lag:.1f} s: "
          f"r = {best:.2f} (an exact loop gives r = 1.00)")


def events_report(pcm, lines):
    print(f"everything: {len(pcm) / RATE:.1f} s, {db(rms(pcm)):.1f} dBFS RMS, "
          f"peak {db(np.max(np.abs(pcm))):.1f} dBFS, {int(np.sum(np.abs(pcm) >= 0.999))} clipped")
    # What a second of the yard peaks at when nothing big happens: mostly a part's coin.
    seconds = [db(np.max(np.abs(pcm[i:i + RATE]))) for i in range(0, len(pcm) - RATE, RATE)]
    print(f"  a typical second peaks at {np.median(seconds):.1f} dBFS (median of every second)")
    for text, (meaning, window) in EVENTS.items():
        peaks = []
        span = int(window * RATE)
        # Other big moments inside a long window are left out of it (1.5 s from their line).
        loud = [a for a, l in lines if l.strip() in EVENTS and l.strip() != text]
        for at, line in lines:
            if line.strip() == text and at + span < len(pcm):
                mask = np.ones(span, dtype=bool)
                for other in loud:
                    if at <= other < at + span:
                        mask[other - at:other - at + int(1.5 * RATE)] = False
                peaks.append(db(np.max(np.abs(pcm[at:at + span][mask]))))
        if peaks:
            print(f"  {meaning:24s} {len(peaks):3d} x, peak within {window:.0f} s: "
                  f"{np.median(peaks):6.1f} dBFS median ({min(peaks):.1f} to {max(peaks):.1f})")
        else:
            print(f"  {meaning:24s}   0 x")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/release/app/quayforge")
    parser.add_argument("--seconds", type=float, default=150.0)
    args = parser.parse_args()
    if not shutil.which("xvfb-run"):
        sys.exit("measure-sound: needs xvfb-run (Debian package xvfb)")
    folder = tempfile.mkdtemp(prefix="qf-sound-")
    try:
        save = prepare_save(args.binary, folder)
        started = time.time()
        set_effects(save, False)
        music, _ = capture(args.binary, save, args.seconds, folder, "music")
        music_report(music)
        set_effects(save, True)
        everything, lines = capture(args.binary, save, args.seconds, folder, "all")
        events_report(everything, lines)
        print(f"({time.time() - started:.0f} s of capture)")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

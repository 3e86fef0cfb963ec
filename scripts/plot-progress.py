#!/usr/bin/python3
"""Plots a bot run's money and income per second over time, log scale, as PNG and SVG.

    ./build/release/app/quayforge --bot greedy --seconds 86400 --save /tmp/run.db --csv run.csv
    scripts/plot-progress.py run.csv run       writes run.png and run.svg

Reads the CSV the bot writes (a row per game minute of play). Needs Debian's
python3-matplotlib (scripts/install-deps.sh installs it); runs with the system Python.
"""

import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    hours, money, income, earned = [], [], [], []
    with open(argv[1], newline="") as f:
        for row in csv.DictReader(f):
            hours.append(float(row["clock_s"]) / 3600.0)
            # Log scale: nothing at or below zero can be drawn.
            money.append(max(float(row["money"]), 1.0))
            income.append(max(float(row["income_per_s"]), 1.0))
            earned.append(max(float(row.get("earned_per_s") or 0.0), 1.0))
    if not hours:
        sys.stderr.write(f"{argv[1]}: no rows\n")
        return 1
    fig, ax = plt.subplots(figsize=(10, 5.5))
    ax.plot(hours, money, label="money", color="#d9a400")
    ax.plot(hours, income, label="income per second (the yard's rows)", color="#2a6fdb")
    ax.plot(hours, earned, label="earned per second (last 5 minutes)", color="#2fa84f")
    ax.set_yscale("log")
    ax.set_xlabel("game hours (play and time away)")
    ax.set_ylabel("money")
    ax.set_title("QuayForge: a bot's progression")
    ax.grid(True, which="major", alpha=0.35)
    ax.legend()
    fig.tight_layout()
    for ext in ("png", "svg"):
        fig.savefig(f"{argv[2]}.{ext}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Writes ecotable.json, QuayForge's economy table, from the designed figures below.

    python3 generate.py            writes ecotable.json next to this script
    python3 generate.py --report   also plays the table with a model player and prints when
                                   each unlock is reached (see README.md for the model)
    python3 generate.py --check    exits non-zero when ecotable.json differs from the figures

Every figure of the economy lives in the constants at the top; change them here, run the
script, and commit both files. Python 3 standard library only.
"""

import argparse
import json
import math
import os
import sys

# ---------------------------------------------------------------------------------------------
# Table sizes. A zone table's row number is the level; row 0 only carries the starting values
# (the walk animation reads row level - 1), so a table of N rows tops out at level N - 1.
EARNING_ROWS = 601  # earning levels 1..600
SPEED_ROWS = 101  # speed levels 1..100
WORKER_ROWS = 101  # crew levels 1..100
SALE_PRICE_ROWS = 601  # sale-price levels 1..600
SALE_SPEED_ROWS = 101  # test-speed levels 1..100
SLOT_ROWS = 11  # sale slots: kept in the table, no screen sells them

# ---------------------------------------------------------------------------------------------
# Zones. Columns are global zones 0..5: map 0's three zones, then map 1's. Each zone earns
# ZONE_INCOME_SCALE times zone 0 per part and its prices are ZONE_COST_SCALE times zone 0's,
# so a new zone starts ahead of the old one's early levels and behind its late ones.
ZONE_INCOME_SCALE = [1, 12, 150, 2.5e3, 3.0e4, 3.75e5]
ZONE_COST_SCALE = [1, 14, 200, 5.0e3, 7.0e4, 1.0e6]

# Earning: money per finished part at level 1 in zone 0, and its rise per level. Every
# EARNING_MILESTONE levels the income doubles on top, a goal worth buying towards.
INCOME_BASE = 400.0
INCOME_GROWTH = 1.05
EARNING_MILESTONE = 25
# Price of the next earning level: at level 1, and its rise per level.
EARNING_COST_BASE = 150.0
EARNING_COST_GROWTH = 1.15

# The long road: past LONG_ROAD_LEVEL the earning and sale-price rows go on (the milestones
# too), their prices rising more slowly than before and their incomes more slowly still, so a
# run after a sale of the company always has a next level within reach. Income grows as a power
# of what the yard can pay for, and the shares of each sale lift what it can pay for.
LONG_ROAD_LEVEL = 200
LONG_INCOME_GROWTH = 1.025
LONG_COST_GROWTH = 1.10

# Speed: the zone's speed factor at level 1 and what each level adds (3x at level 100).
SPEED_BASE = 1.0
SPEED_STEP = 0.02
SPEED_COST_BASE = 400.0
SPEED_COST_GROWTH = 1.16

# Crew: one worker at level 1 and a ninth of a worker per level, so a new worker every nine
# levels and 12 at level 100. The yard staffs at most 10; the income formula counts them all.
WORKER_BASE = 1.0
WORKER_STEP = 1.0 / 9.0
WORKER_COST_BASE = 250.0
WORKER_COST_GROWTH = 1.19

# Zone unlocks, by global zone. The first zone of each map is open from the start.
UNLOCK_ZONE_COST = [0, 6.0e4, 1.5e7, 0, 3.0e9, 4.0e10]

# Map unlocks: price, the timed wait after buying it, and what one advertisement takes off.
UNLOCK_MAP_COST = [0, 4.0e8]
UNLOCK_MAP_WAIT = [0, 3600]
UNLOCK_MAP_ADS = [0, 600]

# Sale yard, per map: the price of a finished ship at level 1, its rise per level, and the
# price of the next level.
SALE_PRICE_BASE = [5000.0, 1.25e7]
SALE_PRICE_GROWTH = 1.07
SALE_PRICE_COST_BASE = [5000.0, 2.5e7]
SALE_PRICE_COST_GROWTH = 1.12
# Test speed: time scale of the test drive, from 1 rising per level (6x at level 100).
SALE_SPEED_BASE = 1.0
SALE_SPEED_STEP = 0.05
SALE_SPEED_COST_BASE = [4000.0, 2.0e7]
SALE_SPEED_COST_GROWTH = 1.17
# Nominal seconds of a ship's test drive.
TESTING_TIME = 20

# Unused sale slots: one slot per level, prices as a plain rise.
SLOT_COST_BASE = 10000.0
SLOT_COST_GROWTH = 3.0

# Time-online rewards of a day: seconds of play since the previous claim, and the money.
SESSION_REWARDS = [(300, 2.0e3), (900, 1.0e4), (1800, 3.0e4)]

# Captains: name, boost type (0 speed, 1 income) and boost in percent.
CAPTAINS = [
    ("Ada Marlin", 0, 5),
    ("Bram Keel", 1, 5),
    ("Cora Tide", 0, 10),
    ("Dario Helm", 1, 10),
    ("Esme Gale", 0, 15),
    ("Finn Anchor", 1, 15),
    ("Greta Reef", 0, 20),
    ("Hugo Bowline", 1, 25),
    ("Iris Mast", 0, 30),
    ("Jonas Wake", 1, 35),
    ("Kaia Shoal", 0, 40),
    ("Leif Harbour", 1, 50),
]

# ---------------------------------------------------------------------------------------------
# The model player of --report (see README.md): the yard as the income formula sees it.
MODEL_PARTS_PER_HULL = [24, 30, 38, 25, 32, 40]  # parts of a hull, by global zone (the yards')
MODEL_DECOR_PIECES = [3, 4, 4, 3, 4, 4]  # decor pieces per ship, by truck and crane
MODEL_DECOR_SECONDS = 16.0
MODEL_LAUNCH_WAIT = 10.0  # seconds from launch to the next hull
MODEL_SALE_HANDLING = 10.0  # seconds the test place is held beyond the test itself
MODEL_MAX_WORKERS = 10  # the yard staffs at most ten workers a zone
MODEL_HOURS = 8


def nice(value):
    """Rounds to three significant figures (whole numbers below 1000)."""
    if value < 1000:
        return float(round(value))
    digits = 3 - int(math.floor(math.log10(value))) - 1
    return float(round(value, digits))


def rising(values):
    """Rounds each value nicely, nudging it up where rounding would not make it rise."""
    out = []
    for v in values:
        r = nice(v)
        if out and r <= out[-1]:
            step = 10 ** max(0, int(math.floor(math.log10(out[-1]))) - 2)
            r = out[-1] + step
        out.append(r)
    return out


def number(value):
    """A whole value as a JSON integer (below 10^15), anything else as a float."""
    if float(value).is_integer() and abs(value) < 1e15:
        return int(value)
    return float(value)


def level_of(row):
    return max(row, 1)


def rise(growth, level, long_growth):
    """growth^(level - 1) up to the long road, long_growth a level beyond it."""
    near = min(level, LONG_ROAD_LEVEL) - 1
    return growth**near * long_growth ** max(0, level - LONG_ROAD_LEVEL)


def zone_income(zone, level):
    milestones = (level - 1) // EARNING_MILESTONE
    return (INCOME_BASE * ZONE_INCOME_SCALE[zone] * rise(INCOME_GROWTH, level, LONG_INCOME_GROWTH)
            * 2**milestones)


def sale_income(map_index, level):
    milestones = (level - 1) // EARNING_MILESTONE
    return (SALE_PRICE_BASE[map_index] * rise(SALE_PRICE_GROWTH, level, LONG_INCOME_GROWTH)
            * 2**milestones)


def price(base, growth, level):
    return base * rise(growth, level, LONG_COST_GROWTH)


def column(value_at_level, rows):
    """Rows 1.. rounded and rising; row 0 repeats level 1."""
    levels = rising([value_at_level(level) for level in range(1, rows)])
    return [levels[0]] + levels


def zone_column(values_for_zone, rows):
    return [column(lambda level: values_for_zone(z, level), rows) for z in range(6)]


def build_table():
    income = zone_column(zone_income, EARNING_ROWS)
    earning_cost = zone_column(
        lambda z, r: price(EARNING_COST_BASE * ZONE_COST_SCALE[z], EARNING_COST_GROWTH, r),
        EARNING_ROWS)
    speed_cost = zone_column(
        lambda z, r: price(SPEED_COST_BASE * ZONE_COST_SCALE[z], SPEED_COST_GROWTH, r), SPEED_ROWS)
    worker_cost = zone_column(
        lambda z, r: price(WORKER_COST_BASE * ZONE_COST_SCALE[z], WORKER_COST_GROWTH, r),
        WORKER_ROWS)

    def costs(columns, r):
        return {f"cost{z + 1}": number(columns[z][r]) for z in range(6)}

    table = {}
    table["Upgrade_Speed"] = [
        {"level": r, "speed": round(SPEED_BASE + SPEED_STEP * (level_of(r) - 1), 4),
         **costs(speed_cost, r)} for r in range(SPEED_ROWS)]
    table["Upgrade_Income"] = [
        {"level": r, **{f"income{z + 1}": number(income[z][r]) for z in range(6)},
         **costs(earning_cost, r)} for r in range(EARNING_ROWS)]
    table["Upgrade_Worker"] = [
        {"level": r, "worker": round(WORKER_BASE + WORKER_STEP * (level_of(r) - 1), 4),
         **costs(worker_cost, r)} for r in range(WORKER_ROWS)]
    slot_cost = column(lambda level: price(SLOT_COST_BASE, SLOT_COST_GROWTH, level), SLOT_ROWS)
    table["Upgrade_Slot"] = [
        {"level": r, "slot": level_of(r), "cost": number(slot_cost[r])} for r in range(SLOT_ROWS)]
    sale_speed_cost = [
        column(lambda level: price(SALE_SPEED_COST_BASE[m], SALE_SPEED_COST_GROWTH, level),
               SALE_SPEED_ROWS) for m in range(2)]
    table["Upgrade_Speed_Test"] = [
        {"level": r, "speed": round(SALE_SPEED_BASE + SALE_SPEED_STEP * (level_of(r) - 1), 4),
         "cost1": number(sale_speed_cost[0][r]), "cost2": number(sale_speed_cost[1][r])}
        for r in range(SALE_SPEED_ROWS)]
    sale_price = [column(lambda level: sale_income(m, level), SALE_PRICE_ROWS) for m in range(2)]
    sale_price_cost = [
        column(lambda level: price(SALE_PRICE_COST_BASE[m], SALE_PRICE_COST_GROWTH, level),
               SALE_PRICE_ROWS) for m in range(2)]
    table["Upgrade_Income_Test"] = [
        {"level": r, "income1": number(sale_price[0][r]), "cost1": number(sale_price_cost[0][r]),
         "income2": number(sale_price[1][r]), "cost2": number(sale_price_cost[1][r])}
        for r in range(SALE_PRICE_ROWS)]
    table["Captain_Data"] = [
        {"id": i, "type": t, "name": n, "boost": number(b)} for i, (n, t, b) in enumerate(CAPTAINS)]
    table["Unlock_Data"] = [{"zone": z, "cost": number(c)} for z, c in enumerate(UNLOCK_ZONE_COST)]
    table["Unlock_Map"] = [
        {"map": m, "cost": number(UNLOCK_MAP_COST[m]), "time_unlock": UNLOCK_MAP_WAIT[m],
         "time_ads": UNLOCK_MAP_ADS[m]} for m in range(2)]
    table["Session_Reward"] = [{"time": t, "reward": number(r)} for t, r in SESSION_REWARDS]
    table["Constant"] = [{"testing_time": TESTING_TIME}]
    return table


FLOAT_MAX = 3.4028234663852886e38


def check_amounts(table):
    """The game reads every amount as a 32-bit float: none may come near the largest one."""
    for name, rows in table.items():
        for row in rows:
            for key, value in row.items():
                if isinstance(value, (int, float)) and abs(value) > FLOAT_MAX / 10:
                    raise ValueError(f"{name} row {rows.index(row)}: {key} = {value:.3g} is too "
                                     "close to the largest 32-bit float")


def dump(table):
    """One sheet a block, one row a line: readable in review, diffable row by row."""
    lines = ["{"]
    sheets = list(table.items())
    for s, (name, rows) in enumerate(sheets):
        lines.append(f'  "{name}": [')
        for i, row in enumerate(rows):
            comma = "," if i + 1 < len(rows) else ""
            lines.append("    " + json.dumps(row, ensure_ascii=False) + comma)
        lines.append("  ]" + ("," if s + 1 < len(sheets) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# The model player.

class Yard:
    """One map's zones and sale yard as the income formula sees them."""

    def __init__(self, table, map_index):
        self.t = table
        self.map = map_index
        self.levels = {z: [1, 1, 1] for z in self.zones()}  # earning, speed, workers
        self.unlocked = {self.zones()[0]}
        self.sale = [1, 1]  # price, test speed

    def zones(self):
        return [self.map * 3 + k for k in range(3)]

    def zone_rate(self, g, levels=None, staffed=True):
        e, s, w = levels or self.levels[g]
        workers = self.t["Upgrade_Worker"][w]["worker"]
        whole = math.floor(workers)
        if staffed:
            whole = min(whole, MODEL_MAX_WORKERS)
        inc = self.t["Upgrade_Income"][e][f"income{g + 1}"]
        spd = self.t["Upgrade_Speed"][s]["speed"]
        return whole * inc * spd * 0.0625

    def formula_rate(self):
        return sum(self.zone_rate(g, staffed=False) for g in self.unlocked)

    def ships_per_second(self, sale=None):
        sale = sale or self.sale
        made = 0.0
        for g in self.unlocked:
            e, s, w = self.levels[g]
            workers = min(math.floor(self.t["Upgrade_Worker"][w]["worker"]), MODEL_MAX_WORKERS)
            parts_per_s = workers * self.t["Upgrade_Speed"][s]["speed"] / 16.0
            hull = MODEL_PARTS_PER_HULL[g] / parts_per_s if parts_per_s > 0 else math.inf
            decor = MODEL_DECOR_PIECES[g] * MODEL_DECOR_SECONDS
            made += 1.0 / (hull + decor + MODEL_LAUNCH_WAIT)
        test = TESTING_TIME / self.t["Upgrade_Speed_Test"][sale[1]]["speed"] + MODEL_SALE_HANDLING
        return min(made, 1.0 / test)

    def sale_rate(self, sale=None):
        sale = sale or self.sale
        ship_price = self.t["Upgrade_Income_Test"][sale[0]][f"income{self.map + 1}"]
        return self.ships_per_second(sale) * ship_price

    def rate(self):
        return sum(self.zone_rate(g) for g in self.unlocked) + self.sale_rate()

    def upgrades(self):
        """(cost, gain per second, apply) for each single-level purchase on offer."""
        offers = []
        sheets = ["Upgrade_Income", "Upgrade_Speed", "Upgrade_Worker"]
        for g in sorted(self.unlocked):
            for kind in range(3):
                lv = self.levels[g][kind]
                if lv + 1 >= len(self.t[sheets[kind]]):
                    continue
                cost = self.t[sheets[kind]][lv][f"cost{g + 1}"]
                after = list(self.levels[g])
                after[kind] += 1
                if kind == 2:
                    # A player sees the crew bar fill: value the fraction of a worker it adds.
                    rows = self.t["Upgrade_Worker"]
                    frac = rows[lv + 1]["worker"] - rows[lv]["worker"]
                    e, s, _ = self.levels[g]
                    per_worker = self.t["Upgrade_Income"][e][f"income{g + 1}"] * \
                        self.t["Upgrade_Speed"][s]["speed"] * 0.0625
                    staffed = math.floor(rows[lv]["worker"]) < MODEL_MAX_WORKERS
                    gain = frac * per_worker if staffed else 0.0
                else:
                    gain = self.zone_rate(g, after) - self.zone_rate(g)
                offers.append((cost, gain, ("zone", g, kind)))
        for kind, sheet in enumerate(["Upgrade_Income_Test", "Upgrade_Speed_Test"]):
            lv = self.sale[kind]
            if lv + 1 >= len(self.t[sheet]):
                continue
            cost = self.t[sheet][lv][f"cost{self.map + 1}"]
            after = list(self.sale)
            after[kind] += 1
            offers.append((cost, self.sale_rate(after) - self.sale_rate(), ("sale", kind)))
        return offers

    def buy(self, what):
        if what[0] == "zone":
            self.levels[what[1]][what[2]] += 1
        else:
            self.sale[what[1]] += 1


# The level bar and the time-online rewards as the game pays them (PopupLevelUp,
# SessionRewardController): both follow the rows' income.
LEVEL_BASE = 60.0
LEVEL_SHARE = 0.08
SESSION_SHARE = 0.15


def level_reward_rate(rows_income):
    """Money per second of the level bar, collected at once (factor 1): level n fills in
    2n - 1 s and pays that many seconds of LEVEL_BASE plus LEVEL_SHARE of the rows' income."""
    return LEVEL_BASE + LEVEL_SHARE * rows_income


def session_reward(row, rows_income):
    seconds, least = SESSION_REWARDS[row]
    return max(least, SESSION_SHARE * rows_income * seconds)


def play(table):
    """A rational player: saves for the next goal and buys an upgrade only when its payback is
    shorter than the time left to that goal (then it brings the goal nearer)."""
    events = []
    yards = [Yard(table, 0), Yard(table, 1)]
    current = 0
    goals = [("zone", 1), ("zone", 2), ("map", 1), ("zone", 4), ("zone", 5)]
    money = 0.0
    online = 0.0
    claimed = 0
    map_wait = None
    for second in range(int(MODEL_HOURS * 3600)):
        yard = yards[current]
        other = yards[1 - current] if current == 1 else None
        passive = other.formula_rate() if other else 0.0  # the other map pays its income per second
        rows_income = yard.formula_rate() + passive
        income = yard.rate() + level_reward_rate(rows_income) + passive
        money += income
        online += 1
        if claimed < len(SESSION_REWARDS) and online >= SESSION_REWARDS[claimed][0]:
            money += session_reward(claimed, rows_income)
            online = 0
            claimed += 1
        if map_wait is not None and second >= map_wait:
            events.append((second, "map 1 opens, play moves there", money, yard.rate(), income))
            current, map_wait = 1, None
            continue
        goal = goals[0] if goals else None
        if goal and goal[0] == "map" and map_wait is not None:
            goal = None
        goal_cost = None
        if goal:
            goal_cost = (table["Unlock_Data"][goal[1]]["cost"] if goal[0] == "zone"
                         else table["Unlock_Map"][goal[1]]["cost"])
            zone_here = goal[0] == "map" or goal[1] // 3 == current
            if not zone_here:
                goal, goal_cost = None, None
            elif money >= goal_cost:
                money -= goal_cost
                goals.pop(0)
                if goal[0] == "zone":
                    yard.unlocked.add(goal[1])
                    events.append((second, f"zone {goal[1]} unlocked", money, yard.rate(), income))
                else:
                    map_wait = second + table["Unlock_Map"][goal[1]]["time_unlock"]
                    events.append((second, "map 1 bought, timed wait starts", money, yard.rate(),
                                   income))
                continue
        while True:
            offers = [o for o in yard.upgrades() if o[1] > 0]
            if not offers:
                break
            cost, gain, what = min(offers, key=lambda o: o[0] / o[1])
            if cost > money:
                break
            if goal_cost is not None and cost / gain >= (goal_cost - money) / income:
                break
            money -= cost
            yard.buy(what)
    return events, yards


def report(table):
    events, yards = play(table)
    print("Model player, level-up rewards collected at once, no boosters, captains or ads:")
    print(f"  {'minute':>7s}  {'event':34s} {'money left':>10s}  {'yard /s':>9s}  {'all /s':>9s}")
    for second, text, money, yard_rate, income in events:
        print(f"  {second / 60:7.1f}  {text:34s} {money:10.3g}  {yard_rate:9.3g}  {income:9.3g}")
    for yard in yards:
        lv = ", ".join(f"zone {g}: {yard.levels[g]}" for g in sorted(yard.unlocked))
        print(f"  map {yard.map} at the end: {lv}; sale {yard.sale}; "
              f"formula {yard.formula_rate():.3g}/s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", action="store_true", help="play the table and print")
    parser.add_argument("--check", action="store_true", help="compare with ecotable.json")
    args = parser.parse_args()
    table = build_table()
    check_amounts(table)
    text = dump(table)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ecotable.json")
    if args.check:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                print("ecotable.json differs from generate.py's figures", file=sys.stderr)
                return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    if args.report:
        report(table)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The balance simulation: a simulated player plays the real game headless, session by session.

Each session is one run of `velunara --headless` on one data folder: the wall clock is set to the
session's start, the main scene is loaded (so offline earnings, the check-in and the save are the
game's own), the player taps, buys upgrades, claims and watches what its policy says, and quits,
which saves. Everything is read back through the game's `economy` command; no formula of the game
is repeated here. Where each atom came from is the wallet's change around each action: what the
game's production would have paid over the action's time is production, the rest is the action's.

A broken invariant (a wallet below zero or wrapped, production falling with nothing sold, a save
that does not read, a wallet changed across a restart) stops the run with the step and the state.

    python3 tools/balance/simulate.py --policy casual --days 30 --out build/balance
"""
from __future__ import annotations

import argparse
import csv
import datetime as dt
import json
import math
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field, asdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WALLET_CAP = 2147483646  # the wallet's overflow value (GameDataManager::kOverflowWallet)
PLAY_POINT = (540, 1250)  # the play area of the 1080x1920 screen (origin bottom-left)
TAP_SECONDS = 0.04  # a `tap` runs two frames of 20 ms
LIST_POINT = (540, 250)  # inside the upgrade list at the bottom of the screen
LIST_DRAG = 160  # pixels a drag of the list moves the finger
PANELS = ("XMaxBtn", "X10Btn", "X1Btn")  # the selector's buttons, biggest first
COIN_FLIGHT_SECONDS = 3.0  # a reward's coins fly in for up to about this long before they are paid
BUY_EVERY = 3  # rounds of two seconds of play between looks at the upgrades and offers
START = dt.datetime(2027, 1, 4, 8, 0, tzinfo=dt.timezone.utc)  # a Monday, 08:00 local (UTC)
WAKING_HOURS = 14.0  # sessions of a day spread over 08:00 to 22:00
OK = '{"ok":true'  # how an answer that succeeded begins (the game writes "ok" first)


@dataclass
class Policy:
    name: str
    taps_per_second: float
    session_seconds: float
    sessions_per_day: int
    buy: str  # "cheapest", "best" (production per atom) or "in_view" (the newest body)
    videos: bool  # watches the offered videos (boost, bonus, offline x3, check-in double)
    claim_achievements: bool
    claim_checkin: bool

    @staticmethod
    def load(name: str) -> "Policy":
        with open(os.path.join(HERE, "policies.json"), encoding="utf-8") as f:
            table = json.load(f)
        if name not in table:
            raise SystemExit(f"simulate: no policy '{name}' (have {', '.join(sorted(table))})")
        return Policy(name=name, **table[name])


class InvariantBroken(Exception):
    pass


class Game:
    """One headless run of the game, answering one JSON line a command."""

    def __init__(self, binary: str, data_dir: str, log, record=None):
        self.record = record  # a file that keeps every command sent, to replay the session
        self.proc = subprocess.Popen(
            [binary, "--headless", "--no-start", "--silent", "--data-dir", data_dir, "--ads",
             "complete"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)

    def send(self, *commands: str) -> list[dict]:
        """Sends the commands at once and returns their answers in order."""
        return [json.loads(line) for line in self.send_lines(*commands)]

    def send_lines(self, *commands: str) -> list[str]:
        """As send, the answers as the game wrote them (a tap's need no parsing to be checked)."""
        assert self.proc.stdin and self.proc.stdout
        text = "".join(c + "\n" for c in commands)
        if self.record:
            self.record.write(text)
        self.proc.stdin.write(text)
        self.proc.stdin.flush()
        answers = []
        while len(answers) < len(commands):
            line = self.proc.stdout.readline()
            if not line:
                raise InvariantBroken(f"the game ended while answering {commands[len(answers)]!r}"
                                      f" (exit code {self.proc.wait()})")
            if line.startswith("{"):
                answers.append(line)
        return answers

    def one(self, command: str) -> dict:
        return self.send(command)[0]

    def quit(self):
        try:
            self.send("quit")
        except InvariantBroken:
            pass
        self.proc.wait(timeout=30)
        if self.record:
            self.record.close()
        # 1 says some command answered "ok": false (a button that had just gone); a crash or a
        # refused option is anything else.
        if self.proc.returncode not in (0, 1):
            raise InvariantBroken(f"the game exited with code {self.proc.returncode} at quit")


@dataclass
class Totals:
    sources: dict = field(default_factory=dict)  # where atoms came from, in atoms
    spent: float = 0.0
    diamonds_earned: int = 0
    diamonds_spent: int = 0

    def add(self, source: str, atoms: float):
        self.sources[source] = self.sources.get(source, 0.0) + atoms


def atoms(econ: dict, wallet_units: float) -> float:
    """Wallet units of `econ`'s money level as atoms (the wallet is kept in 1000^(level-1))."""
    return wallet_units * 1000.0 ** max(econ.get("moneyLevel", 1) - 1, 0)


class Player:
    def __init__(self, policy: Policy, binary: str, out_dir: str, days: float, galaxies: int,
                 data_dir: str, record_dir: str | None = None):
        self.policy = policy
        self.record_dir = record_dir  # each session's commands, as session-N.txt
        self.sessions = 0
        self.binary = binary
        self.days = days
        self.galaxies = galaxies
        self.data_dir = data_dir
        self.log = open(os.path.join(out_dir, f"{policy.name}-game.log"), "w", encoding="utf-8")
        self.totals = Totals()
        self.timeline: list[dict] = []  # one row every few seconds of play
        self.events: list[dict] = []  # first times: planets, layers, levels, galaxies
        self.play_seconds = 0.0  # game time played so far
        self.now = START
        self.step = 0
        self.econ: dict = {}
        self.last_diamonds = None
        self.seen: set = set()
        self.layers: dict = {}  # (galaxy, index) -> layer sizes from the game's tables
        self.game: Game | None = None
        self.finished = False  # the last galaxy asked for is complete
        self.panel = "X1Btn"  # the selector as a new scene starts
        self.price_seen: dict = {}  # selector button -> the cheapest price at the last look
        self.slack = 0.0  # production that may land between a session's last look and its quit
        self.owed = 0.0  # production earned but not yet paid by the game's once-a-second tick
        self.missing_views: set = set()  # HUD buttons whose pop-up this build does not have

    # ---- bookkeeping ----

    def real_days(self) -> float:
        return (self.now - START).total_seconds() / 86400.0

    def event(self, kind: str, what: str):
        key = (kind, what)
        if key in self.seen:
            return
        self.seen.add(key)
        self.events.append({"policy": self.policy.name, "event": kind, "what": what,
                            "play_seconds": round(self.play_seconds, 2),
                            "real_days": round(self.real_days(), 4)})

    def state(self) -> str:
        keep = {k: self.econ.get(k) for k in
                ("scene", "galaxy", "wallet", "moneyLevel", "production", "level", "diamonds")}
        return json.dumps(keep)

    def fail(self, why: str):
        raise InvariantBroken(f"step {self.step} ({self.policy.name}, day {self.real_days():.2f},"
                              f" {self.play_seconds:.0f} s played): {why}; state {self.state()}")

    def probe(self) -> dict:
        econ = self.game.one("economy")
        if not econ.get("ok"):
            self.fail(f"economy failed: {econ}")
        return econ

    def observe(self, econ: dict, source: str, seconds: float, spent_units: float = 0.0):
        """Checks the invariants between the last probe and `econ`, and books the change."""
        self.step += 1
        prev = self.econ
        self.econ = econ
        if not econ.get("live"):
            return
        wallet = econ["wallet"]
        if wallet < 0:
            self.fail(f"the wallet is negative ({wallet})")
        if wallet > WALLET_CAP:
            self.fail(f"the wallet passed its cap ({wallet})")
        same = prev.get("live") and prev.get("galaxy") == econ["galaxy"] and \
            prev.get("moneyLevel") == econ["moneyLevel"]
        if same:
            if econ["production"] < prev["production"] and spent_units == 0:
                self.fail(f"production fell from {prev['production']} to {econ['production']}"
                          f" with nothing sold")
            change = wallet - prev["wallet"] + spent_units
            if change < 0 and spent_units == 0 and prev["wallet"] - wallet > WALLET_CAP // 2:
                self.fail(f"the wallet wrapped from {prev['wallet']} to {wallet}")
            # Production pays once a second, so what it owed is carried from window to window
            # and a tick that lands inside an action's window is not booked to the action.
            self.owed += prev["production"] * prev.get("boostMulti", 1.0) * seconds
            if source == "production":
                produced = change
            else:
                produced = min(max(change, 0.0), self.owed)
            self.owed = min(max(self.owed - max(produced, 0.0), 0.0),
                            2.0 * prev["production"] * max(prev.get("boostMulti", 1.0), 1.0))
            self.totals.add("production", atoms(econ, produced))
            if source != "production":
                self.totals.add(source, atoms(econ, change - produced))
            self.totals.spent += atoms(econ, spent_units)
        d = econ.get("diamonds", 0)
        if self.last_diamonds is not None:
            if d > self.last_diamonds:
                self.totals.diamonds_earned += d - self.last_diamonds
            elif d < self.last_diamonds:
                self.totals.diamonds_spent += self.last_diamonds - d
        self.last_diamonds = d
        self.record_progress(econ)

    def record_progress(self, econ: dict):
        g = econ["galaxy"]
        self.event("galaxy", str(g))
        self.event("level", str(econ["level"]))
        for p in econ.get("planets", []):
            if p["grade"] > 0:
                self.event("planet", f"{g}:{p['index']}")
            sizes = self.layers.get((g, p["index"]))
            if sizes and p["index"] == 0:
                done, left = 0, p["grade"]
                for size in sizes:
                    if left >= size:
                        left -= size
                        done += 1
                    else:
                        break
                # The first entry of the table is the glow phase before the first layer.
                if done >= 1:
                    self.event("sun glow", str(g))
                for layer in range(1, done):
                    self.event("sun layer", f"{g}:{layer}")
            if p["complete"]:
                self.event("planet complete", f"{g}:{p['index']}")

    def sample(self):
        e = self.econ
        if not e.get("live"):
            return
        self.timeline.append({
            "policy": self.policy.name, "real_days": round(self.real_days(), 4),
            "play_seconds": round(self.play_seconds, 1), "galaxy": e["galaxy"],
            "level": e["level"], "wallet_atoms": atoms(e, e["wallet"]),
            "production_atoms": atoms(e, e["production"]), "diamonds": e.get("diamonds", 0)})

    # ---- actions ----

    def wait(self, seconds: float):
        if seconds <= 0:
            return
        self.game.one(f"advance {seconds:.3f}")
        self.play_seconds += seconds
        self.now += dt.timedelta(seconds=seconds)
        self.observe(self.probe(), "production", seconds)

    def tap_for(self, seconds: float):
        """Taps the play area at the policy's rate for `seconds`, then lets the rest pass."""
        n = int(round(self.policy.taps_per_second * seconds))
        if n == 0:
            self.wait(seconds)
            return
        rest = max(seconds - n * TAP_SECONDS, 0.0)
        cmds = [f"tap {PLAY_POINT[0]} {PLAY_POINT[1]}"] * n + [f"advance {rest:.3f}", "economy"]
        lines = self.game.send_lines(*cmds)
        for line in lines[:n]:
            if not line.startswith(OK):
                self.fail(f"a tap failed: {line.strip()}")
        self.play_seconds += seconds
        self.now += dt.timedelta(seconds=seconds)
        self.observe(json.loads(lines[-1]), "taps", seconds)

    def click(self, path: str, source: str, settle: float = 0.0) -> bool:
        answer = self.game.one(f"click {path}")
        if not answer.get("ok"):
            return False
        if settle > 0:
            self.game.one(f"advance {settle:.3f}")
            self.play_seconds += settle
            self.now += dt.timedelta(seconds=settle)
        self.observe(self.probe(), source, settle)
        return True

    def show_row(self, index: int) -> bool:
        """Drags the upgrade list, as a finger does, until the row of body `index` shows."""
        for _ in range(12):
            shown = [r["index"] for r in self.econ.get("rows", [])]
            if index in shown:
                return True
            if not shown:
                return False
            dy = LIST_DRAG if index > max(shown) else -LIST_DRAG
            x, y = LIST_POINT
            answers = self.game.send(f"press {x} {y}", f"move {x} {y + dy // 2}",
                                     f"move {x} {y + dy}", "release", "advance 0.4", "economy")
            self.play_seconds += 0.4
            self.now += dt.timedelta(seconds=0.4)
            self.observe(answers[-1], "production", 0.4)
        return False

    def pick_upgrade(self):
        e = self.econ
        options = [p for p in e.get("planets", []) if not p["complete"] and
                   0 < p["price"] <= e["wallet"]]
        if not options:
            return None
        target = self.choose(options)
        if not self.show_row(target["index"]):
            return None
        row = next(r for r in self.econ["rows"] if r["index"] == target["index"])
        if not row["buyable"] and row.get("adLock"):
            # A galaxy's last body opens with a video whatever the policy: there is no other way.
            self.click(row["adLock"], "video: last body", 8.0)
            self.handle_popups()
        rows = {r["index"]: r for r in self.econ.get("rows", []) if r["buyable"]}
        if target["index"] not in rows:
            return None
        return rows[target["index"]]["path"], target["price"]

    def choose(self, options: list[dict]) -> dict:
        if self.policy.buy == "cheapest":
            return min(options, key=lambda p: p["price"])
        if self.policy.buy == "best":
            # Production a piece adds, as the body has paid so far, per atom of its price.
            return max(options, key=lambda p: (p["product"] / max(p["grade"], 1)) / p["price"])
        return max(options, key=lambda p: p["index"])

    def select_panel(self, name: str):
        if self.panel == name:
            return
        answers = self.game.send(f"click Canvas/MainView/Selector/{name}", "economy")
        if answers[0].get("ok"):
            self.panel = name
        self.observe(answers[-1], "production", 0)

    def buy_upgrades(self):
        """Buys what the policy picks, a hundred pieces at a press while the wallet pays for them
        (the Max button), then ten, then one, as a player does."""
        for panel in PANELS:
            if self.econ.get("wallet", 0) < self.price_seen.get(panel, 0):
                continue  # the cheapest price seen at this button is still out of reach
            self.select_panel(panel)
            self.buy_with_panel()
            prices = [p["price"] for p in self.econ.get("planets", []) if not p["complete"]]
            self.price_seen[panel] = min(prices) if prices else 0

    def buy_with_panel(self, limit: int = 100):
        for _ in range(limit):
            choice = self.pick_upgrade()
            if not choice:
                return
            path, price = choice
            before = self.econ
            # Presses in a row on one body, as a player does: as many as the wallet could pay at
            # this price (the game refuses those it cannot pay once the price has risen).
            presses = max(1, min(int(before["wallet"] // max(price, 1)), 25))
            lines = self.game.send_lines(*([f"click {path}"] * presses), "economy")
            if not lines[0].startswith(OK):
                return
            econ = json.loads(lines[-1])
            if econ.get("galaxy") != before.get("galaxy"):
                self.observe(econ, "production", 0)
                return
            spent = max(before["wallet"] - econ["wallet"], 0)
            if spent == 0:
                self.observe(econ, "production", 0)
                return  # the game refused it (a model still loading, a full wallet check)
            self.observe(econ, "production", 0, spent_units=spent)

    def handle_popups(self, rounds: int = 8):
        """Answers what is open over the screen the way the policy would."""
        claimed = 0
        for _ in range(rounds):
            # Views without a button (the coins flying in) do not wait for the player.
            popups = [p for p in self.econ.get("popups", []) if p["buttons"]]
            if not popups:
                return
            top = popups[-1]
            buttons = top["buttons"]
            by_name = {b.rsplit("/", 1)[-1]: b for b in buttons}
            want = self.policy.videos and top["name"] not in ("AchievementView",)
            order = []
            if top["name"] == "CheckInView" and not self.policy.claim_checkin:
                order = ["CloseBtn"]
            elif top["name"] == "AchievementView":
                claims = [b for b in buttons if b.rsplit("/", 1)[-1] in ("ClaimBtn", "GetBtn")]
                if self.policy.claim_achievements and claims and claimed < 5:
                    claimed += 1
                    self.click(claims[0], "achievements", 0.5)
                    continue
                order = ["CloseBtn", "BackBtn"]
            else:
                order = (["AdsBtn", "VideoBtn", "AdBtn"] if want else []) + \
                    ["CheckBtn", "CollectBtn", "ClaimBtn", "GetBtn", "OkBtn", "ContinueBtn",
                     "NoBtn", "CloseBtn", "BackBtn"]
            source = {"OfflineMoneyView": "offline", "CheckInView": "check-in",
                      "LevelUpView": "level-up", "AchievementView": "achievements"}.get(
                          top["name"], top["name"])
            for name in order:
                if name in by_name:
                    video = name in ("AdsBtn", "VideoBtn", "AdBtn")
                    # The video's length, then the coins' flight, booked to what paid them.
                    self.click(by_name[name], ("video: " if video else "") + source,
                               (8.0 if video else 0.5) + COIN_FLIGHT_SECONDS)
                    break
            else:
                closers = [b for b in buttons if "close" in b.rsplit("/", 1)[-1].lower()]
                if not closers:
                    self.fail(f"no way to answer the pop-up {top['name']} (buttons {buttons})")
                self.click(closers[0], source, 0.5)

    def offers(self):
        """The boost, the bonus bar, the level-up and the next galaxy, as the policy takes them."""
        e = self.econ
        if e.get("levelUpReady"):
            self.click("Canvas/MainView/TopBar/LevelBox/LevelUpBtn", "level-up", 0.5)
            self.handle_popups()
        if self.policy.videos and e.get("bonusReady"):
            self.open_offer("Canvas/MainView/BonusBarBtn", "bonus")
        if self.policy.videos and e.get("boostLeft", 0) <= 0:
            self.open_offer("Canvas/MainView/BoostBtn", "boost")
        if self.policy.claim_achievements and self.step % 20 == 0:
            self.open_offer("Canvas/MainView/AchievementBtn", "achievements")

    def open_offer(self, button: str, source: str):
        """Presses a HUD button and answers the pop-up it opens; a button that opens nothing in
        this build is not pressed again."""
        if button in self.missing_views:
            return
        before = len([p for p in self.econ.get("popups", []) if p["buttons"]])
        if not self.click(button, source, 0.5):
            return
        if len([p for p in self.econ.get("popups", []) if p["buttons"]]) <= before:
            self.missing_views.add(button)
            return
        self.handle_popups()

    def next_galaxy(self) -> bool:
        path = "Canvas/BottomContainer/ShopListView/Content/NextGalaxyItem/NextBtn"
        answer = self.game.one(f"click {path}")
        if not answer.get("ok"):
            return False
        self.game.one("advance 5")
        self.play_seconds += 5
        self.now += dt.timedelta(seconds=5)
        if self.game.one("scene").get("scene") != "MyGame":
            self.game.one("load MyGame")
            self.game.one("advance 3")
        self.econ = {}
        self.observe(self.probe(), "production", 0)
        self.load_tables()
        return True

    def load_tables(self):
        econ = self.game.one("economy tables")
        for p in econ.get("planets", []):
            self.layers[(econ.get("galaxy"), p["index"])] = p.get("layers", [])

    # ---- sessions ----

    def check_stored(self, expect_wallet):
        stored = self.game.one("pref get ALL_GAME_DATA")
        text = stored.get("value")
        if expect_wallet is None:
            return
        try:
            record = json.loads(text) if text else None
        except json.JSONDecodeError as err:
            self.fail(f"the saved record does not read ({err})")
        if not isinstance(record, dict) or "atomNum" not in record:
            self.fail(f"the saved record is not a progress record: {text!r:.200}")
        # A production tick may still land between the last look and the quit.
        if not expect_wallet <= record["atomNum"] <= expect_wallet + self.slack:
            self.fail(f"the saved wallet is {record['atomNum']}, the session ended with "
                      f"{expect_wallet}: something was lost or paid twice across the restart")

    def session(self, first: bool, expect_wallet):
        self.sessions += 1
        record = None
        if self.record_dir:
            record = open(os.path.join(self.record_dir, f"session-{self.sessions:03d}.txt"), "w",
                          encoding="utf-8")
        self.game = Game(self.binary, self.data_dir, self.log, record)
        millis = int(self.now.timestamp() * 1000)
        self.game.send("timezone 0", f"clock {millis}")
        self.check_stored(expect_wallet)
        if first:
            self.game.send("pref set int PREF_IS_FIRST_PLAY 1")
        self.game.send("load MyGame", "advance 1")
        self.econ = {}
        self.panel, self.price_seen = "X1Btn", {}
        self.observe(self.probe(), "production", 0)
        self.load_tables()
        # What greets the player (check-in, welcome back) is paid as the game pays it.
        self.handle_popups()
        played = 0.0
        rounds = 0
        while played < self.policy.session_seconds:
            chunk = min(2.0, self.policy.session_seconds - played)
            self.tap_for(chunk)
            played += chunk
            self.handle_popups()
            rounds += 1
            if rounds % BUY_EVERY == 0:
                self.buy_upgrades()
                self.offers()
            if self.next_galaxy_due():
                if self.econ.get("galaxy", 1) >= self.galaxies:
                    self.finished = True
                    break
                self.next_galaxy()
            if int(played) % 10 == 0:
                self.sample()
        # The player waits for the coins still flying in (they are paid into the saved record
        # at quit too, but then the session's last look would not show them).
        self.wait(COIN_FLIGHT_SECONDS)
        self.sample()
        wallet = self.econ.get("wallet")
        self.slack = 2 * self.econ.get("production", 0) * max(self.econ.get("boostMulti", 1.0), 1.0)
        self.game.quit()
        self.game = None
        return wallet

    def next_galaxy_due(self) -> bool:
        planets = self.econ.get("planets", [])
        return bool(planets) and all(p["complete"] for p in planets) and \
            len(planets) >= self.econ.get("planetCount", 9)

    def run(self):
        expect = None
        day = 0
        while day < self.days:
            gap = WAKING_HOURS * 3600.0 / self.policy.sessions_per_day
            day_start = START + dt.timedelta(days=day)
            for k in range(self.policy.sessions_per_day):
                start = day_start + dt.timedelta(seconds=k * gap)
                if start < self.now:
                    continue
                if (start - START).total_seconds() / 86400.0 >= self.days:
                    break
                self.now = start
                expect = self.session(first=expect is None and day == 0 and k == 0,
                                      expect_wallet=expect)
                if self.finished:
                    return
            day += 1


def write_csv(path: str, rows: list[dict]):
    if not rows:
        open(path, "w").close()
        return
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        w.writeheader()
        w.writerows(rows)


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--policy", action="append", help="idle, casual or active (repeatable; "
                    "default all three)")
    ap.add_argument("--days", type=float, default=30.0, help="simulated days (default 30)")
    ap.add_argument("--galaxies", type=int, default=5, help="stop after this galaxy (default 5)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "velunara"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "balance"))
    ap.add_argument("--no-report", action="store_true", help="CSV only, no plots and page")
    ap.add_argument("--record", metavar="DIR", help="keep each session's commands in DIR "
                    "(session-001.txt, ...) to replay them through the binary")
    args = ap.parse_args(argv)
    policies = args.policy or ["idle", "casual", "active"]
    os.makedirs(args.out, exist_ok=True)
    events, timeline, sources, timing = [], [], [], []
    failed = None
    for name in policies:
        policy = Policy.load(name)
        data_dir = tempfile.mkdtemp(prefix=f"velunara-balance-{name}-")
        record_dir = None
        if args.record:
            record_dir = os.path.join(args.record, name)
            os.makedirs(record_dir, exist_ok=True)
        player = Player(policy, args.binary, args.out, args.days, args.galaxies, data_dir,
                        record_dir)
        wall0, (game0, driver0) = time.monotonic(), cpu_split()
        try:
            player.run()
        except InvariantBroken as err:
            failed = f"simulate: invariant broken: {err}"
            print(failed, file=sys.stderr)
        finally:
            if player.game:
                player.game.proc.kill()
            shutil.rmtree(data_dir, ignore_errors=True)
        game1, driver1 = cpu_split()
        game_cpu, driver_cpu = game1 - game0, driver1 - driver0
        cpu = game_cpu + driver_cpu
        # The days the schedule covered (a day's last session ends before midnight).
        simulated = player.real_days() if player.finished else \
            min(args.days, float(math.ceil(player.real_days())))
        simulated = max(simulated, 1e-9)
        timing.append({"policy": name, "simulated_days": round(simulated, 3),
                       "play_seconds": round(player.play_seconds, 1),
                       "cpu_seconds": round(cpu, 2),
                       "cpu_seconds_per_day": round(cpu / simulated, 3),
                       "game_cpu_seconds_per_day": round(game_cpu / simulated, 3),
                       "driver_cpu_seconds_per_day": round(driver_cpu / simulated, 3),
                       "wall_seconds": round(time.monotonic() - wall0, 2)})
        print(f"simulate: {name}: {simulated:.2f} days, {player.play_seconds:.0f} s played, "
              f"{cpu:.2f} s CPU ({cpu / simulated:.3f} s a simulated day: the game "
              f"{game_cpu / simulated:.3f}, the driver {driver_cpu / simulated:.3f})")
        events += player.events
        timeline += player.timeline
        for source, value in sorted(player.totals.sources.items()):
            sources.append({"policy": name, "kind": "atoms from", "what": source,
                            "amount": round(value, 1)})
        sources += [{"policy": name, "kind": "atoms", "what": "spent",
                     "amount": round(player.totals.spent, 1)},
                    {"policy": name, "kind": "diamonds", "what": "earned",
                     "amount": player.totals.diamonds_earned},
                    {"policy": name, "kind": "diamonds", "what": "spent",
                     "amount": player.totals.diamonds_spent}]
        player.log.close()
        if failed:
            break
    write_csv(os.path.join(args.out, "events.csv"), events)
    write_csv(os.path.join(args.out, "timeline.csv"), timeline)
    write_csv(os.path.join(args.out, "sources.csv"), sources)
    write_csv(os.path.join(args.out, "timing.csv"), timing)
    if not args.no_report:
        sys.path.insert(0, HERE)
        import report
        page = report.write(args.out)
        print(f"simulate: the report is {page}")
    return 1 if failed else 0


def cpu_split() -> tuple[float, float]:
    """CPU time of the game runs this script waited for, and of this script itself."""
    me = resource.getrusage(resource.RUSAGE_SELF)
    kids = resource.getrusage(resource.RUSAGE_CHILDREN)
    return kids.ru_utime + kids.ru_stime, me.ru_utime + me.ru_stime


if __name__ == "__main__":
    sys.exit(main())

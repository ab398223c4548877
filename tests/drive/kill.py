#!/usr/bin/env python3
"""Kills the game at seeded random moments in each scene, and starts it again on the same data folder.

The scenes are the loading, the city, the world map, a battle's replay, and the views that the
monkey opens one after another, where the kill often falls with a request on its way.

Each start must reach the city with no logged error, find its preferences and the sandbox's save
whole (nothing set aside as damaged, no second account made), keep the same player, and remove the
unfinished files that a kill mid-write leaves. Only the
moments and the monkey's seeds are drawn at random, each scene of each round from its own stream of
the seed, so that a failure's seed, given again with --seed, draws the same moments and monkey seeds
for every step; every wait has a generous bound, so a slow machine only kills earlier in what a
scene does. What a scene needs it finds by what it is, not by its place: the battle's replay is the
first report that has one, whatever the rounds before, the residents or the sandbox's timers filed
above it, and a rival's attack files one if the monkey has deleted them all.

Each step is told on standard error as it ends, and each failure at once, with the round, the scene,
the seed, the check and what it found, and the game's last lines of log: whatever ends the run, even
a kill from outside, what it had done and found is kept.

    kill.py build/dev/bin/torvane-drive             # what CI runs: two rounds of every scene
    kill.py build/dev/bin/torvane-drive --rounds 25 --seed 7
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import uuid

# Every start may take this long to reach its scene; a stepped clock makes it seconds, not minutes.
START_BOUND = 300
# After the scene is reached, the kill comes at most this long after.
MOST_DELAY = 1.5
# The monkey's views are killed later, once it has gone a few views deep.
VIEWS_DELAY = 5

# The script that brings the game into each scene. "tree" prints the first line on standard output,
# which tells that the scene is reached; the kill falls in what comes after it, which the game plays
# on in step with real time (see `Game`).
ARRIVE = "tree\n"
# What a game that is to be killed is given to play after its script, a line each tick: the game
# goes on as a player's would, however fast the machine lets a wait pass, and never reaches the
# script's end, whose exit would come before the kill.
TICK = 0.1
TICK_LINE = f"wait {TICK}\n"
SCENES = {
    "city": ARRIVE,
    "world": "tap sceneSwitchButton\nwait 1\n" + ARRIVE,
    # The replay of a report in the mailbox, which can be watched any number of times: the first
    # report that has a replay, whatever the rounds before, the residents or the sandbox's timers
    # filed above it.
    "battle": "tap mailBtn\nwait 1\ntap reportButton\nwait 1\nseek mailList replayButton\n"
    "tap replayButton\nwait 2\n" + ARRIVE,
    # The monkey opens view after view, each asking the sandbox for its data and many changing the
    # player's save, so that the kill often falls with a request on its way. Its seed is drawn.
    "views": "tree\nmonkey {seed} 100000\n",
}
# What the driver says when no report in the mailbox has a replay, as when the monkey has deleted
# them all; a rival's attack on the city then files one, whose replay the scene is tried on again.
NO_REPLAY = "no row of 'mailList' shows 'replayButton'"
RESTOCK = "resident Maelis attack\nwait 900\n"


def tell(text):
    """Standard error, which ctest keeps with the exit, written through at once."""
    print(text, file=sys.stderr, flush=True)


class Game:
    """torvane-drive on a data folder, its output gathered on threads of its own."""

    running = set()

    def __init__(self, drive, data, script, plays_on=True):
        """With `plays_on`, the game is given a tick of play each tick of real time after its script,
        until it is killed or ends; without it, it ends with its script."""
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            [drive, "-", "--data-dir", data],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            errors="replace",
        )
        Game.running.add(self)
        self.arrived = threading.Event()
        self.out, self.err = [], []
        self.readers = [
            threading.Thread(target=self.gather, args=(self.process.stdout, self.out, True)),
            threading.Thread(target=self.gather, args=(self.process.stderr, self.err, False)),
        ]
        for reader in self.readers:
            reader.start()
        try:
            self.process.stdin.write(script)
            self.process.stdin.flush()
            if not plays_on:
                self.process.stdin.close()
        except BrokenPipeError:
            return  # It ended at once: its exit and output tell why.
        if plays_on:
            threading.Thread(target=self.play_on, daemon=True).start()

    def play_on(self):
        try:
            while self.process.poll() is None:
                self.process.stdin.write(TICK_LINE)
                self.process.stdin.flush()
                time.sleep(TICK)
        except (BrokenPipeError, OSError, ValueError):
            pass  # It has ended or been killed.

    def gather(self, stream, lines, tells):
        for line in stream:
            lines.append(line)
            if tells:
                self.arrived.set()
        self.arrived.set()  # It ended without arriving: the caller finds out from the exit.

    def finish(self):
        try:
            code = self.process.wait(START_BOUND)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
            self.err.append(f"(no end within {START_BOUND} seconds)\n")
        for reader in self.readers:
            reader.join()
        Game.running.discard(self)
        return code

    def kill(self):
        self.process.kill()
        return self.finish()

    def said(self):
        """Its first lines of output and its last of log, to be told beside a failure."""
        out = "".join(self.out[:20]) or "(none)\n"
        log = "".join(self.err[-30:]) or "(none)\n"
        return f"  its first lines of output:\n{indent(out)}  its last lines of log:\n{indent(log)}"

    @classmethod
    def kill_all(cls):
        for game in list(cls.running):
            game.process.kill()


def indent(text):
    return "".join(f"    {line}\n" for line in text.splitlines())


class Run:
    """What has failed, told as it is found."""

    def __init__(self, seed):
        self.seed = seed
        self.problems = []
        self.step = "the first start, to time the way to the city"

    def fail(self, where, found, game=None):
        problem = f"FAILED (seed {self.seed}) {where}: {found}"
        if game is not None:
            problem += "\n" + game.said().rstrip("\n")
        self.problems.append(problem)
        tell(problem)


def files_in(folder):
    return sorted(
        os.path.relpath(os.path.join(root, name), folder)
        for root, _, names in os.walk(folder)
        for name in names
    )


def is_draft(name):
    """What a write beside and rename over leaves when it is killed: "." + a GUID + ".tmp"."""
    base = os.path.basename(name)
    guid = base[1:-4]
    return (
        base.startswith(".")
        and base.endswith(".tmp")
        and len(guid) == 36
        and all(guid[i] == "-" for i in (8, 13, 18, 23))
        and all(c in "0123456789abcdef" for c in guid.replace("-", ""))
    )


def leave_drafts(data):
    """Ages the drafts that the kill left and adds one beside the files of each folder, as if a kill
    had come mid-write long ago."""
    for folder in [root for root, _, names in os.walk(data) if names]:
        draft = os.path.join(folder, f".{uuid.uuid4()}.tmp")
        with open(draft, "w") as file:
            file.write("{")
    long_ago = time.time() - 3600
    for name in files_in(data):
        if is_draft(name):
            os.utime(os.path.join(data, name), (long_ago, long_ago))


def check_whole(data, account, run, after, again):
    """The folder after a start that ran to its end."""
    files = files_in(data)
    drafts = [name for name in files if is_draft(name)]
    if drafts:
        run.fail(after, f"unfinished files were left: {', '.join(drafts)}", again)
    damaged = [name for name in files if name.endswith(".damaged")]
    if damaged:
        run.fail(after, f"set aside as damaged: {', '.join(damaged)}", again)
    saves = [name for name in files if "/lords/" in name and name.endswith(".json")]
    if saves != [account]:
        run.fail(after, f"the sandbox's saves are {saves}, not only {account}", again)
    # A remembered address that the sandbox no longer listens on may be another program's by the
    # next start.
    home, game = remembered_home(data, files), kept_game_port(data, files)
    if home is not None and not home.endswith(f":{game}"):
        run.fail(after, f"the game remembers {home}, the sandbox listens on {game}", again)


def remembered_home(data, files):
    """The home server's address in the preferences, or None."""
    for name in files:
        if os.path.basename(name) != "preferences":
            continue
        with open(os.path.join(data, name), errors="replace") as file:
            for line in file:
                words = line.split('"')
                if len(words) >= 4 and words[1] == "bornkingdom":
                    return words[3].split("|")[-1]
    return None


def kept_game_port(data, files):
    for name in files:
        if os.path.basename(name) == "ports.json":
            with open(os.path.join(data, name)) as file:
                return json.load(file).get("game")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("drive", help="the torvane-drive program")
    parser.add_argument("--rounds", type=int, default=2, help="kills in each scene")
    parser.add_argument("--seed", type=int, default=1, help="draws the moments of the kills")
    options = parser.parse_args()
    run = Run(options.seed)

    # A kill from outside, as ctest's at its time limit, still tells what was under way.
    def stopped(number, _):
        run.fail(run.step, f"stopped from outside by signal {number}")
        Game.kill_all()
        sys.exit(1)

    signal.signal(signal.SIGTERM, stopped)
    signal.signal(signal.SIGINT, stopped)
    data = tempfile.mkdtemp(prefix="torvane-kill-")
    began = time.monotonic()
    try:
        play(options, run, data, began)
    except Exception:
        run.fail(run.step, f"the test itself broke:\n{indent(traceback.format_exc())}".rstrip())
    finally:
        Game.kill_all()
        shutil.rmtree(data, ignore_errors=True)
    if run.problems:
        tell(f"{len(run.problems)} failures (seed {options.seed}), each told above as it was found")
    sys.exit(1 if run.problems else 0)


def arrive(game):
    """Whether the game has told its first line of output: the scene's, or its failure's."""
    return game.arrived.wait(START_BOUND) and bool(game.out)


def start_scene(drive, data, scene, script, label, run):
    """The game on its way into the scene, or None if it could not be sent there."""
    game = Game(drive, data, script)
    if scene == "battle" and arrive(game) and NO_REPLAY in game.out[0]:
        game.finish()
        tell(f"{label}: no report has a replay; a rival's attack files one")
        restock = Game(drive, data, RESTOCK, plays_on=False)
        if restock.finish() != 0:
            run.fail(label, "the rival's attack failed", restock)
            return None
        game = Game(drive, data, script)
    return game


def draws(seed, round, scene):
    """What is drawn for one scene of one round: its own stream, so that the same seed gives each
    step the same moment and monkey seed whatever happened in the steps before it."""
    return random.Random(f"{seed}/{round}/{scene}")


def play(options, run, data, began):
    # How long a first start takes to the city on this machine: the loading is killed within it.
    probe = tempfile.mkdtemp(prefix="torvane-kill-probe-")
    try:
        first = Game(options.drive, probe, ARRIVE)
        arrived = first.arrived.wait(START_BOUND) and first.out
        to_city = time.monotonic() - first.started
        first.kill()
    finally:
        shutil.rmtree(probe, ignore_errors=True)
    if not arrived:
        run.fail(run.step, f"the game did not reach the city in {to_city:.1f} s", first)
        return
    tell(f"a first start reached the city in {to_city:.2f} s")

    account = None
    kills = 0
    for round in range(options.rounds):
        for scene in ["loading", *SCENES]:
            label = f"round {round + 1}, {scene}"
            run.step = label
            draw = draws(options.seed, round, scene)
            if scene == "loading":
                game = Game(options.drive, data, ARRIVE)
                # A share of the way to the city, the same for a seed on any machine.
                share = draw.random()
                moment = share * to_city
                time.sleep(moment)
            else:
                script = SCENES[scene]
                if scene == "views":
                    monkey = draw.randrange(1, 1000)
                    script = script.format(seed=monkey)
                    label += f" (monkey seed {monkey})"
                    run.step = label
                game = start_scene(options.drive, data, scene, script, label, run)
                if game is None:
                    continue
                if not arrive(game):
                    waited = time.monotonic() - game.started
                    code = game.kill()
                    run.fail(label, f"the scene was not reached in {waited:.1f} s ({code})", game)
                    continue
                moment = draw.uniform(0, VIEWS_DELAY if scene == "views" else MOST_DELAY)
                time.sleep(moment)
            if game.process.poll() is not None:
                code = game.finish()
                run.fail(label, f"the game ended ({code}) before the kill", game)
                continue
            game.kill()
            kills += 1
            drawn = (
                f"{share:.1%} of the way to the city, {moment:.2f} s"
                if scene == "loading"
                else f"{moment:.2f} s after the scene"
            )
            killed = time.monotonic() - game.started
            after = f"{label}, killed {killed:.2f} s after its start (drawn {drawn})"
            run.step = after + ", the next start"
            leave_drafts(data)

            again = Game(options.drive, data, "wait 1\n", plays_on=False)
            code = again.finish()
            if code != 0:
                run.fail(after, f"the next start failed ({code})", again)
                continue
            damage = [line for line in again.err if "damaged" in line]
            if damage:
                run.fail(after, f"the next start found damage:\n{indent(''.join(damage))}", again)
            account = account or next((name for name in files_in(data) if "/lords/" in name), None)
            check_whole(data, account, run, after, again)
            tell(f"{after}; the next start took {time.monotonic() - again.started:.2f} s")
    tell(f"{kills} kills in {time.monotonic() - began:.0f} s; a start took {to_city:.2f} s")


if __name__ == "__main__":
    main()

"""Kills the real program with SIGKILL at random moments while it writes its data files, and
checks after every kill that nothing was torn:

  1. every file in the data folder holds its bytes from before the action, or one of the
     versions the program published during it (copied at each rename by witness_shim.c);
  2. the saved game is one whole: Game.bin is absent, or the settings copy in Settings.bin is
     tagged as its own, or a pending Settings.bin (written whole before Game.bin is replaced) is
     tagged as its own and the start takes it in place of Settings.bin;
  3. the program started again on the folder reaches its main menu;
  4. once it has, the folder holds only the program's own files: no temporary file is left, no
     pending Settings.bin, and Settings.bin is the one that makes the pair whole.

Three situations, each on its own data folder, Xvfb display and program:

  close   a game runs and the window is closed: Game.bin, Settings.bin, Statistics.bin and
          Achievements.bin are written, each once
  record  a game at the fastest speed ends, a name is typed and Enter pressed: Highscores.bin is
          written when the name timer next ticks
  save    a game is paused and the SAVE GAME tab clicked: Game.bin and Settings.bin are written

A saved game's Settings.bin goes first whole to the pending file, then Game.bin is replaced, then
the pending file is renamed over Settings.bin: each counts as a file the action publishes.

The restart after a kill is the start of the next round: a game is continued with P when
Game.bin exists (the close and save situations play with walls passable, so the game never
ends), else a new one is started with B. The action waits until the snake has moved, so that each
saved game differs from the one before it and a copy of the wrong game's settings shows.

Each worker first runs three rounds to the end without a kill, measuring its write window: from
the trigger (the close request, the click) to the last rename, or for a highscore from the moment
its write begins (its temporary file made) to the rename, since the name timer ticks up to a
second after Enter. Each kill then comes at a delay drawn uniformly from 0 to 1.5 times the
median of those windows after the same moment. A kill lands before the write (nothing changed),
during it (a temporary file is left, or some of the files are published and not all), or after
it; at least a tenth of each situation's kills must land during it.

  crash_test.py PROGRAM SHIM      the whole test; COILIX_CRASH_SEED replaces the seed, and
                                  COILIX_CRASH_KILLS the number of kills in each situation
"""

import json
import os
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from Xlib import X
from Xlib.ext import xtest

import saved_pair
import screen
from driver import Driver, Failure

SEED = 1777
KILLS_PER_SITUATION = 70
WORKERS_PER_SITUATION = 2
CALIBRATION_ROUNDS = 3
WINDOW_FACTOR = 1.5
LEAST_DURING_SHARE = 0.10

SITUATIONS = ("close", "record", "save")
# The new Settings.bin of a saved game, written before Game.bin and renamed over Settings.bin after.
PENDING = "Settings.bin.pending"
# The files each action publishes, one rename each.
WRITES = {
    "close": {"Game.bin", PENDING, "Settings.bin", "Statistics.bin", "Achievements.bin"},
    "record": {"Highscores.bin"},
    "save": {"Game.bin", PENDING, "Settings.bin"},
}
KNOWN = ("Settings.bin", "Game.bin", "Highscores.bin", "Statistics.bin", "Achievements.bin",
         "License_EN.txt", "License_RU.txt", PENDING)


def real_disk_folder():
    """A folder for the data on a disk that syncs: on tmpfs a write has almost no window."""
    for candidate in (tempfile.gettempdir(), "/var/tmp", os.getcwd()):
        kind = subprocess.run(["stat", "-f", "-c", "%T", candidate], capture_output=True,
                              text=True).stdout.strip()
        if kind and kind not in ("tmpfs", "ramfs"):
            return tempfile.mkdtemp(prefix="coilix-crash-", dir=candidate), kind
    sys.exit("no folder on a real disk for the data")


# --- the driver ----------------------------------------------------------------------------------

def drive(program, shim):
    seed = int(os.environ.get("COILIX_CRASH_SEED", SEED))
    kills = int(os.environ.get("COILIX_CRASH_KILLS", KILLS_PER_SITUATION))
    base, kind = real_disk_folder()
    print(f"seed {seed} (COILIX_CRASH_SEED replays it); data under {base} ({kind})", flush=True)
    started = time.monotonic()
    workers = []
    share = kills // WORKERS_PER_SITUATION
    for situation in SITUATIONS:
        for index in range(WORKERS_PER_SITUATION):
            name = f"{situation}{index}"
            folder = os.path.join(base, name)
            os.makedirs(folder)
            job = dict(name=name, situation=situation, seed=f"{seed}-{name}",
                       kills=share + (1 if index < kills % WORKERS_PER_SITUATION else 0),
                       program=program, shim=shim, folder=folder)
            workers.append((name, folder, subprocess.Popen(
                [sys.executable, os.path.abspath(__file__), "--worker", json.dumps(job)])))
    failed = None
    running = {name: p for name, _, p in workers}
    while running and not failed:
        for name, p in list(running.items()):
            if p.poll() is not None:
                del running[name]
                if p.returncode != 0:
                    failed = f"worker {name} failed"
        time.sleep(0.2)
    for p in running.values():
        p.terminate()
    for _, _, p in workers:
        p.wait()
    if failed:
        print(f"FAILED: {failed}; the data folders are kept under {base}", flush=True)
        sys.exit(1)

    totals = {s: dict(kills=0, before=0, during=0, after=0, temporaries=0, part_renamed=0,
                      rolled=0) for s in SITUATIONS}
    windows = {s: [] for s in SITUATIONS}
    for name, folder, _ in workers:
        with open(os.path.join(folder, "result.json")) as f:
            result = json.load(f)
        for key in totals[result["situation"]]:
            totals[result["situation"]][key] += result[key]
        windows[result["situation"]].append(result["window_ms"])
    print("\nwhere the kills landed; during: with a temporary file left / with some files "
          "published and not all / with a new Game.bin whose settings the start put in place")
    print(f"{'situation':10}{'kills':>6}{'before':>8}{'during':>8}{'temp':>6}{'part':>6}"
          f"{'rolled':>7}{'after':>7}   kill windows")
    problems = []
    for s in SITUATIONS + ("all",):
        t = totals[s] if s != "all" else {k: sum(t[k] for t in totals.values()) for k in
                                          totals["close"]}
        shown = ", ".join(f"{w:.1f}" for w in windows.get(s, []))
        print(f"{s:10}{t['kills']:6}{t['before']:8}{t['during']:8}{t['temporaries']:6}"
              f"{t['part_renamed']:6}{t['rolled']:7}{t['after']:7}   "
              f"{shown + ' ms' if shown else ''}")
        if t["during"] < LEAST_DURING_SHARE * t["kills"]:
            problems.append(f"{s}: only {t['during']} of {t['kills']} kills landed during the "
                            "write; the test proves little")
    all_kills = sum(t["kills"] for t in totals.values())
    print(f"{time.monotonic() - started:.0f} s", flush=True)
    if all_kills < 3 * kills:
        problems.append(f"only {all_kills} kills")
    if problems:
        sys.exit("FAILED: " + "; ".join(problems))
    shutil.rmtree(base)


# --- one worker: its own display, folder and program --------------------------------------------

class Worker(Driver):
    def __init__(self, job):
        self.job = job
        self.name = job["name"]
        self.situation = job["situation"]
        self.random = random.Random(job["seed"])
        folder = job["folder"]
        self.data = os.path.join(folder, "coilix")
        self.witness = os.path.join(folder, "witness")
        os.makedirs(self.data)
        os.makedirs(self.witness)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self.sock.bind(os.path.join(folder, "events"))
        super().__init__(dict(os.environ, XDG_DATA_HOME=folder, LD_PRELOAD=job["shim"],
                              CRASH_WITNESS_DIR=self.witness,
                              CRASH_WITNESS_SOCKET=os.path.join(folder, "events"),
                              XDG_RUNTIME_DIR=os.path.join(folder, "runtime"),
                              COILIX_UPDATE_URL="", COILIX_FEEDBACK_URL=""))
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.began = time.monotonic()
        self.counts = dict(kills=0, before=0, during=0, after=0, temporaries=0, part_renamed=0,
                           rolled=0)

    def log(self, message):
        print(f"[{self.name} {time.monotonic() - self.began:6.1f} s] {message}", flush=True)

    # The display and the program.

    def start_program(self):
        """Starts the program with the worker's environment; waits for its main menu."""
        self.start([self.job["program"]], env=self.env)

    def point_at(self, x, y):
        root = self.display.screen().root
        at = root.translate_coords(self.window, x, y)
        xtest.fake_input(self.display, X.MotionNotify, x=at.x, y=at.y)
        self.display.sync()

    def press_button(self):
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    # The folder.

    def folder_state(self):
        """The known files' bytes (None when missing), and the temporary files."""
        names = sorted(os.listdir(self.data))
        strangers = [n for n in names if n not in KNOWN and not n.startswith(".")]
        if strangers:
            raise Failure(f"files the program does not write: {strangers}")
        files = {}
        for name in KNOWN:
            try:
                with open(os.path.join(self.data, name), "rb") as f:
                    files[name] = f.read()
            except FileNotFoundError:
                files[name] = None
        return files, [n for n in names if n.startswith(".")]

    def witnessed(self):
        """The versions published by rename in this round, by file, oldest first."""
        versions = {}
        entries = []
        for entry in os.listdir(self.witness):
            found = re.fullmatch(r"(.+)\.(\d+)\.(\d+)", entry)
            if found and not entry.startswith(".") and found[1] in KNOWN:
                entries.append((int(found[3]), found[1], entry))
        for _, name, entry in sorted(entries):
            with open(os.path.join(self.witness, entry), "rb") as f:
                versions.setdefault(name, []).append(f.read())
        return versions

    def forget_witnesses(self):
        for entry in os.listdir(self.witness):
            os.remove(os.path.join(self.witness, entry))
        self.sock.setblocking(False)
        try:
            while True:
                self.sock.recv(512)
        except BlockingIOError:
            pass

    def next_event(self, deadline, awaited):
        """The next "start"/"renamed" event of a known file: (event, name, nanoseconds)."""
        while True:
            left = deadline - time.monotonic()
            try:
                if left <= 0:
                    raise socket.timeout
                self.sock.settimeout(left)
                event, path, ns = self.sock.recv(512).decode().split(" ")
            except socket.timeout:
                raise Failure(f"no {awaited} within 30 s")
            name = re.sub(r"^\.(.+)\.coilix-[A-Za-z0-9]{6}$", r"\1", path)
            if name in KNOWN:
                return event, name, int(ns)

    # A round.

    def prepare(self, round_number):
        """From the main menu to the moment before the trigger."""
        has_game = os.path.exists(os.path.join(self.data, "Game.bin"))
        if self.situation == "record":
            self.key("b")
            self.wait_for("the name box", screen.name_box)
            self.key("ctrl+a")
            self.xdotool("type", "--window", self.wid, f"{self.name}-{round_number}")
            return
        self.key("p" if has_game else "b")
        self.wait_for("the game", screen.playing)
        first = screen.Picture(self.window).data
        self.wait_for("the snake to move", lambda p: screen.playing(p) and p.data != first)
        if self.situation == "save":
            self.key("space")
            self.wait_for("the pause screen", screen.paused)
            self.point_at(20, 588)  # SAVE GAME

    def trigger(self):
        if self.situation == "close":
            self.close_window()
        elif self.situation == "save":
            self.press_button()
        else:
            self.key("Return")
        return time.monotonic_ns()

    def anchor(self, triggered):
        """The moment the kill's delay counts from."""
        if self.situation != "record":
            return triggered
        deadline = time.monotonic() + 30
        while True:
            event, name, ns = self.next_event(deadline, "temporary file for Highscores.bin")
            if event == "start" and name == "Highscores.bin":
                return ns

    def run_to_end(self, anchor):
        """Waits for every rename of the action; the time from the anchor to the last, in ms. A
        close must publish each file once."""
        deadline = time.monotonic() + 30
        left = set(WRITES[self.situation])
        last = anchor
        published = {}
        while left:
            event, name, ns = self.next_event(deadline, f"rename publishing {sorted(left)}")
            if event == "renamed":
                left.discard(name)
                published[name] = published.get(name, 0) + 1
                last = ns
        if self.situation == "close":
            self.expect_end("on closing")
            self.sock.setblocking(False)
            try:
                while True:
                    event, path, _ = self.sock.recv(512).decode().split(" ")
                    if event == "renamed":
                        published[path] = published.get(path, 0) + 1
            except BlockingIOError:
                pass
            twice = sorted(name for name, count in published.items() if count > 1)
            if twice:
                raise Failure(f"closing published {twice} more than once: {published}")
        return (last - anchor) / 1e6

    def kill(self):
        os.kill(self.proc.pid, signal.SIGKILL)  # a child that already ended is not yet reaped
        code = self.proc.wait()
        if code not in (-signal.SIGKILL, 0 if self.situation == "close" else -signal.SIGKILL):
            raise Failure(f"the program ended with {code} before the kill")

    @staticmethod
    def whole_pair(files):
        """The Settings.bin the next start reads, and whether it is put there from the pending
        file; fails when the saved game it leaves is not one whole."""
        game, settings, pending = files["Game.bin"], files["Settings.bin"], files[PENDING]
        rolled = (game is not None and pending is not None and
                  saved_pair.copy_tag(pending) == saved_pair.game_tag(game))
        kept = pending if rolled else settings
        if game is not None and saved_pair.copy_tag(kept) != saved_pair.game_tag(game):
            tag = saved_pair.copy_tag(kept)
            raise Failure(f"Game.bin ({len(game)} bytes, tag {saved_pair.game_tag(game):08x}) "
                          f"beside a settings copy tagged "
                          f"{'nothing' if tag is None else f'{tag:08x}'}, "
                          f"pending file {'none' if pending is None else 'not its own'}")
        return kept, rolled

    def judge(self, old, complete):
        """Checks the folder after the program's end; returns where the kill landed, the
        temporary files, the versions written, the Settings.bin the next start must leave, and
        whether it comes from the pending file."""
        files, temporaries = self.folder_state()
        versions = self.witnessed()
        for name in KNOWN:
            allowed = [old[name]] + versions.get(name, [])
            if files[name] not in allowed:
                size = "missing" if files[name] is None else f"{len(files[name])} bytes"
                raise Failure(f"{name} ({size}) is neither its old version nor one of the "
                              f"{len(versions.get(name, []))} versions written")
        if set(versions) - WRITES[self.situation]:
            raise Failure(f"files written that the action does not write: {sorted(versions)}")
        settings, rolled = self.whole_pair(files)
        # The pending file is done with once it has been renamed over Settings.bin.
        renamed = [n for n in versions
                   if files[n] == versions[n][-1] or (n == PENDING and files[n] is None)]
        finished = set(renamed) == WRITES[self.situation] and not temporaries
        if complete and not finished:
            raise Failure(f"after the action: renamed {sorted(renamed)}, temporary files "
                          f"{temporaries}")
        where = "before" if not versions and not temporaries else (
            "after" if finished else "during")
        return where, temporaries, versions, settings, rolled

    def restart(self, settings):
        """Starts the program again; `settings` is the Settings.bin it must leave in place."""
        self.start_program()
        files, temporaries = self.folder_state()
        if temporaries:
            raise Failure(f"temporary files left after the start: {temporaries}")
        if files[PENDING] is not None:
            raise Failure("the pending Settings.bin is left after the start")
        if files["Settings.bin"] != settings:
            raise Failure("the start left another Settings.bin than the one of the whole pair")

    def round(self, number, delay_share=None):
        """One round from the main menu to the restarted program's main menu. Without
        `delay_share` it runs to the end and returns its write window in ms."""
        self.prepare(number)
        old, temporaries = self.folder_state()
        if temporaries:
            raise Failure(f"temporary files before the action: {temporaries}")
        self.forget_witnesses()
        anchor = self.anchor(self.trigger())
        if delay_share is None:
            window = self.run_to_end(anchor)
            if self.situation != "close":
                self.kill()
            *_, settings, _ = self.judge(old, complete=True)
            self.restart(settings)
            return window
        delay = delay_share * self.window_ms
        time.sleep(max(0.0, anchor / 1e9 + delay / 1e3 - time.monotonic()))
        self.kill()
        where, temporaries, versions, settings, rolled = self.judge(old, complete=False)
        self.counts["kills"] += 1
        self.counts[where] += 1
        detail = ""
        if where == "during":
            if temporaries:
                self.counts["temporaries"] += 1
            if 0 < len(versions) < len(WRITES[self.situation]):
                self.counts["part_renamed"] += 1
            if rolled:
                self.counts["rolled"] += 1
            detail = (f": temporary {temporaries}, published {sorted(versions)}"
                      f"{', the pending Settings.bin goes in place' if rolled else ''}")
        self.log(f"kill {self.counts['kills']} at {delay:.2f} ms, {where}{detail}")
        self.restart(settings)

    def run(self):
        started = time.monotonic()
        settings = bytearray(100)
        settings[16], settings[20] = 1, 1  # the program's cursors, English
        if self.situation == "record":
            settings[12:14] = (0).to_bytes(2, "little")  # a tick every millisecond
        else:
            settings[3] = 1  # walls passable: the continued game never ends
            settings[12:14] = (100).to_bytes(2, "little")  # speed 90: a tick every 101 ms
        with open(os.path.join(self.data, "Settings.bin"), "wb") as f:
            f.write(bytes(settings) * 2)  # and the same as the saved game's copy
        self.start_display()
        self.start_program()
        windows = [self.round(n) for n in range(CALIBRATION_ROUNDS)]
        self.window_ms = WINDOW_FACTOR * sorted(windows)[len(windows) // 2]
        self.log(f"write windows {', '.join(f'{w:.1f}' for w in windows)} ms; kills within "
                 f"{self.window_ms:.1f} ms")
        for n in range(self.job["kills"]):
            self.round(CALIBRATION_ROUNDS + n, self.random.random())
        self.close_window()
        self.expect_end("at the last close")
        result = dict(self.counts, situation=self.situation, window_ms=self.window_ms,
                      seconds=time.monotonic() - started)
        with open(os.path.join(self.job["folder"], "result.json"), "w") as f:
            json.dump(result, f)


def work(job):
    worker = Worker(job)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        worker.run()
    except Failure as failure:
        worker.log(f"FAILED: {failure}")
        sys.exit(1)
    finally:
        worker.stop()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--worker":
        work(json.loads(sys.argv[2]))
    elif len(sys.argv) == 3:
        drive(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    else:
        sys.exit(__doc__)

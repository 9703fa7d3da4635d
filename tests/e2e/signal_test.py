"""Ends the real program by the signals of a desktop session, a service manager or a terminal
(SIGTERM, SIGHUP) and checks that it leaves what closing its window leaves: the program ends
with status 0, the same data files are written, and a paused game is saved as it stood.

  signal_test.py PROGRAM SITUATION

Situations, each from a kept data folder (so no agreement shows), under an Xvfb display of its
own; each is ended in four ways, each on a fresh copy of the folder: the window closed as a
window manager would, SIGTERM, SIGHUP, and SIGTERM followed at once by SIGHUP (the second signal
arrives while the first one's saves run and must not cut them short).

  splash    the start-up pictures show: nothing is written
  menu      the main menu shows
  running   a game runs (walls passable at the slowest speed, so it never ends)
  paused    a game is paused and saved with SAVE GAME, whose Game.bin is then removed: the
            files on exit must hold that game again
  name-box  a game at the fastest speed has run into the wall and the name box asks for a name:
            nothing goes into the highscore table
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import saved_pair
import screen
from driver import DATA_FILES, Driver, Failure, files_of

WAYS = ("close", "SIGTERM", "SIGHUP", "SIGTERM+SIGHUP")


def settings_for(situation):
    record = bytearray(100)
    record[16], record[20] = 1, 1  # the program's cursors, English
    if situation == "name-box":
        record[12:14] = (0).to_bytes(2, "little")  # a tick every millisecond
    else:
        record[3] = 1  # walls passable
        record[12:14] = (1000).to_bytes(2, "little")  # the slowest speed
    return bytes(record) * 2


def temporaries(data):
    return [n for n in os.listdir(data) if n not in DATA_FILES and not n.startswith("License_")]


class Run(Driver):
    def __init__(self, program, situation, way, base):
        folder = os.path.join(base, f"{situation}-{way}")
        self.data = os.path.join(folder, "coilix")
        os.makedirs(self.data)
        with open(os.path.join(self.data, "Settings.bin"), "wb") as f:
            f.write(settings_for(situation))
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        super().__init__(dict(os.environ, XDG_DATA_HOME=folder, XDG_RUNTIME_DIR=runtime,
                              COILIX_UPDATE_URL="", COILIX_FEEDBACK_URL=""))
        self.program, self.situation, self.way = program, situation, way
        self.snapshot = None

    def bring_about(self):
        """Starts the program and brings it into the situation."""
        self.start_display()
        if self.situation == "splash":
            before = files_of(self.data)
            self.proc = subprocess.Popen([self.program], env=self.env)
            # The window has its caption "Coilix" only once the start-up pictures are over.
            found = self.xdotool("search", "--sync", "--onlyvisible", "--pid", self.proc.pid)
            self.wid = int(found.split()[0])
            self.window = self.display.create_resource_object("window", self.wid)
            # A window not painted yet is black, which the menu probes would take for boxes.
            self.wait_for("the first start-up picture", screen.painted, timeout=10)
            if screen.main_menu(screen.Picture(self.window)):
                raise Failure("the start-up pictures were over before the program was ended")
            self.snapshot = before
            return
        self.start([self.program], env=self.env)
        if self.situation == "menu":
            return
        self.key("b")
        if self.situation == "name-box":
            self.wait_for("the name box under GAME OVER", screen.name_box)
            return
        self.wait_for("the game", screen.playing)
        if self.situation == "paused":
            self.key("space")
            self.wait_for("the pause screen", screen.paused)
            game = os.path.join(self.data, "Game.bin")
            self.click(20, 588)  # SAVE GAME
            deadline = time.monotonic() + 30
            while not saved_pair.saved(self.data):
                if time.monotonic() > deadline:
                    raise Failure("SAVE GAME did not write Game.bin and Settings.bin")
                time.sleep(self.poll)
            self.snapshot = files_of(self.data)
            # The game must be saved again on the way out: the paused game has not moved since.
            os.remove(game)
            if "Game.bin" not in self.snapshot:
                raise Failure("SAVE GAME wrote no Game.bin")

    def end(self):
        if self.way == "close":
            self.close_window()
        else:
            for name in self.way.split("+"):
                os.kill(self.proc.pid, getattr(signal, name))
        self.expect_end(f"after {self.way} ({self.situation})")
        left = temporaries(self.data)
        if left:
            raise Failure(f"{self.way} left {left} in the data folder")
        return files_of(self.data)


def check(situation, way, files, snapshot):
    """What every way of ending must leave in this situation."""
    names = set(files)
    expected = {
        "splash": {"Settings.bin"},
        "menu": {"Settings.bin", "Statistics.bin", "Achievements.bin"},
        "running": {"Settings.bin", "Statistics.bin", "Achievements.bin", "Game.bin"},
        "paused": {"Settings.bin", "Statistics.bin", "Achievements.bin", "Game.bin"},
        "name-box": {"Settings.bin", "Statistics.bin", "Achievements.bin"},
    }[situation]
    if names != expected:
        raise Failure(f"{way}: the data folder holds {sorted(names)}, not {sorted(expected)}")
    sizes = {"Settings.bin": 200, "Statistics.bin": 56, "Achievements.bin": 22 * 112}
    for name, size in sizes.items():
        if name in files and len(files[name]) != size:
            raise Failure(f"{way}: {name} has {len(files[name])} bytes, not {size}")
    if situation == "splash" and files != snapshot:
        raise Failure(f"{way}: a file was written during the start-up pictures")
    if "Game.bin" in files:
        game = files["Game.bin"]
        # The food and a snake of at least three segments, in 28-byte records.
        if len(game) % 28 != 0 or len(game) < 4 * 28:
            raise Failure(f"{way}: Game.bin has {len(game)} bytes")
        # The game's own copy of the settings follows the live record.
        if saved_pair.copy_tag(files["Settings.bin"]) != saved_pair.game_tag(game):
            raise Failure(f"{way}: Settings.bin holds no copy of the saved game's settings")
    if situation == "paused":
        for name in ("Game.bin", "Settings.bin"):
            if files[name] != snapshot[name]:
                raise Failure(f"{way}: {name} differs from the paused game saved by SAVE GAME")


def main():
    program, situation = sys.argv[1], sys.argv[2]
    base = tempfile.mkdtemp(prefix="coilix-signals-")
    left = {}
    try:
        for way in WAYS:
            run = Run(program, situation, way, base)
            try:
                run.bring_about()
                files = run.end()
                check(situation, way, files, run.snapshot)
                left[way] = files
            finally:
                run.stop()
        # A signal leaves the same files as the close; their bytes may differ only by the
        # running time, the game's clock and its moves.
        for way in WAYS[1:]:
            if set(left[way]) != set(left["close"]):
                raise Failure(f"{way} left {sorted(left[way])}, the close {sorted(left['close'])}")
    except Failure as failure:
        sys.exit(f"{situation}: {failure}")
    finally:
        shutil.rmtree(base, ignore_errors=True)
    print(f"{situation}: {', '.join(WAYS)} each ended the program with status 0 and left "
          f"{', '.join(sorted(left['close']))}")


main()

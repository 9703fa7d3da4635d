"""Takes the display away under the real program (its X server or its Wayland compositor dies)
and checks that it makes the saves of a session's end before it goes: Settings.bin,
Statistics.bin and Achievements.bin, and Game.bin for a game under way, as SIGTERM leaves them;
the program ends with status 1, as Qt ends a program whose display is gone.

  display_lost_test.py PROGRAM SITUATION

Situations, each from a kept data folder (so no agreement shows):
  running   under an Xvfb of the test's own, a game runs (walls passable at the slowest speed)
  paused    under an Xvfb of the test's own, a game is paused and saved with SAVE GAME, whose
            Game.bin is then removed: the files must hold that game again
  menu      under an Xvfb of the test's own, the main menu shows
  wayland   the program as a native Wayland client of a headless Weston of the test's own,
            at the main menu (Weston has no input devices to start a game with)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import saved_pair
import screen
from driver import DATA_FILES, Driver, Failure, files_of
from weston import Weston

SIZES = {"Settings.bin": 200, "Statistics.bin": 56, "Achievements.bin": 22 * 112}
LOST_STATUS = 1


def settings():
    record = bytearray(100)
    record[16], record[20] = 1, 1  # the program's cursors, English
    record[3] = 1  # walls passable
    record[12:14] = (1000).to_bytes(2, "little")  # the slowest speed
    return bytes(record) * 2


def check(situation, files, snapshot):
    expected = {"Settings.bin", "Statistics.bin", "Achievements.bin"}
    if situation in ("running", "paused"):
        expected.add("Game.bin")
    if set(files) != expected:
        raise Failure(f"the data folder holds {sorted(files)}, not {sorted(expected)}")
    for name, size in SIZES.items():
        if len(files[name]) != size:
            raise Failure(f"{name} has {len(files[name])} bytes, not {size}")
    # The running time of this run went into the statistics (it starts at 0 in an empty folder).
    if files["Statistics.bin"] == bytes(56):
        raise Failure("Statistics.bin holds nothing of this run")
    if "Game.bin" in files:
        game = files["Game.bin"]
        if len(game) % 28 != 0 or len(game) < 4 * 28:
            raise Failure(f"Game.bin has {len(game)} bytes")
        if saved_pair.copy_tag(files["Settings.bin"]) != saved_pair.game_tag(game):
            raise Failure("Settings.bin holds no copy of the saved game's settings")
    if situation == "paused":
        for name in ("Game.bin", "Settings.bin"):
            if files[name] != snapshot[name]:
                raise Failure(f"{name} differs from the paused game saved by SAVE GAME")


def wait_for_end(proc, what):
    try:
        code = proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program did not end after {what}")
    if code != LOST_STATUS:
        raise Failure(f"the program ended with {code} after {what}, not {LOST_STATUS}")


def under_x11(program, situation, folder, data):
    runtime = os.path.join(folder, "runtime")
    os.makedirs(runtime, mode=0o700)
    driver = Driver(dict(os.environ, XDG_DATA_HOME=folder, XDG_RUNTIME_DIR=runtime,
                         COILIX_UPDATE_URL="", COILIX_FEEDBACK_URL=""))
    snapshot = None
    try:
        driver.start_display()
        driver.start([program], env=driver.env, stderr=subprocess.PIPE)
        if situation in ("running", "paused"):
            driver.key("b")
            driver.wait_for("the game", screen.playing)
        if situation == "paused":
            driver.key("space")
            driver.wait_for("the pause screen", screen.paused)
            game = os.path.join(data, "Game.bin")
            driver.click(20, 588)  # SAVE GAME
            deadline = time.monotonic() + 30
            while not saved_pair.saved(data):
                if time.monotonic() > deadline:
                    raise Failure("SAVE GAME did not write Game.bin and Settings.bin")
                time.sleep(driver.poll)
            snapshot = files_of(data)
            os.remove(game)
        # The X server dies under the program.
        driver.xvfb.kill()
        driver.xvfb.wait()
        wait_for_end(driver.proc, "its X server died")
        told = driver.proc.stderr.read().decode(errors="replace")
        if "The X11 connection broke" not in told:
            raise Failure(f"the program did not end by the lost display: {told}")
        return snapshot
    finally:
        driver.stop()


def under_wayland(program, folder):
    env = dict(os.environ, COILIX_UPDATE_URL="", COILIX_FEEDBACK_URL="")
    weston = Weston(folder, env)
    proc = None
    try:
        proc, said = weston.start(program, XDG_DATA_HOME=folder)
        # The compositor dies under the program.
        weston.stop()
        wait_for_end(proc, "its compositor died")
        told = said()
        if not any("The Wayland connection broke" in t for t in told):
            raise Failure(f"the program did not end by the lost display: {told}")
    finally:
        if proc is not None and proc.poll() is None:
            proc.kill()
            proc.wait()
        weston.stop()


def main():
    program, situation = sys.argv[1], sys.argv[2]
    base = tempfile.mkdtemp(prefix="coilix-display-lost-")
    try:
        data = os.path.join(base, "coilix")
        os.makedirs(data)
        with open(os.path.join(data, "Settings.bin"), "wb") as f:
            f.write(settings())
        if situation == "wayland":
            snapshot = None
            under_wayland(program, base)
        else:
            snapshot = under_x11(program, situation, base, data)
        check(situation, files_of(data), snapshot)
        left = [n for n in os.listdir(data)
                if n not in DATA_FILES and not n.startswith("License_")]
        if left:
            raise Failure(f"the program left {left} in the data folder")
    except Failure as failure:
        sys.exit(f"{situation}: {failure}")
    finally:
        shutil.rmtree(base, ignore_errors=True)
    print(f"{situation}: the display went, and the program ended with status {LOST_STATUS} "
          "with its files saved")


main()

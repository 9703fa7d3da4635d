"""Drives the real program on an Xvfb display of its own, for the tests that run it many times:
the display, xdotool, the program's window and main menu, waiting for what the window shows,
keys, clicks, closing the window as a window manager would, and waiting for the program's end.
"""

import os
import subprocess
import time

from Xlib import X, display, protocol

import screen


# The records the program writes when it ends, saves or records a game.
DATA_FILES = ("Settings.bin", "Game.bin", "Highscores.bin", "Statistics.bin", "Achievements.bin")


class Failure(Exception):
    pass


def files_of(data):
    """The bytes of each of DATA_FILES in the folder `data`, by name; a missing file is left out."""
    found = {}
    for name in DATA_FILES:
        path = os.path.join(data, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                found[name] = f.read()
    return found


class Driver:
    """`env` is the environment xdotool runs in; start_display() puts DISPLAY into it. `poll` is
    the pause in seconds between two looks at the window."""

    def __init__(self, env, poll=0.02):
        self.env = env
        self.poll = poll
        self.proc = self.xvfb = None

    def start_display(self):
        """Starts Xvfb on a free display and connects to it; returns the display's name."""
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            got = os.read(read_end, 16)
            if not got:
                raise Failure("Xvfb did not start")
            number += got
        os.close(read_end)
        self.env["DISPLAY"] = f":{int(number)}"
        self.display = display.Display(self.env["DISPLAY"])
        return self.env["DISPLAY"]

    def xdotool(self, *args, timeout=30):
        try:
            return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                                  capture_output=True, text=True, timeout=timeout).stdout
        except subprocess.TimeoutExpired:
            raise Failure(f"xdotool {' '.join(map(str, args))} did not finish")

    def start(self, command, **popen):
        """Starts the program by `command` (Popen's other arguments in `popen`) and waits for its
        window and main menu."""
        self.proc = subprocess.Popen(command, **popen)
        # The window of a program that is still ending (one the test killed, or a new version
        # that an update started) may be found and be gone before it takes the focus, or go while
        # xdotool's search looks at it, which fails the search: look again.
        found = ""
        for attempt in range(5):
            try:
                found = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Coilix$")
                self.wid = int(found.split()[0])
                self.xdotool("windowfocus", "--sync", self.wid)
                break
            except subprocess.CalledProcessError:
                if attempt == 4:
                    raise Failure(f"no window of the program took the focus: {found.split()}")
                time.sleep(0.2)
        self.window = self.display.create_resource_object("window", self.wid)
        self.wait_for("the main menu", screen.main_menu)

    def wait_for(self, what, shows, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            try:
                if shows(screen.Picture(self.window)):
                    return
            except screen.ScreenError as error:
                raise Failure(str(error))
            if self.proc.poll() is not None:
                raise Failure(f"the program ended while waiting for {what}")
            if time.monotonic() > deadline:
                raise Failure(f"{what} did not appear within {timeout} s")
            time.sleep(self.poll)

    def key(self, name):
        self.xdotool("key", "--window", self.wid, name)

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", "--window", self.wid, x, y, "click", "1")

    def close_window(self):
        d = self.display
        self.window.send_event(protocol.event.ClientMessage(
            window=self.window, client_type=d.intern_atom("WM_PROTOCOLS"),
            data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0])))
        d.sync()

    def expect_end(self, when, timeout=30):
        """Waits for the program's end, which must come within `timeout` s and with status 0;
        `when` ends the failure's message."""
        try:
            code = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end {when}")
        if code != 0:
            raise Failure(f"the program ended with {code} {when}")

    def stop(self):
        """Kills the program and the display where they still run."""
        for p in (self.proc, self.xvfb):
            if p is not None and p.poll() is None:
                p.kill()
                p.wait()

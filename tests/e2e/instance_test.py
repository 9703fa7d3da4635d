"""One program per data folder, on the real program under an Xvfb and an Openbox of the test's
own (and a headless Weston): a later start on the same folder ends with status 0 and brings the
running program's window to the front instead of running a second game.

  instance_test.py PROGRAM CASE

Cases, each on a kept data folder (so no agreement shows):
  beside     a start beside the running program, whose window is under another window, then
             minimised: each time the later start ends with status 0 and the running window is
             the active one and has the focus (the later start carries a startup id with the
             time of the launch, as a desktop's launcher gives it, and the launcher is told
             that the start is over, so that its busy pointer goes)
  bare       the same without a window manager, under another window that has the focus
  wayland    a start beside the running program as a native Wayland client of a headless
             Weston of the test's own, with an activation token: it ends with status 0 (Weston 10
             offers no activation, so the focus stays where it is)
  starting   a start while the running program still shows its start-up pictures: it ends with
             status 0 and the running program goes on to its main menu
  together   two starts at once, three times: exactly one runs, the other ends with status 0
  killed     a start after the running program was killed (SIGKILL): it runs, and a start beside
             it then ends with status 0 (the killed program's socket was replaced)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display
from Xlib.error import XError

import screen
from driver import Driver, Failure
from weston import Weston


def settings():
    record = bytearray(100)
    record[16], record[20] = 1, 1  # the program's cursors, English
    record[12:14] = (500).to_bytes(2, "little")
    return bytes(record) * 2


class Run(Driver):
    def __init__(self, program, base):
        self.data = os.path.join(base, "coilix")
        os.makedirs(self.data)
        with open(os.path.join(self.data, "Settings.bin"), "wb") as f:
            f.write(settings())
        self.runtime = os.path.join(base, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "WAYLAND_DISPLAY")}
        env.update(XDG_DATA_HOME=base, XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="xcb",
                   COILIX_UPDATE_URL="", COILIX_FEEDBACK_URL="")
        super().__init__(env)
        self.program = program
        self.wm = None
        self.others = []

    def xdotool(self, *args, timeout=30):
        """A search may fail while the window manager makes and drops its own windows: it is
        made again until it finds the window."""
        if args[0] != "search":
            return super().xdotool(*args, timeout=timeout)
        deadline = time.monotonic() + timeout
        while True:
            try:
                return super().xdotool(*args, timeout=timeout)
            except subprocess.CalledProcessError:
                if time.monotonic() > deadline:
                    raise Failure(f"xdotool {' '.join(map(str, args))} found nothing")
                time.sleep(self.poll)

    def wait_for(self, what, probe, timeout=30):
        """As Driver's, where the window may still be taking its size and place (its start-up
        shape, a window manager restoring it) and the X server refuses its pixels meanwhile."""
        deadline = time.monotonic() + timeout
        while not shows(self.window, probe):
            if self.proc.poll() is not None:
                raise Failure(f"the program ended while waiting for {what}")
            if time.monotonic() > deadline:
                raise Failure(f"{what} did not appear within {timeout} s")
            time.sleep(self.poll)

    def start_window_manager(self):
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        root = self.display.screen().root
        check = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        self.wait("Openbox to manage the screen",
                  lambda: root.get_full_property(check, Xatom.WINDOW) is not None)

    def wait(self, what, holds, timeout=30):
        deadline = time.monotonic() + timeout
        while not holds():
            if time.monotonic() > deadline:
                raise Failure(f"{what} did not come within {timeout} s")
            time.sleep(self.poll)

    def active_window(self):
        value = self.display.screen().root.get_full_property(
            self.display.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return value.value[0] if value is not None and len(value.value) else None

    def focused(self):
        return int(self.xdotool("getwindowfocus").split()[0])

    def server_time(self):
        """A fresh X server time, as a launcher puts it into the startup id of a launch."""
        d = display.Display(self.env["DISPLAY"])
        window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                               event_mask=X.PropertyChangeMask)
        window.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"time")
        while True:
            event = d.next_event()
            if event.type == X.PropertyNotify:
                d.close()
                return event.time

    def open_other_window(self):
        """A window of another program over the game's, with the focus."""
        d = display.Display(self.env["DISPLAY"])
        window = d.screen().root.create_window(0, 0, 1024, 768, 0, X.CopyFromParent,
                                               background_pixel=d.screen().black_pixel)
        window.set_wm_name("other")
        # The player's last input went to it: a window manager that guards the focus keeps it
        # there against a request older than that.
        window.change_property(d.intern_atom("_NET_WM_USER_TIME"), Xatom.CARDINAL, 32,
                               [self.server_time()])
        window.map()
        d.sync()
        self.others.append(d)
        self.wait("the other window to take the focus", lambda: self.active_window() == window.id)
        return window.id

    def later_start(self, startup_id=None):
        """Starts the program again and checks that it ends with status 0."""
        env = dict(self.env)
        if startup_id is not None:
            env["DESKTOP_STARTUP_ID"] = startup_id
        later = subprocess.Popen([self.program], env=env)
        try:
            code = later.wait(timeout=30)
        except subprocess.TimeoutExpired:
            later.kill()
            later.wait()
            raise Failure("a later start beside the running program did not end")
        if code != 0:
            raise Failure(f"a later start beside the running program ended with {code}, not 0")
        if self.proc.poll() is not None:
            raise Failure("the running program ended")

    def watch_launch_feedback(self):
        """Listens for the startup notification messages sent to the root window."""
        d = display.Display(self.env["DISPLAY"])
        d.screen().root.change_attributes(event_mask=X.PropertyChangeMask)
        d.sync()
        self.others.append(d)
        self.feedback = (d, [], [])  # the display, the message being read, the messages read
        return d

    def launch_messages(self):
        d, part, messages = self.feedback
        begin = d.intern_atom("_NET_STARTUP_INFO_BEGIN")
        more = d.intern_atom("_NET_STARTUP_INFO")
        while d.pending_events():
            event = d.next_event()
            if event.type != X.ClientMessage or event.client_type not in (begin, more):
                continue
            if event.client_type == begin:
                part.clear()
            part.extend(event.data[1])
            if 0 in part:
                messages.append(bytes(part[:part.index(0)]).decode())
                part.clear()
        return messages

    def windows(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Coilix$"],
                               env=self.env, capture_output=True, text=True).stdout
        return found.split()

    def stop(self):
        for d in self.others:
            d.close()
        if self.wm is not None and self.wm.poll() is None:
            self.wm.kill()
            self.wm.wait()
        super().stop()


def shows(window, probe):
    """Whether the window shows what the probe looks for; False while the window manager still
    restores it and the X server will not give its pixels."""
    try:
        return probe(screen.Picture(window))
    except XError:
        return False


def beside(run):
    run.start_window_manager()
    run.start([run.program], env=run.env)
    ways = {
        "under another window": lambda: run.open_other_window(),
        "minimised": lambda: run.xdotool("windowminimize", "--sync", run.wid),
    }
    for way, bring_about in ways.items():
        bring_about()
        run.wait(f"{way}: another window to be the active one",
                 lambda: run.active_window() != run.wid)
        run.watch_launch_feedback()
        startup_id = f"coilix-test-{os.getpid()}-{len(run.others)}_TIME{run.server_time()}"
        run.later_start(startup_id)
        # The launcher's feedback for the later start ends: the running program says it is up.
        run.wait(f"{way}: the end of the launch feedback",
                 lambda: f"remove: ID={startup_id}" in run.launch_messages())
        run.wait(f"{way}: the game's window to be the active one",
                 lambda: run.active_window() == run.wid)
        run.wait(f"{way}: the game's window to have the focus", lambda: run.focused() == run.wid)
        run.wait(f"{way}: the game's window to show",
                 lambda: run.window.get_attributes().map_state == X.IsViewable)
        run.wait_for(f"{way}: the main menu", screen.main_menu)
    if len(run.windows()) != 1:
        raise Failure(f"the screen shows the windows {run.windows()}, not one game's")


def bare(run):
    run.start([run.program], env=run.env)
    d = display.Display(run.env["DISPLAY"])
    run.others.append(d)
    other = d.screen().root.create_window(0, 0, 1024, 768, 0, X.CopyFromParent)
    other.map()
    d.sync()
    run.xdotool("windowfocus", "--sync", other.id)
    run.later_start()
    run.wait("the game's window to have the focus", lambda: run.focused() == run.wid)

    # Without a window manager the windows are the root's children, the topmost last.
    def on_top():
        return run.display.screen().root.query_tree().children[-1].id == run.wid

    run.wait("the game's window to be on top", on_top)


def starting(run):
    run.proc = subprocess.Popen([run.program], env=run.env)
    found = run.xdotool("search", "--sync", "--onlyvisible", "--pid", run.proc.pid)
    run.wid = int(found.split()[0])
    run.window = run.display.create_resource_object("window", run.wid)
    run.wait_for("the first start-up picture", screen.painted)
    if shows(run.window, screen.main_menu):
        raise Failure("the start-up pictures were over before the later start")
    run.later_start()
    run.wait_for("the main menu after the start-up pictures", screen.main_menu)


def together(run):
    for round in range(3):
        both = [subprocess.Popen([run.program], env=run.env) for _ in range(2)]
        deadline = time.monotonic() + 30
        while all(p.poll() is None for p in both):
            if time.monotonic() > deadline:
                raise Failure(f"round {round}: both starts still run")
            time.sleep(run.poll)
        ended = next(p for p in both if p.poll() is not None)
        run.proc = next(p for p in both if p is not ended)
        if ended.returncode != 0:
            raise Failure(f"round {round}: the start that gave way ended with {ended.returncode}")
        found = run.xdotool("search", "--sync", "--onlyvisible", "--pid", run.proc.pid)
        run.wid = int(found.split()[0])
        run.window = run.display.create_resource_object("window", run.wid)
        run.wait_for(f"round {round}: the main menu", screen.main_menu)
        if run.proc.poll() is not None:
            raise Failure(f"round {round}: neither start runs")
        run.close_window()
        run.expect_end(f"after its window was closed (round {round})")


def killed(run):
    run.start([run.program], env=run.env)
    socket = [n for n in os.listdir(run.runtime) if n.startswith("coilix-")]
    if len(socket) != 1:
        raise Failure(f"the running program's runtime folder holds {socket}, not its socket")
    run.proc.kill()
    run.proc.wait()
    if not os.path.exists(os.path.join(run.runtime, socket[0])):
        raise Failure("the killed program's socket is gone: nothing left to replace")
    run.start([run.program], env=run.env)
    run.later_start()


def wayland(run):
    weston = Weston(os.path.dirname(run.data), run.env)
    proc = None
    try:
        base = os.path.dirname(run.data)
        proc, _ = weston.start(run.program, XDG_DATA_HOME=base)
        later = subprocess.Popen([run.program], env=dict(
            weston.env, XDG_DATA_HOME=base, XDG_ACTIVATION_TOKEN=f"coilix-test-{os.getpid()}"))
        try:
            code = later.wait(timeout=30)
        except subprocess.TimeoutExpired:
            later.kill()
            later.wait()
            raise Failure("a later start beside the running Wayland program did not end")
        if code != 0:
            raise Failure(f"a later start beside the running Wayland program ended with {code}")
        if proc.poll() is not None:
            raise Failure("the running Wayland program ended")
        proc.terminate()
        if proc.wait(timeout=30) != 0:
            raise Failure(f"the Wayland program ended with {proc.returncode} on SIGTERM")
    finally:
        if proc is not None and proc.poll() is None:
            proc.kill()
            proc.wait()
        weston.stop()


CASES = {"beside": beside, "bare": bare, "wayland": wayland, "starting": starting,
         "together": together, "killed": killed}


def main():
    program, case = sys.argv[1], sys.argv[2]
    base = tempfile.mkdtemp(prefix="coilix-instance-")
    run = Run(program, base)
    try:
        run.start_display()
        CASES[case](run)
    except Failure as failure:
        sys.exit(f"{case}: {failure}")
    finally:
        run.stop()
        shutil.rmtree(base, ignore_errors=True)
    print(f"{case}: one program ran on the data folder, and the later starts ended with status 0")


main()

#!/usr/bin/python3
"""Measures Coilix as a player meets it, under its own Xvfb display, and prints a table.

    make measure                          Coilix alone (build/coilix)
    make measure MEASURE_ARGS=--peers     also the desktop snake games installed from Debian

Figures (medians of three runs):
  start          start of the process to its window mapped on the display (for Coilix, the
                 window with the start-up logo)
  RSS            resident memory at the main menu, two seconds after it shows
  idle CPU       CPU time over 30 s at the main menu, as a share of one core
  play CPU       CPU time over 30 s of a game at 10 ticks a second, the snake steered in a square
  floor          the same for a bare Qt Widgets window (build/tools/coilix_floor_window) that moves
                 a 10 x 10 square by a cell ten times a second and repaints only the two cells, sent
                 the same keys at the same moments; printed with the ratio game / floor
  Wayland        start and RSS of Coilix as a native client of a headless Weston (pixman
                 renderer), its window found in Weston's scene graph by its caption; for both
                 Coilix columns, how many libraries of the OpenGL driver (Mesa's *_dri.so, libLLVM,
                 libEGL_mesa, libgbm, libwayland-egl) it maps at the menu
  ticks/s        game ticks delivered at the fastest speed (1 ms asked) with "pass through walls",
                 counted by the program itself (the game's distance in Settings.bin): a new game's
                 3-segment snake, and a saved game of 20 000 segments (walls and self passable)
                 continued with P; printed with the ratio long / short

Goals: start under 150 ms, under 40 MB, no CPU when idle, at most 0.5 % in play and at most 1.5
times the floor's, at least 980 ticks a second with the short snake, and with the long one at
least 950 and 0.95 times the short one's.

The game and its floor, and the short and the long snake, take turns run by run, so that a
change in the machine's load falls on both. Only the measured program's own CPU time counts
(the X server's is left out).
"""

import os
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PROGRAM = os.path.join(ROOT, "build", "coilix")
FLOOR = os.path.join(ROOT, "build", "tools", "coilix_floor_window")
IDLE_SECONDS = 30
PLAY_SECONDS = 30
FAST_SECONDS = 10
LONG_SNAKE = 20000
FIELD = 600  # the field of the 600 x 600 window, in pixels
CELL = 10

PEERS = [
    # (name, command, window title)
    ("GNOME Nibbles", ["gnome-nibbles"], "Nibbles"),
    ("KSnakeDuel", ["ksnakeduel"], "KSnakeDuel"),
]


def start_display():
    for number in range(90, 120):
        if not os.path.exists("/tmp/.X%d-lock" % number):
            break
    server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            return server, ":%d" % number, display.Display(":%d" % number)
        except Exception:  # the server is not listening yet
            time.sleep(0.02)
    server.kill()
    sys.exit("measure: Xvfb did not start")


def start_weston(base):
    """A headless Weston with the pixman renderer and no animations, as the Wayland test runs
    it; returns the process and the environment of its clients."""
    runtime = os.path.join(base, "runtime")
    os.mkdir(runtime, 0o700)
    config = os.path.join(base, "weston.ini")
    with open(config, "w") as f:
        f.write("[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                "focus-animation=none\nbackground-color=0xff204060\npanel-position=none\n")
    socket = "coilix-measure-%d" % os.getpid()
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket)
    server = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
         "--config=%s" % config, "--socket=%s" % socket, "--width=1280", "--height=1024",
         "--log=%s" % os.path.join(base, "weston.log")],
        env=dict(os.environ, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL,
        stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 10
    while not os.path.exists(os.path.join(runtime, socket)):
        if server.poll() is not None or time.monotonic() > deadline:
            server.kill()
            sys.exit("measure: Weston did not start")
        time.sleep(0.02)
    return server, env


def wayland_window(env, pid, title, deadline):
    """Whether the process shows a top-level window with the title in Weston's scene graph,
    polled until the deadline."""
    pattern = re.compile(r"role xdg_toplevel, PID %d, surface ID \d+, top-level window '%s'"
                         % (pid, re.escape(title)))
    while time.monotonic() < deadline:
        graph = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True,
                               text=True).stdout
        if pattern.search(graph):
            return True
        time.sleep(0.005)
    return False


def driver_libraries(pid):
    """How many libraries of the OpenGL driver the process maps."""
    with open("/proc/%d/maps" % pid) as f:
        names = {os.path.basename(line.split()[-1]) for line in f if "/" in line}
    return sum(1 for name in names
               if re.match(r"(.*_dri\.so|libLLVM|libEGL_mesa|libgbm|libwayland-egl)", name))


def measure_wayland_start():
    """Coilix's start, RSS and driver libraries at the menu as a native Wayland client, the
    medians of three runs."""
    base = tempfile.mkdtemp(prefix="coilix-measure-weston-")
    server, env = start_weston(base)
    starts, rss, driver = [], [], []
    try:
        for _ in range(3):
            data = os.path.join(base, "data-%d" % len(starts))
            os.makedirs(os.path.join(data, "coilix"))
            with open(os.path.join(data, "coilix", "Settings.bin"), "wb") as f:
                f.write(settings_record(500, 0))
            started = time.monotonic()
            proc = subprocess.Popen([PROGRAM], env=dict(env, QT_QPA_PLATFORM="wayland",
                                                        XDG_DATA_HOME=data, HOME=data),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                if not wayland_window(env, proc.pid, "Коиликс", started + 30):
                    return None, None, None
                starts.append((time.monotonic() - started) * 1000)
                if not wayland_window(env, proc.pid, "Coilix", time.monotonic() + 30):
                    return None, None, None
                time.sleep(2)
                rss.append(rss_mb(proc.pid))
                driver.append(driver_libraries(proc.pid))
            finally:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(base, ignore_errors=True)
    return statistics.median(starts), statistics.median(rss), statistics.median(driver)


class CpuTime:
    """Time on a CPU of a process and its threads, to the nanosecond as the scheduler counts it.
    Sampled every 100 ms, so that a thread that ends keeps the time it had at its last sample."""

    def __init__(self, pid):
        self.pid = pid
        self.threads = {}
        self.sample()

    def sample(self):
        try:
            tasks = os.listdir("/proc/%d/task" % self.pid)
        except OSError:  # the process has ended
            return
        for task in tasks:
            try:
                with open("/proc/%d/task/%s/schedstat" % (self.pid, task)) as f:
                    self.threads[task] = int(f.read().split()[0])
            except OSError:  # a thread that has just ended
                pass

    def seconds(self):
        return sum(self.threads.values()) / 1e9

    def over(self, seconds, during=None):
        """CPU seconds used over the next `seconds`; `during(elapsed)` is called at each sample."""
        self.sample()
        before = self.seconds()
        began = time.monotonic()
        while time.monotonic() - began < seconds:
            time.sleep(0.1)
            self.sample()
            if during is not None:
                during(time.monotonic() - began)
        return self.seconds() - before


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def find_window(d, title, deadline):
    """The mapped top-level window with the title, polled until the deadline."""
    root = d.screen().root
    net_name = d.intern_atom("_NET_WM_NAME")
    utf8 = d.intern_atom("UTF8_STRING")

    def named(w):
        if w.get_wm_name() == title:
            return True
        value = w.get_full_property(net_name, utf8)
        return value is not None and value.value == title.encode()

    while time.monotonic() < deadline:
        stack = list(root.query_tree().children)
        while stack:
            w = stack.pop()
            try:
                if w.get_attributes().map_state == X.IsViewable and named(w):
                    return w
                stack.extend(w.query_tree().children)
            except Exception:  # gone meanwhile
                pass
        time.sleep(0.005)
    return None


def close(d, window):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    d.flush()


def key(dpy_name, window, name):
    subprocess.run(["xdotool", "key", "--window", str(window.id), name], check=True,
                   env=dict(os.environ, DISPLAY=dpy_name))


class Run:
    """One start of a program on the display, with its own data folder."""

    def __init__(self, dpy_name, d, command, title, files=None, ready_title=None):
        """`files`: the program's data files to start with, by name."""
        self.data = tempfile.mkdtemp(prefix="coilix-measure-")
        if files:
            os.makedirs(os.path.join(self.data, "coilix"))
            for name, content in files.items():
                with open(os.path.join(self.data, "coilix", name), "wb") as f:
                    f.write(content)
        env = dict(os.environ, DISPLAY=dpy_name, XDG_DATA_HOME=self.data,
                   XDG_CONFIG_HOME=self.data, HOME=self.data)
        self.d = d
        self.started = time.monotonic()
        self.proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.window = find_window(d, title, self.started + 30)
        self.mapped = time.monotonic()
        if self.window is not None and ready_title is not None:
            # After the start-up pictures the window takes the program's caption.
            self.window = find_window(d, ready_title, self.mapped + 30)

    def end(self):
        if self.window is not None and self.proc.poll() is None:
            close(self.d, self.window)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
        shutil.rmtree(self.data, ignore_errors=True)


def settings_record(speed_delay, pass_walls, pass_self=0):
    """Settings.bin: the settings, and the same as those kept with a saved game."""
    record = bytearray(100)
    record[3] = pass_walls
    record[4] = pass_self
    struct.pack_into("<i", record, 12, speed_delay)
    record[16] = 1  # the program's cursors
    struct.pack_into("<i", record, 20, 1)  # English
    return bytes(record) * 2


def serpentine():
    """The cells of a closed path over the field, in the order a snake runs them: row after row,
    right and left in turn, from the bottom row through the wall to the top one. It leaves out the
    last column, where the food lies on a free cell."""
    columns = range(FIELD // CELL - 1)
    path = []
    for row in range(FIELD // CELL):
        for column in (columns if row % 2 == 0 else reversed(columns)):
            path.append((column * CELL, row * CELL))
    return path


def step(a, b):
    """The move (dx, dy) from cell a to the next cell b, through a wall where it wraps."""
    cells = FIELD // CELL
    return tuple(((q - p) // CELL + cells // 2) % cells - cells // 2 for p, q in zip(a, b))


def saved_game(length):
    """Game.bin of a snake of `length` segments laid along serpentine() round and round, as one
    that passes through walls and itself leaves it, with no food in its body; a record: x, y, dx,
    dy, fed, mealX, mealY. Its head, on the top row heading right, goes on along that row through
    the side walls (the body follows it there); the food, red, lies in the column the path leaves
    out, in the middle of the field, where the head does not come."""
    path = serpentine()
    records = [struct.pack("<7i", FIELD - CELL, FIELD // 2, 0, 0, 0, 0, 1)]  # score 0
    for i in range(length):
        here = path[-i % len(path)]  # the head at the path's start, the body behind it
        ahead = path[(1 - i) % len(path)]  # where the head goes next, the one ahead for the rest
        records.append(struct.pack("<7i", *here, *step(here, ahead), 0, 0, 0))
    return b"".join(records)


def coilix_run(dpy_name, d, files):
    """Coilix from its start-up logo, in the caption of the splash window, to its main menu."""
    return Run(dpy_name, d, [PROGRAM], "Коиликс", files, ready_title="Coilix")


def start_at_menu(dpy_name, d, command, title):
    """A program started on its own display, Coilix past its start-up pictures."""
    if command == [PROGRAM]:
        return coilix_run(dpy_name, d, {"Settings.bin": settings_record(500, 0)})
    return Run(dpy_name, d, command, title)


def measure_start(dpy_name, d, command, title):
    """The start, the RSS and the driver libraries at the menu, the medians of three runs."""
    starts, rss, driver = [], [], []
    for _ in range(3):
        run = start_at_menu(dpy_name, d, command, title)
        if run.window is None:
            run.end()
            return None, None, None
        starts.append((run.mapped - run.started) * 1000)
        time.sleep(2)
        rss.append(rss_mb(run.proc.pid))
        driver.append(driver_libraries(run.proc.pid))
        run.end()
    return statistics.median(starts), statistics.median(rss), statistics.median(driver)


def measure_idle(dpy_name, d, command, title):
    run = start_at_menu(dpy_name, d, command, title)
    if run.window is None:
        run.end()
        return None
    time.sleep(3)  # the start settles
    used = CpuTime(run.proc.pid).over(IDLE_SECONDS)
    run.end()
    return 100 * used / IDLE_SECONDS


def play_cpu(dpy_name, run):
    """CPU over PLAY_SECONDS after B (a new game), turned every two seconds: a square of 20 cells a
    side at 10 ticks a second."""
    if run.window is None:
        run.end()
        return None
    key(dpy_name, run.window, "b")
    turns = ["Down", "Left", "Up", "Right"]
    done = [0]

    def steer(elapsed):
        if elapsed >= 2 * (done[0] + 1):
            key(dpy_name, run.window, turns[done[0] % 4])
            done[0] += 1

    used = CpuTime(run.proc.pid).over(PLAY_SECONDS, steer)
    alive = run.proc.poll() is None
    run.end()
    return 100 * used / PLAY_SECONDS if alive else None


def measure_play(dpy_name, d):
    """A game at 10 ticks a second."""
    return play_cpu(dpy_name, coilix_run(dpy_name, d, {"Settings.bin": settings_record(99, 0)}))


def measure_floor(dpy_name, d):
    """The bare Qt window, played the same way."""
    return play_cpu(dpy_name, Run(dpy_name, d, [FLOOR], "Coilix floor"))


def ticks_per_second(dpy_name, d, files, start_key):
    """Ticks the game delivers over FAST_SECONDS after `start_key`, from the distance it keeps
    when its window is closed."""
    run = coilix_run(dpy_name, d, files)
    if run.window is None:
        run.end()
        return None
    key(dpy_name, run.window, start_key)
    began = time.monotonic()
    time.sleep(FAST_SECONDS)
    close(d, run.window)
    elapsed = time.monotonic() - began
    run.proc.wait(timeout=10)
    with open(os.path.join(run.data, "coilix", "Settings.bin"), "rb") as f:
        distance = struct.unpack_from("<i", f.read(), 28)[0]
    run.end()
    return distance / elapsed


def measure_fast(dpy_name, d):
    """A new game (B) at the fastest speed, passing through walls."""
    return ticks_per_second(dpy_name, d, {"Settings.bin": settings_record(0, 1)}, "b")


def measure_long_snake(dpy_name, d):
    """The saved game of a LONG_SNAKE-segment snake, continued with P at the fastest speed."""
    files = {"Settings.bin": settings_record(0, 1, pass_self=1),
             "Game.bin": saved_game(LONG_SNAKE)}
    return ticks_per_second(dpy_name, d, files, "p")


def median_of_three(measure):
    values = [measure() for _ in range(3)]
    if any(v is None for v in values):
        return None
    return statistics.median(values)


def medians_of_three_in_turn(first, second):
    """The medians of three runs of two measures, run in turn."""
    values = [[], []]
    for _ in range(3):
        values[0].append(first())
        values[1].append(second())
    return tuple(None if None in v else statistics.median(v) for v in values)


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def cell(value, form):
    return "-" if value is None else form % value


def main(argv):
    peers = "--peers" in argv
    if not os.path.exists(PROGRAM) or not os.path.exists(FLOOR):
        sys.exit("measure: build the program and its tools first (make build)")
    server, dpy_name, d = start_display()
    bus = None
    if peers and shutil.which("dbus-daemon"):
        # Desktop games ask for a session bus; one of their own keeps them from waiting for it.
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                               stdout=subprocess.PIPE, text=True)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    try:
        columns = []
        if peers:
            for name, command, title in PEERS:
                found = shutil.which(command[0], path=os.environ.get("PATH", "") + ":/usr/games")
                if found is None:
                    print("measure: %s is not installed; skipped" % name, file=sys.stderr)
                    continue
                command = [found] + command[1:]
                start, rss, driver = measure_start(dpy_name, d, command, title)
                idle = median_of_three(lambda: measure_idle(dpy_name, d, command, title))
                columns.append((name, start, rss, idle) + (None,) * 6 + (driver,))
        start, rss, driver = measure_start(dpy_name, d, [PROGRAM], "Coilix")
        idle = median_of_three(lambda: measure_idle(dpy_name, d, [PROGRAM], "Coilix"))
        play, floor = medians_of_three_in_turn(lambda: measure_play(dpy_name, d),
                                               lambda: measure_floor(dpy_name, d))
        fast, long = medians_of_three_in_turn(lambda: measure_fast(dpy_name, d),
                                              lambda: measure_long_snake(dpy_name, d))
        columns.append(("Coilix", start, rss, idle, play, floor, ratio(play, floor), fast, long,
                        ratio(long, fast), driver))
        if shutil.which("weston") is not None:
            start, rss, driver = measure_wayland_start()
            columns.append(("Coilix (Wayland)", start, rss) + (None,) * 7 + (driver,))
        else:
            print("measure: Weston is not installed; Wayland skipped", file=sys.stderr)
    finally:
        server.terminate()
        server.wait()
        if bus is not None:
            bus.terminate()
            bus.wait()

    rows = [
        ("start to mapped window", 1, "%.0f ms", "under 150 ms"),
        ("resident memory at the menu", 2, "%.0f MB", "under 40 MB"),
        ("CPU idle at the menu, 30 s", 3, "%.2f %%", "0.00 %"),
        ("CPU in play at 10 ticks/s", 4, "%.2f %%", "at most 0.5 %"),
        ("the same in a bare Qt window (the floor)", 5, "%.2f %%", "-"),
        ("play CPU, game / floor", 6, "%.2f", "at most 1.5"),
        ("ticks delivered at speed 100 (1000 asked), 3 segments", 7, "%.0f a second",
         "at least 980"),
        ("the same with 20 000 segments", 8, "%.0f a second", "at least 950"),
        ("ticks, 20 000 segments / 3 segments", 9, "%.2f", "at least 0.95"),
        ("libraries of the OpenGL driver mapped at the menu", 10, "%d", "0"),
    ]
    print("| figure | " + " | ".join(c[0] for c in columns) + " | goal |")
    print("|---|" + "---|" * len(columns) + "---|")
    for label, index, form, goal in rows:
        print("| %s | %s | %s |" % (label, " | ".join(cell(c[index], form) for c in columns),
                                    goal))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

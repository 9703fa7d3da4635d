"""A headless Weston of the test's own, and the program as its native Wayland client.

Weston's headless backend has no input devices; the client's protocol log (WAYLAND_DEBUG) tells
when the program's start-up pictures are over, as its window takes its caption then.
"""

import os
import re
import subprocess
import threading
import time

from driver import Failure


class Weston:
    def __init__(self, base, env):
        """Starts Weston with its runtime folder under `base`; `env` is the environment of the
        programs the test starts, less any display."""
        self.runtime = os.path.join(base, "weston-runtime")
        os.makedirs(self.runtime, mode=0o700)
        config = os.path.join(base, "weston.ini")
        with open(config, "w") as f:
            f.write("[shell]\nanimation=none\nstartup-animation=none\npanel-position=none\n")
        socket = f"coilix-test-{os.getpid()}"
        self.env = {k: v for k, v in env.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env.update(XDG_RUNTIME_DIR=self.runtime)
        self.proc = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--config={config}",
             f"--socket={socket}", "--width=1024", "--height=768"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
        deadline = time.monotonic() + 30
        while not os.path.exists(os.path.join(self.runtime, socket)):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise Failure("Weston did not open its socket")
            time.sleep(0.02)

    def start(self, program, **env):
        """Starts the program on Weston and waits until its start-up pictures are over. Returns
        the process and a function that, once the program has ended, returns the lines of its
        standard error that speak of the connection."""
        proc = subprocess.Popen([program], env=dict(self.env, WAYLAND_DEBUG="client", **env),
                                stderr=subprocess.PIPE)
        titled = threading.Event()
        told = []

        def read():
            for line in proc.stderr:
                text = line.decode(errors="replace")
                if re.search(r'xdg_toplevel@\d+\.set_title\("Coilix"\)', text):
                    titled.set()
                if "connection" in text:
                    told.append(text)

        reader = threading.Thread(target=read, daemon=True)
        reader.start()

        def said():
            reader.join(timeout=30)
            return told

        if not titled.wait(timeout=30):
            proc.kill()
            proc.wait()
            raise Failure("the program's window never took its caption under Weston")
        return proc, said

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

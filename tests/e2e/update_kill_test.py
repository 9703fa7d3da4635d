"""Kills the real program with SIGKILL at moments spread over the download and installation of an
update, and checks after every kill that the program's name still holds a program that starts:

  1. the program folder holds "coilix", byte for byte the old program or the signed new one, with
     its execute bit, and besides at most "Coilix(new).part" and "Coilix(old).exe", the latter
     the old program;
  2. the program at that name, started again (with the online functions off), reaches its main
     menu, and by then neither "Coilix(new).part" nor "Coilix(old).exe" is left; closed, it ends
     with status 0.

The program is a copy of PROGRAM in a fresh folder each round, with a data folder past the first
run. The loopback site offers version 1.2.3.2: PROGRAM padded so that it differs from the old one,
signed with SECRET_KEY, and sent slowly. Each worker (its own Xvfb display) first runs one round
to the end, which also shows that the new program is installed and started, and times it from
"Download" to the rename; the kills then come at delays spread evenly over 1.2 times that span,
one stratum a kill, at a random point within it. A kill lands before the download (no part file
yet), during it, after it with the rename still to come, or after the rename; at least one must
land during the download.

  update_kill_test.py PROGRAM SECRET_KEY PUBLIC_KEY     COILIX_UPDATE_KILL_SEED replaces the seed
"""

import hashlib
import os
import random
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

import screen
from driver import Driver, Failure

SEED = 4242
WORKERS = 4
KILLS_PER_WORKER = 2
SPREAD = 1.2
DOWNLOAD_SECONDS = 4
PADDING = 6 << 20
VERSION = "1.2.3.2"
OLD, PART, PROGRAM = "Coilix(old).exe", "Coilix(new).part", "coilix"
HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "online", "https_server.py")
RELEASE = os.path.join(HERE, "..", "..", "tools", "sign_release.sh")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def processes_of(folder):
    """The processes whose program file lies in folder (a started new version among them)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            exe = os.readlink(f"/proc/{pid}/exe")
        except OSError:
            continue
        if exe.startswith(folder + "/"):
            found.append(int(pid))
    return found


class Site:
    """The loopback update site: one folder, and so one address, for each worker."""

    def __init__(self, base, program, secret_key, public_key):
        self.base = base
        self.folder = os.path.join(base, "site")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                        os.path.join(base, "key.pem"), "-out", os.path.join(base, "cert.pem"),
                        "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                        "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
        padded = os.path.join(base, "new-program")
        shutil.copyfile(program, padded)
        with open(padded, "ab") as f:
            f.write(b"\0" * PADDING)
        self.new_digest = digest(padded)
        # Qt reads its authorities from fixed folders, not from the environment: the program runs
        # in a mount namespace of its own that sees this folder, the test certificate alone, as
        # /etc/ssl/certs.
        self.authorities = os.path.join(base, "authorities")
        os.makedirs(self.authorities)
        shutil.copyfile(os.path.join(base, "cert.pem"), os.path.join(self.authorities, "cert.pem"))
        subprocess.run(["openssl", "rehash", self.authorities], check=True, capture_output=True)
        first = os.path.join(self.folder, "w0")
        subprocess.run(["sh", RELEASE, padded, secret_key, first, VERSION], check=True,
                       capture_output=True,
                       env=dict(os.environ, COILIX_UPDATE_PUBLIC_KEY=public_key))
        for n in range(1, WORKERS):
            shutil.copytree(first, os.path.join(self.folder, f"w{n}"))
        rate = os.path.getsize(padded) // DOWNLOAD_SECONDS
        port_file = os.path.join(base, "port")
        self.server = subprocess.Popen([sys.executable, SERVER, self.folder,
                                        os.path.join(base, "cert.pem"),
                                        os.path.join(base, "key.pem"), port_file,
                                        "Coilix.txt", str(rate)])
        deadline = time.monotonic() + 15
        while not os.path.exists(port_file):
            if time.monotonic() > deadline or self.server.poll() is not None:
                raise Failure("the loopback server did not start")
            time.sleep(0.02)
        with open(port_file) as f:
            self.address = f"https://127.0.0.1:{f.read().strip()}/"

    def stop(self):
        self.server.kill()
        self.server.wait()


class Worker(Driver):
    def __init__(self, number, program, site, seed):
        self.name = f"w{number}"
        self.number = number
        self.program = program
        self.site = site
        self.random = random.Random(f"{seed}-{number}")
        self.base = os.path.join(site.base, self.name)
        os.makedirs(self.base)
        self.old_digest = digest(program)
        super().__init__(dict(os.environ, COILIX_UPDATE_URL=f"{site.address}{self.name}/",
                              COILIX_FEEDBACK_URL="",
                              XDG_RUNTIME_DIR=os.path.join(self.base, "runtime")), poll=0.05)
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.quiet_env = dict(self.env, COILIX_UPDATE_URL="")
        self.began = time.monotonic()
        self.landed = []
        self.error = None

    def log(self, message):
        print(f"[{self.name} {time.monotonic() - self.began:6.1f} s] {message}", flush=True)

    # The display and the program.

    def start_display(self):
        self.quiet_env["DISPLAY"] = super().start_display()

    def start_program(self, env):
        """Starts the program under its name in the round's folder; waits for its main menu."""
        # unshare and sh each exec the next: the process is the program's.
        self.start(
            ["unshare", "-r", "-m", "sh", "-c", 'mount --bind "$0" /etc/ssl/certs && exec "$1"',
             self.site.authorities, os.path.join(self.folder, PROGRAM)], env=env, cwd=self.folder)

    def kill_the_folders_programs(self):
        for pid in processes_of(self.folder):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 10
        while processes_of(self.folder):
            if time.monotonic() > deadline:
                raise Failure("a program of the folder outlived SIGKILL")
            time.sleep(0.02)

    # A round.

    def fresh_folder(self, number):
        self.folder = os.path.join(self.base, f"round{number}")
        data = os.path.join(self.folder, "data", "coilix")
        os.makedirs(data)
        shutil.copy2(self.program, os.path.join(self.folder, PROGRAM))
        # Settings past the first run, as program_test.py's defaults: no agreement to accept.
        settings = bytearray(200)
        settings[12], settings[13], settings[16], settings[20] = 0xF4, 0x01, 1, 1
        with open(os.path.join(data, "Settings.bin"), "wb") as f:
            f.write(settings)
        for env in (self.env, self.quiet_env):
            env["XDG_DATA_HOME"] = os.path.join(self.folder, "data")

    def press_download(self):
        """From the start to the moment "Download" is pressed on the offer."""
        self.start_program(self.env)
        # The offer's cream background; it comes after the check's downloads and pauses.
        self.wait_for("the update offer", screen.agreement, timeout=60)
        self.click(90, 587)  # the agreement's box
        self.click(37, 587)  # Download
        return time.monotonic()

    def program_file(self):
        """The digest of the file under the program's name, after checking its execute bit."""
        path = os.path.join(self.folder, PROGRAM)
        try:
            mode = os.stat(path).st_mode
        except FileNotFoundError:
            raise Failure("no file under the program's name")
        if not stat.S_ISREG(mode) or not mode & stat.S_IXUSR:
            raise Failure(f"the program's name holds a file of mode {oct(mode)}")
        return digest(path)

    def judge(self):
        """Checks the program folder after the program's end; returns where the kill landed."""
        names = set(os.listdir(self.folder)) - {"data"}
        if names - {PROGRAM, PART, OLD}:
            raise Failure(f"unexpected files in the program folder: {sorted(names)}")
        held = self.program_file()
        if held not in (self.old_digest, self.site.new_digest):
            raise Failure("the program's name holds neither the old program nor the new one")
        if OLD in names and digest(os.path.join(self.folder, OLD)) != self.old_digest:
            raise Failure(f"{OLD} is not the old program")
        if held == self.site.new_digest:
            return "after the rename"
        if PART not in names:
            return "before the download"
        if os.path.getsize(os.path.join(self.folder, PART)) < os.path.getsize(
                os.path.join(self.site.base, "new-program")):
            return "during the download"
        return "downloaded, before the rename"

    def restart(self):
        """The program under its name starts, tidies its folder and closes normally."""
        self.start_program(self.quiet_env)
        names = set(os.listdir(self.folder)) - {"data"}
        if names != {PROGRAM}:
            raise Failure(f"after the restart the program folder holds {sorted(names)}")
        self.close_window()
        self.expect_end("on closing after the restart")

    def calibrate(self):
        """A whole installation: the new program is installed and started. Returns the
        seconds from "Download" to the rename."""
        self.fresh_folder(0)
        pressed = self.press_download()
        path = os.path.join(self.folder, PROGRAM)
        old_inode = os.stat(path).st_ino
        deadline = pressed + 60
        while os.stat(path).st_ino == old_inode:
            if time.monotonic() > deadline:
                raise Failure("the update was not installed within 60 s")
            time.sleep(0.01)
        span = time.monotonic() - pressed
        if self.program_file() != self.site.new_digest:
            raise Failure("the installed program is not the new one")
        self.expect_end("to start the new version")
        # The new version, started by the old one, shows its window.
        deadline = time.monotonic() + 30
        while not processes_of(self.folder):
            if time.monotonic() > deadline:
                raise Failure("the new version was not started")
            time.sleep(0.05)
        # The old version's window may still be going while the search looks at it.
        for attempt in range(5):
            try:
                self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Coilix$")
                break
            except subprocess.CalledProcessError:
                if attempt == 4:
                    raise Failure("the new version showed no window")
                time.sleep(0.2)
        self.kill_the_folders_programs()
        self.restart()
        return span

    def kill_round(self, number, delay):
        self.fresh_folder(number)
        pressed = self.press_download()
        time.sleep(max(0.0, pressed + delay - time.monotonic()))
        ended_itself = self.proc.poll() is not None
        self.proc.kill()
        self.proc.wait()
        # A new version the program started before the kill goes too.
        self.kill_the_folders_programs()
        where = self.judge()
        if ended_itself:
            where += ", the new version started"
        self.log(f"kill {number} at {delay:.2f} s: {where}")
        self.landed.append(where)
        self.restart()

    def run(self):
        try:
            self.start_display()
            span = self.calibrate()
            self.log(f"installed {span:.1f} s after Download")
            strata = WORKERS * KILLS_PER_WORKER
            for k in range(KILLS_PER_WORKER):
                stratum = k * WORKERS + self.number
                delay = SPREAD * span * (stratum + self.random.random()) / strata
                self.kill_round(k + 1, delay)
        except Failure as failure:
            self.error = str(failure)
            self.log(f"FAILED: {failure}")
        finally:
            # The program, a new version it started, and the display.
            if hasattr(self, "folder"):
                for pid in processes_of(self.folder):
                    try:
                        os.kill(pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
            self.stop()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, secret_key, public_key = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    seed = int(os.environ.get("COILIX_UPDATE_KILL_SEED", SEED))
    base = tempfile.mkdtemp(prefix="coilix-update-kill-")
    print(f"seed {seed} (COILIX_UPDATE_KILL_SEED replays it); folders under {base}", flush=True)
    started = time.monotonic()
    site = Site(base, program, secret_key, public_key)
    try:
        workers = [Worker(n, program, site, seed) for n in range(WORKERS)]
        threads = [threading.Thread(target=w.run) for w in workers]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        site.stop()
    failed = [f"{w.name}: {w.error}" for w in workers if w.error]
    landed = [where for w in workers for where in w.landed]
    print("\nwhere the kills landed:")
    for where in sorted(set(landed)):
        print(f"  {landed.count(where):3}  {where}")
    print(f"{len(landed)} kills in {time.monotonic() - started:.0f} s", flush=True)
    if failed:
        sys.exit("FAILED: " + "; ".join(failed) + f"; the folders are kept under {base}")
    if "during the download" not in landed:
        sys.exit("FAILED: no kill landed during the download; the test proves little")
    shutil.rmtree(base)


if __name__ == "__main__":
    main()

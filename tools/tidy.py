#!/usr/bin/python3
"""clang-tidy over the repository's own C++ files, as .clang-tidy and the folders' own .clang-tidy
files configure it, JOBS files at a time; prints each file's findings and exits 1 when there are
any.

    tidy.py JOBS

clang-tidy reads each source file alone, so its compilation database is that of a build without
unity files, build-tidy: configured only, with nothing built but what Qt's moc writes for the
files that include it. A file that passed is not read again while it, the headers it includes
(of the repository), its compile command, the configuration and clang-tidy stay as they were:
build-tidy/tidy/ keeps what each passed with.
"""

import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

TIDY = "build-tidy"
# The repository's own headers, from its root: .clang-tidy's filter names the folders alone, which
# a checkout in a folder of one of their names (a clone in ~/main, say) would extend to the
# generated files of the build folders.
HEADER_FILTER = ("^" + re.escape(os.path.realpath(os.getcwd())) +
                 "/(app|screens|game|records|online|settings|text|core|platform|main|tests|tools"
                 "|bench)/")
STAMPS = os.path.join(TIDY, "tidy")
# Files left out, each with its reason.
LEFT_OUT = {
    # clang-tidy 14 crashes on it, evaluating a local TextTable (2 000 strings) as a constant.
    "tests/text/text_table_test.cpp",
}


def configure():
    """The compilation database, written again when the CMake files changed, and moc's files."""
    if os.path.exists(os.path.join(TIDY, "build.ninja")):
        subprocess.run(["ninja", "-C", TIDY, "build.ninja"], check=True, stdout=subprocess.DEVNULL)
    else:
        subprocess.run(["cmake", "-S", ".", "-B", TIDY, "-G", "Ninja", "-DCMAKE_UNITY_BUILD=OFF",
                        "-DCOILIX_TESTS=ON"], check=True, stdout=subprocess.DEVNULL)
    targets = subprocess.run(["ninja", "-C", TIDY, "-t", "targets", "all"], check=True,
                             capture_output=True, text=True).stdout.splitlines()
    autogen = [t.split(":")[0] for t in targets if t.endswith("_autogen: phony")]
    if autogen:
        subprocess.run(["cmake", "--build", TIDY, "--target", *autogen], check=True,
                       stdout=subprocess.DEVNULL)


def own_sources(root):
    """The repository's own source files of the database (not those CMake writes), as
    (relative path, entry), the largest first, so that the last to finish are short. clang-tidy
    reads a file compiled twice (online/update_key.cpp) with each of its commands."""
    with open(os.path.join(TIDY, "compile_commands.json")) as f:
        entries = json.load(f)
    sources = []
    seen = set()
    for entry in entries:
        path = os.path.relpath(entry["file"], root)
        if path.startswith(("..", "build")) or path in LEFT_OUT or path in seen:
            continue
        seen.add(path)
        sources.append((path, entry))
    sources.sort(key=lambda source: -os.path.getsize(source[0]))
    return sources


def includes(entry):
    """The repository's headers the file includes, from the compiler's own list (-MM leaves out
    the system's)."""
    words = shlex.split(entry["command"])
    args = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word != "-c":
            args.append(word)
    rule = subprocess.run(args + ["-MM"], cwd=entry["directory"], check=True,
                          capture_output=True, text=True).stdout
    return [os.path.join(entry["directory"], d)
            for d in rule.split(":", 1)[1].replace("\\\n", " ").split()]


def stamp_of(path):
    return os.path.join(STAMPS, path + ".json")


def passed_before(path, entry, configuration):
    """Whether the file passed with nothing it depends on changed since."""
    stamp = stamp_of(path)
    try:
        with open(stamp) as f:
            kept = json.load(f)
        checked = os.path.getmtime(stamp)
        return kept["command"] == entry["command"] and all(
            os.path.getmtime(d) < checked for d in kept["includes"] + configuration)
    except (OSError, ValueError, KeyError):
        return False


def check(path, entry):
    """Runs clang-tidy on the file; returns its findings, or None when it found nothing."""
    began = time.time()
    run = subprocess.run(["clang-tidy", "-p", TIDY, "--quiet", f"--header-filter={HEADER_FILTER}",
                          path], capture_output=True, text=True)
    if run.returncode != 0:
        # Without its count of the warnings in the headers of the system, which it does not show.
        stderr = "".join(line for line in run.stderr.splitlines(keepends=True)
                         if not re.fullmatch(r"[0-9]+ warnings? generated\.\n", line))
        return run.stdout + stderr + f"clang-tidy failed on {path} (status {run.returncode})\n"
    stamp = stamp_of(path)
    os.makedirs(os.path.dirname(stamp), exist_ok=True)
    with open(stamp, "w") as f:
        json.dump({"command": entry["command"], "includes": includes(entry)}, f)
    os.utime(stamp, (began, began))
    return None


def main():
    jobs = int(sys.argv[1])
    root = os.getcwd()
    configure()
    configuration = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", ".clang-tidy",
         "*/.clang-tidy"], check=True, capture_output=True, text=True).stdout.split()
    configuration += [os.path.realpath(shutil.which("clang-tidy")), __file__]
    sources = own_sources(root)
    stale = [(p, e) for p, e in sources if not passed_before(p, e, configuration)]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = [pool.submit(check, path, entry) for path, entry in stale]
        for run in concurrent.futures.as_completed(runs):
            findings = run.result()
            if findings is not None:
                failed += 1
                print(findings, end="", flush=True)
    print(f"clang-tidy: {len(sources)} files, {len(stale)} of them read again,"
          f" findings in {failed}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

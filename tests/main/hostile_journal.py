"""Planted save journals on the real program: a journal in the working
directory or on a stick that names files with a separator, "..", an absolute
path, or files that are not the program's, is damaged. At start the program
reports it and renames, removes or writes nothing outside its data folders,
and nothing the journal names.

The program runs under strace, which logs every rename, removal and open
for writing; the files outside are also compared, name, inode and bytes,
before and after. Usage: hostile_journal.py PROGRAM"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HEAD = "pursewell save journal 2\n"
HEAD1 = "pursewell save journal 1\n"

# (label, folder of the journal: "work" or "stick", journal name, text);
# {out} is the outside folder, {work} the working directory.
CASES = [
    ("separator in the name", "work", ".pursew.jnl",
     HEAD + "F\t\t../outside/0302.dat\t.0302.dat.Ab12Cd\t\nend\n"),
    ("separator in the temporary", "work", ".pursew.jnl",
     HEAD + "F\t\t0302.dat\t../outside/.0302.dat.Ab12Cd\t\nend\n"),
    ("dot dot", "work", ".pursew.undo.jnl", HEAD + "F\t\t..\t.0302.dat.Ab12Cd\t\nend\n"),
    ("absolute name, undo", "work", ".pursew.undo.jnl",
     HEAD + "F\t\t{out}/0302.dat\t.0302.dat.Ab12Cd\t\nend\n"),
    ("absolute copy, undo", "stick", ".pursew.undo.jnl",
     HEAD + "F\t\t0302.dat\t.0302.dat.Ab12Cd\t{out}/.0302.dat.Ab12Cd\nend\n"),
    ("unknown name", "stick", ".pursew.undo.jnl", HEAD + "F\t\tnotes.txt\t.notes.txt.Ab12Cd\t\nend\n"),
    ("stick naming the working directory", "stick", ".pursew.undo.jnl",
     HEAD + "F\tw:\tpursew.opt\t.pursew.opt.Ab12Cd\t\nend\n"),
    ("older absolute form elsewhere", "work", ".pursew.jnl",
     HEAD1 + "F\t{out}/.0302.dat.Ab12Cd%0A{out}/0302.dat\t{out}/.PW02.dat.Ab12Cd%0A{out}/0302.dat\t\t0302.dat\nend\n"),
]

PLANTED = ["0302.dat", "PW02.dat", "notes.txt", ".0302.dat.Ab12Cd", ".PW02.dat.Ab12Cd", ".notes.txt.Ab12Cd"]
SYSCALLS = "rename,renameat,renameat2,unlink,unlinkat,rmdir,open,openat,creat,truncate,link,linkat,symlink,symlinkat"


def snapshot(root):
    out = {}
    for d, _, files in os.walk(root):
        for n in files:
            p = os.path.join(d, n)
            with open(p, "rb") as f:
                out[os.path.relpath(p, root)] = (os.lstat(p).st_ino, f.read())
    return out


def strace_works():
    return subprocess.run(["strace", "-f", "-o", os.devnull, "true"], capture_output=True).returncode == 0


def run_case(program, label, where, journal, text, traced):
    root = tempfile.mkdtemp(prefix="pw-hostile-")
    try:
        work, stick, out, conf = (os.path.join(root, n) for n in ("work", "stick", "outside", "config"))
        for d in (work, stick, out, os.path.join(conf, "pursewell")):
            os.makedirs(d)
        with open(os.path.join(conf, "pursewell", "drives"), "w") as f:
            f.write(f"a={stick}\n")
        for n in PLANTED:
            with open(os.path.join(out, n), "wb") as f:
                f.write(f"outside {n}".encode())
        # Temporaries beside the damaged journal only: elsewhere the
        # recovery removes them as strays, as it should.
        home = work if where == "work" else stick
        for d in (work, stick):
            for n in PLANTED:
                if not n.startswith(".") or d == home:
                    with open(os.path.join(d, n), "wb") as f:
                        f.write(f"{d} {n}".encode())
        with open(os.path.join(home, journal), "w") as f:
            f.write(text.format(out=out, work=work))
        outside_before = snapshot(out)
        home_before = snapshot(home)
        env = dict(os.environ, HOME=root, XDG_CONFIG_HOME=conf, QT_QPA_PLATFORM="offscreen")
        log = os.path.join(root, "strace.log")
        cmd = ([program] if not traced else
               ["strace", "-f", "-qq", "-s", "4096", "-e", "trace=" + SYSCALLS, "-o", log, program])
        # A group of its own, so the kill below takes strace and the traced
        # program together, and no program is left behind waiting for a user.
        proc = subprocess.Popen(cmd, cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        # The recovery runs before the first screen and ends in the message
        # naming the damaged journal; the program then waits for the user.
        deadline = time.time() + 30
        while time.time() < deadline:
            if proc.poll() is not None:
                break
            if traced and os.path.exists(log):
                with open(log, errors="replace") as f:
                    if journal in f.read():
                        break
            time.sleep(0.1)
        time.sleep(2.0)
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
        problems = []
        if snapshot(out) != outside_before:
            problems.append("a file outside the data folders was renamed, removed or changed")
        if snapshot(home) != home_before:
            problems.append("a file beside the damaged journal was renamed, removed or changed")
        if traced:
            with open(log, errors="replace") as f:
                lines = f.read().splitlines()
            if not any(journal in line for line in lines):
                problems.append("the program never looked at the journal")
            for line in lines:
                call = re.match(r"^\d+\s+(\w+)\(", line)
                if not call:
                    continue
                name = call.group(1)
                changes = name.startswith(("rename", "unlink", "rmdir", "link", "symlink", "truncate", "creat"))
                if name in ("open", "openat") and re.search(r"O_(WRONLY|RDWR|CREAT|TRUNC)", line):
                    changes = True
                if not changes or "= -1" in line:
                    continue
                for path in re.findall(r'"((?:[^"\\]|\\.)*)"', line):
                    full = os.path.realpath(os.path.join(work, path))
                    if full == out or full.startswith(out + os.sep):
                        problems.append(f"changed outside: {line}")
                    if os.path.basename(full) in PLANTED and os.path.dirname(full) == home:
                        problems.append(f"changed a file beside the journal: {line}")
        return problems
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main():
    program = os.path.abspath(sys.argv[1])
    traced = strace_works()
    if not traced:
        print("strace cannot trace here; the files are compared before and after only")
    failures = 0
    for label, where, journal, text in CASES:
        problems = run_case(program, label, where, journal, text, traced)
        print(f"{'ok  ' if not problems else 'FAIL'} {label}")
        for p in problems:
            print(f"     {p}")
        failures += bool(problems)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

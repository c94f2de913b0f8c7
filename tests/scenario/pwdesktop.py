"""Drives the real Pursewell program on a real X server, from outside.

A Desktop starts its own Xvfb with the openbox window manager, a fresh data
folder, configuration folder and home, and launches the program binary there
with the xcb platform. Keys and clicks are real X events sent with xdotool
(XTest); windows are found by their titles; screenshots are taken of the
whole screen and kept as PNG files for a person to look at.

    with Desktop("quit") as d:
        d.start_sample()            # title screen, Open File, "test"
        d.quit()                    # File > Quit, Yes

Every wait polls until its condition holds or its time runs out; none is a
fixed sleep. Times are generous, since CI machines may be busy.
"""

import hashlib
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "..", "data", "test.dat")
MAIN_TITLE = "   Pursewell"
# How long a start may take until the title screen is in front. A start
# takes well under a second; a machine busy with a parallel build has been
# seen to take over 20 s, so the first wait is generous.
START_TIMEOUT = 60


class ScenarioError(AssertionError):
    pass


def _need(tool):
    if shutil.which(tool) is None:
        raise ScenarioError(f"{tool} is not installed (the README's test command installs it)")


def program_path():
    path = os.environ.get("PW_PROGRAM")
    if not path or not os.access(path, os.X_OK):
        raise ScenarioError("PW_PROGRAM must name the built pursewell binary")
    return path


def artifacts_root():
    return os.environ.get("PW_ARTIFACTS", os.path.join(tempfile.gettempdir(), "pursewell-scenarios"))


class Desktop:
    def __init__(self, name, width=1280, height=1024):
        for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwd", "wmctrl"):
            _need(tool)
        self.name = name
        self.size = (width, height)
        self.root = tempfile.mkdtemp(prefix=f"pw-{name}-")
        self.data = os.path.join(self.root, "data")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.home, ".config")
        for d in (self.data, self.home, self.config):
            os.makedirs(d)
        self.shots = os.path.join(artifacts_root(), name)
        shutil.rmtree(self.shots, ignore_errors=True)
        os.makedirs(self.shots)
        self._shot_no = 0
        self._last_seen = {}
        self.proc = None
        self._xvfb = None
        self._wm = None
        self.env = None

    # --- the X server and the window manager ---------------------------

    def __enter__(self):
        self.start_x()
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None:
            try:
                self.screenshot("failure")
            except Exception:
                pass
        self.stop()
        return False

    def start_x(self):
        read_end, write_end = os.pipe()
        w, h = self.size
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise ScenarioError("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise ScenarioError("Xvfb ended before it told its display")
            number += chunk
        os.close(read_end)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_"))}
        env.update({
            "DISPLAY": ":" + number.decode().strip(),
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_RUNTIME_DIR": self.root,
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
        })
        env.pop("XAUTHORITY", None)
        self.env = env
        self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.wait(lambda: b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in self._x(["xprop", "-root",
                                                                           "_NET_SUPPORTING_WM_CHECK"]),
                  20, "openbox did not start")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        for p in (self._wm, self._xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.root, ignore_errors=True)

    def _x(self, argv, check=False):
        r = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if check and r.returncode != 0:
            raise ScenarioError(f"{' '.join(argv)} failed")
        return r.stdout

    # --- the program ---------------------------------------------------

    def copy_sample(self):
        shutil.copy(SAMPLE, os.path.join(self.data, "test.dat"))

    def copy_file(self, source, name=None):
        shutil.copy(source, os.path.join(self.data, name or os.path.basename(source)))

    def launch(self, extra_env=None, args=(), cwd=None):
        """Starts the program with `args`, in `cwd` (by default the data folder)."""
        env = dict(self.env)
        env.update(extra_env or {})
        self._log = open(os.path.join(self.shots, "program.log"), "wb")
        self.proc = subprocess.Popen([program_path(), *args], cwd=cwd or self.data, env=env, stdout=self._log,
                                     stderr=subprocess.STDOUT)
        try:
            self.wait_active(" ", START_TIMEOUT)
        except ScenarioError:
            # Seldom, a start shows no window at all while the program keeps
            # running. Its threads' stacks are kept for a look, and the
            # program is started once more; a start that hangs again fails.
            if self.proc.poll() is not None:
                raise
            self._keep_stacks("start-stacks.txt")
            self.proc.kill()
            self.proc.wait()
            print("note: the program showed no window within "
                  f"{START_TIMEOUT} s and was started again", flush=True)
            self.proc = subprocess.Popen([program_path(), *args], cwd=cwd or self.data, env=env,
                                         stdout=self._log, stderr=subprocess.STDOUT)
            self.wait_active(" ", START_TIMEOUT)
        return self.proc

    def _keep_stacks(self, name):
        """Writes the running program's thread stacks (gdb) to the artifacts."""
        if shutil.which("gdb") is None:
            return
        with open(os.path.join(self.shots, name), "wb") as out:
            subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-ex", "thread apply all bt"],
                           stdout=out, stderr=subprocess.STDOUT, timeout=60, check=False)

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def expect_exit(self, status=0, within=2.0):
        """The program ends by itself within `within` seconds with `status`."""
        try:
            code = self.proc.wait(within)
        except subprocess.TimeoutExpired:
            self.screenshot("still-running")
            raise ScenarioError(f"the program was still running {within} s after it was told to end; "
                                f"windows: {self.window_titles()}")
        if code != status:
            raise ScenarioError(f"the program ended with status {code}, not {status}")

    def end(self):
        """Ends the program by its PID, for a scenario that has seen enough."""
        if self.running():
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()

    # --- files ---------------------------------------------------------

    def files(self):
        """Name -> sha256 of every file in the data folder, and of the
        folders in it (the kept backups) by their path from it: a save
        that keeps a backup shows as a change too."""
        out = {}
        for root, dirs, names in os.walk(self.data):
            dirs.sort()
            for n in sorted(names):
                path = os.path.join(root, n)
                with open(path, "rb") as f:
                    out[os.path.relpath(path, self.data)] = hashlib.sha256(f.read()).hexdigest()
        return out

    def file_text(self, name):
        with open(os.path.join(self.data, name), "rb") as f:
            return f.read().decode("latin-1")

    # --- windows -------------------------------------------------------

    def active(self):
        """(window id, title) of the active window, or (None, None)."""
        wid = self._x(["xdotool", "getactivewindow"]).strip()
        if not wid:
            return None, None
        name = self._x(["xdotool", "getwindowname", wid.decode()]).decode("latin-1").rstrip("\n")
        return wid.decode(), name

    def active_title(self):
        return self.active()[1]

    def clients(self):
        """[(window id, title)] of the program's mapped windows, bottom to top,
        as the window manager lists them."""
        out = self._x(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).decode()
        ids = out.split("#", 1)[1].replace(",", " ").split() if "#" in out else []
        found = []
        for wid in ids:
            props = self._x(["xprop", "-id", wid, "_NET_WM_PID", "_NET_WM_NAME", "WM_STATE"]).decode("utf-8",
                                                                                                   "replace")
            if self.proc is None or f"_NET_WM_PID(CARDINAL) = {self.proc.pid}" not in props:
                continue
            if "window state: Normal" not in props:
                continue
            name = ""
            for line in props.splitlines():
                if line.startswith("_NET_WM_NAME") and "=" in line:
                    name = line.split("=", 1)[1].strip()[1:-1]
            found.append((str(int(wid, 16)), name))
        return found

    def window_ids(self, title):
        """The program's shown windows whose title is exactly `title`."""
        return [wid for wid, name in self.clients() if name == title]

    def window_titles(self):
        return [name for _, name in self.clients()]

    def wait(self, condition, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return
            if self.proc is not None and self.proc.poll() is not None:
                raise ScenarioError(f"{what}: the program ended with status {self.proc.returncode}")
            if time.monotonic() > deadline:
                raise ScenarioError(f"{what} (active window: {self.active_title()!r})")
            time.sleep(0.05)

    def wait_active(self, title, timeout=10):
        """Waits until the active window's title is `title`; returns its id."""
        self.wait(lambda: self.active_title() == title, timeout, f"no active window titled {title!r}")
        return self.active()[0]

    def wait_new_active(self, old_id, title=None, timeout=10):
        """Waits until another window than `old_id` is active (a box that opened)."""
        def ok():
            wid, name = self.active()
            return wid is not None and wid != old_id and (title is None or name == title)
        self.wait(ok, timeout, f"no new window{'' if title is None else ' titled ' + repr(title)} became active")
        return self.active()[0]

    def key_for_box(self, *keys, title=" ", timeout=10):
        """Presses keys that open a new window (a message box, by default
        titled " ") and waits until it is active; returns its id."""
        before = self.active()[0]
        self.key(*keys)
        return self.wait_new_active(before, title, timeout)

    def wait_title(self, title, timeout=10):
        """Waits until a window titled `title` is shown and active."""
        return self.wait_active(title, timeout)

    def wait_gone(self, title, timeout=10):
        self.wait(lambda: not self.window_ids(title), timeout, f"the window {title!r} stayed")

    # --- input ---------------------------------------------------------

    def key(self, *keys, delay_ms=40):
        """Presses keys (xdotool key names: Return, Tab, alt+f, y) one after another."""
        for k in keys:
            self._x(["xdotool", "key", "--clearmodifiers", k], check=True)
            time.sleep(delay_ms / 1000)

    def type(self, text, delay_ms=30):
        self._x(["xdotool", "type", "--clearmodifiers", "--delay", str(delay_ms), "--", text], check=True)

    def click(self, x, y, button=1):
        self._x(["xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button)], check=True)

    def geometry(self, wid):
        """(x, y, width, height) of a window's client area on the screen."""
        out = self._x(["xwininfo", "-id", wid]).decode()
        vals = {}
        for line in out.splitlines():
            if ":" in line:
                k, v = line.split(":", 1)
                vals[k.strip()] = v.strip()
        return (int(vals["Absolute upper-left X"]), int(vals["Absolute upper-left Y"]), int(vals["Width"]),
                int(vals["Height"]))

    def frame_extents(self, wid):
        """(left, right, top, bottom) of the frame the window manager draws."""
        out = self._x(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"]).decode()
        if "=" not in out:
            return 0, 0, 0, 0
        return tuple(int(v) for v in out.split("=", 1)[1].split(","))

    def click_close_box(self, wid):
        """Clicks the close box at the right end of the window's title bar."""
        x, y, w, _ = self.geometry(wid)
        left, right, top, _ = self.frame_extents(wid)
        if top == 0:
            raise ScenarioError("the window has no title bar")
        self.click(x + w + right - 12, y - top // 2)

    def wm_close(self, wid=None):
        """The window manager's close: of the active window by its key
        (openbox: Alt+F4), or of window `wid` as a taskbar or pager closes it."""
        if wid is None:
            self.key("alt+F4")
        else:
            self._x(["wmctrl", "-i", "-c", wid], check=True)

    # --- common paths --------------------------------------------------

    def copy_test_data(self, *names):
        """Copies files of tests/data into the data folder."""
        for n in names:
            shutil.copy(os.path.join(HERE, "..", "data", n), os.path.join(self.data, n))

    def open_month(self, mmyy):
        """Title screen > Continue > Open File mmyy > the main window; returns
        the main window's id."""
        self.wait_active(" ", START_TIMEOUT)
        self.key("Return")
        self.wait_title("Open File")
        self.type(mmyy)
        self.key("Return")
        return self.wait_title(MAIN_TITLE, 20)

    def open_sample(self):
        """Title screen > Continue > Open File "test" > the main window."""
        self.wait_active(" ", START_TIMEOUT)
        self.key("Return")
        self.wait_title("Open File")
        self.type("test")
        self.key("Return")
        self.wait_title(MAIN_TITLE, 20)

    def start_sample(self):
        """The sample copied in, the program started and the sample opened;
        returns the main window's id."""
        self.copy_sample()
        self.launch()
        self.open_sample()
        return self.wait_title(MAIN_TITLE)

    def start_month(self, typed, *names):
        """Files of tests/data copied in, the program started and the month
        opened as `typed` in Open File; returns the main window's id."""
        self.copy_test_data(*names)
        self.launch()
        return self.open_month(typed)

    def back_to(self, wid, what):
        """Waits until window `wid` is active again after `what`."""
        self.wait(lambda: self.active()[0] == wid, 10, f"{what} did not come back")

    def quit(self, within=2):
        """File > Quit, Yes: the program ends with status 0 within that many
        seconds."""
        self.key("alt+f", "q")
        self.wait_title("Quit")
        self.key("y")
        self.expect_exit(0, within=within)

    def finish_reconciliation(self, report_box):
        """After the reconciliation report's OK raised its first box
        (`report_box`, Add remarks?): No to the remarks, to the printout and
        to another reconciliation; back in the main window."""
        self.key("n")
        box = self.wait_new_active(report_box, " ")  # Print on Printer?
        self.key("n")
        self.wait_new_active(box, " ")               # Another Bank Reconciliation?
        self.key("n")
        self.wait_active(MAIN_TITLE)

    # --- what a person sees -------------------------------------------

    def screenshot(self, label):
        """Saves the whole screen as NN-label.png in the scenario's folder.

        The root window's dump holds the window manager's frames but not the
        programs' contents, so each mapped client window is dumped on its own
        and laid over it, bottom to top. A window under a modal one dumps as
        all black; it shows as it was last seen instead."""
        self._shot_no += 1
        path = os.path.join(self.shots, f"{self._shot_no:02d}-{label}.png")
        if self.env is None:
            return None
        width, height, pixels = xwd_pixels(self._x(["xwd", "-root", "-silent"]))
        stacking = self._x(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).decode()
        ids = stacking.split("#", 1)[1].replace(",", " ").split() if "#" in stacking else []
        for wid in ids:
            info = self._x(["xwininfo", "-id", wid]).decode()
            if "IsViewable" not in info:
                continue
            dump = self._x(["xwd", "-id", wid, "-silent"])
            if len(dump) < 100:
                continue  # the window went while it was dumped
            x, y, _, _ = self.geometry(wid)
            w, h, win = xwd_pixels(dump)
            if any(win):
                self._last_seen[wid] = (w, h, win)
            elif wid in self._last_seen and self._last_seen[wid][:2] == (w, h):
                win = self._last_seen[wid][2]
            for row in range(h):
                ty = y + row
                if not 0 <= ty < height:
                    continue
                left, right = max(0, x), min(width, x + w)
                if left >= right:
                    continue
                src = (row * w + (left - x)) * 3
                dst = (ty * width + left) * 3
                pixels[dst:dst + (right - left) * 3] = win[src:src + (right - left) * 3]
        with open(path, "wb") as f:
            f.write(png_bytes(width, height, pixels))
        return path


def xwd_pixels(raw):
    """(width, height, RGB bytes) of an X window dump of a TrueColor window."""
    fields = struct.unpack(">25I", raw[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bpp, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bpp not in (24, 32):
        raise ScenarioError(f"screenshots need a 24- or 32-bit screen, not {bpp}")
    step = bpp // 8
    masks = fields[14:17]
    data = raw[header_size + ncolors * 12:]

    def pos(mask):  # byte position of a colour within a pixel
        shift = (mask & -mask).bit_length() - 1
        return shift // 8 if byte_order == 0 else step - 1 - shift // 8

    pr, pg, pb = (pos(m) for m in masks)
    rgb = bytearray(width * height * 3)
    for y in range(height):
        line = data[y * bytes_per_line:y * bytes_per_line + width * step]
        out = y * width * 3
        rgb[out + 0:out + width * 3:3] = line[pr::step]
        rgb[out + 1:out + width * 3:3] = line[pg::step]
        rgb[out + 2:out + width * 3:3] = line[pb::step]
    return width, height, rgb


def png_bytes(width, height, rgb):
    rows = bytearray()
    for y in range(height):
        rows += b"\x00" + rgb[y * width * 3:(y + 1) * width * 3]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def main(cases):
    """Runs the scenario functions given, each on a fresh desktop; prints a
    closing line and exits non-zero when one failed."""
    only = sys.argv[1:]
    failed = 0
    passed = 0
    for case in cases:
        if only and case.__name__ not in only:
            continue
        start = time.monotonic()
        try:
            case()
        except Exception as e:  # a scenario failing in any way fails the test
            failed += 1
            print(f"FAIL {case.__name__} ({time.monotonic() - start:.1f} s): {e}", flush=True)
        else:
            passed += 1
            print(f"ok   {case.__name__} ({time.monotonic() - start:.1f} s)", flush=True)
    print(f"scenarios: {passed} passed, {failed} failed")
    print(f"screenshots in {artifacts_root()}")
    sys.exit(1 if failed else 0)

"""What a screen reader reads, through the desktop's own accessibility bus
(AT-SPI): the program runs with its own session bus and the at-spi bus
launcher, and the tree is read with gdbus as a screen reader reads it. The
entry screen's help message and the check register's column headings, both
painted, are read as text."""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, ScenarioError, main  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ROOT = "/org/a11y/atspi/accessible/root"


def _gdbus(address, dest, path, method, *args):
    r = subprocess.run(["gdbus", "call", "--address", address, "--dest", dest, "--object-path", path,
                        "--method", method, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
    if r.returncode != 0:
        raise ScenarioError(f"gdbus {method} on {path}: {r.stderr.decode(errors='replace').strip()}")
    return r.stdout.decode("utf-8", errors="replace")


def _text(reply):
    """The string of a reply like "(<'Help message'>,)"."""
    m = re.match(r"^\(<['\"](.*)['\"]>,\)\s*$", reply, re.S)
    if not m:
        return ""
    return m.group(1).encode("latin-1", "backslashreplace").decode("unicode_escape")


class AccessibilityBus:
    """A private session bus with the at-spi bus on it, for one program."""

    def __init__(self, env):
        self.env = dict(env)
        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=self.env, stdout=subprocess.PIPE, check=True, timeout=10).stdout.decode().split()
        self.session, self.daemon_pid = out[0], int(out[1])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session
        # Qt then talks to the bus without asking whether a screen reader runs.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while True:
            try:
                reply = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                        "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"], env=self.env,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=5).stdout.decode()
            except subprocess.TimeoutExpired:
                reply = ""
            m = re.match(r"^\('(.*)',\)", reply)
            if m:
                self.address = m.group(1)
                break
            if time.monotonic() > deadline:
                self.stop()
                raise ScenarioError("the accessibility bus did not start")
            time.sleep(0.1)

    def stop(self):
        if self.launcher.poll() is None:
            self.launcher.terminate()
            self.launcher.wait(5)
        try:
            os.kill(self.daemon_pid, 15)
        except ProcessLookupError:
            pass

    def prop(self, dest, path, name):
        return _text(_gdbus(self.address, dest, path, "org.freedesktop.DBus.Properties.Get",
                            "org.a11y.atspi.Accessible", name))

    def children(self, dest, path):
        reply = _gdbus(self.address, dest, path, "org.a11y.atspi.Accessible.GetChildren")
        return re.findall(r"\('([^']*)', (?:objectpath )?'([^']*)'\)", reply)

    def read_window(self, title, within=10.0):
        """Every name and description under the program's window `title`,
        as a screen reader finds them; waits for the window to be there."""
        deadline = time.monotonic() + within
        while True:
            for dest, app in self.children("org.a11y.atspi.Registry", ROOT):
                for d, path in self.children(dest, app):
                    if self.prop(d, path, "Name") == title:
                        return self._read(d, path)
            if time.monotonic() > deadline:
                raise ScenarioError(f"no window {title!r} on the accessibility bus")
            time.sleep(0.2)

    def _read(self, dest, path, depth=0, budget=None):
        budget = budget if budget is not None else [400]
        texts = []
        budget[0] -= 1
        if budget[0] < 0 or depth > 12:
            return texts
        for what in ("Name", "Description"):
            t = self.prop(dest, path, what)
            if t:
                texts.append(t)
        for d, p in self.children(dest, path):
            texts += self._read(d, p, depth + 1, budget)
        return texts


def _simple(text):
    return " ".join(text.split())


def test_help_and_register_heading_are_read():
    with Desktop("screenreader") as d:
        bus = AccessibilityBus(d.env)
        try:
            d.env = bus.env
            main_id = d.start_sample()
            d.key("alt+t", "a")
            d.wait_title("Enter/View Transactions")
            d.key("alt+h")
            d.wait_title("Help message")
            d.screenshot("help")
            read = [_simple(t) for t in bus.read_window("Help message")]
            for line in ("Enter checkbook transactions in numeric and chronological order.",
                         "To change months, select Exit and then New Month in the main menu."):
                if not any(line in t for t in read):
                    raise ScenarioError(f"the help message's line {line!r} is not read; read: {read}")
            d.key("Return")                   # Continue
            d.wait_title("Enter/View Transactions")
            d.key("Escape")
            d.back_to(main_id, "after the entry screen, the main window")

            d.key("alt+t", "c")
            d.wait_title("Print to:")
            d.key("alt+s", delay_ms=400)
            d.key_for_box("Return", title=None)   # OK: the register's view
            title = d.active_title()
            d.screenshot("register")
            read = [_simple(t) for t in bus.read_window(title)]
            heading = _simple("DATE       CAT  DESCRIPTION              CK#   CK AMOUNT  DEPOSIT  BALANCE")
            if not any(heading in t for t in read):
                raise ScenarioError(f"the register's heading is not read; read: {read[:20]}")
            d.key("Escape")
            d.back_to(main_id, "after the register, the main window")
        finally:
            bus.stop()


if __name__ == "__main__":
    main([test_help_and_register_heading_are_read])

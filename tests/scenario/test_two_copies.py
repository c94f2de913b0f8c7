"""Two copies of the program in one data folder: the second says the book is
open in another window and ends, touching nothing; the first goes on with
its book whole."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, ScenarioError, main, program_path  # noqa: E402

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden", "new_book")
SET = ["0126.dat", "PW26.dat", "pursew.opt", "recurpmt.dat"]


def window_of(d, pid):
    """The id of the shown window of process `pid` that is active, or None."""
    wid, _ = d.active()
    if wid is None:
        return None
    props = d._x(["xprop", "-id", wid, "_NET_WM_PID"]).decode()
    return wid if f"_NET_WM_PID(CARDINAL) = {pid}" in props else None


def test_a_second_copy_in_the_same_folder_says_so_and_ends():
    with Desktop("two-copies") as d:
        for name in SET:
            d.copy_file(os.path.join(GOLDEN, name))
        d.launch()
        main_id = d.open_month("0126")
        # A temporary of a save under way in the first copy: a start that
        # ran its recovery here would remove it.
        with open(os.path.join(d.data, ".PW26.dat.Ab12Cd"), "wb") as f:
            f.write(b"half a year")
        before = d.files()

        log = open(os.path.join(d.shots, "second.log"), "wb")
        second = subprocess.Popen([program_path()], cwd=d.data, env=d.env, stdout=log, stderr=subprocess.STDOUT)
        try:
            d.wait(lambda: window_of(d, second.pid) is not None or second.poll() is not None, 20,
                   "the second copy showed no window")
            if second.poll() is not None:
                raise ScenarioError(f"the second copy ended with status {second.returncode} without a word")
            box = window_of(d, second.pid)
            assert d.active_title() == " ", f"the second copy shows {d.active_title()!r}, not a message box"
            d.screenshot("second-copy-message")
            assert d.files() == before, "the second copy changed the data folder"
            d.key("Return")
            try:
                code = second.wait(5)
            except subprocess.TimeoutExpired:
                raise ScenarioError("the second copy did not end after its message")
            assert code == 1, f"the second copy ended with status {code}"
            assert box not in [wid for wid, _ in d.clients()]
        finally:
            if second.poll() is None:
                second.kill()
                second.wait()
            log.close()

        # The first copy goes on, its book whole and its temporary untouched.
        assert d.running(), "the first copy ended"
        assert d.files() == before, "the second copy changed the data folder"
        d.wait(lambda: d.active()[0] == main_id, 10, "the first copy's main window did not come back")
        d.key("alt+f", "s")                 # File > Save
        d.screenshot("first-copy-saved")
        d.quit()
        os.remove(os.path.join(d.data, ".PW26.dat.Ab12Cd"))
        assert sorted(os.listdir(d.data)) == sorted(SET), f"left: {sorted(os.listdir(d.data))}"
        for name in SET:
            with open(os.path.join(GOLDEN, name), "rb") as g:
                assert d.file_text(name).encode("latin-1") == g.read(), f"{name} changed"


def test_a_copy_started_after_the_first_was_killed_opens_the_book():
    with Desktop("two-copies-after-kill") as d:
        for name in SET:
            d.copy_file(os.path.join(GOLDEN, name))
        d.launch()
        d.open_month("0126")
        d.end()                             # killed: its lock ends with it
        d.launch()
        d.open_month("0126")
        d.screenshot("second-copy-open")
        d.quit()


if __name__ == "__main__":
    main([test_a_second_copy_in_the_same_folder_says_so_and_ends,
          test_a_copy_started_after_the_first_was_killed_opens_the_book])

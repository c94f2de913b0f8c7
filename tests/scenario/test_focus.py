"""After every screen and question closes, the main window is active again."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, ScenarioError, main  # noqa: E402

ROUNDS = 20


def change_country(d, main_id, letter):
    d.key("alt+o", "o")                   # Options > Country
    d.wait_title("Country Code")
    d.type(letter)
    d.key_for_box("Return")               # Save changes to Options now?
    d.key("y")


def change_account(d, main_id, n):
    d.key("alt+o", "a")                   # Options > Change Account or Bank Name
    d.wait_title("Create/Verify Checking Account")
    d.type(f"Household {n}")
    d.key_for_box("alt+o")                # OK: Save changes to Options now?
    d.key("y")


def expect_main_active(d, main_id, step):
    try:
        d.wait(lambda: d.active()[0] == main_id, 5, "the main window did not come back")
    except ScenarioError:
        d.screenshot(f"lost-focus-{step}")
        raise ScenarioError(f"after {step} the active window is {d.active_title()!r}, not the main window")


def rounds(name):
    with Desktop(name) as d:
        main_id = d.start_month("0102", "0102.dat", "PW02.dat")
        for n in range(1, ROUNDS + 1):
            change_country(d, main_id, "bu"[n % 2])
            expect_main_active(d, main_id, f"country change {n}")
            change_account(d, main_id, n)
            expect_main_active(d, main_id, f"account change {n}")
        d.screenshot("after-rounds")
        assert d.file_text("pursew.opt").startswith('"","B"'), d.file_text("pursew.opt")
        assert f'"Household {ROUNDS}"' in d.file_text("0102.dat").splitlines()[0]
        d.quit()


def test_country_and_account_twenty_times():
    rounds("focus")


def test_country_and_account_twenty_times_on_a_busy_machine():
    burners = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(os.cpu_count() or 2)]
    try:
        rounds("focus-busy")
    finally:
        for b in burners:
            b.kill()
            b.wait()


if __name__ == "__main__":
    main([test_country_and_account_twenty_times, test_country_and_account_twenty_times_on_a_busy_machine])

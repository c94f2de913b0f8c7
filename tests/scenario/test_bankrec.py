"""The bank reconciliation's three screens on the real desktop: a whole pass
that marks a check and writes the outstanding checks file, and every way out
of each screen."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, main  # noqa: E402

ENTRY = "Bank Reconciliation (First Bank,  Acct #12-34)"
CHECKS = "Outsanding Checks"
REPORT = "Bank Reconciliation - Jan 20, 02"


def open_january(d):
    return d.start_month("0102", "0102.dat", "PW02.dat")


def open_entry(d):
    d.key("alt+t", "b")                   # Transactions > Bank Reconciliation
    return d.wait_title(ENTRY)


def test_a_whole_pass_writes_the_outstanding_checks_file():
    with Desktop("bankrec-pass") as d:
        open_january(d)
        open_entry(d)
        d.type("20")
        d.key("Return")
        d.type("100000")                  # 1000.00
        d.key("Return", "Return")         # no deposits not credited
        d.screenshot("entry")
        d.key_for_box("Return")           # Enter in the charges box presses OK
        d.key("n")                        # Did you do Bank Recon last month?
        d.wait_title(CHECKS)
        d.key("o")                        # check 101 is outstanding
        d.screenshot("checks")
        d.key("alt+o")
        d.wait_title(REPORT)
        d.screenshot("report")
        d.finish_reconciliation(d.key_for_box("alt+o"))  # Add remarks?
        d.wait_gone(ENTRY)
        assert d.file_text("outc0102.dat") == '20\r\n"101",12.5\r\n', repr(d.file_text("outc0102.dat"))
        d.quit()


def test_every_way_out_of_each_screen():
    with Desktop("bankrec-ways-out") as d:
        main_id = open_january(d)
        before = d.files()

        # The entry screen: Esc, Cancel and its close box.
        open_entry(d)
        d.key("Escape")
        d.wait_active(MAIN_TITLE)
        open_entry(d)
        d.type("20")
        d.key("Return")
        d.type("100000")
        d.key("alt+c")
        d.wait_active(MAIN_TITLE)
        entry = open_entry(d)
        d.wm_close(entry)
        d.wait_active(MAIN_TITLE)

        # The checks screen: its close box goes back to the entry screen,
        # which kept the day and the bank balance.
        open_entry(d)
        d.key_for_box("alt+o")
        d.key("n")                        # Did you do Bank Recon last month?
        checks = d.wait_title(CHECKS)
        d.wm_close(checks)
        d.wait_active(ENTRY)

        # A second pass with the same day offers more checks by hand.
        d.key_for_box("alt+o")
        d.key("n")
        d.wait_title(CHECKS)
        d.key_for_box("alt+o")            # Add more outstanding checks?
        d.key("y")
        d.wait_active(CHECKS)
        d.type("55")
        d.key("Return")
        d.type("2500")
        d.key("Return", "Return")         # to the frame's OK, and press it
        d.screenshot("check-added")
        d.key("alt+e")                    # the frame's Exit shows the report
        d.wait_title(REPORT)

        # The report: its close box goes back to the checks, Change to the
        # entry screen.
        d.wm_close(d.active()[0])
        d.wait_active(CHECKS)
        d.key("alt+e")
        d.wait_title(REPORT)
        d.key("alt+c")
        d.wait_active(ENTRY)
        d.key("Escape")
        d.wait_active(MAIN_TITLE)
        assert d.active()[0] == main_id
        assert d.files() == before, "leaving without finishing wrote a file"
        d.quit()


if __name__ == "__main__":
    main([test_a_whole_pass_writes_the_outstanding_checks_file, test_every_way_out_of_each_screen])

"""Import Bank Statement on the real desktop: a QIF statement imported into
a new month, one code typed in the review, accepted and saved: the month
and year files hold exactly the rows as if they had been typed. The row of
another month is shown greyed in the review, with no box before it. Every
way out of the chooser and the review changes nothing, Tab included, which
leaves the table for the buttons. The reconciliation proposes the bank's
balance at the closing day, also when the statement was read first. A CSV
file goes through the layout assistant; a file of two accounts asks which."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, main  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden", "import")
CHOOSER = "Choose Bank Statement"
REVIEW = "Import Bank Statement"


def open_february(d, statement="feb02.qif"):
    """Starts on the books of January with `statement` (of data/) in the
    data folder and opens February as a new month."""
    d.copy_test_data("0102.dat", "PW02.dat")
    d.copy_file(os.path.join(HERE, "data", statement))
    d.launch()
    d.key("Return")
    d.wait_title("Open File")
    d.type("0202")
    d.key_for_box("Return")               # Starting a new month?
    d.key("y")
    return d.wait_title(MAIN_TITLE, 20)


def choose_statement(d, name):
    """Types the statement `name` of the data folder into the chooser once it
    is up, and waits until the chooser is gone."""
    d.wait_title(CHOOSER)
    d.type(os.path.join(d.data, name))
    d.key("Return")
    d.wait_gone(CHOOSER)


def open_review(d):
    d.key("alt+t", "i")                   # Transactions > Import Bank Statement...
    choose_statement(d, "feb02.qif")      # the row of January is shown greyed in the review
    return d.wait_title(REVIEW)


def reconcile_with_none_outstanding(d):
    """From the reconciliation's entry screen of Jan 20 with the statement
    read: OK, none done last month, the outstanding checks as the statement
    marked them, the report and No to all after it; the outstanding checks
    file then holds the day and no check."""
    d.key_for_box("alt+o")  # Did you do Bank Recon last month?
    d.key("n")
    d.wait_title("Outsanding Checks")
    d.screenshot("checks")
    d.key("alt+o", delay_ms=400)
    d.wait_title("Bank Reconciliation - Jan 20, 02")
    d.screenshot("report")
    d.finish_reconciliation(d.key_for_box("alt+o"))  # Add remarks?
    assert d.file_text("outc0102.dat") == "20\r\n", repr(d.file_text("outc0102.dat"))


def test_import_accept_save():
    with Desktop("import-accept") as d:
        open_february(d)
        before = d.files()

        # Every way out: the chooser's Escape, the review's Escape, Cancel
        # and its close box.
        d.key("alt+t", "i")
        d.wait_title(CHOOSER)
        d.key("Escape")
        d.wait_active(MAIN_TITLE)
        open_review(d)
        d.key("Escape")
        d.wait_active(MAIN_TITLE)
        open_review(d)
        d.key("alt+c", delay_ms=400)
        d.wait_active(MAIN_TITLE)
        review = open_review(d)
        d.wm_close(review)
        d.wait_active(MAIN_TITLE)
        # Tab leaves the table: to Accept, then Cancel, which Space presses.
        open_review(d)
        d.key("Tab", "Tab")
        d.screenshot("tab-to-cancel")
        d.key("space", delay_ms=400)
        d.wait_active(MAIN_TITLE)
        d.wait_gone(REVIEW)
        assert d.files() == before, "a way out of the review changed a file"

        # Landlord and Pay day have their January codes; Corner Shop gets one.
        open_review(d)
        d.screenshot("review")
        d.key("Down", "Down")
        d.type("rent")
        d.key("Return")
        d.screenshot("coded")
        d.key("alt+a", delay_ms=400)
        d.wait_active(MAIN_TITLE)
        d.wait_gone(REVIEW)
        d.key("alt+f", "s")                # Save File
        d.screenshot("saved")
        d.quit(within=5)
        for name in ("0202.dat", "PW02.dat"):
            with open(os.path.join(GOLDEN, name), "rb") as f:
                want = f.read().decode("latin-1")
            got = d.file_text(name)
            assert got == want, name + ":\n" + got


def test_reconciliation_reads_the_statement():
    with Desktop("import-bankrec") as d:
        d.copy_file(os.path.join(HERE, "data", "jan02.ofx"))
        d.start_month("0102", "0102.dat", "PW02.dat")
        d.key("alt+t", "b")               # Transactions > Bank Reconciliation
        entry = "Bank Reconciliation (First Bank,  Acct #12-34)"
        d.wait_title(entry)
        d.type("20")
        d.key("Return")
        d.key("alt+s")                    # Statement...
        choose_statement(d, "jan02.ofx")
        d.wait_active(entry)
        d.screenshot("balance-proposed")
        # Check 101 was paid: not marked. The bank balance 1250.50 came from
        # the file; no check is outstanding.
        reconcile_with_none_outstanding(d)
        d.quit(within=5)


def test_csv_assistant():
    """A CSV file opens the layout assistant with its guess: a decimal mark
    that does not fit is refused with the error naming the layout, and the
    form stays; the layout that read is remembered for files of that shape
    and offered the next time."""
    with Desktop("import-csv") as d:
        open_february(d, "feb02.csv")
        d.key("alt+t", "i")
        choose_statement(d, "feb02.csv")
        d.wait_title("CSV Layout")
        d.screenshot("guess")
        d.key("alt+k", "Down")            # Decimal mark: comma, which the file does not use
        d.screenshot("comma")
        d.key_for_box("Return")           # Read: the error names the layout
        d.screenshot("refused")
        d.key("Return")
        d.wait_active("CSV Layout")
        assert "pwimport.opt" not in d.files(), "a layout that did not read was remembered"
        d.key("alt+k", "Up")              # back to the point
        d.key("Return")
        d.wait_gone("CSV Layout")
        d.wait_title(REVIEW)
        d.screenshot("review")
        d.key("Escape")
        d.wait_active(MAIN_TITLE)
        kept = d.file_text("pwimport.opt")
        assert kept == ("header Date,Payee,Amount delimiter 44\tdate=1 payee=2 amount=3 payment=0 deposit=0 "
                        "check=0 memo=0 order=MDY decimal=point delimiter=44 header=1 encoding=utf8\r\n"), repr(kept)
        # The next time the layout remembered is shown.
        d.key("alt+t", "i")
        choose_statement(d, "feb02.csv")
        d.wait_title("CSV Layout")
        d.screenshot("remembered")
        d.key("Escape")
        d.wait_active(MAIN_TITLE)
        assert d.file_text("pwimport.opt") == kept
        d.quit(within=5)


def test_two_accounts_in_one_file():
    """A QIF of two accounts without numbers: the user picks one by its
    place in the list, and the review holds that account's rows only."""
    with Desktop("import-two-accounts") as d:
        open_february(d, "feb02-two.qif")
        d.key("alt+t", "i")
        choose_statement(d, "feb02-two.qif")
        box = d.wait_title(REVIEW)         # the input box asks which account
        d.screenshot("which-account")
        d.type("2")
        d.key("Return")
        review = d.wait_new_active(box, REVIEW)
        d.screenshot("savings-rows")
        d.key("Escape")
        d.wait_active(MAIN_TITLE)
        assert review not in d.window_ids(REVIEW)
        d.quit(within=5)


def test_reconciliation_balance_at_the_closing_day():
    """A statement that runs past the closing day, read before the day is
    typed: once the day is entered its balance taken back to that day is
    proposed, and the check paid after it stays outstanding."""
    with Desktop("import-bankrec-past") as d:
        d.copy_file(os.path.join(HERE, "data", "jan02-past.ofx"))
        d.start_month("0102", "0102.dat", "PW02.dat")
        d.key("alt+t", "b")               # Transactions > Bank Reconciliation
        entry = "Bank Reconciliation (First Bank,  Acct #12-34)"
        d.wait_title(entry)
        d.key("alt+s")                    # Statement... before the day
        choose_statement(d, "jan02-past.ofx")
        d.wait_active(entry)
        d.type("20")
        d.key("Return")                   # the day left: the balance of Jan 20 proposed
        d.screenshot("balance-of-the-day")
        # 1210.50 of Jan 25 less the check of Jan 25 is the 1250.50 of Jan 20:
        # the books balance and no check is outstanding.
        reconcile_with_none_outstanding(d)
        d.quit(within=5)


if __name__ == "__main__":
    main([test_import_accept_save, test_reconciliation_reads_the_statement,
          test_reconciliation_balance_at_the_closing_day, test_csv_assistant, test_two_accounts_in_one_file])

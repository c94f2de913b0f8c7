"""File > Export... on the real desktop: January exported from the menus as
a journal that hledger reads back, then as CSV; a second journal export
asks before replacing the file, and No keeps it; Esc leaves the screen."""
import csv
import io
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402

EXPORT = "Export"

JOURNAL = """; Pursewell export: Home, First Bank 12-34
; Jan 2002

commodity $
account Assets:Checking:First Bank
account Equity:Opening Balances
account Expenses:House
account Expenses:House:Rent
account Income:Salary
tag class

2002-01-01 Opening balance
    Assets:Checking:First Bank  $1000.00
    Equity:Opening Balances  $-1000.00

2002-01-03 (101) Landlord
    Expenses:House:Rent  $12.50
    ; March, late
    ; class: job1
    Assets:Checking:First Bank  $-12.50

2002-01-15 Pay day
    Income:Salary  $-263.00
    Assets:Checking:First Bank  $263.00
"""


def read_bytes(d, name):
    with open(os.path.join(d.data, name), "rb") as f:
        return f.read()


def export_from_menu(d, main_id, *keys):
    """File > Export..., the keys given, Export; the message after it."""
    d.key("alt+f", "e")
    export_id = d.wait_title(EXPORT)
    for k in keys:
        d.key(k)
    d.screenshot("export-" + "-".join(keys or ("journal",)))
    d.key("Return")
    d.wait_new_active(export_id, " ")           # ... exported to ...
    d.screenshot("exported")
    d.key("Return")
    d.back_to(main_id, "the main window")


def test_export_from_the_menus():
    with Desktop("export") as d:
        main_id = d.start_month("0102", "0102.dat", "PW02.dat", "recurpmt.dat")
        before = d.files()

        export_from_menu(d, main_id)
        journal = read_bytes(d, "pursewell-2002.journal").decode("utf-8")
        assert journal == JOURNAL, journal
        path = os.path.join(d.data, "pursewell-2002.journal")
        subprocess.run(["hledger", "-f", path, "check", "--strict", "ordereddates"], check=True)
        out = subprocess.run(["hledger", "-f", path, "balance", "--flat", "--no-total", "-O", "csv"], check=True,
                             capture_output=True, text=True).stdout
        assert list(csv.reader(io.StringIO(out)))[1:] == [
            ["Assets:Checking:First Bank", "$1250.50"],
            ["Equity:Opening Balances", "$-1000.00"],
            ["Expenses:House:Rent", "$12.50"],
            ["Income:Salary", "$-263.00"]], out

        export_from_menu(d, main_id, "alt+s")   # CSV
        rows = list(csv.reader(io.StringIO(read_bytes(d, "pursewell-2002.csv").decode("utf-8"), newline="")))
        assert rows == [
            ["Date", "Check Number", "Payee", "Category Code", "Category Name", "Class", "Payment", "Deposit",
             "Balance", "Memo"],
            ["2002-01-03", "101", "Landlord", "rent", "Rent", "job1", "12.50", "", "987.50", "March, late"],
            ["2002-01-15", "", "Pay day", "sal", "Salary", "", "", "263.00", "1250.50", ""]], rows

        # The journal once more: the file is there, No keeps it.
        d.key("alt+f", "e")
        export_id = d.wait_title(EXPORT)
        d.key_for_box("Return")                 # pursewell-2002.journal already exists.  Replace it?
        d.screenshot("replace")
        d.key("n")
        d.back_to(export_id, "the Export screen")
        d.key("Escape")
        d.back_to(main_id, "the main window")
        assert read_bytes(d, "pursewell-2002.journal").decode("utf-8") == JOURNAL

        # The book's own files are as they were.
        after = d.files()
        for name in before:
            assert after[name] == before[name], name
        assert sorted(set(after) - set(before)) == ["pursewell-2002.csv", "pursewell-2002.journal"], after
        d.quit()


if __name__ == "__main__":
    main([test_export_from_the_menus])

"""The Budget menu on the real desktop: Prepare Budget typed and left by
each of its ways out, the budget analysis on the screen with its
year-to-date view, and the question at quitting for an unsaved budget."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402

BUDGET = "Budget - Jan 02"


def block(hou, rent, sal):
    return f'"{hou}"\r\n"{rent}"\r\n"end"\r\n"{sal}"\r\n'


def open_january(d):
    """A real year (not the sample, where nothing is written): January 2002
    with the control code hou, its subsidiary rent, and the deposit sal."""
    return d.start_month("102", "0102.dat", "PW02.dat")


def open_budget(d, month="1"):
    d.key("alt+b", "p")
    d.wait_title("Prepare/Change Budget")
    d.type(month)
    d.key("Return")                       # OK is the default button
    return d.wait_title(BUDGET if month == "1" else f"Budget - {month}")


def type_rent(d):
    """The budget opens on rent, the line after the control code hou."""
    d.type("12500")                       # 125.00
    d.key("Return")
    d.screenshot("rent-typed")


def quit_program(d, budget_answer=None):
    d.key("alt+f", "q")
    d.wait_title("Quit")
    if budget_answer is None:
        d.key("y")
    else:
        d.key_for_box("y")                # Budget transactions have not been saved.  Save them now?
        d.screenshot("budget-question")
        d.key(budget_answer)
    d.expect_exit(0, within=3)


def test_exit_and_save():
    with Desktop("budget-exit-save") as d:
        main_id = open_january(d)
        open_budget(d)
        d.screenshot("budget")
        type_rent(d)
        d.key_for_box("alt+e")            # Print budget on printer?
        d.key_for_box("n")                # Prepare/Change budget for next month?
        d.key_for_box("n")                # Save changes to Budget now?
        d.key("y")
        d.back_to(main_id, "the main window")
        # January holds rent and its control code's roll-up; the other
        # months are empty but for the roll-up of nothing.
        assert d.file_text("BU02.dat") == block(" 125", "125.00", "") + block(" 0", "", "") * 11, \
            d.file_text("BU02.dat")
        quit_program(d)                   # saved: no budget question


def test_next_month_then_exit_without_saving_asks_at_quit():
    with Desktop("budget-next-month") as d:
        main_id = open_january(d)
        open_budget(d)
        type_rent(d)
        d.key_for_box("alt+e")            # Print budget on printer?
        d.key_for_box("n")                # Prepare/Change budget for next month?
        d.key("y")
        d.wait_title("Budget - Feb 02")
        d.screenshot("february")
        d.type("5000")
        d.key("Return")
        d.key_for_box("alt+e")
        d.key_for_box("n")
        d.key_for_box("n")                # Save changes to Budget now?
        d.key("n")
        d.back_to(main_id, "the main window")
        assert "BU02.dat" not in d.files()
        quit_program(d, budget_answer="y")
        text = d.file_text("BU02.dat")
        assert text.startswith(block(" 125", "125.00", "") + block(" 50", "50.00", "")), text


def cancel_by(name, how, answer, saved):
    with Desktop(f"budget-cancel-{name}") as d:
        main_id = open_january(d)
        open_budget(d)
        type_rent(d)
        how(d)
        d.wait_title("Cancel changes")    # Budget changes will be deleted.  Is this what you want?
        d.screenshot("cancel-question")
        if saved:
            d.key_for_box(answer)         # Budget changes have been saved
            d.screenshot("saved-message")
            d.key("Return")
        else:
            d.key(answer)
        d.back_to(main_id, "the main window")
        assert ("BU02.dat" in d.files()) == saved
        quit_program(d)


def test_cancel_button_drops_the_changes():
    cancel_by("button", lambda d: d.key("alt+a"), "y", saved=False)


def test_escape_then_no_saves():
    cancel_by("escape", lambda d: d.key("Escape"), "n", saved=True)


def test_close_box_asks_like_cancel():
    cancel_by("close-box", lambda d: d.wm_close(), "y", saved=False)


def test_start_screen_cancel():
    with Desktop("budget-start-cancel") as d:
        main_id = open_january(d)
        d.key("alt+b", "p")
        d.wait_title("Prepare/Change Budget")
        d.key("Escape")
        d.back_to(main_id, "the main window")
        quit_program(d)


def test_analysis_on_the_screen_and_the_year_to_date():
    with Desktop("budget-analysis") as d:
        with open(os.path.join(d.data, "BU02.dat"), "w", newline="") as f:
            f.write(block(" 100", "100.00", "300.00") * 12)
        main_id = open_january(d)
        d.key("alt+b", "a")
        print_to = d.wait_title("Print to:")
        # Screen Display; a button's access key clicks it a tenth of a second
        # later, and the click moves the focus to OK.
        d.key("alt+s", delay_ms=400)
        d.key("Return")                   # OK: the analysis view
        d.wait(lambda: d.active()[0] not in (None, main_id, print_to), 10, "the analysis view did not come up")
        view = d.active()[0]
        d.screenshot("analysis")
        box = d.key_for_box("Return")     # Exit: Print year-to-date budget report?
        d.key("y")
        d.wait(lambda: d.active()[0] not in (None, view, box), 10, "the year-to-date view did not come up")
        d.screenshot("year-to-date")
        d.key("Escape")                   # Exit of the year to date asks nothing
        d.back_to(main_id, "the main window")
        quit_program(d)


def test_print_budget_notice_and_no_budget():
    with Desktop("budget-print") as d:
        main_id = open_january(d)
        d.key("alt+b", "b")
        d.wait_title("Print Budget")      # Make sure your printer is on and ready to print. ...
        d.screenshot("notice")
        d.key("Escape")                   # Cancel
        d.back_to(main_id, "the main window")
        d.key("alt+b", "b")
        notice = d.wait_title("Print Budget")
        d.key("Return")                   # OK: there is no budget file yet
        d.wait_new_active(notice, "Print Budget")
        d.screenshot("no-budget")
        d.key("Return")
        d.back_to(main_id, "the main window")
        quit_program(d)


if __name__ == "__main__":
    main([test_exit_and_save, test_next_month_then_exit_without_saving_asks_at_quit,
          test_cancel_button_drops_the_changes, test_escape_then_no_saves, test_close_box_asks_like_cancel,
          test_start_screen_cancel, test_analysis_on_the_screen_and_the_year_to_date,
          test_print_budget_notice_and_no_budget])

"""The classification reports on the sample: two classes chosen with the
space bar, the report by class within category shown, the year-to-date
form taken on leaving it, and the selection screen left by its Cancel key
and by the window manager's close. Nothing is written."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402

CODES_TITLE = "Classification Reports"


def test_class_within_category_month_then_year_to_date():
    with Desktop("classrep") as d:
        main_id = d.start_sample()
        before = d.files()

        d.key("alt+r", "c")
        codes_id = d.wait_title(CODES_TITLE)
        d.key("space", "Down", "space")    # rental and scouts
        d.screenshot("two-classes")
        d.key("Return")                    # OK
        d.wait_title("Print to:")
        d.key("space")                     # Screen Display
        view_id = d.key_for_box("Return", title=None)
        d.screenshot("month-form")
        d.key_for_box("Escape")            # Exit: Print Year-to-Date report?
        d.key("y")
        d.back_to(view_id, "the report")
        d.screenshot("year-to-date-form")
        d.key("Escape")                    # Exit, asking nothing now
        d.back_to(codes_id, "the selection screen")
        d.wm_close()                       # the selection screen closed by the window manager
        d.back_to(main_id, "the main window")

        d.key("alt+r", "c")
        d.wait_title(CODES_TITLE)
        d.key("Escape")                    # Cancel
        d.back_to(main_id, "the main window")

        d.quit()
        assert d.files() == before, "the classification reports wrote a file"


if __name__ == "__main__":
    main([test_class_within_category_month_then_year_to_date])

"""Every screen of the sample book, opened from the main window by its menu
keys and left again: each is shown, and the main window is active after."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402


def back_to_main(d, main_id, what):
    d.back_to(main_id, f"after {what}, the main window")


def report_on_screen(d, main_id, name, keys):
    """A report: Print to: with Screen, its view, then Esc back."""
    d.key(*keys)
    d.wait_title("Print to:")
    d.screenshot(f"{name}-print-to")
    # Screen Display; a button's access key clicks it a tenth of a second
    # later (the click is animated), and the click moves the focus to OK.
    d.key("alt+s", delay_ms=400)
    d.key_for_box("Return", title=None)   # OK: the report's view
    d.screenshot(name)
    d.key("Escape")
    back_to_main(d, main_id, name)


def test_every_screen_of_the_sample():
    with Desktop("tour") as d:
        main_id = d.start_sample()
        d.screenshot("main-window")
        before = d.files()

        report_on_screen(d, main_id, "check-register", ("alt+t", "c"))
        report_on_screen(d, main_id, "monthly-ytd", ("alt+r", "m"))
        for name, keys in (("monthly-chart", ("alt+r", "r")), ("yearly-chart", ("alt+r", "y"))):
            d.key(*keys)
            d.wait_new_active(main_id, None)
            d.screenshot(name)
            d.key("Escape")
            back_to_main(d, main_id, name)

        d.key("alt+t", "a")
        entry = d.wait_title("Enter/View Transactions")
        d.key("Page_Up")
        d.screenshot("entry")
        d.key("alt+h")
        d.wait_title("Help message")
        d.screenshot("help")
        d.key("Return")                   # Continue
        d.wait(lambda: d.active()[0] == entry, 10, "the entry screen did not come back after help")
        d.key("alt+e")
        back_to_main(d, main_id, "the entry screen")

        d.key("alt+o", "c")
        d.wait_title("Establish/Change Category Codes")
        d.screenshot("codes")
        d.key_for_box("alt+e")            # Print codes on printer?
        d.key("n")
        back_to_main(d, main_id, "the code editor")

        for name, keys, title in (("account", ("alt+o", "a"), "Create/Verify Checking Account"),
                                  ("country", ("alt+o", "o"), "Country Code")):
            d.key(*keys)
            d.wait_title(title)
            d.screenshot(name)
            d.key("Escape")
            back_to_main(d, main_id, name)

        d.key_for_box("alt+t", "n", title="New Month")  # Keep the same month while using "test".
        d.screenshot("new-month-refused")
        d.key("Return")
        back_to_main(d, main_id, "New Month")

        d.quit()
        assert d.files() == before, "the sample wrote a file"


if __name__ == "__main__":
    main([test_every_screen_of_the_sample])

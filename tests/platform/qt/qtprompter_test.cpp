// The desktop prompter shows real message boxes and input boxes: each case
// opens one, checks what it shows and answers it as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest/QTest>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qtprompter.h"
#include "platform/qt/qttestapp.h"

namespace pw {
namespace {

// Opens the prompter's message and input boxes for real and answers each from a callback armed
// before the call, since Message, Ask and Input return only once their box is closed. Where the
// look of a box matters, the callback copies it out and the test compares it after the call. The
// message boxes are rows of one table run by a parameterized test; the single tests cover Enter at
// a default button, Latin-1 text going in and out, refused characters, cancelling and empty input.
struct ShownBox {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  Qt::TextFormat format = Qt::AutoText;
};

// One row holds what goes into Message, what the box must then show, how it is answered and what
// must come back. The name becomes part of the test's name and of the screenshot's, so it must be
// unique and made of letters and digits.
struct MessageCase {
  const char* name;
  MessageSpec spec;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;
  QString title;
  QMessageBox::StandardButton click;  // NoButton: press Esc
  Answer answer;
};

class QtPrompterMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QtPrompterMessage, ShowsTheBoxAndReturnsTheButton) {
  const MessageCase& c = GetParam();
  ShownBox shown;
  test::WhenModal<QMessageBox>([&](QMessageBox* box) {
    // The values stand in the order of ShownBox's fields. standardButton turns the pointer to the
    // default button into its enum value, or NoButton when the box has none.
    shown = {box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
             box->standardButton(box->defaultButton()), box->textFormat()};
    test::SaveScreenshot(*box, std::string("message-") + c.name);
    if (c.click == QMessageBox::NoButton) {
      // Esc is left to the box, which picks the button it stands for: Cancel in
      // OkCancelEscIsCancel, and Ok in OkInformationLatin1, where Ok is the only button.
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(box, &esc);
    } else {
      // button() gives null for a button the box does not have, so a row's click must be one of
      // its buttons.
      box->button(c.click)->click();
    }
  });
  QtPrompter prompter;
  EXPECT_EQ(prompter.Message(c.spec), c.answer);
  EXPECT_EQ(shown.text, QString::fromLatin1(c.spec.text));
  EXPECT_EQ(shown.title, c.title);
  EXPECT_EQ(shown.icon, c.icon);
  EXPECT_EQ(shown.buttons, c.buttons);
  EXPECT_EQ(shown.defaultButton, c.defaultButton);
  // Plain text keeps a message from being read as markup, which Qt's automatic format would do for
  // text that looks like HTML.
  EXPECT_EQ(shown.format, Qt::PlainText);
}

using MB = QMessageBox;
// The number in each spec picks the default button, counted from 1: 2 of Yes, No, Cancel is No,
// while 3 of Yes, No is past the end and falls back to Yes. An empty title is shown as a single
// blank.
const MessageCase kMessageCases[] = {
    {"OkExclamation", {"Disk is full or write protected", Buttons::Ok, Icon::Exclamation, 1, ""}, MB::Warning,
     MB::Ok, MB::Ok, " ", MB::Ok, Answer::Ok},
    {"OkCancelQuestionTwoParagraphs",
     {"There was a problem printing to your printer.\n\nMake sure your printer is on and ready to print.",
      Buttons::OkCancel, Icon::Question, 1, ""},
     MB::Question, MB::Ok | MB::Cancel, MB::Ok, " ", MB::Cancel, Answer::Cancel},
    {"OkCancelEscIsCancel", {"Floppy disk is not ready.", Buttons::OkCancel, Icon::Question, 1, ""}, MB::Question,
     MB::Ok | MB::Cancel, MB::Ok, " ", MB::NoButton, Answer::Cancel},
    {"YesNoWithTitle", {"Are you sure?", Buttons::YesNo, Icon::None, 1, "Quit"}, MB::NoIcon, MB::Yes | MB::No,
     MB::Yes, "Quit", MB::Yes, Answer::Yes},
    {"YesNoCancelDefaultSecond", {"Print codes on printer?", Buttons::YesNoCancel, Icon::Question, 2, ""},
     MB::Question, MB::Yes | MB::No | MB::Cancel, MB::No, " ", MB::No, Answer::No},
    {"YesNoCancelDefaultThird", {"Save?", Buttons::YesNoCancel, Icon::Question, 3, ""}, MB::Question,
     MB::Yes | MB::No | MB::Cancel, MB::Cancel, " ", MB::Cancel, Answer::Cancel},
    {"OkInformationLatin1", {"Balance \xA3" "12.50", Buttons::Ok, Icon::Information, 1, "Caf\xE9"},
     MB::Information, MB::Ok, MB::Ok, QString::fromUtf8("Café"), MB::NoButton, Answer::Ok},
    {"DefaultOutOfRangeIsFirst", {"Delete?", Buttons::YesNo, Icon::Question, 3, ""}, MB::Question, MB::Yes | MB::No,
     MB::Yes, " ", MB::No, Answer::No},
};

// The rows' names replace the running numbers, so a failure reads as .../OkExclamation and not as
// .../0.
INSTANTIATE_TEST_SUITE_P(Cases, QtPrompterMessage, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A question whose default button is No (deleting a year's files): Enter
// answers No.
TEST(QtPrompter, EnterAtAQuestionWithNoAsItsDefaultAnswersNo) {
  test::WhenModal<QMessageBox>([](QMessageBox* box) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the box and not to a button, so the answer comes from the default that the 2
    // in the spec chose.
    QApplication::sendEvent(box, &enter);
  });
  EXPECT_EQ(QtPrompter().Message({"All files for 03 will be deleted.\n\nAre you sure?", Buttons::YesNo,
                                  Icon::Question, 2, ""}),
            Answer::No);
}

TEST(QtPrompter, PoundSignIsShownAsPound) {
  QString text;
  test::WhenModal<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  // The literal is split because a hex escape takes in every hex digit after it and would swallow
  // the 5.
  QtPrompter().Ask("Total \xA3" "5.00");
  EXPECT_EQ(text, QString::fromUtf8("Total £5.00"));
}

struct ShownInput {
  QString label;
  QString title;
  QString text;
};

TEST(QtPrompter, InputReturnsTheTypedLineInLatin1) {
  ShownInput shown;
  test::WhenModal<QInputDialog>([&](QInputDialog* dialog) {
    // The box is read before setTextValue, which replaces the suggested "hou".
    shown = {dialog->labelText(), dialog->windowTitle(), dialog->textValue()};
    dialog->setTextValue(QString::fromUtf8("Groceries £"));
    dialog->accept();
  });
  QtPrompter prompter;
  // The pound sign comes back as the single byte A3, not as the two bytes it has in UTF-8.
  EXPECT_EQ(prompter.Input("Enter Name of New Code", "", "hou"), std::optional<std::string>("Groceries \xA3"));
  EXPECT_EQ(shown.label, QStringLiteral("Enter Name of New Code"));
  EXPECT_EQ(shown.title, QStringLiteral(" "));
  EXPECT_EQ(shown.text, QStringLiteral("hou"));
}

// The input box asks for a new code's name, which a data file keeps: a key
// or a paste the file cannot hold is refused with the prompter's own beep.
class CountingQtPrompter : public QtPrompter {
 public:
  // Counts in place of sounding, so the test can tell how many refusals there were and when.
  void Beep() override { ++beeps; }
  int beeps = 0;
};

TEST(QtPrompter, InputRefusesWhatNoFileCanHoldWithABeep) {
  CountingQtPrompter prompter;
  int beepsAfterKey = -1;
  test::WhenModal<QInputDialog>([&](QInputDialog* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    edit->setFocus();
    // Puts the cursor behind "Caf" with nothing selected, so the first key adds to the text and
    // does not replace it.
    edit->end(false);
    for (const char* c : {"\u00E9", "\u20AC", "\u00FC"}) {
      // The line edit inserts the event's text, so the key code can stay unknown. Latin-1 has
      // bytes for é and ü but none for the euro sign, which is the one key refused.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(c));
      QApplication::sendEvent(edit, &press);
    }
    // Read before the paste, so the beep for the key and the beep for the paste can be told apart.
    beepsAfterKey = prompter.beeps;
    // The paste mixes a blank, a Polish letter that Latin-1 lacks and a pound sign. Only the
    // letter is dropped, so the line grows from "Caféü" to "Caféü £" with one more beep.
    QApplication::clipboard()->setText(QString::fromUtf8(" \u0142\u00A3"));
    QTest::keySequence(edit, QKeySequence::Paste);
    dialog->accept();
  });
  EXPECT_EQ(prompter.Input("Enter Name of New Code", "", "Caf"), std::optional<std::string>("Caf\xE9\xFC \xA3"));
  EXPECT_EQ(beepsAfterKey, 1);
  EXPECT_EQ(prompter.beeps, 2);
}

TEST(QtPrompter, InputCancelledIsNothing) {
  QString title;
  test::WhenModal<QInputDialog>([&](QInputDialog* dialog) {
    title = dialog->windowTitle();
    dialog->reject();
  });
  EXPECT_EQ(QtPrompter().Input("Name?", "New Code", ""), std::nullopt);
  EXPECT_EQ(title, QStringLiteral("New Code"));
}

TEST(QtPrompter, EmptyInputIsAnEmptyLineNotACancel) {
  test::WhenModal<QInputDialog>([](QInputDialog* dialog) { dialog->accept(); });
  // An accepted empty box gives an optional holding "", a cancelled one gives nullopt, so a caller
  // has to test the optional itself and not the length of the text.
  EXPECT_EQ(QtPrompter().Input("Name?", "", ""), std::optional<std::string>(""));
}

}  // namespace
}  // namespace pw

// The guard of the text fields: every way text comes into a field (a key, the
// paste key, the paste of a menu, an input method) lets in only what
// a data file can hold, and beeps once when it left something out. (A drop
// and a middle-click paste end in the same edit as the paste of the menu.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QtTest/QTest>

#include "platform/qt/filetextguard.h"
#include "platform/qt/qttestapp.h"
#include "testing/scriptedprompt.h"

namespace pw {
namespace {

enum class Way { Key, PasteKey, PasteMenu, InputMethod };

const char* WayName(Way w) {
  switch (w) {
    case Way::Key: return "Key";
    case Way::PasteKey: return "PasteKey";
    case Way::PasteMenu: return "PasteMenu";
    case Way::InputMethod: return "InputMethod";
  }
  return "";
}

// Puts `text` into `edit` at its cursor the way `way` does.
void Put(QLineEdit* edit, Way way, const QString& text) {
  switch (way) {
    case Way::Key: {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
      QApplication::sendEvent(edit, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
      QApplication::sendEvent(edit, &release);
      return;
    }
    case Way::PasteKey:
      QApplication::clipboard()->setText(text);
      QTest::keySequence(edit, QKeySequence::Paste);
      return;
    case Way::PasteMenu:
      QApplication::clipboard()->setText(text);
      edit->paste();
      return;
    case Way::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(edit, &commit);
      return;
    }
  }
}

struct CharCase {
  const char* name;
  const char* utf8;
  bool held;
};

const CharCase kChars[] = {
    {"Euro", "\u20AC", false},       {"EmDash", "\u2014", false},   {"LWithStroke", "\u0142", false},
    {"Han", "\u4E2D", false},        {"Emoji", "\U0001F600", false}, {"DoubleQuote", "\"", false},
    {"EAcute", "\u00E9", true},      {"UUmlaut", "\u00FC", true},   {"Pound", "\u00A3", true},
    {"Comma", ",", true},
};

class GuardedField : public ::testing::TestWithParam<std::tuple<CharCase, Way>> {
 protected:
  GuardedField() : prompter([](const std::string& what) { ADD_FAILURE() << what; }) {
    edit.setText("ab");
    GuardFileText(&edit, prompter);
    edit.show();
    edit.setFocus();
    edit.setCursorPosition(1);
  }
  ScriptedPrompter prompter;
  QLineEdit edit;
};

TEST_P(GuardedField, HoldsOnlyWhatAFileCanAndBeepsOnceForTheRest) {
  const auto& [c, way] = GetParam();
  const QString ch = QString::fromUtf8(c.utf8);
  // A key types one character; every other way brings a text around it.
  const QString text = way == Way::Key ? ch : QStringLiteral("x") + ch + QStringLiteral("y");
  Put(&edit, way, text);
  const QString kept = way == Way::Key ? QString() : QStringLiteral("xy");
  const QString expected = QStringLiteral("a") + (c.held ? text : kept) + QStringLiteral("b");
  EXPECT_EQ(edit.text().toStdString(), expected.toStdString());
  EXPECT_EQ(prompter.asked(), c.held ? std::vector<std::string>{} : std::vector<std::string>{"(beep)"});
  EXPECT_EQ(edit.cursorPosition(), 1 + (c.held ? text.size() : kept.size())) << "the cursor stays after what went in";
}

INSTANTIATE_TEST_SUITE_P(Cases, GuardedField,
                         ::testing::Combine(::testing::ValuesIn(kChars),
                                            ::testing::Values(Way::Key, Way::PasteKey, Way::PasteMenu,
                                                              Way::InputMethod)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + WayName(std::get<1>(info.param));
                         });

// Control characters: a key that would type one (Ctrl with a letter, Esc)
// is an editing key, never text, and needs no beep; in a paste they are left
// out with the beep.
TEST(GuardedFieldControls, AControlKeyTypesNothingAndAPastedOneIsLeftOut) {
  ScriptedPrompter prompter([](const std::string& what) { ADD_FAILURE() << what; });
  QLineEdit edit("ab");
  GuardFileText(&edit, prompter);
  Put(&edit, Way::Key, QStringLiteral("\x01"));
  EXPECT_EQ(edit.text(), QStringLiteral("ab"));
  EXPECT_TRUE(prompter.asked().empty());
  for (const char* control : {"\t", "\x01", "\x7F", "\xC2\x80", "\r\n"}) {
    SCOPED_TRACE(control);
    edit.setText("ab");
    edit.setCursorPosition(1);
    Put(&edit, Way::PasteMenu, QStringLiteral("x") + QString::fromUtf8(control) + QStringLiteral("y"));
    EXPECT_EQ(edit.text(), QStringLiteral("axyb"));
  }
  EXPECT_EQ(prompter.beeps(), 5);
}

// The paste key is told once even when the field's own rule then refuses
// the whole paste (a box of digits with a validator).
TEST(GuardedFieldControls, APasteAFieldsOwnRuleRefusesIsToldOnce) {
  ScriptedPrompter prompter([](const std::string& what) { ADD_FAILURE() << what; });
  QLineEdit edit("12");
  edit.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-.0-9]*")), &edit));
  GuardFileText(&edit, prompter);
  Put(&edit, Way::PasteKey, QString::fromUtf8("5\u20AC"));
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  EXPECT_EQ(prompter.beeps(), 1);
  Put(&edit, Way::PasteKey, QStringLiteral("5"));
  EXPECT_EQ(edit.text(), QStringLiteral("125"));
  EXPECT_EQ(prompter.beeps(), 1);
}

// A text the program shows (read from a file) is not judged, only what the
// user adds to it; a field that only shows a text takes no keys at all.
TEST(GuardedFieldControls, TheProgramsOwnTextAndReadOnlyFieldsAreLeftAlone) {
  ScriptedPrompter prompter([](const std::string& what) { ADD_FAILURE() << what; });
  QLineEdit edit;
  GuardFileText(&edit, prompter);
  edit.setText(QStringLiteral("a\tb"));
  Put(&edit, Way::Key, QStringLiteral("c"));
  EXPECT_EQ(edit.text(), QStringLiteral("a\tbc"));
  Put(&edit, Way::PasteMenu, QString::fromUtf8("d\u20AC"));
  EXPECT_EQ(edit.text(), QStringLiteral("a\tbcd"));
  EXPECT_EQ(prompter.beeps(), 1);
  QLineEdit shown(QStringLiteral("Total"));
  shown.setReadOnly(true);
  GuardFileText(&shown, prompter);
  Put(&shown, Way::Key, QString::fromUtf8("\u20AC"));
  EXPECT_EQ(prompter.beeps(), 1);
}

}  // namespace
}  // namespace pw

// Every text field of every screen the menus open takes only what the data
// files can hold: characters beyond Latin-1, the double quote and control
// characters typed or pasted are refused with a beep, and the Latin-1
// letters the files keep go in as typed. The screens are those of the
// screen walk (support/screenwalk.h), so a field added to a screen or a
// command added to the menu table is checked without a change here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <set>
#include <string>

#include "platform/qt/qttestapp.h"
#include "support/screenwalk.h"

namespace pw {
namespace {

// The characters no data file can hold: the euro sign, an em dash, a Polish
// l, a Chinese character, an emoji (two UTF-16 units) and a double quote.
const char* const kRefused[] = {"\u20AC", "\u2014", "\u0142", "\u4E2D", "\U0001F600", "\""};

void SendKey(QLineEdit* edit, const QString& text, Qt::Key key = Qt::Key_unknown,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(edit, &release);
}

void PasteKey(QLineEdit* edit, const QString& clip) {
  QApplication::clipboard()->setText(clip);
  SendKey(edit, QStringLiteral("\x16"), Qt::Key_V, Qt::ControlModifier);
}

// The name a field is known by: its window's and its own control name (the
// edit field of the code editor's lists by the list's name).
std::string FieldName(QLineEdit* edit) {
  QString own = edit->objectName();
  if (own.isEmpty() && edit->parentWidget()) own = edit->parentWidget()->objectName();
  return edit->window()->objectName().toStdString() + "/" + own.toStdString();
}

class TextFields : public test::ScreenWalk {
 protected:
  // Types and pastes each refused character into every field that takes
  // keys, then checks what the field holds and that one beep told each.
  void Check(QWidget* window) {
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
      if (edit->isReadOnly() || !edit->isEnabled() || edit->window() != window) continue;
      const std::string name = FieldName(edit);
      SCOPED_TRACE(name);
      fields.insert(name);
      for (const char* c : kRefused) {
        SCOPED_TRACE(c);
        const QString before = edit->text();
        const int beeps = prompter.beeps;
        SendKey(edit, QString::fromUtf8(c));
        EXPECT_EQ(edit->text().toStdString(), before.toStdString()) << "typed";
        EXPECT_EQ(prompter.beeps, beeps + 1) << "typed";
        PasteKey(edit, QString::fromUtf8(c));
        EXPECT_EQ(edit->text().toStdString(), before.toStdString()) << "pasted";
        EXPECT_EQ(prompter.beeps, beeps + 2) << "pasted";
      }
      // A control character: as a key it is an editing key that types
      // nothing and needs no beep; in a paste it is refused with the beep.
      const QString before = edit->text();
      const int beeps = prompter.beeps;
      SendKey(edit, QStringLiteral("\x01"));
      EXPECT_EQ(edit->text().toStdString(), before.toStdString()) << "control key";
      EXPECT_EQ(prompter.beeps, beeps) << "control key";
      PasteKey(edit, QStringLiteral("\t"));
      EXPECT_EQ(edit->text().toStdString(), before.toStdString()) << "pasted tab";
      EXPECT_EQ(prompter.beeps, beeps + 1) << "pasted tab";
      if (kTextFields.count(name)) CheckLatin1Kept(edit);
    }
  }

  // The letters the files keep go in as typed, and a paste keeps them while
  // leaving out, with one beep, what the files cannot hold.
  void CheckLatin1Kept(QLineEdit* edit) {
    const int beeps = prompter.beeps;
    edit->setFocus();
    edit->end(false);
    for (const char* c : {"é", "ü", "£"}) SendKey(edit, QString::fromUtf8(c));
    EXPECT_TRUE(edit->text().endsWith(QString::fromUtf8("éü£"))) << edit->text().toStdString();
    EXPECT_EQ(prompter.beeps, beeps);
    edit->end(false);
    PasteKey(edit, QString::fromUtf8("Café — Bär€"));
    EXPECT_TRUE(edit->text().endsWith(QString::fromUtf8("Café  Bär")) || edit->maxLength() < 30)
        << edit->text().toStdString();
    EXPECT_EQ(prompter.beeps, beeps + 1);
  }

  // The fields that keep a text as typed (not an amount, a day or a code).
  // The entry screen's payee and memo are typed into where the screen's
  // field flow puts the focus: the entry screen's own tests type them.
  const std::set<std::string> kTextFields = {"Checkacct/txtNameacct", "Checkacct/txtBank", "Checkacct/txtAcct",
                                             "catcode/cboPayments",   "catcode/cboDeposits", "Recurpmt/txtPayee",
                                             "Searchby/txtDescription"};

  std::set<std::string> fields;  // every field checked, by FieldName
};

TEST_F(TextFields, EveryFieldOfTheMenusRefusesWhatNoFileCanHoldAndSaysSo) {
  const test::ScreenVisit check = [this](QWidget* w) { Check(w); };
  WalkMenus(check);
  WalkStartWindows(check);
  for (const char* field :
       {"Checkacct/txtNameacct", "Checkacct/txtBank", "Checkacct/txtAcct", "Checkacct/txtBal", "catcode/cboPayments",
        "catcode/cboDeposits", "Check/txtPayto", "Check/txtMemo", "Check/txtCheck", "Check/txtCode",
        "Check/txtClass", "Check/txtAmount", "Check/txtDate", "Country/Text1", "Deletefiles/Text1", "mmyy/Text1",
        "mmyy/Text2",
        "Recurpmt/txtCode", "Recurpmt/txtPayee", "Recurpmt/txtAmount", "Searchby/txtCatCode",
        "Searchby/txtDescription", "Searchby/txtClassCode", "Searchby/txtFrom", "Searchby/txtTo", "Bankrecon/txtDate",
        "Bankrecon/txtBankbal", "Bankrecon/txtNobank", "Bankrecon/txtNocheckbook", "Outchecks/txtCheck",
        "Outchecks/txtAmount", "Budgetstart/Text1", "Budgetprep/txtPayments", "Budgetprep/txtDeposits"})
    EXPECT_TRUE(fields.count(field)) << field << " was not reached";
}

}  // namespace
}  // namespace pw

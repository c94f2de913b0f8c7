// What the tests of the entry screen share: the default book with its
// context, and the screen driven with keys as a user types, each key going
// to whichever widget has the focus at the time.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "support/testsupport.h"
#include "transactions/checkview.h"
#include "transactions/fixture.h"

namespace pw::test {

// The screen fixture over the default book; b and p are its book and
// prompter.
class EntryContextTest : public ScreenTest {
 protected:
  EntryContextTest() { book = DefaultBook(); }
  Book& b = book;
  GTestPrompter& p = prompter;
};

// The entry screen over it.
class EntryScreenTest : public EntryContextTest {
 protected:
  ~EntryScreenTest() override {
    if (view && view->isVisible()) view->hide();
  }

  void Open() {
    view = std::make_unique<CheckView>(ctx);
    view->show();
  }
  QLineEdit* F(const char* name) const { return view->findChild<QLineEdit*>(name); }
  QPushButton* Button(const char* name) const { return view->findChild<QPushButton*>(name); }
  // The widget the screen has given the focus: the recurring payments' list
  // while it is up, else the current field.
  QWidget* Focus() const {
    if (auto* list = view->findChild<QListWidget*>("lstRecurpmt"); list && list->isVisible()) return list;
    switch (view->currentField()) {
      case EntryField::Date: return F("txtDate");
      case EntryField::Code: return F("txtCode");
      case EntryField::Class: return F("txtClass");
      case EntryField::Check: return F("txtCheck");
      case EntryField::Payto: return F("txtPayto");
      case EntryField::Amount: return F("txtAmount");
      case EntryField::Memo: return F("txtMemo");
      case EntryField::Ok: return Button("cmdOk");
      default: return view.get();
    }
  }
  void Key(Qt::Key key) { QTest::keyClick(Focus(), key); }
  // Types each character into whichever field has the focus at the time.
  void Type(const std::string& text) {
    for (char c : text) QTest::keyClick(Focus(), c);
  }

  std::unique_ptr<CheckView> view;
};

}  // namespace pw::test

// Searchby ("Search Transactions"): what to search for, a category code, a
// payee or description, or a class code, and the months from and to. OK
// checks the criteria (search.h) and shows the Search view or prints the
// listing; the screen stays for another search after the view closes.
#pragma once

#include <QDialog>

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"
#include "reports/search.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pw {

// The Search command: the unsaved-changes question, the output destination
// screen with its memo box, then Searchby unless it was cancelled. The open
// month is copied before anything is searched and is given back on every way
// out; declining to save keeps its changes in memory, still marked unsaved.
void SearchCommand(AppContext& ctx, QWidget* parent);

class SearchbyScreen : public CommandScreen {
  Q_OBJECT

 public:
  SearchbyScreen(AppContext& ctx, const OpenMonthCopy& open, QWidget* parent = nullptr);

  // Activate: item 0 selected, which shows its box.
  void Activate();
  // List1 Click: the box of the kind selected shown and focused, the other
  // two hidden and their labels disabled.
  void KindSelected(int item);
  void OkClicked();

 protected:
  // Every way out gives the open month back.
  int Closing(int result) override;
  // Esc and the close box press Cancel.
  void ClosedFromOutside() override { Close(QDialog::Rejected, false); }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool BoxKey(QLineEdit* box, QKeyEvent* key);
  QLineEdit* Box(SearchBox box) const;
  void EmptyBoxes();

  AppContext& m_ctx;
  const OpenMonthCopy& m_open;
  bool m_activated = false;
  QLabel* m_label1;
  QListWidget* m_list1;
  QLabel* m_label2;
  QLineEdit* m_txtCatCode;
  QLabel* m_label3;
  QLineEdit* m_txtDescription;
  QLabel* m_label4;
  QLineEdit* m_txtClassCode;
  QLabel* m_label5;
  QLineEdit* m_txtFrom;
  QLineEdit* m_txtTo;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdCancel;
  QPushButton* m_cmdHelp;
};

}  // namespace pw

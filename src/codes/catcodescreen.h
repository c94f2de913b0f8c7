// catcode ("Establish/Change Category Codes"): the editor of the payment and
// deposit codes. Establishing (menuCmd not 17) it starts from the default
// codes for a new book or from last year's, and its Exit goes on to the
// class code review and the save prompt; during the year (menuCmd 17) only
// Change is open and used codes carry "*". The rules are CodeEditor's.
#pragma once

#include <functional>

#include "codes/codeeditor.h"
#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QFrame;
class QLabel;
class QPushButton;

namespace pw {

class CodeCombo;

inline constexpr const char* kEstablishCodesTitle = "Establish/Change Category Codes";
inline constexpr const char* kPrintCodesQuestion = "Print codes on printer?";
// The six lines shown when the codes of a new book or year are established.
std::string EstablishCodesMessage();

class CatcodeScreen : public CommandScreen {
  Q_OBJECT

 public:
  // The output destination screen's OK action without the screen: the
  // printer dialog; returns outputDest.
  using PrinterAction = std::function<Integer()>;

  CatcodeScreen(AppContext& ctx, PrinterAction printerAction, QWidget* parent = nullptr);

  // Whether Load starts from the default codes; by default a new book is
  // menuCmd 0 with no previous month.
  void SetNewBook(bool newBook) { m_newBook = newBook; }
  // Load: the lists from the code table (runs when the screen is first shown).
  void Load();
  // Activate: the establishing message, once (runs just after the first show).
  void Activate();
  bool activated() const { return m_activated; }

  CodeEditor& editor() { return m_editor; }

  // cmdExit, Esc, and closing the window: rebuild, offer the printout, the
  // class code review, the save prompt, close. Stays open on Cancel.
  void ExitClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  // Esc and the window's close box: the same as Exit.
  void ClosedFromOutside() override { ExitClicked(); }
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  CodeCombo* Combo(int depositSide) const { return depositSide == 0 ? m_cboPayments : m_cboDeposits; }
  // The typed text of the combo of depositSide, or nullopt when an entry
  // is highlighted.
  std::optional<std::string> Typed() const;
  // Shows the lists and highlights selIndex in the list of depositSide.
  void ShowLists();
  void FitLabel3();
  void AfterOperation(const CodeEditor::Outcome& outcome);
  void AddClicked();
  void DeleteClicked();
  void ChangeClicked();
  void HelpClicked();
  bool PrintListing();

  AppContext& m_ctx;
  PrinterAction m_printerAction;
  CodeEditor m_editor;
  bool m_newBook;
  bool m_loaded = false;
  bool m_activated = false;

  QLabel* m_label1;
  CodeCombo* m_cboPayments;
  QPushButton* m_cmdAdd;
  QPushButton* m_cmdDelete;
  QPushButton* m_cmdChange;
  QLabel* m_label2;
  CodeCombo* m_cboDeposits;
  QPushButton* m_cmdExit;
  QPushButton* m_cmdHelp;
  QLabel* m_label3;
  QFrame* m_label3Border;  // Label3's border
  QWidget* m_panel;
};

}  // namespace pw

// The transaction entry screen "Enter/View Transactions", drawn like a paper
// check: a white check area with a red dashed border and red underlined
// fields for the date, code (and class), check number, payee, amount and
// memo.
//
// The screen is thin: the rules of every field, key and button are the
// EntrySession's (entrysession.h) and the code rules (codeentry.h); where
// each key moves the focus and what a field does when it is entered, left
// or typed into is the field flow's table (fieldflow.h). The view shows the
// current row, gives the focus and routes keys. A field is always left
// before the focus moves on or an action runs (its leave rule posts the
// amount, checks the code, ...), and a leave rule that refuses keeps the
// focus in its field.
//
// Tab and Shift+Tab follow the flow through the fields to Ok, then go on
// through the buttons (Exit, Help, Prev, Next, First, Last, Insert, Delete)
// and round to the day again; a button with the focus is pressed by Enter
// or the space bar. A click leaves the focus where the field flow has it.
//
// checkview.cpp holds what the screen does; checkviewlayout.cpp its form
// (the controls, their places and the check drawn behind them); the text
// boxes and the Ok button are in entrywidgets.h.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"
#include "transactions/entrysession.h"
#include "transactions/entrywidgets.h"
#include "transactions/fieldflow.h"
#include "transactions/recurlist.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;
class QKeyEvent;
class QPainter;

namespace pw {

class CheckView : public CommandScreen, private EntryWidgetHost, private RecurListHost {
  Q_OBJECT

 public:
  explicit CheckView(AppContext& ctx, QWidget* parent = nullptr);
  ~CheckView() override;

  EntrySession& session() { return m_session; }

  // Shown the balance text ("$ 12.50") when the screen is left: the main
  // window's balance display.
  void SetBalanceDisplay(std::function<void(const std::string&)> show) { m_balanceDisplay = std::move(show); }
  // Called when the first class code is created: the main window makes its
  // Classification Reports command available.
  void SetClassCodesAvailable(std::function<void()> f) { m_classCodesAvailable = std::move(f); }

  // Text printed onto the view's surface (the code overlay), at pixel
  // places; it stays until the surface is erased.
  struct SurfaceText {
    QPoint at;  // left, top
    int cellX = 0;  // the character cell column it was printed at
    QString text;
  };
  const std::vector<SurfaceText>& surfaceText() const { return m_surface; }
  QStringList promptLines() const { return m_promptLines; }
  // The underline of the class field (Line5).
  bool classLineVisible() const { return m_line5; }
  // The field that has the focus as the screen sees it.
  EntryField currentField() const { return m_current; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;
  // Esc and the window's close box leave the screen as Exit does.
  void ClosedFromOutside() override { ExitAction(); }

 private:
  void BuildControls();
  // The red underlines of the check, painted above the controls so that a
  // field's box never covers the line below it at any scale.
  void PaintUnderlines(QPainter& p) const;
  // The white check, in pixels.
  QRect CheckArea() const;
  // Widens the boxes whose widest value the design's widths cut.
  void FitWidestValues();
  void ApplyGeometry();
  EntryEdit* Edit(EntryField f) const { return m_edits[FieldIndex(f)]; }
  QWidget* FocusTarget(EntryField f) const;

  // What the recurring payments list asks of the screen (recurlist.h).
  RecurListPanel& RecurList();
  EntryField CurrentField() const override { return m_current; }
  QLineEdit* FieldBox(EntryField f) const override { return Edit(f); }
  QWidget* OkTarget() const override { return FocusTarget(EntryField::Ok); }

  // Focus flow: the moves and the enter and leave rules of every field are
  // the field flow's (fieldflow.h); these do the widget side.
  bool Go(EntryField target) override;
  bool Leave(EntryField field, EntryField& redirect);
  bool LeaveCode(EntryField& redirect);
  bool LeaveClass();
  void GotFocus(EntryField field);
  bool LeaveCurrent() override;
  void Move(EntryField from, FlowKey key);

  // Keys, clicks and Tab of the entry fields and of the Ok button. FieldKey
  // routes a field's keys; the characters typed go to CharacterKey.
  void FieldKey(EntryField field, EntryEdit* edit, QKeyEvent* event) override;
  bool FieldClicked(EntryField field) override;
  void FieldTab(EntryField field, bool forward) override;
  void OkKey(QKeyEvent* event) override;
  void CharacterKey(EntryField field, EntryEdit* edit, QKeyEvent* event);
  void FieldChanged(EntryField field);
  void PageUpDown(PageKey key);
  // Tab goes from Ok on to the buttons beside and below the check, in this
  // order, passing over the hidden and disabled ones, and from the last back
  // to the day; Shift+Tab goes the other way.
  std::vector<QPushButton*> TabButtons() const;
  void TabToButton(QPushButton* button);
  void ButtonTab(QPushButton* from, bool forward);
  // F5 and F6 in any field or on the Ok button: the recurring payments.
  void RecurringKey(EntryField field, QKeyEvent* event);

  // Actions.
  void RunAction(const std::function<EntryStep()>& action);
  void Apply(const EntryStep& step);
  void ShowTransaction(bool fromRow);
  void ShowDate();
  void ShowCodes();
  void OkClick();
  void SplitKey();
  void HelpClick();
  void ExitAction();

  // The surface and the prompt line.
  void EraseSurface() override;
  // The code list painted on the check is read as the code field's
  // description while it shows.
  void DescribeSurface();
  void ClearPrompt() override;
  void ShowPrompt(const std::string& text) override;
  void ShowCaption(bool deposit) override;

  AppContext& m_ctx;
  Book& m_book;
  EntrySession m_session;
  std::function<void(const std::string&)> m_balanceDisplay;
  std::function<void()> m_classCodesAvailable;

  EntryField m_current = EntryField::None;
  bool m_line5 = false;
  // Pixels the check and the controls right of the amount moved to make room
  // for the widest amount, and the class field for the widest code.
  int m_amountRoom = 0;
  int m_codeRoom = 0;
  int m_classShift = 0;
  bool m_exiting = false;
  bool m_shownOnce = false;
  std::vector<SurfaceText> m_surface;
  QStringList m_promptLines;

  QLabel* m_label3 = nullptr;
  QLineEdit* m_txtTrans = nullptr;
  QLabel* m_label4 = nullptr;
  QLabel* m_picBal = nullptr;
  // The text boxes txtDate, txtCode, txtClass, txtCheck, txtPayto,
  // txtAmount and txtMemo, indexed by their field.
  std::array<EntryEdit*, kEntryFieldCount> m_edits{};
  QLabel* m_picMonth = nullptr;
  QLabel* m_picYear = nullptr;
  QLabel* m_label1 = nullptr;
  CaptionBox* m_txtPaydesc = nullptr;
  QLineEdit* m_text4 = nullptr;
  QFrame* m_frame1 = nullptr;
  QLabel* m_label2 = nullptr;
  OkButton* m_cmdOk = nullptr;
  QPushButton* m_cmdExit = nullptr;
  QPushButton* m_cmdHelp = nullptr;
  QPushButton* m_cmdPrev = nullptr;
  QPushButton* m_cmdNext = nullptr;
  QPushButton* m_cmdFirst = nullptr;
  QPushButton* m_cmdLast = nullptr;
  QPushButton* m_cmdInsert = nullptr;
  QPushButton* m_cmdDelete = nullptr;
  QLabel* m_picPrompt = nullptr;
  QWidget* m_underlines = nullptr;  // the layer the underlines are painted on
  QLabel* m_lblRecurpmt = nullptr;
  QListWidget* m_lstRecurpmt = nullptr;
  QPushButton* m_cmdOK2 = nullptr;
  QPushButton* m_cmdCancel = nullptr;
  RecurListPanel* m_recurList = nullptr;  // made when first needed
};

}  // namespace pw

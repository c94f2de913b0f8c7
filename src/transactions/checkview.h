// The transaction entry screen "Enter/View Transactions", drawn like a paper
// check: a white check area with a red dashed border and red underlined
// fields for the date, code (and class), check number, payee, amount and
// memo.
//
// The screen is thin: the rules of every field, key and button are the
// EntrySession's (entrysession.h) and the code rules (codeentry.h); the view
// shows the current row, moves the focus along the field flow and routes
// keys. A field is always left before the focus moves on or an action runs
// (its leave rule posts the amount, checks the code, ...), and a leave rule
// that refuses keeps the focus in its field.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/appcontext.h"
#include "transactions/entrysession.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;
class QKeyEvent;

namespace pw {

class CaptionBox;
class EntryEdit;
class OkButton;

class CheckView : public QDialog {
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
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  friend class EntryEdit;
  friend class OkButton;
  friend class RecurListPanel;

  void BuildControls();
  // Widens the boxes whose widest value the design's widths cut.
  void FitWidestValues();
  void ApplyGeometry();
  void Place(QWidget* w, int left, int top, int width, int height);
  QLineEdit* Edit(EntryField f) const;
  QWidget* FocusTarget(EntryField f) const;

  // Focus flow.
  bool Go(EntryField target);
  bool Leave(EntryField field, EntryField& redirect);
  void GotFocus(EntryField field);
  bool LeaveCurrent();
  void CodeOnward();

  // Keys of the entry fields and of the Ok button.
  void FieldKey(EntryField field, EntryEdit* edit, QKeyEvent* event);
  void EnterKey(EntryField field);
  void DownKey(EntryField field);
  void UpKey(EntryField field);
  void FieldChanged(EntryField field);
  void OkKey(QKeyEvent* event);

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
  void EraseSurface();
  void ClearPrompt();
  void ShowPrompt(const std::string& text);
  void ShowCaption(bool deposit);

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
  EntryEdit* m_txtCheck = nullptr;
  QLabel* m_picMonth = nullptr;
  EntryEdit* m_txtDate = nullptr;
  QLabel* m_picYear = nullptr;
  QLabel* m_label1 = nullptr;
  EntryEdit* m_txtCode = nullptr;
  EntryEdit* m_txtClass = nullptr;
  CaptionBox* m_txtPaydesc = nullptr;
  EntryEdit* m_txtPayto = nullptr;
  QLineEdit* m_text4 = nullptr;
  QFrame* m_frame1 = nullptr;
  EntryEdit* m_txtAmount = nullptr;
  QLabel* m_label2 = nullptr;
  EntryEdit* m_txtMemo = nullptr;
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
  QLabel* m_lblRecurpmt = nullptr;
  QListWidget* m_lstRecurpmt = nullptr;
  QPushButton* m_cmdOK2 = nullptr;
  QPushButton* m_cmdCancel = nullptr;
};

}  // namespace pw

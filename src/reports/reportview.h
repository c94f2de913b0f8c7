// What the check register and the analysis views share: a maximised light
// grey window in a fixed-pitch font, heading lines painted on the window
// above the list List1, a Printer button that runs the output destination
// screen's OK action without showing it and prints the report again, and an
// Exit button that Enter and Esc both press; the close box closes the view
// without Exit's questions. The list grows with the window
// (down, and across as far as its lines need), and a window smaller than
// the design's places takes the buttons up into it.
#pragma once

#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QListWidget;
class QPushButton;

namespace pw {

// Says "There was a problem printing..." when a report's print job failed.
void ReportPrinted(AppContext& ctx, bool printed);

// Sends a report where outputDest says: to the screen, `showView` shows its
// view modally; to the printer, `print` prints its jobs and a failure is said
// as ReportPrinted says it. Any other outputDest (the choice was cancelled)
// shows and prints nothing.
void RunReport(AppContext& ctx, const std::function<void()>& showView, const std::function<bool()>& print);

class ReportView : public CommandScreen {
  Q_OBJECT

 public:
  QListWidget* list() const { return m_list; }
  const std::vector<std::string>& heading() const { return m_heading; }
  // The list's lines as the view shows them (Latin-1).
  std::vector<std::string> ListLines() const;

 protected:
  // `headingLines`: how many lines the heading above the list has.
  ReportView(AppContext& ctx, const char* name, int headingLines, QWidget* parent);

  // The heading painted above the list and the list's lines (Latin-1).
  void SetHeading(const std::vector<std::string>& lines);
  void SetListLines(const std::vector<std::string>& lines);
  // Design place in twips.
  // The list's design place; when the heading's lines in the view's font
  // need more room than its top leaves, the list's top moves down and its
  // bottom stays.
  void PlaceList(int left, int top, int width, int height);
  // Builds the report on the printer; the list stays as it is.
  virtual void PrintReport() = 0;

  // The close box (and the window manager's close) closes the view as it
  // stands: what a view's own Exit asks is not asked.
  void ClosedFromOutside() override { Close(Rejected, false); }
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  AppContext& m_ctx;
  QListWidget* m_list;
  QPushButton* m_cmdPrinter;
  QPushButton* m_cmdExit;

 private:
  void PrinterClicked();

  // Fits the design places (as the view's Arrange left them when it was
  // first shown) to the window: the list grows down to the buttons and
  // across to its widest line, the buttons below it keep to the bottom and
  // those beside it to its right, and nothing lies outside the window.
  void FitToWindow();

  std::vector<std::string> m_heading;
  int m_headingLines;
  bool m_designTaken = false;
  QRect m_designList, m_designPrinter, m_designExit;
};

}  // namespace pw

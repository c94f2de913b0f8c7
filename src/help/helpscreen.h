// The help window: prints the lines of the topic in helpTopic into itself,
// takes that topic's place and size, and closes on Continue and by its close
// box; Esc does not close it (it has no cancel button).
//
// The window is sized to its text where the text needs more room than the
// topic's layout gives it (the fonts differ from system to system): it grows
// to the right and downward, and the Continue button keeps its place below
// and to the right of the lines.
#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QPushButton;

namespace pw {

class HelpScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit HelpScreen(AppContext& ctx, QWidget* parent = nullptr);

  int topic() const { return m_topic; }  // the topic shown (1..15)
  const QStringList& lines() const { return m_lines; }
  const QFont& textFont() const { return m_textFont; }
  // Where the lines are printed: one line of the text font's height each.
  const QRect& textRect() const { return m_textRect; }

 protected:
  // The close box closes it as Continue does.
  void ClosedFromOutside() override { ContinueClicked(); }
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ContinueClicked();
  void ApplyLayout();

  AppContext& m_ctx;
  int m_topic = 1;
  QStringList m_lines;
  QFont m_textFont;
  QRect m_textRect;
  QPushButton* m_cmdContinue = nullptr;
};

// Sets helpTopic and shows the help window modally; returns when it closes.
// The caller then puts the focus back on its own control.
void ShowHelp(AppContext& ctx, int topic, QWidget* parent = nullptr);

}  // namespace pw

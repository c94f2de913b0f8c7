// An edit field over an always open list: the code editor's two combined
// controls. Choosing an entry (a click, or moving the cursor in the list)
// puts its text into the edit field; typing into the edit field leaves no
// entry highlighted.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace pw {

class CodeCombo : public QWidget {
  Q_OBJECT

 public:
  explicit CodeCombo(QWidget* parent = nullptr);

  QLineEdit* edit() const { return m_edit; }
  // Names the edit field and the list for screen readers after `caption`,
  // the text of the control's label.
  void SetAccessibleCaption(const QString& caption);
  QListWidget* list() const { return m_list; }

  // Replaces the entries; the edit field is emptied and nothing highlighted.
  void SetEntries(const std::vector<std::string>& entries);
  // Highlights entry `index` and shows its text in the edit field; an index
  // outside the list highlights nothing. Emits nothing.
  void Highlight(int index);
  // The highlighted entry, -1 when the user has typed since.
  int highlighted() const { return m_highlighted; }
  // The edit field's text, 8-bit.
  std::string text() const;
  int count() const;

 signals:
  // The user chose an entry.
  void entryChosen(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int index);

  QLineEdit* m_edit;
  QListWidget* m_list;
  int m_highlighted = -1;
};

}  // namespace pw

/*
 * Turns a key press in a watched box into one BoxStep and carries it out. eventFilter finds the
 * box's row; Key offers the key to the host first, then asks BoxKeyStep and applies the parts of
 * the step in a fixed order. The flow table is copied, but the key count, the prompter and the
 * host are held by reference and must outlive the filter.
 */
#include "platform/qt/boxflowfilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/amounts.h"
#include "core/prompt.h"
#include "platform/qt/qtsupport.h"

namespace pw {

BoxKey BoxKeyOf(const QKeyEvent& key, char& c) {
  c = 0;
  switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_End: return BoxKey::ShownText;
    case Qt::Key_Down: return BoxKey::Down;
    case Qt::Key_Up: return BoxKey::Up;
    default: break;
  }
  const int typed = TypedChar(key);
  if (typed == 13) return BoxKey::Enter;
  // A negative code is no character for the table, and `c` stays 0.
  if (typed < 0) return BoxKey::Other;
  c = static_cast<char>(typed);
  return BoxKey::Char;
}

BoxFlowFilter::BoxFlowFilter(std::span<const BoxFlow> flow, std::int16_t& keysTyped, Prompter& prompter,
                             BoxFlowHost& host, QObject* parent)
    : QObject(parent),
      m_flow(flow.begin(), flow.end()),
      m_boxes(flow.size(), nullptr),
      m_keysTyped(keysTyped),
      m_prompter(prompter),
      m_host(host) {}

void BoxFlowFilter::Watch(int box, QLineEdit* edit) {
  m_boxes.at(static_cast<std::size_t>(box)) = edit;
  edit->installEventFilter(this);
}

int BoxFlowFilter::BoxOf(const QObject* edit) const {
  for (std::size_t i = 0; i < m_boxes.size(); ++i)
    if (m_boxes[i] == edit) return static_cast<int>(i);
  return -1;
}

std::string BoxFlowFilter::Normalise(int box, std::int16_t& keysTyped) {
  QLineEdit* edit = m_boxes.at(static_cast<std::size_t>(box));
  const std::string text = NormalizeAmount(ToLatin1(edit->text()), keysTyped);
  edit->setText(FromLatin1(text));
  return text;
}

bool BoxFlowFilter::Key(int box, const QKeyEvent& key) {
  if (m_host.BoxKeyFirst(box, key)) return true;
  char c = 0;
  const BoxKey k = BoxKeyOf(key, c);
  QLineEdit* edit = m_boxes[static_cast<std::size_t>(box)];
  QString kept = edit->text();
  // The text that typing would leave: with "50" selected in "12.50" it is "12.".
  if (edit->hasSelectedText()) kept.remove(edit->selectionStart(), edit->selectedText().size());
  const BoxStep step = BoxKeyStep(m_flow, box, k, c, ToLatin1(edit->text()),
                                  ToLatin1(kept), m_keysTyped);
  // Comes after BoxKeyStep, which has to judge the text before it is emptied. When the key is not
  // taken, the line edit then types it into an empty box.
  if (step.clearFirst) {
    edit->clear();
    m_host.BoxCleared(box);
  }
  if (step.typed) m_host.BoxTyped(box);
  if (step.beep) m_prompter.Beep();
  // The cast to uchar keeps a character above 127 from turning negative where char is signed.
  if (step.insert != 0) edit->insert(QString(QChar(static_cast<uchar>(step.insert))));
  if (step.to >= 0) {
    // A row that was given no edit through Watch holds null, and the focus stays where it is.
    if (QLineEdit* to = m_boxes.at(static_cast<std::size_t>(step.to))) to->setFocus();
  } else if (step.to == kBoxScreen) {
    m_host.BoxScreenStep(box, k);
  }
  if (step.normalise) Normalise(box, m_keysTyped);
  return step.taken;
}

bool BoxFlowFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int box = BoxOf(watched);
    if (box >= 0) return Key(box, *static_cast<QKeyEvent*>(event));
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace pw

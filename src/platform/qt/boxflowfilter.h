// The widget side of a box-flow table (core/boxflow.h): an event filter on
// a screen's text boxes that reads every key against the table and does
// what it says: empties a box that types over, lets the box type a key or
// takes it, beeps through the prompter, puts the comma's point in, moves the
// focus to another box, and hands the screen its own steps (kBoxScreen).
// Install it where the screen's own filter was, before GuardFileText, so the
// guard still sees a key first.
#pragma once

#include <QObject>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/boxflow.h"

class QKeyEvent;
class QLineEdit;

namespace pw {

class Prompter;

// What a screen adds to its boxes' flow.
class BoxFlowHost {
 public:
  // The screen's own step when `key` leaves box `box` for kBoxScreen.
  virtual void BoxScreenStep(int box, BoxKey key) = 0;
  // Before the table reads the key: true when the screen took it.
  virtual bool BoxKeyFirst(int /*box*/, const QKeyEvent& /*key*/) { return false; }
  // A character was typed into the box (after its type-over, taken or not).
  virtual void BoxTyped(int /*box*/) {}
  // The box's text went by the type-over rule.
  virtual void BoxCleared(int /*box*/) {}

 protected:
  ~BoxFlowHost() = default;
};

// The flow's key for a key event; `c` gets the character of a Char.
BoxKey BoxKeyOf(const QKeyEvent& key, char& c);

class BoxFlowFilter : public QObject {
  Q_OBJECT

 public:
  BoxFlowFilter(std::span<const BoxFlow> flow, std::int16_t& keysTyped, Prompter& prompter, BoxFlowHost& host,
                QObject* parent);

  // `edit` is the box of row `box`; the filter is installed on it.
  void Watch(int box, QLineEdit* edit);
  // The row of `edit`, -1 for none; the box of a row.
  int BoxOf(const QObject* edit) const;
  QLineEdit* Box(int box) const { return m_boxes.at(static_cast<std::size_t>(box)); }
  // The box's text through NormalizeAmount, put back into the box (its
  // leaving step); `keysTyped` gets NormalizeAmount's count.
  std::string Normalise(int box, std::int16_t& keysTyped);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Key(int box, const QKeyEvent& key);

  std::vector<BoxFlow> m_flow;
  std::vector<QLineEdit*> m_boxes;
  std::int16_t& m_keysTyped;
  Prompter& m_prompter;
  BoxFlowHost& m_host;
};

}  // namespace pw

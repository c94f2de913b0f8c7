/*
 * Turns one key in a text box into a BoxStep that tells the caller what to do; no text or focus is
 * changed here. BoxKeyStep looks up the box's row and sends moves through Move and characters
 * through TypeChar. The caller's keysTyped is the only state carried from key to key.
 */
#include "core/boxflow.h"

#include "core/amounts.h"

namespace pw {

namespace {

BoxStep Move(BoxMove move, std::int16_t& keysTyped) {
  BoxStep step;
  step.taken = true;
  step.to = move.to;
  // kBoxScreen also restarts the count; only staying or keepsTyped preserves it.
  if (move.to != kBoxStay && !move.keepsTyped) keysTyped = 0;
  return step;
}

// A character typed into the box, after its type-over.
void TypeChar(BoxChars chars, char c, std::string_view kept, BoxStep& step) {
  switch (chars) {
    case BoxChars::Text:
      step.taken = c == '"';
      return;
    case BoxChars::Digits:
      // 8 is Backspace, left to the box like a digit.
      step.taken = c != 8 && (c < '0' || c > '9');
      return;
    case BoxChars::NumberKeys:
      step.taken = !AmountKeyAccepted(c);
      return;
    case BoxChars::AmountKeys: {
      char key = c;
      switch (AmountKeyFor(kept, key)) {
        case AmountKeyEffect::Type:
          if (key != c) {
            step.taken = true;
            step.insert = key;
          }
          return;
        case AmountKeyEffect::Beep:
          step.beep = true;
          break;
        case AmountKeyEffect::Refuse:
          break;
      }
      step.taken = true;
      return;
    }
  }
}

}  // namespace

BoxStep BoxKeyStep(std::span<const BoxFlow> flow, int box, BoxKey key, char c, std::string_view text,
                   std::string_view kept, std::int16_t& keysTyped) {
  if (box < 0 || static_cast<std::size_t>(box) >= flow.size()) return {};
  const BoxFlow& f = flow[static_cast<std::size_t>(box)];
  BoxStep step;
  switch (key) {
    case BoxKey::Other:
      return step;
    case BoxKey::ShownText:
      if (f.typesOver) keysTyped = 1;
      return step;
    case BoxKey::Up:
      return Move(f.up, keysTyped);
    case BoxKey::Enter:
    case BoxKey::Down:
      // Halves go to even, so 0.50 reads as 0 and stays, while 0.51 reads as 1 and moves on.
      if (f.movesOnZero || AmountValue(text).RoundedUnitsHalfEven() != 0) {
        step = Move(key == BoxKey::Enter ? f.enter : f.down, keysTyped);
        step.normalise = key == BoxKey::Enter && f.leave == BoxLeave::NormaliseOnEnter;
        return step;
      }
      step.taken = true;
      // An Enter that does not move on counts as a typed key.
      if (key == BoxKey::Enter && f.typesOver) step.clearFirst = TypesOver(keysTyped);
      return step;
    case BoxKey::Char:
      break;
  }
  // Set before the character is judged, so a refused one is marked typed too.
  step.typed = true;
  if (f.typesOver && TypesOver(keysTyped)) {
    step.clearFirst = true;
    // The amount key must be judged against the emptied box, not the text about to go.
    kept = {};
  }
  TypeChar(f.chars, c, kept, step);
  return step;
}

}  // namespace pw

// The key flow of a screen's text boxes, without their widgets: one table
// row per box says where Enter, Down and Up move the focus, whether the box
// types over (the first key since the focus came replaces the text shown,
// counted in keysTyped), which characters it takes and when its amount is
// normalised. BoxKeyStep reads a key against the table; the screen's filter
// (BoxFlowFilter) only does the widget side.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pw {

// The keys the flow knows. ShownText is Right or End: the user takes the
// text shown to edit it. Other is every key that types nothing.
enum class BoxKey { Enter, Down, Up, ShownText, Char, Other };

// Where a key moves the focus: a box of the table by its row, or one of these.
inline constexpr int kBoxStay = -1;    // the focus stays; the key is taken
inline constexpr int kBoxScreen = -2;  // the screen's own step: its Ok, the next line of its list

struct BoxMove {
  int to = kBoxStay;
  // A move starts keysTyped again at 0 unless it keeps it.
  bool keepsTyped = false;
};
constexpr BoxMove To(int box) { return {box, false}; }
constexpr BoxMove ToKeepingTyped(int box) { return {box, true}; }
inline constexpr BoxMove kStay{};

// Which characters a box takes (Backspace always).
enum class BoxChars {
  Text,         // every character but the double quote that ends a stored text
  Digits,       // 0..9
  NumberKeys,   // the amount keys of AmountKeyAccepted, the comma not among them (a check number)
  AmountKeys,   // the amount keys with the comma as the point (AmountKeyFor)
};

// When the box's text goes through NormalizeAmount.
enum class BoxLeave {
  Keep,             // never (or by a rule of the screen's own, such as a closing day)
  NormaliseOnEnter, // when Enter moves on from it
  Normalise,        // when it is left: by the screen's leaving step
};

struct BoxFlow {
  BoxMove enter;
  BoxMove down;
  BoxMove up;
  // False: Enter and Down move on only when the text reads, rounded to whole
  // units, as not 0; an Enter that stays then counts as a typed key.
  bool movesOnZero = true;
  bool typesOver = true;
  BoxChars chars = BoxChars::Text;
  BoxLeave leave = BoxLeave::Keep;
};

// What a key does to a box.
struct BoxStep {
  bool taken = false;       // the box does not get the key itself
  int to = kBoxStay;        // where the focus goes: a box, kBoxScreen, or nowhere
  bool clearFirst = false;  // type-over: the text shown goes before the key
  bool typed = false;       // a character was typed (Enter not)
  bool normalise = false;   // after the move the box's text is normalised
  bool beep = false;        // the key is refused with a beep
  char insert = 0;          // the key is taken and this character goes in instead
};

// The key `key` (its character `c` for Char, Backspace 8) in box `box` of
// `flow`, whose text is `text`; `kept` is the text the key lands in (the
// text without its selected part). Updates keysTyped: type-over counts a
// character, a move starts again at 0, ShownText sets 1.
BoxStep BoxKeyStep(std::span<const BoxFlow> flow, int box, BoxKey key, char c, std::string_view text,
                   std::string_view kept, std::int16_t& keysTyped);

}  // namespace pw

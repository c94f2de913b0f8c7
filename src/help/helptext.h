// The numbered help messages and the window layout of each.
//
// Topics 1..15 exist; any other number shows topic 1. Topic 2 names the open
// year in its examples, topic 9 the open month, and topic 4 has one text for
// the Options menu (menuCmd 17) and one for setting up the codes of a year.
// Nothing here changes the Book.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"

namespace pw {

inline constexpr int kHelpTopicCount = 15;

// The topic a number shows: itself for 1..15, else 1.
int ShownHelpTopic(int topic);

// The lines of a topic as printed, top to bottom ("" is an empty line).
std::vector<std::string> HelpLines(int topic, const Book& book);
// The same lines joined by "\n" (no line end after the last one).
std::string HelpText(int topic, const Book& book);

// Where the help window stands and how big it is, in twips. The window
// starts from its design place and size; a topic changes some of them.
struct HelpLayout {
  int left = 1095;
  int top = 5250;
  int width = 7380;    // outer size, frame and caption included
  int height = 1500;
  int continueLeft = 5760;
  int continueTop = 1080;
  bool courier = false;  // printed in "courier" 10 instead of the form's font
};
inline constexpr int kHelpContinueWidth = 1455;
inline constexpr int kHelpContinueHeight = 360;

HelpLayout HelpLayoutFor(int topic, const Book& book);

}  // namespace pw

// The yearly review of the class codes: when the codes of a new year are
// established, last year's class codes are shown and the user may delete
// them all at once. Kept class codes start the year with zero totals.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "core/prompt.h"

namespace pw {

inline constexpr const char* kDeleteClassCodesQuestion = "Delete these Class Codes?";

// Whether the review is shown: only when the book has class codes.
inline bool ClassReviewNeeded(const Book& book) { return book.classCount != 0; }

// The class codes, one per line, in class order.
std::vector<std::string> ClassCodeLines(const Book& book);

// Empties the class slots 51..51 + classCount (the codes and the old
// "end3"), sets classCount to 0 with "end3" at 51 and no class totals, and
// marks the book changed.
void DeleteClassCodes(Book& book);

// Asks "Delete these Class Codes?" and deletes them on Yes. Returns whether
// they were deleted.
bool ReviewClassCodes(Book& book, Prompter& prompter);

}  // namespace pw

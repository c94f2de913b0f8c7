// Typed amounts and the text forms of money.
//
// A user types 1234 for 12.34: NormalizeAmount inserts the implied decimal
// point, AmountValue reads the text as an exact Currency, MoneyText shows a
// value with two decimals. The column helpers put texts into the fixed-width
// columns of lists and reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/currency.h"

namespace pw {

// The largest magnitude a typed amount can have; longer numbers are clamped
// to it. It keeps every sum of a year's amounts far inside 64 bits.
inline constexpr std::int64_t kMaxAmountRaw = 999'999'999'9999LL;  // 999,999,999.9999

// Inserts the decimal point the user left out: the last two digits become the
// decimals (1234 -> 12.34, -5 -> -.05); a text with a point keeps its digits
// and gets its missing decimals (5. -> 5.00, 12.5 -> 12.50). A comma is the
// decimal point of a text without a point: its first comma becomes the point
// (12,5 -> 12.50). A text of two or more characters sets keysTyped to the
// position of its point (0 if none), so the next key replaces an amount typed
// without a point and edits one with.
std::string NormalizeAmount(std::string_view text, std::int16_t& keysTyped);

// The comma as the decimal point: the first comma of a text without a point
// becomes the point (12,5 -> 12.5); any other text stays as it is. For an
// amount text read without NormalizeAmount.
std::string CommaAsPoint(std::string_view text);

// Type-over: a character typed into a field counts in keysTyped (up to
// 32767); true for the first one since the field was entered, which
// replaces the text shown.
bool TypesOver(std::int16_t& keysTyped);

// Reads a decimal number: leading blanks, an optional sign, digits with at
// most one point; reading stops at the first character that cannot continue
// the number. Rounded to four decimals (halves to even); no number gives 0.
Currency AmountValue(std::string_view text);

// Two decimals, halves away from zero, no leading zero below 1: .50, -.25.
std::string MoneyText(Currency value);
// MoneyText written into a buffer of kMoneyTextBytes; returns its end.
inline constexpr std::size_t kMoneyTextBytes = 24;
char* MoneyTextTo(char* out, Currency value);

// The currency sign, one blank and the money text: "$ 12.50".
std::string MoneyWithSign(std::string_view currencySign, Currency value);

// The form of a Currency field in the data files: as many decimals as needed
// (at most four), no point for a whole number, no leading zero: 152.4, .5, 0.
std::string CurrencyFieldText(Currency value);
// Appends that form to out, with no string of its own (the writers).
void AppendCurrencyFieldText(std::string& out, Currency value);
// The same written into a buffer of kCurrencyFieldTextBytes; returns its end.
inline constexpr std::size_t kCurrencyFieldTextBytes = 25;
char* CurrencyFieldTextTo(char* out, Currency value);

// The platform's Str form: one leading blank for a non-negative number.
std::string StrForm(std::int64_t value);
std::string StrForm(Currency value);

// Fixed columns. Right: blanks in front, then the rightmost w characters.
// Left: blanks after, then the leftmost w characters.
std::string RightAlign(std::string_view text, std::size_t w);
std::string LeftAlign(std::string_view text, std::size_t w);

// Whether an amount field accepts a typed character: digits, ".", "-" and
// Backspace (character 8).
bool AmountKeyAccepted(char key);

// What an amount box does with a typed key, where `kept` is the text the key
// lands in (without the text it types over or replaces).
enum class AmountKeyEffect {
  Type,    // the key goes in (a comma as the point)
  Refuse,  // the key is dropped
  Beep,    // the key is dropped with a beep: a second decimal separator
};
// The amount key filter with the comma of keypads that give one: a comma is
// the decimal point, typed as "." when `kept` has no point yet, and refused
// with a beep when it has one. `key` becomes the character to insert.
AmountKeyEffect AmountKeyFor(std::string_view kept, char& key);

// Parses a decimal number at the start of text (after leading blanks) the way
// AmountValue does. Returns the count of characters consumed (0 when no digit
// was read). overflow is set when the magnitude exceeds limitRaw; value is
// then clamped to it.
std::size_t ParseDecimal(std::string_view text, std::int64_t limitRaw, Currency& value, bool& overflow);

}  // namespace pw

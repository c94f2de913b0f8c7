#include "fuzz/roundtrip.h"

#include <memory>
#include <utility>

#include "budget/budgetfile.h"
#include "core/datafiles.h"
#include "platform/drives.h"
#include "reconcile/outfile.h"

namespace pw::fuzz {

namespace {

// What a writer gave: its bytes, or the text it refused.
struct Written {
  bool ok = true;
  std::string refused;
  std::string bytes;
};

Written From(const LineWriter& w) { return {w.ok(), w.refused(), w.bytes()}; }

// Reads bytes into a fresh state, writes the state back and reads that
// again: the two states must be alike.
template <typename State, typename Parse, typename Write>
Outcome RoundTrip(std::string_view bytes, std::string& why, Parse parse, Write write) {
  auto first = std::make_unique<State>();
  if (!parse(*first, bytes)) return Outcome::Refused;
  const Written w = write(*first);
  if (!w.ok) {
    why = "the writer refuses the text \"" + QuotedPiece(w.refused) + "\"";
    return Outcome::Broken;
  }
  auto again = std::make_unique<State>();
  if (!parse(*again, w.bytes)) {
    why = "the bytes written do not read";
    return Outcome::Broken;
  }
  if (!(*again == *first)) {
    why = "the bytes written read to another state";
    return Outcome::Broken;
  }
  return Outcome::Same;
}

// A reader of the Book's own data files, over a FieldReader.
template <typename Parse>
auto OverFields(Parse parse) {
  return [parse](Book& b, std::string_view bytes) {
    FieldReader in(bytes);
    return parse(b, in);
  };
}

Outcome Month(std::string_view bytes, std::string& why) {
  return RoundTrip<Book>(
      bytes, why, OverFields([](Book& b, FieldReader& in) { return ParseMonth(b, in, false, -1); }),
      [](const Book& b) { return From(MonthFileBytes(b)); });
}

Outcome MonthHeader(std::string_view bytes, std::string& why) {
  return RoundTrip<Book>(
      bytes, why, OverFields([](Book& b, FieldReader& in) { return ParseMonth(b, in, true, -1); }),
      [](const Book& b) { return From(MonthFileBytes(b)); });
}

Outcome Year(std::string_view bytes, std::string& why) {
  return RoundTrip<Book>(
      bytes, why, OverFields([](Book& b, FieldReader& in) { return ParseYear(b, in, false); }),
      [](const Book& b) { return From(YearFileBytes(b)); });
}

Outcome YearCodes(std::string_view bytes, std::string& why) {
  return RoundTrip<Book>(
      bytes, why, OverFields([](Book& b, FieldReader& in) { return ParseYear(b, in, true); }),
      [](const Book& b) { return From(YearFileBytes(b)); });
}

// The sample: a month of exactly 29 rows, then a year. The program never
// writes it; its bytes are the month writer's followed by the year's.
Outcome Sample(std::string_view bytes, std::string& why) {
  return RoundTrip<Book>(
      bytes, why,
      OverFields([](Book& b, FieldReader& in) {
        return ParseMonth(b, in, false, kSampleRows) && ParseYear(b, in, false) && in.AtEnd();
      }),
      [](const Book& b) {
        Written month = From(MonthFileBytes(b));
        const Written year = From(YearFileBytes(b));
        if (!year.ok) return year;
        month.bytes += year.bytes;
        return month;
      });
}

Outcome Recurring(std::string_view bytes, std::string& why) {
  return RoundTrip<Book>(bytes, why, OverFields(ParseRecurring), [](const Book& b) { return From(RecurringFileBytes(b)); });
}

Outcome Options(std::string_view bytes, std::string& why) {
  return RoundTrip<Book>(bytes, why, OverFields(ParseOptions), [](const Book& b) { return From(OptionsFileBytes(b)); });
}

// The budget file is read by the code table of the moment: a few codes, and
// the most the table holds.
CodeTable FewCodes() {
  CodeTable t;
  t.code[1] = "hou", t.code[2] = "foo", t.code[3] = "car", t.code[4] = "end";
  t.code[42] = "sal", t.code[43] = "int", t.code[44] = "end2", t.code[50] = "end3";
  return t;
}

CodeTable MostCodes() {
  CodeTable t;
  for (int s = kFirstPaymentSlot; s <= kLastPaymentSlot; ++s) t.code[s] = "p" + std::to_string(s);
  t.code[kLastPaymentSlot + 1] = "end";
  for (int s = kFirstDepositSlot; s < kLastDepositSlot; ++s) t.code[s] = "d" + std::to_string(s);
  t.code[kLastDepositSlot] = "end2";
  t.code[kClassBaseSlot] = "end3";
  return t;
}

Outcome BudgetWith(const CodeTable& codes, std::string_view bytes, std::string& why) {
  return RoundTrip<Book>(
      bytes, why,
      [&codes](Book& b, std::string_view in) {
        b.codeTab = codes;
        return ParseBudget(b, in, "BU02.dat").ok();
      },
      [](const Book& b) {
        auto copy = std::make_unique<Book>(b);  // the writer puts "end" in the end marker's cells
        return From(BudgetFileBytes(*copy));
      });
}

Outcome BudgetFewCodes(std::string_view bytes, std::string& why) { return BudgetWith(FewCodes(), bytes, why); }
Outcome BudgetMostCodes(std::string_view bytes, std::string& why) { return BudgetWith(MostCodes(), bytes, why); }

// The outstanding checks file: its checks are the marked entries of a check
// list when it is written again.
Outcome OutChecks(std::string_view bytes, std::string& why) {
  return RoundTrip<OutFile>(
      bytes, why,
      [](OutFile& f, std::string_view in) {
        int line = 0;
        std::string error;
        return ParseOutFile(in, f, line, error);
      },
      [](const OutFile& f) {
        auto b = std::make_unique<Book>();
        b->closingDay = f.closingDay;
        b->outCount = static_cast<Integer>(f.checkNo.size());
        b->outCheckNo.assign(1, {});
        b->outCheckNo.insert(b->outCheckNo.end(), f.checkNo.begin(), f.checkNo.end());
        b->outAmount.assign(1, {});
        b->outAmount.insert(b->outAmount.end(), f.amount.begin(), f.amount.end());
        b->outStatus.assign(f.checkNo.size() + 1, "O");
        return From(OutFileBytes(*b));
      });
}

Outcome DriveSettings(std::string_view bytes, std::string& why) {
  return RoundTrip<DriveLocations>(
      bytes, why,
      [](DriveLocations& d, std::string_view in) {
        int line = 0;
        std::string error;
        return ParseDriveSettings(in, d, line, error);
      },
      [](const DriveLocations& d) { return Written{true, {}, DriveSettingsBytes(d)}; });
}

}  // namespace

const std::vector<ReaderRoundTrip>& ReaderRoundTrips() {
  static const std::vector<ReaderRoundTrip> all = {
      {"month", Month},
      {"month header", MonthHeader},
      {"year", Year},
      {"year codes", YearCodes},
      {"sample", Sample},
      {"recurring payments", Recurring},
      {"options", Options},
      {"budget (few codes)", BudgetFewCodes},
      {"budget (most codes)", BudgetMostCodes},
      {"outstanding checks", OutChecks},
      {"drive settings", DriveSettings},
  };
  return all;
}

}  // namespace pw::fuzz

#include "transactions/fieldflow.h"

#include <array>

#include "core/amounts.h"
#include "transactions/codeentry.h"

namespace pw {

namespace {

using F = EntryField;

template <EntryField To>
FieldMove Go(const FlowRow&) {
  return {To};
}
FieldMove Stay(const FlowRow&) { return {}; }
// From the code: the class when the row has one; else the check number of
// a payment row being browsed; else the payee (in a split check, past it).
FieldMove PastCode(const FlowRow& r) {
  if (r.hasClass) return {F::Class};
  if (r.paymentRow && r.browsing) return {F::Check};
  return {F::Payto, true};
}
// From the class: a payment row being browsed shows its check number next.
FieldMove PastClass(const FlowRow& r) { return {r.paymentRow && r.browsing ? F::Check : F::Payto}; }
// Back from the check number: the class when the row has one.
FieldMove BeforeCheck(const FlowRow& r) { return {r.hasClass ? F::Class : F::Code}; }
// From the memo: the Ok button, once the row has a code.
FieldMove ToOk(const FlowRow& r) { return {r.hasCode ? F::Ok : F::None}; }

using E = EnterRule;
using L = LeaveRule;
using K = KeyRule;

// Indexed by EntryField; "code?" is needsCode.
constexpr std::array<FieldFlow, kEntryFieldCount> kFlow{{
    // Enter         Down            Up             code?  on enter         on leave       keys
    {Stay,           Stay,           Stay,          false, E::Plain,        L::None,       K::None},        // None
    {Go<F::Code>,    Go<F::Code>,    Stay,          false, E::Plain,        L::ShowDate,   K::Any},         // Date
    {PastCode,       PastCode,       Go<F::Date>,   false, E::CodeHint,     L::CheckCode,  K::CodeKeys},    // Code
    {PastClass,      Go<F::Check>,   Go<F::Code>,   true,  E::ClassCode,    L::CheckClass, K::StoredText},  // Class
    {Go<F::Payto>,   Go<F::Payto>,   BeforeCheck,   true,  E::Plain,        L::None,       K::StoredText},  // Check
    {Go<F::Amount>,  Go<F::Amount>,  Go<F::Check>,  true,  E::EraseSurface, L::None,       K::StoredText},  // Payto
    {Go<F::Memo>,    Go<F::Memo>,    Go<F::Payto>,  true,  E::Plain,        L::PostAmount, K::AmountKeys},  // Amount
    {ToOk,           ToOk,           Go<F::Amount>, true,  E::Plain,        L::TrimMemo,   K::StoredText},  // Memo
    {Stay,           Stay,           Go<F::Memo>,   false, E::OkFocused,    L::None,       K::None},        // Ok
}};

// Whether a field with the given key rule takes c; c may change case.
bool Takes(KeyRule rule, std::string_view text, bool selection, char& c) {
  switch (rule) {
    case K::None: return false;
    case K::Any: return true;
    case K::CodeKeys: return CodeFieldKey(text, c) == CodeKey::Type;
    case K::AmountKeys:
      // A comma is the point (AmountKeyFor); a second separator beeps.
      return AmountKeyFor(selection ? std::string_view() : text, c) == AmountKeyEffect::Type &&
             (c == '\b' || text.size() < static_cast<std::size_t>(kAmountTyped) || selection);
    case K::StoredText: return StoredTextKeyAccepted(c);
  }
  return false;
}

}  // namespace

FlowRow FlowRow::Of(const EntrySession& session) {
  return {session.HasCode(), session.HasClass(), session.PaymentRow(), session.browsing()};
}

const FieldFlow& FlowOf(EntryField field) { return kFlow[FieldIndex(field)]; }

FieldMove NextField(EntryField from, FlowKey key, const FlowRow& row) {
  const FieldFlow& flow = FlowOf(from);
  switch (key) {
    case FlowKey::Enter: return flow.enter(row);
    case FlowKey::Down: return flow.down(row);
    case FlowKey::Up: return flow.up(row);
  }
  return {};
}

void FieldEntered(Book& book, EntryField field) {
  if (field == F::None || field == F::Ok) return;
  book.keysTyped = 0;
  if (FlowOf(field).onEnter == E::ClassCode) book.uiState = kUiClassAfterSlash;
}

void EnterTyped(Book& book) { TypesOver(book.keysTyped); }  // counts as a typed key

void ShownTextEdited(Book& book) { book.keysTyped = 1; }

TypedKey TypeKey(Book& book, EntryField field, std::string_view text, bool selection, char key) {
  TypedKey out;
  out.typesOver = TypesOver(book.keysTyped);
  if (out.typesOver) {
    text = {};
    selection = false;
  }
  out.key = key;
  const KeyRule rule = FlowOf(field).keys;
  if (rule == K::CodeKeys && CodeFieldKey(text, out.key) == CodeKey::OpenClass) {
    book.uiState = kUiClassAfterSlash;
    out.effect = KeyEffect::OpenClass;
  } else if (Takes(rule, text, selection, out.key)) {
    out.effect = out.key == '\b' ? KeyEffect::Backspace : KeyEffect::Insert;
  } else if (rule == K::AmountKeys) {
    char k = key;
    out.beep = AmountKeyFor(selection ? std::string_view() : text, k) == AmountKeyEffect::Beep;
  }
  return out;
}

bool FieldTyped(EntrySession& session, EntryField field, const std::string& text) {
  switch (field) {
    case F::Date: return session.DayTyped(text);
    case F::Check: session.CheckTyped(text); break;
    case F::Payto: session.PaytoTyped(text); break;
    case F::Memo: session.MemoTyped(text); break;
    case F::Amount: session.AmountTyped(text); break;
    default: break;
  }
  return true;
}

std::string AcceptableText(EntryField field, std::string_view latin1) {
  std::string out;
  for (char c : latin1) {
    if (static_cast<unsigned char>(c) < 32) continue;
    if (!Takes(FlowOf(field).keys, out, false, c)) continue;
    out += c;
  }
  return out;
}

std::string CodeFieldHint(const Book& book, bool codeFieldEmpty) {
  std::string hint = "Press F1 for codes";
  if (codeFieldEmpty && !book.recurPayee[1].empty()) hint += ", F5 for recurring Payments";
  return hint;
}

std::string CodeTextOnEntry(std::string_view text, bool hasClass) {
  const std::size_t slash = text.find('/');
  if (!hasClass || slash == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, slash));
}

}  // namespace pw

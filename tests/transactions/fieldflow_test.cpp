// The entry screen's field flow without widgets: where each key moves the
// focus for every kind of row, what entering a field does to the type-over
// counter and uiState, and which typed or pasted characters a field takes.
#include "transactions/fieldflow.h"

#include <gtest/gtest.h>

#include <ostream>

#include "transactions/fixture.h"

namespace pw {
namespace {

using F = EntryField;

// The rows the flow tells apart.
constexpr FlowRow kNewRow{};                                // the new-entry row, no code yet
// The flags can be read off these rows: has a code, has a class, is a payment, is an earlier row.
// The rows differ in as few flags as they can, so a changed target in the table points to the flag
// that caused it.
constexpr FlowRow kCodedRow{true, false, true, false};      // new-entry row with a payment code
constexpr FlowRow kClassRow{true, true, true, false};       // ... and a class
constexpr FlowRow kBrowsedPayment{true, false, true, true};  // an earlier payment row
constexpr FlowRow kBrowsedDeposit{true, false, false, true};
constexpr FlowRow kBrowsedClassPayment{true, true, true, true};

// One step of the focus: from a field, with a key, on a kind of row. A target of F::None means
// that the key leaves the focus where it is.
struct MoveCase {
  const char* name;
  F from;
  FlowKey key;
  FlowRow row;
  F to;
  // Defaults to false, so a case that expects the jump past the payee has to say so, and the cases
  // that leave it out check that the flag stays off.
  bool onToAmountInSplit = false;
};
// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class FieldMoveTest : public ::testing::TestWithParam<MoveCase> {};

// Both parts of the result are compared, because the move from the code can name the payee as its
// target and still ask to go on to the amount when the row belongs to a split.
TEST_P(FieldMoveTest, GoesWhereTheFlowSays) {
  const MoveCase& c = GetParam();
  const FieldMove move = NextField(c.from, c.key, c.row);
  EXPECT_EQ(move.to, c.to);
  EXPECT_EQ(move.onToAmountInSplit, c.onToAmountInSplit);
}

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters and digits. Several cases come in pairs that differ in the row alone: Enter from the
// code goes to Check on kBrowsedPayment but to Payto on kBrowsedDeposit.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldMoveTest,
    ::testing::Values(
        MoveCase{"DateEnterToCode", F::Date, FlowKey::Enter, kNewRow, F::Code},
        MoveCase{"DateDownToCode", F::Date, FlowKey::Down, kNewRow, F::Code},
        MoveCase{"DateUpStays", F::Date, FlowKey::Up, kBrowsedPayment, F::None},
        // From the code the row decides; a split continues past the payee.
        MoveCase{"CodeEnterOnNewRowToPayee", F::Code, FlowKey::Enter, kNewRow, F::Payto, true},
        MoveCase{"CodeDownOnNewRowToPayee", F::Code, FlowKey::Down, kCodedRow, F::Payto, true},
        MoveCase{"CodeEnterWithClassToClass", F::Code, FlowKey::Enter, kClassRow, F::Class},
        MoveCase{"CodeEnterOnBrowsedPaymentToCheck", F::Code, FlowKey::Enter, kBrowsedPayment, F::Check},
        MoveCase{"CodeEnterOnBrowsedDepositToPayee", F::Code, FlowKey::Enter, kBrowsedDeposit, F::Payto, true},
        MoveCase{"CodeDownOnBrowsedClassRowToClass", F::Code, FlowKey::Down, kBrowsedClassPayment, F::Class},
        MoveCase{"CodeUpToDate", F::Code, FlowKey::Up, kClassRow, F::Date},
        // Enter from the class skips the check number of a row being typed in,
        // Down never does.
        MoveCase{"ClassEnterOnNewRowToPayee", F::Class, FlowKey::Enter, kClassRow, F::Payto},
        MoveCase{"ClassEnterOnBrowsedPaymentToCheck", F::Class, FlowKey::Enter, kBrowsedClassPayment, F::Check},
        MoveCase{"ClassDownToCheck", F::Class, FlowKey::Down, kClassRow, F::Check},
        MoveCase{"ClassUpToCode", F::Class, FlowKey::Up, kClassRow, F::Code},
        MoveCase{"CheckEnterToPayee", F::Check, FlowKey::Enter, kBrowsedPayment, F::Payto},
        MoveCase{"CheckUpWithClassToClass", F::Check, FlowKey::Up, kBrowsedClassPayment, F::Class},
        MoveCase{"CheckUpWithoutClassToCode", F::Check, FlowKey::Up, kBrowsedPayment, F::Code},
        MoveCase{"PayeeEnterToAmount", F::Payto, FlowKey::Enter, kCodedRow, F::Amount},
        MoveCase{"PayeeUpToCheck", F::Payto, FlowKey::Up, kCodedRow, F::Check},
        MoveCase{"AmountDownToMemo", F::Amount, FlowKey::Down, kCodedRow, F::Memo},
        MoveCase{"AmountUpToPayee", F::Amount, FlowKey::Up, kCodedRow, F::Payto},
        // Ok only once the row has a code.
        MoveCase{"MemoEnterWithCodeToOk", F::Memo, FlowKey::Enter, kCodedRow, F::Ok},
        MoveCase{"MemoDownWithCodeToOk", F::Memo, FlowKey::Down, kBrowsedDeposit, F::Ok},
        MoveCase{"MemoEnterWithoutCodeStays", F::Memo, FlowKey::Enter, kNewRow, F::None},
        MoveCase{"MemoUpToAmount", F::Memo, FlowKey::Up, kNewRow, F::Amount},
        MoveCase{"OkEnterStays", F::Ok, FlowKey::Enter, kCodedRow, F::None},
        MoveCase{"OkUpBackToMemo", F::Ok, FlowKey::Up, kCodedRow, F::Memo}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Ok counts as a field without need of a code too. What keeps the focus off it on a row without
// one is the move from the memo, where the table above expects F::None for kNewRow.
TEST(FieldFlowTest, OnlyTheDateAndTheCodeCanBeEnteredWithoutACode) {
  // The loop runs several fields through one check, so the field's number is added to the message
  // to tell which of them failed.
  for (F f : {F::Date, F::Code, F::Ok}) EXPECT_FALSE(FlowOf(f).needsCode) << static_cast<int>(f);
  for (F f : {F::Class, F::Check, F::Payto, F::Amount, F::Memo})
    EXPECT_TRUE(FlowOf(f).needsCode) << static_cast<int>(f);
}

// Keeps one book through each test, since the count of keys typed lives in the book and decides
// whether the next key types over.
class FieldKeysTest : public ::testing::Test {
 protected:
  // Returns the verdict on one key and counts it in b. The field's text is not stored anywhere, so
  // each call has to pass the text the field would show at that moment.
  TypedKey Type(F field, const std::string& text, char key, bool selection = false) {
    return TypeKey(b, field, text, selection, key);
  }
  Book b = test::DefaultBook();
};

// "Landlord" is replaced by the first key, so the second call passes "G" as the text. Entering the
// field again makes the next key a first key once more, although the text is now "Ga".
TEST_F(FieldKeysTest, TheFirstKeyInAFieldTypesOverAndTheNextAddsToIt) {
  FieldEntered(b, F::Payto);
  TypedKey k = Type(F::Payto, "Landlord", 'G');
  EXPECT_TRUE(k.typesOver);
  EXPECT_EQ(k.effect, KeyEffect::Insert);
  k = Type(F::Payto, "G", 'a');
  EXPECT_FALSE(k.typesOver);
  // Back in the field: typing over again.
  FieldEntered(b, F::Payto);
  EXPECT_TRUE(Type(F::Payto, "Ga", 'x').typesOver);
}

// The count of keys typed stops at its largest value instead of coming
// round to "nothing typed yet", which would empty the field at the next key.
TEST_F(FieldKeysTest, KeysPastTheCountsLimitStillAddToTheText) {
  FieldEntered(b, F::Memo);
  // If a 16-bit count wrapped, 65536 keys would bring it back to 0 and the key after them would
  // count as the first. The loop ends exactly there, so the next check catches a wrap.
  for (int i = 0; i < 65536; ++i) Type(F::Memo, "x", 'x');  // one whole round of a 16-bit count
  EXPECT_FALSE(Type(F::Memo, "x", 'x').typesOver);
  // Enter without a move raises the same count by another path, so that path needs its own full
  // round to show that it stops as well.
  for (int i = 0; i < 65536; ++i) EnterTyped(b);
  EXPECT_FALSE(Type(F::Memo, "x", 'x').typesOver);
}

// Both calls stand for a first action that is not a typed character, after which the next
// character must add to "March" instead of replacing it. The second FieldEntered starts the count
// again, otherwise the check on EnterTyped would pass because of the keys before it.
TEST_F(FieldKeysTest, RightOrEndAndEnterKeepTheTextShown) {
  FieldEntered(b, F::Memo);
  ShownTextEdited(b);
  EXPECT_FALSE(Type(F::Memo, "March", ' ').typesOver);
  FieldEntered(b, F::Memo);
  EnterTyped(b);  // Enter that did not move the focus
  EXPECT_FALSE(Type(F::Memo, "March", 'x').typesOver);
}

// The state can be reached by two ways, entering the class field or typing a slash in the code
// field. Entering the payee first shows that other fields leave the state idle.
TEST_F(FieldKeysTest, TheClassCodeFollowsWhenTheClassFieldIsEnteredOrSlashIsTyped) {
  FieldEntered(b, F::Payto);
  EXPECT_EQ(b.uiState, kUiIdle);
  FieldEntered(b, F::Class);
  EXPECT_EQ(b.uiState, kUiClassAfterSlash);

  // Put back by hand, so that the last check sees the state set by the slash and not the one left
  // over from entering the class field.
  b.uiState = kUiIdle;
  FieldEntered(b, F::Code);
  // A letter goes first, so the slash arrives as the second key, behind the code it is meant to
  // close.
  Type(F::Code, "", 'h');
  const TypedKey k = Type(F::Code, "h", '/');
  EXPECT_EQ(k.effect, KeyEffect::OpenClass);
  EXPECT_EQ(b.uiState, kUiClassAfterSlash);
}

// One key typed into a field that already holds text, with the effect expected. The selection flag
// matters for the length limit, since a key that replaces selected text does not make the field
// longer.
struct KeyCase {
  const char* name;
  F field;
  const char* text;  // the field's text, past the type-over
  bool selection;
  char key;
  KeyEffect effect;
  // Compared for KeyEffect::Insert alone; cases that drop the key, or take it as a backspace,
  // leave it at 0.
  char inserted = 0;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TypedKeyTest : public ::testing::TestWithParam<KeyCase> {};

// Checks the rule of each field by itself, with type-over out of the way. The key handed back is
// compared as well as the effect, because a field may change it: the code field turns 'U' into
// 'u'.
TEST_P(TypedKeyTest, FieldTakesWhatItsRuleAllows) {
  const KeyCase& c = GetParam();
  Book b;
  // With a count of 0 the key would replace the whole text, and the cases for a full field would
  // no longer meet their limit.
  b.keysTyped = 1;  // not the first key
  const TypedKey k = TypeKey(b, c.field, c.text, c.selection, c.key);
  EXPECT_FALSE(k.typesOver);
  EXPECT_EQ(k.effect, c.effect);
  if (c.effect == KeyEffect::Insert) {
    EXPECT_EQ(k.key, c.inserted);
  }
}

// The limit is tested from both sides: with 7 characters in the amount the eighth goes in, with 8
// the ninth is dropped. The code field stops at 4, so "ngas" takes no more. A slash is plain text
// in the class field, while in the code field it opens the class.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedKeyTest,
    ::testing::Values(
        // The amount takes 8 typed characters; a ninth only over a selection.
        KeyCase{"AmountEighthDigit", F::Amount, "1234567", false, '8', KeyEffect::Insert, '8'},
        KeyCase{"AmountNinthDigitDropped", F::Amount, "12345678", false, '9', KeyEffect::Drop},
        KeyCase{"AmountNinthDigitOverSelection", F::Amount, "12345678", true, '9', KeyEffect::Insert, '9'},
        KeyCase{"AmountBackspaceWhenFull", F::Amount, "12345678", false, '\b', KeyEffect::Backspace},
        KeyCase{"AmountPointAndMinus", F::Amount, "12", false, '.', KeyEffect::Insert, '.'},
        KeyCase{"AmountLetterDropped", F::Amount, "12", false, 'a', KeyEffect::Drop},
        KeyCase{"CodeInLowerCase", F::Code, "ho", false, 'U', KeyEffect::Insert, 'u'},
        KeyCase{"CodeFifthCharacterDropped", F::Code, "ngas", false, 'x', KeyEffect::Drop},
        KeyCase{"CodeBlankDropped", F::Code, "ho", false, ' ', KeyEffect::Drop},
        KeyCase{"CodeBackspace", F::Code, "ho", false, '\b', KeyEffect::Backspace},
        KeyCase{"PayeeNoQuote", F::Payto, "Joe", false, '"', KeyEffect::Drop},
        KeyCase{"PayeeBlank", F::Payto, "Joe", false, ' ', KeyEffect::Insert, ' '},
        KeyCase{"MemoNoQuote", F::Memo, "", false, '"', KeyEffect::Drop},
        KeyCase{"ClassSlashIsText", F::Class, "a", false, '/', KeyEffect::Insert, '/'},
        KeyCase{"CheckNoQuote", F::Check, "12", false, '"', KeyEffect::Drop},
        KeyCase{"DayTakesAnyKeyItChecksAfter", F::Date, "1", false, 'x', KeyEffect::Insert, 'x'}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The same text and key are dropped in the table above, where the count is 1. Here the field has
// just been entered, so the 8 old characters are about to go and do not count against the limit.
TEST(TypeOverTest, TheFirstKeyIntoAFullAmountReplacesIt) {
  Book b;
  FieldEntered(b, F::Amount);
  const TypedKey k = TypeKey(b, F::Amount, "12345678", false, '9');
  EXPECT_TRUE(k.typesOver);
  EXPECT_EQ(k.effect, KeyEffect::Insert);
}

// Text pasted into a field and the part of it that the field keeps.
struct PasteCase {
  const char* name;
  F field;
  const char* pasted;
  const char* kept;
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class AcceptableTextTest : public ::testing::TestWithParam<PasteCase> {};

// Pasted text arrives in one piece, so the filter has to apply the character rules and the length
// limit together, without a count of keys or a selection.
TEST_P(AcceptableTextTest, KeepsOnlyWhatTheKeysWouldType) {
  EXPECT_EQ(AcceptableText(GetParam().field, GetParam().pasted), GetParam().kept);
}

// The length is counted on the characters kept, not on those pasted: "AB/C DE" loses its slash and
// blank, becomes "abcde" in lower case and is then cut to "abcd". In the payee the blank after Joe
// stays, but the quotes, the tab and the line end go, which joins "Ace" and "Smith".
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptableTextTest,
    ::testing::Values(PasteCase{"AmountCutAtEight", F::Amount, "1234567890", "12345678"},
                      PasteCase{"AmountNoLettersOrBlanks", F::Amount, "$ 12.50", "12.50"},
                      PasteCase{"CodeLowerCaseNoSlashNoBlankFourAtMost", F::Code, "AB/C DE", "abcd"},
                      PasteCase{"PayeeNoQuotesNoControls", F::Payto, "Joe \"Ace\"\tSmith\n", "Joe AceSmith"},
                      PasteCase{"DayAnyPrintable", F::Date, "3\t1", "31"}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// The long hint needs both an empty field and a recurring payment. The first check has the empty
// field alone, the last one the payment alone, and each gives the short hint.
TEST(CodeFieldTest, HintOffersRecurringPaymentsOnlyToAnEmptyFieldWhenThereAreAny) {
  Book b;
  EXPECT_EQ(CodeFieldHint(b, true), "Press F1 for codes");
  // A payee in entry 1 is enough to count as having recurring payments; recurCount is not touched
  // here.
  b.recurPayee[1] = "Power Co";
  EXPECT_EQ(CodeFieldHint(b, true), "Press F1 for codes, F5 for recurring Payments");
  EXPECT_EQ(CodeFieldHint(b, false), "Press F1 for codes");
}

// The slash at the end is cut only when the row has a class. Without a class "hou/" stays as it
// is, and a code without a slash comes back unchanged.
TEST(CodeFieldTest, EnteredWithAClassShowsTheCodeAlone) {
  EXPECT_EQ(CodeTextOnEntry("hou/", true), "hou");
  EXPECT_EQ(CodeTextOnEntry("hou/", false), "hou/");
  EXPECT_EQ(CodeTextOnEntry("hou", true), "hou");
}

}  // namespace
}  // namespace pw

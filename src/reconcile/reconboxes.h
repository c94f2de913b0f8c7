// The boxes of the reconciliation screens and their keys.
//
// Bank reconciliation: the closing day, the bank balance, the deposits not
// credited and the charges not in the checkbook. Enter and Down go on from
// the day and the bank balance only when their text reads, to whole units,
// as not 0 (an Enter that stays types over); from the charges they press Ok.
// Up goes back. Every box types over; the day takes digits, the others the
// amount keys and are normalised when left.
//
// Outstanding checks, the frame for a check typed by hand: the check number
// and its amount. Enter and Down go on only from a text that is not 0, from
// the amount to the frame's Ok; Up from the amount to the number. Neither
// box types over; the number takes the amount keys without the comma, the
// amount takes the comma as its point and is normalised when left.
#pragma once

#include <array>

#include "core/boxflow.h"

namespace pw {

enum BankreconBox : int { kReconDayBox, kReconBankBalBox, kReconNotCreditedBox, kReconChargesBox, kBankreconBoxes };

// kBoxScreen presses Ok.
inline constexpr std::array<BoxFlow, kBankreconBoxes> kBankreconFlow{{
    {To(kReconBankBalBox), To(kReconBankBalBox), kStay, false, true, BoxChars::Digits, BoxLeave::Keep},
    {To(kReconNotCreditedBox), To(kReconNotCreditedBox), To(kReconDayBox), false, true, BoxChars::AmountKeys,
     BoxLeave::Normalise},
    {To(kReconChargesBox), To(kReconChargesBox), To(kReconBankBalBox), true, true, BoxChars::AmountKeys,
     BoxLeave::Normalise},
    {ToKeepingTyped(kBoxScreen), ToKeepingTyped(kBoxScreen), To(kReconNotCreditedBox), true, true,
     BoxChars::AmountKeys, BoxLeave::Normalise},
}};

enum OutchecksBox : int { kOutCheckBox, kOutAmountBox, kOutchecksBoxes };

// kBoxScreen leaves the amount for the frame's Ok button.
inline constexpr std::array<BoxFlow, kOutchecksBoxes> kOutchecksFlow{{
    {ToKeepingTyped(kOutAmountBox), ToKeepingTyped(kOutAmountBox), kStay, false, false, BoxChars::NumberKeys,
     BoxLeave::Keep},
    {ToKeepingTyped(kBoxScreen), ToKeepingTyped(kBoxScreen), ToKeepingTyped(kOutCheckBox), false, false,
     BoxChars::AmountKeys, BoxLeave::Normalise},
}};

}  // namespace pw

// The boxes of the account screen and their keys: Enter and Down go from
// the name to the bank, the account number and the balance (when the month
// shows one), then to OK; Up goes back, and does nothing in the name. Every
// box types over; the balance takes the amount keys and is normalised when
// Enter leaves it. Down from the balance keeps keysTyped as it is.
#pragma once

#include <array>

#include "core/boxflow.h"

namespace pw {

enum CheckacctBox : int { kAcctNameBox, kAcctBankBox, kAcctNumberBox, kAcctBalanceBox, kCheckacctBoxes };

// kBoxScreen is the OK button.
constexpr std::array<BoxFlow, kCheckacctBoxes> CheckacctBoxes(bool balanceShown) {
  const BoxMove afterNumber = balanceShown ? To(kAcctBalanceBox) : To(kBoxScreen);
  return {{
      {To(kAcctBankBox), To(kAcctBankBox), kStay, true, true, BoxChars::Text, BoxLeave::Keep},
      {To(kAcctNumberBox), To(kAcctNumberBox), To(kAcctNameBox), true, true, BoxChars::Text, BoxLeave::Keep},
      {afterNumber, afterNumber, To(kAcctBankBox), true, true, BoxChars::Text, BoxLeave::Keep},
      {To(kBoxScreen), ToKeepingTyped(kBoxScreen), To(kAcctNumberBox), true, true, BoxChars::AmountKeys,
       BoxLeave::NormaliseOnEnter},
  }};
}

}  // namespace pw

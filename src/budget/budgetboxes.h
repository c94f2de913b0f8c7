// The two amount boxes of budget preparation, one under each list (payment
// codes, deposit codes). Enter, Down and Up are the screen's own steps: the
// amount is normalised and stored for the line, and the line below, above
// or the same is chosen. Both boxes type over and take the amount keys.
#pragma once

#include <array>

#include "core/boxflow.h"

namespace pw {

enum BudgetprepBox : int { kBudgetPaymentsBox, kBudgetDepositsBox, kBudgetprepBoxes };

inline constexpr BoxFlow kBudgetAmountFlow{ToKeepingTyped(kBoxScreen), ToKeepingTyped(kBoxScreen),
                                           ToKeepingTyped(kBoxScreen), true, true, BoxChars::AmountKeys,
                                           BoxLeave::Normalise};
inline constexpr std::array<BoxFlow, kBudgetprepBoxes> kBudgetprepFlow{{kBudgetAmountFlow, kBudgetAmountFlow}};

}  // namespace pw

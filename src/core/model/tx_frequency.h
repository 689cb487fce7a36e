// The transmit frequency of a channel from its receive frequency and repeater offset.
#pragma once

#include "core/model/record.h"

namespace k230r {

// Offset direction of a channel (`Dup`): 1 transmits above the receive frequency, 2 below; any
// other value transmits on the receive frequency.
inline constexpr int kOffsetPlus = 1;
inline constexpr int kOffsetMinus = 2;

// MHz in, MHz out.
Double GetTxFreByOffset(Double rxFrequency, int direction, Double offset);

}  // namespace k230r

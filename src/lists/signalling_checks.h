// Whether a one-touch quick call's number still names a signalling code in use: the DTMF codes,
// the 2-tone encode entries and the 5-tone encode IDs, each referred to by its 1-based number.
// The numbers come from data files and the radio, so any value is answered, never used as an
// index unchecked.
#pragma once

#include "core/model/configuration.h"

namespace k230r {

inline constexpr int kDtmfCodes = 16;
inline constexpr int kTwoToneEncodes = 24;
inline constexpr int kFiveToneEncodes = 100;

// The number when it lies in 1..16 and that DTMF code has at least one digit, else 0.
Integer Check_DTMFID(const DataSet& data, long number);

// The number when it lies in 1..24 and that 2-tone encode entry is used, else 0.
Integer Check_2ToneID(const DataSet& data, long number);

// The number when it lies in 1..100 and that 5-tone encode ID is used, else 0.
Integer Check_5ToneID(const DataSet& data, long number);

}  // namespace k230r

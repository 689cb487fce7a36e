/*
 * Tests the range before reading entry number - 1, so 0 answers both a number outside the table
 * and an entry not in use.
 */
#include "lists/signalling_checks.h"

namespace k230r {

namespace {

// The range tests below use these constants, so a table resized without its constant stops the
// build.
static_assert(std::tuple_size_v<decltype(DtmfSettingsData::EncInfo)> == kDtmfCodes);
static_assert(std::tuple_size_v<decltype(TwoToneSettingsData::Inf)> == kTwoToneEncodes);
static_assert(std::tuple_size_v<decltype(FiveToneSettingsData::Info)> == kFiveToneEncodes);

}  // namespace

Integer Check_DTMFID(const DataSet& data, long number) {
    // Number 16 reads EncInfo[15]; 0 and 17 return before any read.
    if (number < 1 || number > kDtmfCodes) return 0;
    return data.RadioSettings.Dtmf.EncInfo[number - 1].Length >= 1 ? static_cast<Integer>(number) : 0;
}

Integer Check_2ToneID(const DataSet& data, long number) {
    if (number < 1 || number > kTwoToneEncodes) return 0;
    return data.RadioSettings.TwoTone.Inf[number - 1].Valid >= 1 ? static_cast<Integer>(number) : 0;
}

Integer Check_5ToneID(const DataSet& data, long number) {
    if (number < 1 || number > kFiveToneEncodes) return 0;
    return data.RadioSettings.FiveTone.Info[number - 1].Valid >= 1 ? static_cast<Integer>(number) : 0;
}

}  // namespace k230r

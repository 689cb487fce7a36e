// The 23 frequency bands of the radio, the band text parser that fills the frequency limits, and
// the display texts of model, band and version.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"

namespace k230r {

struct BandItem {
    Integer code;       // 32 x variant (0 UHF, 1 VHF, 2 LHF, 3 MHF) + band index
    const char* text;   // "UHF{400 - 480 MHz}"
};

// The band table in its fixed order.
std::span<const BandItem> BandList();

// The text of the first band with that code; "" when none.
std::string GetBandText(int code);
// The code of the first band (in table order) whose text occurs in `text`; -1 when none. When
// found, `importedBandText` (when given) receives `text`.
int GetBandCode(std::string_view text, std::string* importedBandText = nullptr);

// The receive and transmit ranges of one band part, as parsed from a band text.
struct BandLimits {
    std::array<Double, 3> RxFreqLow, RxFreqHigh, TxFreqLow, TxFreqHigh;
};
// Parses one band part ("400 - 480 MHz" or "Rx(136 - 174 MHz) Tx(144 - 148 MHz)") into entry
// `index` of the limits. False when a range cannot be read.
bool ParseBandRange(std::string_view part, int index, BandLimits& limits);
// Parses a band text. False when it holds no band part or a range cannot be read.
bool ParseBandText(std::string_view bandText, BandLimits& limits);

// The lowest and the highest frequency (MHz) of every band of the table, receive and transmit:
// what any variant of the radio tunes.
struct FrequencySpan {
    Double low;
    Double high;
};
FrequencySpan AllBandsSpan();

// Parses cfg.BandText into cfg's limit tables. A text without a band shows "Band Error!" and
// returns false; the limits then stay as they were, and the caller refuses what brought the text.
bool ParseBandString(Configuration& cfg, Notifier& notifier);

// "K230R" with a band code gives the variant's display name ("K230R-MHF"); another model text
// is shown trimmed; a band code of no known variant gives "".
std::string GetModelShowName(std::string_view model, int bandCode);
// "V101" gives "V1.01".
std::string GetVersionShowText(std::string_view version);
// The band's display text (two lines for split receive and transmit VHF bands); "" for an
// unknown code.
std::string GetBandShowText(int code);

// Stamps the data-set header of the working settings (or of `data`): model "K230R", version
// "V101" and cfg.BandCode.
void SetDataHeader(Configuration& cfg);
void SetDataHeader(const Configuration& cfg, DataSet& data);

inline constexpr const char* kModelText = "K230R";
inline constexpr const char* kVersionText = "V101";

}  // namespace k230r

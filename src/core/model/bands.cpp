/*
 * Keeps the table of band codes and texts and turns such texts into numeric limits. ParseBandText
 * cuts out the part for each prefix and passes it to ParseBandRange, which fills one index of the
 * limits; ParseBandString runs this on a configuration and stores the result. The remaining
 * functions look up codes and texts, build display strings and fill in a data set's header.
 */
#include "core/model/bands.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/text/numbers.h"

namespace k230r {

namespace {

// Codes are grouped in blocks of 32 by prefix: 0 UHF, 32 VHF, 64 LHF, 96 MHF. GetModelShowName
// divides by 32, so a new entry must take a code from its own block. The spelling matters too,
// since GetBandCode searches for the exact text and the parser relies on the prefix and braces.
constexpr std::array<BandItem, 23> kBands{{
    {0, "UHF{400 - 480 MHz}"},
    {1, "UHF{430 - 440 MHz}"},
    {2, "UHF{440 - 480 MHz}"},
    {3, "UHF{446 - 447 MHz}"},
    {4, "UHF{400 - 520 MHz}"},
    {5, "UHF{450 - 520 MHz}"},
    {6, "UHF{400 - 470 MHz}"},
    {7, "UHF{420 - 450 MHz}"},
    {8, "UHF{403 - 470 MHz}"},
    {9, "UHF{466 - 467 MHz}"},
    {10, "UHF{400 - 440 MHz}"},
    {11, "UHF{450 - 470 MHz}"},
    {32, "VHF{136 - 174 MHz}"},
    {33, "VHF{144 - 146 MHz}"},
    {34, "VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
    {35, "VHF{Rx(136 - 174 MHz) Tx(144 - 146 MHz)}"},
    {36, "VHF{144 - 148 MHz}"},
    {64, "LHF{66 - 88 MHz}"},
    {96, "MHF{220 - 280 MHz}"},
    {97, "MHF{220 - 260 MHz}"},
    {98, "MHF{Rx(220 - 260 MHz) Tx(222 - 225 MHz)}"},
    {99, "MHF{245 - 246.9875 MHz}"},
    {100, "MHF{244 - 247 MHz}"},
}};

// The text between `open` and the next `close` after it; empty view (and false) when absent.
bool Between(std::string_view text, std::string_view open, std::string_view close, std::string_view& out) {
    const auto start = text.find(open);
    if (start == std::string_view::npos) return false;
    const auto from = start + open.size();
    // Searching from the end of the opening mark skips any closing mark that stands earlier in the
    // text.
    const auto end = text.find(close, from);
    if (end == std::string_view::npos) return false;
    out = text.substr(from, end - from);
    return true;
}

// "400 - 480 MHz": low before the first "-", high between it and the next "MHz".
bool ParseRange(std::string_view range, Double& low, Double& high) {
    const auto dash = range.find('-');
    if (dash == std::string_view::npos) return false;
    auto mhz = range.find("MHz", dash);
    // The unit is optional; without it the high value runs to the end of the text.
    if (mhz == std::string_view::npos) mhz = range.size();
    const auto lowValue = ParseDouble(range.substr(0, dash));
    // For "400 - 480 MHz" the dash is at 4 and the unit at 10, so five characters, " 480 ", are
    // parsed, blanks included.
    const auto highValue = ParseDouble(range.substr(dash + 1, mhz - dash - 1));
    // Both numbers are checked before either is stored, so low and high change together or not at
    // all.
    if (!lowValue || !highValue) return false;
    low = *lowValue;
    high = *highValue;
    return true;
}

}  // namespace

// Fills one index of the limits. A part with "Rx(" must also have "Tx(", each closed by ")"; a
// plain part gives the same range to both directions.
bool ParseBandRange(std::string_view part, int index, BandLimits& limits) {
    if (index < 0 || index > 2) return false;
    std::string_view rx = part;
    std::string_view tx = part;
    if (part.find("Rx(") != std::string_view::npos) {
        if (!Between(part, "Rx(", ")", rx) || !Between(part, "Tx(", ")", tx)) return false;
    }
    // The receive range is already stored when the transmit range fails, so a caller that needs
    // all or nothing must pass a copy, as ParseBandText does.
    return ParseRange(rx, limits.RxFreqLow[index], limits.RxFreqHigh[index]) &&
           ParseRange(tx, limits.TxFreqLow[index], limits.TxFreqHigh[index]);
}

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    return text;
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const BandItem> BandList() {
    return kBands;
}

std::string GetBandText(int code) {
    for (const auto& band : kBands) {
        if (band.code == code) return band.text;
    }
    return {};
}

// Returns the code of the first table entry whose whole text occurs in the input. On a match
// importedBandText, which may be null, receives the entire input and not just the matched entry;
// with -1 it is left untouched.
int GetBandCode(std::string_view text, std::string* importedBandText) {
    for (const auto& band : kBands) {
        if (text.find(band.text) != std::string_view::npos) {
            if (importedBandText) *importedBandText = std::string(text);
            return band.code;
        }
    }
    return -1;
}

bool ParseBandText(std::string_view bandText, BandLimits& limits) {
    // Work happens on a copy, so a failure in a later part leaves the caller's limits unchanged.
    // Starting from the caller's values also preserves index 2, which is not set here.
    BandLimits parsed = limits;
    bool first = false;
    bool second = false;
    std::string_view part;
    if (Between(bandText, "UHF{", "}", part)) {
        if (!ParseBandRange(part, 0, parsed)) return false;
        first = true;
    }
    // The last of the other prefixes found gives band part 1.
    for (const char* prefix : {"VHF{", "LHF{", "MHF{"}) {
        if (Between(bandText, prefix, "}", part)) {
            if (!ParseBandRange(part, 1, parsed)) return false;
            second = true;
        }
    }
    if (!first && !second) return false;
    const int from = first ? 0 : 1;
    const int to = first ? 1 : 0;
    // A lone band is mirrored into the other part: "VHF{136 - 174 MHz}" fills part 1 and then part
    // 0 with 136 to 174.
    if (!(first && second)) {
        parsed.RxFreqLow[to] = parsed.RxFreqLow[from];
        parsed.RxFreqHigh[to] = parsed.RxFreqHigh[from];
        parsed.TxFreqLow[to] = parsed.TxFreqLow[from];
        parsed.TxFreqHigh[to] = parsed.TxFreqHigh[from];
    }
    limits = parsed;
    return true;
}

FrequencySpan AllBandsSpan() {
    // Computed on the first call and reused afterwards; the present table gives 66 to 520.
    static const FrequencySpan span = [] {
        // The inverted start values make the first parsed band replace both ends.
        FrequencySpan all{std::numeric_limits<Double>::max(), std::numeric_limits<Double>::lowest()};
        for (const BandItem& band : kBands) {
            // Both parts can be read below because ParseBandText mirrors a lone band; otherwise
            // the initial values would enter the minimum and maximum.
            BandLimits limits{};
            if (!ParseBandText(band.text, limits)) continue;
            // Both band parts, receive and transmit.
            for (int part = 0; part < 2; ++part) {
                all.low = std::min({all.low, limits.RxFreqLow[part], limits.TxFreqLow[part]});
                all.high = std::max({all.high, limits.RxFreqHigh[part], limits.TxFreqHigh[part]});
            }
        }
        return all;
    }();
    return span;
}

bool ParseBandString(Configuration& cfg, Notifier& notifier) {
    // Seeded with the current limits so that entries the text doesn't set are written back
    // unchanged. The configuration is modified only after a successful parse; a failure shows a
    // message and returns false.
    BandLimits limits{cfg.RxFreqLow, cfg.RxFreqHigh, cfg.TxFreqLow, cfg.TxFreqHigh};
    if (!ParseBandText(cfg.BandText, limits)) {
        notifier.Show("Band Error!", MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    cfg.RxFreqLow = limits.RxFreqLow;
    cfg.RxFreqHigh = limits.RxFreqHigh;
    cfg.TxFreqLow = limits.TxFreqLow;
    cfg.TxFreqHigh = limits.TxFreqHigh;
    return true;
}

std::string GetModelShowName(std::string_view model, int bandCode) {
    const auto trimmed = std::string(TrimBlanks(model));
    // Only the program's own model text gets a band suffix; any other name is returned as trimmed.
    if (trimmed != kModelText) return trimmed;
    // Integer division picks the block of the code table: 35 / 32 is 1, hence VHF. Codes from 128
    // up give an empty name.
    switch (bandCode / 32) {
        case 0: return "K230R-UHF";
        case 1: return "K230R-VHF";
        case 2: return "K230R-LHF";
        case 3: return "K230R-MHF";
        default: return {};
    }
}

// Puts a point before the last two characters, so "105" becomes "1.05"; anything shorter than two
// characters is returned without one.
std::string GetVersionShowText(std::string_view version) {
    const auto trimmed = TrimBlanks(version);
    if (trimmed.size() < 2) return std::string(trimmed);
    return std::string(trimmed.substr(0, trimmed.size() - 2)) + "." + std::string(trimmed.substr(trimmed.size() - 2));
}

std::string GetBandShowText(int code) {
    // These two texts repeat the ranges of table entries 34 and 35 on separate lines, so a change
    // there must be made here as well.
    switch (code) {
        case 34: return "VHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 148 MHz)";
        case 35: return "VHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 146 MHz)";
        default: return GetBandText(code);
    }
}

void SetDataHeader(Configuration& cfg) { SetDataHeader(cfg, cfg.work); }

// Model and version come from the program's constants and replace what the data set held; only the
// band code is taken from the configuration.
void SetDataHeader(const Configuration& cfg, DataSet& data) {
    auto& header = data.RadioSettings;
    header.Model.assign(Utf8ToUtf16(kModelText));
    header.Version.assign(Utf8ToUtf16(kVersionText));
    header.BandCode = cfg.BandCode;
}

}  // namespace k230r

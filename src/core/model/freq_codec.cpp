/*
 * Turns frequencies in MHz into digit counts and texts, and checks typed values against the limits
 * held in the Configuration. Typed text is parsed, passed through a band or limit check that may
 * warn and substitute another value, then formatted again with fixed decimals. Nothing here
 * changes the Configuration; the FrequencyWarning passed in is the one route to the user.
 */
#include "core/model/freq_codec.h"

#include <cmath>
#include <cstdio>

#include "core/text/lang_text.h"
#include "core/text/numbers.h"

namespace k230r {

namespace {

constexpr std::array<std::string_view, 51> kCtcss{
    "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8",
    "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9", "171.3", "173.8",
    "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7",
    "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

// round(value x factor), halves to even. Values that are not numbers, negative or too large for
// the radio's fields give 0.
long long BcdCount(Double value, Double factor) {
    // Rounding absorbs the binary error of the product, so a value landing a hair under a whole
    // count still gives that count.
    const Double scaled = std::nearbyint(value * factor);
    // The range test must come before the cast: converting NaN, an infinity or a value too large
    // for long long is undefined.
    return std::isfinite(scaled) && scaled > 0 && scaled < 1e15 ? static_cast<long long>(scaled) : 0;
}

// The digits of BcdCount, zero-filled to `width`.
std::string BcdDigits(Double value, Double factor, int width) {
    long long count = BcdCount(value, factor);
    char buffer[32];
    // Digits are written backwards from the end of the buffer. 145.5 with factor 100 gives 14550,
    // then one zero in front for width 6: "014550". Counts stay below 1e15, so 32 characters are
    // enough for the widths of 6 and 8 used here.
    char* first = buffer + sizeof buffer;
    do {
        *--first = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count != 0);
    while (buffer + sizeof buffer - first < width) *--first = '0';
    return std::string(first, buffer + sizeof buffer);
}

}  // namespace

const std::array<std::string_view, 51>& CtcssList() {
    return kCtcss;
}

std::string GetFreBcdText(Double frequency) {
    return BcdDigits(frequency, 100000.0, 8);
}

std::string GetFmFreBcdText(Double frequency) {
    return BcdDigits(frequency, 100.0, 6);
}

long long GetFreBcdCount(Double frequency) {
    return BcdCount(frequency, 100000.0);
}

long long GetFmFreBcdCount(Double frequency) {
    return BcdCount(frequency, 100.0);
}

bool IsInRange(Double low, Double high, Double value) {
    return low <= value && value <= high;
}

Double SnapFreTo50Hz(Double frequency) {
    // Counts in steps of 10 Hz, so a multiple of 5 lies on the 50 Hz grid.
    const Double count = std::nearbyint(frequency * 100000.0);
    if (!std::isfinite(count)) return frequency;
    const int r = static_cast<int>(std::fmod(std::fabs(count), 5.0));
    const int rest = count < 0 ? (5 - r) % 5 : r;  // the remainder of a negative count, made positive
    // A value already on the grid comes back unchanged, including any fraction below the 10 Hz
    // step.
    if (rest == 0) return frequency;
    // Goes to the nearer grid point: count 43501252 has rest 2 and drops to 43501250, while
    // 43501253 has rest 3 and rises by 2 to 43501255.
    if (rest <= 2) return frequency - rest * 0.00001;
    return frequency + (5 - rest) * 0.00001;
}

Double GetNearestValue(std::span<const Double> values, Double value) {
    Double best = 999.0;
    std::size_t index = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Double distance = std::fabs(values[i] - value);
        if (distance < best) {
            best = distance;
            index = i;
        }
    }
    return values.empty() ? value : values[index];
}

void FrequencyWarning::Show() const {
    notifier.Show(texts.GetLangText(2001, "OTHER"), MsgButtons::Ok, MsgIcon::Warning);
}

namespace {

// A band part whose limits were never set (-299 MHz) is no band: nothing lies in it and its
// limits are never offered in place of a typed value.
bool IsSetRange(Double low, Double high) {
    return low != Configuration::kUnsetLimit && high != Configuration::kUnsetLimit;
}

}  // namespace

Double CheckFreInBand(const Configuration& cfg, const FrequencyWarning& warning, Double frequency,
                      Double defaultFrequency, Integer rxFlag) {
    const auto& low = rxFlag != 0 ? cfg.RxFreqLow : cfg.TxFreqLow;
    const auto& high = rxFlag != 0 ? cfg.RxFreqHigh : cfg.TxFreqHigh;
    // Both limits belong to the band part, and the first part that holds the frequency ends the
    // check without a warning.
    for (int k = 0; k < 3; ++k) {
        if (IsSetRange(low[k], high[k]) && IsInRange(low[k], high[k], frequency)) return SnapFreTo50Hz(frequency);
    }
    warning.Show();
    if (defaultFrequency != 0.0) return defaultFrequency;
    std::array<Double, 6> limits{};
    std::size_t count = 0;
    for (int k = 0; k < 3; ++k) {
        if (!IsSetRange(low[k], high[k])) continue;
        limits[count++] = low[k];
        limits[count++] = high[k];
    }
    // Without any band there is no limit to offer: the default (0) stands.
    if (count == 0) return defaultFrequency;
    // The span ends at count, because the unused zeros of the array would otherwise compete as
    // limits. With parts 136-174 and 400-480, a typed 200 is 26 away from 174 and further from the
    // rest, so 174 is returned.
    return GetNearestValue(std::span<const Double>(limits.data(), count), frequency);
}

std::string CheckFreText(const Configuration& cfg, const FrequencyWarning& warning, std::string_view text,
                         Double defaultFrequency, Integer rxFlag) {
    if (const auto value = ParseDouble(text)) {
        return FormatFixed(CheckFreInBand(cfg, warning, *value, defaultFrequency, rxFlag), 5);
    }
    // For transmit, the default is used only when no band part is set.
    if (rxFlag == 0) {
        for (int k = 0; k < 3; ++k) {
            if (IsSetRange(cfg.TxFreqLow[k], cfg.TxFreqHigh[k])) return FormatFixed(cfg.TxFreqLow[k], 5);
        }
    }
    return FormatFixed(defaultFrequency, 5);
}

Double LimitFmFre(const Configuration& cfg, const FrequencyWarning& warning, Double frequency) {
    if (frequency < cfg.FmFreqLow) {
        warning.Show();
        return cfg.FmFreqLow;
    }
    if (frequency > cfg.FmFreqHigh) {
        warning.Show();
        return cfg.FmFreqHigh;
    }
    return frequency;
}

std::string CheckFmFreText(const Configuration& cfg, const FrequencyWarning& warning, std::string_view text) {
    const auto value = ParseDouble(text);
    if (!value) return {};
    return FormatFixed(LimitFmFre(cfg, warning, *value), 2);
}

Integer TruncateToTens(Integer value) {
    // The remainder takes the sign of the value, so -1237 loses -7 and becomes -1230.
    return static_cast<Integer>(value - value % 10);
}

std::string CheckCorrectFreText(std::string_view text, Double defaultValue) {
    Double x = ParseDouble(text).value_or(defaultValue);
    Integer whole;
    // NaN is caught first because it fails both comparisons below and would reach the cast.
    // Clamping before the cast also keeps huge typed numbers within Integer.
    if (std::isnan(x)) {
        whole = 0;
    } else if (x > 1250) {
        whole = 1250;
    } else if (x < -1250) {
        whole = -1250;
    } else {
        // Rounded to a whole number before the tens are cut: "1239.6" becomes 1240 and stays 1240,
        // where cutting first would give 1230.
        whole = static_cast<Integer>(std::nearbyint(x));
    }
    return FormatInteger(TruncateToTens(whole));
}

Integer BytesToWordOrDefault(Byte low, Byte high, Integer defaultValue) {
    // With the top bit of the high byte excluded, results run from 0 to 32767; high 0x01 and low
    // 0x2C give 300.
    if (high >= 0x80) return defaultValue;
    return static_cast<Integer>(high * 256 + low);
}

std::string GetOctText(Long value, int digits) {
    if (digits <= 0) return {};
    char buffer[16];
    // The unsigned 32-bit cast prints a negative value as its two's complement, at most 11 octal
    // digits, which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%o", static_cast<unsigned int>(static_cast<std::uint32_t>(value)));
    std::string octal = buffer;
    // For three digits, 19 is octal "23" and becomes "023"; 585 is "1111" and is cut to "111".
    if (static_cast<int>(octal.size()) < digits) return std::string(digits - octal.size(), '0') + octal;
    return octal.substr(octal.size() - digits);
}

}  // namespace k230r

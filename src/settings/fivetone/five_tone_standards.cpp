/*
 * Holds the table of tone standards and answers questions about it by name: the index, the tone
 * length, and the text of the information box. A name that is not in the table is treated as the
 * user-defined standard, with its tones taken from the working copy and a fixed tone length. The
 * lookups all go through FindFiveToneStandard, so they agree on which names are known.
 */
#include "settings/fivetone/five_tone_standards.h"

#include <cstdlib>

#include "core/text/numbers.h"

namespace k230r {

namespace {

// Each row holds a name, the tone frequencies in Hz and the tone length in ms. A frequency's place
// is its digit, 0 to 9 and then A to F, so ZVEI1 sends 1060 for "1" and 2800 for "A". The
// frequencies are texts because they are shown exactly as written, including "979.8" and
// "825/885". CCIR1 and CCIR2 share their tones and differ only in length, 100 against 70. The row
// order is also the order of the names in the lists.
constexpr FiveToneStandard kStandards[kFiveToneStandards] = {
    {"ZVEI1",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800", "810", "970", "885", "2600",
      "680"},
     70},
    {"ZVEI2",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885", "810", "740", "680", "970",
      "2600"},
     70},
    {"ZVEI3",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885", "", "", "", "2400", ""},
     70},
    {"PZVEI",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970", "810", "2800", "885", "2600",
      "680"},
     70},
    {"DZVEI",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885", "740", "2600", "885",
      "2400", "680"},
     70},
    {"PDZVEI",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825", "886", "2600", "856", "2400",
      ""},
     70},
    {"CCIR1",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991", "2110",
      "1055"},
     100},
    {"CCIR2",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991", "2110",
      "1055"},
     70},
    {"PCCIR",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050", "930", "2400", "991", "2110",
      ""},
     100},
    {"EEA",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055", "930", "2400", "991", "2110",
      "2247"},
     40},
    {"EURO SIGNAL",
     {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "", "", "", "", "1062.9",
      ""},
     100},
    {"NATEL",
     {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571", "2205", "2437", "1805",
      "2694"},
     70},
    {"MODAT",
     {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5", "", "", "", "",
      "487.5", ""},
     40},
    {"CCITT",
     {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0", "1900.0", "2000.0",
      "2100.0", "2200.0", "2300.0", "0.0"},
     70},
    {"EIA",
     {"600.0", "741.0", "882.0", "1023.0", "1164.0", "1305.0", "1446.0", "1587.0", "1728.0", "1869.0", "2151.0", "2433.0",
      "2010.0", "2292.0", "459.0", "1091.0"},
     33},
};

// Built from the table at compile time, so a name's index here is always its row there. The spans
// handed out below point to these static arrays and stay valid for the whole run.
constexpr std::array<const char*, kFiveToneStandards> kNames = [] {
    std::array<const char*, kFiveToneStandards> names{};
    for (int i = 0; i < kFiveToneStandards; ++i) names[static_cast<std::size_t>(i)] = kStandards[i].name;
    return names;
}();

constexpr char kDigits[] = "0123456789ABCDEF";

// A label of the information box: leading blanks go, the rest stays.
std::string Label(const LanguageTexts& texts, long id) {
    std::string text = texts.GetLangTextNoFallBack(id, "OPTION");
    // An empty text or one of blanks only gives npos, and then the whole text is erased.
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    return text;
}

}  // namespace

std::span<const FiveToneStandard> FiveToneStandards() { return kStandards; }

std::span<const char* const> FiveToneStandardNames() { return kNames; }

// The match is exact, including case and blanks; -1 is what sends callers to the user-defined
// values.
int FindFiveToneStandard(std::string_view name) {
    for (int i = 0; i < kFiveToneStandards; ++i) {
        if (name == kStandards[i].name) return i;
    }
    return -1;
}

int FiveToneToneLength(std::string_view name) {
    const int i = FindFiveToneStandard(name);
    return i < 0 ? kUserDefinedToneLength : kStandards[i].toneLength;
}

// Writes a whole number of tenths as a decimal and leaves out a zero before the point: 10600 gives
// "1060.0", 5 gives ".5" and -123 gives "-12.3". The sign is taken off first, because the
// remainder of a negative number would be negative too and put a second minus after the point.
std::string FormatTenthsNoLeadingZero(long tenths) {
    const long magnitude = std::labs(tenths);
    std::string whole = magnitude >= 10 ? FormatInteger(magnitude / 10) : std::string();
    return (tenths < 0 ? "-" : "") + whole + "." + FormatInteger(magnitude % 10);
}

// Lays out the box line by line: the name, the frequency heading, a line for each digit such as "1
// 1060", then the tone length, group code and repeat code. `work` is read only when the name is
// not in the table, so an edit of the user-defined tones changes the text of no built-in standard.
std::string Show5ToneStandardTable(std::string_view name, const FiveToneSettingsData& work, const LanguageTexts& texts) {
    static constexpr std::string_view kLineEnd = "\r\n";
    std::string out;
    out.reserve(400);
    out.append(name).append(kLineEnd);
    out.append(Label(texts, 60085)).append("(Hz)").append(kLineEnd);
    const std::string lengthLabel = Label(texts, 60086);
    const std::string groupCodeLabel = Label(texts, 60087);
    const std::string repeatCodeLabel = Label(texts, 60088);
    const int standard = FindFiveToneStandard(name);
    for (int digit = 0; digit < kFiveToneDigits; ++digit) {
        out.push_back(kDigits[digit]);
        out.push_back(' ');
        if (standard >= 0) {
            out.append(kStandards[standard].tones[static_cast<std::size_t>(digit)]);
        } else {
            // DefineTS holds tenths of a hertz, while the table's texts are already in hertz and
            // need no conversion.
            out.append(FormatTenthsNoLeadingZero(work.DefineTS[static_cast<std::size_t>(digit)]));
        }
        out.append(kLineEnd);
    }
    // The same choice as in FiveToneToneLength, made from the index already found; the two must
    // stay alike, or the box would show another length than that function returns.
    const int length = standard >= 0 ? kStandards[standard].toneLength : kUserDefinedToneLength;
    out.append(lengthLabel).append("(ms) ").append(FormatInteger(length)).append(kLineEnd);
    // The group code A and the repeat code E are the same for every standard, built-in or
    // user-defined.
    out.append(groupCodeLabel).append(" A").append(kLineEnd);
    out.append(repeatCodeLabel).append(" E").append(kLineEnd);
    return out;
}

}  // namespace k230r

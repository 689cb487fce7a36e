#include "core/model/item_numbers.h"

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/text/numbers.h"

namespace k230r {

namespace {

constexpr long kLastMemoryChannel = kMemoryChannels;  // 4000: numbers above are the VFOs
constexpr long kLastFmChannel = kFmChannels - 1;      // 100: numbers above are the FM VFO
// The VFO letters run A, B ...; a number past Z (no such row exists) keeps its plain number.
constexpr long kLastLetterVfo = kLastMemoryChannel + 26;

constexpr int kHeaderIdsPerList = 100;

}  // namespace

std::string GetItemNumberText(int listType, long n, int page) {
    if (listType == ListChannels) {
        if (n > kLastMemoryChannel && n <= kLastLetterVfo) {
            return std::string("VFO ") + static_cast<char>('A' + (n - kLastMemoryChannel - 1));
        }
        return FormatInteger(n);
    }
    if (listType == ListFmChannels) {
        if (n > kLastFmChannel) return "VFO" + FormatInteger(static_cast<long long>(n) - kLastFmChannel);
        return FormatInteger(n);
    }
    return FormatInteger(static_cast<long long>(page) * kContactPageSize + n);
}

std::string GetRowHeaderText(int listType, long row, int contactPage) {
    switch (listType) {
        case ListChannels:
        case ListFmChannels: return GetItemNumberText(listType, row, 0);
        case ListDigitalContacts: return FormatInteger(row + static_cast<long long>(contactPage) * kContactPageSize);
        default: return FormatInteger(row);
    }
}

long GetColHeaderTextId(int listType, int column) {
    if (listType < 0 || listType >= kListTypes || column < 0 || column >= kHeaderIdsPerList) return 0;
    if (listType == ListEncryptionCodes) return 11600 + column;
    const int headerList = listType == ListDigitalContacts ? ListTalkGroups : listType;
    return 10000 + kHeaderIdsPerList * headerList + column;
}

std::string GetColHeaderText(const LanguageTexts& texts, int listType, int column, bool feetUnit) {
    const long id = GetColHeaderTextId(listType, column);
    if (id == 0) return {};
    std::string text = texts.GetLangText(id, "OTHER");
    if (id == kGpsRadiusHeaderId) {
        // Written out so that the check of the language files sees both unit texts.
        const std::string unit =
            feetUnit ? texts.GetLangText(2999734, "OTHER") : texts.GetLangText(2999735, "OTHER");
        text += "(" + unit + ")";
    }
    return text;
}

bool HasColHeader(int column, int columnCount) {
    return column >= 0 && column <= columnCount - 2;
}

}  // namespace k230r

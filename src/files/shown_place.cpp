#include "files/shown_place.h"

#include <array>
#include <string_view>

#include "core/model/configuration.h"
#include "core/model/item_numbers.h"

namespace k230r {

namespace {

constexpr long kTreeTextBase = 12000;

// A list of the body shown by a grid of the main window, and the columns of its numbers.
struct GridPlace {
    std::string_view list;
    int listType;
    long nodeTextId;
    std::array<std::pair<std::string_view, int>, 12> columns;
};

// The tree names a list by 12000 + its list type, the GPS zones and encryption codes by their
// nodes 33 and 32.
constexpr std::array<GridPlace, 17> kGridPlaces{{
    {"Channels", ListChannels, kTreeTextBase + ListChannels,
     {{{"RX_Fre", 1}, {"Offset_Fre", 2}, {"Dup", 2}, {"Type", 3}, {"Power", 4}, {"WN", 5}, {"Name", 8},
       {"Call_ID_Index", 9}, {"Own_ID", 10}, {"RPGA", 11}}}},
    {"Radio IDs", ListRadioIds, kTreeTextBase + ListRadioIds, {{{"Code", 1}, {"Name", 3}}}},
    {"Zones", ListZones, kTreeTextBase + ListZones,
     {{{"ZoneName", 3}, {"CHs", 4}, {"CurWorkCH", 5}, {"CurWorkCH_Sub", 6}}}},
    {"Scan lists", ListScanLists, kTreeTextBase + ListScanLists,
     {{{"Name", 1}, {"CHs", 2}, {"Scn_Mode", 3}, {"Scn_PriorityCH1", 4}, {"Scn_PriorityCH2", 5},
       {"Scn_LookBackTimeA", 6}, {"Scn_LookBackTimeB", 7}, {"Scn_DropoutDelay", 8}, {"Scn_DwellTime", 9}}}},
    {"Address book", ListAddressBook, kTreeTextBase + ListAddressBook, {{{"CallID", 1}, {"Num", 1}, {"CBName", 2}}}},
    {"Talk groups", ListTalkGroups, kTreeTextBase + ListTalkGroups,
     {{{"Code", 1}, {"Ring", 2}, {"Name", 3}, {"City", 4}, {"Call_Type", 5}, {"CallSign", 6}, {"Prov", 7},
       {"Country", 8}, {"Remarks", 9}}}},
    {"Contacts", ListDigitalContacts, kTreeTextBase + ListDigitalContacts,
     {{{"Code", 1}, {"Ring", 2}, {"Name", 3}, {"City", 4}, {"Call_Type", 5}, {"CallSign", 6}, {"Prov", 7},
       {"Country", 8}, {"Remarks", 9}}}},
    {"Roaming zones", ListRoamingZones, kTreeTextBase + ListRoamingZones, {{{"Name", 1}, {"RomaCH_Count", 2}}}},
    {"GPS zones", ListGpsZones, kTreeTextBase + 33,
     {{{"GpsEnable", 1}, {"TargetZone", 2}, {"LatiDegree", 3}, {"LatiMinInt", 4}, {"LatiMinMark", 5},
       {"LatiKind", 6}, {"LongtiDegree", 7}, {"LongtiMinInt", 8}, {"LongtiMinMark", 9}, {"LongtiKind", 10},
       {"Radius", 11}}}},
    {"ARC4 keys", ListArc4Keys, kTreeTextBase + ListArc4Keys, {{{"KeyID", 1}, {"Key", 2}}}},
    {"Prefabricated messages", ListPrefabSms, kTreeTextBase + ListPrefabSms, {{{"Context", 4}}}},
    {"FM channels", ListFmChannels, kTreeTextBase + ListFmChannels, {{{"RxFre", 1}, {"Scan", 2}}}},
    {"Receive group lists", ListRxGroups, kTreeTextBase + ListRxGroups,
     {{{"G_Name", 1}, {"G_Count", 2}, {"ContactID", 3}}}},
    {"AES keys", ListAesKeys, kTreeTextBase + ListAesKeys, {{{"KeyID", 1}, {"Key", 2}}}},
    {"Repeater offsets", ListAutoRepeaterOffsets, kTreeTextBase + ListAutoRepeaterOffsets, {{{"Offset", 1}}}},
    {"Roaming channels", ListRoamingChannels, kTreeTextBase + ListRoamingChannels,
     {{{"RX_Freq", 1}, {"TX_Freq", 2}, {"CC", 3}, {"Slot", 4}, {"Name", 5}}}},
    {"Encryption codes", ListEncryptionCodes, kTreeTextBase + 32, {{{"Code_N", 1}, {"Code_E", 2}}}},
}};

// The records and tables the settings windows edit, by the tree node of their window.
constexpr std::array<std::pair<std::string_view, long>, 19> kWindowPlaces{{
    {"Header", kTreeTextBase + 20},  // model and band: Basic Information
    {"5-tone decode", kTreeTextBase + 22},
    {"5-tone encode", kTreeTextBase + 22},
    {"5-tone settings", kTreeTextBase + 22},
    {"2-tone encode", kTreeTextBase + 23},
    {"2-tone decode", kTreeTextBase + 23},
    {"2-tone settings", kTreeTextBase + 23},
    {"DTMF codes", kTreeTextBase + 24},
    {"DTMF settings", kTreeTextBase + 24},
    {"Optional settings", kTreeTextBase + 21},
    {"Alert tones", kTreeTextBase + 21},
    {"Extended settings", kTreeTextBase + 21},  // the VFO and repeater ranges are edited there
    {"Alarm settings", kTreeTextBase + 26},
    {"One-touch texts", kTreeTextBase + 28},
    {"Quick calls", kTreeTextBase + 28},
    {"One-touch keys", kTreeTextBase + 28},
    {"APRS settings", kTreeTextBase + 29},
    {"GPS template", kTreeTextBase + 29},
    {"Talker alias", kTreeTextBase + 31},
}};

}  // namespace

ShownPlace ShownPlaceOf(const BodyPlace& place) {
    for (const GridPlace& grid : kGridPlaces) {
        if (grid.list != place.list) continue;
        ShownPlace shown{grid.nodeTextId, grid.listType, place.entry, -1};
        for (const auto& [field, column] : grid.columns) {
            if (!field.empty() && field == place.field) shown.column = column;
        }
        return shown;
    }
    for (const auto& [record, nodeTextId] : kWindowPlaces) {
        if (record == place.list) return ShownPlace{nodeTextId, -1, -1, -1};
    }
    return {};
}

std::string DescribeShownPlace(const BodyPlace& place, const LanguageTexts& texts, bool feetUnit) {
    const ShownPlace shown = ShownPlaceOf(place);
    if (shown.nodeTextId == 0) return DescribeBodyPlace(place);
    std::string text = texts.GetLangText(shown.nodeTextId, "OTHER");
    if (shown.listType >= 0 && shown.entry >= 0) text += " " + GetItemNumberText(shown.listType, shown.entry + 1, 0);
    if (shown.column >= 0) text += ": " + GetColHeaderText(texts, shown.listType, shown.column, feetUnit);
    return text;
}

std::string DescribeLostTexts(const std::vector<LostText>& lost, const LanguageTexts& texts, bool feetUnit) {
    constexpr std::size_t kNamed = 20;
    std::string text = texts.GetLangText(99161, "OTHER");
    for (std::size_t i = 0; i < lost.size() && i < kNamed; ++i) {
        text += "\r\n" + DescribeShownPlace(lost[i].place, texts, feetUnit) + ": \"" + Utf16ToUtf8(lost[i].text) + "\"";
    }
    if (lost.size() > kNamed) text += "\r\n" + texts.GetLangText(99162, "OTHER") + " " + std::to_string(lost.size() - kNamed);
    return text;
}

bool AskToWriteLostTexts(Notifier& notifier, const std::vector<LostText>& lost, const LanguageTexts& texts,
                         bool feetUnit) {
    if (lost.empty()) return true;
    const std::string question = DescribeLostTexts(lost, texts, feetUnit) + "\r\n\r\n" + texts.GetLangText(99163, "OTHER");
    return notifier.Show(question, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

std::string LostTextsNote(const std::vector<LostText>& lost, const LanguageTexts& texts) {
    return texts.GetLangText(99164, "OTHER") + " " + std::to_string(lost.size());
}

}  // namespace k230r

/*
 * Turns a place in the data file's body into the place where the user sees it, and asks before a
 * write that cannot keep some texts. ShownPlaceOf looks the list name up first in the grid table,
 * then in the table of settings windows; DescribeShownPlace words the result and falls back on the
 * body's own names when neither table knows the list. AskToWriteLostTexts builds its question
 * lines from these descriptions. LostTextsLetGo remembers by digest what the user accepted, so
 * that a repeated write asks only about texts that are new or changed.
 */
#include "files/shown_place.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/model/configuration.h"
#include "core/rules/listed_message.h"

namespace k230r {

namespace {

// A list of the body shown by a grid of the main window, and the columns of its numbers.
struct GridPlace {
    // Has to equal the list name of a BodyPlace character for character, as the lookup is a plain
    // comparison.
    std::string_view list;
    int listType;
    long nodeTextId;
    // Pairs of field name and grid column. A grid with fewer than twelve fields leaves the other
    // pairs with an empty name and column 0, which the lookup has to skip. Two fields may share a
    // column, as Offset_Fre and Dup do in column 2 of the channels.
    std::array<std::pair<std::string_view, int>, 12> columns;
};

// The message boxes of the radio, which an older record file may bring.
constexpr int kSmsList1 = 9;
// The second of these lists thus has type 10 and text 99364, the third type 11 and text 99365.
constexpr long kSmsListNames = 99363;  // the names of lists 9 to 11, which have no tree node
constexpr int kSmsTextColumn = 4;

// The tree names a list by 12000 + its list type, the GPS zones and encryption codes by their
// nodes 33 and 32.
constexpr std::array<GridPlace, 20> kGridPlaces{{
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
    {"GPS zones", ListGpsZones, kTreeTextBase + tree_node::GpsZoneSwitching,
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
    {"Encryption codes", ListEncryptionCodes, kTreeTextBase + tree_node::EncryptionCodes, {{{"Code_N", 1}, {"Code_E", 2}}}},
    {"SmsList1", kSmsList1, kSmsListNames, {{{"Context", kSmsTextColumn}}}},
    {"SmsList2", kSmsList1 + 1, kSmsListNames + 1, {{{"Context", kSmsTextColumn}}}},
    {"SmsList3", kSmsList1 + 2, kSmsListNames + 2, {{{"Context", kSmsTextColumn}}}},
}};

// The records and tables the settings windows edit, by the tree node of their window.
constexpr std::array<std::pair<std::string_view, long>, 25> kWindowPlaces{{
    {"Header", kTreeTextBase + tree_node::BasicInformation},  // model and band: Basic Information
    {"5-tone decode", kTreeTextBase + tree_node::FiveTone},
    {"5-tone encode", kTreeTextBase + tree_node::FiveTone},
    {"5-tone settings", kTreeTextBase + tree_node::FiveTone},
    {"5-tone start code", kTreeTextBase + tree_node::FiveTone},
    {"5-tone end code", kTreeTextBase + tree_node::FiveTone},
    {"2-tone encode", kTreeTextBase + tree_node::TwoTone},
    {"2-tone decode", kTreeTextBase + tree_node::TwoTone},
    {"2-tone settings", kTreeTextBase + tree_node::TwoTone},
    {"DTMF codes", kTreeTextBase + tree_node::Dtmf},
    {"DTMF settings", kTreeTextBase + tree_node::Dtmf},
    {"DTMF start code", kTreeTextBase + tree_node::Dtmf},
    {"DTMF end code", kTreeTextBase + tree_node::Dtmf},
    {"DTMF kill code", kTreeTextBase + tree_node::Dtmf},
    {"DTMF stun code", kTreeTextBase + tree_node::Dtmf},
    {"Optional settings", kTreeTextBase + tree_node::OptionalSettings},
    {"Alert tones", kTreeTextBase + tree_node::OptionalSettings},
    {"Extended settings", kTreeTextBase + tree_node::OptionalSettings},  // the VFO and repeater ranges are edited there
    {"Alarm settings", kTreeTextBase + tree_node::Alarm},
    {"One-touch texts", kTreeTextBase + tree_node::OneTouchKeys},
    {"Quick calls", kTreeTextBase + tree_node::OneTouchKeys},
    {"One-touch keys", kTreeTextBase + tree_node::OneTouchKeys},
    {"APRS settings", kTreeTextBase + tree_node::Aprs},
    {"GPS template", kTreeTextBase + tree_node::Aprs},
    {"Talker alias", kTreeTextBase + tree_node::TalkerAlias},
}};

}  // namespace

// A field the grid has no column for leaves the column at -1, while list and entry are still
// known. For example, list "GPS zones", entry 4, field "Radius" gives entry 4 and column 11. A
// list in neither table gives a default ShownPlace.
ShownPlace ShownPlaceOf(const BodyPlace& place) {
    for (const GridPlace& grid : kGridPlaces) {
        if (grid.list != place.list) continue;
        ShownPlace shown{grid.nodeTextId, grid.listType, place.entry, -1};
        for (const auto& [field, column] : grid.columns) {
            // Without the test for an empty name, a place that names no field would match the
            // unused pairs and get column 0 instead of -1.
            if (!field.empty() && field == place.field) shown.column = column;
        }
        return shown;
    }
    for (const auto& [record, nodeTextId] : kWindowPlaces) {
        // The -1s stand for no list type, no entry and no column, so the five 5-tone records all
        // lead to one and the same place.
        if (record == place.list) return ShownPlace{nodeTextId, -1, -1, -1};
    }
    return {};
}

std::string DescribeShownPlace(const BodyPlace& place, const LanguageTexts& texts, bool feetUnit) {
    const ShownPlace shown = ShownPlaceOf(place);
    // Text id 0 marks a list found in neither table, so a table row needs an id other than 0.
    if (shown.nodeTextId == 0) return DescribeBodyPlace(place);
    return DescribeShownPlace(shown, texts, feetUnit);
}

namespace {

// FNV-1a over the bytes of a value.
void Digest(std::uint64_t& digest, const void* bytes, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) digest = (digest ^ b[i]) * 0x100000001B3u;
}

std::uint64_t DigestOf(const LostText& lost) {
    std::uint64_t digest = 0xCBF29CE484222325u;
    const auto text = [&](const auto& value) {
        const std::size_t size = value.size();
        // The length goes in ahead of the characters so that neighbouring texts cannot run
        // together: text "ab" kept as "c" would otherwise feed the same bytes as text "a" kept as
        // "bc".
        Digest(digest, &size, sizeof size);
        // The size counts characters, which may be wider than one byte, hence the multiplication.
        Digest(digest, value.data(), value.size() * sizeof(value[0]));
    };
    text(lost.place.list);
    Digest(digest, &lost.place.entry, sizeof lost.place.entry);
    text(lost.place.field);
    text(lost.text);
    text(lost.kept);
    return digest;
}

}  // namespace

// The binary search relies on LetGo leaving the digests sorted. Before the first LetGo there are
// none, and the whole list comes back.
std::vector<LostText> LostTextsLetGo::NotLetGo(const std::vector<LostText>& lost) const {
    std::vector<LostText> fresh;
    for (const LostText& text : lost) {
        if (!std::binary_search(digests_.begin(), digests_.end(), DigestOf(text))) fresh.push_back(text);
    }
    return fresh;
}

// Replaces the remembered set instead of adding to it, so the caller has to pass the complete list
// of lost texts, including those accepted earlier.
void LostTextsLetGo::LetGo(const std::vector<LostText>& lost) {
    digests_.clear();
    digests_.reserve(lost.size());
    for (const LostText& text : lost) digests_.push_back(DigestOf(text));
    std::sort(digests_.begin(), digests_.end());
}

bool AskToWriteLostTexts(Notifier& notifier, const std::vector<LostText>& lost, const LanguageTexts& texts,
                         bool feetUnit, LostTextsLetGo* letGo) {
    const std::vector<LostText> fresh = letGo != nullptr ? letGo->NotLetGo(lost) : std::vector<LostText>{};
    // Both branches name an existing vector, so the reference binds without a copy.
    const std::vector<LostText>& asked = letGo != nullptr ? fresh : lost;
    // The index counts within the filtered list, not within the list of all lost texts.
    const bool yes = AskToWriteLostTexts(notifier, texts, asked.size(), [&](std::size_t i) {
        return KeptTextLine(DescribeShownPlace(asked[i].place, texts, feetUnit), asked[i].text, asked[i].kept);
    });
    // Passes all lost texts, not just those asked about: with A accepted earlier and B new, the
    // question names B alone, but both digests must be kept or the next write would ask about A
    // again. After a No, or when nothing was asked, the remembered set stays as it is.
    if (yes && letGo != nullptr && !asked.empty()) letGo->LetGo(lost);
    return yes;
}

// Counts the whole list passed in, whether or not the user was asked about each text this time.
std::string LostTextsNote(const std::vector<LostText>& lost, const LanguageTexts& texts) {
    return texts.GetLangText(99164, "OTHER") + " " + std::to_string(lost.size());
}

}  // namespace k230r

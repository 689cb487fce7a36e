/*
 * Turns a kind number into what belongs to it: its capacity and name text, its codec, and the
 * count of its used entries in a DataSet. The number is the index into both the row table and the
 * codec array, so these two and the list_kind constants must keep one order. A number that is no
 * kind gets nullptr, -1 or 0 from the lookup functions, which callers have to check. The word
 * tables and the codec array are built on the first call and then shared by reference.
 */
#include "exchange/list_kinds.h"

#include <algorithm>
#include <iterator>

#include "core/text/fixed_text.h"

namespace k230r {

namespace {

// The row's position is its kind. A row too many does not compile, but a row too few does and
// leaves zeros at the end. Name numbers are stored, not computed: kind 20 has 291100, not 29110 +
// 20.
constexpr std::array<ListKindInfo, kListFileKinds> kKinds = {{
    {4002, 29110},   // channels 1..4000, VFO A, VFO B
    {250, 29111},    // radio IDs
    {250, 29112},    // zones
    {250, 29113},    // scan lists
    {128, 29114},    // analog address book
    {10000, 29115},  // talk groups
    {100, 29116},    // prefabricated messages
    {100, 29117},    // FM channels 1..100, never the FM VFO
    {250, 29118},    // receive group lists
    {100, 29119},    // 5-tone encode IDs
    {24, 29120},     // 2-tone encode entries
    {16, 29121},     // DTMF codes
    {4, 29122},      // analog quick calls
    {32, 29123},     // state information texts
    {18, 29124},     // one-touch keys
    {200000, 29125}, // digital contact database
    {250, 29126},    // auto-repeater offsets
    {250, 29127},    // roaming channels
    {64, 29128},     // roaming zones
    {1, 29129},      // APRS settings
    {32, 291100},    // GPS zone switching
    {255, 291101},   // AES keys
    {255, 291102},   // ARC4 keys
}};

}  // namespace

const ListKindInfo* GetListKindInfo(int kind) {
    // Tested before the cast, since a negative kind would turn into a huge index.
    if (kind < 0 || kind >= kListFileKinds) return nullptr;
    return &kKinds[static_cast<std::size_t>(kind)];
}

long GetListFileCapacity(int kind) {
    const ListKindInfo* info = GetListKindInfo(kind);
    return info ? info->Capacity : -1;
}

long ListKindNameId(int kind) {
    const ListKindInfo* info = GetListKindInfo(kind);
    return info ? info->NameId : 0;
}

int ListKindCodec::ColumnByTitle(const ListTexts& texts, std::u16string_view title) const {
    title = TrimFixedViewBoth(title);
    // An empty header cell names no column, even if a title has no text in this language.
    if (title.empty()) return -1;
    for (const NamedValue& named : Titles()) {
        // The comparison is exact, and the first title that matches wins if two share a text.
        if (WordOf(texts, named.word) == title) return named.value;
    }
    return -1;
}

const WordTable& OffWords() {
    static const WordTable words = TextsNaming({{20050, 0}});
    return words;
}
const WordTable& NoListWords() {
    static const WordTable words = TextsNaming({{20089, 0}});
    return words;
}
const WordTable& NoCallWords() {
    static const WordTable words = TextsNaming({{30350, 0}});
    return words;
}
const WordTable& PriorityChannelWords() {
    static const WordTable words = TextsNaming({{2430, 0}, {10320, 1}});
    return words;
}

const ListKindCodecs& DefaultListKindCodecs() {
    static const ListKindCodecs codecs = [] {
        // Filled by position: the tenth codec serves kind 9. A codec left out would shift those
        // after it and leave a null pointer at the end.
        return ListKindCodecs{
            &ChannelListCodec(),       &RadioIdListCodec(),        &ZoneListCodec(),
            &ScanListCodec(),          &AddressBookListCodec(),    &TalkGroupListCodec(),
            &PrefabSmsListCodec(),     &FmChannelListCodec(),      &RxGroupListCodec(),
            &FiveToneIdListCodec(),    &TwoToneEncodeListCodec(),  &DtmfCodeListCodec(),
            &QuickCallListCodec(),     &StateInfoListCodec(),      &OneTouchListCodec(),
            &DigitalContactListCodec(), &RepeaterOffsetListCodec(), &RoamingChannelListCodec(),
            &RoamingZoneListCodec(),   &AprsSettingsListCodec(),   &GpsZoneListCodec(),
            &AesKeyListCodec(),        &Arc4KeyListCodec(),
        };
    }();
    return codecs;
}

long UsedListEntries(const DataSet& d, int kind) {
    // Generic because the tables hold different entry types; each needs only a Valid member, and a
    // value of 0 or below counts as unused.
    const auto used = [](const auto& table) -> long {
        return std::count_if(std::begin(table), std::end(table), [](const auto& e) { return e.Valid > 0; });
    };
    const RadioSettingsData& rs = d.RadioSettings;
    switch (kind) {
        case list_kind::Channels: return used(d.ChannelList);
        case list_kind::RadioIds: return used(d.RadioIDList);
        case list_kind::Zones: return used(d.ZoneList);
        case list_kind::ScanLists: return used(d.ScanLists);
        case list_kind::AddressBook: return used(d.AddressBookList);
        case list_kind::TalkGroups: return used(d.TalkGroupList);
        case list_kind::PrefabSms: return used(d.PrefabSmsList);
        case list_kind::FmChannels: return used(d.FMChannelList);
        case list_kind::RxGroupLists: return used(d.RxGroupLists);
        case list_kind::FiveToneIds: return used(rs.FiveTone.Info);
        case list_kind::TwoToneEncodes: return used(rs.TwoTone.Inf);
        case list_kind::StateInfos: return used(rs.OneKey.S_Content);
        case list_kind::DigitalContacts: return used(d.DigitalContactList);
        case list_kind::RoamingChannels: return used(d.RoamingChannelList);
        case list_kind::RoamingZones: return used(d.RoamingZoneList);
        // Reached by kinds without a case above and by numbers that are no kind, so -1 must not be
        // read as an empty list.
        default: return -1;
    }
}

}  // namespace k230r

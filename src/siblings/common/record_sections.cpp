/*
 * Turns this program's own record tables into list sections of the neutral tree. Each section
 * pairs a table of node names with the record's field list in a VocabNodes kept from the first
 * call on, adds one top-level node and fills it through the NodeEmitter. Tables with a used flag
 * go through UsedItems, which skips unused entries but keeps the table's numbering. Contact lists
 * of kLargeList entries or more are handed to the tree as a callback that makes a range of items
 * on request, so what the callback refers to has to live until the tree has been read.
 */
#include "siblings/common/record_sections.h"

#include "siblings/common/vocab_nodes.h"

namespace k230r {

namespace {

using CH = ChannelData;
// The four bytes after roam_forbid have node names of their own.
constexpr NodeRule<CH> kChannelNodes[] = {
    {"ID"},
    {"Valid"},
    {"RX_Fre"},
    {"Dup"},
    {"Offset_Fre"},
    {"Type"},
    {"Power"},
    {"WN"},
    {"Invert"},
    {"OVIE"},
    {"OacsuSet"},
    {"TalkAround"},
    {"Dec_Type"},
    {"Dec_CTCSS"},
    {"Dec_DCS"},
    {"Enc_Type"},
    {"Enc_CTCSS"},
    {"Enc_DCS"},
    {"Define_CTCSS"},
    {"Call_ID"},
    {"Own_ID"},
    {"Ptt_ID"},
    {"RepLock"},
    {"SQLCON"},
    {"ScanList"},
    {"GroupID"},
    {"RPGA"},
    {"RPGRCODE_2T"},
    {"RPGRCODE_5T"},
    {"DTMFCode"},
    {"CC"},
    {"Slot"},
    {"TDMA"},
    {"TRUNK"},
    {"BS_Mode"},
    {"EMG_Key"},
    {"Alone"},
    {"EMG_Kind"},
    {"Name"},
    {"R2ToneDecGroup"},
    {"link_measure"},
    {"simplex"},
    {"AprsUpKind"},
    {"AprsUpDate"},
    {"DigiAprsUpDate"},
    {"DigiAprsUpNum"},
    {"Offset_Fre_Ex"},
    {"CurRoamZone"},
    {"Response"},
    {"roam_forbid"},
    {"set_tdma_item_en", Put<&CH::DmrMode>},
    {"NormalEmgCode", Put<&CH::EncryptionCode>},
    {"mul_emg", Put<&CH::MultiKey>},
    {"random_emg", Put<&CH::RandomKey>},
};

constexpr NodeRule<RadioIDData> kRadioIdNodes[] = {{"ID"}, {"Valid"}, {"Code"}, {"CC"}, {"Name"}};

// The zone's names are split in two because its member channels are emitted between them.
constexpr NodeRule<ZoneData> kZoneHead[] = {{"ID"}, {"Valid"}};
constexpr NodeRule<ZoneData> kZoneTail[] = {{"CurWorkCH"}, {"CurWorkCH_Sub"}, {"ZoneName"}};

// Entries from which a contact list is a large list (standard_tree.h).
constexpr std::size_t kLargeList = 100000;

constexpr NodeRule<ContactData> kContactNodes[] = {
    {"ID"},   {"Valid"},    {"Call_Type"}, {"Name"},    {"City"},    {"Code"},
    {"Ring"}, {"CallSign"}, {"Prov"},      {"Country"}, {"Remarks"}, {"MyFriend"},
};

constexpr NodeRule<RoamingChannelData> kRoamChannelNodes[] = {
    {"Valid"}, {"RX_Freq"}, {"TX_Freq"}, {"CC"}, {"Slot"}, {"WCName"}};

constexpr NodeRule<RoamingZoneData> kRoamZoneHead[] = {{"ID"}, {"Valid"}, {"Name"}};

using AP = AprsSettingsData;
// AprsBsEnWait and AnaAprsBusy take their values from members with other names, so each carries a
// Put; the bare names are left to AprsFields().
constexpr NodeRule<AP> kAprsNodes[] = {
    {"AprsUpDate"},
    {"AprsTxFreq"},
    {"AprsTxDelay"},
    {"AprsTxCdt"},
    {"AprsCtc"},
    {"AprsDcs"},
    {"AprsTxSpace"},
    {"AprsFixTime"},
    {"AprsBeep"},
    {"FixPoinsion"},
    {"LatiDegree"},
    {"LatiMinInt"},
    {"LatiMinMark"},
    {"LatiKind"},
    {"LongtiDegree"},
    {"LongtiMinInt"},
    {"LongtiMinMark"},
    {"LongtiKind"},
    {"DestAdd"},
    {"DestId"},
    {"SourceAdd"},
    {"SourceId"},
    {"GateAdd"},
    {"GpsTable"},
    {"GpsIcon"},
    {"AprsTxText"},
    {"AprsTxPower"},
    {"AprsPrewave"},
    {"AprsUpKind"},
    {"DigiAprsUpDate"},
    {"DigiUpNum"},
    {"DigiUpChan0"},
    {"DigiUpChan1"},
    {"DigiUpChan2"},
    {"DigiUpChan3"},
    {"DigiUpChan4"},
    {"DigiUpChan5"},
    {"DigiUpChan6"},
    {"DigiUpChan7"},
    {"DigiUpId"},
    {"DigiUpAttr"},
    {"AprsRoamSet"},
    {"AprsBsEnWait", Put<&AP::DigiRepActivation>},
    {"AnaAprsBusy", Put<&AP::AprsLegacy1>},
    {"DigiAprsSlot0"},
    {"DigiAprsSlot1"},
    {"DigiAprsSlot2"},
    {"DigiAprsSlot3"},
    {"DigiAprsSlot4"},
    {"DigiAprsSlot5"},
    {"DigiAprsSlot6"},
    {"DigiAprsSlot7"},
};

// An item per used entry, with children(item, entry).
template <class R, class Children>
void UsedItems(NodeEmitter& e, std::string_view list, std::string_view item, std::span<const R> table,
               Children children) {
    // Added before any entry is looked at, so a table with nothing used still gives an empty list.
    const Long node = e.Top(list);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The item is valued with the table position, not a running count: with entries 0 and 2
        // used and 1 unused, the items are valued 0 and 2.
        if (table[i].Valid > 0) children(e.Item(node, item, static_cast<long>(i)), table[i]);
    }
}

}  // namespace

void EmitChannelSection(NodeEmitter& e, std::span<const ChannelData> channels) {
    static const VocabNodes<CH> nodes(ChannelFields(), kChannelNodes);
    UsedItems(e, "Channel", "CH", channels, [&](Long item, const CH& c) { nodes.Emit(e, item, c); });
}

void EmitRadioIdSection(NodeEmitter& e, std::span<const RadioIDData> ids) {
    static const VocabNodes<RadioIDData> nodes(RadioIdFields(), kRadioIdNodes);
    UsedItems(e, "Person", "PC", ids, [&](Long item, const RadioIDData& r) { nodes.Emit(e, item, r); });
}

void EmitZoneSection(NodeEmitter& e, std::span<const ZoneData> zones) {
    static const VocabNodes<ZoneData> head(ZoneFields(), kZoneHead);
    static const VocabNodes<ZoneData> tail(ZoneFields(), kZoneTail);
    UsedItems(e, "Zones", "Zone", zones, [&](Long item, const ZoneData& z) {
        head.Emit(e, item, z);
        // Children are added in call order, so the members must stay between head and tail.
        EmitMembers(e, item, "CHs", z.CHs, "CH_Index", z.CH_Index);
        tail.Emit(e, item, z);
    });
}

namespace {

// One set of nodes for both contact overloads and their callbacks; being static, it is still there
// when a deferred list is read after the section function has returned.
const VocabNodes<ContactData>& ContactNodes() {
    static const VocabNodes<ContactData> nodes(ContactFields(), kContactNodes);
    return nodes;
}

}  // namespace

void EmitContactSection(NodeEmitter& e, std::string_view list, std::string_view item,
                        std::span<const ContactData> contacts) {
    const auto& nodes = ContactNodes();
    // 99999 entries are still emitted here and now; 100000 go to the tree as a large list. The
    // table's size decides, not how many entries are used.
    if (contacts.size() < kLargeList) {
        UsedItems(e, list, item, contacts, [&](Long node, const ContactData& c) { nodes.Emit(e, node, c); });
        return;
    }
    // A full database gives millions of nodes: a tree that defers large lists makes them as they
    // are read.
    e.tree().AddLargeList(e.Top(list), contacts.size(), [contacts, item](StandardTree& into, Long top, std::size_t from,
                                                                         std::size_t to) {
        // The callback may run after this function has returned, so it writes through an emitter
        // of its own over the tree it is given. contacts and item are views captured by value: the
        // records and the characters behind them must stay in place until then.
        NodeEmitter batch(into);
        // from and to are table positions, with to left out, so a range can yield fewer items than
        // to - from, or none.
        for (std::size_t i = from; i < to; ++i) {
            if (contacts[i].Valid > 0) {
                ContactNodes().Emit(batch, batch.Item(top, item, static_cast<long>(i)), contacts[i]);
            }
        }
    });
}

void EmitContactSection(NodeEmitter& e, std::string_view list, std::string_view item, StagedDatabase& staged) {
    // staged is captured by reference, so the staging set must outlive a deferred list. Here from
    // and to count staged records, not table slots.
    const auto emit = [&staged, item](NodeEmitter& into, Long top, std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            // Taking the record gives up its slot, so a range is to be emitted once; the copy
            // holds the values while the nodes are made.
            const ContactData c = staged.Take(k);
            // The position comes from the record's ID, which counts from 1: ID 1 gives item 0 and
            // ID 500 gives item 499. Valid is not tested, so each staged record gets an item.
            ContactNodes().Emit(into, into.Item(top, item, static_cast<long>(c.ID - 1)), c);
        }
    };
    if (staged.size() < kLargeList) {
        emit(e, e.Top(list), 0, staged.size());
        return;
    }
    // emit is copied into the callback because the local one ends with this function; the copy
    // still refers to the caller's staged set.
    e.tree().AddLargeList(e.Top(list), staged.size(), [emit](StandardTree& into, Long top, std::size_t from,
                                                             std::size_t to) {
        NodeEmitter batch(into);
        emit(batch, top, from, to);
    });
}

void EmitAutoRepeaterOffsetSection(NodeEmitter& e, std::span<const Double> offsets) {
    const Long list = e.Top("AutoRepFreqs");
    // Offsets have no used flag, so each one is emitted and the child's name stays equal to its
    // position.
    for (std::size_t i = 0; i < offsets.size(); ++i) e.Value(list, std::to_string(i), offsets[i]);
}

void EmitRoamChannelSection(NodeEmitter& e, std::span<const RoamingChannelData> channels) {
    static const VocabNodes<RoamingChannelData> nodes(RoamChannelFields(), kRoamChannelNodes);
    UsedItems(e, "Wander_CHs", "Wander_CH", channels,
              [&](Long item, const RoamingChannelData& r) { nodes.Emit(e, item, r); });
}

void EmitRoamZoneSection(NodeEmitter& e, std::span<const RoamingZoneData> zones) {
    static const VocabNodes<RoamingZoneData> head(RoamZoneFields(), kRoamZoneHead);
    UsedItems(e, "RomaZones", "RomaZone", zones, [&](Long item, const RoamingZoneData& z) {
        head.Emit(e, item, z);
        EmitMembers(e, item, "RomaCH_Count", z.RomaCH_Count, "RomaCH_Index", z.RomaCH_Index);
    });
}

void EmitAprsSection(NodeEmitter& e, const AprsSettingsData& aprs) {
    static const VocabNodes<AP> nodes(AprsFields(), kAprsNodes);
    // A single record, so its nodes hang straight from the top node with no item between.
    nodes.Emit(e, e.Top("APRS"), aprs);
}

}  // namespace k230r

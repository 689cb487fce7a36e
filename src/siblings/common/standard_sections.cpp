/*
 * Writes decoded radio settings as named nodes through a NodeEmitter. A rule table pairs node
 * names with record fields, and EmitFields applies one table to one record under one parent.
 * Entries writes every slot of an array as a numbered item, while UsedItems and EmitUsedItems
 * serve lists that hold used entries only. The order of the tables and of the calls is the order
 * of the nodes, which is why some records have their table split in two. The contact database goes
 * through AddLargeList, whose callbacks may run after the function has returned.
 */
#include "siblings/common/standard_sections.h"

#include <string>

namespace k230r {

namespace {

using FD = FiveToneInfoCodeData;
// The string is the node's name in the tree and the field is a member pointer, so the compiler
// catches a renamed field but not a changed string.
constexpr NodeRule<FD> kFiveToneDecode[] = {
    {"CodeType", Put<&FD::CodeType>}, {"UncodeAck", Put<&FD::UncodeAck>}, {"ToneCount", Put<&FD::ToneCount>},
    {"Tones", Put<&FD::Tones>},       {"ToneShow", Put<&FD::ToneShow>},
};

using FE = FiveToneIdData;
constexpr NodeRule<FE> kFiveToneEncode[] = {
    {"ID", Put<&FE::ID>},           {"Valid", Put<&FE::Valid>},         {"CodeType", Put<&FE::CodeType>},
    {"ToneSet", Put<&FE::ToneSet>}, {"ToneCount", Put<&FE::ToneCount>}, {"ToneLong", Put<&FE::ToneLong>},
    {"Tones", Put<&FE::Tones>},     {"ToneShow", Put<&FE::ToneShow>},
};

using DC = DtmfCodeData;
constexpr NodeRule<DC> kDtmfCode[] = {{"Length", Put<&DC::Length>}, {"Code", Put<&DC::Code>}};

using DT = DtmfSettingsData;
// Leaves out EncInfo and the four single codes, which have children of their own and are written
// by EmitDtmfSection before these.
constexpr NodeRule<DT> kDtmf[] = {
    {"InterCode", Put<&DT::InterCode>},
    {"GroupCode", Put<&DT::GroupCode>},
    {"UncodeAck", Put<&DT::UncodeAck>},
    {"TM", Put<&DT::TM>},
    {"EncodeDelay", Put<&DT::EncodeDelay>},
    {"DECTM", Put<&DT::DECTM>},
    {"ID", Put<&DT::ID>},
    {"Beep", Put<&DT::Beep>},
    {"ENDTM", Put<&DT::ENDTM>},
    {"LOCKOUTTM", Put<&DT::LOCKOUTTM>},
    {"Speed", Put<&DT::Speed>},
    {"PTTID", Put<&DT::PTTID>},
    {"D_Code", Put<&DT::D_Code>},
};

using TT = TwoToneSettingsData;
constexpr NodeRule<TT> kTwoTone[] = {
    {"Decode_FirstTone", Put<&TT::Decode_FirstTone>},
    {"Decode_SecondTone", Put<&TT::Decode_SecondTone>},
    {"Decode_ACK", Put<&TT::Decode_ACK>},
    {"Tone1", Put<&TT::Tone1>},
    {"Tone2", Put<&TT::Tone2>},
    {"LongTone", Put<&TT::LongTone>},
    {"Interval", Put<&TT::Interval>},
    {"ResetTime", Put<&TT::ResetTime>},
    {"Beep", Put<&TT::Beep>},
    {"DecodeType", Put<&TT::DecodeType>},
};

using TE = TwoToneEncodeData;
constexpr NodeRule<TE> kTwoToneEncode[] = {
    {"ID", Put<&TE::ID>},
    {"Valid", Put<&TE::Valid>},
    {"FirstTone", Put<&TE::FirstTone>},
    {"SecondTone", Put<&TE::SecondTone>},
    {"ToneShow", Put<&TE::ToneShow>},
};

using QC = QuickCallData;
constexpr NodeRule<QC> kQuickCall[] = {{"Kind", Put<&QC::Kind>}, {"Call_ID", Put<&QC::Call_ID>}};

using SC = StateInfoData;
constexpr NodeRule<SC> kOneTouchText[] = {
    {"Valid", Put<&SC::Valid>}, {"ID", Put<&SC::ID>}, {"Content", Put<&SC::Content>}};

using OK = OneKeyEntryData;
constexpr NodeRule<OK> kOneTouch[] = {
    {"Kind", Put<&OK::Kind>},         {"MenuType", Put<&OK::MenuType>}, {"CallAttr", Put<&OK::CallAttr>},
    {"CallList", Put<&OK::CallList>}, {"CallKind", Put<&OK::CallKind>}, {"Content_ID", Put<&OK::Content_ID>},
};

using CH = K215AX_ChannelData;
constexpr NodeRule<CH> kChannelTail[] = {
    {"DigiAprsUpDate", Put<&CH::DigiAprsUpDate>},
    {"DigiAprsUpNum", Put<&CH::DigiAprsUpNum>},
    {"rec_only", Put<&CH::rec_only>},
};

template <class R>
constexpr NodeRule<R> kRadioId[] = {
    {"ID", Put<&R::ID>}, {"Valid", Put<&R::Valid>}, {"Code", Put<&R::Code>},
    {"CC", Put<&R::CC>}, {"Name", Put<&R::Name>},
};

using ZN = K215AX_ZoneData;
// Split from kZoneTail because the CHs node with its members stands between Valid and CurWorkCH.
constexpr NodeRule<ZN> kZoneHead[] = {{"ID", Put<&ZN::ID>}, {"Valid", Put<&ZN::Valid>}};
constexpr NodeRule<ZN> kZoneTail[] = {
    {"CurWorkCH", Put<&ZN::CurWorkCH>}, {"CurWorkCH_Sub", Put<&ZN::CurWorkCH_Sub>}, {"ZoneName", Put<&ZN::ZoneName>}};

using SL = ScanListData;
constexpr NodeRule<SL> kScanHead[] = {{"ID", Put<&SL::ID>}, {"Valid", Put<&SL::Valid>}, {"Name", Put<&SL::Name>}};

using SS = ScanSettingsData;
constexpr NodeRule<SS> kScanSet[] = {
    {"Scn_Mode", Put<&SS::Scn_Mode>},
    {"Scn_PriorityCh", Put<&SS::Scn_PriorityCh>},
    {"Scn_PriorityCH1", Put<&SS::Scn_PriorityCH1>},
    {"Scn_PriorityCH2", Put<&SS::Scn_PriorityCH2>},
    {"Scn_RevertCh", Put<&SS::Scn_RevertCh>},
    {"Scn_LookBackTimeA", Put<&SS::Scn_LookBackTimeA>},
    {"Scn_LookBackTimeB", Put<&SS::Scn_LookBackTimeB>},
    {"Scn_DropoutDelay", Put<&SS::Scn_DropoutDelay>},
    {"Scn_DwellTime", Put<&SS::Scn_DwellTime>},
};

using CB = AddressBookData;
constexpr NodeRule<CB> kAddressBookNodes[] = {
    {"ID", Put<&CB::ID>},   {"Valid", Put<&CB::Valid>},   {"CallID", Put<&CB::CallID>},
    {"Num", Put<&CB::Num>}, {"CBName", Put<&CB::CBName>},
};

using SM = SmsData;
constexpr NodeRule<SM> kPrefabSms[] = {
    {"ID", Put<&SM::ID>}, {"Valid", Put<&SM::Valid>}, {"Context", Put<&SM::Context>}};

using FM = FMChannelData;
constexpr NodeRule<FM> kFmChannel[] = {
    {"ID", Put<&FM::ID>}, {"Valid", Put<&FM::Valid>}, {"Scan", Put<&FM::Scan>}, {"RxFre", Put<&FM::RxFre>}};

using GL = RxGroupListData;
constexpr NodeRule<GL> kRxGroupHead[] = {
    {"ID", Put<&GL::ID>}, {"Valid", Put<&GL::Valid>}, {"G_Name", Put<&GL::G_Name>}};

using EC = EncryptionCodeData;
constexpr NodeRule<EC> kEncryptionCode[] = {{"Code_N", Put<&EC::Code_N>}, {"Code_E", Put<&EC::Code_E>}};

using TD = TwoToneDecodeData;
constexpr NodeRule<TD> kTwoToneDecode[] = {
    {"ID", Put<&TD::ID>},
    {"Valid", Put<&TD::Valid>},
    {"FirstTone", Put<&TD::FirstTone>},
    {"SecondTone", Put<&TD::SecondTone>},
    {"Decode_ACK", Put<&TD::Decode_ACK>},
    {"ToneShow", Put<&TD::ToneShow>},
};

using AT = AlertToneData;
constexpr NodeRule<AT> kToneStep[] = {{"Freq", Put<&AT::Freq>}, {"Time", Put<&AT::Time>}};

// Entries 0 .. N - 1 of an array, each a node `name` valued with its index + `first`.
template <class R, std::size_t E, std::size_t M>
void Entries(NodeEmitter& e, Long parent, std::string_view name, std::span<const R, E> entries, long first,
             const NodeRule<R> (&rules)[M]) {
    // The span's extent is deduced, so fixed arrays and spans of run-time length both work. An
    // empty span writes nothing, and no used flag is looked at.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The number is the slot plus first: with first = 1 the 16 InfoCode entries become items 1
        // to 16, with first = 0 EncInfo starts at item 0.
        EmitFields(e, e.Item(parent, name, static_cast<long>(i) + first), entries[i], rules);
    }
}

// A list whose items are its used entries, each with the rules' children.
template <class R, std::size_t N, std::size_t M>
void UsedItems(NodeEmitter& e, std::string_view list, std::string_view item, const std::array<R, N>& table,
               const NodeRule<R> (&rules)[M]) {
    // The list's node is asked for even when no entry is used. EmitUsedItems picks the entries;
    // the lambda only fills the item it is given.
    EmitUsedItems(e, e.Top(list), item, table, [&](Long node, const R& r) { EmitFields(e, node, r, rules); });
}

}  // namespace

std::span<const NodeRule<K215AX_ChannelData>> ChannelNodesToSimplex() { return kChannelHeadNodes<CH>; }
std::span<const NodeRule<K215AX_ChannelData>> ChannelNodesAfterSimplex() { return kChannelTail; }

// The caller has already opened the 5Tone node and passes it as fiveTone; the section's own
// settings are the caller's part.
void EmitFiveToneEntries(NodeEmitter& e, Long fiveTone, const std::array<FiveToneInfoCodeData, 16>& infoCode,
                         const FiveToneIdData& infoStart, const FiveToneIdData& infoEnd,
                         const std::array<FiveToneIdData, 100>& info, const std::array<Integer, 16>& defineTs) {
    Entries(e, fiveTone, "InfoCode", std::span(infoCode), 1, kFiveToneDecode);
    EmitFields(e, e.Add(fiveTone, "InfoStart"), infoStart, kFiveToneEncode);
    EmitFields(e, e.Add(fiveTone, "InfoEnd"), infoEnd, kFiveToneEncode);
    Entries(e, fiveTone, "Info", std::span(info), 1, kFiveToneEncode);
    const Long define = e.Add(fiveTone, "DefineTS");
    // The 16 Code nodes share one name and are given no number, so only their order tells which
    // slot a value came from.
    for (Integer code : defineTs) e.Value(define, "Code", code);
}

void EmitDtmfSection(NodeEmitter& e, const DtmfSettingsData& d) {
    const Long dtmf = e.Top("DTMF");
    Entries(e, dtmf, "EncInfo", std::span(d.EncInfo), 0, kDtmfCode);
    EmitFields(e, e.Add(dtmf, "EncStart"), d.EncStart, kDtmfCode);
    EmitFields(e, e.Add(dtmf, "EncEnd"), d.EncEnd, kDtmfCode);
    EmitFields(e, e.Add(dtmf, "Kill"), d.Kill, kDtmfCode);
    EmitFields(e, e.Add(dtmf, "Stun"), d.Stun, kDtmfCode);
    // The record's own values come last in this section, after the code nodes, whereas
    // EmitTwoToneSection writes them first; swapping the calls would reorder the tree.
    EmitFields(e, dtmf, d, kDtmf);
}

void EmitTwoToneSection(NodeEmitter& e, const TwoToneSettingsData& t) {
    const Long twoTone = e.Top("2Tone");
    EmitFields(e, twoTone, t, kTwoTone);
    Entries(e, twoTone, "Inf", std::span(t.Inf), 1, kTwoToneEncode);
}

// Every entry of the three spans is written, used or not, and each list is numbered from 0. The
// caller's spans set the lengths.
void EmitOneKeySection(NodeEmitter& e, std::span<const QuickCallData> quickCalls, std::span<const StateInfoData> texts,
                       std::span<const OneKeyEntryData> keys) {
    const Long oneKey = e.Top("OneKey");
    Entries(e, oneKey, "Q_Call", quickCalls, 0, kQuickCall);
    Entries(e, oneKey, "S_Content", texts, 0, kOneTouchText);
    Entries(e, oneKey, "OneKeys", keys, 0, kOneTouch);
}

void EmitRadioIdSection(NodeEmitter& e, const std::array<K215AX_RadioIDData, kRadioIds>& table) {
    UsedItems(e, "Person", "PC", table, kRadioId<K215AX_RadioIDData>);
}

void EmitZoneSection(NodeEmitter& e, const std::array<K215AX_ZoneData, kZones>& table) {
    EmitUsedItems(e, e.Top("Zones"), "Zone", table, [&](Long item, const ZN& z) {
        EmitFields(e, item, z, kZoneHead);
        EmitMembers(e, item, "CHs", z.CHs, "CH_Index", z.CH_Index);
        EmitFields(e, item, z, kZoneTail);
    });
}

void EmitScanListSection(NodeEmitter& e, const std::array<ScanListData, kScanLists>& table) {
    EmitUsedItems(e, e.Top("Scans"), "Scan", table, [&](Long item, const SL& l) {
        EmitFields(e, item, l, kScanHead);
        EmitFields(e, e.Add(item, "ScanSet"), l.ScanSet, kScanSet);
        // The count is itself a node and the members become its children, written here by hand
        // because each member is a pair.
        const Long chs = e.Value(item, "CHs", l.CHs);
        // Stops at the array's end when CHs is larger than the array, and writes no pair when CHs
        // is 0 or negative, which the signed comparison takes care of. With CHs = 2 the order is
        // CH_Index, Zone_Index, CH_Index, Zone_Index. Zone_Index is read at the same m, so it must
        // be at least as long as CH_Index.
        for (std::size_t m = 0; m < l.CH_Index.size() && static_cast<long>(m) < l.CHs; ++m) {
            e.Value(chs, "CH_Index", l.CH_Index[m]);
            e.Value(chs, "Zone_Index", l.Zone_Index[m]);
        }
    });
}

void EmitAddressBookSection(NodeEmitter& e, const std::array<AddressBookData, kAddressBook>& table) {
    UsedItems(e, "CBs", "CB", table, kAddressBookNodes);
}

// Writes the used talk groups, then one RX_Contacts list from either the staged set or the vector;
// when staged is given, database is ignored.
void EmitContactSections(NodeEmitter& e, const std::array<ContactData, kTalkGroups>& talkGroups,
                         const std::vector<ContactData>& database, StagedDatabase* staged) {
    EmitUsedItems(e, e.Top("Contacts"), "Contact", talkGroups,
                  [&](Long item, const ContactData& c) { EmitFields(e, item, c, kContactNodes<ContactData>); });
    // A full database gives millions of nodes: a tree that defers large lists makes them as they
    // are read.
    if (staged != nullptr) {
        // The callback holds the staged pointer and not e, and makes an emitter for the tree it is
        // handed. If the tree defers the list, the set must outlive the last call. The range
        // includes from but not to.
        e.tree().AddLargeList(e.Top("RX_Contacts"), staged->size(),
                              [staged](StandardTree& into, Long list, std::size_t from, std::size_t to) {
                                  NodeEmitter batch(into);
                                  for (std::size_t k = from; k < to; ++k) {
                                      const ContactData c = staged->Take(k);
                                      // Item numbers are ID - 1, so the contact with ID 1 is item
                                      // 0, whatever its position k in the set. This path makes no
                                      // test of Valid.
                                      EmitFields(batch, batch.Item(list, "RX_Contact", c.ID - 1), c,
                                                 kContactNodes<ContactData>);
                                  }
                              });
        return;
    }
    // The vector is captured by reference, so it must stay alive and unchanged while the tree may
    // still call back. The size passed also counts entries that the Valid test skips.
    e.tree().AddLargeList(e.Top("RX_Contacts"), database.size(),
                          [&database](StandardTree& into, Long list, std::size_t from, std::size_t to) {
                              NodeEmitter batch(into);
                              for (std::size_t i = from; i < to; ++i) {
                                  const ContactData& c = database[i];
                                  // An entry with Valid at 0 gives no node. As the number comes
                                  // from the ID, skipped entries leave gaps and do not shift later
                                  // items.
                                  if (c.Valid > 0) {
                                      EmitFields(batch, batch.Item(list, "RX_Contact", c.ID - 1), c,
                                                 kContactNodes<ContactData>);
                                  }
                              }
                          });
}

void EmitPrefabSmsSection(NodeEmitter& e, const std::array<SmsData, kSmsEntries>& table) {
    UsedItems(e, "PreSMSs", "PreSMS", table, kPrefabSms);
}

void EmitFmChannelSection(NodeEmitter& e, const std::array<FMChannelData, kFmChannels>& table) {
    UsedItems(e, "FMDadas", "FM", table, kFmChannel);
}

void EmitRxGroupSection(NodeEmitter& e, const std::array<RxGroupListData, kRxGroupLists>& table) {
    EmitUsedItems(e, e.Top("GCall_List"), "GCall", table, [&](Long item, const GL& g) {
        EmitFields(e, item, g, kRxGroupHead);
        EmitMembers(e, item, "G_Count", g.G_Count, "ContactID", g.ContactID);
    });
}

void EmitEncryptionCodeSection(NodeEmitter& e, const std::array<EncryptionCodeData, kEncryptionCodes>& table) {
    // These records have no used flag, so all slots are written; one left blank by
    // ReadEncryptionCodeSection shows 0xFFFF in both values.
    Entries(e, e.Top("EMG_Codes"), "EMG_Code", std::span(table), 0, kEncryptionCode);
}

void EmitTwoToneDecodeSection(NodeEmitter& e, const std::array<TwoToneDecodeData, kTwoToneDecodes>& table) {
    UsedItems(e, "Tone2_Decodes", "Tone2_Decode", table, kTwoToneDecode);
}

void EmitAlertToneSection(NodeEmitter& e, std::span<const AlertToneData> steps) {
    const Long tones = e.Top("Opt_ToneTip");
    constexpr std::string_view kTones = "SEO";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::size_t tone = i / kAlertToneSteps;
        // Steps past the third tone are dropped. Without this, tone 3 would give an empty name and
        // tone 4 would make substr throw.
        if (tone >= kTones.size()) break;
        // The flat index splits into tone and step: i = kAlertToneSteps gives tone 1 and step 0,
        // which is item 0 of E, and the step before it is the last item of S.
        EmitFields(e, e.Item(tones, kTones.substr(tone, 1), static_cast<long>(i % kAlertToneSteps)), steps[i],
                   kToneStep);
    }
}

}  // namespace k230r

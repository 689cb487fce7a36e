#include "siblings/k215ax/to_standard.h"

#include "siblings/common/node_emit.h"
#include "siblings/common/option_nodes.h"
#include "siblings/common/signalling_nodes.h"

namespace k230r {

namespace {

// ---- Settings sections --------------------------------------------------------------------------

using OP = K215AX_OptionalSettingsData;
// Between the shared body and late runs, and after them.
constexpr NodeRule<OP> kOptionAfterBody[] = {
    {"AutoRepeaterB", Put<&OP::AutoRepeaterB>},
    {"BookOwnId", Put<&OP::BookOwnId>},
};
constexpr NodeRule<OP> kOptionTail[] = {
    {"CallSignRedDis", Put<&OP::CallSignRedDis>},
    {"MeasurePeriod", Put<&OP::MeasurePeriod>},
    {"MenuDisWorkContact", Put<&OP::MenuDisWorkContact>},
    {"KeyVoiceSet", Put<&OP::KeyVoiceSet>},
    {"DisUnitSet", Put<&OP::DisUnitSet>},
    {"Knob_Lock", Put<&OP::Knob_Lock>},
    {"Keyboard_Lock", Put<&OP::Keyboard_Lock>},
    {"SideKey_Lock", Put<&OP::SideKey_Lock>},
    {"TxLastCallDis", Put<&OP::TxLastCallDis>},
    {"ForcedLock", Put<&OP::ForcedLock>},
    {"SmsFormat", Put<&OP::SmsFormat>},
};

using OX = K215AX_OptionalSettingsExData;
constexpr NodeRule<OX> kOptionEx[] = {
    {"StartChUse", Put<&OX::StartChUse>},       {"StartZone1", Put<&OX::StartZone1>},
    {"StartZone2", Put<&OX::StartZone2>},       {"StartCurChan1", Put<&OX::StartCurChan1>},
    {"StartCurChan2", Put<&OX::StartCurChan2>}, {"LastHeardChanSet", Put<&OX::LastHeardChanSet>},
};

using AL = K215AX_AlarmSettingsData;
constexpr NodeRule<AL> kAlert[] = {
    {"AnaKind", Put<&AL::AnaKind>},
    {"ToneType", Put<&AL::ToneType>},
    {"Tone_ID", Put<&AL::Tone_ID>},
    {"Time", Put<&AL::Time>},
    {"Tx_Time", Put<&AL::Tx_Time>},
    {"Rx_Time", Put<&AL::Rx_Time>},
    {"AnaChan", Put<&AL::AnaChan>},
    {"Set", Put<&AL::Set>},
    {"Cycle", Put<&AL::Cycle>},
    {"DigiKind", Put<&AL::DigiKind>},
    {"DigiChan", Put<&AL::DigiChan>},
    {"Digi_Time", Put<&AL::Digi_Time>},
    {"Digi_Tx_Time", Put<&AL::Digi_Tx_Time>},
    {"Digi_Rx_Time", Put<&AL::Digi_Rx_Time>},
    {"Digi_Set", Put<&AL::Digi_Set>},
    {"Digi_Cycle", Put<&AL::Digi_Cycle>},
    {"AloneTime", Put<&AL::AloneTime>},
    {"AloneProTime", Put<&AL::AloneProTime>},
    {"AloneAck", Put<&AL::AloneAck>},
    {"DigiAlarmRevEn", Put<&AL::DigiAlarmRevEn>},
    {"CallCode", Put<&AL::Contact, &K215AX_ContactData::Code>},
    {"CallType", Put<&AL::Contact, &K215AX_ContactData::Call_Type>},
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

using AP = K215AX_AprsSettingsData;
constexpr auto DUC = &AP::DigiUpChan;
constexpr NodeRule<AP> kAprs[] = {
    {"AprsTxSpace", Put<&AP::AprsTxSpace>},
    {"AprsFixTime", Put<&AP::AprsFixTime>},
    {"AprsTxPower", Put<&AP::AprsTxPower>},
    {"FixPoinsion", Put<&AP::FixPoinsion>},
    {"LatiDegree", Put<&AP::LatiDegree>},
    {"LatiMinInt", Put<&AP::LatiMinInt>},
    {"LatiMinMark", Put<&AP::LatiMinMark>},
    {"LatiKind", Put<&AP::LatiKind>},
    {"LongtiDegree", Put<&AP::LongtiDegree>},
    {"LongtiMinInt", Put<&AP::LongtiMinInt>},
    {"LongtiMinMark", Put<&AP::LongtiMinMark>},
    {"LongtiKind", Put<&AP::LongtiKind>},
    {"DigiUpAttr", Put<&AP::DigiUpAttr>},
    {"DigiAprsSlot", Put<&AP::DigiAprsSlot>},
    {"DigiUpId", Put<&AP::DigiUpId>},
    {"DigiUpChan0", Put<DUC, 0>},
    {"DigiUpChan1", Put<DUC, 1>},
    {"DigiUpChan2", Put<DUC, 2>},
    {"DigiUpChan3", Put<DUC, 3>},
    {"DigiUpChan4", Put<DUC, 4>},
    {"DigiUpChan5", Put<DUC, 5>},
    {"DigiUpChan6", Put<DUC, 6>},
    {"DigiUpChan7", Put<DUC, 7>},
};

// ---- Lists --------------------------------------------------------------------------------------

using CH = K215AX_ChannelData;
constexpr NodeRule<CH> kChannel[] = {
    {"ID", Put<&CH::ID>},
    {"Valid", Put<&CH::Valid>},
    {"RX_Fre", Put<&CH::RX_Fre>},
    {"Dup", Put<&CH::Dup>},
    {"Offset_Fre", Put<&CH::Offset_Fre>},
    {"Type", Put<&CH::Type>},
    {"Power", Put<&CH::Power>},
    {"WN", Put<&CH::WN>},
    {"Invert", Put<&CH::Invert>},
    {"OVIE", Put<&CH::OVIE>},
    {"OacsuSet", Put<&CH::OacsuSet>},
    {"TalkAround", Put<&CH::TalkAround>},
    {"Dec_Type", Put<&CH::Dec_Type>},
    {"Dec_CTCSS", Put<&CH::Dec_CTCSS>},
    {"Dec_DCS", Put<&CH::Dec_DCS>},
    {"Enc_Type", Put<&CH::Enc_Type>},
    {"Enc_CTCSS", Put<&CH::Enc_CTCSS>},
    {"Enc_DCS", Put<&CH::Enc_DCS>},
    {"Define_CTCSS", Put<&CH::Define_CTCSS>},
    {"Call_ID", Put<&CH::Call_ID>},
    {"Own_ID", Put<&CH::Own_ID>},
    {"Ptt_ID", Put<&CH::Ptt_ID>},
    {"RepLock", Put<&CH::RepLock>},
    {"SQLCON", Put<&CH::SQLCON>},
    {"ScanList", Put<&CH::ScanList>},
    {"GroupID", Put<&CH::GroupID>},
    {"RPGA", Put<&CH::RPGA>},
    {"RPGRCODE_2T", Put<&CH::RPGRCODE_2T>},
    {"RPGRCODE_5T", Put<&CH::RPGRCODE_5T>},
    {"DTMFCode", Put<&CH::DTMFCode>},
    {"CC", Put<&CH::CC>},
    {"Slot", Put<&CH::Slot>},
    {"TDMA", Put<&CH::TDMA>},
    {"TRUNK", Put<&CH::TRUNK>},
    {"BS_Mode", Put<&CH::BS_Mode>},
    {"EMG_Key", Put<&CH::EMG_Key>},
    {"Alone", Put<&CH::Alone>},
    {"EMG_Kind", Put<&CH::EMG_Kind>},
    {"Name", Put<&CH::Name>},
    {"R2ToneDecGroup", Put<&CH::R2ToneDecGroup>},
    {"link_measure", Put<&CH::link_measure>},
    {"simplex", Put<&CH::simplex>},
    {"DigiAprsUpDate", Put<&CH::DigiAprsUpDate>},
    {"DigiAprsUpNum", Put<&CH::DigiAprsUpNum>},
    {"rec_only", Put<&CH::rec_only>},
};

using PC = K215AX_RadioIDData;
constexpr NodeRule<PC> kRadioId[] = {
    {"ID", Put<&PC::ID>}, {"Valid", Put<&PC::Valid>}, {"Code", Put<&PC::Code>},
    {"CC", Put<&PC::CC>}, {"Name", Put<&PC::Name>},
};

using ZN = K215AX_ZoneData;
constexpr NodeRule<ZN> kZoneHead[] = {{"ID", Put<&ZN::ID>}, {"Valid", Put<&ZN::Valid>}};
constexpr NodeRule<ZN> kZoneTail[] = {
    {"CurWorkCH", Put<&ZN::CurWorkCH>}, {"CurWorkCH_Sub", Put<&ZN::CurWorkCH_Sub>}, {"ZoneName", Put<&ZN::ZoneName>}};

using SL = K215AX_ScanListData;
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

using CB = K215AX_AddressBookData;
constexpr NodeRule<CB> kAddressBook[] = {
    {"ID", Put<&CB::ID>},   {"Valid", Put<&CB::Valid>},   {"CallID", Put<&CB::CallID>},
    {"Num", Put<&CB::Num>}, {"CBName", Put<&CB::CBName>},
};

using CT = K215AX_ContactData;
constexpr NodeRule<CT> kContact[] = {
    {"ID", Put<&CT::ID>},
    {"Valid", Put<&CT::Valid>},
    {"Call_Type", Put<&CT::Call_Type>},
    {"Name", Put<&CT::Name>},
    {"City", Put<&CT::City>},
    {"Code", Put<&CT::Code>},
    {"Ring", Put<&CT::Ring>},
    {"CallSign", Put<&CT::CallSign>},
    {"Prov", Put<&CT::Prov>},
    {"Country", Put<&CT::Country>},
    {"Remarks", Put<&CT::Remarks>},
    {"MyFriend", Put<&CT::MyFriend>},
};

using SM = K215AX_SmsData;
constexpr NodeRule<SM> kPrefabSms[] = {{"ID", Put<&SM::ID>}, {"Valid", Put<&SM::Valid>}, {"Context", Put<&SM::Context>}};

using FM = K215AX_FMChannelData;
constexpr NodeRule<FM> kFmChannel[] = {
    {"ID", Put<&FM::ID>}, {"Valid", Put<&FM::Valid>}, {"Scan", Put<&FM::Scan>}, {"RxFre", Put<&FM::RxFre>}};

using GL = K215AX_RxGroupListData;
constexpr NodeRule<GL> kRxGroupHead[] = {{"ID", Put<&GL::ID>}, {"Valid", Put<&GL::Valid>}, {"G_Name", Put<&GL::G_Name>}};

using EC = K215AX_EncryptionCodeData;
constexpr NodeRule<EC> kEncryptionCode[] = {{"Code_N", Put<&EC::Code_N>}, {"Code_E", Put<&EC::Code_E>}};

using TD = K215AX_TwoToneDecodeData;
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
template <class R, std::size_t N, std::size_t M>
void Entries(NodeEmitter& e, Long parent, std::string_view name, const std::array<R, N>& entries, long first,
             const NodeRule<R> (&rules)[M]) {
    for (std::size_t i = 0; i < N; ++i) {
        EmitFields(e, e.Item(parent, name, static_cast<long>(i) + first), entries[i], rules);
    }
}

// Nodes named by their index, valued with the entry.
template <std::size_t N>
void NumberedValues(NodeEmitter& e, Long parent, const std::array<Double, N>& values) {
    for (std::size_t i = 0; i < N; ++i) e.Value(parent, std::to_string(i), values[i]);
}

void Settings(NodeEmitter& e, const K215AXTables& t) {
    const auto& rs = t.RadioSettings;
    EmitFiveToneSection(e, rs.FiveTone);
    EmitDtmfSection(e, rs.Dtmf);
    EmitTwoToneSection(e, rs.TwoTone);

    const Long option = e.Top("Option");
    EmitOptionHeadKeysBody(e, option, rs.Optional, rs.Optional.KeyFunctions, &Get_K215AX_Key_Name);
    EmitFields(e, option, rs.Optional, kOptionAfterBody);
    EmitFields(e, option, rs.Optional, kOptionLateNodes<OP>);
    EmitFields(e, option, rs.Optional, kOptionTail);
    if (t.HoldsLateSettings) EmitFields(e, option, t.OptionalSettingsEx, kOptionEx);

    EmitFields(e, e.Top("Alert"), rs.Alarm, kAlert);

    const Long oneKey = e.Top("OneKey");
    Entries(e, oneKey, "Q_Call", rs.OneKey.Q_Call, 0, kQuickCall);
    Entries(e, oneKey, "S_Content", rs.OneKey.S_Content, 0, kOneTouchText);
    Entries(e, oneKey, "OneKeys", rs.OneKey.OneKeys, 0, kOneTouch);
}

void Lists(NodeEmitter& e, const K215AXTables& t) {
    EmitUsedItems(e, e.Top("Channel"), "CH", t.ChannelList,
                  [&](Long item, const CH& c) { EmitFields(e, item, c, kChannel); });
    EmitUsedItems(e, e.Top("Person"), "PC", t.RadioIDList,
                  [&](Long item, const PC& r) { EmitFields(e, item, r, kRadioId); });
    EmitUsedItems(e, e.Top("Zones"), "Zone", t.ZoneList, [&](Long item, const ZN& z) {
        EmitFields(e, item, z, kZoneHead);
        EmitMembers(e, item, "CHs", z.CHs, "CH_Index", z.CH_Index);
        EmitFields(e, item, z, kZoneTail);
    });
    EmitUsedItems(e, e.Top("Scans"), "Scan", t.ScanLists, [&](Long item, const SL& l) {
        EmitFields(e, item, l, kScanHead);
        EmitFields(e, e.Add(item, "ScanSet"), l.ScanSet, kScanSet);
        const Long chs = e.Value(item, "CHs", l.CHs);
        for (std::size_t m = 0; m < l.CH_Index.size() && static_cast<long>(m) < l.CHs; ++m) {
            e.Value(chs, "CH_Index", l.CH_Index[m]);
            e.Value(chs, "Zone_Index", l.Zone_Index[m]);
        }
    });
    EmitUsedItems(e, e.Top("CBs"), "CB", t.AddressBookList,
                  [&](Long item, const CB& b) { EmitFields(e, item, b, kAddressBook); });
    EmitUsedItems(e, e.Top("Contacts"), "Contact", t.TalkGroupList,
                  [&](Long item, const CT& c) { EmitFields(e, item, c, kContact); });
    EmitUsedItems(e, e.Top("PreSMSs"), "PreSMS", t.PrefabSmsList,
                  [&](Long item, const SM& m) { EmitFields(e, item, m, kPrefabSms); });
    EmitUsedItems(e, e.Top("FMDadas"), "FM", t.FMChannelList,
                  [&](Long item, const FM& f) { EmitFields(e, item, f, kFmChannel); });
    EmitUsedItems(e, e.Top("GCall_List"), "GCall", t.RxGroupLists, [&](Long item, const GL& g) {
        EmitFields(e, item, g, kRxGroupHead);
        EmitMembers(e, item, "G_Count", g.G_Count, "ContactID", g.ContactID);
    });
    Entries(e, e.Top("EMG_Codes"), "EMG_Code", t.EncryptionCodeList, 0, kEncryptionCode);
    NumberedValues(e, e.Top("AutoRepFreqs"), t.AutoRepeaterOffsetList);
    EmitUsedItems(e, e.Top("Tone2_Decodes"), "Tone2_Decode", t.TwoToneDecodeList,
                  [&](Long item, const TD& d) { EmitFields(e, item, d, kTwoToneDecode); });
}

void LateSettings(NodeEmitter& e, const K215AXTables& t) {
    if (!t.HoldsLateSettings) return;
    const Long tones = e.Top("Opt_ToneTip");
    for (int tone = 0; tone < kK215AXAlertTones; ++tone) {
        for (int step = 0; step < kAlertToneSteps; ++step) {
            const auto& s = t.AlertToneList[static_cast<std::size_t>(tone * kAlertToneSteps + step)];
            EmitFields(e, e.Item(tones, std::string_view("SEO").substr(static_cast<std::size_t>(tone), 1), step), s,
                       kToneStep);
        }
    }
    e.Top("GpsExampleText", TrimFixedView(t.GpsTemplateText));
    NumberedValues(e, e.Top("AutoRepFreq"), t.AutoRepeaterRangeList);
    EmitFields(e, e.Top("APRS"), t.AprsSettings, kAprs);
}

constexpr std::string_view kKeyNames[] = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S",
                                          "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};

constexpr std::string_view kBandTexts[] = {
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}",
    "UHF {Rx(400-480MHz) Tx(420-450MHz)} VHF {Rx(136-174MHz) Tx(144-148 MHz)}",
    "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}",
    "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} VHF{Rx(136-174MHz) Tx(144-148 MHz)}",
    "UHF{434 - 438 MHz} VHF{144 - 146 MHz}",
    "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
    "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}",
};

}  // namespace

std::string_view Get_K215AX_Key_Name(Long index) {
    return index >= 0 && index < 10 ? kKeyNames[index] : std::string_view();
}

std::string_view Get_K215AX_Band_Text(Integer bandCode) {
    return kBandTexts[bandCode >= 1 && bandCode <= 8 ? bandCode : 0];
}

void K215AX_Data_TO_Standard(const K215AXTables& t, StandardTree& tree) {
    tree.Clear_Standard_Tree();
    NodeEmitter e(tree);
    const auto& rs = t.RadioSettings;
    e.Top("Model", TrimFixedView(rs.Model));
    e.Top("Band", Utf8ToUtf16(Get_K215AX_Band_Text(rs.BandCode)));
    e.Top("Version", TrimFixedView(rs.Version));
    Settings(e, t);
    Lists(e, t);
    LateSettings(e, t);
}

}  // namespace k230r

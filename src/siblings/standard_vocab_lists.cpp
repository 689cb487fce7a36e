// The tree's names of the lists' fields, in the order the fields lie in their records.
#include "siblings/standard_vocab.h"

namespace k230r {

namespace {

using CH = ChannelData;
// Each row pairs a key with a setter instantiated from a member pointer. A misspelt member
// therefore fails to build, while a misspelt key still compiles. Call_ID breaks the pattern twice:
// its value lands in Call_ID_Index, and it goes through SetLongFromInteger instead of Set. Keep
// both when editing the row.
constexpr FieldRule<CH> kChannel[] = {
    {"ID", Set<&CH::ID>},
    {"Valid", Set<&CH::Valid>},
    {"RX_Fre", Set<&CH::RX_Fre>},
    {"Dup", Set<&CH::Dup>},
    {"Offset_Fre", Set<&CH::Offset_Fre>},
    {"Type", Set<&CH::Type>},
    {"Power", Set<&CH::Power>},
    {"WN", Set<&CH::WN>},
    {"Invert", Set<&CH::Invert>},
    {"OVIE", Set<&CH::OVIE>},
    {"OacsuSet", Set<&CH::OacsuSet>},
    {"TalkAround", Set<&CH::TalkAround>},
    {"Dec_Type", Set<&CH::Dec_Type>},
    {"Dec_CTCSS", Set<&CH::Dec_CTCSS>},
    {"Dec_DCS", Set<&CH::Dec_DCS>},
    {"Enc_Type", Set<&CH::Enc_Type>},
    {"Enc_CTCSS", Set<&CH::Enc_CTCSS>},
    {"Enc_DCS", Set<&CH::Enc_DCS>},
    {"Define_CTCSS", Set<&CH::Define_CTCSS>},
    {"Call_ID", SetLongFromInteger<&CH::Call_ID_Index>},
    {"Own_ID", Set<&CH::Own_ID>},
    {"Ptt_ID", Set<&CH::Ptt_ID>},
    {"RepLock", Set<&CH::RepLock>},
    {"SQLCON", Set<&CH::SQLCON>},
    {"ScanList", Set<&CH::ScanList>},
    {"GroupID", Set<&CH::GroupID>},
    {"RPGA", Set<&CH::RPGA>},
    {"RPGRCODE_2T", Set<&CH::RPGRCODE_2T>},
    {"RPGRCODE_5T", Set<&CH::RPGRCODE_5T>},
    {"DTMFCode", Set<&CH::DTMFCode>},
    {"CC", Set<&CH::CC>},
    {"Slot", Set<&CH::Slot>},
    {"TDMA", Set<&CH::TDMA>},
    {"TRUNK", Set<&CH::TRUNK>},
    {"BS_Mode", Set<&CH::BS_Mode>},
    {"EMG_Key", Set<&CH::EMG_Key>},
    {"Alone", Set<&CH::Alone>},
    {"EMG_Kind", Set<&CH::EMG_Kind>},
    {"Name", Set<&CH::Name>},
    {"R2ToneDecGroup", Set<&CH::R2ToneDecGroup>},
    {"link_measure", Set<&CH::link_measure>},
    {"simplex", Set<&CH::simplex>},
    {"AprsUpKind", Set<&CH::AprsUpKind>},
    {"AprsUpDate", Set<&CH::AprsUpDate>},
    {"DigiAprsUpDate", Set<&CH::DigiAprsUpDate>},
    {"DigiAprsUpNum", Set<&CH::DigiAprsUpNum>},
    {"Offset_Fre_Ex", Set<&CH::Offset_Fre_Ex>},
    {"CurRoamZone", Set<&CH::CurRoamZone>},
    {"Response", Set<&CH::Response>},
    {"roam_forbid", Set<&CH::roam_forbid>},
};

using PC = RadioIDData;
// A key has meaning only within its own table: CC here sets RadioIDData::CC, while the CC rows of
// kChannel and kRoamChannel set members of other records.
constexpr FieldRule<PC> kRadioId[] = {
    {"ID", Set<&PC::ID>},
    {"Valid", Set<&PC::Valid>},
    {"Code", Set<&PC::Code>},
    {"CC", Set<&PC::CC>},
    {"Name", Set<&PC::Name>},
};

// CurWorkCH and CurWorkCH_Sub are plain members with a row each, not elements of an array, so
// neither row passes an index to Set.
constexpr FieldRule<ZoneData> kZone[] = {
    {"ID", Set<&ZoneData::ID>},
    {"Valid", Set<&ZoneData::Valid>},
    {"CurWorkCH", Set<&ZoneData::CurWorkCH>},
    {"CurWorkCH_Sub", Set<&ZoneData::CurWorkCH_Sub>},
    {"ZoneName", Set<&ZoneData::ZoneName>},
};

// Only the entry's own number, flag and name are bound here; nothing in these rows fills a list of
// members.
constexpr FieldRule<ScanListData> kScanList[] = {
    {"ID", Set<&ScanListData::ID>},
    {"Valid", Set<&ScanListData::Valid>},
    {"Name", Set<&ScanListData::Name>},
};

using SS = ScanSettingsData;
// There is no ID or Valid row, unlike in most of the list tables, so these keys cannot tell which
// slot a record belongs to.
constexpr FieldRule<SS> kScanSet[] = {
    {"Scn_Mode", Set<&SS::Scn_Mode>},
    {"Scn_PriorityCh", Set<&SS::Scn_PriorityCh>},
    {"Scn_PriorityCH1", Set<&SS::Scn_PriorityCH1>},
    {"Scn_PriorityCH2", Set<&SS::Scn_PriorityCH2>},
    {"Scn_RevertCh", Set<&SS::Scn_RevertCh>},
    {"Scn_LookBackTimeA", Set<&SS::Scn_LookBackTimeA>},
    {"Scn_LookBackTimeB", Set<&SS::Scn_LookBackTimeB>},
    {"Scn_DropoutDelay", Set<&SS::Scn_DropoutDelay>},
    {"Scn_DwellTime", Set<&SS::Scn_DwellTime>},
};

using CB = AddressBookData;
constexpr FieldRule<CB> kAddressBookRules[] = {
    {"ID", Set<&CB::ID>},
    {"Valid", Set<&CB::Valid>},
    {"CallID", Set<&CB::CallID>},
    {"Num", Set<&CB::Num>},
    {"CBName", Set<&CB::CBName>},
};

using CT = ContactData;
// ContactData is used beyond this list: kAlert sets Call_Type and Code of a contact nested in the
// alarm settings, under the keys CallType and CallCode. Renaming either member means changing both
// tables, while the key strings stay as they are.
constexpr FieldRule<CT> kContact[] = {
    {"ID", Set<&CT::ID>},
    {"Valid", Set<&CT::Valid>},
    {"Call_Type", Set<&CT::Call_Type>},
    {"Name", Set<&CT::Name>},
    {"City", Set<&CT::City>},
    {"Code", Set<&CT::Code>},
    {"Ring", Set<&CT::Ring>},
    {"CallSign", Set<&CT::CallSign>},
    {"Prov", Set<&CT::Prov>},
    {"Country", Set<&CT::Country>},
    {"Remarks", Set<&CT::Remarks>},
    {"MyFriend", Set<&CT::MyFriend>},
};

constexpr FieldRule<SmsData> kPrefabSms[] = {
    {"ID", Set<&SmsData::ID>},
    {"Valid", Set<&SmsData::Valid>},
    {"Context", Set<&SmsData::Context>},
};

using FM = FMChannelData;
// The key is RxFre here, RX_Fre in kChannel and RX_Freq in kRoamChannel. They are separate
// strings, so making the spelling uniform would change which key is matched.
constexpr FieldRule<FM> kFmChannel[] = {
    {"ID", Set<&FM::ID>},
    {"Valid", Set<&FM::Valid>},
    {"Scan", Set<&FM::Scan>},
    {"RxFre", Set<&FM::RxFre>},
};

constexpr FieldRule<RxGroupListData> kRxGroupList[] = {
    {"ID", Set<&RxGroupListData::ID>},
    {"Valid", Set<&RxGroupListData::Valid>},
    {"G_Name", Set<&RxGroupListData::G_Name>},
};

using TD = TwoToneDecodeData;
// The keys match those of kTwoToneEncode except for the extra Decode_ACK, but the record type
// differs, so the two tables cannot stand in for each other.
constexpr FieldRule<TD> kTwoToneDecode[] = {
    {"ID", Set<&TD::ID>},
    {"Valid", Set<&TD::Valid>},
    {"FirstTone", Set<&TD::FirstTone>},
    {"SecondTone", Set<&TD::SecondTone>},
    {"Decode_ACK", Set<&TD::Decode_ACK>},
    {"ToneShow", Set<&TD::ToneShow>},
};

// With neither ID nor Valid among the keys, the position of a code has to be known by whoever
// applies these rows.
constexpr FieldRule<EncryptionCodeData> kEncryptionCode[] = {
    {"Code_N", Set<&EncryptionCodeData::Code_N>},
    {"Code_E", Set<&EncryptionCodeData::Code_E>},
};

using WC = RoamingChannelData;
// Valid is here but ID is not, so a roaming channel is identified by its slot alone as far as
// these keys go. kRoamZone does have an ID row.
constexpr FieldRule<WC> kRoamChannel[] = {
    {"Valid", Set<&WC::Valid>},
    {"RX_Freq", Set<&WC::RX_Freq>},
    {"TX_Freq", Set<&WC::TX_Freq>},
    {"CC", Set<&WC::CC>},
    {"Slot", Set<&WC::Slot>},
    {"WCName", Set<&WC::WCName>},
};

// RoamingZoneData also holds RomaCH_Count and RomaCH_Index, which have no row: applying this table
// leaves a zone's members untouched.
constexpr FieldRule<RoamingZoneData> kRoamZone[] = {
    {"ID", Set<&RoamingZoneData::ID>},
    {"Valid", Set<&RoamingZoneData::Valid>},
    {"Name", Set<&RoamingZoneData::Name>},
};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// the caller owns nothing. Its length comes from the array type, so a new row is picked up without
// changing a count. The accessors below work the same way.
std::span<const FieldRule<ChannelData>> ChannelFields() { return kChannel; }
std::span<const FieldRule<RadioIDData>> RadioIdFields() { return kRadioId; }
std::span<const FieldRule<ZoneData>> ZoneFields() { return kZone; }
std::span<const FieldRule<ScanListData>> ScanListFields() { return kScanList; }
std::span<const FieldRule<ScanSettingsData>> ScanSetFields() { return kScanSet; }
// The element type ties the rows to AddressBookData; handing them to code for ContactData would
// not compile, although both records have ID and Valid.
std::span<const FieldRule<AddressBookData>> AddressBookFields() { return kAddressBookRules; }
std::span<const FieldRule<ContactData>> ContactFields() { return kContact; }
std::span<const FieldRule<SmsData>> PrefabSmsFields() { return kPrefabSms; }
std::span<const FieldRule<FMChannelData>> FmChannelFields() { return kFmChannel; }
std::span<const FieldRule<RxGroupListData>> RxGroupListFields() { return kRxGroupList; }
std::span<const FieldRule<TwoToneDecodeData>> TwoToneDecodeFields() { return kTwoToneDecode; }
std::span<const FieldRule<EncryptionCodeData>> EncryptionCodeFields() { return kEncryptionCode; }
std::span<const FieldRule<RoamingChannelData>> RoamChannelFields() { return kRoamChannel; }
std::span<const FieldRule<RoamingZoneData>> RoamZoneFields() { return kRoamZone; }

}  // namespace k230r

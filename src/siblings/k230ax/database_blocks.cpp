/*
 * Reads the lists from the talk groups to the 2-tone decode entries into their tables. The head
 * block must have run before, as its packing flag decides how the talk groups are read. Packed
 * areas are first taken from the stream and then decoded, with the section's name and the tables'
 * Notes passed along for records that are dropped.
 */
#include "siblings/k230ax/database_blocks.h"

#include "siblings/common/packed_area.h"
#include "siblings/common/stream_sections.h"
#include "siblings/k230ax/k230ax.h"

namespace k230r {

namespace {

using enum NumberCode;

inline constexpr std::string_view kTalkGroupSection = "Contacts";
inline constexpr std::string_view kDatabaseSection = "RX_Contacts";

}  // namespace

void ReadK230AXTalkGroups(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadTalkGroupBlock(s, t, kTalkGroups);
}

void ReadTalkGroupBlock(BodyStream& s, K230AXTables& t, long packedRecords) {
    // Reset ahead of both forms, so a slot the file does not name holds no earlier contact.
    ResetContactTable(t.TalkGroupList);
    if (t.Header.ContactsPacked == 1) {
        ReadPackedContacts(ReadPackedAreaOf(s), t.TalkGroupList, kTalkGroupSection, t.Notes, packedRecords);
        return;
    }
    // The preset does nothing because the whole table was reset above.
    s.List(N2, S2, 0, t.TalkGroupList, [](ContactData&, int) {},
           [&](ContactData& c, int) { ReadTalkGroupFields(s, c); });
}

void ReadK230AXContactDatabase(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadPackedDatabase(ReadPackedAreaOf(s), kDigitalContacts, t.DigitalContactList, kDatabaseSection, t.Notes, -1,
                       t.StagedContacts);
    // The friends' bytes follow the packed database in the stream, so this order is fixed; both
    // calls get the same staging target.
    if (s.From(1236)) ReadFriendSection(s, t.DigitalContactList, kDigitalContacts, t.StagedContacts);
}

void ReadK230AXPrefabSms(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadPrefabSmsSection(s, t.PrefabSmsList);
}

void ReadK230AXFmChannels(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadFmChannelSection(s, t.FMChannelList);
}

void ReadK230AXRxGroups(BodyStream& s, K230AXTables& t, const Configuration&) { ReadRxGroupSection(s, t.RxGroupLists); }

void ReadK230AXEncryptionCodes(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadEncryptionCodeSection(s, t.EncryptionCodeList);
}

void ReadK230AXRepeaterOffsets(BodyStream& s, K230AXTables& t, const Configuration&) {
    // Every slot is preset to 0 before the stored entries come, so offsets missing from the file
    // read as none.
    s.List(B, B, 0, t.AutoRepeaterOffsetList, &InitAutoRepFreqList_K230AX, [&](Double& f, int) { s.D(3, 5, f); });
}

void ReadK230AXTwoToneDecode(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadTwoToneDecodeSection(s, t.TwoToneDecodeList);
}

}  // namespace k230r

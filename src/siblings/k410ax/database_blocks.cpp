/*
 * Reads the K410AX's talk groups and contact database by giving the shared readers this family's
 * limit of 500000 slots.
 */
#include "siblings/k410ax/database_blocks.h"

#include "siblings/common/field_rows.h"
#include "siblings/common/packed_area.h"
#include "siblings/common/stream_sections.h"
#include "siblings/k230ax/database_blocks.h"
#include "siblings/k410ax/k410ax.h"

namespace k230r {

void ReadK410AXTalkGroups(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadTalkGroupBlock(s, t, kK410AXContactSlots);
}

void ReadK410AXContactDatabase(BodyStream& s, K230AXTables& t, const Configuration&) {
    // The K410AX uses gate column 1, so Since(1035) decides here and Never() does not.
    const long length = s.N(FileHolds(s, Never(), Since(1035)) ? 4 : 3);
    // This must precede the cast, which would turn -1 into a huge size.
    if (length < 0) throw FileReadError("a packed area of negative length");
    t.ContactsPastTable = ReadPackedDatabase(s.Take(static_cast<std::size_t>(length)), kK410AXContactSlots,
                                             t.DigitalContactList, "RX_Contacts", t.Notes, kDigitalContacts,
                                             t.StagedContacts);
    ReadFriendSection(s, t.DigitalContactList, kK410AXContactSlots, t.StagedContacts);
}

}  // namespace k230r

/*
 * Writes the lists from the talk groups to the 2-tone decode entries into the tree. The staged
 * contacts go in beside the contact tables, since the database reader is given the same staging
 * target.
 */
#include "siblings/k230ax/database_sections.h"

#include <string>

#include "siblings/common/standard_sections.h"

namespace k230r {

void EmitK230AXDatabaseSections(NodeEmitter& e, const K230AXTables& t) {
    EmitContactSections(e, t.TalkGroupList, t.DigitalContactList, t.StagedContacts);
    EmitPrefabSmsSection(e, t.PrefabSmsList);
    EmitFmChannelSection(e, t.FMChannelList);
    EmitRxGroupSection(e, t.RxGroupLists);
    EmitEncryptionCodeSection(e, t.EncryptionCodeList);
    // Each slot is a node named by its number.
    const Long offsets = e.Top("AutoRepFreqs");
    // Slots the file left out appear too, with their preset of 0.
    for (std::size_t i = 0; i < t.AutoRepeaterOffsetList.size(); ++i) {
        e.Value(offsets, std::to_string(i), t.AutoRepeaterOffsetList[i]);
    }
    EmitTwoToneDecodeSection(e, t.TwoToneDecodeList);
}

}  // namespace k230r

/*
 * Ties the WN600's tables to the interface shared by the sibling models: ReadBody fills the
 * tables, and ToStandard and AddNotes only read them afterwards, while band and key names are
 * borrowed from the K410AX.
 */
#include "siblings/wn600/wn600.h"

#include <string>

#include "siblings/k230axv2/k230axv2.h"
#include "siblings/k410ax/band_keys.h"
#include "siblings/wn600/body.h"
#include "siblings/wn600/to_standard.h"

namespace k230r {

// The range holds one gap: 1006 and 1008 pass, 1007 does not.
bool WN600_AcceptsTag(int tagNumber) { return tagNumber >= 1000 && tagNumber <= 1028 && tagNumber != 1007; }

std::string_view Get_WN600_Band_Text(Integer bandCode) { return Get_K410AX_Band_Text(bandCode); }

std::string_view Get_WN600_Key_Name(Long keyIndex) { return Get_K410AX_Key_Name(keyIndex); }

void WN600Import::ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) {
    Get_FileData_Ver_WN600(in, *t_, cfg, notes);
}

void WN600Import::ToStandard(StandardTree& tree) const { WN600_Data_TO_Standard(*t_, tree); }

void WN600Import::AddNotes(ImportNotes& notes, const LanguageTexts& texts) const {
    NoteContactsPastTable(notes, texts, t_->DroppedContacts);
}

std::unique_ptr<SiblingTables> NewWN600Tables() { return std::make_unique<WN600Import>(); }

}  // namespace k230r

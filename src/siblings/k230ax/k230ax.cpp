/*
 * Ties one import's tables to its family's traits: reading fills the tables, and the tree and the
 * notes are made from them afterwards.
 */
#include "siblings/k230ax/k230ax.h"

#include "siblings/k230ax/body.h"
#include "siblings/k230ax/to_standard.h"

namespace k230r {

void K230AXImport::ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) {
    // Must precede the blocks, which choose their fields by this column.
    in.SetGateColumn(traits_.gateColumn);
    ReadK230AXBody(in, *t_, cfg, traits_.blocks());
    for (const auto& section : t_->Notes.SkippedSections()) notes.NoteSkipped(section);
}

void K230AXImport::ToStandard(StandardTree& tree) const { K230AX_Data_TO_Standard(*t_, tree, traits_); }

void K230AXImport::AddNotes(ImportNotes& notes, const LanguageTexts& texts) const {
    NoteContactsPastTable(notes, texts, t_->ContactsPastTable);
}

std::unique_ptr<SiblingTables> NewK230AXTables() { return std::make_unique<K230AXImport>(); }

}  // namespace k230r

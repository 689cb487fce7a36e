/*
 * Ties the K215AX reader and converter to the shared import interface: one K215AXImport owns the
 * tables that ReadBody fills and ToStandard then converts, in that order.
 */
#include "siblings/k215ax/k215ax.h"

#include "siblings/k215ax/body.h"
#include "siblings/k215ax/to_standard.h"

namespace k230r {

bool K215AX_AcceptsTag(int tagNumber) { return tagNumber >= 1231 && tagNumber <= 1244; }

void K215AXImport::ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) {
    Get_FileData_Ver_K215AX(in, *t_, cfg, notes);
}

void K215AXImport::ToStandard(StandardTree& tree) const { K215AX_Data_TO_Standard(*t_, tree); }

std::unique_ptr<SiblingTables> NewK215AXTables() { return std::make_unique<K215AXImport>(); }

}  // namespace k230r

/*
 * Connects the LP-QT7's reader and converter to the SiblingTables interface. ReadBody fills the
 * tables the object owns and ToStandard reads them, so ReadBody must come first.
 */
#include "siblings/lp_qt7/lp_qt7.h"

#include "siblings/lp_qt7/body.h"
#include "siblings/lp_qt7/to_standard.h"

namespace k230r {

bool LP_QT7_AcceptsTag(int tagNumber) { return tagNumber >= 1231 && tagNumber <= 1243; }

void LPQT7Import::ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) {
    Get_FileData_Ver_LP_QT7(in, *t_, cfg, notes);
}

void LPQT7Import::ToStandard(StandardTree& tree) const { LP_QT7_Data_TO_Standard(*t_, tree); }

std::unique_ptr<SiblingTables> NewLPQT7Tables() { return std::make_unique<LPQT7Import>(); }

}  // namespace k230r

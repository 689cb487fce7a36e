// The LP-QT7's importer: what the order of the sibling models (sibling_order.h) needs of it, and
// its tables as one import's SiblingTables.
#pragma once

#include <memory>
#include <string_view>

#include "siblings/common/sibling_loader.h"
#include "siblings/lp_qt7/tables.h"

namespace k230r {

// The tag the version message names as the newest this program reads.
inline constexpr std::string_view kLPQT7ShownTag = "V1299";
// The data files of tags "V1231" to "V1243".
bool LP_QT7_AcceptsTag(int tagNumber);

class LPQT7Import final : public SiblingTables {
public:
    LPQT7Import() : t_(std::make_unique<LPQT7Tables>()) {}

    void ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) override;
    void ToStandard(StandardTree& tree) const override;
    void DecodeDatabaseInto(StagedDatabase* staged) override { t_->StagedContacts = staged; }

    LPQT7Tables& tables() { return *t_; }
    const LPQT7Tables& tables() const { return *t_; }

private:
    std::unique_ptr<LPQT7Tables> t_;
};

std::unique_ptr<SiblingTables> NewLPQT7Tables();

}  // namespace k230r

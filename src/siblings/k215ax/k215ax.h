// The K215AX family's importer: what the order of the sibling models (sibling_order.h) needs of
// it, and its tables as one import's SiblingTables.
#pragma once

#include <memory>
#include <string_view>

#include "siblings/common/sibling_loader.h"
#include "siblings/k215ax/tables.h"

namespace k230r {

// The newest data-file version this family's reader knows, named by its version message.
inline constexpr std::string_view kK215AXShownTag = "V1244";
// The data files of tags "V1231" to "V1244".
bool K215AX_AcceptsTag(int tagNumber);

class K215AXImport final : public SiblingTables {
public:
    K215AXImport() : t_(std::make_unique<K215AXTables>()) {}

    void ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) override;
    void ToStandard(StandardTree& tree) const override;

    K215AXTables& tables() { return *t_; }
    const K215AXTables& tables() const { return *t_; }

private:
    std::unique_ptr<K215AXTables> t_;
};

std::unique_ptr<SiblingTables> NewK215AXTables();

}  // namespace k230r

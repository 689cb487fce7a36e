/*
 * Tests a file's model text, model version and version tag against the traits of one family.
 */
#include "siblings/k230ax/k230ax.h"

namespace k230r {

int CheckFileHeader_K230AX(const FixedText<8>& model, const FixedText<4>& version, const K230AXTraits& traits) {
    for (const auto& row : SiblingOrder()) {
        if (row.model == traits.model) return CheckSiblingHeader(row, model, version);
    }
    // No row of the sibling order has the traits' model, which is answered like a foreign model.
    return 1;
}

bool K230AX_AcceptsTag(int tagNumber) {
    return kK230AXTraits.AcceptsTag(tagNumber);
}

int IsFileData_Ver_K230AX(std::string_view versionTag, Notifier& notifier, const K230AXTraits& traits) {
    const int number = VersionTagNumber(versionTag);
    // The tag must be five characters long as well, whatever number it yields.
    const bool accepted = versionTag.size() == 5 && traits.AcceptsTag(number);
    return SiblingVersionCheck(versionTag, accepted, traits.shownTag, notifier);
}

}  // namespace k230r

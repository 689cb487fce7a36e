/*
 * Holds the table of sibling models and builds the data file importers from it. Registration wraps
 * each row that has a table factory in an OrderedSiblingImporter, which answers the header and
 * version checks from its row and loads a file through the shared loader.
 */
#include "siblings/common/sibling_order.h"

#include "files/body_reader.h"
#include "siblings/k215ax/k215ax.h"
#include "siblings/k215ax/record_file.h"
#include "siblings/k230ax/k230ax.h"
#include "siblings/k230axv2/k230axv2.h"
#include "siblings/k410ax/k410ax.h"
#include "siblings/lp_qt7/lp_qt7.h"
#include "siblings/lpqt7z/lpqt7z.h"
#include "siblings/wn600/wn600.h"

namespace k230r {

namespace {

// The empty last element only fills the array; CheckSiblingHeader passes over it.
constexpr std::array<std::string_view, 4> kVersions{"V100", "V101", "V102", ""};

// Row order matters: it is the order in which the models are asked about a file.
const SiblingOrderRow kOrder[kSiblingModels] = {
    {SiblingModel::K215AX, "K215AXE", kVersions, kDigitalContacts, kK215AXShownTag, &K215AX_AcceptsTag,
     &NewK215AXTables},
    {SiblingModel::LP_QT7, "LP-QT7", kVersions, kLPQT7Contacts, kLPQT7ShownTag, &LP_QT7_AcceptsTag, &NewLPQT7Tables},
    {SiblingModel::LPQT7Z, "LPQT7Z", kVersions, 200000, kLPQT7ZShownTag, &LPQT7Z_AcceptsTag, &NewLPQT7ZTables},
    {SiblingModel::WN600, "WN600", kVersions, kWN600Contacts, kWN600ShownTag, &WN600_AcceptsTag, &NewWN600Tables},
    {SiblingModel::K230AXV2, "K230AXV2", kVersions, kK230AXV2ContactSlots, kK230AXV2ShownTag, &K230AXV2_AcceptsTag,
     &NewK230AXV2Tables},
    {SiblingModel::K410AX, "K410AX", {"V100", "V101", "V102", "V110"}, 500000, kK410AXTraits.shownTag,
     &K410AX_AcceptsTag, &NewK410AXTables},
    {SiblingModel::K230AX, "K230AX", kVersions, 200000, kK230AXTraits.shownTag, &K230AX_AcceptsTag,
     &NewK230AXTables},
};

class OrderedSiblingImporter final : public SiblingImporter {
public:
    OrderedSiblingImporter(const SiblingOrderRow& row, const SiblingServices& s) : row_(row), s_(s) {}

    int CheckFileHeader(FixedText<8>& model, FixedText<4>& version) override {
        return CheckSiblingHeader(row_, model, version);
    }
    int IsFileData_Ver(std::string_view versionTag) override {
        // acceptsTag is called without a null test, so a row that names newTables must name
        // acceptsTag too.
        return SiblingVersionCheck(versionTag, row_.acceptsTag(VersionTagNumber(versionTag)), row_.shownTag, s_.notifier);
    }
    bool Load(const std::filesystem::path& path, const Configuration& cfg, DataSet& staging,
              ImportNotes& notes) override {
        // New tables for each load, released on return, so nothing of one file is left for the
        // next.
        const auto tables = row_.newTables();
        return LoadSiblingDataFile(path, *tables, cfg, staging, notes, s_);
    }

private:
    // Refers into kOrder, which lasts as long as the program.
    const SiblingOrderRow& row_;
    // A copy of the struct, but its reference members still point at the caller's notifier, texts,
    // code page and templates, which must outlive the importer.
    SiblingServices s_;
};

}  // namespace

std::span<const SiblingOrderRow> SiblingOrder() { return kOrder; }

int CheckSiblingHeader(const SiblingOrderRow& row, const FixedText<8>& model, const FixedText<4>& version) {
    if (Utf16ToUtf8(TrimFixedView(model)) != row.modelText) return 1;
    const std::string v = Utf16ToUtf8(TrimFixedView(version));
    for (const auto accepted : row.modelVersions) {
        // Without the empty test a blank version would match the filler. For WN600, "V101" gives 0
        // and "V110" falls through to 2.
        if (!accepted.empty() && v == accepted) return 0;
    }
    return 2;
}

void RegisterSiblingImporters(DataFileLoaders& loaders, const SiblingServices& services) {
    for (const auto& row : kOrder) {
        if (row.newTables != nullptr) loaders.SetSibling(row.model, std::make_unique<OrderedSiblingImporter>(row, services));
    }
    loaders.SetOldModelRecordFileLoader(std::make_unique<K215AXRecordFileLoader>(services));
}

}  // namespace k230r

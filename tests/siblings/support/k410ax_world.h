// The data-file world for the K410AX importer: the K230AX's world with K410AX data files written
// from test content (k410ax_file.h) and the model's registered importer.
#pragma once

#include <string>
#include <vector>

#include "siblings/k410ax/k410ax.h"
#include "siblings/support/k230ax_world.h"
#include "siblings/support/k410ax_file.h"

namespace k230r::testing {

struct K410AXWorld : K230AXWorld {
    std::vector<Byte> Body(const K230AXTables& content, int version) {
        return K410AXStream(content, version, ansi).bytes();
    }
    using K230AXWorld::Write;
    std::filesystem::path Write(const K230AXTables& content, int version, const std::string& name = "k410ax.rdt") {
        return Write(Body(content, version), version, name);
    }
    SiblingImporter& Importer() { return *loaders.Sibling(SiblingModel::K410AX); }
};

}  // namespace k230r::testing

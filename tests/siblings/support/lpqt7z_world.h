// The data-file world for the LPQT7Z importer: the K230AX's world with LPQT7Z files written from
// test content and its body reader and converter run with the LPQT7Z's traits.
#pragma once

#include "siblings/lpqt7z/lpqt7z.h"
#include "siblings/support/k230ax_world.h"
#include "siblings/support/lpqt7z_model.h"

namespace k230r::testing {

struct LPQT7ZWorld : K230AXWorld {
    std::vector<Byte> Body(const K230AXTables& content, int version) {
        return LPQT7ZSettingsStream(content, version, ansi).bytes();
    }
    using K230AXWorld::Write;
    std::filesystem::path Write(const K230AXTables& content, int version, const std::string& name = "lpqt7z.rdt") {
        return Write(Body(content, version), version, name);
    }
    bool Read(std::span<const Byte> body, int version, K230AXTables& t) {
        return K230AXWorld::Read(body, version, t, LPQT7ZBlocks());
    }
    std::unique_ptr<K230AXTables> RoundTrip(const K230AXTables& content, int version) {
        auto t = std::make_unique<K230AXTables>();
        EXPECT_TRUE(Read(Body(content, version), version, *t)) << version;
        return t;
    }
    SiblingImporter& Importer() { return *loaders.Sibling(SiblingModel::LPQT7Z); }
};

inline StandardTree LPQT7ZTreeOf(const K230AXTables& t) {
    StandardTree tree;
    K230AX_Data_TO_Standard(t, tree, kLPQT7ZTraits);
    return tree;
}

}  // namespace k230r::testing

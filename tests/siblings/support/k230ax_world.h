// The data-file world for the K230AX reader, with the sibling importers registered as the program
// registers them: its blocks read over written bytes with the world's configuration, code page
// and notifier, K230AX data files written from test content, and the trees it makes taken apart
// again.
#pragma once

#include <string>
#include <vector>

#include "files/body_reader.h"
#include "siblings/support/data_set_diff.h"
#include "siblings/support/k215ax_world.h"
#include "siblings/k230ax/body.h"
#include "siblings/k230ax/to_standard.h"
#include "siblings/support/k230ax_model.h"

namespace k230r::testing {

inline std::string K230AXTag(int version) { return "V" + std::to_string(version); }

struct K230AXWorld : K215AXWorld {
    std::vector<Byte> Body(const K230AXTables& content, int version) {
        return K230AXSettingsStream(content, version, ansi).bytes();
    }
    using K215AXWorld::Write;
    std::filesystem::path Write(const K230AXTables& content, int version, const std::string& name = "k230ax.rdt") {
        return Write(Body(content, version), version, name);
    }

    // The body reader over `body` with the blocks given; messages land in the notifier.
    bool Read(std::span<const Byte> body, int version, K230AXTables& t,
              std::span<const K230AXBlockReader> blocks = K230AXBlocks()) {
        return Get_FileData_Ver_K230AX(body, K230AXTag(version), t, cfg, ansi, notifier, blocks);
    }
    // The settings of `content` as a file of `version` holds them, read back into fresh tables.
    std::unique_ptr<K230AXTables> RoundTrip(const K230AXTables& content, int version) {
        auto t = std::make_unique<K230AXTables>();
        const auto body = K230AXSettingsStream(content, version, ansi).bytes();
        EXPECT_TRUE(Read(body, version, *t)) << version;
        return t;
    }
};

// The working data, their baseline and the band, to see that a failed open changed none of them
// (and so not the data-changed answer either).
struct DataBefore {
    explicit DataBefore(const Configuration& cfg)
        : work(k230r::NewDataSet(cfg.work)), file(k230r::NewDataSet(cfg.file)), band(cfg.BandCode) {}
    void ExpectKept(const Configuration& cfg) const {
        if (!(cfg.work == *work)) ADD_FAILURE() << "working data changed: " << FirstDifference(cfg.work, *work);
        if (!(cfg.file == *file)) ADD_FAILURE() << "baseline changed: " << FirstDifference(cfg.file, *file);
        EXPECT_EQ(cfg.BandCode, band);
    }
    DataSetPtr work, file;
    Integer band;
};

// A failed open of `body` in a file of `version`: the one message, everything as `before`. A body
// shorter than its head is not recognised as any model's.
inline void ExpectFailedOpen(K230AXWorld& w, const DataBefore& before, std::span<const Byte> body, int version) {
    w.notifier.clear();
    EXPECT_FALSE(w.Open(w.Write(body, version)));
    const std::string told = body.size() < 14 ? w.Text(99113) : std::string(kBodyReadErrorText);
    ASSERT_EQ(w.notifier.texts(), std::vector<std::string>{told});
    before.ExpectKept(w.cfg);
}

// The nodes below `parent` (the top level for -1), one line each, "name=value", children
// indented by two blanks; values in UTF-8.
inline void DumpNodes(const StandardTree& tree, Long first, int depth, std::string& out) {
    for (Long n = first; n >= 0; n = tree.Next(n)) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::string(tree.Name(n)) + "=" +
               Utf16ToUtf8(tree.Value(n)) + "\n";
        if (tree.FirstChild(n) >= 0) DumpNodes(tree, tree.FirstChild(n), depth + 1, out);
    }
}
inline std::string DumpTree(const StandardTree& tree) {
    std::string out;
    if (tree.StandardNodeCount() > 0) DumpNodes(tree, 0, 0, out);
    return out;
}

inline Long TopNode(const StandardTree& tree, std::string_view name) {
    for (Long n = tree.StandardNodeCount() > 0 ? 0 : -1; n >= 0; n = tree.Next(n)) {
        if (tree.Name(n) == name) return n;
    }
    return -1;
}
inline Long ChildNode(const StandardTree& tree, Long parent, std::string_view name) {
    for (Long n = tree.FirstChild(parent); n >= 0; n = tree.Next(n)) {
        if (tree.Name(n) == name) return n;
    }
    return -1;
}
// The names of the children of `parent`, in order.
inline std::vector<std::string> ChildNames(const StandardTree& tree, Long parent) {
    std::vector<std::string> names;
    for (Long n = tree.FirstChild(parent); n >= 0; n = tree.Next(n)) names.emplace_back(tree.Name(n));
    return names;
}
// The value of a child of a top-level section, in UTF-8; "(none)" when there is no such node.
inline std::string SectionValue(const StandardTree& tree, std::string_view section, std::string_view name) {
    const Long n = ChildNode(tree, TopNode(tree, section), name);
    return n < 0 ? "(none)" : Utf16ToUtf8(tree.Value(n));
}

}  // namespace k230r::testing

// The data-file world with the sibling importers registered as the program registers them, and
// K215AX files written from test content.
#pragma once

#include <memory>
#include <string>

#include "files/data_file_fixture.h"
#include "siblings/common/sibling_order.h"
#include "siblings/k215ax/k215ax.h"
#include "siblings/support/k215ax_model.h"

namespace k230r::testing {

inline std::string VersionTag(int version) { return "V" + std::to_string(version); }

// What reading a body gave: the tables, whether every byte was taken, what was noted.
template <class Import>
struct SiblingRead {
    Import import;
    bool failed = false;
    bool whole = false;
    ImportNotes notes;
};

template <class Import>
std::unique_ptr<SiblingRead<Import>> ReadSiblingBody(std::span<const Byte> body, int version, const Configuration& cfg,
                                                     const CodePageConverter& ansi) {
    auto read = std::make_unique<SiblingRead<Import>>();
    try {
        BodyStream in(body, VersionTag(version), ansi);
        read->import.ReadBody(in, cfg, read->notes);
        read->whole = in.remaining() == 0;
    } catch (const FileReadError&) {
        read->failed = true;
    }
    return read;
}

using K215AXRead = SiblingRead<K215AXImport>;
inline auto ReadK215AXBody(std::span<const Byte> body, int version, const Configuration& cfg,
                           const CodePageConverter& ansi) {
    return ReadSiblingBody<K215AXImport>(body, version, cfg, ansi);
}

struct K215AXWorld : FilesWorld {
    K215AXWorld() { RegisterSiblingImporters(loaders, services); }

    std::vector<Byte> Body(const K215AXContent& content, int version) { return K215AXBody(content, version, ansi); }
    // A data file of that version holding the body.
    std::filesystem::path Write(std::span<const Byte> body, int version, const std::string& name = "k215ax.rdt") {
        const auto path = Path(name);
        WriteBytes(path, Container(std::string(body.begin(), body.end()), VersionTag(version)));
        return path;
    }
    std::filesystem::path Write(const K215AXContent& content, int version, const std::string& name = "k215ax.rdt") {
        return Write(Body(content, version), version, name);
    }

    SiblingServices services{notifier, texts, ansi, store};
};

}  // namespace k230r::testing

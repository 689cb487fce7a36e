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

// The body with another head: the model text (8 bytes) and the model version (4) over its own.
inline std::vector<Byte> WithHead(std::vector<Byte> body, std::string_view model, std::string_view version) {
    std::copy(model.begin(), model.end(), body.begin());
    std::copy(version.begin(), version.end(), body.begin() + 10);
    return body;
}

// The message of a version tag the model does not read.
inline std::string VersionMessage(std::string_view shownTag, std::string_view fileTag) {
    return "IsFileData_Ver_Error!\r\nSoft FileVersion:" + std::string(shownTag) + "\r\nOpen FileVersion:" +
           std::string(fileTag);
}

struct OpenCase {
    const char* file;
    std::vector<Byte> body;
    int version;
    std::vector<std::string> told;  // empty: opened
};

// Opens each case's file over a new data set. The files hold a small set whose channel 5 is named
// "Repeater" and whose timeout is 9: an opened file shows "Load File OK" alone and brings them, a
// refused one shows what the case says and leaves the data and their baseline as they were.
template <class World>
void ExpectOpenCases(World& w, const std::vector<OpenCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        w.Reset();
        const bool opened = w.Open(w.Write(c.body, c.version));
        EXPECT_EQ(opened, c.told.empty());
        if (opened) {
            EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
            EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[4].Name), "Repeater");
        } else {
            EXPECT_EQ(w.notifier.texts(), c.told);
            EXPECT_TRUE(w.cfg.work == w.cfg.file);
            EXPECT_NE(w.cfg.work.RadioSettings.Optional.TOT, 9);
        }
    }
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

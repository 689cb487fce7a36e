// What the data-file tests share: one configuration made new by each world, a window that only
// counts what it was asked, sibling importers and a record-file loader that log what they are
// asked, and files written byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/atomic_file.h"
#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "files/body_writer.h"
#include "files/data_changed.h"
#include "files/data_file.h"
#include "support/scripted_notifier.h"
#include "support/session_fakes.h"
#include "support/shared_data_sets.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r::testing {

// One sibling model's importer: logs what it is asked into a shared log, claims files when told.
class LoggingSibling final : public SiblingImporter {
public:
    LoggingSibling(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    bool claims = false;
    int versionResult = 0;
    bool loads = true;
    std::function<void(DataSet&)> fill;  // what a successful load puts into the staging set
    std::function<void(ImportNotes&)> note;  // what it notes

    int CheckFileHeader(FixedText<8>& model, FixedText<4>& version) override {
        log_.push_back(name_ + " header " + FixedTextUtf8(model) + "/" + FixedTextUtf8(version));
        return claims ? 0 : 1;
    }
    int IsFileData_Ver(std::string_view tag) override {
        log_.push_back(name_ + " version " + std::string(tag));
        return versionResult;
    }
    bool Load(const std::filesystem::path&, const Configuration& cfg, DataSet& staging, ImportNotes& notes) override {
        log_.push_back(name_ + " load");
        // As an importer does: the staging set starts from the working data.
        if (loads) staging = cfg.work;
        if (loads && fill) fill(staging);
        if (note) note(notes);
        return loads;
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class LoggingRecordLoader final : public RecordFileLoader {
public:
    explicit LoggingRecordLoader(std::vector<std::string>& log) : log_(log) {}
    bool loads = false;
    std::function<void(DataSet&)> fill;
    std::function<void(ImportNotes&)> note;
    bool LoadRecordLayoutFile(const std::filesystem::path&, const Configuration&, DataSet& staging,
                              ImportNotes& notes) override {
        log_.push_back("record file load");
        if (loads && fill) fill(staging);
        if (note) note(notes);
        return loads;
    }

private:
    std::vector<std::string>& log_;
};

inline const char* const kSiblingNames[kSiblingModels] = {"K215AX", "LP-QT7",  "LPQT7Z", "WN600",
                                                          "K230AXV2", "K410AX", "K230AX"};

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

inline std::string LittleEndian32(std::uint32_t n) {
    return Bytes({static_cast<int>(n & 0xFF), static_cast<int>(n >> 8 & 0xFF), static_cast<int>(n >> 16 & 0xFF),
                  static_cast<int>(n >> 24 & 0xFF)});
}

// "V1299" + N + body + "V1299", with any tags.
inline std::string Container(std::string_view body, std::string_view tag = kFileVersionTag, std::string_view trailer = "") {
    return std::string(tag) + LittleEndian32(static_cast<std::uint32_t>(body.size())) + std::string(body) +
           std::string(trailer.empty() ? tag : trailer);
}

inline std::string AsText(const std::vector<Byte>& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FilesWorld {
    FilesWorld()
        : cfg(SharedConfiguration()),
          texts(ShippedTexts(), {}, ChangeCheck::StatEachCall),
          store(AppPaths{folder.path() / "share", folder.path() / "config", folder.path() / "state"}),
          file(DataFileServices{cfg, notifier, texts, ansi, "Soft_German", view, loaders, store,
                                [this](const std::filesystem::path& path, std::span<const std::string_view> pieces,
                                       std::string* error) {
                                    if (failWrites) {
                                        if (error != nullptr) *error = "injected";
                                        return false;
                                    }
                                    return WriteFileAtomically(path, pieces, error);
                                }}) {
        // A new data set keeps fields that have no name; an earlier test's values there must not
        // reach this one.
        static const DataSetPtr blank = k230r::NewDataSet();
        cfg.work = *blank;
        cfg.file = *blank;
        cfg.BandCode = 0;
        cfg.BandText = GetBandText(0);
        EXPECT_TRUE(ParseBandString(cfg, notifier));
        InitNewData(cfg, store);
    }

    // A new data set and nothing shown or asked yet, for the next case of a table.
    void Reset() {
        InitNewData(cfg, store);
        notifier.clear();
        log.clear();
        view = CountingView{};
        failWrites = false;
    }

    // Registers a logging importer at every sibling step; the one returned claims nothing yet.
    std::array<LoggingSibling*, kSiblingModels> AddSiblings() {
        std::array<LoggingSibling*, kSiblingModels> added{};
        for (int m = 0; m < kSiblingModels; ++m) {
            auto importer = std::make_unique<LoggingSibling>(kSiblingNames[m], log);
            added[static_cast<std::size_t>(m)] = importer.get();
            loaders.SetSibling(static_cast<SiblingModel>(m), std::move(importer));
        }
        return added;
    }
    LoggingRecordLoader& AddRecordLoader() {
        auto loader = std::make_unique<LoggingRecordLoader>(log);
        auto& added = *loader;
        loaders.SetRecordFileLoader(std::move(loader));
        return added;
    }

    std::filesystem::path Path(const std::string& name) const { return folder.path() / name; }
    bool Save(const std::filesystem::path& path) { return file.SaveCurDataFile(path); }
    bool Open(const std::filesystem::path& path, bool quiet = false) { return file.OpenDataFile(path, quiet); }
    // The body of `data` as a data file of `version` holds it.
    std::string Body(const DataSet& data, int version = kFileVersion) {
        const auto written = WriteFileBody(data, version, BodyWriteContext{ansi, "Soft_German"});
        EXPECT_TRUE(written.ok());
        return AsText(written.body);
    }
    std::string Text(long id) const { return texts.GetLangText(id, "OTHER"); }

    TempFolder folder;
    Configuration& cfg;
    LanguageTexts texts;
    CodePageConverter ansi{kCodePageWestern};
    ScriptedNotifier notifier;
    CountingView view;
    DataFileLoaders loaders;
    ChannelTemplateStore store;
    std::vector<std::string> log;
    bool failWrites = false;
    DataFile file;
};

}  // namespace k230r::testing

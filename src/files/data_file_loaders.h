// The loaders that opening a data file hands a file on to when it is not a versioned file of this
// program: the older record files, and the data files of seven sibling models.
//
// A loader only fills a staging data set, tells the user of its own failures and notes what it
// could not take; moving a filled staging set into the configuration (band check, restore,
// clean-up, refresh, the notes or "Load File OK") is done in one place, by DataFile.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "core/model/configuration.h"
#include "core/model/import_notes.h"

namespace k230r {

// The record files this program wrote before it had versioned files, and the older sibling
// model's record files they hand on.
class RecordFileLoader {
public:
    virtual ~RecordFileLoader() = default;
    // Reads the file into `staging`, which starts as a copy of the file side (cfg.file). True
    // when the whole file was read; false after the loader's own message. What could not be
    // taken goes into `notes`, told once the data are taken.
    virtual bool LoadRecordLayoutFile(const std::filesystem::path& path, const Configuration& cfg, DataSet& staging,
                                      ImportNotes& notes) = 0;
};

// The older sibling model's own record files (the ".dcf" files the export writes among them),
// which the record-file loader hands on when their header names that model.
class OldModelRecordFileLoader : public RecordFileLoader {
public:
    // 0 when the header (model text, data-set version text) is the older model's.
    virtual int CheckFileHeader(const FixedText<8>& model, const FixedText<4>& version) = 0;
};

// One sibling model's importer: its header check, its version check and its loader.
class SiblingImporter {
public:
    virtual ~SiblingImporter() = default;
    // 0 when the header (model text, data-set version text) is this model's; it may rewrite both
    // texts for the checks asked after it. Anything else leaves the file to the next model.
    virtual int CheckFileHeader(FixedText<8>& model, FixedText<4>& version) = 0;
    // 0 when the importer reads files of this version tag; above 0 after its own message.
    virtual int IsFileData_Ver(std::string_view versionTag) = 0;
    // Reads the file and converts it into `staging`, which holds what an earlier open left there:
    // the importer writes all of it, starting from a copy of cfg.work, once the file's body has
    // been read or when its contact database starts (which goes straight into `staging`). True
    // when the file was read; false after the importer's own message, `staging` then to be
    // dropped. What could not be taken goes into `notes`, told once the data are taken.
    virtual bool Load(const std::filesystem::path& path, const Configuration& cfg, DataSet& staging,
                      ImportNotes& notes) = 0;
};

// The sibling models in the order their header checks are asked.
enum class SiblingModel : int { K215AX, LP_QT7, LPQT7Z, WN600, K230AXV2, K410AX, K230AX };
inline constexpr int kSiblingModels = 7;

// The registry the application fills at start-up; a place left empty is skipped.
class DataFileLoaders {
public:
    void SetRecordFileLoader(std::unique_ptr<RecordFileLoader> loader) { recordFiles_ = std::move(loader); }
    void SetOldModelRecordFileLoader(std::unique_ptr<OldModelRecordFileLoader> loader) {
        oldModelRecordFiles_ = std::move(loader);
    }
    void SetSibling(SiblingModel model, std::unique_ptr<SiblingImporter> importer) {
        siblings_[static_cast<std::size_t>(model)] = std::move(importer);
    }

    RecordFileLoader* RecordFiles() const { return recordFiles_.get(); }
    OldModelRecordFileLoader* OldModelRecordFiles() const { return oldModelRecordFiles_.get(); }
    SiblingImporter* Sibling(SiblingModel model) const { return siblings_[static_cast<std::size_t>(model)].get(); }

private:
    std::unique_ptr<RecordFileLoader> recordFiles_;
    std::unique_ptr<OldModelRecordFileLoader> oldModelRecordFiles_;
    std::array<std::unique_ptr<SiblingImporter>, kSiblingModels> siblings_;
};

}  // namespace k230r

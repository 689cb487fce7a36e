// Data files as the user meets them: open (this program's versioned files, and through the
// registry the older record files and the sibling models' files), save, a new data set, and the
// template load.
//
// A versioned data file is the version tag ("V" and four digits), the body length N (32-bit,
// little-endian), N body bytes, and the version tag again; the body begins with the model text
// (8), the band code (2) and the data-set version text (4). Bytes after the second tag are not
// looked at.
//
// Every load reads into a staging copy of the file side and changes nothing until the whole file
// has been read and its band is known; then the staging set becomes the file side and is restored
// into the working data. A load that fails leaves the working data, the file side (the baseline
// of the data-changed test), the file name and the window as they were, after one message.
// A save writes a new file beside the old one and renames it over it; only a save that reached
// the disk takes the new baseline.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/channel_template.h"
#include "core/text/code_page.h"
#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/platform/large_pages.h"
#include "core/platform/notifier.h"
#include "files/data_file_loaders.h"
#include "files/file_body.h"
#include "files/shown_place.h"

namespace k230r {

class HeldMessages;

inline constexpr const char* kLoadFileOkText = "Load File OK";
inline constexpr const char* kSaveFileOkText = "Save File OK";

// The window that shows the data (the main window; tests use fakes).
class DataFileView {
public:
    virtual ~DataFileView() = default;
    // The caption and every grid drawn again from the working data.
    virtual void ShowListByData() = 0;
    virtual void SetCaption(std::string_view caption) = 0;
};

// Writes the pieces of a file, one after the other, in place of the old file.
using FileWriter = std::function<bool(const std::filesystem::path&, std::span<const std::string_view>, std::string*)>;

struct DataFileServices {
    Configuration& cfg;
    Notifier& notifier;
    const LanguageTexts& texts;
    const CodePageConverter& ansi;  // the code page in force, which the program's texts are held in
    std::string_view editionWord;   // "Soft_English" files hold the talk groups packed
    DataFileView& view;
    const DataFileLoaders& loaders;
    ChannelTemplateStore& channelTemplate;  // for a new data set
    FileWriter writeFile;                   // empty: WriteFileAtomically
    // The code pages of the program's files (file_code_page.h); none: `ansi`'s alone.
    std::optional<FileCodePageSet> codePages = std::nullopt;
};

// The main window's caption: "K230R[:<band text>][<text 2012, "File">:<file name>]".
std::string MainCaption(const Configuration& cfg, const LanguageTexts& texts);

// 0 when the text is "V" and four ASCII digits (a version tag); 1 otherwise.
int IsNotVerText(std::string_view text);

// 1 when the trimmed model is not "K230R"; else 0 for the data-set versions "V100" and "V101";
// else 2.
int CheckFileHeader(const FixedText<8>& model, const FixedText<4>& version);

// The version tag and body of a versioned file, read after the container's checks: a length of
// 1 to maxBody (kMaxSiblingBodyBytes for another model's file) that the file holds, and the same
// tag after the body.
struct DataFileContainer {
    std::string FileVersionTag;
    // The body, read straight into fresh memory with large-page advice (a body may be tens of
    // megabytes). FileBuffer views it.
    std::unique_ptr<Byte[], FreeBlock> FileBytes;
    std::span<const Byte> FileBuffer;
};
// nullopt when the file cannot be read or its container is not whole. Nothing is allocated for
// the body before its length has been checked against the file.
std::optional<DataFileContainer> ReadDataFileContainer(const std::filesystem::path& path,
                                                       std::size_t maxBody = kMaxBodyBytes);

// The result of CheckDataFile.
enum DataFileClass : int {
    kVersionedFile = 0,  // this program's, of a version it reads
    kNotVersionedFile = 1,
    kOtherModelFile = 2,  // a versioned container whose header names another model or version
    kBadFile = 3,         // told to the user
};

// The data files of one configuration. CurFileName (in the configuration) names the file the
// data came from or went to last: an open or a save that fails leaves it as it was.
class DataFile {
public:
    explicit DataFile(DataFileServices services) : s_(std::move(services)) {}

    // The tag of the file last read or written, and the header of the file last classified.
    std::string FileVersionTag;
    FixedText<8> FileHeaderModel{};
    FixedText<4> FileHeaderVersion{};

    // Classifies a file from its tag, length, header and second tag, without reading the body. A
    // bad container is told (text 99113) and gives kBadFile.
    int CheckDataFile(const std::filesystem::path& path);
    // 0 for the tags "V1231" to "V1299"; 1 (silently) for a tag that is not "V" and four digits;
    // otherwise 3 after "IsFileData_Ver_Error!" with the program's and the file's versions.
    int IsFileData_Ver();

    // Opens a file of any kind. On success the file's data are the working data and the
    // baseline, duplicate members are removed, the two ring settings hold 0 or 1, CurFileName
    // names the file, the window is drawn again, IsUntitled is 0 (-1 for a sibling model's file,
    // so that Save asks for a name) and "Load File OK" is shown unless quiet (always for a sibling
    // model's file). When the loader noted what it could not take, one message tells that instead,
    // quiet or not.
    //
    // The texts of this program's data file are read in the code page it was written in, of the
    // program's four (CodePageOfTexts): the user chooses where two read them near alike (Cancel
    // opens nothing); where it is not the code page in force, "Load File OK" says which it was, and
    // names the texts the one in force lacks a character of, kept as read.
    bool OpenDataFile(const std::filesystem::path& path, bool quiet);
    // OpenDataFile for the start-up's last file, while the baseline holds a new data set as
    // InitNewBaseline leaves it and the working data have not been made: a data file of this
    // program is read straight into the baseline, so that the working data are made once, from
    // what was read; any other file gets a whole new data set to start from. On success the same
    // data, baseline, messages and window as OpenDataFile after InitNewData. On failure the
    // baseline may hold part of the file and the working data are as they were: the caller makes
    // a new data set (InitNewData), which shows nothing, so the messages are OpenDataFile's too.
    bool OpenDataFileOverNewData(const std::filesystem::path& path, bool quiet);
    // Saves the working data (Save passes CurFileName, Save As the new name). Success takes the
    // new baseline, names the file in CurFileName and the caption, sets IsUntitled to 0 and shows
    // "Save File OK"; on failure the old file and everything in memory stay as they were. The texts
    // go out in the system's code page where it holds them all, as earlier versions wrote them,
    // else in the one ChooseWritingCodePage chooses (file_code_page.h). Texts the file cannot keep
    // as they are are asked about first, but for those the user let go at an earlier save (the
    // same texts, kept the same way): then "Save File OK" counts them.
    bool SaveCurDataFile(const std::filesystem::path& path);
    // A new, empty data set, which is also the new baseline; the window is drawn again.
    void NewCurData();
    // Loads a versioned file as a template: the working data and the baseline become the file's,
    // with no refresh and no message on success.
    bool LoadCurDataFile(const std::filesystem::path& path);

    // One who knows that the baseline's contact database holds only blank records
    // (IsBlankContactSlot) from `from` on may say so before an open: the next open of this
    // program's files then copies to the staging set, and resets there, only the records before
    // where the used ones end. Nothing changes in what an open gives. Without it (or after the
    // next open) every record is copied and reset.
    void NoteBaselineDatabaseBlankFrom(Long from) { baselineBlankFrom_ = from; }
    // Where the blank records of the database begin in the data the last successful open took,
    // when that open was told of the baseline's: kDigitalContacts when not known.
    Long TakenDatabaseBlankFrom() const { return takenBlankFrom_; }

private:
    enum class Commit { Template, Open, SiblingOpen };
    bool Open(const std::filesystem::path& path, bool quiet, bool overNewData);
    // Reads the versioned file at `path` into a staging set and commits it. `overNewData`: the
    // baseline holds a new data set and serves as the staging set.
    bool LoadVerDataFile(const std::filesystem::path& path, Commit how, bool quiet, bool overNewData = false);
    bool OpenSiblingFile(const std::filesystem::path& path);
    // Whether the record file at `path` names this program's model in its header.
    bool NamesThisModel(const std::filesystem::path& path) const;
    // `held`: what the body reader said, shown only when the data are taken.
    // `notes`: what an importer could not take, told in place of "Load File OK".
    bool CommitStaging(const DataSet& staging, const std::filesystem::path& path, Commit how, bool quiet,
                       const HeldMessages* held, const ImportNotes* notes = nullptr);
    // What "Load File OK" adds for the file being opened (ReadInCodePageNote).
    std::string readNote_;
    // Text 99113: a file that cannot be read or written.
    void ShowFileError();
    // The staging set of an open, holding a copy of the baseline to read into. One set serves
    // every open of this object: made on the first, written over by the later ones, so that an
    // open copies the baseline into memory that is already there instead of having 62 MB of
    // fresh memory cleared for it each time.
    DataSet& StagingCopyOfBaseline();
    // The same set as it is, for a reader that writes all of it first (another model's import
    // starts from the working data).
    DataSet& StagingSet();
    // StagingCopyOfBaseline for a body read: when the baseline's blank records are known,
    // `unusedFrom` is set to where they begin and the blank records the staging set holds
    // already are not copied again.
    DataSet& StagingForBody(Long& unusedFrom);

    DataFileServices s_;
    LostTextsLetGo lostLetGo_;  // the texts the last save that asked went on over
    DataSetPtr staging_;
    Long baselineBlankFrom_ = kDigitalContacts;
    Long stagingBlankFrom_ = kDigitalContacts;  // of staging_; kDigitalContacts: not known
    Long takenBlankFrom_ = kDigitalContacts;
};

}  // namespace k230r

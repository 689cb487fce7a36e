// The road every sibling model's data file takes, said once. A model brings its tables (fresh for
// each import, so that nothing of an earlier file reaches the next), the reader of its body and
// its converter into the model-neutral tree; the steps around them are the same for all:
//
//   1. the container is read (version tag, length L, L body bytes);
//   2. the body is read into the model's fresh tables and must end exactly at L; a model's
//      contact database goes straight into the staging set instead (its largest list, which
//      would otherwise be held twice), that table starting as the working data's when the first
//      contact comes;
//   3. a staging set starts as the working data (but for the contact database step 2 started);
//   4. the converter builds the tree, which is read into the staging set (band, channels fitted,
//      references repaired), noting what could not be taken.
//
// The caller commits the staging set (data_file.h). A failure shows one message and leaves
// everything as it was: text 99113 for a file that cannot be read or converted,
// "Get_FileData_Ver_Error" for a body that does not decode.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/channel_template.h"
#include "core/model/configuration.h"
#include "core/model/import_notes.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "siblings/common/body_stream.h"
#include "siblings/common/packed_area.h"
#include "siblings/standard_reader.h"
#include "siblings/standard_tree.h"

namespace k230r {

// Section OTHER: contacts numbered above 200000 were not imported; their count follows.
inline constexpr long kContactsPastTableTextId = 302536;

// What an import needs of the program.
struct SiblingServices {
    Notifier& notifier;
    const LanguageTexts& texts;
    const CodePageConverter& ansi;  // the code page in force, for the files' texts
    const ChannelTemplateStore& channelTemplate;
    // The code pages of the program's files: the older model's record files (the export) are read in
    // the one they were written in; none: `ansi`'s alone.
    std::optional<FileCodePageSet> codePages = std::nullopt;
};

// One sibling model's tables with their body reader and converter.
class SiblingTables {
public:
    virtual ~SiblingTables() = default;
    // Reads a data file's body into the tables, which are fresh. Bytes that do not make a body
    // throw FileReadError; what can be passed over goes into the notes.
    virtual void ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) = 0;
    // Builds the tree of what the tables hold (the tree starts empty).
    virtual void ToStandard(StandardTree& tree) const = 0;
    // Where the body reader puts the contact database from now on: into `staged`, or, for none,
    // the tables' own list. A model without such a database keeps nothing.
    virtual void DecodeDatabaseInto(StagedDatabase* staged) { static_cast<void>(staged); }
    // What the import tells besides the tree reader's notes, once the tree has been read.
    virtual void AddNotes(ImportNotes& notes, const LanguageTexts& texts) const {
        static_cast<void>(notes);
        static_cast<void>(texts);
    }
};

// The closing line of an import whose model's contact database has more slots than this radio's:
// text 302536 and the number of those later slots that held a contact; nothing for 0.
void NoteContactsPastTable(ImportNotes& notes, const LanguageTexts& texts, long count);

// The version check every model shares: 0 for a tag it reads; 1, silently, for a tag that is not
// "V" and a number; otherwise 3 after the message "IsFileData_Ver_Error!", "Soft FileVersion:"
// and the tag the model names, "Open FileVersion:" and the file's tag, on three lines.
int SiblingVersionCheck(std::string_view versionTag, bool accepted, std::string_view shownTag, Notifier& notifier);

// Every member of `from` but its contact database, copied into `to`.
void CopyAllButContactDatabase(const DataSet& from, DataSet& to);

// One staging set kept from import to import over working data that do not change in between
// (the fuzz targets'): the first import copies the working data whole, as every import given none
// does; each later one copies again the members an import writes, but the contact database, and
// of the contact database only what the import before it wrote (ContactDatabaseWrites); the
// members no import writes (the carried lists, the messages, keys and GPS zones) are not copied
// again. Another staging set or working data set makes the copy whole again. The tree reader is
// told which used flags of the contact database are set (the working data's used records), so
// that it clears those alone. The tree of the conversion is kept too, emptied between imports, so
// that its memory serves again.
class KeptStaging {
public:
    void StartFromWork(const Configuration& cfg, DataSet& staging);
    // Its two halves: the contact database, then the rest with the header stamped (an open that
    // decodes the database straight into the staging set starts it when the first contact comes).
    void StartContactDatabase(const Configuration& cfg, DataSet& staging);
    void StartRest(const Configuration& cfg, DataSet& staging);
    ContactDatabaseWrites& writes() { return writes_; }
    // The tree for the next conversion, emptied.
    StandardTree& EmptyTree() {
        tree_.Empty();
        return tree_;
    }

private:
    void KnowUsedFlags();

    StandardTree tree_;
    const DataSet* work_ = nullptr;
    const DataSet* staging_ = nullptr;
    ContactDatabaseWrites writes_;
    bool restWhole_ = true;  // the next StartRest copies the rest whole (a new pair of sets)
    std::vector<std::size_t> workUsed_;  // the working data's used contact records
};

// Steps 3 and 4 over tables already filled. False after text 99113 when the tree could not be
// read (the staging set is then to be dropped).
bool ConvertSiblingTables(const SiblingTables& tables, const Configuration& cfg, DataSet& staging, ImportNotes& notes,
                          const SiblingServices& s, KeptStaging* kept = nullptr);

// The whole road of a data file into `staging`, with `fresh` as the model's tables.
bool LoadSiblingDataFile(const std::filesystem::path& path, SiblingTables& fresh, const Configuration& cfg,
                         DataSet& staging, ImportNotes& notes, const SiblingServices& s,
                         KeptStaging* kept = nullptr);

}  // namespace k230r

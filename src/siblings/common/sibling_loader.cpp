#include "siblings/common/sibling_loader.h"

#include <string>
#include <utility>

#include "core/model/bands.h"
#include "files/body_reader.h"
#include "files/data_file.h"
#include "files/stored_entries.h"
#include "siblings/standard_reader.h"

namespace k230r {

namespace {

void ShowFileError(const SiblingServices& s) {
    s.notifier.Show(s.texts.GetLangText(99113, "OTHER"), MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace

int SiblingVersionCheck(std::string_view versionTag, bool accepted, std::string_view shownTag, Notifier& notifier) {
    if (accepted) return 0;
    if (IsNotVerText(versionTag) != 0) return 1;
    notifier.Show("IsFileData_Ver_Error!\r\nSoft FileVersion:" + std::string(shownTag) + "\r\nOpen FileVersion:" +
                      std::string(versionTag),
                  MsgButtons::Ok, MsgIcon::Error);
    return 3;
}

void NoteContactsPastTable(ImportNotes& notes, const LanguageTexts& texts, long count) {
    if (count == 0) return;
    notes.AddLine(texts.GetLangText(kContactsPastTableTextId, "OTHER") + " " + std::to_string(count));
}

void CopyAllButContactDatabase(const DataSet& from, DataSet& to) { CopyDataSetBelowBlank(to, from, 0); }

void KeptStaging::StartFromWork(const Configuration& cfg, DataSet& staging) {
    StartContactDatabase(cfg, staging);
    StartRest(cfg, staging);
}

void KeptStaging::StartRest(const Configuration& cfg, DataSet& staging) {
    if (std::exchange(restWhole_, false)) {
        CopyAllButContactDatabase(cfg.work, staging);
    } else {
        // What an import writes (the tree reader, the channels fitted to the band, the clean-up):
        // the members files alone carry keep the working data's from the first copy.
        CopyDataSetButDatabaseAndCarried(staging, cfg.work);
    }
    StampStagingHeader(cfg, staging);
}

void KeptStaging::StartContactDatabase(const Configuration& cfg, DataSet& staging) {
    if (work_ != &cfg.work || staging_ != &staging) {
        staging.DigitalContactList = cfg.work.DigitalContactList;
        work_ = &cfg.work;
        staging_ = &staging;
        writes_ = {};
        restWhole_ = true;
        workUsed_.clear();
        const auto& work = cfg.work.DigitalContactList;
        for (std::size_t i = 0; i < work.size(); ++i) {
            if (work[i].Valid != 0) workUsed_.push_back(i);
        }
        KnowUsedFlags();
        return;
    }
    // What the last import wrote. A clear of the used flags left every flag 0 but those of the
    // records it wrote afterwards, which are put back whole below: only the working data's used
    // records need their flag again.
    auto& contacts = staging.DigitalContactList;
    const auto& from = cfg.work.DigitalContactList;
    if (writes_.usedFlagsCleared) {
        for (const std::size_t i : workUsed_) contacts[i].Valid = from[i].Valid;
    }
    for (const long i : writes_.records) contacts[static_cast<std::size_t>(i)] = from[static_cast<std::size_t>(i)];
    writes_.usedFlagsCleared = false;
    writes_.records.clear();
    KnowUsedFlags();
}

void KeptStaging::KnowUsedFlags() {
    // The table equals the working data's again: only their used records have the flag set (the
    // records the body reader stores are given back unused as the tree takes them).
    writes_.usedKnown = true;
    writes_.usedBefore = workUsed_;
}

namespace {

void StartStaging(const Configuration& cfg, DataSet& staging, KeptStaging* kept) {
    if (kept != nullptr) {
        kept->StartFromWork(cfg, staging);
    } else {
        StartStagingFromWork(cfg, staging);
    }
}

// The staging set's contact database as the working data's, what the body reader writes over.
void StartContactDatabase(const Configuration& cfg, DataSet& staging, KeptStaging* kept) {
    if (kept != nullptr) {
        kept->StartContactDatabase(cfg, staging);
    } else {
        staging.DigitalContactList = cfg.work.DigitalContactList;
    }
}

// Steps 3 and 4; `databaseStarted` when the body reader has started the staging set's contact
// database already, so that only the rest is to be copied.
bool Convert(const SiblingTables& tables, const Configuration& cfg, DataSet& staging, ImportNotes& notes,
             const SiblingServices& s, KeptStaging* kept, bool databaseStarted) {
    if (!databaseStarted) {
        StartStaging(cfg, staging, kept);
    } else if (kept != nullptr) {
        kept->StartRest(cfg, staging);
    } else {
        CopyAllButContactDatabase(cfg.work, staging);
        StampStagingHeader(cfg, staging);
    }
    StandardTree own;
    StandardTree& tree = kept != nullptr ? kept->EmptyTree() : own;
    tree.DeferLargeLists(true);
    tables.ToStandard(tree);
    if (!K230R_Data_From_Standard(tree, kModelText, cfg, staging, s.channelTemplate.ChannelTemplate, notes,
                                  kept != nullptr ? &kept->writes() : nullptr)) {
        ShowFileError(s);
        return false;
    }
    tables.AddNotes(notes, s.texts);
    return true;
}

// The tables take their contact database into a staging set for as long as this lives.
class DatabaseInStaging {
public:
    DatabaseInStaging(SiblingTables& tables, const Configuration& cfg, DataSet& staging, KeptStaging* kept)
        : tables_(tables),
          staged_(staging.DigitalContactList, cfg.work.DigitalContactList,
                  [&cfg, &staging, kept] { StartContactDatabase(cfg, staging, kept); }) {
        tables_.DecodeDatabaseInto(&staged_);
    }
    ~DatabaseInStaging() { tables_.DecodeDatabaseInto(nullptr); }
    DatabaseInStaging(const DatabaseInStaging&) = delete;
    DatabaseInStaging& operator=(const DatabaseInStaging&) = delete;
    const StagedDatabase& staged() const { return staged_; }

private:
    SiblingTables& tables_;
    StagedDatabase staged_;
};

}  // namespace

bool ConvertSiblingTables(const SiblingTables& tables, const Configuration& cfg, DataSet& staging, ImportNotes& notes,
                          const SiblingServices& s, KeptStaging* kept) {
    return Convert(tables, cfg, staging, notes, s, kept, false);
}

bool LoadSiblingDataFile(const std::filesystem::path& path, SiblingTables& fresh, const Configuration& cfg,
                         DataSet& staging, ImportNotes& notes, const SiblingServices& s, KeptStaging* kept) {
    auto container = ReadDataFileContainer(path, kMaxSiblingBodyBytes);
    if (!container) {
        ShowFileError(s);
        return false;
    }
    DatabaseInStaging database(fresh, cfg, staging, kept);
    try {
        BodyStream in(container->FileBuffer, container->FileVersionTag, s.ansi);
        fresh.ReadBody(in, cfg, notes);
        if (in.remaining() != 0) throw FileReadError("bytes after the end of the body");
    } catch (const FileReadError&) {
        // A kept staging set puts back what the body reader wrote into it before the next import.
        if (kept != nullptr && database.staged().started()) {
            const auto slots = database.staged().Slots();
            kept->writes().records.insert(kept->writes().records.end(), slots.begin(), slots.end());
        }
        s.notifier.Show(kBodyReadErrorText, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    container.reset();
    return Convert(fresh, cfg, staging, notes, s, kept, database.staged().started());
}

}  // namespace k230r

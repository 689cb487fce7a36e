#include "siblings/common/sibling_loader.h"

#include <string>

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

namespace {

// The members of `from` but the contact database that an import writes (the tree reader, the
// channels fitted to the band, the clean-up), copied into `to`; the others keep the working data.
void CopyWhatImportsWrite(const DataSet& from, DataSet& to) {
    to.RadioSettings = from.RadioSettings;
    to.ChannelList = from.ChannelList;
    to.RadioIDList = from.RadioIDList;
    to.ZoneList = from.ZoneList;
    to.ScanLists = from.ScanLists;
    to.AddressBookList = from.AddressBookList;
    to.TalkGroupList = from.TalkGroupList;
    to.PrefabSmsList = from.PrefabSmsList;
    to.FMChannelList = from.FMChannelList;
    to.RxGroupLists = from.RxGroupLists;
    to.EncryptionCodeList = from.EncryptionCodeList;
    to.AutoRepeaterOffsetList = from.AutoRepeaterOffsetList;
    to.TwoToneDecodeList = from.TwoToneDecodeList;
    to.RoamingChannelList = from.RoamingChannelList;
    to.RoamingZoneList = from.RoamingZoneList;
    to.AlertToneList = from.AlertToneList;
    to.GpsTemplateText = from.GpsTemplateText;
    to.AprsSettings = from.AprsSettings;
    to.OptionalSettingsEx = from.OptionalSettingsEx;
    to.TalkerAliasSettings = from.TalkerAliasSettings;
    to.NameIndexes = from.NameIndexes;
}

}  // namespace

void KeptStaging::StartFromWork(const Configuration& cfg, DataSet& staging) {
    if (work_ != &cfg.work || staging_ != &staging) {
        StartStagingFromWork(cfg, staging);
        work_ = &cfg.work;
        staging_ = &staging;
        writes_ = {};
        return;
    }
    CopyWhatImportsWrite(cfg.work, staging);
    // The contact database: what the last import wrote.
    auto& contacts = staging.DigitalContactList;
    const auto& from = cfg.work.DigitalContactList;
    if (writes_.usedFlagsCleared) {
        for (std::size_t i = 0; i < contacts.size(); ++i) contacts[i].Valid = from[i].Valid;
    }
    for (const long i : writes_.records) contacts[static_cast<std::size_t>(i)] = from[static_cast<std::size_t>(i)];
    writes_.usedFlagsCleared = false;
    writes_.records.clear();
    StampStagingHeader(cfg, staging);
}

bool ConvertSiblingTables(const SiblingTables& tables, const Configuration& cfg, DataSet& staging, ImportNotes& notes,
                          const SiblingServices& s, KeptStaging* kept) {
    if (kept != nullptr) {
        kept->StartFromWork(cfg, staging);
    } else {
        StartStagingFromWork(cfg, staging);
    }
    StandardTree tree;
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

bool LoadSiblingDataFile(const std::filesystem::path& path, SiblingTables& fresh, const Configuration& cfg,
                         DataSet& staging, ImportNotes& notes, const SiblingServices& s, KeptStaging* kept) {
    auto container = ReadDataFileContainer(path, kMaxSiblingBodyBytes);
    if (!container) {
        ShowFileError(s);
        return false;
    }
    try {
        BodyStream in(container->FileBuffer, container->FileVersionTag, s.ansi);
        fresh.ReadBody(in, cfg, notes);
        if (in.remaining() != 0) throw FileReadError("bytes after the end of the body");
    } catch (const FileReadError&) {
        s.notifier.Show(kBodyReadErrorText, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    container.reset();
    return ConvertSiblingTables(fresh, cfg, staging, notes, s, kept);
}

}  // namespace k230r

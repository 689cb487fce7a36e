// What the fuzz targets of the list files of the program's own kinds share: a configuration with
// the shipped texts, a folder holding a whole exported set, and the run of one input. The first
// byte picks one kind of the target's family and the same-name mode. A file that could not be read
// to its end shows a message and is never committed; a list of list files that stopped commits
// nothing; nothing crashes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "core/model/bands.h"
#include "core/model/channel_template.h"
#include "core/model/new_data.h"
#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"
#include "exchange/list_import.h"
#include "exchange/list_of_lists.h"
#include "fuzz_files.h"

namespace k230r {

// Answers Yes and No in turn, so both ways of the name question are taken; notes a refused read.
class TurnNotifier final : public Notifier {
public:
    bool readFailed = false;
    int turn = 0;
    MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon) override {
        if (text.starts_with("ImportFromFileErrorr---") || text.starts_with("Data Error,") ||
            text.starts_with("ImportFromFileError---")) {
            readFailed = true;
        }
        if (buttons == MsgButtons::YesNo) return ++turn % 2 ? MsgAnswer::Yes : MsgAnswer::No;
        // A file that reads two ways: each reading, and Cancel, in turn.
        if (buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::YesNoCancelDefaultNo) {
            const int answer = ++turn % 3;
            return answer == 0 ? MsgAnswer::Cancel : answer == 1 ? MsgAnswer::Yes : MsgAnswer::No;
        }
        return MsgAnswer::Ok;
    }
};

struct ListKindsWorld {
    ListKindsWorld()
        : paths{K230R_SOURCE_DIR, K230R_SOURCE_DIR "/no-user-folder", K230R_SOURCE_DIR "/no-user-folder"},
          texts(paths, {}, ChangeCheck::StatEachCall),
          listTexts(texts),
          store(paths),
          folder(MakeFuzzFolder()) {
        RequireLanguageFile(texts, K230R_SOURCE_DIR, folder);
        RemoveFuzzFolderAtExit(folder);
        cfg.BandText = GetBandText(0);
        ParseBandString(cfg, quiet);
        InitNewData(cfg, store);
        reference = NewDataSet(cfg.work);
        // Members a list of list files may name: every kind as exported from a new configuration.
        ExportToFileList(ListExportContext{cfg, listTexts, ansi, quiet}, folder / "all.LST",
                         BuildDefaultListFileSet(listTexts));
    }
    AppPaths paths;
    LanguageTexts texts;
    ListTexts listTexts;
    CodePageConverter ansi{kCodePageWestern};
    CountingNotifier quiet;
    ChannelTemplateStore store;
    Configuration cfg;
    DataSetPtr reference;
    std::filesystem::path folder;
};

// Whether every DTMF and 5-tone code of the data is one the radio can send: hexadecimal digits,
// as many as the code counts, within its field. An import never takes another.
inline bool CodesTheRadioSends(const DataSet& d) {
    const auto hex = [](char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); };
    const auto sendable = [&](std::u16string_view code, long count, std::size_t room) {
        return count >= 0 && static_cast<std::size_t>(count) <= room && static_cast<std::size_t>(count) <= code.size() &&
               std::all_of(code.begin(), code.begin() + count, hex);
    };
    for (const DtmfCodeData& c : d.RadioSettings.Dtmf.EncInfo) {
        if (c.Length > 0 && !sendable(TrimFixedView(c.Code), c.Length, decltype(c.Code)::Length)) return false;
    }
    for (const FiveToneIdData& f : d.RadioSettings.FiveTone.Info) {
        if (f.Valid > 0 && !sendable(TrimFixedView(f.Tones), f.ToneCount, decltype(f.Tones)::Length)) return false;
    }
    return true;
}

// Whether no two AES keys hold one ID (0, none, aside): channels reach an AES key by its ID, and an
// import gives an ID to one key only, into data that hold none twice.
inline bool AesIdsEachOneKeys(const DataSet& d) {
    std::array<bool, 256> held{};
    for (const AesKeyData& k : d.AesKeyList) {
        if (k.KeyID == 0) continue;
        if (held[k.KeyID]) return false;
        held[k.KeyID] = true;
    }
    return true;
}

// Reads the input as a file of one of `kinds` (a negative kind: a list of list files). With a
// `companion` kind and bit 7 of the first byte set, the bytes up to the first NUL are a file of
// that kind, read first in the same command: the lists' members then name entries of a list that
// the same import brings.
inline int RunListKindsInput(std::span<const int> kinds, const std::uint8_t* data, std::size_t size,
                             int companion = -1) {
    static ListKindsWorld w;
    if (size < 1) return 0;
    const std::uint8_t pick = data[0];
    const int kind = kinds[pick % kinds.size()];
    w.cfg.SameNameMode = (pick & 32) ? 1 : 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string companionBytes;
    if (companion >= 0 && (pick & 128) && kind >= 0) {
        const std::size_t end = bytes.find('\0');
        companionBytes = bytes.substr(0, end);
        bytes = end == std::string::npos ? std::string() : bytes.substr(end + 1);
    }

    static TurnNotifier notifier;
    static ListImport im(ListImportContext{w.cfg, w.store.ChannelTemplate, w.listTexts, w.ansi, notifier});
    notifier.readFailed = false;
    im.ResetListImport();
    bool going = false;
    if (kind < 0) {
        const auto list = w.folder / "fuzz.LST";
        if (!WriteFileAtomically(list, bytes)) std::abort();
        going = ImportFromFileList(im, list);
    } else {
        const int turn = notifier.turn;
        going = companionBytes.empty() || im.ImportFromBytes(companion, companionBytes, "companion.csv");
        notifier.readFailed = false;  // the companion's own
        going = going && im.ImportFromBytes(kind, bytes, "fuzz.csv");
        if (notifier.readFailed && im.ListHeaderOk[static_cast<std::size_t>(kind)] != 0) std::abort();
        // The command clears the talk groups and the contact database again only where earlier
        // files' rows wrote: every 256th such input (and the first) is read by a fresh command
        // too, which must stage the same table.
        static long contactRuns = 0;
        if ((kind == list_kind::TalkGroups || kind == list_kind::DigitalContacts) && contactRuns++ % 256 == 0) {
            TurnNotifier freshNotifier;
            freshNotifier.turn = turn;
            ListImport fresh(ListImportContext{w.cfg, w.store.ChannelTemplate, w.listTexts, w.ansi, freshNotifier});
            fresh.ResetListImport();
            if (fresh.ImportFromBytes(kind, bytes, "fuzz.csv") != going) std::abort();
            const DataSet& a = std::as_const(im).Staging();
            const DataSet& b = std::as_const(fresh).Staging();
            const bool same = kind == list_kind::TalkGroups ? a.TalkGroupList == b.TalkGroupList
                                                            : a.DigitalContactList == b.DigitalContactList;
            if (im.ListHeaderOk[static_cast<std::size_t>(kind)] != 0 && !same) std::abort();
        }
    }
    if (going && (pick & 64)) {
        if (!im.CommitListImport()) std::abort();
        if (!CodesTheRadioSends(w.cfg.work) || !AesIdsEachOneKeys(w.cfg.work)) std::abort();
        w.cfg.work = *w.reference;
    }
    return 0;
}

}  // namespace k230r

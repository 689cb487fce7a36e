// A whole configuration whose names hold Latin-1 and CJK letters, exported as UTF-8 files (with a
// byte-order mark and without, as a spreadsheet saves them after a user's edit) and imported with
// its list of list files: every list comes back as the program's own files in the code page bring
// it back, and only the letters the code page lacks change, each value so changed named. In the
// Western and the Simplified Chinese code page.
#include <gtest/gtest.h>

#include "../../bench/maximal_data_set.h"
#include "core/platform/atomic_file.h"
#include "exchange/list_of_lists.h"
#include "kinds_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

// Names of stems of Latin-1 and CJK letters.
constexpr std::u16string_view kLetteredStems[] = {u"K\u00fcste ", u"\u5317\u4eac ", u"\u00d1and\u00fa ",
                                                   u"\u4e0a\u6d77 ", u"Stra\u00dfe ", u"Plain "};

template <std::size_t N>
void Letter(FixedText<N>& field, long n, std::size_t length = N) {
    SetStemmed(field, kLetteredStems, n, length);
}

class Utf8RoundTrip : public KindFiles {
protected:
    // The largest data set over a new configuration, its names lettered; `contacts` entries of
    // the contact database in use.
    void Fill(long contacts) {
        DataSet& d = cfg_->work;
        d = *bench::MaximalDataSet(&d);
        for (int i = 0; i < kChannels; ++i) {
            ChannelData& c = d.ChannelList[static_cast<std::size_t>(i)];
            c = store_->ChannelTemplate;  // what a channel a user adds starts from
            c.ID = static_cast<Integer>(i + 1);
            c.Valid = 1;
            // The two switches a file reads from the DMR mode, as the channel editor keeps them.
            const DmrModePair pair = DmrModeToPair(c.DmrMode);
            c.simplex = pair.simplex;
            c.TDMA = pair.TDMA;
            c.RX_Fre = 400.0 + (i % 3200) * 0.0125;
            Letter(c.Name, i);
        }
        for (int i = 0; i < kRadioIds; ++i) Letter(d.RadioIDList[static_cast<std::size_t>(i)].Name, i, 20);
        for (int i = 0; i < kZones; ++i) Letter(d.ZoneList[static_cast<std::size_t>(i)].ZoneName, i);
        for (int i = 0; i < kScanLists; ++i) Letter(d.ScanLists[static_cast<std::size_t>(i)].Name, i);
        for (int i = 0; i < kAddressBook; ++i) Letter(d.AddressBookList[static_cast<std::size_t>(i)].CBName, i, 14);
        for (int i = 0; i < kTalkGroups; ++i) Letter(d.TalkGroupList[static_cast<std::size_t>(i)].Name, i);
        for (long i = 0; i < kDigitalContacts; ++i) {
            ContactData& c = d.DigitalContactList[static_cast<std::size_t>(i)];
            c.Valid = i < contacts ? 1 : 0;
            Letter(c.Name, i);
            Letter(c.City, i + 1, 15);
        }
        for (int i = 0; i < kSmsEntries; ++i) Letter(d.PrefabSmsList[static_cast<std::size_t>(i)].Context, i, 60);
        for (int i = 0; i < kRxGroupLists; ++i) {
            RxGroupListData& g = d.RxGroupLists[static_cast<std::size_t>(i)];
            Letter(g.G_Name, i, 30);
            // Members are group calls (every third talk group).
            for (int m = 0; m < kRxGroupMembers; ++m) g.ContactID[static_cast<std::size_t>(m)] = 3 * ((i + m) % 3000) + 1;
        }
        for (int i = 0; i < kRoamingChannels; ++i) {
            RoamingChannelData& r = d.RoamingChannelList[static_cast<std::size_t>(i)];
            r.RX_Freq = 430.0 + i * 0.025;
            r.TX_Freq = r.RX_Freq + 5.0;
            Letter(r.WCName, i);
        }
        for (int i = 0; i < kRoamingZones; ++i) {
            RoamingZoneData& z = d.RoamingZoneList[static_cast<std::size_t>(i)];
            Letter(z.Name, i);
            for (int m = 0; m < kRoamingZoneMembers; ++m) {
                z.RomaCH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>((i + m) % kRoamingChannels);
            }
        }
        for (int i = 0; i < 32; ++i) {
            StateInfoData& e = d.RadioSettings.OneKey.S_Content[static_cast<std::size_t>(i)];
            e.Valid = 1;
            Letter(e.Content, i, 20);
        }
    }
    // Every kind's file as the program writes its lines, in UTF-8 (after a byte-order mark when
    // `mark`), and the list of list files that names them; the values that the code page cannot
    // hold as they are (but those that name other entries), and the files holding letters beyond
    // ASCII.
    struct Utf8Set {
        long notHeld = 0;
        long wide = 0;
    };
    Utf8Set WriteUtf8Set(const std::filesystem::path& folder, const CodePageConverter& ansi, bool mark) {
        std::filesystem::create_directories(folder);
        const std::vector<ListFileEntry> set = BuildDefaultListFileSet(*texts_);
        std::string list = std::to_string(set.size()) + "\r\n";
        Utf8Set written;
        for (const ListFileEntry& e : set) {
            const int kind = e.ListFileKind;
            const std::u16string header = GetListFileHeader(Codecs(), *texts_, *cfg_, kind);
            std::u16string text = header + u"\r\n";
            // A value that names another entry is looked up, not stored: it loses no letters.
            const ListKindCodec* codec = Codecs()[static_cast<std::size_t>(kind)];
            std::vector<bool> names;
            for (const std::u16string& title : Split(header)) {
                names.push_back(codec->NamesOtherEntries(codec->ColumnByTitle(*texts_, title)));
            }
            const bool rows = kind != list_kind::AesKeys && kind != list_kind::Arc4Keys;
            for (long entry = 1; rows && entry <= GetListFileCapacity(kind); ++entry) {
                const std::u16string row = GetListFileRow(Codecs(), *texts_, *cfg_, kind, entry);
                if (row.empty()) continue;
                const std::vector<std::u16string> values = Split(row);
                for (std::size_t pos = 0; pos < values.size(); ++pos) {
                    const bool stored = pos >= names.size() || !names[pos];
                    written.notHeld += stored && ansi.Held(values[pos]) != values[pos] ? 1 : 0;
                }
                text += row + u"\r\n";
            }
            written.wide += std::any_of(text.begin(), text.end(), [](char16_t u) { return u >= 0x80; }) ? 1 : 0;
            EXPECT_TRUE(WriteFileAtomically(folder / Utf16ToUtf8(e.FileName),
                                            (mark ? std::string("\xEF\xBB\xBF") : std::string()) + Utf16ToUtf8(text)));
            list += std::to_string(kind) + ",\"" + Utf16ToUtf8(e.FileName) + "\"\r\n";
        }
        EXPECT_TRUE(WriteFileAtomically(folder / "all.LST", list));
        return written;
    }
    // Imports a set into a new configuration: the command's report.
    std::vector<std::string> ImportSet(const std::filesystem::path& list, const CodePageConverter& ansi) {
        cfg_->work = *fresh_;
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, *texts_, ansi, notifier, nullptr, Codecs()});
        im.ResetListImport();
        notifier.clear();
        EXPECT_TRUE(ImportFromFileList(im, list));
        EXPECT_TRUE(im.CommitListImport());
        EXPECT_EQ(im.CompletionText(), "Import Complete!");
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        return im.Conflicts.ImportConflictLines;
    }
    // The rows of every kind as the export writes them.
    std::vector<std::u16string> AllRows() const {
        std::vector<std::u16string> rows;
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            for (long entry = 1; entry <= GetListFileCapacity(kind); ++entry) {
                rows.push_back(GetListFileRow(Codecs(), *texts_, *cfg_, kind, entry));
            }
        }
        return rows;
    }
    DataSetPtr fresh_;
};

TEST_F(Utf8RoundTrip, AWholeConfigurationComesBackButForTheLettersTheCodePageLacks) {
    const bool whole = WholeSweeps();
    // CI: a hundredth of the contact database, each code page once (Western unmarked, Chinese
    // marked); K230R_WHOLE_SWEEPS=1: all of it, both ways in both.
    fresh_ = NewDataSet(cfg_->work);
    Fill(whole ? kDigitalContacts : kDigitalContacts / 100);
    const DataSetPtr lettered = NewDataSet(cfg_->work);
    const CodePageConverter gbk(kCodePageSimplifiedChinese);
    struct Case {
        const CodePageConverter* page;
        bool mark;
    };
    std::vector<Case> cases = {{ansi_, false}, {&gbk, true}};
    if (whole) cases.insert(cases.end(), {{ansi_, true}, {&gbk, false}});
    const std::string readAsUtf8 = Text(99040) + ",";
    const std::string readAsUtf8ReadingTwoWays = Text(99074) + ",";
    const std::string notHeldLine = Text(99041) + ",";
    // A report of more lines than it shows ends in a line that counts the others.
    const std::string endOfList = Text(99028) + " ";
    for (const Case& c : cases) {
        const CodePageConverter& ansi = *c.page;
        SCOPED_TRACE(std::to_string(ansi.codePage()) + (c.mark ? " with a mark" : ""));
        const std::filesystem::path folder = Path(std::to_string(ansi.codePage()) + (c.mark ? "m" : "u"));
        // What the lists hold, as the code page holds it.
        cfg_->work = *lettered;
        std::vector<std::u16string> held;
        for (const std::u16string& row : AllRows()) held.push_back(ansi.Held(row));
        const Utf8Set written = WriteUtf8Set(folder / "utf8", ansi, c.mark);
        // The program's own files in the code page, and what they bring back (whole sweeps only:
        // CI compares with the lists themselves).
        std::vector<std::string> ownReport;
        std::vector<std::u16string> own;
        if (whole) {
            ExportToFileList(ListExportContext{*cfg_, *texts_, ansi, notifier, Codecs()}, folder / "cp" / "all.LST",
                             BuildDefaultListFileSet(*texts_));
            ownReport = ImportSet(folder / "cp" / "all.LST", ansi);
            own = AllRows();
        }

        const std::vector<std::string> report = ImportSet(folder / "utf8" / "all.LST", ansi);
        const std::vector<std::u16string> back = AllRows();
        long changed = 0;
        for (std::size_t i = 0; i < back.size(); ++i) changed += back[i] != held[i] ? 1 : 0;
        EXPECT_EQ(changed, 0);
        if (whole) EXPECT_TRUE(back == own);
        // Each value the code page lacks letters of is named once; the rest of the report is the
        // own files'; the files without a mark are each said to be read as UTF-8.
        std::vector<std::string> rest;
        long named = 0;
        long toldUtf8 = 0;
        long notShown = 0;
        for (const std::string& line : report) {
            if (line.starts_with(notHeldLine)) {
                ++named;
            } else if (line.starts_with(endOfList)) {
                notShown = std::stol(line.substr(endOfList.size()));
            } else if (line.starts_with(readAsUtf8) || line.starts_with(readAsUtf8ReadingTwoWays)) {
                ++toldUtf8;
            } else {
                rest.push_back(line);
            }
        }
        EXPECT_GT(written.notHeld, 0);
        // The whole contact database names more values than the report shows: the lines it has
        // no room for are counted at its end (the other lines are few and always shown).
        EXPECT_EQ(named + notShown, written.notHeld);
        if (whole) EXPECT_EQ(rest, ownReport);
        EXPECT_EQ(toldUtf8, c.mark ? 0 : written.wide);
        std::printf("[ utf-8 round trip ] code page %d%s: %zu rows, %ld values named, %ld rows changed\n",
                    ansi.codePage(), c.mark ? " with a mark" : "", back.size(), named, changed);
    }
}

}  // namespace
}  // namespace k230r

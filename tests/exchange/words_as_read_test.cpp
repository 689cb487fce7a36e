// A list file written in another code page than the reader's, by an edition showing another
// language: the Russian edition showing Simplified Chinese on an English system writes GBK, which
// the English edition there reads as GBK and stores in Western. The words of its language that
// name values ("无", "两音", "五音", "选定信道", "关") name the same values in the reader, in the
// columns that name other entries too, where the code page in force would make them "?".
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/file_code_page.h"
#include "kinds_fixture.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

struct Edition {
    int language;  // of ShippedLanguage
    const char* editionWord;
    const char* locale;
    FileCodePageSet Pages() const { return SystemFileCodePages(FixedEnvironment({{"LANG", locale}}), editionWord); }
    const LanguagePage& Texts() const { return ShippedLanguage(language); }
};
constexpr Edition kRussianShowingChinese{2, "Soft_Russian", "en_US.UTF-8"};
constexpr Edition kEnglishEdition{1, "Soft_English", "en_US.UTF-8"};

class WordsAsRead : public KindFiles {
protected:
    std::string ExportBy(const Edition& e, int kind, const std::string& name) {
        const FileCodePageSet pages = e.Pages();
        const auto path = Path(name);
        EXPECT_TRUE(ExportToFile(ListExportContext{*cfg_, e.Texts().texts, e.Texts().ansi, notifier, Codecs(), pages},
                                 kind, path));
        return *ReadWholeFile(path);
    }
    // One command importing the files, in their order; its report lines.
    std::vector<std::string> ImportBy(const Edition& e, const std::vector<std::pair<int, std::string>>& files) {
        const FileCodePageSet pages = e.Pages();
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, e.Texts().texts, e.Texts().ansi, notifier,
                                        nullptr, Codecs(), pages});
        im.ResetListImport();
        for (const auto& [kind, name] : files) EXPECT_TRUE(im.ImportFromFile(kind, Path(name)));
        EXPECT_TRUE(im.CommitListImport());
        return im.Conflicts.ImportConflictLines;
    }
    // The first value that differs, under its column's title, as the writer's code page reads them.
    static std::string FirstDifference(std::string_view written, std::string_view again) {
        const CodePageConverter& gbk = ProgramCodePage(kCodePageSimplifiedChinese);
        const auto cells = [&](std::string_view bytes) {
            std::vector<std::vector<std::string>> rows;
            const std::u16string text = gbk.Decode(bytes);
            ListLineReader lines(text);
            while (!lines.AtEnd()) {
                const std::u16string_view line = lines.NextLine();
                ListLineSplitter split;
                split.SplitListLine(line);
                std::vector<std::string>& row = rows.emplace_back();
                for (int i = 0; i < split.ListLineFieldCount; ++i) row.push_back(Utf16ToUtf8(split.ListLineFields[i]));
            }
            return rows;
        };
        const auto a = cells(written), b = cells(again);
        for (std::size_t r = 1; r < std::min(a.size(), b.size()); ++r) {
            for (std::size_t c = 0; c < std::min(a[r].size(), b[r].size()); ++c) {
                if (a[r][c] != b[r][c]) {
                    return "row " + std::to_string(r) + ", " + (c < a[0].size() ? a[0][c] : "?") + ": written \"" +
                           a[r][c] + "\", again \"" + b[r][c] + "\"";
                }
            }
        }
        return "rows differ in number";
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

// Each kind whose values are words: exported by the writer, imported by the reader, and exported
// by the writer again, the file is the same: every value word named its value.
TEST_F(WordsAsRead, ValueWordsOfTheWritersLanguageNameTheirValues) {
    InitNewData(*cfg_, *store_);
    DataSet& w = cfg_->work;
    // "无", "两音", "五音" and the others; "无" for no number.
    for (std::size_t i = 0; i < w.RadioSettings.OneKey.Q_Call.size(); ++i) {
        w.RadioSettings.OneKey.Q_Call[i] = QuickCallData{static_cast<Integer>(i), 0};
    }
    w.ChannelList[0].Valid = 1;
    SetFixedText(w.ChannelList[0].Name, std::u16string_view(u"CH 1"));
    w.ChannelList[1].Valid = 1;
    SetFixedText(w.ChannelList[1].Name, std::u16string_view(u"CH 2"));
    // A channel that sends on the frequency it receives on comes in as simplex whatever its file says.
    for (ChannelData& c : w.ChannelList) c.simplex = 1;
    w.ScanLists[0].Valid = 1;
    SetFixedText(w.ScanLists[0].Name, std::u16string_view(u"Scan 1"));
    w.ScanLists[0].CHs = 2;
    w.ScanLists[0].CH_Index.fill(-1);
    w.ScanLists[0].CH_Index[0] = 0;
    w.ScanLists[0].CH_Index[1] = 1;
    w.ScanLists[0].ScanSet.Scn_PriorityCh = 1;  // the selected channel
    w.ScanLists[0].ScanSet.Scn_RevertCh = 0;    // "选定信道"
    const int kinds[] = {list_kind::QuickCalls, list_kind::Channels, list_kind::ScanLists, list_kind::OneTouchKeys};
    for (const int kind : kinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const std::string name = "kind" + std::to_string(kind) + ".csv";
        const std::string written = ExportBy(kRussianShowingChinese, kind, name);
        ASSERT_FALSE(written.starts_with(kUtf8Mark));
        notifier.clear();
        const std::string report = Joined(ImportBy(kEnglishEdition, {{kind, name}}));
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        EXPECT_EQ(report.find(" -> "), std::string::npos) << "no value lost a character\n" << report;
        const std::string again = ExportBy(kRussianShowingChinese, kind, "again.csv");
        EXPECT_TRUE(again == written) << FirstDifference(written, again) << "\n" << report;
    }
}


// Names of entries that the code page in force holds none of ("北京值班", "上海中继") come in alike,
// as "????" both. What names them in the same command (a zone its members, a channel its lists)
// finds each as its file meant it; one from outside the command, which bears such a name already,
// is still found by it.
struct NamedTwice {
    const char* label;
    std::vector<int> kinds;  // written, then read in one command in this order
    void (*make)(DataSet&);
    std::string (*refs)(const DataSet&);  // what the referring entries hold
};

void NameChannels(DataSet& w) {
    const std::u16string_view names[] = {u"北京值班", u"上海中继"};
    for (std::size_t i = 0; i < 2; ++i) {
        w.ChannelList[i].Valid = 1;
        SetFixedText(w.ChannelList[i].Name, names[i]);
    }
}
void NameTalkGroups(DataSet& w) {
    const std::u16string_view names[] = {u"北京组呼", u"上海组呼"};
    for (std::size_t i = 0; i < 2; ++i) {
        ContactData& c = w.TalkGroupList[i];
        c.Valid = 1;
        c.Call_Type = 1;
        c.Code = static_cast<Long>(4600 + i);
        SetFixedText(c.Name, names[i]);
    }
}
void NameRoamingChannels(DataSet& w) {
    const std::u16string_view names[] = {u"北京漫游", u"上海漫游"};
    for (std::size_t i = 0; i < 2; ++i) {
        RoamingChannelData& c = w.RoamingChannelList[i];
        c.Valid = 1;
        c.RX_Freq = c.TX_Freq = 439.0125 + 0.0125 * static_cast<double>(i);
        SetFixedText(c.WCName, names[i]);
    }
}
std::string Numbers(std::initializer_list<long> values) {
    std::string out;
    for (const long v : values) out += std::to_string(v) + " ";
    return out;
}

const NamedTwice kNamedTwice[] = {
    {"zone members, A and B channel", {list_kind::Channels, list_kind::Zones},
     [](DataSet& w) {
         NameChannels(w);
         ZoneData& z = w.ZoneList[0];
         z.Valid = 1;
         SetFixedText(z.ZoneName, std::u16string_view(u"Zone"));
         z.CH_Index.fill(-1);
         z.CHs = 2;
         z.CH_Index[0] = 1;
         z.CH_Index[1] = 0;
         z.CurWorkCH = 1;
         z.CurWorkCH_Sub = 0;
     },
     [](const DataSet& w) {
         const ZoneData& z = w.ZoneList[0];
         return Numbers({z.CHs, z.CH_Index[0], z.CH_Index[1], z.CurWorkCH, z.CurWorkCH_Sub});
     }},
    {"scan list members and priority channels", {list_kind::Channels, list_kind::ScanLists},
     [](DataSet& w) {
         NameChannels(w);
         ScanListData& l = w.ScanLists[0];
         l.Valid = 1;
         SetFixedText(l.Name, std::u16string_view(u"Scan"));
         l.CH_Index.fill(-1);
         l.CHs = 2;
         l.CH_Index[0] = 1;
         l.CH_Index[1] = 0;
         l.ScanSet.Scn_PriorityCh = 3;
         l.ScanSet.Scn_PriorityCH1 = 1 + 2;
         l.ScanSet.Scn_PriorityCH2 = 0 + 2;
     },
     [](const DataSet& w) {
         const ScanListData& l = w.ScanLists[0];
         return Numbers({l.CHs, l.CH_Index[0], l.CH_Index[1], l.ScanSet.Scn_PriorityCH1, l.ScanSet.Scn_PriorityCH2});
     }},
    {"roaming zone members", {list_kind::RoamingChannels, list_kind::RoamingZones},
     [](DataSet& w) {
         NameRoamingChannels(w);
         RoamingZoneData& z = w.RoamingZoneList[0];
         z.Valid = 1;
         SetFixedText(z.Name, std::u16string_view(u"Roam"));
         z.RomaCH_Count = 2;
         z.RomaCH_Index[0] = 1;
         z.RomaCH_Index[1] = 0;
     },
     [](const DataSet& w) {
         const RoamingZoneData& z = w.RoamingZoneList[0];
         return Numbers({z.RomaCH_Count, z.RomaCH_Index[0], z.RomaCH_Index[1]});
     }},
    {"one-touch key's contact", {list_kind::TalkGroups, list_kind::OneTouchKeys},
     [](DataSet& w) {
         NameTalkGroups(w);
         OneKeyEntryData& k = w.RadioSettings.OneKey.OneKeys[0];
         k.CallAttr = 2;
         k.CallList = 2;  // the second talk group
     },
     [](const DataSet& w) { return Numbers({w.RadioSettings.OneKey.OneKeys[0].CallList}); }},
    {"receive group list members", {list_kind::TalkGroups, list_kind::RxGroupLists},
     [](DataSet& w) {
         NameTalkGroups(w);
         RxGroupListData& g = w.RxGroupLists[0];
         g.Valid = 1;
         SetFixedText(g.G_Name, std::u16string_view(u"RX"));
         g.ContactID.fill(-1);
         g.G_Count = 2;
         g.ContactID[0] = 1;
         g.ContactID[1] = 0;
     },
     [](const DataSet& w) {
         const RxGroupListData& g = w.RxGroupLists[0];
         return Numbers({g.G_Count, g.ContactID[0], g.ContactID[1]});
     }},
    {"a channel's scan list, receive group list, roaming zone, contact and radio ID",
     {list_kind::TalkGroups, list_kind::RadioIds, list_kind::ScanLists, list_kind::RxGroupLists,
      list_kind::RoamingChannels, list_kind::RoamingZones, list_kind::Channels},
     [](DataSet& w) {
         NameTalkGroups(w);
         NameRoamingChannels(w);
         const std::u16string_view names[] = {u"北京一号", u"上海二号"};
         for (std::size_t i = 0; i < 2; ++i) {
             // A scan list without members is left out.
             w.ScanLists[i].Valid = 1;
             SetFixedText(w.ScanLists[i].Name, names[i]);
             w.ScanLists[i].CH_Index.fill(-1);
             w.ScanLists[i].CHs = 1;
             w.ScanLists[i].CH_Index[0] = 0;
             w.RadioIDList[i].Valid = 1;
             w.RadioIDList[i].Code = static_cast<Long>(460100 + i);
             SetFixedText(w.RadioIDList[i].Name, names[i]);
             RxGroupListData& g = w.RxGroupLists[i];
             g.Valid = 1;
             SetFixedText(g.G_Name, names[i]);
             g.ContactID.fill(-1);
             g.G_Count = 1;
             g.ContactID[0] = static_cast<Long>(i);
             RoamingZoneData& z = w.RoamingZoneList[i];
             z.Valid = 1;
             SetFixedText(z.Name, names[i]);
             z.RomaCH_Count = 1;
             z.RomaCH_Index[0] = static_cast<Integer>(i);
         }
         ChannelData& c = w.ChannelList[0];
         c.Valid = 1;
         SetFixedText(c.Name, std::u16string_view(u"DMR"));
         c.Type = 1;  // digital
         c.ScanList = 1;
         c.GroupID = 2;
         c.CurRoamZone = 2;
         c.Call_ID_Index = 1;
         c.Own_ID = 1;
     },
     [](const DataSet& w) {
         const ChannelData& c = w.ChannelList[0];
         return Numbers({c.ScanList, c.GroupID, c.CurRoamZone, c.Call_ID_Index, c.Own_ID});
     }},
};

TEST_F(WordsAsRead, EntriesNamedAlikeInTheCodePageInForceAreFoundAsTheirFileNamedThem) {
    for (const NamedTwice& c : kNamedTwice) {
        SCOPED_TRACE(c.label);
        InitNewData(*cfg_, *store_);
        DataSet& w = cfg_->work;
        c.make(w);
        const std::string meant = c.refs(w);
        std::vector<std::pair<int, std::string>> files;
        for (const int kind : c.kinds) {
            const std::string name = "kind" + std::to_string(kind) + ".csv";
            ExportBy(kRussianShowingChinese, kind, name);
            files.emplace_back(kind, name);
        }
        notifier.clear();
        const std::string report = Joined(ImportBy(kEnglishEdition, files));
        EXPECT_EQ(c.refs(w), meant) << report << Texts(notifier);
        // The names the code page in force made one are told as one name given twice.
        EXPECT_NE(report.find("Duplicate name"), std::string::npos) << report;
        EXPECT_EQ(report.find("Several entries"), std::string::npos) << report;
        EXPECT_EQ(report.find("Not found"), std::string::npos) << report;
    }
}

// A zone's file names a channel the data holds from an earlier import, which lost its letters to
// the code page in force then: the zone finds it by the name as that code page holds it.
TEST_F(WordsAsRead, ANameFindsAnEntryThatLostItsLettersBefore) {
    InitNewData(*cfg_, *store_);
    DataSet& w = cfg_->work;
    kNamedTwice[0].make(w);
    SetFixedText(w.ChannelList[1].Name, std::u16string_view(u"Other"));
    ExportBy(kRussianShowingChinese, list_kind::Zones, "zones.csv");
    SetFixedText(w.ChannelList[0].Name, std::u16string_view(u"????"));
    w.ZoneList[0].CH_Index.fill(-1);
    const std::string report = Joined(ImportBy(kEnglishEdition, {{list_kind::Zones, "zones.csv"}}));
    EXPECT_EQ(kNamedTwice[0].refs(w), Numbers({2, 1, 0, 1, 0})) << report << Texts(notifier);
}

}  // namespace
}  // namespace k230r

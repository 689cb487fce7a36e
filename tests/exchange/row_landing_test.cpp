// Every row of a list file lands on its own entry or the report names it; a later file of a kind
// that cannot be read takes its kind's earlier lines out; no reference ends on an entry the import
// leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/platform/atomic_file.h"
#include "exchange/list_of_lists.h"
#include "lists/name_lookup.h"
#include "kinds_fixture.h"

namespace k230r {
namespace {

class RowLanding : public KindFiles {
protected:
    void SetUp() override {
        KindFiles::SetUp();
        // The alarm channels refer to none: only what a case makes is looked for.
        cfg_->work.RadioSettings.Alarm.AnaChan = cfg_->work.RadioSettings.Alarm.DigiChan = 3000;
    }
    // The files (kind, text) read in one command; the report.
    // `rename`: the answer to a duplicate name, where one is asked.
    std::vector<std::string> Command(const std::vector<std::pair<int, std::string>>& files, const char* extension = ".csv",
                                     bool rename = false) {
        if (rename) {
            AnswerNameQuestion(true);
        } else {
            notifier.clear();
        }
        ListImport& im = SharedImport();
        int n = 0;
        for (const auto& [kind, text] : files) {
            EXPECT_TRUE(im.ImportFromBytes(kind, text, Path("rows" + std::to_string(n++) + extension)));
        }
        EXPECT_TRUE(im.CommitListImport());
        completion_ = im.CompletionText();
        return im.Conflicts.ImportConflictLines;
    }
    std::string completion_;

    // The program's own file of the kind: its header and the line of each used entry.
    std::vector<std::string> Exported(int kind) const {
        std::vector<std::string> lines{ansi_->Encode(GetListFileHeader(Codecs(), *texts_, *cfg_, kind))};
        for (long entry = 1; entry <= GetListFileCapacity(kind); ++entry) {
            const std::u16string row = GetListFileRow(Codecs(), *texts_, *cfg_, kind, entry);
            if (!row.empty()) lines.push_back(ansi_->Encode(row));
        }
        return lines;
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        return text;
    }

    // Report lines of a row, as the report words them.
    static std::string Kind(int kind) { return Text(ListKindNameId(kind)); }
    static std::string NotInList(int kind, const std::string& name, long line, const std::string& given, long entry) {
        return Text(99035) + "," + Kind(kind) + ":" + name + "(" + Text(99037) + " " + std::to_string(line) + "," + given +
               " -> " + Text(99012) + std::to_string(entry) + ")";
    }
    static std::string Replaced(int kind, const std::string& name, long line, long entry, long later) {
        return Text(99036) + "," + Kind(kind) + ":" + name + "(" + Text(99037) + " " + std::to_string(line) + "," +
               Text(99012) + std::to_string(entry) + " -> " + Text(99037) + " " + std::to_string(later) + ")";
    }
    static std::string NotRead(int kind, long line, long rows) {
        return Text(99038) + "," + Kind(kind) + ":" + Text(99037) + " " + std::to_string(line) + " (" +
               std::to_string(rows) + " " + Text(99039) + ")";
    }
    static std::string NotFound(const std::string& place, const std::string& name, long entry = 0) {
        return Text(99019) + "," + place + ":" + name + (entry > 0 ? "(" + Text(99012) + std::to_string(entry) + ")" : "");
    }
    static std::string LeftOut(int kind, const std::string& name, long entry) {
        return Text(99018) + "," + Kind(kind) + ":" + name + "(" + Text(99012) + std::to_string(entry) + ")";
    }
    static std::string MemberLeftOut(int kind, const std::string& name, long entry) {
        return Text(99016) + "," + Kind(kind) + ":" + name + "(" + Text(99012) + std::to_string(entry) + ")";
    }

    static std::string RadioIdHeader() { return Line({Text(10100), Text(10101), Text(10103)}); }
    static std::string ChannelHeader() {
        return Line({Text(10000), Text(20001), Text(20010), Text(20026), Text(20036), Text(20037), Text(20155)});
    }
    // A channel line: number, name, and its radio ID, scan list, receive group and roaming zone.
    static std::string ChannelLine(const std::string& number, const std::string& name, const std::string& radioId = "",
                                   const std::string& scan = "", const std::string& group = "",
                                   const std::string& roam = "") {
        return Line({number, name, "430.00000", radioId, scan.empty() ? Text(20089) : scan,
                     group.empty() ? Text(20089) : group, roam.empty() ? Text(20050) : roam});
    }
    static std::string Name(const auto& field) { return FixedTextUtf8(field); }
};

// A later file of a kind that cannot be read, whatever stops it, leaves that list as it was, and
// the report says nothing of the kind's earlier file, as for a file refused.
TEST_F(RowLanding, ALaterFileOfAKindThatCannotBeReadTakesItsEarlierLinesOut) {
    const std::filesystem::path folder = Path("unread");
    std::filesystem::create_directories(folder / "folder.csv");  // a folder is no file to read
    ASSERT_TRUE(WriteFileAtomically(folder / "q.csv", RadioIdHeader() + Line({"1", "100", "DUP"}) + Line({"2", "101", "DUP"}) +
                                                          Line({"3", "102", "DUP"})));
    ASSERT_TRUE(WriteFileAtomically(folder / "unknown.csv", Line({"Who", "What"}) + Line({"1", "2"})));
    ASSERT_TRUE(WriteFileAtomically(folder / "a.csv", Line({Text(10400), Text(10401), Text(10402)}) + Line({"1", "555", "Al"})));
    const DataSetPtr fresh = NewDataSet(cfg_->work);
    for (const char* later : {"gone.csv", "folder.csv", "unknown.csv"}) {
        SCOPED_TRACE(later);
        cfg_->work = *fresh;
        ASSERT_TRUE(WriteFileAtomically(folder / "m.LST", std::string("3\r\n1,\"q.csv\"\r\n1,\"") + later + "\"\r\n4,\"a.csv\"\r\n"));
        AnswerNameQuestion(false);
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        ASSERT_TRUE(ImportFromFileList(im, folder / "m.LST"));
        EXPECT_EQ(im.CompletionText(), Text(98201) + "\r\n" + Kind(list_kind::RadioIds));
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_EQ(im.Conflicts.ImportConflictLines, std::vector<std::string>{});
        const std::vector<std::string> shown = notifier.texts();
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [&](const std::string& t) {
                                    return t.starts_with("ImportFromFileError") || t.starts_with(Text(99170));
                                }),
                  1)
            << Texts(notifier);
        EXPECT_TRUE(cfg_->work.RadioIDList == fresh->RadioIDList);
        EXPECT_EQ(Name(cfg_->work.AddressBookList[0].CBName), "Al");
    }
}

// The one-touch keys come back on their keys from the program's own file, also with a row
// deleted or the rows in another order; a key whose row the file does not give takes the
// settings a new key has.
TEST_F(RowLanding, OneTouchKeysLandOnTheirKeys) {
    auto& keys = cfg_->work.RadioSettings.OneKey.OneKeys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].Kind = static_cast<Integer>(i % 2);
        keys[i].MenuType = static_cast<Integer>((i * 5) % 13 + 1);
        keys[i].CallAttr = 0;
        keys[i].CallList = 0;
        keys[i].CallKind = static_cast<Integer>(i % 7);
        keys[i].Content_ID = static_cast<Integer>(i + 1);
    }
    const auto carried = [](const OneKeyEntryData& k) {
        return std::tuple(k.Kind, k.MenuType, k.CallAttr, k.CallList, k.CallKind, k.Content_ID);
    };
    const auto before = keys;
    const std::vector<std::string> lines = Exported(list_kind::OneTouchKeys);
    ASSERT_EQ(lines.size(), 19u);
    struct Case {
        const char* what;
        std::function<std::vector<std::string>(std::vector<std::string>)> edit;
        int deleted;  // the key (from 1) whose row the file lacks; 0: none
    };
    const Case cases[] = {
        {"as the program writes it", [](std::vector<std::string> l) { return l; }, 0},
        {"the row of key 1 deleted", [](std::vector<std::string> l) { l.erase(l.begin() + 1); return l; }, 1},
        {"the row of key 7 deleted", [](std::vector<std::string> l) { l.erase(l.begin() + 7); return l; }, 7},
        {"the rows reversed", [](std::vector<std::string> l) { std::reverse(l.begin() + 1, l.end()); return l; }, 0},
        {"key 2 by its name",
         [&](std::vector<std::string> l) {
             l[2].replace(0, l[2].find(','), "\"" + Utf16ToUtf8(GetHotKeyName(*lang_, 2)) + "\"");
             std::swap(l[1], l[2]);
             return l;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keys = before;
        EXPECT_EQ(Command({{list_kind::OneTouchKeys, Joined(c.edit(lines))}}), std::vector<std::string>{});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (static_cast<int>(i + 1) == c.deleted) {
                EXPECT_EQ(carried(keys[i]), std::tuple(Integer{1}, static_cast<Integer>(i % 13 + 1), Integer{1}, Long{0},
                                                       Integer{0}, Integer{0}));
            } else {
                EXPECT_EQ(carried(keys[i]), carried(before[i])) << "key " << i + 1;
            }
        }
    }
}

// Rows numbered beyond the list, twice, not at all or 0, and more rows than the list holds: each
// row lands on its entry, or the report names it by its line and name; the place a row without a
// number of the list takes stays the entry of its place in the file.
TEST_F(RowLanding, EveryRowLandsOnItsEntryOrIsTold) {
    const int ids = list_kind::RadioIds;
    const int channels = list_kind::Channels;
    const auto radioIds = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
        std::string text = RadioIdHeader();
        long id = 100;
        for (const auto& [number, name] : rows) text += Line({number, std::to_string(id++), name});
        return text;
    };
    const auto channelFile = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
        std::string text = ChannelHeader();
        for (const auto& [number, name] : rows) text += ChannelLine(number, name);
        return text;
    };
    struct Case {
        const char* what;
        int kind;
        std::string file;
        std::vector<std::pair<long, std::string>> names;  // entries (from 1) and the names they hold
        std::vector<std::string> report;
        bool refused = false;  // the file ends in a read error: the list stays as it was
        const char* extension = ".csv";
    };
    // Quick calls, each row "a call of DTMF code 2"; the values bare, as a downloaded file has them.
    const auto quickCalls = [](const char* end, std::initializer_list<const char*> numbers) {
        std::string text = Text(30310) + "," + Text(30311) + "," + Text(30312) + end;
        for (const char* number : numbers) text += std::string(number) + "," + Text(30351) + ",2" + end;
        return text;
    };
    const Case cases[] = {
        {"radio IDs numbered 1, 2, 999, 3", ids, radioIds({{"1", "A"}, {"2", "B"}, {"999", "C"}, {"3", "D"}}),
         {{1, "A"}, {2, "B"}, {3, "D"}},
         {NotInList(ids, "C", 4, "999", 3), Replaced(ids, "C", 4, 3, 5)}},
        {"radio IDs numbered 1, 2, 2", ids, radioIds({{"1", "A"}, {"2", "B"}, {"2", "C"}}), {{1, "A"}, {2, "C"}},
         {Replaced(ids, "B", 3, 2, 4)}},
        {"radio IDs numbered 3, 1, 2 and -3", ids, radioIds({{"3", "C"}, {"1", "A"}, {"2", "B"}, {"-3", "N"}}),
         {{1, "A"}, {2, "B"}, {3, "C"}, {4, "N"}},
         {NotInList(ids, "N", 5, "-3", 4)}},
        {"radio IDs without a number", ids, radioIds({{"", "A"}, {"", "B"}}), {{1, "A"}, {2, "B"}}, {}},
        {"radio IDs numbered 0", ids, radioIds({{"1", "A"}, {"0", "Z"}}), {}, {}, true},
        {"channels numbered 1, 5000, 2", channels, channelFile({{"1", "A"}, {"5000", "B"}, {"2", "C"}}),
         {{1, "A"}, {2, "C"}}, {NotInList(channels, "B", 3, "5000", 2), Replaced(channels, "B", 3, 2, 4)}},
        {"channels numbered 2, 2, 4001", channels, channelFile({{"2", "A"}, {"2", "B"}, {"4001", "V"}}),
         {{2, "B"}, {4001, "V"}}, {Replaced(channels, "A", 2, 2, 3)}},
        {"channels numbered 0", channels, channelFile({{"0", "Z"}}), {}, {}, true},
        {"quick calls of five rows", list_kind::QuickCalls, quickCalls("\r\n", {"1", "2", "3", "4", "1"}), {},
         {NotRead(list_kind::QuickCalls, 6, 1)}},
        {"quick calls of five records and one twice, downloaded", list_kind::QuickCalls,
         quickCalls("<br/>", {"1", "2", "2", "3", "4", "1"}), {},
         {Replaced(list_kind::QuickCalls, "", 3, 2, 4), NotRead(list_kind::QuickCalls, 6, 2)}, false, ".cgi"},
    };
    const DataSetPtr fresh = NewDataSet(cfg_->work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg_->work = *fresh;
        EXPECT_EQ(Command({{c.kind, c.file}}, c.extension), c.report);
        if (c.refused) {
            EXPECT_TRUE(cfg_->work == *fresh);
            EXPECT_EQ(completion_, Text(98201) + "\r\n" + Kind(c.kind));
            continue;
        }
        for (const auto& [entry, name] : c.names) {
            const auto i = static_cast<std::size_t>(entry - 1);
            EXPECT_EQ(c.kind == ids ? Name(cfg_->work.RadioIDList[i].Name) : Name(cfg_->work.ChannelList[i].Name), name)
                << "No." << entry;
        }
    }
}

// A holder whose list entry the same import leaves out, or leaves unused, takes the reference's
// fall-back, and the report names it: a channel's scan list, receive group list, roaming zone and
// radio ID, the work zones A and B, a zone's A and B channel, a one-touch key's quick call.
TEST_F(RowLanding, NoReferenceEndsOnAnEntryTheImportLeavesOut) {
    const int channels = list_kind::Channels;
    const std::string channel = Kind(channels) + " - ";
    const std::string scanLists = Line({Text(10300), Text(20301), Text(20303)});
    const std::string zones = Line({Text(10200), Text(20211), Text(20202), Text(20221), Text(20222)});
    struct Case {
        const char* what;
        std::function<void(DataSet&)> before;  // the working data: no list used but what it makes
        std::vector<std::pair<int, std::string>> files;
        std::function<void(const DataSet&)> check;
        std::vector<std::string> report;
    };
    const auto usedChannel = [](DataSet& w, std::size_t i, const char* name) {
        ChannelData& c = w.ChannelList[i];
        c.Valid = 1;
        c.Type = 0;
        SetFixedText(c.Name, name);
    };
    const auto zone = [](DataSet& w, std::size_t z, const char* name, std::initializer_list<Integer> members) {
        ZoneData& zz = w.ZoneList[z];
        zz.Valid = 1;
        SetFixedText(zz.ZoneName, name);
        zz.CH_Index.fill(-1);
        std::copy(members.begin(), members.end(), zz.CH_Index.begin());
        zz.CHs = static_cast<Integer>(members.size());
        zz.CurWorkCH = *members.begin();
        zz.CurWorkCH_Sub = *members.begin();
    };
    const Case cases[] = {
        {"a channel's scan list whose only member is gone", nullptr,
         {{channels, ChannelHeader() + ChannelLine("1", "C1", "", "S") + ChannelLine("2", "C2", "", "T")},
          {list_kind::ScanLists, scanLists + Line({"1", "S", "Gone"}) + Line({"2", "T", "C2"})}},
         [](const DataSet& w) {
             EXPECT_EQ(w.ChannelList[0].ScanList, 255);
             EXPECT_EQ(w.ChannelList[1].ScanList, 1);
         },
         {NotFound(channel + Text(20036), "S", 1), MemberLeftOut(list_kind::ScanLists, "Gone", 1),
          LeftOut(list_kind::ScanLists, "S", 1)}},
        {"a channel's receive group list without a member found", nullptr,
         {{channels, ChannelHeader() + ChannelLine("1", "C1", "", "", "G")},
          {list_kind::RxGroupLists, Line({Text(11500), Text(11501), Text(11503)}) + Line({"1", "G", "Nobody"})}},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].GroupID, 0); },
         {MemberLeftOut(list_kind::RxGroupLists, "Nobody", 1), LeftOut(list_kind::RxGroupLists, "G", 1),
          NotFound(channel + Text(20037), "G", 1)}},
        {"a channel's roaming zone without a member found", nullptr,
         {{channels, ChannelHeader() + ChannelLine("1", "C1", "", "", "", "RZ")},
          {list_kind::RoamingZones, Line({Text(10600), Text(10601), Text(10602)}) + Line({"1", "RZ", "Far"})}},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].CurRoamZone, 0); },
         {NotFound(channel + Text(20155), "RZ", 1), MemberLeftOut(list_kind::RoamingZones, "Far", 1),
          LeftOut(list_kind::RoamingZones, "RZ", 1)}},
        {"a channel's radio ID that its file leaves unused", nullptr,
         {{channels, ChannelHeader() + ChannelLine("1", "C1", "Me")},
          {list_kind::RadioIds, RadioIdHeader() + Line({"1", "none", "Me"}) + Line({"2", "200", "You"})}},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].Own_ID, 1); },
         {Text(99102) + "," + Kind(list_kind::RadioIds) + ":none(" + Text(99037) + " 2," + Text(10101) + ") - " +
              TakesNumbers("0", "16777215"),
          NotFound(channel + Text(20026), "Me", 1)}},
        {"work zones whose zones the zone file leaves out",
         [&](DataSet& w) {
             usedChannel(w, 0, "C1");
             zone(w, 0, "Z1", {0});
             zone(w, 1, "Z2", {0});
             w.RadioSettings.Optional.Work_Zone1 = 0;
             w.RadioSettings.Optional.Work_Zone2 = 1;
         },
         {{list_kind::Zones, zones + Line({"1", "Z1", "Gone", "Gone", "Gone"}) + Line({"2", "Z2", "Gone", "Gone", "Gone"}) +
                                 Line({"3", "Z3", "C1", "C1", "C1"})}},
         [](const DataSet& w) {
             EXPECT_EQ(w.RadioSettings.Optional.Work_Zone1, 2);
             EXPECT_EQ(w.RadioSettings.Optional.Work_Zone2, 2);
         },
         {MemberLeftOut(list_kind::Zones, "Gone", 1), LeftOut(list_kind::Zones, "Z1", 1),
          MemberLeftOut(list_kind::Zones, "Gone", 2), LeftOut(list_kind::Zones, "Z2", 2), NotFound(Text(30122), "Z1"),
          NotFound(Text(30168), "Z2")}},
        {"work zones whose kept zones lose every member to a channel file",
         [&](DataSet& w) {
             usedChannel(w, 0, "C1");
             usedChannel(w, 1, "C2");
             zone(w, 0, "Z1", {0});
             zone(w, 1, "Z2", {1});
             w.RadioSettings.Optional.Work_Zone1 = 1;
             w.RadioSettings.Optional.Work_Zone2 = 0;
         },
         {{channels, ChannelHeader() + ChannelLine("3", "C1")}},
         [](const DataSet& w) {
             EXPECT_EQ(w.ZoneList[0].CH_Index[0], 2);
             EXPECT_EQ(w.ZoneList[1].Valid, 0);
             EXPECT_EQ(w.RadioSettings.Optional.Work_Zone1, 0);
             EXPECT_EQ(w.RadioSettings.Optional.Work_Zone2, 0);
         },
         {MemberLeftOut(list_kind::Zones, "C2", 2), LeftOut(list_kind::Zones, "Z2", 2), NotFound(Text(30122), "Z2")}},
        {"a zone's A and B channel not found where channel 1 is not used", nullptr,
         {{channels, ChannelHeader() + ChannelLine("2", "C2") + ChannelLine("3", "C3")},
          {list_kind::Zones, zones + Line({"1", "Z1", "C2|C3", "Gone", "C3"})}},
         [](const DataSet& w) {
             EXPECT_EQ(w.ZoneList[0].CurWorkCH, 1);
             EXPECT_EQ(w.ZoneList[0].CurWorkCH_Sub, 2);
         },
         {NotFound(Kind(list_kind::Zones) + " - " + Text(20221), "Gone", 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        UnuseNamedLists();
        for (RadioIDData& r : cfg_->work.RadioIDList) r.Valid = 0;
        cfg_->work.RadioSettings.Optional.Work_Zone1 = cfg_->work.RadioSettings.Optional.Work_Zone2 = 0;
        if (c.before) c.before(cfg_->work);
        EXPECT_EQ(Command(c.files), c.report);
        c.check(cfg_->work);
    }
    // A one-touch key's quick call that is no longer in use when the key file comes back.
    SetUp();
    OneKeySettingsData& keys = cfg_->work.RadioSettings.OneKey;
    keys.Q_Call[2].Kind = 1;
    keys.OneKeys[0].CallAttr = 1;
    keys.OneKeys[0].CallList = 3;
    const std::vector<std::string> file = Exported(list_kind::OneTouchKeys);
    keys.Q_Call[2].Kind = 0;
    EXPECT_EQ(Command({{list_kind::OneTouchKeys, Joined(file)}}),
              std::vector<std::string>{Text(99019) + "," + Kind(list_kind::OneTouchKeys) + " - " + Text(30334) +
                                       ":QuickCall 3(" + EntryAsShown(list_kind::OneTouchKeys, 1) + ")"});
    EXPECT_EQ(keys.OneKeys[0].CallList, 0);
}

// A reference by a name that a replaced row bore and its entry no longer bears, or a kept one whose
// entry went and whose name only an entry the import took without its "|" bears, may have meant
// another entry: it is told. A row replaced by a row that gives its entry the same name lost
// nothing a reference could mean.
TEST_F(RowLanding, AReferenceThatMayHaveMeantARowLostIsTold) {
    const std::string twins = Text(99034) + ",";
    const std::string talkGroups = Line({Text(10500), "Radio ID", "Name", Text(10505)});
    struct Case {
        const char* what;
        std::function<void(DataSet&)> before;
        std::vector<std::pair<int, std::string>> files;
        std::function<void(const DataSet&)> check;
        std::vector<std::string> report;
        bool rename = false;  // the answer to a duplicate name
    };
    const Case cases[] = {
        {"a channel's radio ID named by a row a later row of the same name replaced", nullptr,
         {{list_kind::Channels, ChannelHeader() + ChannelLine("1", "C1", "R")},
          {list_kind::RadioIds, RadioIdHeader() + Line({"1", "100", "R"}) + Line({"1", "101", "R"})}},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].Own_ID, 0); },
         {Replaced(list_kind::RadioIds, "R", 2, 1, 3)}},
        {"a channel's radio ID named by a row renamed as a duplicate and then replaced", nullptr,
         {{list_kind::Channels, ChannelHeader() + ChannelLine("1", "C1", "R")},
          {list_kind::RadioIds, RadioIdHeader() + Line({"1", "100", "R"}) + Line({"2", "101", "R"}) + Line({"2", "102", "S"})}},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].Own_ID, 0); },
         {Text(99008) + "," + Kind(list_kind::RadioIds) + ":R(No.2,No.1)", Replaced(list_kind::RadioIds, "R1", 3, 2, 4),
          twins + Kind(list_kind::Channels) + " - " + Text(20026) + ":R(No.1)"},
         true},
        {"a kept channel's talk group gone, its name now borne by one that lost its bar",
         [](DataSet& w) {
             for (const auto& [i, name] : {std::pair<std::size_t, const char*>{0, "T"}, {1, "AB"}}) {
                 ContactData& t = w.TalkGroupList[i];
                 t.Valid = 1;
                 t.Call_Type = 1;
                 t.Code = static_cast<Long>(100 + i);
                 SetFixedText(t.Name, name);
             }
             ChannelData& c = w.ChannelList[0];
             c.Valid = 1;
             SetFixedText(c.Name, "C1");
             c.Call_ID_Index = 1;
         },
         {{list_kind::TalkGroups, talkGroups + Line({"1", "100", "T", Text(20551)}) + Line({"3", "102", "A|B", Text(20551)})}},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].Call_ID_Index, 2); },
         {Text(99027) + "," + Kind(list_kind::TalkGroups) + ":A|B -> AB(No.3)",
          twins + Kind(list_kind::Channels) + " - " + Text(20025) + ":AB(No.1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        UnuseNamedLists();
        for (RadioIDData& r : cfg_->work.RadioIDList) r.Valid = 0;
        if (c.before) c.before(cfg_->work);
        EXPECT_EQ(Command(c.files, ".csv", c.rename), c.report);
        c.check(cfg_->work);
    }
}

}  // namespace
}  // namespace k230r

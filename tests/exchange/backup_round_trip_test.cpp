// A whole configuration backed up as list files and restored: every list exported with the
// export dialog's commands (all at once with their list of list files, and kind by kind),
// imported with the import dialog's commands into a new configuration, gives back every field a
// list file carries; imported into the configuration it came from, it changes nothing. And any
// text a user may write, in every text column, comes back so.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "../../bench/maximal_data_set.h"
#include "core/platform/atomic_file.h"
#include "exchange/list_dialogs.h"
#include "kinds_fixture.h"
#include "support/queued_file_dialogs.h"

namespace k230r {
namespace {

// Names of stems with blanks, commas, quotes and letters of the code page.
constexpr std::u16string_view kVariedStems[] = {u"Rptr \"A\", ", u"K\u00fcste, ", u"Ch  two ", u"Ende; \u00e9 ",
                                                 u"Say \"\"hi\"\" ", u"Plain "};
template <std::size_t N>
void SetVaried(FixedText<N>& field, long n, std::size_t length = N) {
    SetStemmed(field, kVariedStems, n, length);
}

// The benchmarks' largest data set over a new configuration, its names varied and its lists
// referring to each other as a user's would.
std::unique_ptr<DataSet> BackedUpSet(const DataSet& fresh, const ChannelData& newChannel) {
    auto d = bench::MaximalDataSet(&fresh);
    for (int i = 0; i < kChannels; ++i) {
        ChannelData& c = d->ChannelList[static_cast<std::size_t>(i)];
        c = newChannel;  // what a channel added by a user starts from
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        SetVaried(c.Name, i);
        c.RX_Fre = 400.0 + (i % 3200) * 0.0125;
        c.Dup = static_cast<Integer>(i % 3);
        c.Offset_Fre = c.Dup == 0 ? 0.0 : 5.0;
        c.Type = static_cast<Integer>(i % 2);
        c.Power = static_cast<Integer>(i % 3);
        c.Call_ID_Index = i % kTalkGroups;
        c.Own_ID = static_cast<Integer>(i % kRadioIds);
        c.ScanList = static_cast<Integer>(i % 5 == 0 ? 255 : i % kScanLists);
        c.GroupID = static_cast<Integer>(i % 7 == 0 ? 0 : i % kRxGroupLists + 1);
        c.CurRoamZone = static_cast<Byte>(i % 9 == 0 ? 0 : i % kRoamingZones + 1);
    }
    for (int i = 0; i < kRadioIds; ++i) SetVaried(d->RadioIDList[static_cast<std::size_t>(i)].Name, i);
    for (int i = 0; i < kZones; ++i) SetVaried(d->ZoneList[static_cast<std::size_t>(i)].ZoneName, i);
    for (int i = 0; i < kScanLists; ++i) SetVaried(d->ScanLists[static_cast<std::size_t>(i)].Name, i);
    for (int i = 0; i < kAddressBook; ++i) SetVaried(d->AddressBookList[static_cast<std::size_t>(i)].CBName, i);
    for (int i = 0; i < kTalkGroups; ++i) SetVaried(d->TalkGroupList[static_cast<std::size_t>(i)].Name, i);
    // One DMR ID as a private call and as a group call.
    d->TalkGroupList[1].Code = d->TalkGroupList[0].Code;
    // Friends are private calls, at most 1000 of them.
    int friends = 0;
    for (int i = 0; i < kDigitalContacts; ++i) {
        ContactData& c = d->DigitalContactList[static_cast<std::size_t>(i)];
        if (i % 7 == 0) SetVaried(c.Name, i);
        c.MyFriend = c.Call_Type == 0 && friends < 1000 ? 1 : 0;
        friends += c.MyFriend;
    }
    for (int i = 0; i < kSmsEntries; ++i) SetVaried(d->PrefabSmsList[static_cast<std::size_t>(i)].Context, i, 200);
    for (int i = 0; i < kRxGroupLists; ++i) {
        RxGroupListData& g = d->RxGroupLists[static_cast<std::size_t>(i)];
        SetVaried(g.G_Name, i);
        // Members are group calls (every third talk group).
        for (int m = 0; m < kRxGroupMembers; ++m) g.ContactID[static_cast<std::size_t>(m)] = 3 * ((i + m) % 3000) + 1;
    }
    // Offsets as the editor keeps them: the nearest number to a count of 10 Hz.
    for (int i = 0; i < kAutoRepeaterOffsets; ++i) d->AutoRepeaterOffsetList[static_cast<std::size_t>(i)] = (i + 1) * 798 / 100000.0;
    d->RadioSettings.Optional.UhfAutoRep = 1;  // 7.98 kHz
    d->RadioSettings.Optional.VhfAutoRep = 3;  // 23.94 kHz
    for (int i = 0; i < kRoamingChannels; ++i) {
        RoamingChannelData& r = d->RoamingChannelList[static_cast<std::size_t>(i)];
        r.RX_Freq = 430.0 + i * 0.025;
        r.TX_Freq = r.RX_Freq + 5.0;
        r.CC = static_cast<Byte>(i % 17);
        r.Slot = static_cast<Byte>(i % 3);
        SetVaried(r.WCName, i);
    }
    for (int i = 0; i < kRoamingZones; ++i) {
        RoamingZoneData& z = d->RoamingZoneList[static_cast<std::size_t>(i)];
        SetVaried(z.Name, i);
        for (int m = 0; m < kRoamingZoneMembers; ++m) {
            z.RomaCH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>((i + m) % kRoamingChannels);
        }
    }
    for (int i = 0; i < kGpsZones; ++i) {
        GpsZoneData& g = d->GpsZoneList[static_cast<std::size_t>(i)];
        g.GpsEnable = static_cast<Byte>(i % 2);
        g.TargetZone = static_cast<Byte>(i);
        g.LatiDegree = static_cast<Integer>(i);
        g.LatiMinInt = static_cast<Integer>(i % 60);
        g.LatiMinMark = static_cast<Integer>(i * 3 % 100);
        g.LatiKind = static_cast<Integer>(i % 2);
        g.LongtiDegree = static_cast<Integer>(i * 5);
        g.LongtiMinInt = static_cast<Integer>(i * 7 % 60);
        g.LongtiMinMark = static_cast<Integer>(i * 11 % 100);
        g.LongtiKind = static_cast<Integer>((i + 1) % 2);
        g.Radius = 500 + i * 100;
    }
    d->GpsZoneList[0].Radius = 100000;  // the zone editor's largest
    RadioSettingsData& s = d->RadioSettings;
    for (int i = 0; i < 100; ++i) {
        FiveToneIdData& t = s.FiveTone.Info[static_cast<std::size_t>(i)];
        t.Valid = 1;
        t.ToneSet = static_cast<Byte>(i % 4);
        t.ToneLong = static_cast<Byte>(70 + i % 10);
        SetFixedText(t.Tones, std::to_string(10000 + i));
        t.ToneCount = 5;
        SetFixedText(t.ToneShow, "5T " + std::to_string(i));
    }
    for (int i = 0; i < 24; ++i) {
        TwoToneEncodeData& t = s.TwoTone.Inf[static_cast<std::size_t>(i)];
        t.Valid = 1;
        t.FirstTone = 321.7 + i;
        t.SecondTone = 928.1 + i;
        SetFixedText(t.ToneShow, "2T, " + std::to_string(i));
    }
    for (int i = 0; i < 16; ++i) {
        DtmfCodeData& c = s.Dtmf.EncInfo[static_cast<std::size_t>(i)];
        SetFixedText(c.Code, std::to_string(100 + i) + "EF");  // "*#" as a code stores them
        c.Length = static_cast<Integer>(FixedTextUtf8(c.Code).size());
    }
    for (int i = 0; i < 4; ++i) s.OneKey.Q_Call[static_cast<std::size_t>(i)] = {1, static_cast<Integer>(i + 1)};
    for (int i = 0; i < 32; ++i) {
        StateInfoData& e = s.OneKey.S_Content[static_cast<std::size_t>(i)];
        e.Valid = 1;
        SetVaried(e.Content, i);
    }
    for (int i = 0; i < 18; ++i) {
        OneKeyEntryData& e = s.OneKey.OneKeys[static_cast<std::size_t>(i)];
        e.Kind = 1;
        e.CallAttr = static_cast<Integer>(i % 2 + 1);
        e.CallList = e.CallAttr == 1 ? i % 4 + 1 : 3 * i + 2;
    }
    for (int i = 0; i < kArc4Keys; ++i) {
        Arc4KeyData& k = d->Arc4KeyList[static_cast<std::size_t>(i)];
        k.KeyID = static_cast<Byte>(i + 1);
        SetFixedText(k.Key, "0123456789");
    }
    SetFixedText(d->AprsSettings.SourceAdd, "DL1ABC");
    SetFixedText(d->AprsSettings.AprsTxText, "Beacon, \"mobile\" \u00e9");
    d->AprsSettings.AprsTxFreq = 144.8;
    NoteAllListsEdited(*d);
    return d;
}

// The fields of two records that differ, as "Table.field" (nested records "Table.field.field"),
// with the first entry where each differs. Texts are compared by their value.
class FieldDiff {
public:
    std::map<std::string, std::string> example;  // field -> "entry: original | now"
    std::string entry;

    template <class R>
    void Compare(const std::string& prefix, const R& a, const R& b) {
        if constexpr (!k230r::Record<R>) {
            Field(prefix, a, b);
        } else if (!(a == b)) {
            a.visit([&](const char* name, const auto& fa) {
                using F = std::remove_cvref_t<decltype(fa)>;
                const auto offset = reinterpret_cast<const char*>(&fa) - reinterpret_cast<const char*>(&a);
                const F& fb = *reinterpret_cast<const F*>(reinterpret_cast<const char*>(&b) + offset);
                Field(prefix + "." + name, fa, fb);
            });
        }
    }

private:
    template <class F>
    void Field(const std::string& name, const F& a, const F& b) {
        if constexpr (k230r::Record<F>) {
            Compare(name, a, b);
        } else if constexpr (IsStdArray<F>::value) {
            if constexpr (k230r::Record<typename F::value_type>) {
                for (std::size_t i = 0; i < a.size(); ++i) Compare(name, a[i], b[i]);
            } else if (!(a == b)) {
                Note(name, "");
            }
        } else if constexpr (IsFixedText<F>::value) {
            if (TrimFixedView(a.view()) != TrimFixedView(b.view())) Note(name, FixedTextUtf8(a) + " | " + FixedTextUtf8(b));
        } else if (!(a == b)) {
            if constexpr (std::is_arithmetic_v<F>) {
                std::ostringstream out;
                out.precision(17);
                out << +a << " | " << +b;
                Note(name, out.str());
            } else {
                Note(name, "");
            }
        }
    }
    void Note(const std::string& name, const std::string& values) {
        example.emplace(name, entry + ": " + values);
    }
};

// What the list files do not carry, each with the rule that says so. Some of it only a
// configuration's own data keeps: that comes back when the files are imported into it.
struct NotCarried {
    const char* field;
    const char* why;
    bool keptInItsOwn = false;
};

const std::vector<NotCarried>& NotCarriedFields() {
    static const std::vector<NotCarried> fields = {
        {"Channels.simplex", "channel file: simplex and TDMA come from the DMR mode column (mode 0 gives simplex 1)"},
        {"Channels.Dec_DCS", "channel file: the tone text carries only the tone in use; the others read back as 0"},
        {"Channels.Enc_DCS", "channel file: as Dec_DCS"},
        {"Channels.Radio_Call_ID", "channel file: the radio's contact slot is carried by no file; a read sets -1"},
        {"Channels.Spare_Int2", "channel file: as Radio_Call_ID"},
        {"Contacts.MyFriend", "contact file: the friend marks follow the configuration's friends list", true},
        {"AesKeys.Key", "key files: no key text leaves the program", true},
        {"Arc4Keys.Key", "key files: as AES keys", true},
        {"Arc4Keys.KeyID", "key files: written as their header alone", true},
        {"UhfAutoRep", "repeater offset file: the UHF and VHF choices are settings; the import keeps them", true},
        {"VhfAutoRep", "repeater offset file: as UhfAutoRep", true},
    };
    return fields;
}

// What a test of lists backed up and restored with the dialogs' commands needs.
class ListBackups : public KindFiles {
protected:
    ListDialogServices Services() { return ListDialogServices{*cfg_, store_->ChannelTemplate, *lang_, *ansi_, notifier, dialogs}; }

    // The fields of the lists the files carry that differ, each with the first entry where it does.
    static std::map<std::string, std::string> DifferingFields(const DataSet& a, const DataSet& b) {
        FieldDiff diff;
        const auto table = [&](const std::string& name, const auto& ta, const auto& tb) {
            for (std::size_t i = 0; i < ta.size(); ++i) {
                diff.entry = std::to_string(i + 1);
                diff.Compare(name, ta[i], tb[i]);
            }
        };
        table("Channels", a.ChannelList, b.ChannelList);
        table("RadioIDs", a.RadioIDList, b.RadioIDList);
        table("Zones", a.ZoneList, b.ZoneList);
        table("ScanLists", a.ScanLists, b.ScanLists);
        table("AddressBook", a.AddressBookList, b.AddressBookList);
        table("TalkGroups", a.TalkGroupList, b.TalkGroupList);
        table("Messages", a.PrefabSmsList, b.PrefabSmsList);
        table("FM", std::span(a.FMChannelList).first(kFmChannels - 1), std::span(b.FMChannelList).first(kFmChannels - 1));
        table("RxGroups", a.RxGroupLists, b.RxGroupLists);
        table("FiveToneIds", a.RadioSettings.FiveTone.Info, b.RadioSettings.FiveTone.Info);
        table("TwoToneEncodes", a.RadioSettings.TwoTone.Inf, b.RadioSettings.TwoTone.Inf);
        table("DtmfCodes", a.RadioSettings.Dtmf.EncInfo, b.RadioSettings.Dtmf.EncInfo);
        table("QuickCalls", a.RadioSettings.OneKey.Q_Call, b.RadioSettings.OneKey.Q_Call);
        table("StateInfos", a.RadioSettings.OneKey.S_Content, b.RadioSettings.OneKey.S_Content);
        table("OneTouch", a.RadioSettings.OneKey.OneKeys, b.RadioSettings.OneKey.OneKeys);
        table("Contacts", a.DigitalContactList, b.DigitalContactList);
        table("RoamingChannels", a.RoamingChannelList, b.RoamingChannelList);
        table("RoamingZones", a.RoamingZoneList, b.RoamingZoneList);
        diff.Compare("Aprs", a.AprsSettings, b.AprsSettings);
        table("GpsZones", a.GpsZoneList, b.GpsZoneList);
        table("AesKeys", a.AesKeyList, b.AesKeyList);
        table("Arc4Keys", a.Arc4KeyList, b.Arc4KeyList);
        for (std::size_t i = 0; i < a.AutoRepeaterOffsetList.size(); ++i) {
            diff.entry = std::to_string(i + 1);
            diff.Compare("RepeaterOffsets", a.AutoRepeaterOffsetList[i], b.AutoRepeaterOffsetList[i]);
        }
        diff.entry = "-";
        diff.Compare("UhfAutoRep", a.RadioSettings.Optional.UhfAutoRep, b.RadioSettings.Optional.UhfAutoRep);
        diff.Compare("VhfAutoRep", a.RadioSettings.Optional.VhfAutoRep, b.RadioSettings.Optional.VhfAutoRep);
        return diff.example;
    }

    static std::string Listed(const std::map<std::string, std::string>& fields) {
        std::ostringstream out;
        for (const auto& [name, example] : fields) out << name << " (entry " << example << ")\n";
        return out.str();
    }

    void StartFrom(const DataSet& data) {
        cfg_->work = data;
        GetCurAllData(*cfg_);
    }

    testing::QueuedFileDialogs dialogs;
};

class BackupRoundTrip : public ListBackups {
protected:
    static void SetUpTestSuite() {
        ListBackups::SetUpTestSuite();
        cfg_->BandText = "UHF{400 - 480 MHz}";
        ScriptedNotifier quiet;
        ParseBandString(*cfg_, quiet);
        InitNewData(*cfg_, *store_);
        original_ = BackedUpSet(cfg_->work, store_->ChannelTemplate).release();
    }
    static void TearDownTestSuite() {
        delete original_;
        original_ = nullptr;
        ListBackups::TearDownTestSuite();
    }
    static inline DataSet* original_ = nullptr;
};

TEST_F(BackupRoundTrip, EveryListComesBackIntoANewConfigurationAndChangesNothingInItsOwn) {
    StartFrom(*original_);
    // Export all, with the list of list files.
    std::filesystem::create_directories(Path("all"));
    dialogs.answers = {Path("all") / "backup.LST"};
    ASSERT_TRUE(ExportDialogModel(Services()).Command_List());
    ASSERT_EQ(notifier.texts().back(), "Export Complete!");
    // Kind by kind.
    {
        ExportDialogModel ex(Services());
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            ex.TextBox1[static_cast<std::size_t>(kind)] = (Path("each") / ("kind" + std::to_string(kind) + ".csv")).string();
        }
        std::filesystem::create_directories(Path("each"));
        ASSERT_TRUE(ex.Command_Export());
    }

    const auto expectCarried = [&](const char* how, bool itsOwn) {
        SCOPED_TRACE(how);
        std::set<std::string> allowed;
        for (const NotCarried& n : NotCarriedFields()) {
            if (!(itsOwn && n.keptInItsOwn)) allowed.insert(n.field);
        }
        std::map<std::string, std::string> unexpected;
        for (const auto& [field, example] : DifferingFields(*original_, cfg_->work)) {
            if (!allowed.contains(field)) unexpected.emplace(field, example);
        }
        EXPECT_TRUE(unexpected.empty()) << Listed(unexpected);
    };

    // Into a new configuration: all at once, then kind by kind. The new configuration's alarm
    // channels, which no list file carries, name channels the files replaced.
    const std::vector<std::string> alarms = {Text(99019) + "," + Text(30200) + ":Channel 1",
                                             Text(99019) + "," + Text(30201) + ":Channel 2"};
    InitNewData(*cfg_, *store_);
    notifier.clear();
    dialogs.answers = {Path("all") / "backup.LST"};
    {
        ImportDialogModel im(Services());
        ASSERT_TRUE(im.Command_List());
        EXPECT_EQ(im.ConflictLines(), alarms);
    }
    const std::string question = (Path("all") / "backup.LST").string() + "\r\n" + Text(29105);
    EXPECT_EQ(notifier.texts(), (std::vector<std::string>{question, "Import Complete!", Text(99011)}));
    expectCarried("the list of list files", false);

    InitNewData(*cfg_, *store_);
    notifier.clear();
    {
        ImportDialogModel im(Services());
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            im.TextBox1[static_cast<std::size_t>(kind)] = (Path("each") / ("kind" + std::to_string(kind) + ".csv")).string();
        }
        ASSERT_TRUE(im.Command_Import());
        EXPECT_EQ(im.ConflictLines(), alarms);
    }
    EXPECT_EQ(notifier.texts(), (std::vector<std::string>{"Import Complete!", Text(99011)}));
    expectCarried("kind by kind", false);

    // Into the configuration the files came from: nothing changes.
    StartFrom(*original_);
    notifier.clear();
    dialogs.answers = {Path("all") / "backup.LST"};
    ASSERT_TRUE(ImportDialogModel(Services()).Command_List());
    EXPECT_EQ(notifier.texts(), (std::vector<std::string>{question, "Import Complete!"}));
    expectCarried("into its own configuration", true);
}

// A file of every kind with an entry-number column, a row deleted and the others in reverse
// order, read back into the configuration it came from: every row lands on its own entry, which
// keeps its own values (references to the entry whose row went may change, and are told).
TEST_F(BackupRoundTrip, RowsDeletedOrReorderedLandOnTheirOwnEntriesInEveryKind) {
    StartFrom(*original_);
    ListLineSplitter split;
    // A row's number and the two values after it.
    const auto own = [&](const std::u16string& row) {
        split.SplitListLine(row);
        return std::array<std::u16string, 3>{split.ListLineFields[0], split.ListLineFields[1], split.ListLineFields[2]};
    };
    // The row of each used entry, in entry order.
    const auto writtenRows = [&](int kind) {
        std::vector<std::u16string> rows;
        for (long entry = 1; entry <= GetListFileCapacity(kind); ++entry) {
            std::u16string row = GetListFileRow(Codecs(), *texts_, *cfg_, kind, entry);
            if (!row.empty()) rows.push_back(std::move(row));
        }
        return rows;
    };
    const auto rowsOf = [&](const std::vector<std::u16string>& written) {
        std::vector<std::array<std::u16string, 3>> rows;
        for (const std::u16string& row : written) rows.push_back(own(row));
        return rows;
    };
    for (int kind = 0; kind <= list_kind::RoamingZones; ++kind) {
        SCOPED_TRACE(kind);
        const std::vector<std::u16string> written = writtenRows(kind);
        ASSERT_GT(written.size(), 2u);
        // The middle row deleted, the others from the last to the first.
        const std::size_t gone = written.size() / 2;
        std::string file = ansi_->Encode(GetListFileHeader(Codecs(), *texts_, *cfg_, kind)) + "\r\n";
        for (std::size_t i = written.size(); i-- > 0;) {
            if (i != gone) file += ansi_->Encode(written[i]) + "\r\n";
        }
        std::vector<std::array<std::u16string, 3>> rows = rowsOf(written);
        const std::array<std::u16string, 3> deleted = rows[gone];
        rows.erase(rows.begin() + static_cast<long>(gone));
        const std::vector<std::string> report = ImportForReport(kind, file);
        for (const std::string& line : report) {
            EXPECT_FALSE(line.starts_with(Text(99035) + ",") || line.starts_with(Text(99036) + ",")) << line;
        }
        // A kind that writes every entry writes the one whose row went as a new one.
        std::vector<std::array<std::u16string, 3>> back = rowsOf(writtenRows(kind));
        std::erase_if(back, [&](const std::array<std::u16string, 3>& row) { return row[0] == deleted[0]; });
        EXPECT_TRUE(back == rows) << back.size() << " rows back of " << rows.size();
    }
}

// ---- Any text, in every text column ----------------------------------------------------------

// Random texts of what a user may put in a text: quotes anywhere (at both ends, doubled, before a
// line break), commas, blanks, line breaks (CR LF, LF, CR) and letters of the code page. A text
// that names an entry others refer to carries a tag of its own, so that names stay distinct.
class RandomTexts {
public:
    explicit RandomTexts(std::uint32_t seed) : rng_(seed) {}

    // A text of at most `length` characters; `tagged`: with a tag no other text has.
    std::u16string Next(std::size_t length, bool tagged) {
        const std::u16string tag = tagged ? u"#" + Utf8ToUtf16(std::to_string(++tags_)) : std::u16string();
        const std::size_t room = length - std::min(length, tag.size());
        std::u16string before = Piece(Uniform(room));
        std::u16string after = Piece(room - before.size());
        if (!tagged && before.empty()) return after;
        return before + tag + after;
    }

private:
    std::size_t Uniform(std::size_t most) { return std::uniform_int_distribution<std::size_t>(0, most)(rng_); }
    // Up to `room` characters, a quote more likely at either end.
    std::u16string Piece(std::size_t room) {
        static const std::u16string_view kTokens[] = {u"\"", u"\"\"", u",", u" ", u"  ", u"\r\n", u"\n", u"\r",
                                                      u"\"\r\n", u"\"\"\n", u"\" \r\n", u"a", u"Z", u"7", u"\u00e4",
                                                      u"\u00df", u"\u00e9", u"\u20ac", u"\u00d6", u"x, \"y\""};
        std::u16string text;
        const std::size_t want = Uniform(room);
        if (want > 0 && Uniform(3) == 0) text += u'"';
        while (text.size() < want) {
            const std::u16string_view token = kTokens[Uniform(std::size(kTokens) - 1)];
            if (text.size() + token.size() > want) break;
            text += token;
        }
        if (text.size() < want && Uniform(3) == 0) text += u'"';
        return text;
    }
    std::mt19937 rng_;
    long tags_ = 0;
};

// A new configuration with a few entries of every list that has a text, each text random, and
// references between them as a user's; `expected` is the same with each text as the import keeps
// it. What the import itself drops by rule, by column:
// - every value: the blanks at both of its ends (each value is trimmed before it is read);
// - every text is held to its field's length and to letters of the code page here, so nothing is
//   cut and nothing becomes "?";
// - no name of a talk group or roaming channel holds "|" (their boxes refuse it; their lists' files
//   join member names with it).
struct TextSets {
    DataSetPtr original;
    DataSetPtr expected;
};

TextSets RandomTextSets(const DataSet& fresh, const ChannelData& newChannel, std::uint32_t seed) {
    constexpr int kEntries = 24;  // as many as the 2-tone list holds
    TextSets sets{NewDataSet(fresh), nullptr};
    DataSet& d = *sets.original;
    for (int i = 0; i < kEntries; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const int next = (i + 1) % kEntries;
        d.RadioIDList[n].Valid = 1;
        d.RadioIDList[n].Code = 1000 + i;
        ContactData& t = d.TalkGroupList[n];
        t.Valid = 1;
        t.Code = 100 + i;
        t.Call_Type = 1;  // receive group lists take group calls
        t.Ring = 0;
        ContactData& c = d.DigitalContactList[n];
        c.Valid = 1;
        c.Code = 2000 + i;
        c.Call_Type = 0;
        c.MyFriend = 0;
        ChannelData& ch = d.ChannelList[n];
        ch = newChannel;
        ch.ID = static_cast<Integer>(i + 1);
        ch.Valid = 1;
        ch.RX_Fre = 430.0 + i * 0.1;
        ch.Type = static_cast<Integer>(i % 2);
        ch.DmrMode = DmrModeFromPair(ch.simplex, ch.TDMA);
        ch.Call_ID_Index = i;
        ch.Own_ID = static_cast<Integer>(i);
        ch.ScanList = static_cast<Integer>(i);
        ch.GroupID = static_cast<Integer>(i + 1);
        ch.CurRoamZone = static_cast<Byte>(i + 1);
        ZoneData& z = d.ZoneList[n];
        z.Valid = 1;
        z.CHs = 2;
        z.CH_Index.fill(-1);
        z.CH_Index[0] = static_cast<Integer>(i);
        z.CH_Index[1] = static_cast<Integer>(next);
        z.CurWorkCH = static_cast<Integer>(i);
        z.CurWorkCH_Sub = static_cast<Integer>(next);
        ScanListData& l = d.ScanLists[n];
        l.Valid = 1;
        l.CHs = 2;
        l.CH_Index.fill(-1);
        l.CH_Index[0] = static_cast<Integer>(i);
        l.CH_Index[1] = static_cast<Integer>(next);
        AddressBookData& a = d.AddressBookList[n];
        a.Valid = 1;
        SetFixedText(a.CallID, std::to_string(5550 + i));
        a.Num = 4;
        d.PrefabSmsList[n].Valid = 1;
        RxGroupListData& g = d.RxGroupLists[n];
        g.Valid = 1;
        g.G_Count = 2;
        g.ContactID.fill(-1);
        g.ContactID[0] = i;
        g.ContactID[1] = next;
        FiveToneIdData& five = d.RadioSettings.FiveTone.Info[n];
        five.Valid = 1;
        five.ToneLong = 70;
        SetFixedText(five.Tones, "12345");
        five.ToneCount = 5;
        TwoToneEncodeData& two = d.RadioSettings.TwoTone.Inf[n];
        two.Valid = 1;
        two.FirstTone = 321.7 + i;
        two.SecondTone = 928.1 + i;
        d.RadioSettings.OneKey.S_Content[n].Valid = 1;
        RoamingChannelData& r = d.RoamingChannelList[n];
        r.Valid = 1;
        r.RX_Freq = 431.0 + i * 0.025;
        r.TX_Freq = r.RX_Freq + 5.0;
        r.CC = 1;
        r.Slot = 0;
        RoamingZoneData& rz = d.RoamingZoneList[n];
        rz.Valid = 1;
        rz.RomaCH_Count = 2;
        rz.RomaCH_Index.fill(-1);
        rz.RomaCH_Index[0] = static_cast<Integer>(i);
        rz.RomaCH_Index[1] = static_cast<Integer>(next);
    }
    sets.expected = NewDataSet(d);

    RandomTexts random(seed);
    DataSet& e = *sets.expected;
    const auto text = [&]<std::size_t N>(FixedText<N>& original, FixedText<N>& expected, bool tagged) {
        const std::u16string value = random.Next(N, tagged);
        SetFixedText(original, std::u16string_view(value));
        SetFixedText(expected, TrimFixedViewBoth(value));
    };
    for (std::size_t n = 0; n < kEntries; ++n) {
        text(d.RadioIDList[n].Name, e.RadioIDList[n].Name, true);
        for (auto field : {&ContactData::Name, &ContactData::Prov, &ContactData::Country, &ContactData::Remarks}) {
            text(d.TalkGroupList[n].*field, e.TalkGroupList[n].*field, field == &ContactData::Name);
            text(d.DigitalContactList[n].*field, e.DigitalContactList[n].*field, false);
        }
        text(d.TalkGroupList[n].City, e.TalkGroupList[n].City, false);
        text(d.TalkGroupList[n].CallSign, e.TalkGroupList[n].CallSign, false);
        text(d.DigitalContactList[n].City, e.DigitalContactList[n].City, false);
        text(d.DigitalContactList[n].CallSign, e.DigitalContactList[n].CallSign, false);
        text(d.ChannelList[n].Name, e.ChannelList[n].Name, true);
        text(d.ZoneList[n].ZoneName, e.ZoneList[n].ZoneName, true);
        text(d.ScanLists[n].Name, e.ScanLists[n].Name, true);
        text(d.AddressBookList[n].CBName, e.AddressBookList[n].CBName, false);
        text(d.PrefabSmsList[n].Context, e.PrefabSmsList[n].Context, true);  // an empty text is no message
        text(d.RxGroupLists[n].G_Name, e.RxGroupLists[n].G_Name, true);
        text(d.RadioSettings.FiveTone.Info[n].ToneShow, e.RadioSettings.FiveTone.Info[n].ToneShow, false);
        text(d.RadioSettings.TwoTone.Inf[n].ToneShow, e.RadioSettings.TwoTone.Inf[n].ToneShow, false);
        text(d.RadioSettings.OneKey.S_Content[n].Content, e.RadioSettings.OneKey.S_Content[n].Content, true);
        text(d.RoamingChannelList[n].WCName, e.RoamingChannelList[n].WCName, true);
        text(d.RoamingZoneList[n].Name, e.RoamingZoneList[n].Name, true);
        text(d.AprsSettings.RxFilter[n].CallSign, e.AprsSettings.RxFilter[n].CallSign, false);
    }
    AprsSettingsData& a = d.AprsSettings;
    AprsSettingsData& b = e.AprsSettings;
    text(a.DestAdd, b.DestAdd, false);
    text(a.SourceAdd, b.SourceAdd, false);
    text(a.GateAdd, b.GateAdd, false);
    text(a.GpsTable, b.GpsTable, false);
    text(a.GpsIcon, b.GpsIcon, false);
    text(a.AprsTxText, b.AprsTxText, false);
    NoteAllListsEdited(d);
    NoteAllListsEdited(e);
    return sets;
}

class TextRoundTrip : public ListBackups {};

TEST_F(TextRoundTrip, AnyTextInEveryTextColumnComesBackWhole) {
    constexpr std::uint32_t kSeeds = 3;  // over 600 texts each
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        InitNewData(*cfg_, *store_);
        const TextSets sets = RandomTextSets(cfg_->work, store_->ChannelTemplate, seed);
        StartFrom(*sets.original);
        const auto folder = Path("texts" + std::to_string(seed));
        std::filesystem::create_directories(folder);
        dialogs.answers = {folder / "texts.LST"};
        ASSERT_TRUE(ExportDialogModel(Services()).Command_List());
        ASSERT_EQ(notifier.texts().back(), "Export Complete!");

        InitNewData(*cfg_, *store_);
        notifier.clear();
        dialogs.answers = {folder / "texts.LST"};
        ASSERT_TRUE(ImportDialogModel(Services()).Command_List());
        EXPECT_EQ(notifier.texts().at(1), "Import Complete!");
        // Unused entries carry nothing a file holds: the import leaves its staging's defaults there.
        const auto forgetUnused = [](DataSet& d) {
            const auto table = [](auto& entries) {
                for (auto& entry : entries) {
                    if (entry.Valid <= 0) entry = std::remove_reference_t<decltype(entry)>{};
                }
            };
            table(d.ChannelList), table(d.RadioIDList), table(d.ZoneList), table(d.ScanLists);
            table(d.AddressBookList), table(d.TalkGroupList), table(d.PrefabSmsList), table(d.RxGroupLists);
            table(d.RadioSettings.FiveTone.Info), table(d.RadioSettings.TwoTone.Inf);
            table(d.RadioSettings.OneKey.S_Content), table(d.DigitalContactList), table(d.RoamingChannelList);
            table(d.RoamingZoneList), table(d.FMChannelList);
        };
        forgetUnused(*sets.expected);
        forgetUnused(cfg_->work);
        std::map<std::string, std::string> unexpected;
        std::set<std::string> allowed;
        for (const NotCarried& n : NotCarriedFields()) allowed.insert(n.field);
        for (const auto& [field, example] : DifferingFields(*sets.expected, cfg_->work)) {
            if (!allowed.contains(field)) unexpected.emplace(field, example);
        }
        EXPECT_TRUE(unexpected.empty()) << Listed(unexpected);
    }
}

}  // namespace
}  // namespace k230r

// List files at the sizes users reach. Targets (Release): 4002 channels exported <= 30 ms, imported
// and committed <= 200 ms, and with 250 zones of 250 members, every name holding "|", <= 270 ms;
// 200000 lines of a ten-value kind read <= 230 ms, and as many whose last
// text holds a quote before a line break cut into lines and split (each line read strictly once
// more) <= 130 ms; 10000 lines of one name read and renamed <= 80 ms; two channels of one name of
// 1000, 10000 or 80000 characters read and the second renamed <= 10 ms each (about 2 ms at 1000
// characters and 3 ms at 80000: the file's reading and the channels' staging); in same-name mode,
// 4000 channels of one name and 250 zones of 250 of them imported back <= 250 ms; a commit with every table
// full <= 250 ms, and with every name it looks for missing (its report full) <= 90 ms; the
// hand-made member values of P = 250 to 2000 pieces within 2 x the plain file as long, both <= 170 ms
// at P = 2000. How a file without a byte-order mark is read: its weighing takes time in step with
// the file, and a reading far ahead settles it within a value too: a value of N "•" (UTF-8, read in
// the Cyrillic code page as "вЂў", four characters weighed for each) <= 40 ns a "•" at every N,
// <= 15 ms at N = 320000 (1 MB), within 5 x the decoding of the same bytes as UTF-8 (the floor);
// a value of 1 MB of Western or Chinese text <= 5 ms; files whose readings stay near to their end
// (a lone "é" every other row) <= 40 ns a row at 200000 rows; the 200000 contacts of a file in each
// edition's language (Russian, Western, Simplified and Traditional Chinese as UTF-8, GBK names whose
// bytes are UTF-8 too) are read (with their real columns) within 1.25 x the same bytes after a
// byte-order mark (UTF-8) or made no UTF-8 by a byte (GBK), which are read without weighing (the
// floor), and the weighing takes at most a tenth of the read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench_folder.h"
#include "core/model/bands.h"
#include "core/model/channel_template.h"
#include "core/model/new_data.h"
#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"
#include "core/text/text_file_reading.h"
#include "exchange/list_file.h"
#include "exchange/list_import.h"
#include "exchange/list_values.h"

namespace k230r {
namespace {

class QuietUser final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Yes; }
};

// ID, Type, Name and six more values of a contact; a line of the file holds ten with its number.
class ContactColumns final : public ListKindCodec {
public:
    explicit ContactColumns(bool talkGroups) : talkGroups_(talkGroups) {}
    void Header(ListRowWriter&, const ListTexts&, const Configuration&) const override {}
    bool Row(ListRowWriter&, const ListTexts&, const Configuration&, long) const override { return false; }
    const WordTable& Titles() const override {
        static const WordTable titles = [] {
            WordTable t = {{0, {WordPiece{0, "No."}}}};
            for (int n = 1; n <= 9; ++n) t.push_back({n, {WordPiece{0, "C" + std::to_string(n)}}});
            return t;
        }();
        return titles;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const std::span<ContactData> table = talkGroups_ ? std::span<ContactData>(im.Staging().TalkGroupList)
                                                         : std::span<ContactData>(im.Staging().DigitalContactList);
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        ContactData& c = table[static_cast<std::size_t>(entry - 1)];
        if (column == 1) {
            const WholeValue v = ReadWholeValue(text, 0, 16777215);
            if (!v.value) return false;
            c.Code = static_cast<Long>(*v.value);
        } else if (column == 3) {
            SetFixedText(c.Name, text.substr(0, 16));
            c.Valid = 1;
        } else if (column == 4) {
            SetFixedText(c.City, text.substr(0, 15));
        }
        return true;
    }

private:
    bool talkGroups_;
};

struct World {
    World()
        : paths{K230R_SOURCE_DIR, folder.path, folder.path},
          texts(paths),
          listTexts(texts),
          store(paths) {
        cfg.BandText = GetBandText(0);
        ParseBandString(cfg, user);
        InitNewData(cfg, store);
        for (int i = 0; i < kChannels; ++i) {
            ChannelData& c = cfg.work.ChannelList[static_cast<std::size_t>(i)];
            c = NewChannelFromDefault(cfg, store.ChannelTemplate, i + 1, ansi);
            c.Valid = 1;
            c.RX_Fre = 430.0 + i * 0.0125;
            c.Dup = 1;
            c.Offset_Fre = 5.0;
            SetFixedText(c.Name, "Channel " + std::to_string(i + 1));
        }
        codecs = DefaultListKindCodecs();
        codecs[list_kind::TalkGroups] = &talkGroups;
        codecs[list_kind::DigitalContacts] = &contacts;
    }
    ListImportContext Context() { return {cfg, store.ChannelTemplate, listTexts, ansi, user, nullptr, codecs}; }

    bench::Folder folder;
    AppPaths paths;
    LanguageTexts texts;
    ListTexts listTexts;
    CodePageConverter ansi{kCodePageWestern};
    QuietUser user;
    ChannelTemplateStore store;
    Configuration cfg;
    ContactColumns talkGroups{true};
    ContactColumns contacts{false};
    ListKindCodecs codecs;
};

World& TheWorld() {
    static World w;
    return w;
}

void BM_ExportChannels(benchmark::State& state) {
    World& w = TheWorld();
    const auto path = w.folder.path / "channels.csv";
    for (auto _ : state) {
        if (!ExportToFile(ListExportContext{w.cfg, w.listTexts, w.ansi, w.user, w.codecs}, list_kind::Channels, path)) {
            state.SkipWithError("export failed");
        }
    }
}
BENCHMARK(BM_ExportChannels)->Unit(benchmark::kMillisecond);

void BM_ImportAndCommitChannels(benchmark::State& state) {
    World& w = TheWorld();
    const auto path = w.folder.path / "channels-in.csv";
    ExportToFile(ListExportContext{w.cfg, w.listTexts, w.ansi, w.user, w.codecs}, list_kind::Channels, path);
    for (auto _ : state) {
        ListImport im(w.Context());
        im.ResetListImport();
        im.ImportFromFile(list_kind::Channels, path);
        if (!im.CommitListImport() || im.ListHeaderOk[0] == 0) state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportAndCommitChannels)->Unit(benchmark::kMillisecond);

// 4000 channels whose names hold "|" and 250 zones of 250 of them each, exported by the program:
// every member value must be read whole to tell its members.
// The 4000 channels named `name(i)` and 250 zones of 250 of them, zone z holding channels
// (16 z + m) mod 4000, written by the export into the two files `files` names.
template <class Name>
std::pair<std::filesystem::path, std::filesystem::path> ChannelsAndFullZones(World& w, const std::string& files, Name name) {
    DataSet& d = w.cfg.work;
    for (std::size_t i = 0; i < kMemoryChannels; ++i) SetFixedText(d.ChannelList[i].Name, name(i));
    for (std::size_t z = 0; z < kZones; ++z) {
        ZoneData& zone = d.ZoneList[z];
        zone.Valid = 1;
        SetFixedText(zone.ZoneName, "Zone " + std::to_string(z + 1));
        zone.CHs = kZoneMembers;
        for (std::size_t m = 0; m < kZoneMembers; ++m) zone.CH_Index[m] = static_cast<Integer>((z * 16 + m) % kMemoryChannels);
        zone.CurWorkCH = zone.CH_Index[0];
        zone.CurWorkCH_Sub = zone.CH_Index[1];
    }
    const auto channels = w.folder.path / (files + "-channels.csv");
    const auto zones = w.folder.path / (files + "-zones.csv");
    const ListExportContext out{w.cfg, w.listTexts, w.ansi, w.user, w.codecs};
    ExportToFile(out, list_kind::Channels, channels);
    ExportToFile(out, list_kind::Zones, zones);
    return {channels, zones};
}

void BM_ImportChannelsAndFullZonesWithBars(benchmark::State& state) {
    World& w = TheWorld();
    const DataSetPtr kept = NewDataSet(w.cfg.work);
    const auto [channels, zones] =
        ChannelsAndFullZones(w, "bar", [](std::size_t i) { return "Ch|" + std::to_string(i + 1); });
    for (auto _ : state) {
        ListImport im(w.Context());
        im.ResetListImport();
        im.ImportFromFile(list_kind::Channels, channels);
        im.ImportFromFile(list_kind::Zones, zones);
        if (!im.CommitListImport() || im.ListHeaderOk[list_kind::Zones] == 0 || w.cfg.work.ZoneList[249].CHs != kZoneMembers) {
            state.SkipWithError("import failed");
        }
    }
    w.cfg.work = *kept;
}
BENCHMARK(BM_ImportChannelsAndFullZonesWithBars)->Unit(benchmark::kMillisecond);

// A hand-made pair of files: channels "A", "A|A" and two whose names are runs of P - 1 and P
// pieces "A", and 20 zones whose member value is P pieces "A". The member value reads two ways
// and more, so it is read a piece a member; each run of pieces is looked up as an entry stores
// names, 16 characters, so the reading grows with P and no faster. `bars` false gives the plain
// file as long: the channels' names hold "a" where the hand-made ones hold "|".
std::pair<std::string, std::string> HandMadeMemberFiles(World& w, int pieces, bool bars) {
    const DataSetPtr kept = NewDataSet(w.cfg.work);
    DataSet& d = w.cfg.work;
    for (ChannelData& c : d.ChannelList) c.Valid = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        d.ChannelList[i].Valid = 1;
        SetFixedText(d.ChannelList[i].Name, "@" + std::to_string(i));
    }
    for (std::size_t z = 0; z < kZones; ++z) d.ZoneList[z].Valid = 0;
    for (std::size_t z = 0; z < 20; ++z) {
        ZoneData& zone = d.ZoneList[z];
        zone.Valid = 1;
        SetFixedText(zone.ZoneName, "Zone " + std::to_string(z + 1));
        zone.CHs = 1;
        zone.CH_Index.fill(-1);
        zone.CH_Index[0] = 0;
        zone.CurWorkCH = 0;
        zone.CurWorkCH_Sub = 0;
    }
    const ListExportContext out{w.cfg, w.listTexts, w.ansi, w.user, w.codecs};
    const auto channelsPath = w.folder.path / "hand-channels.csv";
    const auto zonesPath = w.folder.path / "hand-zones.csv";
    ExportToFile(out, list_kind::Channels, channelsPath);
    ExportToFile(out, list_kind::Zones, zonesPath);
    w.cfg.work = *kept;
    const auto run = [&](int n, char bar) {
        std::string r = "A";
        for (int k = 1; k < n; ++k) r += std::string(1, bar) + "A";
        return r;
    };
    const auto replace = [](std::string text, const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    const char bar = bars ? '|' : 'a';
    std::string channels = *ReadWholeFile(channelsPath);
    channels = replace(channels, "\"@0\"", "\"A\"");
    channels = replace(channels, "\"@1\"", "\"" + run(2, bar) + "\"");
    channels = replace(channels, "\"@2\"", "\"" + run(pieces - 1, bar) + "\"");
    channels = replace(channels, "\"@3\"", "\"" + run(pieces, bar) + "\"");
    return {channels, replace(*ReadWholeFile(zonesPath), "\"@0\"", "\"" + run(pieces, '|') + "\"")};
}

void ImportMemberFiles(benchmark::State& state, bool bars) {
    World& w = TheWorld();
    const auto [channels, zones] = HandMadeMemberFiles(w, static_cast<int>(state.range(0)), bars);
    const DataSetPtr kept = NewDataSet(w.cfg.work);
    for (auto _ : state) {
        ListImport im(w.Context());
        im.ResetListImport();
        im.ImportFromBytes(list_kind::Channels, channels, "channels.csv");
        im.ImportFromBytes(list_kind::Zones, zones, "zones.csv");
        if (!im.CommitListImport() || im.ListHeaderOk[list_kind::Zones] == 0 || w.cfg.work.ZoneList[19].Valid == 0) {
            state.SkipWithError("import failed");
        }
        state.PauseTiming();
        w.cfg.work = *kept;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (channels.size() + zones.size())));
}

// Target (Release): the hand-made file within 2 x the plain file as long, for P = 250 to 2000;
// both grow with P in step.
void BM_ImportHandMadeMemberCells(benchmark::State& state) { ImportMemberFiles(state, true); }
BENCHMARK(BM_ImportHandMadeMemberCells)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
void BM_ImportPlainFileAsLong(benchmark::State& state) { ImportMemberFiles(state, false); }
BENCHMARK(BM_ImportPlainFileAsLong)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// `lastText`: the last value of every line, as our exporter writes it.
std::string ContactLines(int lines, bool oneName, const std::string& lastText = "y") {
    std::string file = "\"No.\",\"C1\",\"C2\",\"C3\",\"C4\",\"C5\",\"C6\",\"C7\",\"C8\",\"C9\"\r\n";
    for (int n = 1; n <= lines; ++n) {
        const std::string number = std::to_string(n);
        file += "\"" + number + "\",\"" + std::to_string(1000000 + n) + "\",\"Private\",\"" +
                (oneName ? std::string("TG") : "Name " + number) + "\",\"City\",\"CS\",\"State\",\"Country\",\"x\",\"" +
                lastText + "\"\r\n";
    }
    return file;
}

void BM_ReadContactLines(benchmark::State& state) {
    World& w = TheWorld();
    const std::string file = ContactLines(kDigitalContacts, false);
    for (auto _ : state) {
        ListImport im(w.Context());
        im.ResetListImport();
        im.ImportFromBytes(list_kind::DigitalContacts, file, "contacts.csv");
        benchmark::DoNotOptimize(im.Staging().DigitalContactList.back().Code);
    }
}
BENCHMARK(BM_ReadContactLines)->Unit(benchmark::kMillisecond);

// The reader and the splitter alone, over lines that each stop them at a quote before a line
// break inside a value: each such line is read strictly once more.
void BM_ReadLinesWithQuotesBeforeLineBreaks(benchmark::State& state) {
    World& w = TheWorld();
    const std::u16string text = w.ansi.Decode(ContactLines(kDigitalContacts, false, "Gate \"\"5\"\"\r\nNorth"));
    ListLineSplitter split;
    for (auto _ : state) {
        ListLineReader reader(text);
        long lines = 0;
        while (!reader.AtEnd()) {
            split.SplitListLine(reader.NextLine());
            lines += split.ListLineFieldCount == 10 ? 1 : 0;
        }
        if (lines != kDigitalContacts + 1 || reader.UnclearLine() != 0) state.SkipWithError("not read whole");
    }
}
BENCHMARK(BM_ReadLinesWithQuotesBeforeLineBreaks)->Unit(benchmark::kMillisecond);

void BM_RenameOneName(benchmark::State& state) {
    World& w = TheWorld();
    const std::string file = ContactLines(kTalkGroups, true);
    for (auto _ : state) {
        ListImport im(w.Context());
        im.ResetListImport();
        im.ImportFromBytes(list_kind::TalkGroups, file, "talkgroups.csv");
        if (TrimFixedString(im.Staging().TalkGroupList.back().Name) != u"TG9999") state.SkipWithError("not renamed");
    }
}
BENCHMARK(BM_RenameOneName)->Unit(benchmark::kMillisecond);

// Two channels of one name of N characters, the second renamed: the name is cut to what the
// field holds before a free name is looked for.
void BM_RenameLongName(benchmark::State& state) {
    World& w = TheWorld();
    const std::string name(static_cast<std::size_t>(state.range(0)), 'N');
    const std::string file = "\"No.\",\"" + w.texts.GetLangText(20001, "OTHER") + "\"\r\n\"1\",\"" + name +
                             "\"\r\n\"2\",\"" + name + "\"\r\n";
    for (auto _ : state) {
        ListImport im(w.Context());
        im.ResetListImport();
        im.ImportFromBytes(list_kind::Channels, file, "long.csv");
        if (TrimFixedString(im.Staging().ChannelList[1].Name) != u"NNNNNNNNNNNNNNN1") state.SkipWithError("not renamed");
    }
}
BENCHMARK(BM_RenameLongName)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

// Same-name mode: 4000 channels of one name, told apart by their frequencies, and 250 zones of 250
// of them, exported and imported back; each member is found by its name and frequencies.
void BM_ImportSameNameChannelsAndFullZones(benchmark::State& state) {
    World& w = TheWorld();
    const DataSetPtr kept = NewDataSet(w.cfg.work);
    DataSet& d = w.cfg.work;
    w.cfg.SameNameMode = 1;
    const auto [channels, zones] = ChannelsAndFullZones(w, "same", [](std::size_t) { return std::string("Same"); });
    const auto sameMembers = [&] {
        for (std::size_t z = 0; z < kZones; ++z) {
            const ZoneData& zone = d.ZoneList[z];
            if (zone.CHs != kZoneMembers || zone.CurWorkCH != zone.CH_Index[0] || zone.CurWorkCH_Sub != zone.CH_Index[1]) return false;
            for (std::size_t m = 0; m < kZoneMembers; ++m) {
                if (zone.CH_Index[m] != static_cast<Integer>((z * 16 + m) % kMemoryChannels)) return false;
            }
        }
        return true;
    };
    for (auto _ : state) {
        ListImport im(w.Context());
        im.ResetListImport();
        im.ImportFromFile(list_kind::Channels, channels);
        im.ImportFromFile(list_kind::Zones, zones);
        if (!im.CommitListImport() || !sameMembers()) state.SkipWithError("import failed");
    }
    w.cfg.SameNameMode = 0;
    w.cfg.work = *kept;
}
BENCHMARK(BM_ImportSameNameChannelsAndFullZones)->Unit(benchmark::kMillisecond);

void BM_CommitEveryTableFull(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        ListImport im(w.Context());
        im.ResetListImport();
        for (int k = 0; k < kListFileKinds; ++k) {
            im.ClearImportStaging(k);
            im.ListHeaderOk[static_cast<std::size_t>(k)] = 1;
        }
        DataSet& s = im.Staging();
        s.ChannelList = w.cfg.work.ChannelList;
        for (std::size_t i = 0; i < s.TalkGroupList.size(); ++i) {
            s.TalkGroupList[i].Valid = 1;
            s.TalkGroupList[i].Call_Type = 1;
            SetFixedText(s.TalkGroupList[i].Name, "TG " + std::to_string(i));
            im.Refs.ImportChannelContactName[i % kChannels] = u"TG " + Utf8ToUtf16(std::to_string(i));
        }
        for (std::size_t i = 0; i < s.DigitalContactList.size(); ++i) s.DigitalContactList[i].Valid = 1;
        for (std::size_t z = 0; z < kZones; ++z) {
            s.ZoneList[z].Valid = 1;
            for (std::size_t m = 0; m < kZoneMembers; ++m) {
                im.Refs.ImportZoneMemberRefs[z].Names[m + 2] = u"Channel " + Utf8ToUtf16(std::to_string((z * 16 + m) % 4000 + 1));
            }
        }
        for (std::size_t g = 0; g < kRxGroupLists; ++g) {
            s.RxGroupLists[g].Valid = 1;
            for (std::size_t m = 0; m < kRxGroupMembers; ++m) {
                im.Refs.ImportRxGroupMemberRefs[g].Names[m] = u"TG " + Utf8ToUtf16(std::to_string(g * 40 + m));
            }
        }
        state.ResumeTiming();
        if (!im.CommitListImport()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_CommitEveryTableFull)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every channel, zone and receive group list names talk groups and channels the import does not
// have: the member lines fill the report up to its limit and the rest are counted; every
// reference replaced and every list left out is still named.
void BM_CommitEveryNameMissing(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        ListImport im(w.Context());
        im.ResetListImport();
        for (const int k : {list_kind::Channels, list_kind::Zones, list_kind::RxGroupLists}) {
            im.ClearImportStaging(k);
            im.ListHeaderOk[static_cast<std::size_t>(k)] = 1;
        }
        DataSet& s = im.Staging();
        s.ChannelList = w.cfg.work.ChannelList;
        for (std::size_t i = 0; i < kChannels; ++i) {
            im.Refs.ImportChannelContactName[i] = u"Gone " + Utf8ToUtf16(std::to_string(i));
            im.Refs.ImportChannelRadioIdName[i] = u"Gone";
        }
        for (std::size_t z = 0; z < kZones; ++z) {
            s.ZoneList[z].Valid = 1;
            for (std::size_t m = 0; m < kZoneMembers; ++m) im.Refs.ImportZoneMemberRefs[z].Names[m + 2] = u"Gone";
        }
        for (std::size_t g = 0; g < kRxGroupLists; ++g) {
            s.RxGroupLists[g].Valid = 1;
            for (std::size_t m = 0; m < kRxGroupMembers; ++m) im.Refs.ImportRxGroupMemberRefs[g].Names[m] = u"Gone";
        }
        state.ResumeTiming();
        if (!im.CommitListImport() || im.Conflicts.ImportConflictLinesLeftOut() == 0) {
            state.SkipWithError("no full report");
        }
    }
}
BENCHMARK(BM_CommitEveryNameMissing)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- How a file without a byte-order mark is read ----------------------------------------------

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One value of N "•" in UTF-8, read in the Cyrillic code page ("вЂў" each): weighed, and the floor,
// the same bytes decoded as UTF-8, in the same iteration.
void BM_WeighRunOfSymbols(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::string run;
    for (std::size_t i = 0; i < n; ++i) run += "\xE2\x80\xA2";
    const std::string file = "\"No.\",\"Name\"\r\n\"1\",\"" + run + "\"\r\n";
    const CodePageConverter cyrillic(kCodePageCyrillic);
    TextFileReadingOf(cyrillic, "\xC3\xA9");  // the table of characters, built once for the process
    double floor = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::u16string text = DecodeTextFile(cyrillic, file, TextFileEncoding::Utf8);
        benchmark::DoNotOptimize(text.data());
        floor += MsSince(start);
        if (TextFileReadingOf(cyrillic, file).encoding != TextFileEncoding::Utf8) state.SkipWithError("not UTF-8");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / iterations;
    state.counters["ns_per_char"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WeighRunOfSymbols)->Arg(20000)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond);

// 200000 contacts as a spreadsheet saves the program's export (English titles), their texts in an
// edition's language: as UTF-8 (Russian, Western, Simplified and Traditional Chinese names), or in
// GBK whose bytes are UTF-8 too (Chinese names of a given character twice, "谢小小", the code page
// weighed against UTF-8 to the end of the settling).
struct ContactTexts {
    const char* what;
    int codePage;
    bool utf8;
    std::vector<const char16_t*> names;
    std::vector<const char16_t*> cities;
    const char16_t* state;
    const char16_t* country;
    const char16_t* remarks;
};
const ContactTexts kContactTexts[] = {
    {"Russian", kCodePageCyrillic, true,
     {u"Иванов Иван", u"Сочи–Адлер", u"«Эфир»", u"Петрова Анна", u"ЦентрЮг", u"Київ", u"Канал№1", u"Семёнов П."},
     {u"Москва", u"Ростов-на-Дону", u"Санкт-Петербург", u"Екатеринбург"}, u"Московская", u"Россия", u"Связь°"},
    {"Western", kCodePageWestern, true,
     {u"Müller Jürgen", u"Şahin Mehmet", u"Dvořák Jiří", u"O’Brien Seán", u"Lefèvre François", u"Smith John",
      u"Nowak Łukasz", u"Jensen Søren"},
     {u"München", u"Zürich", u"Kraków", u"Genève"}, u"Bayern", u"Deutschland", u"Relais 5°"},
    {"Simplified Chinese", kCodePageSimplifiedChinese, true,
     {u"张伟", u"王芳", u"李娜", u"刘洋", u"陈静", u"谢小小", u"欧阳娜娜", u"BG1ABC 张伟"},
     {u"北京", u"上海", u"广州", u"深圳"}, u"广东", u"中国", u"中继台"},
    {"Traditional Chinese", kCodePageTraditionalChinese, true,
     {u"陳志明", u"林淑芬", u"黃美玲", u"張家豪", u"李淑惠", u"王建宏", u"吳宗憲", u"BV2AB 陳志明"},
     {u"臺北", u"高雄", u"臺中", u"新竹"}, u"臺灣", u"中華民國", u"中繼台"},
    {"GBK that is UTF-8 too", kCodePageSimplifiedChinese, false,
     {u"谢小小", u"魏露露", u"魏梅梅", u"肖小梅", u"卢梅梅", u"毛露露", u"陆梅", u"魏小小"},
     {u"", u"", u"", u""}, u"", u"", u""},
};

std::string Contacts(World& w, const ContactTexts& t) {
    DataSet& d = w.cfg.work;
    for (std::size_t i = 0; i < kDigitalContacts; ++i) {
        ContactData& c = d.DigitalContactList[i];
        c.Valid = 1;
        c.Call_Type = 0;
        c.Code = static_cast<Long>(2500000 + i);
        SetFixedText(c.Name, std::u16string_view(t.names[i % t.names.size()]));
        SetFixedText(c.City, std::u16string_view(t.cities[i % t.cities.size()]));
        SetFixedText(c.CallSign, std::u16string_view(u"R3ABC"));
        SetFixedText(c.Prov, std::u16string_view(t.state));
        SetFixedText(c.Country, std::u16string_view(t.country));
        SetFixedText(c.Remarks, std::u16string_view(t.remarks));
    }
    std::u16string text =
        GetListFileHeader(DefaultListKindCodecs(), w.listTexts, w.cfg, list_kind::DigitalContacts) + u"\r\n";
    for (long entry = 1; entry <= kDigitalContacts; ++entry) {
        text +=
            GetListFileRow(DefaultListKindCodecs(), w.listTexts, w.cfg, list_kind::DigitalContacts, entry) + u"\r\n";
    }
    for (ContactData& c : d.DigitalContactList) c = ContactData{};
    return t.utf8 ? Utf16ToUtf8(text) : CodePageConverter(t.codePage).Encode(text);
}

// The read of that file (`weighed`) in its edition, against the same bytes after a byte-order mark
// (UTF-8) or as one byte beyond ASCII makes them no UTF-8 (the code page), which are read without
// weighing (the floor), in the same iteration; and the weighing alone, its share of the read.
void BM_ReadContactsWithoutMark(benchmark::State& state) {
    World& w = TheWorld();
    const ContactTexts& t = kContactTexts[state.range(0)];
    state.SetLabel(t.what);
    const CodePageConverter page(t.codePage);
    const std::string file = Contacts(w, t);
    const std::string floorFile = t.utf8 ? "\xEF\xBB\xBF" + file : file + "\"\x81\"\r\n";
    const TextFileEncoding expected = t.utf8 ? TextFileEncoding::Utf8 : TextFileEncoding::CodePage;
    const ListImportContext context{w.cfg, w.store.ChannelTemplate, w.listTexts, page, w.user};
    double floor = 0;
    double weighing = 0;
    double read = 0;
    for (auto _ : state) {
        for (const std::string* bytes : {&floorFile, &file}) {
            ListImport im(context);
            im.ResetListImport();
            const auto start = std::chrono::steady_clock::now();
            im.ImportFromBytes(list_kind::DigitalContacts, *bytes, "contacts.csv");
            (bytes == &file ? read : floor) += MsSince(start);
            if (im.Staging().DigitalContactList.back().Valid != 1) state.SkipWithError("not read whole");
        }
        const auto start = std::chrono::steady_clock::now();
        if (TextFileReadingOf(page, file).encoding != expected) state.SkipWithError("not read as saved");
        weighing += MsSince(start);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / iterations;
    state.counters["read_ms"] = read / iterations;
    state.counters["weighing_ms"] = weighing / iterations;
    state.counters["read_per_floor"] = read / floor;
    state.counters["weighing_share"] = weighing / read;
}
BENCHMARK(BM_ReadContactsWithoutMark)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

// The weighing alone of files whose texts read near both ways to their end, where no reading
// settles: N rows of one Chinese name whose GBK bytes are UTF-8 too, alone in a file of ASCII rows
// ("谢小小"; the other rows ASCII), and N rows of a lone "é" (UTF-8 "茅" in GBK): time in step with N.
void BM_WeighNearReadings(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const CodePageConverter gbk(kCodePageSimplifiedChinese);
    std::string file = "\"No.\",\"Name\"\r\n";
    for (std::size_t i = 0; i < n; ++i) {
        file += "\"" + std::to_string(i + 1) + "\",\"" + (i % 2 == 0 ? std::string("\xC3\xA9") : "Alpha " + std::to_string(i)) +
                "\"\r\n";
    }
    for (auto _ : state) benchmark::DoNotOptimize(TextFileReadingOf(gbk, file).utf8Odds);
    state.counters["ns_per_row"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_WeighNearReadings)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// One value of about N bytes of text in an edition's language, as UTF-8 without a mark: Western
// names with their accents and punctuation read in 1252, Chinese read in 936.
void BM_WeighLongValue(benchmark::State& state) {
    const bool chinese = state.range(1) != 0;
    state.SetLabel(chinese ? "Chinese in 936" : "Western in 1252");
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string piece = chinese ? "北京中继台　张伟 BG1ABC　上海 " : "Müller–Lüdenscheidt Café № 5 Ærøskøbing ";
    std::string run;
    while (run.size() < n) run += piece;
    const std::string file = "\"No.\",\"Name\"\r\n\"1\",\"" + run + "\"\r\n";
    const CodePageConverter page(chinese ? kCodePageSimplifiedChinese : kCodePageWestern);
    for (auto _ : state) {
        if (TextFileReadingOf(page, file).encoding != TextFileEncoding::Utf8) state.SkipWithError("not UTF-8");
    }
    state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(run.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WeighLongValue)->ArgsProduct({{250000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace k230r

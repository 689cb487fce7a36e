// Every file a program writes, opened by every other program: each edition and each language of
// the Russian edition's Set > Language, on each system, started as its user starts it, and an
// earlier version of the program (or the Windows program) on each system, which wrote every file
// in the system's code page, write a data file, each kind of list file, the whole set through its
// list of list files, the older model's export (.dcf) and the channel template (Default.ini); then
// every program opens or imports each of them, on the same system and on each other.
//
// The names are those a user of the language shown and a user of the system write; an earlier
// version wrote those its system's code page holds. What a reader makes of each value the file
// holds (what the writer itself reads back of it) is:
//   kept     it reads as written;
//   asked    the user was asked which reading of the file to take;
//   told     it reads otherwise, and a message or a line of the import's report names it;
//   misread  it reads otherwise, untold.
// Besides the names, the rest of each kind's entries (words, numbers, references by name) is one
// value per kind, named by nothing. The table of writer x reader x file kind is printed, with sums by
// file kind and by the writer's and the reader's system.
//
// CI runs the English and the Russian edition on an English system, each reading its own files,
// the other's and the earlier version's there. K230R_WHOLE_SWEEPS=1 runs every program, each
// reading every writer's files (K230R_SWEEP_SAMPLE=N: those of its system, the named cases' and N
// drawn among the other systems' writers for each reader; K230R_SWEEP_SHARD=i/n the i-th of n
// shares of the readers). Each program must read back its own files as it wrote them or say what
// it could not; once readers find a file's code page (kReadersFindTheCodePage), or with
// K230R_SWEEP_EXPECT_KEPT=1, every reader must too, told only of characters its code page in force
// lacks, and asked only about a file whose bytes read cleanly two ways.
#include <chrono>
#include <iostream>
#include <random>

#include "core/text/code_page.h"
#include "core/text/file_code_page.h"
#include "core/text/lang_text.h"
#include "editions_systems.h"
#include "exchange/every_value_set.h"
#include "exchange/kind_tables.h"

namespace k230r {
namespace {

using namespace editions;

// The files, in the table's order: the 23 kinds of list file, then these.
constexpr int kDataFile = kListFileKinds;
constexpr int kWholeSet = kListFileKinds + 1;
constexpr int kOldModel = kListFileKinds + 2;
constexpr int kTemplate = kListFileKinds + 3;
constexpr int kFiles = kListFileKinds + 4;

const char* FileName(int file) {
    static const char* const kNames[kFiles] = {
        "channels",  "radio IDs", "zones",     "scan lists", "address book", "talk groups", "messages",
        "FM",        "RX groups", "5-tone",    "2-tone",     "DTMF",         "quick calls", "state texts",
        "one-touch", "contacts",  "offsets",   "roam ch",    "roam zones",   "APRS",        "GPS zones",
        "AES keys",  "ARC4 keys", "data file", "whole set",  ".dcf",         "Default.ini"};
    return kNames[file];
}

// The kinds whose entries carry a name, the name's field, and whether it takes the system's
// users' names (else the language shown's).
struct NameField {
    int kind;
    const char* field;
    bool systems;
};
constexpr NameField kNameFields[] = {
    {list_kind::Channels, "Name", false},       {list_kind::RadioIds, "Name", true},
    {list_kind::Zones, "ZoneName", false},      {list_kind::ScanLists, "Name", true},
    {list_kind::AddressBook, "CBName", true},   {list_kind::TalkGroups, "Name", false},
    {list_kind::PrefabSms, "Context", false},   {list_kind::RxGroupLists, "G_Name", true},
    {list_kind::StateInfos, "Content", false},  {list_kind::DigitalContacts, "Name", true},
    {list_kind::RoamingChannels, "WCName", false}, {list_kind::RoamingZones, "Name", true},
};
const NameField* NameFieldOf(int kind) {
    for (const NameField& f : kNameFields) {
        if (f.kind == kind) return &f;
    }
    return nullptr;
}

// Calls f with the name field of the record, where it has the one `field` names.
template <class R, class F>
void WithName(R& record, const char* field, F f) {
    if constexpr (Record<std::remove_cvref_t<R>>) record.visit([&](const char* name, auto& value) {
        if constexpr (IsFixedText<std::remove_cvref_t<decltype(value)>>::value) {
            if (std::string_view(name) == field) f(value);
        }
    });
}

// The rest of a kind's entries, names left out, as one value: a digest of every field.
template <class T>
void Digest(const T& value, const char* skip, std::uint64_t& h) {
    const auto mix = [&](std::uint64_t x) { h = (h ^ x) * 1099511628211ull; };
    if constexpr (Record<T>) {
        value.visit([&](const char* name, const auto& field) {
            if (skip == nullptr || std::string_view(name) != skip) Digest(field, nullptr, h);
        });
    } else if constexpr (IsFixedText<T>::value) {
        for (const char16_t c : TrimFixedView(value)) mix(c);
        mix(0x10000);
    } else if constexpr (IsStdArray<T>::value) {
        for (const auto& e : value) Digest(e, skip, h);
    } else {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, std::min(sizeof value, sizeof bits));
        mix(bits);
    }
}

// Whether an entry is in use: its used flag set, where it has one. (What an unused entry holds is
// no user's value: a new data set leaves in it what was there before.)
template <class R>
bool Used(const R& record) {
    bool used = true;
    if constexpr (Record<R>) {
        record.visit([&](const char* name, const auto& value) {
            if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(value)>>) {
                if (std::string_view(name) == "Valid") used = value != 0;
            }
        });
    }
    return used;
}

// Where a value stands: an entry's name, or (entry -1) the rest of the kind's entries; the channel
// template's name is kind kTemplate.
using Place = std::pair<int, int>;

std::u16string ValueAt(DataSet& d, Place place) {
    const int kind = place.first, entry = place.second;
    const NameField* name = NameFieldOf(kind);
    std::u16string value;
    WithKindTables(kind, d, d, [&](auto table, auto) {
        if (entry >= 0) {
            if (name != nullptr && static_cast<std::size_t>(entry) < table.size() && Used(table[static_cast<std::size_t>(entry)])) {
                WithName(table[static_cast<std::size_t>(entry)], name->field,
                         [&](const auto& text) { value = TrimFixedString(text); });
            }
            return;
        }
        std::uint64_t h = 14695981039346656037ull;
        for (const auto& record : table) {
            if (Used(record)) Digest(record, name ? name->field : nullptr, h);
        }
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        value = Utf8ToUtf16(hex);
    });
    return value;
}

bool Ascii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// The names a writer gives: the language shown's or the system's, in the entries that have one.
void GiveNames(DataSet& d, const std::vector<std::string>& shown, const std::vector<std::string>& systems) {
    for (const NameField& f : kNameFields) {
        const auto& names = f.systems ? systems : shown;
        std::size_t next = 0;
        WithKindTables(f.kind, d, d, [&](auto table, auto) {
            for (auto& record : table) {
                WithName(record, f.field, [&](auto& text) {
                    if (next < names.size() && !TrimFixedView(text).empty()) {
                        SetFixedText(text, std::u16string_view(Utf8ToUtf16(names[next++])));
                    }
                });
            }
        });
    }
}

// The places of the names a writer gave, and of the rest of every kind.
std::vector<Place> PlacesOf(DataSet& d) {
    std::vector<Place> places;
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        places.push_back({kind, -1});
        const NameField* f = NameFieldOf(kind);
        if (f == nullptr) continue;
        WithKindTables(kind, d, d, [&](auto table, auto) {
            for (std::size_t i = 0; i < table.size(); ++i) {
                WithName(table[i], f->field, [&](const auto& text) {
                    if (!Ascii(TrimFixedView(text))) places.push_back({kind, static_cast<int>(i)});
                });
            }
        });
    }
    return places;
}

std::string PlaceLabel(Place place) {
    if (place.first == kTemplate) return "template name";
    return std::string(FileName(place.first)) + (place.second < 0 ? " (the rest)" : " " + std::to_string(place.second + 1));
}

// A writer: a program, or an earlier version on a system (the English edition, which writes in the
// system's code page, with only names that code page holds).
struct Writer {
    Combo combo;
    bool earlier = false;
    std::string Label() const { return earlier ? std::string("earlier @ ") + combo.system.lang : combo.Label(); }
};

// What a program made of one file: each value where it stood, and what it heard on the way.
struct Reading {
    std::map<Place, std::u16string> values;
    Heard heard;
    std::vector<std::string> saidWhenWritten;  // the writer's own messages at its save or export
    bool offered = true;
};

// What became of a file's values in one reader, by value.
struct Count {
    int kept = 0, asked = 0, told = 0, misread = 0;
    bool offered = true;
    void Add(const Count& c) {
        kept += c.kept;
        asked += c.asked;
        told += c.told;
        misread += c.misread;
    }
    std::string Cell() const {
        if (!offered) return "-";
        return std::to_string(kept) + "/" + std::to_string(asked) + "/" + std::to_string(told) + "/" + std::to_string(misread);
    }
};

// What a reader did with the files of one writer: a count by file, what became of each value
// ('k', 'a', 't', 'm'), and the lines that say why.
struct PairOutcome {
    std::array<Count, kFiles> counts;
    std::map<std::pair<int, Place>, char> outcomes;
    std::vector<std::string> notes;  // misread values, questions, values told though held
    int misreadFiles = 0, askedFiles = 0, askedNeedlessly = 0, toldHeld = 0;
};

// What a writer left: its files, what it gave, what it read back of each of its own files and
// what it made of them.
struct Made {
    fs::path folder;
    std::map<Place, std::u16string> given;
    std::array<Reading, kFiles> own;
    std::array<bool, kFiles> written{};
    // Whether the writer itself could not take back a file of a list kind (it said why): what the
    // rest of the kinds of that import hold (the references into the list refused among them), no
    // reader's reading is held to.
    bool refusedOwn = false;
    PairOutcome ownOutcome;
    fs::path KindsFolder() const { return folder / "kinds"; }
    fs::path List() const { return folder / "whole" / "lists.LST"; }
    fs::path DataFile() const { return folder / "job.rdt"; }
    fs::path OldModelFile() const { return folder / "job.dcf"; }
    fs::path Template() const { return folder / "Default.ini"; }
};

// The places of a file's values.
std::vector<Place> PlacesIn(const Made& m, int file) {
    std::vector<Place> places;
    for (const auto& [place, value] : m.given) {
        const bool in = file == kTemplate ? place.first == kTemplate
                                          : place.first != kTemplate && (file >= kListFileKinds || place.first == file);
        if (in) places.push_back(place);
    }
    return places;
}

// File > New, and what a new data set keeps of the one before forgotten, as if it had been saved
// so: the roaming channels and zones (what a file leaves them is then what it holds, not what the
// program read before).
void New(Seat& seat) {
    seat.New();
    for (DataSet* d : {&seat.program().cfg().work, &seat.program().cfg().file}) {
        d->RoamingChannelList.fill({});
        d->RoamingZoneList.fill({});
    }
}

// Reads every file `m` holds in the program of `seat`, each into a new data set.
std::array<Reading, kFiles> ReadAll(Seat& seat, const Made& m) {
    std::array<Reading, kFiles> r;

    const auto take = [&](int file, const Heard& heard) {
        r[file].heard = heard;
        for (const Place& place : PlacesIn(m, file)) r[file].values[place] = ValueAt(seat.program().cfg().work, place);
    };
    // The template first: the new data sets below are made from it, as they were in the writer.
    seat.Take();
    if (m.written[kTemplate]) {
        fs::copy_file(m.Template(), seat.TemplateFile(), fs::copy_options::overwrite_existing);
        New(seat);
        const std::u16string name = seat.TemplateName();
        r[kTemplate].heard = seat.Take();
        r[kTemplate].values[{kTemplate, 0}] = name;
    } else {
        r[kTemplate].offered = false;
    }
    const bool lists = seat.ListsOffered();
    // The older model's export into the new data set the template's reading made, then the others.
    bool fresh = m.written[kTemplate];
    for (const int file : {kOldModel, kDataFile, kWholeSet}) {
        if (!m.written[file] || (file == kWholeSet && !lists)) {
            r[file].offered = false;
            continue;
        }
        if (!fresh) New(seat);
        fresh = false;
        seat.Take();
        if (file == kDataFile) seat.Open(m.DataFile());
        if (file == kOldModel) seat.Open(m.OldModelFile());
        if (file == kWholeSet) seat.WholeSet(true, m.List());
        take(file, seat.Take());
    }
    // Every kind in one import: each kind's file is read on its own.
    if (lists && m.written[list_kind::Channels]) {
        New(seat);
        seat.Take();
        seat.EveryKind(true, m.KindsFolder());
        const Heard heard = seat.Take();
        for (int kind = 0; kind < kListFileKinds; ++kind) take(kind, heard);
    } else {
        for (int kind = 0; kind < kListFileKinds; ++kind) r[kind].offered = false;
    }
    return r;
}

// Whether the bytes read cleanly two ways: in two of the program's code pages, or in one and as
// UTF-8, with no byte-order mark to say which.
bool ReadsTwoWays(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark) || std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; })) {
        return false;
    }
    static const auto converters = [] {
        std::vector<std::unique_ptr<CodePageConverter>> c;
        for (const int cp : {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese, kCodePageTraditionalChinese}) {
            c.push_back(std::make_unique<CodePageConverter>(cp));
        }
        return c;
    }();
    int clean = IsUtf8(bytes) ? 1 : 0;
    for (const auto& c : converters) {
        if (!c->Decodes(bytes)) continue;
        const std::u16string text = c->Decode(bytes);
        if (std::none_of(text.begin(), text.end(), [](char16_t u) { return u >= 0x80 && u < 0xA0; })) ++clean;
    }
    return clean >= 2;
}

// Whether a question the reader asked about a file had a cause: a list file's bytes (or, for the
// whole set, those of one of its files) read cleanly two ways. A data file, the older model's
// export and the template hold their texts among other bytes: any question about them counts.
bool QuestionHasCause(const Made& m, int file) {
    if (file < kListFileKinds) return ReadsTwoWays(ReadWholeFile(Seat::KindFile(m.KindsFolder(), file)).value_or(""));
    if (file != kWholeSet) return true;
    for (const auto& entry : fs::directory_iterator(m.List().parent_path())) {
        if (ReadsTwoWays(ReadWholeFile(entry.path()).value_or(""))) return true;
    }
    return false;
}

// Sorts each value of each file `m` holds by what `reader`, whose code page in force is `inForce`,
// made of it.
PairOutcome Classify(const Made& m, const std::array<Reading, kFiles>& got, Seat& reader, const CodePageConverter& inForce,
                     const std::string& pair, bool own) {
    PairOutcome out;
    for (int file = 0; file < kFiles; ++file) {
        const Reading& r = got[file];
        Count& c = out.counts[file];
        if (!r.offered || !m.own[file].offered) {
            c.offered = false;
            continue;
        }
        // The questions about this file: for a list of a kind, those that name its file or none.
        std::vector<const ShownMessage*> questions;
        for (const ShownMessage& msg : r.heard.messages) {
            if (!reader.ReadingQuestion(msg)) continue;
            if (file < kListFileKinds) {
                bool namesAny = false, namesThis = false;
                for (int kind = 0; kind < kListFileKinds; ++kind) {
                    const bool names = msg.text.find(Seat::KindFile(m.KindsFolder(), kind).string()) != std::string::npos;
                    namesAny = namesAny || names;
                    namesThis = namesThis || (names && kind == file);
                }
                if (namesAny && !namesThis) continue;
            }
            questions.push_back(&msg);
        }
        std::vector<std::string> told = r.saidWhenWritten;
        for (const ShownMessage& msg : r.heard.messages) told.push_back(msg.text);
        for (const std::string& line : r.heard.reportLines) {
            if (!reader.SaysHowRead(line)) told.push_back(line);
        }
        const auto named = [&](const std::u16string& text) {
            if (std::all_of(text.begin(), text.end(), [](char16_t u) { return u == u'?' || u == u' '; })) return false;
            const std::string utf8 = Utf16ToUtf8(text);
            return std::any_of(told.begin(), told.end(), [&](const std::string& line) { return line.find(utf8) != std::string::npos; });
        };
        // The writer's save names the first texts it cannot keep, then counts the others.
        const std::string further = reader.program().texts().GetLangText(99162, "OTHER");
        const bool countedPast = std::any_of(r.saidWhenWritten.begin(), r.saidWhenWritten.end(),
                                             [&](const std::string& line) { return line.find(further) != std::string::npos; });
        bool misread = false;
        for (const auto& [place, back] : m.own[file].values) {
            // What the file holds of each name is what the writer gave, where the writer reads it
            // back so; the rest of a kind is what the writer reads back of the file. The writer
            // itself is held to the names it gave (the rest of what it gave a file holds only in
            // part).
            const std::u16string& given = m.given.at(place);
            if (own ? place.second < 0 : back != given && place.second >= 0) continue;
            if (!own && file < kListFileKinds && place.second < 0 && m.refusedOwn) continue;
            const std::u16string& written = own ? given : back;
            const auto at = r.values.find(place);
            const std::u16string read = at == r.values.end() ? std::u16string() : at->second;
            char& outcome = out.outcomes[{file, place}];
            if (!questions.empty()) {
                ++c.asked;
                outcome = 'a';
            } else if (read == written) {
                ++c.kept;
                outcome = 'k';
            } else if (place.second >= 0 && (named(written) || named(read) || (own && countedPast))) {
                ++c.told;
                outcome = 't';
                // The writer's own telling at its save is of what the file's form cannot hold.
                if (!own && inForce.Held(written) == written) {
                    ++out.toldHeld;
                    out.notes.push_back("[ told, held ] " + pair + " | " + FileName(file) + " | " + PlaceLabel(place) + ": \"" +
                                        Utf16ToUtf8(written) + "\"");
                }
            } else {
                ++c.misread;
                outcome = 'm';
                misread = true;
                // A long sweep names the first few of a file.
                if (c.misread <= 3) out.notes.push_back("[ misread ] " + pair + " | " + FileName(file) + " | " + PlaceLabel(place) + ": \"" +
                                    Utf16ToUtf8(written) + "\" -> \"" + Utf16ToUtf8(read) + "\"");
            }
        }
        out.misreadFiles += misread ? 1 : 0;
        if (!questions.empty()) {
            ++out.askedFiles;
            const bool cause = QuestionHasCause(m, file);
            if (!cause) ++out.askedNeedlessly;
            std::string first = questions.front()->text;
            std::replace(first.begin(), first.end(), '\r', ' ');
            std::replace(first.begin(), first.end(), '\n', ' ');
            out.notes.push_back(std::string("[ asked ] ") + pair + " | " + FileName(file) + " | " +
                                (cause ? "" : "without cause | ") + first.substr(0, 400));
        }
    }
    return out;
}

// The names of a writer: the language shown's and the system's; for an earlier version, those of
// every language its system's code page holds, and the system's that it holds.
std::pair<std::vector<std::string>, std::vector<std::string>> NamesOfWriter(const Writer& w, int languageId) {
    const auto& systems = NamesOf().at(w.combo.system.writes);
    if (!w.earlier) {
        const auto& shown = NamesOf().at(WritesOfLanguage(languageId));
        return {{shown.begin(), shown.end()}, {systems.begin(), systems.end()}};
    }
    const CodePageConverter system(w.combo.system.codePage);
    const auto held = [&](const char* name) {
        const std::u16string text = Utf8ToUtf16(name);
        return system.Held(text) == text;
    };
    std::pair<std::vector<std::string>, std::vector<std::string>> names;
    for (const char* language : {"English", "German", "Russian", "SChinese", "TChinese"}) {
        for (const char* name : NamesOf().at(language)) {
            if (held(name)) names.first.push_back(name);
        }
    }
    for (const char* name : systems) {
        if (held(name)) names.second.push_back(name);
    }
    return names;
}

// The code page of a program's files in force: the system's where it holds the letters of the
// language the program starts in, else that language's own.
int CodePageInForce(const Combo& c) {
    int languageId = c.system.languageId;
    for (const LanguageInfo& l : kLanguages) {
        if (std::string_view(c.setup.word) == l.editionWord) languageId = l.LanguageId;
    }
    if (CodePageHoldsLanguage(c.system.codePage, languageId)) return c.system.codePage;
    for (const LanguageInfo& l : kLanguages) {
        if (l.LanguageId == languageId) return l.codePage;
    }
    return c.system.codePage;
}

// The program that writes as the writer does.
Combo ProgramOf(const Writer& w) { return w.earlier ? Combo{{"Soft_English"}, w.combo.system} : w.combo; }

// The writer's program, in `seat`, gives its names, writes every file and reads each back.
Made Write(Seat& seat, const Writer& w, const fs::path& folder) {
    Made m;
    m.folder = folder;
    const Combo program = ProgramOf(w);
    if (!seat.started) {
        ADD_FAILURE() << w.Label() << " did not start";
        return m;
    }
    DataSet& d = seat.program().cfg().work;
    every_value::Fill(d, d.ChannelList[0]);
    const auto [shown, systems] = NamesOfWriter(w, seat.program().texts().LanguageId());
    GiveNames(d, shown, systems);
    seat.w().ShowListByData();
    for (const Place& place : PlacesOf(d)) m.given[place] = ValueAt(d, place);
    fs::create_directories(folder);
    seat.Take();
    std::array<std::vector<std::string>, kFiles> said;
    if (!shown.empty()) {
        m.given[{kTemplate, 0}] = Utf8ToUtf16(shown[0]);
        seat.NameTemplate(shown[0]);
        m.written[kTemplate] = fs::copy_file(seat.TemplateFile(), m.Template());
        said[kTemplate] = seat.Told();
    }
    seat.SaveAs(m.DataFile());
    m.written[kDataFile] = fs::exists(m.DataFile());
    said[kDataFile] = seat.Told();
    seat.ExportOldModel(m.OldModelFile());
    m.written[kOldModel] = fs::exists(m.OldModelFile());
    said[kOldModel] = seat.Told();
    if (seat.ListsOffered()) {
        seat.EveryKind(false, m.KindsFolder());
        const std::vector<std::string> kinds = seat.Told();
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            m.written[kind] = fs::exists(Seat::KindFile(m.KindsFolder(), kind));
            said[kind] = kinds;
        }
        seat.WholeSet(false, m.List());
        m.written[kWholeSet] = fs::exists(m.List());
        said[kWholeSet] = seat.Told();
    }
    m.own = ReadAll(seat, m);
    for (int file = 0; file < kFiles; ++file) m.own[file].saidWhenWritten = said[file];
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        const std::string path = Seat::KindFile(m.KindsFolder(), kind).string();
        m.refusedOwn = m.refusedOwn || std::any_of(m.own[kind].heard.messages.begin(), m.own[kind].heard.messages.end(),
                                                   [&](const ShownMessage& msg) {
                                                       return msg.text.find(path) != std::string::npos && !seat.ReadingQuestion(msg);
                                                   });
    }
    const CodePageConverter inForce(CodePageInForce(program));
    m.ownOutcome = Classify(m, m.own, seat, inForce, w.Label() + " | itself", true);
    // What it read back of its own files is what they hold; what it did not is its own row's.
    return m;
}

// Whether every reader finds the code page of a file another program wrote: until it does, the
// sweep prints what other programs make of each file, and holds only each program to its own.
constexpr bool kReadersFindTheCodePage = false;

// The programs CI runs: the English and the Russian edition on an English system.
std::vector<Combo> CiPrograms() {
    return {{{"Soft_English"}, SystemNamed("en_US.UTF-8")}, {{"Soft_Russian"}, SystemNamed("en_US.UTF-8")}};
}

// Rows of the table the cases stand in: writer, reader, file, value.
struct NamedCase {
    const char* writer;
    const char* reader;
    int file;
    const char* value;
};
constexpr NamedCase kNamedCases[] = {
    {"earlier @ de_DE.UTF-8", "Soft_Russian @ de_DE.UTF-8", kDataFile, "Zürich Süd"},
    {"earlier @ ru_RU.UTF-8", "Soft_German @ ru_RU.UTF-8", kDataFile, "Дежурный"},
    {"earlier @ zh_CN.UTF-8", "Soft_German @ zh_CN.UTF-8", kDataFile, "北京值班台"},
    {"earlier @ en_US.UTF-8", "Soft_TChina @ en_US.UTF-8", kDataFile, "Café Zürich"},
    {"Soft_English @ en_US.UTF-8", "Soft_Russian @ en_US.UTF-8", list_kind::Channels, "Café Zürich"},
    {"Soft_German @ de_DE.UTF-8", "Soft_Russian @ de_DE.UTF-8", list_kind::Channels, "Köln Süd"},
    {"Soft_Russian @ ru_RU.UTF-8", "Soft_German @ ru_RU.UTF-8", list_kind::Channels, "Дежурный"},
    {"Soft_TChina @ zh_TW.UTF-8", "Soft_China @ zh_CN.UTF-8", list_kind::Channels, "臺北值班台"},
    {"Soft_China @ zh_CN.UTF-8", "Soft_TChina @ zh_TW.UTF-8", list_kind::Channels, "北京值班台"},
};

// The sums the sweep prints, and what it holds the programs to.
struct Sums {
    std::map<std::string, Count> byFile, bySystems, byEditions;
    std::map<std::string, std::string> cases;
    Count total;
    int misreadFiles = 0, askedFiles = 0, askedNeedlessly = 0, toldHeld = 0, pairs = 0, ownMisread = 0, othersMisread = 0;

    void Add(const Writer& w, const Made& m, const Combo& r, const PairOutcome& o, bool own) {
        const std::string pair = w.Label() + " | " + (own ? "itself" : r.Label());
        std::cout << "[ pair ] " << pair;
        for (int file = 0; file < kFiles; ++file) {
            const Count& c = o.counts[file];
            std::cout << " | " << c.Cell();
            if (!c.offered) continue;
            byFile[FileName(file)].Add(c);
            bySystems[std::string(w.earlier ? "earlier @ " : "") + w.combo.system.lang + " -> " + r.system.lang].Add(c);
            byEditions[(w.earlier ? std::string("earlier") : w.combo.setup.Label()) + " -> " + (own ? "itself" : r.setup.Label())].Add(c);
            total.Add(c);
            // The older model's export keeps less than this program gives it (roaming names,
            // the contact database's texts): what the writer gets back of it is what it holds.
            if (own && file != kOldModel) ownMisread += c.misread;
            if (!own) othersMisread += c.misread;
        }
        std::cout << "\n";
        for (const std::string& note : o.notes) std::cout << note << "\n";
        misreadFiles += o.misreadFiles;
        askedFiles += o.askedFiles;
        askedNeedlessly += o.askedNeedlessly;
        toldHeld += o.toldHeld;
        ++pairs;
        for (const NamedCase& n : kNamedCases) {
            if (w.Label() != n.writer || r.Label() != n.reader || own) continue;
            std::string outcome = "not in the file";
            for (const auto& [key, c] : o.outcomes) {
                if (key.first == n.file && key.second.second >= 0 && Utf16ToUtf8(m.given.at(key.second)) == n.value) {
                    outcome = c == 'k' ? "kept" : c == 'a' ? "asked" : c == 't' ? "told" : "misread untold";
                }
            }
            cases[std::string(n.writer) + " -> " + n.reader + " | " + FileName(n.file) + " | " + n.value] = outcome;
        }
    }
};

TEST(EditionsOnSystems, EveryFileReadsAsWrittenWhereverItIsOpened) {
    const bool whole = WholeSweeps();
    const std::vector<Combo> programs = whole ? EveryCombo() : CiPrograms();
    std::vector<Writer> writers;
    for (const Combo& c : programs) writers.push_back({c});
    std::vector<std::string> systems;
    for (const Combo& c : programs) {
        if (std::find(systems.begin(), systems.end(), c.system.lang) == systems.end()) systems.push_back(c.system.lang);
    }
    for (const std::string& s : systems) writers.push_back({{{"Soft_English"}, SystemNamed(s)}, true});

    const auto started = std::chrono::steady_clock::now();
    TempFolder keep;
    std::vector<Made> made;
    Sums sums;
    // A few readers keep the seat they wrote in (a whole sweep's would not fit in memory).
    const std::vector<Combo> readers = ShareOf(programs);
    std::map<std::string, std::unique_ptr<Seat>> seats;
    for (std::size_t i = 0; i < writers.size(); ++i) {
        const Combo program = ProgramOf(writers[i]);
        auto seat = std::make_unique<Seat>(program.setup, program.system.lang);
        made.push_back(Write(*seat, writers[i], keep.path() / std::to_string(i)));
        sums.Add(writers[i], made[i], writers[i].combo, made[i].ownOutcome, true);
        const bool reads = std::any_of(readers.begin(), readers.end(), [&](const Combo& r) { return r.Label() == program.Label(); });
        if (!writers[i].earlier && reads && readers.size() <= 4) seats[program.Label()] = std::move(seat);
    }
    // Every program reads the others' files: in CI those of its system. A sample reads every file
    // of its own system, the named cases' and N of the other systems' writers, drawn by the
    // reader's place among all programs (the same whatever the shares).
    for (std::size_t r = 0; r < readers.size(); ++r) {
        std::vector<std::size_t> from, others;
        for (std::size_t i = 0; i < writers.size(); ++i) {
            if (!writers[i].earlier && writers[i].combo.Label() == readers[r].Label()) continue;
            const bool named = std::any_of(std::begin(kNamedCases), std::end(kNamedCases), [&](const NamedCase& n) {
                return writers[i].Label() == n.writer && readers[r].Label() == n.reader;
            });
            if (named || std::string_view(writers[i].combo.system.lang) == readers[r].system.lang) {
                from.push_back(i);
            } else if (whole) {
                others.push_back(i);
            }
        }
        if (others.size() > SweepSample(others.size())) {
            const auto place = std::find_if(programs.begin(), programs.end(), [&](const Combo& c) { return c.Label() == readers[r].Label(); });
            std::mt19937 draw(static_cast<std::mt19937::result_type>(place - programs.begin() + 1));
            std::shuffle(others.begin(), others.end(), draw);
            others.resize(SweepSample(others.size()));
        }
        from.insert(from.end(), others.begin(), others.end());
        std::unique_ptr<Seat>& kept = seats[readers[r].Label()];
        if (!kept) kept = std::make_unique<Seat>(readers[r].setup, readers[r].system.lang);
        Seat& seat = *kept;
        if (!seat.started) {
            ADD_FAILURE() << readers[r].Label() << " did not start";
            continue;
        }
        const CodePageConverter inForce(CodePageInForce(readers[r]));
        for (const std::size_t i : from) {
            const auto got = ReadAll(seat, made[i]);
            sums.Add(writers[i], made[i], readers[r], Classify(made[i], got, seat, inForce, writers[i].Label() + " | " + readers[r].Label(), false),
                     false);
        }
        kept.reset();
        std::cout << std::flush;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);

    std::cout << "[ files ] kept/asked/told/misread untold, by value; '-' the program has no such command\n";
    for (const auto& [file, c] : sums.byFile) std::cout << "[ by file ] " << file << " | " << c.Cell() << "\n";
    for (const auto& [pair, c] : sums.bySystems) std::cout << "[ by systems ] " << pair << " | " << c.Cell() << "\n";
    for (const auto& [pair, c] : sums.byEditions) std::cout << "[ by editions ] " << pair << " | " << c.Cell() << "\n";
    for (const auto& [named, outcome] : sums.cases) std::cout << "[ case ] " << named << " | " << outcome << "\n";
    std::cout << "[ files ] " << writers.size() << " writers, " << sums.pairs << " pairs: " << sums.total.Cell() << "; "
              << sums.misreadFiles << " files misread untold, " << sums.askedFiles << " asked about ("
              << sums.askedNeedlessly << " whose bytes read only one way), " << sums.toldHeld
              << " values told though the code page in force holds them (" << seconds.count() << " s)\n";
    // A program reads back what it wrote, or says what it could not; and, once every reader finds
    // the code page a file was written in (or with K230R_SWEEP_EXPECT_KEPT=1), so does every other.
    EXPECT_EQ(sums.ownMisread, 0);
    if (kReadersFindTheCodePage || SweepsExpectKept()) {
        EXPECT_EQ(sums.othersMisread, 0);
        EXPECT_EQ(sums.toldHeld, 0);
        EXPECT_EQ(sums.askedNeedlessly, 0);
    }
    EXPECT_GT(sums.total.kept, 0);
}

}  // namespace
}  // namespace k230r

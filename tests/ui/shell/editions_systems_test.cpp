// Every edition on every kind of system, started as its user starts it: the edition word in
// CountryData.ini in the settings folder, the system's language in LANG, and for the Russian edition
// each language of Set > Language. Names of the edition's language and of the system's come in as
// users bring them (read from a radio another user programmed in that language's own edition and
// system, typed in the radio ID editor, imported from a UTF-8 list file) and go through every way
// out and back: Write to Radio and Read, File > Save As and Open, Tools > Export and Import of every
// kind, and the whole set through its list of list files. Each value after each step is kept, told
// (a message or a line of the import's report names it) or lost untold; the table of those is
// printed. (What other programs make of each program's files is editions_files_test.cpp's.)
//
// CI runs four editions on systems; K230R_WHOLE_SWEEPS=1 runs them all. A value a program brought
// in itself and lost untold on its own way out and back fails the test; with
// K230R_SWEEP_EXPECT_KEPT=1 so does any value lost untold, from another market's radio too, and a
// value told where a code page of the program holds all of its characters.
#include <chrono>
#include <iostream>

#include "editions_systems.h"
#include "link/session_fixture.h"

namespace k230r {
namespace {

using namespace editions;

// Where a radio of each language's users was programmed: that language's edition on its own system.
std::pair<Edition, const char*> MarketOf(int languageId) {
    switch (languageId) {
        case 2: return {{"Soft_China"}, "zh_CN.UTF-8"};
        case 3: return {{"Soft_TChina"}, "zh_TW.UTF-8"};
        case 4: return {{"Soft_German"}, "de_DE.UTF-8"};
        case 5: return {{"Soft_Russian"}, "ru_RU.UTF-8"};
        default: return {{"Soft_English"}, "en_US.UTF-8"};
    }
}

// The values followed: talk groups 1 to 3 (name and call type) come from the radio, radio IDs 1
// to 4 are typed, address book entries 1 to 4 come from a UTF-8 file.
struct Value {
    std::string label;
    std::u16string value;
    std::u16string owner;  // the name a message would tell it by
};
std::vector<Value> ValuesOf(const DataSet& d) {
    std::vector<Value> values;
    for (std::size_t i = 0; i < 3; ++i) {
        const ContactData& c = d.TalkGroupList[i];
        const std::u16string name = c.Valid > 0 ? TrimFixedString(c.Name) : std::u16string();
        values.push_back({"talk group " + std::to_string(i + 1), name, name});
        values.push_back({"talk group " + std::to_string(i + 1) + " call type",
                          c.Valid > 0 ? Utf8ToUtf16(std::to_string(c.Call_Type)) : std::u16string(), name});
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const RadioIDData& r = d.RadioIDList[i];
        const std::u16string name = r.Valid > 0 ? TrimFixedString(r.Name) : std::u16string();
        values.push_back({"radio ID " + std::to_string(i + 1), name, name});
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const AddressBookData& a = d.AddressBookList[i];
        const std::u16string name = a.Valid > 0 ? TrimFixedString(a.CBName) : std::u16string();
        values.push_back({"address book " + std::to_string(i + 1), name, name});
    }
    return values;
}
std::vector<Value> Values(Seat& seat) { return ValuesOf(seat.program().cfg().work); }

// Whether some code page the program writes in holds every character of `text`.
bool HeldBySomeCodePage(std::u16string_view text) {
    static const auto converters = [] {
        std::vector<std::unique_ptr<CodePageConverter>> c;
        for (const LanguageInfo& l : kLanguages) c.push_back(std::make_unique<CodePageConverter>(l.codePage));
        return c;
    }();
    return std::any_of(converters.begin(), converters.end(),
                       [&](const auto& c) { return c->Held(text) == text; });
}

struct Tally {
    int kept = 0, told = 0, lost = 0;
    std::vector<std::string> lostValues;     // "label: value -> what came"
    std::vector<std::string> needlessTold;  // told, though a code page of the program holds it
    bool offered = true;                      // false: this edition has no such command
    void Add(const Tally& t) {
        kept += t.kept;
        told += t.told;
        lost += t.lost;
        lostValues.insert(lostValues.end(), t.lostValues.begin(), t.lostValues.end());
        needlessTold.insert(needlessTold.end(), t.needlessTold.begin(), t.needlessTold.end());
    }
    std::string Cell() const {
        if (!offered) return "-";
        return std::to_string(kept) + "/" + std::to_string(told) + "/" + std::to_string(lost);
    }
};

// The values each way in brings: from the radio, typed, from a UTF-8 file.
struct Brought {
    std::size_t first, end;
};
constexpr Brought kFromRadio{0, 6}, kTyped{6, 10}, kFromUtf8{10, 14}, kAll{0, 14};

// Each value of `before` (those it holds, of `which`) in `after`: kept, told by one of `told`, or
// lost.
Tally Classify(const std::vector<Value>& before, const std::vector<Value>& after, const std::vector<std::string>& told,
               Brought which = kAll) {
    Tally t;
    for (std::size_t i = which.first; i < which.end; ++i) {
        const Value& b = before[i];
        if (b.value.empty()) continue;
        if (after[i].value == b.value) {
            ++t.kept;
            continue;
        }
        const std::string owner = Utf16ToUtf8(b.owner);
        const bool named = !owner.empty() && std::any_of(told.begin(), told.end(), [&](const std::string& line) {
                               return line.find(owner) != std::string::npos;
                           });
        if (named) {
            ++t.told;
            if (HeldBySomeCodePage(b.value)) t.needlessTold.push_back(b.label + ": " + Utf16ToUtf8(b.value));
        } else {
            ++t.lost;
            t.lostValues.push_back(b.label + ": \"" + Utf16ToUtf8(b.value) + "\" -> \"" + Utf16ToUtf8(after[i].value) +
                                   "\"");
        }
    }
    return t;
}

// A radio a user of the language programmed in its own edition on its own system: talk groups 1
// to 3, the first two named in the language, of call types private, group and all call.
struct MarketRadio {
    radiosim::SimulatedRadio radio;
    std::vector<Value> values;
};
MarketRadio& MarketRadioOf(int languageId) {
    static std::map<int, std::unique_ptr<MarketRadio>> radios;
    std::unique_ptr<MarketRadio>& made = radios[languageId];
    if (made) return *made;
    made = std::make_unique<MarketRadio>();
    const auto [setup, lang] = MarketOf(languageId);
    Seat seat(setup, lang);
    EXPECT_TRUE(seat.started);
    DataSet& d = seat.program().cfg().work;
    // Channels, zones and radio IDs: a radio holds at least one of each.
    AddRichData(d, 20);
    const auto& names = NamesOf().at(WritesOfLanguage(languageId));
    for (std::size_t i = 0; i < 3; ++i) {
        ContactData& c = d.TalkGroupList[i];
        c.Valid = 1;
        c.Call_Type = static_cast<Integer>(i);
        c.Code = i == 2 ? 16777215 : static_cast<Long>(9100 + i);
        SetFixedText(c.Name, Utf8ToUtf16(i < 2 ? names[i] : "All Call"));
    }
    seat.w().ShowListByData();
    made->values = Values(seat);
    seat.Radio("MnuProWrite", made->radio);
    return *made;
}

// The steps of one program, in the table's order.
constexpr const char* kSteps[] = {"radio in", "typed", "UTF-8 in", "write/read", "save/open", "each kind", "whole set"};

// The whole run of one program on its system: the values come in, then go out and back each way.
std::map<std::string, Tally> RunOwn(const Combo& combo, const fs::path& keep) {
    std::map<std::string, Tally> row;
    fs::create_directories(keep);
    Seat seat(combo.setup, combo.system.lang);
    if (!seat.started) {
        ADD_FAILURE() << combo.Label() << " did not start";
        return row;
    }
    const int languageId = seat.program().texts().LanguageId();
    const auto& languageNames = NamesOf().at(WritesOfLanguage(languageId));
    const auto& systemNames = NamesOf().at(combo.system.writes);
    const std::vector<std::string> typed = {languageNames[0], languageNames[1], systemNames[2], systemNames[3]};
    seat.Told();

    // Read from a radio of the language's own users.
    MarketRadio& market = MarketRadioOf(languageId);
    seat.Radio("mnuProRead", market.radio);
    row["radio in"] = Classify(market.values, Values(seat), seat.Told(), kFromRadio);

    // Typed in the radio ID editor.
    std::vector<Value> expected = Values(seat);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        seat.TypeRadioId(static_cast<long>(i + 1), typed[i]);
        expected[6 + i].value = expected[6 + i].owner = Utf8ToUtf16(typed[i]);
    }
    seat.w().ShowListByData();
    row["typed"] = Classify(expected, Values(seat), seat.Told(), kTyped);

    // The address book from a UTF-8 file with the titles of the language shown.
    const bool lists = seat.ListsOffered();
    if (lists) {
        const LanguageTexts& texts = seat.program().texts();
        std::string file = "\xEF\xBB\xBF\"" + texts.GetLangText(10400, "OTHER") + "\",\"" + texts.GetLangText(10401, "OTHER") +
                           "\",\"" + texts.GetLangText(10402, "OTHER") + "\"\r\n";
        expected = Values(seat);
        for (std::size_t i = 0; i < typed.size(); ++i) {
            file += "\"" + std::to_string(i + 1) + "\",\"1234" + std::to_string(i) + "\",\"" + typed[i] + "\"\r\n";
            expected[10 + i].value = expected[10 + i].owner = Utf8ToUtf16(typed[i]);
        }
        const fs::path utf8 = seat.folder() / "utf8" / "book.csv";
        fs::create_directories(utf8.parent_path());
        EXPECT_TRUE(WriteFileAtomically(utf8, file));
        seat.ImportFile(list_kind::AddressBook, utf8);
        row["UTF-8 in"] = Classify(expected, Values(seat), seat.Told(), kFromUtf8);
    } else {
        row["UTF-8 in"].offered = false;
    }

    // What the user has now goes out every way.
    const std::vector<Value> values = Values(seat);
    const fs::path file = keep / "job.rdt", kinds = keep / "kinds", list = keep / "whole" / "lists.csv";
    radiosim::SimulatedRadio own;
    seat.Radio("MnuProWrite", own);
    std::vector<std::string> told = seat.Told();
    std::vector<std::string> toldKinds, toldWhole;
    if (lists) {
        seat.EveryKind(false, kinds);
        toldKinds = seat.Told();
        seat.WholeSet(false, list);
        toldWhole = seat.Told();
    }
    seat.SaveAs(file);
    std::vector<std::string> toldFile = seat.Told();

    // Into a new data set: a read that fails leaves nothing of the values behind.
    seat.New();
    seat.Radio("mnuProRead", own);
    const std::vector<std::string> toldRead = seat.Told();
    told.insert(told.end(), toldRead.begin(), toldRead.end());
    row["write/read"] = Classify(values, Values(seat), told);

    seat.New();
    seat.Open(file);
    const std::vector<std::string> toldOpen = seat.Told();
    toldFile.insert(toldFile.end(), toldOpen.begin(), toldOpen.end());
    row["save/open"] = Classify(values, Values(seat), toldFile);

    if (lists) {
        seat.New();
        seat.Told();
        seat.EveryKind(true, kinds);
        const std::vector<std::string> in = seat.Told();
        toldKinds.insert(toldKinds.end(), in.begin(), in.end());
        row["each kind"] = Classify(values, Values(seat), toldKinds);
        seat.New();
        seat.Told();
        seat.WholeSet(true, list);
        const std::vector<std::string> whole = seat.Told();
        toldWhole.insert(toldWhole.end(), whole.begin(), whole.end());
        row["whole set"] = Classify(values, Values(seat), toldWhole);
    } else {
        row["each kind"].offered = row["whole set"].offered = false;
    }
    return row;
}

// The combinations CI runs: the Russian and Traditional Chinese editions on a Western system and
// on none, the English one on a Cyrillic system, the Russian one with German chosen.
std::vector<Combo> CiCombos() {
    return {{{"Soft_Russian"}, SystemNamed("en_US.UTF-8")}, {{"Soft_TChina"}, SystemNamed("C.UTF-8")},
            {{"Soft_English"}, SystemNamed("uk_UA.UTF-8")}, {{"Soft_Russian", 4}, SystemNamed("ru_RU.UTF-8")}};
}

TEST(EditionsOnSystems, EveryNameIsKeptOrToldEveryWayItGoes) {
    const std::vector<Combo> combos = ShareOf(WholeSweeps() ? EveryCombo() : CiCombos());
    TempFolder keep;
    std::vector<std::map<std::string, Tally>> rows(combos.size());
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < combos.size(); ++i) {
        rows[i] = RunOwn(combos[i], keep.path() / std::to_string(i));
        // A long sweep shows each program's row as it ends.
        std::cout << "[ own ] " << combos[i].Label();
        for (const char* step : kSteps) std::cout << " | " << rows[i][step].Cell();
        std::cout << std::endl;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);

    std::cout << "[ sweep ] kept/told/lost untold; '-' the edition has no such command\n[ sweep ] edition @ system";
    for (const char* step : kSteps) std::cout << " | " << step;
    std::cout << "\n";
    Tally total;
    for (std::size_t i = 0; i < combos.size(); ++i) {
        std::cout << "[ sweep ] " << combos[i].Label();
        for (const char* step : kSteps) std::cout << " | " << rows[i][step].Cell();
        std::cout << "\n";
        for (auto& [step, tally] : rows[i]) {
            for (const std::string& v : tally.lostValues) std::cout << "[ lost ] " << combos[i].Label() << " | " << step << " | " << v << "\n";
            for (const std::string& v : tally.needlessTold) std::cout << "[ told ] " << combos[i].Label() << " | " << step << " | " << v << "\n";
            total.Add(tally);
        }
    }
    std::cout << "[ sweep ] " << combos.size() << " programs: " << total.kept << " kept, " << total.told << " told, "
              << total.lost << " lost untold, " << total.needlessTold.size() << " told though a code page holds them ("
              << seconds.count() << " s)\n";
    // What a program does with its own values loses none untold, whatever the edition and the
    // system. A radio another market programmed is another matter (and K230R_SWEEP_EXPECT_KEPT=1
    // holds it to it too).
    for (std::size_t i = 0; i < combos.size(); ++i) {
        for (const char* step : {"typed", "UTF-8 in", "write/read", "save/open", "each kind", "whole set"}) {
            EXPECT_EQ(rows[i][step].lost, 0) << combos[i].Label() << " | " << step;
        }
    }
    if (SweepsExpectKept()) {
        EXPECT_EQ(total.lost, 0);
        EXPECT_TRUE(total.needlessTold.empty());
    }
    EXPECT_GT(total.kept, 0);
}

}  // namespace
}  // namespace k230r

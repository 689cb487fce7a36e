// Every edition on every kind of system, started as its user starts it: the edition word in
// CountryData.ini in the settings folder, the system's language in LANG, and for the Russian edition
// each language of Set > Language. Names of the edition's language and of the system's come in as
// users bring them (read from a radio another user programmed in that language's own edition and
// system, typed in the radio ID editor, imported from a UTF-8 list file) and go through every way
// out and back: Write to Radio and Read, File > Save As and Open, Tools > Export and Import of every
// kind, the whole set through its list of list files, and each of those again in another edition on
// another system. Each value after each step is kept, told (a message or a line of the import's
// report names it) or lost untold; the table of those is printed.
//
// CI runs four editions on systems and a ring of their pairs; K230R_WHOLE_SWEEPS=1 runs them all
// and every pair. A value a program brought in itself and lost untold on its own way out and back
// fails the test; with K230R_SWEEP_EXPECT_KEPT=1 so does any value lost untold, from another
// market's radio or another program's files too, and a value told where a code page of the
// program holds all of its characters.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>

#include "core/platform/atomic_file.h"
#include "core/platform/profile_ini.h"
#include "core/platform/setup_keys.h"
#include "core/text/fixed_text.h"
#include "editors/radio_id_editor.h"
#include "exchange/list_kinds.h"
#include "files/data_changed.h"
#include "link/session_fixture.h"
#include "radiosim/simulated_port.h"
#include "shell/language_dialog.h"
#include "shell/menu_table.h"
#include "support/program_folders.h"
#include "support/queued_file_dialogs.h"
#include "support/scripted_notifier.h"
#include "support/test_ports.h"
#include "support/whole_sweeps.h"
#include "ui/editors/item_editor_dialog.h"
#include "ui/exchange/list_windows.h"
#include "ui/shell/program.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// What a user starts: the edition word, and in the Russian edition the language chosen under
// Set > Language afterwards (0: the one the program starts in).
struct Edition {
    const char* word;
    int language = 0;
    std::string Label() const {
        static const char* const kNames[] = {"", "English", "SChinese", "TChinese", "German", "Russian"};
        return std::string(word) + (language == 0 ? "" : std::string("+") + kNames[language]);
    }
};
constexpr Edition kSetups[] = {{"Soft_English"}, {"Soft_German"},     {"Soft_Russian"},    {"Soft_TChina"},
                             {"Soft_China"},   {"Soft_Russian", 1}, {"Soft_Russian", 2}, {"Soft_Russian", 3},
                             {"Soft_Russian", 4}};

// The systems, as LANG names them, and the language their users write in.
struct System {
    const char* lang;
    const char* writes;
};
constexpr System kSystems[] = {
    {"en_US.UTF-8", "English"},  {"de_DE.UTF-8", "German"},  {"ru_RU.UTF-8", "Russian"}, {"zh_CN.UTF-8", "SChinese"},
    {"zh_TW.UTF-8", "TChinese"}, {"C.UTF-8", "English"},     {"uk_UA.UTF-8", "Ukrainian"},
    {"bg_BG.UTF-8", "Bulgarian"}, {"zh_SG.UTF-8", "SChinese"}, {"zh_HK.UTF-8", "TChinese"},
    {"pl_PL.UTF-8", "Polish"},   {"tr_TR.UTF-8", "Turkish"}, {"ja_JP.UTF-8", "Japanese"}};

// Names a user of each language gives a channel, a radio or a contact, within 16 characters and
// 16 bytes of a double-byte code page: the first two for the language shown, the last two for the
// system's (names in one list differ: the program keeps them apart).
const std::map<std::string, std::array<const char*, 4>>& NamesOf() {
    static const std::map<std::string, std::array<const char*, 4>> names = {
        {"English", {"Hut Rptr 2m", "O\xE2\x80\x99Neil \xE2\x80\x93 Base", "Mike\xE2\x80\x99s Shack", "Ridge 0.2\xC2\xB5V"}},
        {"German", {"Funkger\xC3\xA4t S\xC3\xBC" "d", "K\xC3\xB6ln \xE2\x80\x9E" "Dom\xE2\x80\x9C", "Stra\xC3\x9F" "e Nord",
                    "B\xC3\xA4r-Relais"}},
        {"Russian", {"Дежурный", "Канал «Юг»", "Пост № 5", "Ретранслятор"}},
        {"SChinese", {"北京值班台", "上海中继", "广州应急", "天津港务"}},
        {"TChinese", {"臺北值班台", "高雄中繼", "臺中消防", "花蓮救難"}},
        {"Ukrainian", {"Київ Ґанок", "Львів Єва", "Одеса Порт", "Харків Їжак"}},
        {"Bulgarian", {"Пловдив Юг", "Стара Загора", "Варна Щит", "Русе Ъгъл"}},
        {"Polish", {"Łódź Bałuty", "Gdańsk Świt", "Kraków Żuraw", "Poznań Ćma"}},
        {"Turkish", {"İstanbul Şişli", "Ağrı Dağı", "İzmir Körfez", "Çanakkale Ağ"}},
        {"Japanese", {"東京タワー", "大阪ミナミ", "札幌テレビ", "名古屋中継"}},
    };
    return names;
}

// The language id the program shows, by the names its users write.
const char* WritesOfLanguage(int languageId) {
    static const char* const kWrites[] = {"English", "English", "SChinese", "TChinese", "German", "Russian"};
    return kWrites[languageId >= 1 && languageId <= 5 ? languageId : 0];
}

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

// The link's port handed to whichever radio is on the cable now.
class Cable final : public SerialPort {
public:
    SerialPort* to = nullptr;
    Long Open(const std::string& device) override { return to->Open(device); }
    void Close() override { to->Close(); }
    bool IsOpen() const override { return to != nullptr && to->IsOpen(); }
    bool SetLine(const LineSettings& s) override { return to->SetLine(s); }
    bool SetTimeouts(const CommTimeouts& t) override { return to->SetTimeouts(t); }
    std::size_t Read(std::span<Byte> into) override { return to->Read(into); }
    std::size_t Write(std::span<const Byte> bytes) override { return to->Write(bytes); }
    void Purge(bool r, bool t) override { to->Purge(r, t); }
    std::chrono::steady_clock::time_point ClockNow() const override { return to->ClockNow(); }
};

// Answers the program's windows as the step under way says; the lines of every import report
// shown are kept.
class Windows : public QObject {
public:
    std::map<std::string, std::function<void(QWidget&)>> answer;
    std::vector<std::string> reportLines;

    Windows() {
        timer_.setInterval(2);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->property("swept").toBool()) return;
        const std::string name = modal->objectName().toStdString();
        if (name == "Frm_Conflict") {
            modal->setProperty("swept", true);
            if (auto* grid = modal->findChild<QTableWidget*>()) {
                for (int r = 0; r < grid->rowCount(); ++r) reportLines.push_back(grid->item(r, 0)->text().toStdString());
            }
            QTimer::singleShot(0, modal, [modal] { modal->close(); });
            return;
        }
        const auto it = answer.find(name);
        if (it == answer.end()) return;
        modal->setProperty("swept", true);
        QTimer::singleShot(0, modal, [modal, f = it->second] {
            f(*modal);
            // A window its answer left open (a refusal) is closed as a user gives up.
            if (modal->isVisible()) modal->close();
        });
    }

    QTimer timer_;
};

// The notes of a file read as UTF-8, or in the code page, though the other way reads it too.
constexpr long kReadOneWayOfTwo[] = {99074, 99067};

// One program, in folders of its own, started on a system as its user starts it.
class Seat {
public:
    Seat(const Edition& setup, const std::string& lang) {
        fs::create_directories(folder_.path() / "config");
        EXPECT_TRUE(WriteFileAtomically(paths_.writePath(kCountryDataFile), setup.word));
        WriteProfileString(SetupFilePath(paths_), kSetupSection, "comPort", "/dev/ttyUSB0");
        notifier_.setDefaultAnswer(MsgButtons::YesNo, MsgAnswer::Yes);
        notifier_.setDefaultAnswer(MsgButtons::YesNoCancel, MsgAnswer::Yes);
        notifier_.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
        program_ = std::make_unique<Program>(ProgramParts{
            paths_, FixedEnvironment({{"LANG", lang}, {"HOME", folder_.path().string()}}), ports_, cable_, notifier_});
        started = program_->Start();
        if (!started) return;
        program_->SetFileDialogs(dialogs_);
        ShowAndSettle(program_->window());
        if (setup.language != 0) {
            windows_.answer["FrmLanguage"] = [language = setup.language](QWidget& d) {
                d.findChild<QComboBox*>("Combo1")->setCurrentIndex(LanguageEntryOf(language));
                d.findChild<QPushButton*>("CommandOK")->click();
            };
            Action("MnuSetLanguage");
            EXPECT_EQ(program_->texts().LanguageId(), setup.language);
        }
    }

    bool started = false;
    Program& program() { return *program_; }
    MainWindow& w() { return program_->window(); }
    const fs::path& folder() const { return folder_.path(); }
    std::vector<Value> Values() { return ValuesOf(program_->cfg().work); }
    bool ListsOffered() { return w().action("MnuToolIn")->isVisible(); }

    // What the user was told since the last call: the messages and the import reports' lines. A
    // note that a file was read one way of two names its first value as read, not as kept: it
    // tells nothing of a value lost.
    std::vector<std::string> Told() {
        std::vector<std::string> told = notifier_.texts();
        const auto howRead = [this](const std::string& line) {
            return std::any_of(std::begin(kReadOneWayOfTwo), std::end(kReadOneWayOfTwo), [&](long id) {
                return line.starts_with(program_->texts().GetLangText(id, "OTHER") + ",");
            });
        };
        std::copy_if(windows_.reportLines.begin(), windows_.reportLines.end(), std::back_inserter(told),
                     [&](const std::string& line) { return !howRead(line); });
        notifier_.clear();
        notifier_.setDefaultAnswer(MsgButtons::YesNoCancel, MsgAnswer::Yes);
        windows_.reportLines.clear();
        return told;
    }
    void Action(const char* name) {
        QAction* a = w().action(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
        QApplication::processEvents();
    }

    // Read or Write with `radio` on the cable.
    void Radio(const char* action, radiosim::SimulatedRadio& radio) {
        radiosim::SimulatedRadioPort port(radio);
        cable_.to = &port;
        // What to transfer: as the program offers it.
        windows_.answer["Frm_Comm_Obj"] = [](QWidget& d) { d.findChild<QPushButton*>("CommandOK")->click(); };
        Action(action);
        cable_.to = nullptr;
    }
    // File > New; unsaved changes are not saved.
    void New() {
        if (IsCurDataChanged(program_->cfg())) notifier_.setDefaultAnswer(MsgButtons::YesNoCancel, MsgAnswer::No);
        Action("mnuFileNew");
        notifier_.setDefaultAnswer(MsgButtons::YesNoCancel, MsgAnswer::Yes);
    }
    void SaveAs(const fs::path& file) {
        dialogs_.answers = {file};
        Action("mnuFileSaveAs");
    }
    void Open(const fs::path& file) {
        dialogs_.answers = {file};
        Action("mnuFileOpen");
    }
    // The radio ID editor of `row`: its ID box filled where empty, `name` typed in the name box, OK.
    void TypeRadioId(long row, const std::string& name) {
        windows_.answer[window::kRadioId] = [row, name](QWidget& d) {
            auto& dialog = static_cast<ItemEditorDialog&>(d);
            auto* id = qobject_cast<QLineEdit*>(dialog.box(RadioIdEditorModel::kId));
            if (id->text().isEmpty()) QTest::keyClicks(id, QString::number(4200 + row));
            auto* box = qobject_cast<QLineEdit*>(dialog.box(RadioIdEditorModel::kName));
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            // Each character as a keyboard of its script sends it.
            for (const QChar c : QString::fromStdString(name)) {
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            dialog.okButton().click();
        };
        w().ShowGrid(ListRadioIds);
        w().SelectGridRow(ListRadioIds, row);
        w().OpenItem(ListRadioIds);
        QApplication::processEvents();
    }
    // Tools > Export or Import with the box of every kind filled with the kind's file in `folder`.
    void EveryKind(bool import, const fs::path& folder) {
        windows_.answer[import ? window::kImport : window::kExport] = [folder](QWidget& d) {
            auto& window = static_cast<ListFilesWindow&>(d);
            for (int kind = 0; kind < kListFileKinds; ++kind) {
                window.pathBox(kind).setText(QString::fromStdString((folder / ("kind" + std::to_string(kind) + ".csv")).string()));
            }
            window.actionButton().click();
        };
        fs::create_directories(folder);
        Action(import ? "MnuToolIn" : "MnuToolOut");
    }
    // Tools > Export or Import, the whole set through the list of list files `list`.
    void WholeSet(bool import, const fs::path& list) {
        windows_.answer[import ? window::kImport : window::kExport] = [](QWidget& d) {
            static_cast<ListFilesWindow&>(d).listButton().click();
        };
        fs::create_directories(list.parent_path());
        dialogs_.answers = {list};
        Action(import ? "MnuToolIn" : "MnuToolOut");
    }
    // Tools > Import of one file of a kind.
    void ImportFile(int kind, const fs::path& file) {
        windows_.answer[window::kImport] = [kind, file](QWidget& d) {
            auto& window = static_cast<ListFilesWindow&>(d);
            window.pathBox(kind).setText(QString::fromStdString(file.string()));
            window.actionButton().click();
        };
        Action("MnuToolIn");
    }

private:
    TempFolder folder_;
    AppPaths paths_ = ProgramFolders(folder_);
    ListedPorts ports_;
    Cable cable_;
    ScriptedNotifier notifier_;
    testing::QueuedFileDialogs dialogs_;
    Windows windows_;
    std::unique_ptr<Program> program_;
};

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
    made->values = seat.Values();
    seat.Radio("MnuProWrite", made->radio);
    return *made;
}

// The steps of one program, in the table's order.
constexpr const char* kSteps[] = {"radio in", "typed", "UTF-8 in", "write/read", "save/open", "each kind", "whole set"};
constexpr const char* kPairSteps[] = {"other: file", "other: kinds", "other: whole"};

struct Combo {
    Edition setup;
    System system;
    std::string Label() const { return setup.Label() + " @ " + system.lang; }
};

// What one program left for the others: its files and the values they should bring.
struct Made {
    std::vector<Value> values;
    fs::path file, kinds, list;
    bool lists = false;
};

// The whole run of one program on its system: the values come in, then go out and back each way.
std::map<std::string, Tally> RunOwn(const Combo& combo, const fs::path& keep, Made& made) {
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
    row["radio in"] = Classify(market.values, seat.Values(), seat.Told(), kFromRadio);

    // Typed in the radio ID editor.
    std::vector<Value> expected = seat.Values();
    for (std::size_t i = 0; i < typed.size(); ++i) {
        seat.TypeRadioId(static_cast<long>(i + 1), typed[i]);
        expected[6 + i].value = expected[6 + i].owner = Utf8ToUtf16(typed[i]);
    }
    seat.w().ShowListByData();
    row["typed"] = Classify(expected, seat.Values(), seat.Told(), kTyped);

    // The address book from a UTF-8 file with the titles of the language shown.
    made.lists = seat.ListsOffered();
    if (made.lists) {
        const LanguageTexts& texts = seat.program().texts();
        std::string file = "\xEF\xBB\xBF\"" + texts.GetLangText(10400, "OTHER") + "\",\"" + texts.GetLangText(10401, "OTHER") +
                           "\",\"" + texts.GetLangText(10402, "OTHER") + "\"\r\n";
        expected = seat.Values();
        for (std::size_t i = 0; i < typed.size(); ++i) {
            file += "\"" + std::to_string(i + 1) + "\",\"1234" + std::to_string(i) + "\",\"" + typed[i] + "\"\r\n";
            expected[10 + i].value = expected[10 + i].owner = Utf8ToUtf16(typed[i]);
        }
        const fs::path utf8 = seat.folder() / "utf8" / "book.csv";
        fs::create_directories(utf8.parent_path());
        EXPECT_TRUE(WriteFileAtomically(utf8, file));
        seat.ImportFile(list_kind::AddressBook, utf8);
        row["UTF-8 in"] = Classify(expected, seat.Values(), seat.Told(), kFromUtf8);
    } else {
        row["UTF-8 in"].offered = false;
    }

    // What the user has now goes out every way.
    made.values = seat.Values();
    const auto& values = made.values;
    made.file = keep / "job.rdt";
    made.kinds = keep / "kinds";
    made.list = keep / "whole" / "lists.csv";
    radiosim::SimulatedRadio own;
    seat.Radio("MnuProWrite", own);
    std::vector<std::string> told = seat.Told();
    std::vector<std::string> toldKinds, toldWhole;
    if (made.lists) {
        seat.EveryKind(false, made.kinds);
        toldKinds = seat.Told();
        seat.WholeSet(false, made.list);
        toldWhole = seat.Told();
    }
    seat.SaveAs(made.file);
    std::vector<std::string> toldFile = seat.Told();

    // Into a new data set: a read that fails leaves nothing of the values behind.
    seat.New();
    seat.Radio("mnuProRead", own);
    const std::vector<std::string> toldRead = seat.Told();
    told.insert(told.end(), toldRead.begin(), toldRead.end());
    row["write/read"] = Classify(values, seat.Values(), told);

    seat.New();
    seat.Open(made.file);
    const std::vector<std::string> toldOpen = seat.Told();
    toldFile.insert(toldFile.end(), toldOpen.begin(), toldOpen.end());
    row["save/open"] = Classify(values, seat.Values(), toldFile);

    if (made.lists) {
        seat.New();
        seat.Told();
        seat.EveryKind(true, made.kinds);
        const std::vector<std::string> in = seat.Told();
        toldKinds.insert(toldKinds.end(), in.begin(), in.end());
        row["each kind"] = Classify(values, seat.Values(), toldKinds);
        seat.New();
        seat.Told();
        seat.WholeSet(true, made.list);
        const std::vector<std::string> whole = seat.Told();
        toldWhole.insert(toldWhole.end(), whole.begin(), whole.end());
        row["whole set"] = Classify(values, seat.Values(), toldWhole);
    } else {
        row["each kind"].offered = row["whole set"].offered = false;
    }
    return row;
}

// A program on its system opens and imports what each of `from` made.
std::map<std::string, Tally> RunPairs(const Combo& combo, const std::vector<const Made*>& from) {
    std::map<std::string, Tally> row;
    for (const char* step : kPairSteps) row[step];
    Seat seat(combo.setup, combo.system.lang);
    if (!seat.started) return row;
    const bool lists = seat.ListsOffered();
    for (const Made* m : from) {
        seat.Told();
        seat.New();
        seat.Told();
        seat.Open(m->file);
        row["other: file"].Add(Classify(m->values, seat.Values(), seat.Told()));
        if (!lists || !m->lists) continue;
        seat.New();
        seat.Told();
        seat.EveryKind(true, m->kinds);
        row["other: kinds"].Add(Classify(m->values, seat.Values(), seat.Told()));
        seat.New();
        seat.Told();
        seat.WholeSet(true, m->list);
        row["other: whole"].Add(Classify(m->values, seat.Values(), seat.Told()));
    }
    const bool anyLists = std::any_of(from.begin(), from.end(), [](const Made* m) { return m->lists; });
    if (!lists || !anyLists) row["other: kinds"].offered = row["other: whole"].offered = false;
    if (from.empty()) row["other: file"].offered = false;
    return row;
}

bool ExpectKept() {
    const char* value = std::getenv("K230R_SWEEP_EXPECT_KEPT");
    return value != nullptr && std::string_view(value) == "1";
}

// The combinations CI runs: the Russian and Traditional Chinese editions on a Western system and
// on none, the English one on a Cyrillic system, the Russian one with German chosen.
std::vector<Combo> CiCombos() {
    const auto setup = [](const char* word, int language = 0) { return Edition{word, language}; };
    const auto system = [](const char* lang) {
        return *std::find_if(std::begin(kSystems), std::end(kSystems),
                             [&](const System& s) { return std::string_view(s.lang) == lang; });
    };
    return {{setup("Soft_Russian"), system("en_US.UTF-8")}, {setup("Soft_TChina"), system("C.UTF-8")},
            {setup("Soft_English"), system("uk_UA.UTF-8")}, {setup("Soft_Russian", 4), system("ru_RU.UTF-8")}};
}

TEST(EditionsOnSystems, EveryNameIsKeptOrToldEveryWayItGoes) {
    std::vector<Combo> combos;
    if (WholeSweeps()) {
        for (const Edition& s : kSetups) {
            for (const System& sys : kSystems) combos.push_back({s, sys});
        }
    } else {
        combos = CiCombos();
    }
    // K230R_SWEEP_SHARD=i/n: the i-th of n shares of the programs (from 0), for a whole sweep on
    // n cores; the programs of a share read only each other's files.
    if (const char* shard = std::getenv("K230R_SWEEP_SHARD")) {
        std::size_t i = 0, n = 1;
        if (std::sscanf(shard, "%zu/%zu", &i, &n) == 2 && n > 0) {
            std::vector<Combo> share;
            for (std::size_t c = i; c < combos.size(); c += n) share.push_back(combos[c]);
            combos = share;
        }
    }
    TempFolder keep;
    std::vector<Made> made(combos.size());
    std::vector<std::map<std::string, Tally>> rows(combos.size());
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < combos.size(); ++i) {
        rows[i] = RunOwn(combos[i], keep.path() / std::to_string(i), made[i]);
        // A long sweep shows each program's row as it ends.
        std::cout << "[ own ] " << combos[i].Label();
        for (const char* step : kSteps) std::cout << " | " << rows[i][step].Cell();
        std::cout << std::endl;
    }
    // Each program reads what the others made: in a whole sweep every other of another edition on
    // another system (K230R_SWEEP_SAMPLE=N: N of them, drawn), in CI the next one.
    const bool drawn = std::getenv("K230R_SWEEP_SAMPLE") != nullptr;
    for (std::size_t i = 0; i < combos.size(); ++i) {
        std::vector<const Made*> from;
        for (std::size_t j = 0; j < combos.size(); ++j) {
            if (j == i || made[j].values.empty()) continue;
            if (WholeSweeps() ? (combos[j].setup.Label() != combos[i].setup.Label() &&
                                 std::string_view(combos[j].system.lang) != combos[i].system.lang)
                              : j == (i + 1) % combos.size()) {
                from.push_back(&made[j]);
            }
        }
        if (WholeSweeps() && drawn && from.size() > SweepSample(from.size())) {
            std::mt19937 draw(static_cast<std::mt19937::result_type>(i + 1));
            std::shuffle(from.begin(), from.end(), draw);
            from.resize(SweepSample(from.size()));
        }
        const auto pairs = RunPairs(combos[i], from);
        rows[i].insert(pairs.begin(), pairs.end());
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);

    std::cout << "[ sweep ] kept/told/lost untold; '-' the edition has no such command\n[ sweep ] edition @ system";
    for (const char* step : kSteps) std::cout << " | " << step;
    for (const char* step : kPairSteps) std::cout << " | " << step;
    std::cout << "\n";
    Tally total;
    for (std::size_t i = 0; i < combos.size(); ++i) {
        std::cout << "[ sweep ] " << combos[i].Label();
        for (const char* step : kSteps) std::cout << " | " << rows[i][step].Cell();
        for (const char* step : kPairSteps) std::cout << " | " << rows[i][step].Cell();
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
    // system. A radio another market programmed, and a file another program wrote in a code page
    // this one neither writes nor reads, are another matter (and K230R_SWEEP_EXPECT_KEPT=1 holds
    // them to it too).
    for (std::size_t i = 0; i < combos.size(); ++i) {
        for (const char* step : {"typed", "UTF-8 in", "write/read", "save/open", "each kind", "whole set"}) {
            EXPECT_EQ(rows[i][step].lost, 0) << combos[i].Label() << " | " << step;
        }
    }
    if (ExpectKept()) {
        EXPECT_EQ(total.lost, 0);
        EXPECT_TRUE(total.needlessTold.empty());
    }
    EXPECT_GT(total.kept, 0);
}

}  // namespace
}  // namespace k230r

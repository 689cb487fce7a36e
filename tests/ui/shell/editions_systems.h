// What the sweeps of editions on systems share: the editions and the systems, the names their
// users write, and a seat for one program started as its user starts it (the edition word in
// CountryData.ini in its settings folder, the system's locale in LANG, for the Russian edition the
// language of Set > Language), driven through its menus and windows.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/channel_template.h"
#include "core/platform/atomic_file.h"
#include "core/platform/profile_ini.h"
#include "core/platform/setup_keys.h"
#include "core/text/fixed_text.h"
#include "editors/channel_editor.h"
#include "editors/radio_id_editor.h"
#include "exchange/list_kinds.h"
#include "radiosim/simulated_port.h"
#include "shell/language_dialog.h"
#include "shell/menu_table.h"
#include "support/program_folders.h"
#include "support/queued_file_dialogs.h"
#include "support/scripted_notifier.h"
#include "support/test_ports.h"
#include "support/whole_sweeps.h"
#include "ui/editors/channel_editor_dialog.h"
#include "ui/editors/item_editor_dialog.h"
#include "ui/exchange/list_windows.h"
#include "ui/shell/program.h"
#include "ui/ui_harness.h"

namespace k230r::editions {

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
inline constexpr Edition kSetups[] = {{"Soft_English"}, {"Soft_German"},     {"Soft_Russian"},    {"Soft_TChina"},
                                      {"Soft_China"},   {"Soft_Russian", 1}, {"Soft_Russian", 2}, {"Soft_Russian", 3},
                                      {"Soft_Russian", 4}};

// The systems, as LANG names them; the language their users write in; the code page earlier
// versions of the program and the Windows program wrote every file in there (the system's ANSI code
// page where the program holds it, else the Western one); and the language the program shows there
// where the edition follows the system.
struct System {
    const char* lang;
    const char* writes;
    int codePage;
    int languageId;
};
inline constexpr System kSystems[] = {
    {"en_US.UTF-8", "English", 1252, 1},   {"de_DE.UTF-8", "German", 1252, 4},   {"ru_RU.UTF-8", "Russian", 1251, 5},
    {"zh_CN.UTF-8", "SChinese", 936, 2},   {"zh_TW.UTF-8", "TChinese", 950, 3},  {"C.UTF-8", "English", 1252, 1},
    {"uk_UA.UTF-8", "Ukrainian", 1251, 1}, {"bg_BG.UTF-8", "Bulgarian", 1251, 1}, {"zh_SG.UTF-8", "SChinese", 936, 2},
    {"zh_HK.UTF-8", "TChinese", 950, 3},   {"pl_PL.UTF-8", "Polish", 1252, 1},   {"tr_TR.UTF-8", "Turkish", 1252, 1},
    {"ja_JP.UTF-8", "Japanese", 1252, 1}};

inline const System& SystemNamed(std::string_view lang) {
    return *std::find_if(std::begin(kSystems), std::end(kSystems),
                         [&](const System& s) { return std::string_view(s.lang) == lang; });
}

// One program on its system.
struct Combo {
    Edition setup;
    System system;
    std::string Label() const { return setup.Label() + " @ " + system.lang; }
};

// Every edition and language choice on every system.
inline std::vector<Combo> EveryCombo() {
    std::vector<Combo> combos;
    for (const Edition& s : kSetups) {
        for (const System& sys : kSystems) combos.push_back({s, sys});
    }
    return combos;
}

// K230R_SWEEP_SHARD=i/n: the i-th of n shares of `items` (from 0), for a whole sweep on n cores.
template <class T>
std::vector<T> ShareOf(const std::vector<T>& items) {
    const char* shard = std::getenv("K230R_SWEEP_SHARD");
    std::size_t i = 0, n = 1;
    if (shard == nullptr || std::sscanf(shard, "%zu/%zu", &i, &n) != 2 || n == 0) return items;
    std::vector<T> share;
    for (std::size_t c = i; c < items.size(); c += n) share.push_back(items[c]);
    return share;
}

// Names a user of each language gives a channel, a radio or a contact, within 16 characters and
// 16 bytes of a double-byte code page: the first two for the language shown, the next two for the
// system's (names in one list differ: the program keeps them apart); after them names that earlier
// versions' files held and the radio symbols Chinese code pages hold.
inline const std::map<std::string, std::vector<const char*>>& NamesOf() {
    static const std::map<std::string, std::vector<const char*>> names = {
        {"English", {"Hut Rptr 2m", "O\xE2\x80\x99Neil \xE2\x80\x93 Base", "Mike\xE2\x80\x99s Shack", "Ridge 0.2\xC2\xB5V",
                     "Caf\xC3\xA9 Z\xC3\xBCrich"}},
        {"German", {"Funkger\xC3\xA4t S\xC3\xBC" "d", "K\xC3\xB6ln \xE2\x80\x9E" "Dom\xE2\x80\x9C", "Stra\xC3\x9F" "e Nord",
                    "B\xC3\xA4r-Relais", "Z\xC3\xBCrich S\xC3\xBC" "d", "K\xC3\xB6ln S\xC3\xBC" "d"}},
        {"Russian", {"Дежурный", "Канал «Юг»", "Пост № 5", "Ретранслятор", "Дача – Лес"}},
        {"SChinese", {"北京值班台", "上海中继", "广州应急", "天津港务", "天线 λ/2", "负载 50Ω"}},
        {"TChinese", {"臺北值班台", "高雄中繼", "臺中消防", "花蓮救難", "靜噪 0.5μV", "天線 λ/4"}},
        {"Ukrainian", {"Київ Ґанок", "Львів Єва", "Одеса Порт", "Харків Їжак"}},
        {"Bulgarian", {"Пловдив Юг", "Стара Загора", "Варна Щит", "Русе Ъгъл"}},
        {"Polish", {"Łódź Bałuty", "Gdańsk Świt", "Kraków Żuraw", "Poznań Ćma"}},
        {"Turkish", {"İstanbul Şişli", "Ağrı Dağı", "İzmir Körfez", "Çanakkale Ağ"}},
        {"Japanese", {"東京タワー", "大阪ミナミ", "札幌テレビ", "名古屋中継"}},
    };
    return names;
}

// The language id the program shows, by the names its users write.
inline const char* WritesOfLanguage(int languageId) {
    static const char* const kWrites[] = {"English", "English", "SChinese", "TChinese", "German", "Russian"};
    return kWrites[languageId >= 1 && languageId <= 5 ? languageId : 0];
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
    // The program's main window: the windows of other programs open at the same time are theirs
    // to answer.
    QWidget* owner = nullptr;

    Windows() {
        timer_.setInterval(2);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->property("swept").toBool()) return;
        QWidget* parent = modal->parentWidget();
        while (parent != nullptr && parent != owner) parent = parent->parentWidget();
        if (owner != nullptr && parent == nullptr) return;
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

// The notes of a file read as UTF-8, or in the code page, though the other way reads it too: they
// say how a file was read, not what of it was lost.
inline constexpr long kHowReadNotes[] = {99074, 99067};

// The questions that are not about how to read a file: import all, export all, show the conflict
// report or the import's notes, start a new data set, save the data changed first, and the
// import's conflicts (a duplicate ID, a duplicate name).
struct TextId {
    long id;
    const char* section;
};
inline constexpr TextId kOtherQuestions[] = {{29105, "OTHER"}, {29133, "OTHER"}, {99011, "OTHER"}, {99064, "OTHER"},
                                             {99112, "OTHER"}, {9001, "MSG"},     {99007, "OTHER"}, {99008, "OTHER"}};

// What the user saw since the last look: the messages with their buttons and the import reports'
// lines.
struct Heard {
    std::vector<ShownMessage> messages;
    std::vector<std::string> reportLines;
};

// The seat's messages: as scripted, but "save the data changed first?" is answered No while a new
// data set is being made (without comparing the data first, which costs as much as the question).
class SeatNotifier final : public ScriptedNotifier {
public:
    std::string noTo;  // the question answered No; "" for none
    MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon icon) override {
        if (!noTo.empty() && text == noTo) queueAnswer(MsgAnswer::No);
        return ScriptedNotifier::Show(text, buttons, icon);
    }
};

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
        windows_.owner = &program_->window();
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
    bool ListsOffered() { return w().action("MnuToolIn")->isVisible(); }
    // Where the program keeps the channel template.
    fs::path TemplateFile() const { return paths_.writePath(kChannelTemplateFile); }

    // What the user saw since the last call.
    Heard Take() {
        Heard heard{notifier_.shown(), std::move(windows_.reportLines)};
        notifier_.clear();
        notifier_.setDefaultAnswer(MsgButtons::YesNoCancel, MsgAnswer::Yes);
        windows_.reportLines.clear();
        return heard;
    }
    // Whether a line the user saw says only how a file was read.
    bool SaysHowRead(const std::string& line) {
        return std::any_of(std::begin(kHowReadNotes), std::end(kHowReadNotes), [&](long id) {
            return line.starts_with(program_->texts().GetLangText(id, "OTHER") + ",");
        });
    }
    // What the user was told since the last call: the messages and the import reports' lines but
    // those that only say how a file was read (they name its first value as read, not as kept:
    // they tell nothing of a value lost).
    std::vector<std::string> Told() {
        const Heard heard = Take();
        std::vector<std::string> told;
        for (const ShownMessage& m : heard.messages) told.push_back(m.text);
        std::copy_if(heard.reportLines.begin(), heard.reportLines.end(), std::back_inserter(told),
                     [&](const std::string& line) { return !SaysHowRead(line); });
        return told;
    }
    // Whether a message is a question, and one about which reading of a file to take.
    bool ReadingQuestion(const ShownMessage& m) {
        return m.buttons != MsgButtons::Ok && std::none_of(std::begin(kOtherQuestions), std::end(kOtherQuestions), [&](TextId t) {
            const std::string text = program_->texts().GetLangText(t.id, t.section);
            return !text.empty() && m.text.find(text) != std::string::npos;
        });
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
        notifier_.noTo = program_->texts().GetLangText(9001, "MSG");
        Action("mnuFileNew");
        notifier_.noTo.clear();
    }
    void SaveAs(const fs::path& file) {
        dialogs_.answers = {file};
        Action("mnuFileSaveAs");
    }
    void Open(const fs::path& file) {
        dialogs_.answers = {file};
        Action("mnuFileOpen");
    }
    // Tools > export in the older model's format.
    void ExportOldModel(const fs::path& file) {
        dialogs_.answers = {file};
        Action("MnuToolExport");
    }
    // Tools > Default channel: `name` in the name box, OK.
    void NameTemplate(const std::string& name) {
        windows_.answer[window::kChannel] = [name](QWidget& d) {
            auto& dialog = static_cast<ChannelEditorDialog&>(d);
            QLineEdit& box = dialog.box(channel::kName);
            box.setFocus();
            box.selectAll();
            QTest::keyClick(&box, Qt::Key_Delete);
            for (const QChar c : QString::fromStdString(name)) {
                QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            dialog.okButton().click();
        };
        Action("MnuToolDefaultCH");
    }
    // The name box of Tools > Default channel, closed with Cancel.
    std::u16string TemplateName() {
        const auto name = std::make_shared<std::u16string>();
        windows_.answer[window::kChannel] = [name](QWidget& d) {
            auto& dialog = static_cast<ChannelEditorDialog&>(d);
            *name = dialog.box(channel::kName).text().toStdU16String();
            dialog.cancelButton().click();
        };
        Action("MnuToolDefaultCH");
        return *name;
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
    // The file of a kind in a folder of list files.
    static fs::path KindFile(const fs::path& folder, int kind) { return folder / ("kind" + std::to_string(kind) + ".csv"); }
    // Tools > Export or Import with the box of every kind filled with the kind's file in `folder`.
    void EveryKind(bool import, const fs::path& folder) {
        windows_.answer[import ? window::kImport : window::kExport] = [folder](QWidget& d) {
            auto& window = static_cast<ListFilesWindow&>(d);
            for (int kind = 0; kind < kListFileKinds; ++kind) {
                window.pathBox(kind).setText(QString::fromStdString(KindFile(folder, kind).string()));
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
    SeatNotifier notifier_;
    testing::QueuedFileDialogs dialogs_;
    Windows windows_;
    std::unique_ptr<Program> program_;
};

}  // namespace k230r::editions

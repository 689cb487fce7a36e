// The program as a whole: one object per concern, built in the order they need each other, then
// the start-up that fills them and shows the main window.
#pragma once

#include <QLoggingCategory>
#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/model/channel_template.h"
#include "core/text/code_page.h"
#include "core/text/file_code_page.h"
#include "core/model/configuration.h"
#include "core/rules/help_tips.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "core/model/record_io.h"
#include "core/platform/large_pages.h"
#include "core/platform/trace_log.h"
#include "files/data_file.h"
#include "files/data_file_loaders.h"
#include "image/radio_image.h"
#include "link/link_session.h"
#include "link/master_conversion.h"
#include "link/programming_session.h"
#include "link/port_discovery.h"
#include "lists/extended_flags.h"
#include "shell/main_commands.h"
#include "shell/startup.h"
#include "tools/firmware/update_tool.h"
#include "ui/core/fit_texts.h"
#include "ui/core/prepare_dialog.h"
#include "ui/core/qt_file_dialogs.h"
#include "ui/core/qt_notifier.h"
#include "ui/core/qt_translations.h"
#include "ui/link/qt_radio_windows.h"
#include "ui/shell/main_window.h"
#include "ui/shell/menu_wiring.h"
#include "ui/tools/picture_loader.h"

namespace k230r {

// Start-up times: the language file read and the first paint of the main window. Off unless
// QT_LOGGING_RULES switches "k230r.startup.info" on.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// Milliseconds since the program started: since its process began, its libraries' loading
// included.
qint64 MsSinceProcessStart();

struct ProgramParts {
    AppPaths paths;
    Environment env;
    PortEnumerator& ports;  // the system's serial ports
    SerialPort& port;       // the port of the radio link
    Notifier& notifier;
};

// The program is the commands' file dialogs: it hands them on to the system's or a test's.
class Program final : public StartupHost, public FileDialogs {
public:
    explicit Program(ProgramParts parts);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the start-up and shows the main window; false when the program must end.
    bool Start();

    bool OpenLastFile(const std::filesystem::path& path) override;
    void ShowMainWindow() override;
    // The new data set with its contact database's slots and its file-side snapshot made once the
    // main window has first been painted, or at the first input before that (or by the first
    // reader of the file side, or of the configuration through cfg()).
    void NewData(Configuration& cfg, ChannelTemplateStore& channelTemplate) override;
    // Qt's own texts (standard buttons, file dialogs) in the language chosen.
    void LanguageChosen(int languageId) override;
    std::optional<std::filesystem::path> ShowSave(std::string_view filter, const std::filesystem::path& preset) override;
    std::optional<std::filesystem::path> ShowOpen(std::string_view filter) override;
    std::optional<std::filesystem::path> ShowFolder(std::string_view title) override;

    MainWindow& window() { return *window_; }
    ShellState& state() { return state_; }
    // With the file side's snapshot taken.
    Configuration& cfg();
    LanguageTexts& texts() { return texts_; }
    HelpTips& helpTips() { return helpTips_; }
    LinkSession& link() { return link_; }
    ExtendedFlagsStore& extendedFlags() { return extended_; }
    // The data files of the configuration; made once the edition is known.
    DataFile& files();
    // Tools > export in the older model's format: the save dialog, then the export.
    void ToolExportOldModel();
    const AppPaths& paths() const { return paths_; }
    // The menus and the tree's settings nodes, connected with the main window.
    MenuWiring& menus() { return *menus_; }
    ShellFlags& shellFlags() { return shellFlags_; }
    // The commands of the main window, made with the main window.
    MainCommands& commands() { return *commands_; }
    // The radio session and its image, made at their first use.
    ProgrammingSession& session();
    RadioImage& image();
    // Whether the radio session and its image have been made.
    bool radioPartsMade() const { return radio_.made(); }
    // Whether the new data set's contact slots and file-side snapshot are still to be made.
    bool snapshotDue() const { return cfg_.FileSideDue; }
    // The firmware package in work, kept for the whole run.
    FirmwareUpdateTool& firmware() { return *firmware_; }
    TraceLog& log() { return log_; }
    // The file dialogs the commands show (the system's unless a test gives its own).
    void SetFileDialogs(FileDialogs& dialogs) { dialogs_ = &dialogs; }

private:
    AppPaths paths_;
    Environment env_;
    PortsListedAhead ports_;
    SerialPort& port_;
    Notifier& notifier_;
    QtEventPump pump_;
    QtTranslations qtTexts_;
    FitTextsOnShow fitTexts_;
    ShellState state_;
    LanguageTexts texts_;
    HelpTips helpTips_;
    UiServices ui_;
    Configuration cfg_;
    // The pages the new data set (or a reopened file's working data) will write, handed over by
    // the kernel while the window is built.
    PagesReadiedAhead newDataPages_;
    ExtendedFlagsStore extended_;
    // The code pages of the program's files (the system's, the language's, the one in force); the
    // program's texts are held in the one in force.
    FileCodePageSet filePages_;
    CodePageConverter ansi_;
    ChannelTemplateStore template_;
    TraceLog log_;
    SystemPortProbe portProbe_;
    LinkSession link_;
    std::unique_ptr<MainWindow> window_;
    DataFileLoaders loaders_;
    std::optional<DataFile> files_;
    std::unique_ptr<HelpTipFocus> focusTips_;
    // The commands, made once the edition is known, and the radio session's parts, made at the
    // first Read, Write, export or picture window that needs them.
    void BuildCommands();
    void ConnectCommands();
    std::unique_ptr<RadioTextCodec> radioText_;
    std::unique_ptr<ImageContext> imageContext_;
    std::unique_ptr<QtSessionUi> sessionUi_;
    // The radio image, its conversion, the programming session and the boot picture tool (whose
    // picture lives for the run from then on), made together.
    struct RadioParts;
    Lazy<RadioParts> radio_;
    std::unique_ptr<RadioParts> MakeRadioParts();
    LazyRef<ProgrammingSession> SessionRef();
    LazyRef<RadioImage> ImageRef();
    PictureLoader pictureLoader_;
    std::unique_ptr<QtRadioWindows> radioWindows_;
    std::unique_ptr<QtFileDialogs> systemDialogs_;
    FileDialogs* dialogs_ = nullptr;
    std::unique_ptr<MainCommands> commands_;
    void ConnectMenus();
    ShellFlags shellFlags_;
    std::unique_ptr<MenuWiring> menus_;
    std::unique_ptr<FirmwareUpdateTool> firmware_;
    bool shown_ = false;
};

// Logs the time of the window's first paint.
void LogFirstPaint(QWidget& window);

// SIGTERM and SIGINT close the window as a close request of the system does (the close question
// included). Installs the handlers; the window must outlive the event loop.
void CloseOnSignals(QWidget& window);

}  // namespace k230r

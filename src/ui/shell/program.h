// The program as a whole: one object per concern, built in the order they need each other, then
// the start-up that fills them and shows the main window.
#pragma once

#include <QLoggingCategory>
#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/channel_template.h"
#include "core/code_page.h"
#include "core/configuration.h"
#include "core/help_tips.h"
#include "core/lang_text.h"
#include "core/record_io.h"
#include "core/trace_log.h"
#include "files/data_file.h"
#include "files/data_file_loaders.h"
#include "link/link_session.h"
#include "link/port_discovery.h"
#include "lists/extended_flags.h"
#include "shell/startup.h"
#include "ui/core/prepare_dialog.h"
#include "ui/core/qt_notifier.h"
#include "ui/shell/main_window.h"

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

class Program final : public StartupHost {
public:
    explicit Program(ProgramParts parts);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the start-up and shows the main window; false when the program must end.
    bool Start();

    bool OpenLastFile(const std::filesystem::path& path) override;
    void ShowMainWindow() override;

    MainWindow& window() { return *window_; }
    ShellState& state() { return state_; }
    Configuration& cfg() { return cfg_; }
    LanguageTexts& texts() { return texts_; }
    HelpTips& helpTips() { return helpTips_; }
    LinkSession& link() { return link_; }
    ExtendedFlagsStore& extendedFlags() { return extended_; }
    // The data files of the configuration; made once the edition is known.
    DataFile& files();
    // Tools > export in the older model's format: the save dialog, then the export.
    void ToolExportOldModel();
    const AppPaths& paths() const { return paths_; }

private:
    AppPaths paths_;
    Environment env_;
    PortEnumerator& ports_;
    SerialPort& port_;
    Notifier& notifier_;
    QtEventPump pump_;
    ShellState state_;
    LanguageTexts texts_;
    HelpTips helpTips_;
    UiServices ui_;
    Configuration cfg_;
    ExtendedFlagsStore extended_;
    CodePageConverter ansi_;
    CodePageFileTextCodec ansiFileTexts_;
    ChannelTemplateStore template_;
    TraceLog log_;
    LinkSession link_;
    std::unique_ptr<MainWindow> window_;
    DataFileLoaders loaders_;
    std::optional<DataFile> files_;
    std::unique_ptr<HelpTipFocus> focusTips_;
    bool shown_ = false;
};

// Logs the time of the window's first paint.
void LogFirstPaint(QWidget& window);

// SIGTERM and SIGINT close the window as a close request of the system does (the close question
// included). Installs the handlers; the window must outlive the event loop.
void CloseOnSignals(QWidget& window);

}  // namespace k230r

/*
 * Builds the program's parts, ties them together and rules the order in which they come and go.
 * The constructor makes the services and the window, Start() runs the start-up steps with this
 * object as their host, and the first ShowMainWindow() builds the commands, then the windows and
 * menus that refer to them. The radio image, session and picture tool are reached through lazy
 * references, so they are made on first use. A new data set's snapshot waits for the window's
 * first paint, the first input or a call of cfg(). Signals to end the program become an ordinary
 * close of the window.
 */
#include "ui/shell/program.h"

#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fstream>
#include <sstream>

#include "core/model/file_side_copy.h"
#include "core/model/new_data.h"
#include "core/text/file_code_page.h"
#include "core/text/radio_text.h"
#include "core/platform/setup_keys.h"
#include "files/data_changed.h"
#include "link/embedded_info_view.h"
#include "ui/editors/editor_windows.h"
#include "ui/settings/settings_windows.h"
#include "ui/aprs/aprs_window.h"
#include "ui/exchange/list_windows.h"
#include "ui/shell/shell_windows.h"
#include "ui/tools/record_windows.h"
#include "ui/tools/update_windows.h"
#include "ui/tools/picture_windows.h"
#include "files/old_model_export.h"
#include "files/record_file.h"
#include "siblings/common/sibling_order.h"
#include "ui/core/qt_file_dialogs.h"

namespace k230r {

// The threshold is warning, so the info lines written below stay silent until a logging rule turns
// this category on.
Q_LOGGING_CATEGORY(lcStartup, "k230r.startup", QtWarningMsg)

namespace {

// Counts from boot and includes time spent suspended, the same base as the start time in /proc, so
// the two can be subtracted. Gives -1 when the clock can't be read.
qint64 BootClockMs() {
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// When the program's own code first ran: its libraries are loaded by then.
const qint64 kFirstInitialiserMs = BootClockMs();

// When the process began (field 22 of /proc/self/stat: clock ticks after boot); -1 when unknown.
qint64 ProcessStartMs() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The second field is the command's name in parentheses, which may itself hold spaces and
    // parentheses. Only the last ')' is sure to end it, so the fields are counted from there.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    // Skips the ')' and the space after it, so the first word read is field 3.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Reads and drops fields 3 to 21, which leaves field 22 as the next word.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (!(fields >> field) || ticks <= 0) return -1;
    // Multiplies before dividing to keep the fraction of a second: at 100 ticks a second, 12345
    // ticks give 123450 ms, where dividing first would give 123000.
    return static_cast<qint64>(std::stoull(field) * 1000 / static_cast<unsigned long long>(ticks));
}

}  // namespace

qint64 MsSinceProcessStart() {
    const qint64 now = BootClockMs();
    const qint64 process = ProcessStartMs();
    // A process that ran something else before it became this program (a shell that exec'd it)
    // started long before the program; then the program's first initialiser counts.
    constexpr qint64 kLongestLoad = 2000;
    // With the process begun at 5000, the first initialiser at 5300 and now at 6100, the gap is
    // 300 and the result 1100. With the initialiser at 9000 and now at 9400, the gap of 4000 is
    // over the limit and the result is 400, counted from the initialiser.
    if (process < 0 || kFirstInitialiserMs - process > kLongestLoad) return now - kFirstInitialiserMs;
    return now - process;
}

// Members are initialised in the order the class declares them, whatever the order of this list.
// Several initialisers read paths_, ansi_ reads filePages_, and the window takes references to
// ui_, cfg_, extended_, link_ and ansi_, so a reordering of the declarations must keep what is
// read ahead of its reader.
Program::Program(ProgramParts parts)
    : paths_(std::move(parts.paths)),
      env_(std::move(parts.env)),
      // A first run, with no port chosen yet, chooses one from the list (start-up, step 12).
      ports_(parts.ports, ReadSetupKey(paths_, "comPort").empty()),
      port_(parts.port),
      notifier_(parts.notifier),
      texts_(paths_),
      ui_{paths_, texts_, helpTips_, notifier_, pump_, {}, &log_},
      newDataPages_(NewDataSetPages(cfg_, cfg_.work)),
      extended_(paths_),
      // The files' code page follows the edition too, which start-up reads later from the same file.
      filePages_(SystemFileCodePages(env_, DetectLocaleInputs(env_, paths_).EditionWord)),
      ansi_(filePages_.inForce),
      template_(paths_, filePages_, &notifier_, &texts_),
      log_(notifier_, paths_.statePath("Log_Str.txt")),
      link_(port_, LinkServices{notifier_, pump_, texts_, log_, SetupFilePath(paths_), {}, &portProbe_}),
      window_(std::make_unique<MainWindow>(MainWindowServices{ui_, state_, cfg_, extended_, link_, ansi_})) {
    window_->setProperty(kHelpTagProperty, "FrmMain");
    window_->dataChanged = [this] { return IsCurDataChanged(cfg_); };
    // Set in the body because the loader needs the progress display, which belongs to the finished
    // window.
    loaders_.SetRecordFileLoader(std::make_unique<RecordLayoutFileLoader>(
        RecordFileServices{texts_, ansi_, window_->progress(), loaders_, notifier_}));
    RegisterSiblingImporters(loaders_, SiblingServices{notifier_, texts_, ansi_, template_, filePages_});
    focusTips_ = std::make_unique<HelpTipFocus>(helpTips_);
}

// The parts needed to talk to the radio, made and destroyed together. The order of the fields
// matters: the session holds references to the image and the conversion, and the picture tool to
// the session and the image, so each is built after what it uses and destroyed before it.
struct Program::RadioParts {
    RadioParts(const ImageContext& context, EventPump& pump, LinkSession& link, Configuration& cfg, SessionUi& ui,
               const RadioTextCodec& text)
        : conversion(context, pump),
          session(SessionServices{link, cfg, image, ui, conversion, text}),
          picture(session, link, image.Image) {}

    RadioImage image;
    MasterConversion conversion;
    ProgrammingSession session;
    PictureTool picture;
};

Program::~Program() {
    // The menus, the commands and the session refer to the window; they go first.
    menus_.reset();
    commands_.reset();
    radioWindows_.reset();
    // The attached tool lives inside radio_, so the session's UI has to let go of it before radio_
    // is reset. sessionUi_ is null when the main window was never shown, since BuildCommands()
    // makes it.
    if (sessionUi_) sessionUi_->AttachPictureTool(nullptr);
    radio_.reset();
    sessionUi_.reset();
}

// The maker that BuildCommands() gives to radio_. It dereferences imageContext_, sessionUi_ and
// radioText_, so all three must exist before anything uses the radio parts.
std::unique_ptr<Program::RadioParts> Program::MakeRadioParts() {
    auto parts = std::make_unique<RadioParts>(*imageContext_, pump_, link_, cfg_, *sessionUi_, *radioText_);
    sessionUi_->AttachPictureTool(&parts->picture);
    return parts;
}

ProgrammingSession& Program::session() { return radio_->session; }

RadioImage& Program::image() { return radio_->image; }

// Looks the session up through radio_ at the time of use. The windows and commands can therefore
// be built with it while no radio parts exist yet.
LazyRef<ProgrammingSession> Program::SessionRef() {
    return LazyRef<ProgrammingSession>([this]() -> ProgrammingSession& { return radio_->session; });
}

LazyRef<RadioImage> Program::ImageRef() {
    return LazyRef<RadioImage>([this]() -> RadioImage& { return radio_->image; });
}

// Each step uses the ones before it: the image context needs the text codec, the radio windows
// need the session's UI, and the commands need the radio windows. The maker is only stored here,
// and no radio parts are made by it yet.
void Program::BuildCommands() {
    radioText_ = std::make_unique<RadioTextCodec>(LocaleInputs{state_.SysLcidHex, 10, state_.EditionWord});
    imageContext_ = std::make_unique<ImageContext>(ImageContext{notifier_, *radioText_, texts_, &log_,
                                                                &extended_.ExtendedFlags, nullptr, &pump_});
    sessionUi_ = std::make_unique<QtSessionUi>(ui_, *window_, *window_);
    radio_.SetMake([this] { return MakeRadioParts(); });
    radioWindows_ = std::make_unique<QtRadioWindows>(ui_, *window_, link_, SessionRef(), *sessionUi_, ports_);
    systemDialogs_ = std::make_unique<QtFileDialogs>(window_.get());
    systemDialogs_->startFolder = [this] {
        // CurFileName counts only while the data have a file of their own. For an untitled data
        // set the path is empty, and the choice of folder rests on the last file and the home
        // folder.
        const std::filesystem::path current = cfg_.IsUntitled == 0 ? cfg_.CurFileName : std::string();
        return DialogStartFolder(current, ReadSetupKey(paths_, "LastFile"), env_("HOME").value_or(std::string()));
    };
    systemDialogs_->words = [this] { return FileListWordsOf(texts_); };
    // Dialogs that were set beforehand stay in use; the system's are only the default.
    if (dialogs_ == nullptr) dialogs_ = systemDialogs_.get();
    commands_ = std::make_unique<MainCommands>(MainCommandServices{cfg_, files(), notifier_, texts_, helpTips_, paths_,
                                                                   state_, link_, SessionRef(), ImageRef(), log_, *this,
                                                                   *radioWindows_, *window_});
    window_->saveCommand = [this] { return commands_->Save(); };
    ConnectCommands();
}

std::optional<std::filesystem::path> Program::ShowOpen(std::string_view filter) { return dialogs_->ShowOpen(filter); }

std::optional<std::filesystem::path> Program::ShowFolder(std::string_view title) { return dialogs_->ShowFolder(title); }

std::optional<std::filesystem::path> Program::ShowSave(std::string_view filter, const std::filesystem::path& preset) {
    return dialogs_->ShowSave(filter, preset);
}

void Program::ConnectCommands() {
    MainWindow& w = *window_;
    // The lambdas passed below capture nothing, so they convert to plain function pointers. Each
    // connection copies that pointer and looks up commands_ when the action is triggered, so
    // nothing refers to bind after this method returns.
    const auto bind = [&](std::initializer_list<const char*> names, void (*run)(MainCommands&)) {
        for (const char* name : names) {
            QAction* a = w.action(name);
            if (a == nullptr) continue;
            // The window's commands start out disabled, and being connected is what makes them
            // available.
            a->setEnabled(true);
            QObject::connect(a, &QAction::triggered, &w, [this, run] { run(*commands_); });
        }
    };
    bind({"mnuFileNew", "TNewFile"}, [](MainCommands& c) { c.New(); });
    bind({"mnuFileOpen", "TOpenFile"}, [](MainCommands& c) { c.Open(); });
    bind({"mnuFileSave", "TSaveFile"}, [](MainCommands& c) { c.Save(); });
    bind({"mnuFileSaveAs"}, [](MainCommands& c) { c.SaveAs(); });
    bind({"MnuSetInit"}, [](MainCommands& c) { c.Init(); });
    bind({"MnuSetCom", "TCommPort"}, [](MainCommands& c) { c.ComPort(); });
    bind({"mnuProRead", "TCommRead"}, [](MainCommands& c) { c.Read(); });
    bind({"MnuProWrite", "TCommWrite"}, [](MainCommands& c) { c.Write(); });
    // The file keys work wherever the focus is in the window.
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileSave"}) {
        w.action(name)->setShortcutContext(Qt::WindowShortcut);
        w.addAction(w.action(name));
    }
}

bool Program::Start() {
    return RunStartup(state_, StartupServices{paths_, env_, ports_, notifier_, texts_, helpTips_, cfg_, extended_,
                                              template_, link_, log_, nullptr, *this});
}

DataFile& Program::files() {
    // The edition word is read by start-up before any file is opened, and never changes after.
    if (!files_) files_.emplace(DataFileServices{cfg_, notifier_, texts_, ansi_, state_.EditionWord, *window_, loaders_,
                                                 template_, {}, filePages_});
    return *files_;
}

void Program::ToolExportOldModel() {
    MnuToolExport(*this, OldModelExportServices{cfg_, notifier_, texts_, ansi_, state_.EditionWord, {}, filePages_});
}

// The caller may change the data through this reference, so a snapshot still due is taken first.
// Otherwise those changes would become part of the baseline and would not count as changes.
Configuration& Program::cfg() {
    TakeDueSnapshot(cfg_);
    return cfg_;
}

namespace {

// Takes the new data set's snapshot once the main window's first paint is on the screen, or
// before the first input (a key, a click, a shortcut, a close, a drop) when that comes first: the
// working data are then still as the new data set left them.
class SnapshotAfterFirstPaint final : public QObject {
public:
    SnapshotAfterFirstPaint(QWidget& window, Configuration& cfg) : QObject(&window), window_(window), cfg_(cfg) {
        // A filter on the application sees an event before the object it is meant for, so the
        // snapshot is complete before a key or click can alter the data.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->isInputEvent() || event->type() == QEvent::Shortcut || event->type() == QEvent::Close ||
            event->type() == QEvent::Drop || event->type() == QEvent::FileOpen) {
            Take();
        } else if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->window() == &window_) {
            // After this paint pass and its flush.
            painted_ = true;
            // The timer fires only when control is back in the event loop. With this object as its
            // context, it is dropped if the window and its children are destroyed first.
            QTimer::singleShot(0, this, [this] { Take(); });
        }
        // The filter only watches; every event goes on to its receiver.
        return false;
    }

private:
    void Take() {
        // Input can arrive between the paint and its timer, and then both call this. The object
        // still exists until deleteLater() is carried out, so the flag turns the second call away.
        if (taken_) return;
        taken_ = true;
        qApp->removeEventFilter(this);
        TakeDueSnapshot(cfg_);
        // Take() can run from inside this object's own eventFilter(), where a direct delete would
        // destroy it while still in use.
        deleteLater();
    }

    QWidget& window_;
    Configuration& cfg_;
    bool painted_ = false;
    bool taken_ = false;
};

}  // namespace

// Leaves the snapshot due and starts the watcher that takes it. The watcher belongs to the window
// and removes itself when done, so the pointer isn't kept.
void Program::NewData(Configuration& cfg, ChannelTemplateStore& channelTemplate) {
    InitNewDataSnapshotDue(cfg, channelTemplate);
    new SnapshotAfterFirstPaint(*window_, cfg);
}

void Program::LanguageChosen(int languageId) { qtTexts_.Load(languageId); }

// Start-up has just built a new data set into the baseline only.
bool Program::OpenLastFile(const std::filesystem::path& path) { return files().OpenDataFileOverNewData(path, true); }

// The first call does the building, and later calls only refresh the menus and show the window.
// The font name must reach ui_ before Form_Load() applies it, and BuildCommands() must precede
// ConnectMenus(), which dereferences commands_ and radioText_.
void Program::ShowMainWindow() {
    if (!shown_) {
        shown_ = true;
        qCInfo(lcStartup).noquote() << "language file" << QString::fromStdString(paths_.readPath(texts_.LanguagePath()).string());
        ui_.UiFontName = state_.UiFontName;
        BuildCommands();
        ConnectMenus();
        window_->Form_Load();
        // Placed before show(), so that the first paint can't be missed.
        LogFirstPaint(*window_);
    } else {
        window_->ApplyMenuState();
    }
    window_->show();
}

void Program::ConnectMenus() {
    // Before any radio spoke, the version is a session's first one: no session is made for it.
    const auto radioVersion = [this] {
        return radio_.made() ? radio_->session.Radio.RadioVersionText : RadioIdentification{}.RadioVersionText;
    };
    RegisterShellWindows(*window_, ShellWindowParts{ui_, texts_, link_, log_, cfg_, extended_, shellFlags_, files(), ansi_,
                                                    radioVersion, ImageRef(), imageContext_.get(), this, &qtTexts_});
    firmware_ = std::make_unique<FirmwareUpdateTool>(ReadPackageKeySetting(paths_), &ansi_);
    RegisterUpdateWindow(*window_, UpdateWindowRegistration{ui_, *firmware_, link_, *this, ports_, *commands_, files()});
    RegisterPictureWindows(*window_,
                           PictureWindowParts{ui_, LazyRef<PictureTool>([this]() -> PictureTool& { return radio_->picture; }),
                                              SessionRef(), link_, *this, pictureLoader_, shellFlags_});
    RegisterRecordWindow(*window_, RecordWindowRegistration{ui_, link_, *this, ports_, state_});
    RegisterEditorWindows(*window_, EditorWindowParts{ui_, cfg_, window_->models(), ansi_, shellFlags_, template_,
                                                      extended_.ExtendedFlags, radioText_.get()});
    RegisterSettingsWindows(*window_,
                            SettingsWindowParts{ui_, cfg_, extended_, state_, shellFlags_, window_->models(), ansi_});
    RegisterAprsWindows(*window_, AprsWindowParts{ui_, link_, cfg_, *radioText_, ansi_, *this}, extended_);
    RegisterExchangeWindows(*window_, ExchangeWindowParts{ui_, cfg_, template_, extended_, state_, ansi_, *this, filePages_});
    menus_ = std::make_unique<MenuWiring>(*window_, ui_, shellFlags_, extended_);
    // Both commands are registered ahead of Connect(), which ends by enabling the entries whose
    // command is present. Running this one makes the radio parts if nothing has used them yet.
    menus_->RegisterCommand(command::kEmbeddedInfo, [this] { ReadRMGDataFromRadio(radio_->session); });
    menus_->RegisterCommand(command::kOldModelExport, [this] { ToolExportOldModel(); });
    menus_->Connect();
}

namespace {

// Logs the time to the window's first paint once, then removes itself. The filter runs before the
// widget handles the event, so the figure marks the start of painting and not its end.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            qApp->removeEventFilter(this);
            qCInfo(lcStartup) << "first paint after" << MsSinceProcessStart() << "ms";
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

// The handler writes to [1] and the notifier reads from [0]. They are globals because a signal
// handler is given no pointer to any object.
int signalPipe[2] = {-1, -1};

// A signal can interrupt the program anywhere, even inside an allocation, so Qt can't be called
// here. write() is among the few calls allowed in a handler, and the byte passes the work on to
// the event loop.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void LogFirstPaint(QWidget& window) { new FirstPaint(window); }

void CloseOnSignals(QWidget& window) {
    // Without the socket pair no handler is installed, and the signals keep the effect they had.
    // SOCK_CLOEXEC keeps both ends out of programs started from this one.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        // Takes one byte for each activation. A byte left unread would keep the socket readable,
        // and the notifier would fire again and again.
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        // Runs the window's own close handling, which can still refuse, so a signal doesn't end
        // the program by force.
        window.close();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // System calls that the handler interrupts are resumed where the system allows it, and don't
    // fail with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace k230r

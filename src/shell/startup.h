// Start-up and shut-down of the program: everything that runs before the main window is shown,
// and what its close keeps for the next run.
//
// The state that has an owner elsewhere lives there: the language in LanguageTexts, the quick
// help in HelpTips, the serial port in LinkSession (ComPort, CommHandle), the data set, its file
// name, the list state, the same-name mode and the altitude unit in Configuration. ShellState
// holds the rest.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/platform/app_paths.h"
#include "core/model/channel_template.h"
#include "core/model/configuration.h"
#include "core/rules/help_tips.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/model/records.h"
#include "core/platform/trace_log.h"
#include "link/link_session.h"
#include "link/port_discovery.h"
#include "lists/extended_flags.h"
#include "shell/shell_files.h"

namespace k230r {

struct ShellState {
    // The first item of CountryData.ini; empty when the file is missing or unreadable.
    std::string EditionWord;
    // True when CountryData.ini is missing or unreadable or says "Soft_China": the language
    // follows the system, and Import, Export and the same-name mode are not offered.
    bool EditionFlag = true;
    std::string SysLcidHex;
    // The font of every window (key "Soft_Font"); empty: the desktop's own.
    std::string UiFontName;
    ViewFlagWords ViewFlags{};
    // The last data file (key "LastFile") as start-up found it.
    std::string LastFile;
    // Set at each activation of the main window: the screen measures 800 x 600 pixels.
    bool IsScreen800x600 = false;
    // Factory mode: the factory marker file is there (IsFactoryTestData).
    bool FactoryMode = false;
};

inline constexpr const char* kSoftChina = "Soft_China";
inline constexpr const char* kSoftRussian = "Soft_Russian";

// The language of the link's own messages (1 English, 2 Chinese) for a UI language: Chinese for
// both Chinese languages, English for the others.
Integer LinkLanguageId(int languageId);

// Reads the edition word from CountryData.ini (the user's copy first, then the shipped one).
void ReadCountryData(ShellState& state, const AppPaths& paths);

// What start-up leaves to the program around it.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    // Opens the data file of the last run without "Load File OK"; false when that failed (the
    // reader has told the user). Called while the baseline holds a new data set and the working
    // data have not been made (InitNewBaseline); after a failure start-up makes the new data set.
    virtual bool OpenLastFile(const std::filesystem::path& path) = 0;
    // Shows the main window, or shows it again with the view flags as they are now.
    virtual void ShowMainWindow() = 0;
    // Makes the new data set of a start without a data file to show (InitNewData). A host may
    // leave its snapshot due (InitNewDataSnapshotDue) if it takes it before any input arrives.
    virtual void NewData(Configuration& cfg, ChannelTemplateStore& channelTemplate);
    // The language is chosen (LanguageId 1 to 5), before any message can be shown: what the
    // program shows besides its own texts follows it.
    virtual void LanguageChosen(int languageId) { static_cast<void>(languageId); }
};

struct StartupServices {
    const AppPaths& paths;
    Environment env;
    PortEnumerator& ports;
    Notifier& notifier;
    LanguageTexts& texts;
    HelpTips& helpTips;
    Configuration& cfg;
    ExtendedFlagsStore& extendedFlags;
    ChannelTemplateStore& channelTemplate;
    LinkSession& link;
    TraceLog& log;
    EmbeddedInfoData* embeddedInfo;  // the link's, when there is one
    StartupHost& host;
};

// The start-up, in its order: frequency limits unset; the edition; the extended options; the
// link's defaults; the language and its quick help; model, band and FM range; the settings keys
// (serial port, same-name mode, last file, a port handle left by an earlier run, UI font); a
// configured port that is gone replaced by the first one present; the list state and a new data
// set (only its baseline when the last data file is there); the last data file (the whole new data
// set when it cannot be read); the view flags; the main window; the altitude unit. A view-flags file
// that cannot be kept, or an altitude unit that is missing or not a number, makes all four view
// flags 1 and shows the window (again). False only when the band text cannot be read: the program
// ends.
bool RunStartup(ShellState& state, StartupServices s);

// The last steps of the main window's close: the port closed, the window's place kept (nullopt
// for a minimised window, whose place is not kept), the view flags written. A file that cannot be
// written is passed over silently: the program is ending.
void RunShutdown(const ShellState& state, const AppPaths& paths, LinkSession& link,
                 const std::optional<WindowPlacement>& placement);

// The question before the main window closes. Nothing is asked while the data are unchanged.
// Otherwise text 9001 asks Yes/No/Cancel: Yes closes only when `save` saved the data, No closes,
// Cancel keeps the window. True when the window may close.
bool AskCloseQuestion(bool dataChanged, Notifier& notifier, const LanguageTexts& texts,
                      const std::function<bool()>& save);

}  // namespace k230r

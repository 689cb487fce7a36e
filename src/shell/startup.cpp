#include "shell/startup.h"

#include "core/platform/atomic_file.h"
#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "core/platform/profile_ini.h"
#include "core/platform/setup_keys.h"
#include "core/text/system_locale.h"
#include "lists/row_renderer.h"
#include "lists/same_name_mode.h"
#include "shell/factory_mode.h"

namespace k230r {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultBandText = "UHF{400 - 480 MHz}";

// Keys start-up keeps up to date itself. Like the port layer's own mirror of CommHandle, a
// settings folder that cannot be written must not stop the program from starting.
void WriteKeyQuietly(const AppPaths& paths, std::string_view key, std::string_view value) {
    WriteProfileString(SetupFilePath(paths), kSetupSection, key, value);
}

}  // namespace

void StartupHost::NewData(Configuration& cfg, ChannelTemplateStore& channelTemplate) { InitNewData(cfg, channelTemplate); }

// Traditional Chinese readers get the Chinese texts of the side tools too.
Integer LinkLanguageId(int languageId) { return languageId == 2 || languageId == 3 ? 2 : 1; }

void ReadCountryData(ShellState& state, const AppPaths& paths) {
    state.EditionFlag = true;
    state.EditionWord.clear();
    const std::optional<std::string> bytes = ReadWholeFile(paths.readPath(kCountryDataFile));
    if (!bytes) return;
    const std::optional<std::string> word = ParseEditionWord(*bytes);
    if (!word) return;
    state.EditionWord = *word;
    state.EditionFlag = state.EditionWord == kSoftChina;
}

bool RunStartup(ShellState& state, StartupServices s) {
    Configuration& cfg = s.cfg;
    // 1. Frequency limits unset until the band text is read.
    cfg.RxFreqLow.fill(Configuration::kUnsetLimit);
    cfg.RxFreqHigh.fill(Configuration::kUnsetLimit);
    cfg.TxFreqLow.fill(Configuration::kUnsetLimit);
    cfg.TxFreqHigh.fill(Configuration::kUnsetLimit);

    // 2. The edition of the shipped data.
    ReadCountryData(state, s.paths);

    // 3. The extended options. The tone and band tables are built into the program.
    s.extendedFlags.LoadExtendedFlags();

    // 4. The link's defaults: trace log off, everything but the contact database chosen, a
    //    cable that does not echo.
    s.log.LogEnabled = false;
    s.link.CommObjectSelection = {0, 1};
    s.link.NoEchoLink = true;

    // 5. The decimal separator is not touched: numbers are read and written without the locale.

    // 6. The language: the system's, unless the edition names one.
    state.SysLcidHex = ReadSystemLocale(s.env).SysLcidHex;
    const LanguageChoice choice = ChooseLanguage(LocaleInputs{state.SysLcidHex, 10, state.EditionWord});
    s.texts.SetLanguage(choice);
    s.link.LanguageId = LinkLanguageId(choice.LanguageId);
    s.host.LanguageChosen(choice.LanguageId);

    // 7. Its quick help.
    s.helpTips.InitHelpTip(s.paths, s.texts.LanguageFileName());

    // 8. Model, band and FM range.
    cfg.FmFreqLow = 76.0;
    cfg.FmFreqHigh = 108.0;
    cfg.ModelName = kModelText;
    cfg.BandText = kDefaultBandText;
    cfg.BandCode = 0;
    if (!ParseBandString(cfg, s.notifier)) return false;

    // 9. The system's version matters to no rule of this program.

    // 10. The settings keys.
    s.link.ComPort = ReadSetupKey(s.paths, "comPort");
    cfg.SameNameMode = ReadSameNameMode(s.paths);
    state.LastFile = ReadSetupKey(s.paths, "LastFile");
    const std::optional<Integer> handle = ParseSettingInteger(ReadSetupKey(s.paths, "CommHandle"));
    state.UiFontName = ReadSetupKey(s.paths, "Soft_Font");

    // 11. A port handle left by an earlier run names nothing of this process: only the key is
    //     cleared.
    if (handle.value_or(0) != 0) {
        s.link.CommHandle = 0;
        WriteKeyQuietly(s.paths, "CommHandle", "0");
    }

    // 12. A configured port is kept whether it is there or not: a cable unplugged for now, or a
    //     simulated radio not started yet, is still the user's choice, and the openers say that it
    //     is missing. (Taking the first port listed instead would pick a built-in UART, which
    //     never carries the radio's cable.) A first run takes the one USB serial adapter present.
    if (s.link.ComPort.empty()) {
        WithConfiguredPort ports(s.ports, s.link.ComPort);
        s.link.ComPort = FirstRunPort(ports.ListPorts());
        if (!s.link.ComPort.empty()) WriteKeyQuietly(s.paths, "comPort", s.link.ComPort);
    }

    // 13. The list state and a new data set. When the last data file will be opened, the new data
    //     set is built only where its reader starts from (the baseline): the working data are
    //     then made once, from what was read, and a read that fails makes the whole new data set.
    ResetListState(cfg);
    std::error_code ec;
    const bool reopen = !state.LastFile.empty() && fs::is_regular_file(fs::path(state.LastFile), ec);
    if (reopen) {
        InitNewBaseline(cfg, s.channelTemplate);
    } else {
        s.host.NewData(cfg, s.channelTemplate);
    }
    if (s.embeddedInfo != nullptr) InitEmbeddedInfo(*s.embeddedInfo, Today());

    // 14. Factory mode, by its marker file.
    state.FactoryMode = false;
    IsFactoryTestData(state, s.paths);

    // 15. The data file of the last run; the new data set when it could not be read.
    if (reopen && !s.host.OpenLastFile(state.LastFile)) s.host.NewData(cfg, s.channelTemplate);

    // 16. to 18. The view flags, the main window, the altitude unit; one failure path for the three.
    const std::optional<ViewFlagWords> flags = ReadViewFlags(s.paths.writePath(kViewFlagsFile));
    if (flags) {
        state.ViewFlags = *flags;
        s.host.ShowMainWindow();
        if (const std::optional<Integer> unit = ParseSettingInteger(ReadSetupKey(s.paths, "highunit"))) {
            cfg.AltitudeUnit = *unit;
            return true;
        }
    }
    state.ViewFlags = {1, 1, 1, 1};
    s.host.ShowMainWindow();
    return true;
}

void RunShutdown(const ShellState& state, const AppPaths& paths, LinkSession& link,
                 const std::optional<WindowPlacement>& placement) {
    link.CloseComm();
    if (placement) WriteWindowPlacement(paths.writePath(kWindowPlacementFile), *placement);
    WriteViewFlags(paths.writePath(kViewFlagsFile), state.ViewFlags);
}

bool AskCloseQuestion(bool dataChanged, Notifier& notifier, const LanguageTexts& texts,
                      const std::function<bool()>& save) {
    if (!dataChanged) return true;
    switch (notifier.Show(texts.GetLangText(9001, "MSG"), MsgButtons::YesNoCancel, MsgIcon::Warning)) {
        case MsgAnswer::Yes: return save && save();
        case MsgAnswer::No: return true;
        default: return false;
    }
}

}  // namespace k230r

// The commands of the main window that act on the data set as a whole: New, Open, Save, Save As,
// Init, the serial port's choice, Read from radio and Write to radio. The menu entry, the toolbar
// button and the key of a command run the same member here; the windows they open are reached
// through small interfaces, which the tests fake.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "core/platform/app_paths.h"
#include "core/model/configuration.h"
#include "core/platform/file_dialogs.h"
#include "core/rules/help_tips.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/platform/trace_log.h"
#include "files/data_file.h"
#include "image/radio_image.h"
#include "link/link_session.h"
#include "link/programming_session.h"
#include "shell/lazy_part.h"
#include "shell/startup.h"

namespace k230r {

// The windows of the radio commands, each shown modally.
class RadioWindows {
public:
    virtual ~RadioWindows() = default;
    // The object choice; it stores the user's choice into `selection`.
    virtual void ChooseObjects(std::array<Integer, 2>& selection) = 0;
    // The serial port's choice; it stores the port itself.
    virtual void ShowComSet() = 0;
    // The progress window of a read or write: its timer runs the session, whose end closes it.
    // Returns when it has closed.
    virtual void ShowProgress(Integer operation) = 0;
};

struct MainCommandServices {
    Configuration& cfg;
    DataFile& files;
    Notifier& notifier;
    const LanguageTexts& texts;
    HelpTips& helpTips;
    const AppPaths& paths;
    const ShellState& state;
    LinkSession& link;
    // Made at the first Read or Write.
    LazyRef<ProgrammingSession> session;
    LazyRef<RadioImage> image;
    TraceLog& log;
    FileDialogs& dialogs;
    RadioWindows& windows;
    DataFileView& view;
};

class MainCommands {
public:
    explicit MainCommands(MainCommandServices services) : s_(services) {}

    // True only while Init runs New: New then skips its confirmation.
    bool SkipNewConfirm = false;

    void New();
    void Init();
    void Open();
    // True when the data were saved.
    bool Save();
    bool SaveAs();
    void ComPort();
    void Read();
    void Write();

    // The filter of the open and save dialogs: data files, and for Open also record files.
    std::string DataFileFilter() const;
    std::string OpenFilter() const;

    // The question before New, Init, Read and the firmware update window when the data changed.
    // False when the command ends: Cancel, or Yes and the save failed.
    bool AskSaveChanged();

private:
    // Saves under CurFileName and keeps it as the last file; true when saved.
    bool SaveCurFile(const std::filesystem::path& path);
    // The object choice of Read and Write; false (after text 99022) when nothing is chosen.
    bool ChooseObjects();
    // Read and Write after their question: the port opened, the image cleared, pass 3 planned,
    // the progress window. False when the port could not be opened.
    bool StartSession(Integer operation);
    std::string Text(long id) const { return s_.texts.GetLangText(id, "OTHER"); }
    void Trace(std::string_view text);

    MainCommandServices s_;
};

}  // namespace k230r

/*
 * Carries out the commands that replace, store or transfer the whole data set, using the services
 * held in s_. New, Init and Read pass through AskSaveChanged first, and a false answer ends them
 * before anything is touched. Save and SaveAs meet in SaveCurFile, which also records the last
 * file. Read and Write share ChooseObjects and StartSession, and set CommOperation only for the
 * time of the command.
 */
#include "shell/main_commands.h"

#include "core/model/member_cleanup.h"
#include "core/platform/setup_keys.h"
#include "files/data_changed.h"

namespace k230r {

namespace {

constexpr const char* kLastFileKey = "LastFile";

}  // namespace

std::string MainCommands::DataFileFilter() const { return Text(99116) + " (*.rdt)|*.rdt"; }

std::string MainCommands::OpenFilter() const { return DataFileFilter() + "|" + Text(99121) + " (*.dcf)|*.dcf"; }

void MainCommands::Trace(std::string_view text) {
    if (s_.log.LogEnabled) s_.log.WriteLog(text);
}

// Yes hands on the result of Save, so declining the overwrite question or leaving the save dialog
// also stops the calling command. An answer other than Yes or No counts as Cancel.
bool MainCommands::AskSaveChanged() {
    if (!IsCurDataChanged(s_.cfg)) return true;
    switch (s_.notifier.Show(s_.texts.GetLangText(9001, "MSG"), MsgButtons::YesNoCancel, MsgIcon::Warning)) {
        case MsgAnswer::Yes: return Save();
        case MsgAnswer::No: return true;
        default: return false;
    }
}

void MainCommands::New() {
    s_.helpTips.ShowHelpTipByKey("FileNew");
    if (!AskSaveChanged()) return;
    if (!SkipNewConfirm && s_.notifier.Show(Text(99112), MsgButtons::OkCancel, MsgIcon::Warning) != MsgAnswer::Ok) {
        return;
    }
    s_.files.NewCurData();
}

// Only the confirmation of New is skipped; the question about unsaved changes still comes. The
// flag must be cleared afterwards, or the next plain New would drop the data unasked.
void MainCommands::Init() {
    s_.helpTips.ShowHelpTipByKey("SetInitialization");
    SkipNewConfirm = true;
    New();
    SkipNewConfirm = false;
}

void MainCommands::Open() {
    s_.helpTips.ShowHelpTipByKey("FileOpen");
    if (IsCurDataChanged(s_.cfg)) {
        switch (s_.notifier.Show(Text(99115), MsgButtons::YesNoCancel, MsgIcon::Warning)) {
            case MsgAnswer::Yes:
                if (!Save()) return;
                break;
            case MsgAnswer::No: break;
            default: return;
        }
    }
    const std::optional<std::filesystem::path> chosen = s_.dialogs.ShowOpen(OpenFilter());
    if (!chosen || chosen->empty()) return;
    // A load that fails keeps the data, their file name and the baseline.
    if (!s_.files.OpenDataFile(*chosen, false)) return;
    std::string& name = s_.cfg.CurFileName;
    // Only the last three characters are compared, and case matters. For "site.dcf" the name
    // becomes "site.rdt"; as name refers to CurFileName itself, the caption and the next Save use
    // it, while the last-file key keeps its old value.
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "rdt") == 0) {
        WriteSetupKey(s_.paths, kLastFileKey, name, s_.notifier, s_.texts);
    } else if (name.size() >= 3) {
        // Another kind of file (or an upper-case extension) is saved beside it as a data file,
        // never over it.
        name.replace(name.size() - 3, 3, "rdt");
        s_.view.SetCaption(MainCaption(s_.cfg, s_.texts));
    }
}

bool MainCommands::SaveCurFile(const std::filesystem::path& path) {
    if (!s_.files.SaveCurDataFile(path)) return false;
    WriteSetupKey(s_.paths, kLastFileKey, s_.cfg.CurFileName, s_.notifier, s_.texts);
    return true;
}

// Untitled data have no file to overwrite, so they go to SaveAs without the question. False means
// nothing was saved, which AskSaveChanged and Open take as a reason to stop.
bool MainCommands::Save() {
    s_.helpTips.ShowHelpTipByKey("FileSave");
    if (s_.cfg.IsUntitled != 0) return SaveAs();
    const std::string question =
        "\"" + std::filesystem::path(s_.cfg.CurFileName).filename().string() + "\"" + Text(99114);
    if (s_.notifier.Show(question, MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok) return false;
    return SaveCurFile(s_.cfg.CurFileName);
}

bool MainCommands::SaveAs() {
    s_.helpTips.ShowHelpTipByKey("FileSaveAs");
    const std::optional<std::filesystem::path> chosen =
        s_.dialogs.ShowSave(DataFileFilter(), s_.cfg.CurFileName);
    if (!chosen || chosen->empty()) return false;
    return SaveCurFile(*chosen);
}

void MainCommands::ComPort() {
    s_.helpTips.ShowHelpTipByKey("SetCOM");
    s_.windows.ShowComSet();
}

// With EditionFlag set the choice is fixed and no window opens. Otherwise the window writes
// straight into the link's selection, where Write looks again at element 1.
bool MainCommands::ChooseObjects() {
    if (s_.state.EditionFlag) {
        s_.link.CommObjectSelection = {0, 1};
        return true;
    }
    s_.windows.ChooseObjects(s_.link.CommObjectSelection);
    if (s_.link.CommObjectSelection[0] >= 1 || s_.link.CommObjectSelection[1] >= 1) return true;
    s_.notifier.Show(Text(99022));
    return false;
}

// The port comes first, so a failure leaves the image as it was. The image and the transfer map
// must be ready before ShowProgress, whose window runs the session. True means that window has
// closed, not that the transfer succeeded.
bool MainCommands::StartSession(Integer operation) {
    if (!s_.link.OpenCommPort()) return false;
    Trace("初始化读取数据");
    s_.image->ClearCommImage();
    Trace("初始化读取数据完毕");
    Trace("初始化读取优化");
    s_.session->InitTransferMap(operation);
    Trace("初始化读取优化完毕");
    s_.windows.ShowProgress(operation);
    return true;
}

void MainCommands::Read() {
    s_.helpTips.ShowHelpTipByKey("ReadFromRadio");
    if (!AskSaveChanged()) return;
    s_.link.CommOperation = 1;
    if (s_.notifier.Show(Text(99105), MsgButtons::OkCancel, MsgIcon::Question) == MsgAnswer::Ok && ChooseObjects()) {
        StartSession(1);
    }
    s_.link.CommOperation = 0;
}

void MainCommands::Write() {
    s_.helpTips.ShowHelpTipByKey("WriteToRadio");
    s_.link.CommOperation = 2;
    if (s_.notifier.Show(Text(99106), MsgButtons::OkCancel, MsgIcon::Question) == MsgAnswer::Ok && ChooseObjects()) {
        long missing = 0;
        // The lists are checked only when the second object is chosen. The first empty one is
        // reported: with radio IDs and zones both empty, the message names text 12001.
        if (s_.link.CommObjectSelection[1] > 0) {
            const DataSet& d = s_.cfg.work;
            if (IsRadioIdListEmpty(d)) {
                missing = 12001;
            } else if (IsTalkGroupListEmpty(d)) {
                missing = 12005;
            } else if (IsZoneListEmpty(d)) {
                missing = 12002;
            }
        }
        if (missing != 0) {
            s_.notifier.Show(Text(99125) + " " + Text(missing));
        } else {
            StartSession(2);
        }
    }
    s_.link.CommOperation = 0;
}

}  // namespace k230r

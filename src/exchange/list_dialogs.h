// The import and export dialogs without their windows: the path of each kind's file, the file
// choice, and the commands that import or export the chosen files or a whole set through a list
// of list files. The windows are thin views over these.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/file_dialogs.h"
#include "core/rules/two_level_progress.h"
#include "exchange/list_import.h"
#include "exchange/list_of_lists.h"

namespace k230r {

// The kinds of the rows of both dialogs, in their two columns.
inline constexpr std::array<int, 12> kListRowsLeft = {0, 1, 2, 3, 4, 5, 15, 6, 7, 8, 9, 10};
inline constexpr std::array<int, 11> kListRowsRight = {11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22};

// How the report of an import command is offered and titled: as duplicates and names not
// imported, or, where it holds notes only (how files were read, NoteHowRead), as notes.
struct ImportReportTexts {
    std::string question;  // asked before it is shown
    std::string title;     // of its window
    std::string column;    // of its one column
};
ImportReportTexts ImportReportTextsOf(const LanguageTexts& texts, bool notesOnly);

struct ListDialogServices {
    Configuration& cfg;
    const ChannelData& channelTemplate;  // what an imported channel starts from
    const LanguageTexts& texts;
    const CodePageConverter& ansi;      // the system code page of list files
    Notifier& notifier;
    FileDialogs& dialogs;
    TwoLevelProgress* progress = nullptr;  // the main window's; none: no progress shown
    const ExtendedFlagBytes* extendedFlags = nullptr;  // the talk groups' optional columns; none: all
    std::optional<FileCodePageSet> codePages = std::nullopt;  // of the program's files; none: `ansi`'s alone
};

// What both dialogs share.
class ListDialogModel {
public:
    explicit ListDialogModel(ListDialogServices s);
    virtual ~ListDialogModel();

    // The path box of each kind; an empty one (trailing blanks aside) leaves the kind out.
    std::array<std::string, kListFileKinds> TextBox1;

    // The caption of the kind's button without "&".
    std::string KindCaption(int kind) const;
    // The filter of the list-of-list-files command.
    std::string ListFileFilter() const;
    // True while a command runs; the view keeps its buttons off meanwhile.
    bool Busy() const { return busy_; }
    // Told when a command starts (true) and ends (false).
    std::function<void(bool)> onBusy;

protected:
    std::filesystem::path PathOf(int kind) const;
    bool Filled(int kind) const { return !PathOf(kind).empty(); }
    bool Ask(const std::string& text) const;
    class BusyScope;

    ListDialogServices s_;
    ListTexts texts_;
    std::unique_ptr<ListKindCodec> talkGroups_;
    ListKindCodecs codecs_;
    bool busy_ = false;
};

class ImportDialogModel final : public ListDialogModel {
public:
    // Loading the dialog clears ImportDone.
    explicit ImportDialogModel(ListDialogServices s);

    // Set when an import command of the dialog completed.
    Integer ImportDone = 0;

    // The file filter of the kind's button.
    std::string FileFilter(int kind) const;
    // The button of a kind: the open dialog; the chosen path goes into the kind's box.
    void ChooseFile(int kind);
    // Imports the files of the filled boxes in kind order and commits them. True when the dialog
    // closes; false when a conflict stopped the command and nothing changed.
    bool Command_Import();
    // Imports every member of a list of list files the user chooses. True when the dialog closes.
    bool Command_List();

    // The report of the last command's duplicates and members left out, and its notes.
    const std::vector<std::string>& ConflictLines() const { return conflictLines_; }
    // How that report is offered and titled.
    const ImportReportTexts& ReportTexts() const { return reportTexts_; }
    // Shows the report (the conflict window, under ReportTexts); set by the view.
    std::function<void(const std::vector<std::string>&)> showConflictReport;

private:
    // When the command's report has lines (duplicates, members left out, notes): asks whether to
    // see it, and shows it.
    void OfferConflictReport(const ListImport& im);
    bool Commit(ListImport& im);
    ListImportContext Context() const;

    std::vector<std::string> conflictLines_;
    ImportReportTexts reportTexts_;
};

class ExportDialogModel final : public ListDialogModel {
public:
    explicit ExportDialogModel(ListDialogServices s);

    std::string FileFilter(int kind) const;
    // The button of a kind: the save dialog; a file that exists already is taken only when the
    // user agrees to replace it, else the box is emptied.
    void ChooseFile(int kind);
    // Exports the lists of the filled boxes in kind order. True: the dialog closes.
    bool Command_Export();
    // Exports every kind beside a list of list files the user names. True when the dialog closes.
    bool Command_List();

private:
    ListExportContext Context() const;
};

}  // namespace k230r

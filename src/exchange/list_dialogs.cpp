/*
 * Runs the import and export dialogs on one shared base that holds the path boxes, the codecs and
 * the busy flag. ChooseFile puts a path into a kind's box, and the file commands read the boxes
 * back in kind order through Filled and PathOf. Import gathers every file in one ListImport and
 * commits once at the end, so a failed file stops the command before Commit. Export writes kind by
 * kind and carries on past a failure. Each command refuses to start while busy_ is set and holds a
 * BusyScope while it works.
 */
#include "exchange/list_dialogs.h"

#include <algorithm>

#include "core/text/fixed_text.h"

namespace k230r {

class ListDialogModel::BusyScope {
public:
    // The flag changes before the callback here and in the destructor, so a view that asks Busy()
    // from onBusy gets the new state. Scopes must not nest: the inner one's end would clear the
    // flag while the outer still runs, hence the busy_ test at the top of each command.
    explicit BusyScope(ListDialogModel& m) : m_(m) {
        m_.busy_ = true;
        if (m_.onBusy) m_.onBusy(true);
    }
    // Runs on every way out of a command, early returns included, so the view's buttons cannot
    // stay off.
    ~BusyScope() {
        m_.busy_ = false;
        if (m_.onBusy) m_.onBusy(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ListDialogModel& m_;
};

ListDialogModel::ListDialogModel(ListDialogServices s)
    : s_(s), texts_(s.texts), codecs_(DefaultListKindCodecs()) {
    if (s_.extendedFlags) {
        talkGroups_ = MakeTalkGroupListCodec(*s_.extendedFlags);
        // codecs_ holds a plain pointer and talkGroups_ owns the codec, so talkGroups_ must stay
        // alive and unchanged as long as codecs_ is used. Without extendedFlags the default codec
        // stays in place.
        codecs_[list_kind::TalkGroups] = talkGroups_.get();
    }
}

ListDialogModel::~ListDialogModel() = default;

std::string ListDialogModel::KindCaption(int kind) const {
    std::string caption = s_.texts.GetLangText(ListKindNameId(kind), "OTHER");
    // Every "&" goes, wherever it stands: "&Zones" gives "Zones".
    std::erase(caption, '&');
    return caption;
}

std::string ListDialogModel::ListFileFilter() const {
    return s_.texts.GetLangText(29104, "OTHER") + " (*.LST)|*.LST;*.lst";
}

std::filesystem::path ListDialogModel::PathOf(int kind) const {
    // The kind is not checked here; callers pass 0 to kListFileKinds - 1. Only trailing spaces are
    // cut: "a.csv  " gives "a.csv", and a box of spaces gives an empty path, which Filled takes as
    // not filled.
    std::string path = TextBox1[static_cast<std::size_t>(kind)];
    while (!path.empty() && path.back() == ' ') path.pop_back();
    return path;
}

bool ListDialogModel::Ask(const std::string& text) const {
    return s_.notifier.Show(text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

// ---- Import ---------------------------------------------------------------------------------------

ImportReportTexts ImportReportTextsOf(const LanguageTexts& texts, bool notesOnly) {
    if (notesOnly) {
        return {texts.GetLangText(99064, "OTHER"), texts.GetLangText(99065, "OTHER"), texts.GetLangText(99066, "OTHER")};
    }
    return {texts.GetLangText(99011, "OTHER"), texts.GetLangText(29210, "OTHER"), texts.GetLangText(29211, "OTHER")};
}

ImportDialogModel::ImportDialogModel(ListDialogServices s) : ListDialogModel(s) { ImportDone = 0; }

std::string ImportDialogModel::FileFilter(int kind) const {
    std::string filter = KindCaption(kind) + " (*.CSV)|*.CSV;*.csv";
    if (kind == list_kind::TalkGroups || kind == list_kind::DigitalContacts) {
        filter += "|Down Contact List (*.cgi)|*.cgi";
    }
    return filter;
}

void ImportDialogModel::ChooseFile(int kind) {
    if (busy_ || kind < 0 || kind >= kListFileKinds) return;
    // A cancelled dialog leaves the box as it was.
    if (const auto path = s_.dialogs.ShowOpen(FileFilter(kind))) TextBox1[static_cast<std::size_t>(kind)] = path->string();
}

ListImportContext ImportDialogModel::Context() const {
    return ListImportContext{s_.cfg, s_.channelTemplate, texts_, s_.ansi, s_.notifier, s_.progress, codecs_, s_.codePages};
}

void ImportDialogModel::OfferConflictReport(const ListImport& im) {
    // Copied before the empty test, so a run without lines also clears the report of the run
    // before. The lines stay readable through ConflictLines() when the user declines to see them.
    conflictLines_ = im.Conflicts.ImportConflictLines;
    if (conflictLines_.empty()) return;
    reportTexts_ = ImportReportTextsOf(s_.texts, im.Conflicts.HoldsNotesOnly());
    if (Ask(reportTexts_.question) && showConflictReport) showConflictReport(conflictLines_);
}

bool ImportDialogModel::Commit(ListImport& im) {
    if (im.CommitListImport()) {
        s_.notifier.Show(im.CompletionText());
        return true;
    }
    // Nothing was taken over: every list read is named.
    std::string text = s_.texts.GetLangText(98201, "OTHER");
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        if (im.ListHeaderOk[static_cast<std::size_t>(kind)] != 0) text += "\r\n" + KindCaption(kind);
    }
    s_.notifier.Show(text);
    return false;
}

bool ImportDialogModel::Command_Import() {
    if (busy_) return false;
    BusyScope busy(*this);
    ListImport im(Context());
    TwoLevelProgress* progress = s_.progress;
    bool any = false;
    if (progress) progress->Init_Show_Progress();
    // The first pass only announces the stages, one per filled box and sized by the kind's
    // capacity, because all of them are added before StartShow_Progress.
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        if (!Filled(kind)) continue;
        any = true;
        if (progress) progress->Add_Show_Progress_Stage(GetListFileCapacity(kind));
    }
    // Reset once, before the first file; a reset inside the loop would come between files that are
    // committed together.
    if (any) im.ResetListImport();
    if (any && progress) progress->StartShow_Progress(s_.texts.GetLangText(30603, "OTHER"));
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        if (!Filled(kind)) continue;
        const Long stage = progress ? progress->StageIndex : 0;
        if (!im.ImportFromFile(kind, PathOf(kind))) {
            if (progress) progress->EndShow_Progress();
            OfferConflictReport(im);
            return false;
        }
        // Steps on only when the import left the stage where it was. If StageIndex was 1 and
        // ImportFromFile already moved it to 2, a second step would skip a stage.
        if (progress && progress->StageIndex == stage) progress->Next_Show_Progress_Stage();
    }
    if (progress) progress->EndShow_Progress();
    if (any && !Commit(im)) return false;
    // With no box filled nothing is read or committed, but the command still counts as done and
    // the dialog closes.
    if (!any) s_.notifier.Show(im.CompletionText());
    ImportDone = 1;
    OfferConflictReport(im);
    return true;
}

bool ImportDialogModel::Command_List() {
    if (busy_) return false;
    const auto path = s_.dialogs.ShowOpen(ListFileFilter());
    if (!path || path->empty()) return false;
    if (!Ask(path->string() + "\r\n" + s_.texts.GetLangText(29105, "OTHER"))) return false;
    // Taken only after both questions, so a cancelled choice never signals onBusy.
    BusyScope busy(*this);
    ListImport im(Context());
    im.ResetListImport();
    if (!ImportFromFileList(im, *path)) {
        OfferConflictReport(im);
        return false;
    }
    if (!Commit(im)) return false;
    ImportDone = 1;
    OfferConflictReport(im);
    return true;
}

// ---- Export ---------------------------------------------------------------------------------------

ExportDialogModel::ExportDialogModel(ListDialogServices s) : ListDialogModel(s) {}

std::string ExportDialogModel::FileFilter(int kind) const { return KindCaption(kind) + " (*.CSV)|*.CSV;*.csv"; }

ListExportContext ExportDialogModel::Context() const {
    return ListExportContext{s_.cfg, texts_, s_.ansi, s_.notifier, codecs_, s_.codePages};
}

void ExportDialogModel::ChooseFile(int kind) {
    if (busy_ || kind < 0 || kind >= kListFileKinds) return;
    const auto path = s_.dialogs.ShowSave(FileFilter(kind), {});
    if (!path || path->empty()) return;
    std::string& box = TextBox1[static_cast<std::size_t>(kind)];
    std::error_code error;
    // The error_code form does not throw; a path that cannot be examined counts as not existing
    // and is taken without a question.
    if (std::filesystem::exists(*path, error)) {
        box = Ask(path->string() + "\r\n" + s_.texts.GetLangText(99120, "OTHER")) ? path->string() : std::string();
        return;
    }
    box = path->string();
}

bool ExportDialogModel::Command_Export() {
    if (busy_) return false;
    BusyScope busy(*this);
    std::vector<int> failed;
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        // A failed kind is noted and the next one still runs; the closing message gets the whole
        // list of failures, and the command returns true even then.
        if (Filled(kind) && !ExportToFile(Context(), kind, PathOf(kind))) failed.push_back(kind);
    }
    s_.notifier.Show(ExportCompletionText(texts_, failed));
    return true;
}

bool ExportDialogModel::Command_List() {
    if (busy_) return false;
    const std::vector<ListFileEntry> entries = BuildDefaultListFileSet(texts_);
    const auto path = s_.dialogs.ShowSave(ListFileFilter(), {});
    if (!path || path->empty()) return false;
    if (!Ask(path->string() + "\r\n" + s_.texts.GetLangText(29133, "OTHER"))) return false;
    BusyScope busy(*this);
    s_.notifier.Show(ExportCompletionText(texts_, ExportToFileList(Context(), *path, entries)));
    return true;
}

}  // namespace k230r

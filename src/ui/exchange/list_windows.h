// Tools > Import (Frm_Import) and Tools > Export (Frm_Export): a row per list kind (its file
// button and path box) in two columns, the command for a whole set through a list of list files,
// and the conflict report (Frm_Conflict). Thin views over ImportDialogModel and ExportDialogModel.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <array>
#include <functional>

#include "core/model/channel_template.h"
#include "exchange/list_dialogs.h"
#include "shell/startup.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

// The rows and buttons both windows have; `Import` picks the import's names and texts.
class ListFilesWindow : public QDialog {
public:
    QPushButton& listButton() { return *list_; }
    QPushButton& actionButton() { return *action_; }
    QPushButton& closeButton() { return *close_; }
    QPushButton& fileButton(int kind) { return *buttons_[static_cast<std::size_t>(kind)]; }
    QLineEdit& pathBox(int kind) { return *boxes_[static_cast<std::size_t>(kind)]; }
    QScrollArea& scrollArea() { return *scroll_; }

protected:
    explicit ListFilesWindow(QWidget* parent) : QDialog(parent) {}
    // Builds the rows for the model, which the derived window holds.
    void Build(ListDialogModel& model, UiServices& ui, bool smallScreen, bool import);
    // The boxes into the model before a command, and back after it.
    void ToModel();
    void FromModel();
    void SetBusy(bool busy);
    // The file buttons choose a file, List runs `model`'s list command; the derived window gives
    // its own command, to be run with the boxes in the model, to the action button.
    template <class Model>
    void ConnectCommands(Model& model, bool (Model::*command)()) {
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            connect(buttons_[static_cast<std::size_t>(kind)], &QPushButton::clicked, this, [this, &model, kind] {
                ToModel();
                model.ChooseFile(kind);
                FromModel();
            });
        }
        connect(action_, &QPushButton::clicked, this, [this, &model, command] {
            ToModel();
            if ((model.*command)()) accept();
        });
        connect(list_, &QPushButton::clicked, this, [this, &model] {
            if (model.Command_List()) accept();
        });
    }

    ListDialogModel* rowsModel_ = nullptr;
    QPushButton* list_ = nullptr;
    QPushButton* action_ = nullptr;
    QPushButton* close_ = nullptr;
    std::array<QPushButton*, kListFileKinds> buttons_{};
    std::array<QLineEdit*, kListFileKinds> boxes_{};
    QScrollArea* scroll_ = nullptr;
};

class ImportWindow final : public ListFilesWindow {
public:
    ImportWindow(ListDialogServices services, UiServices& ui, bool smallScreen, QWidget* parent = nullptr);
    ImportDialogModel& model() { return model_; }

private:
    ImportDialogModel model_;
};

class ExportWindow final : public ListFilesWindow {
public:
    ExportWindow(ListDialogServices services, UiServices& ui, bool smallScreen, QWidget* parent = nullptr);
    ExportDialogModel& model() { return model_; }

private:
    ExportDialogModel model_;
};

// The lines of the conflict report in one centred column, titled as conflicts, or as `texts` say.
class ConflictWindow final : public QDialog {
public:
    ConflictWindow(const std::vector<std::string>& lines, UiServices& ui, QWidget* parent = nullptr);
    ConflictWindow(const std::vector<std::string>& lines, const ImportReportTexts& texts, UiServices& ui,
                   QWidget* parent = nullptr);
};

struct ExchangeWindowParts {
    UiServices& ui;
    Configuration& cfg;
    ChannelTemplateStore& channelTemplate;
    const ExtendedFlagsStore& extended;
    const ShellState& state;
    const CodePageConverter& ansi;
    FileDialogs& dialogs;
    std::optional<FileCodePageSet> codePages = std::nullopt;  // of the program's files; none: `ansi`'s alone
};

void RegisterExchangeWindows(MainWindow& window, ExchangeWindowParts parts);

}  // namespace k230r

// The one-touch settings window: three tabs with one grid each (analog quick calls, state texts,
// one-touch keys). A double-click lays the cell's editor over it; the editor is saved when the focus
// moves to a grid, the tabs, OK or Cancel. OK stores the whole copy, Cancel and the close box drop
// it. Every rule is OneKeyModel's.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <memory>

#include "editors/contact_picker.h"
#include "editors/one_key_settings.h"
#include "ui/core/ui_services.h"
#include "ui/settings/settings_grid_view.h"

namespace k230r {

class OneKeyDialog final : public QDialog {
public:
    OneKeyDialog(OneKeyModel& model, ContactPicker& picker, UiServices& services, QWidget* parent = nullptr);
    ~OneKeyDialog() override;

    QTabWidget& tabs() { return *tabs_; }
    SettingsGridView& grid(int g) { return *grids_[static_cast<std::size_t>(g)]; }
    // The cell editor open in a grid, if any.
    QWidget* openEditor(int g) const { return delegates_[static_cast<std::size_t>(g)]->OpenEditor(); }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }

    // A double-click on a cell (row and column from 1; 0 for the titles).
    void OpenCell(int g, int row, int col);
    // Saves the open editor, wherever it is.
    void SaveOpenEditor();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Source;
    void Refresh();

    OneKeyModel& model_;
    ContactPicker& picker_;
    QTabWidget* tabs_;
    std::array<std::unique_ptr<Source>, OneKeyModel::kGrids> sources_;
    std::array<SettingsGridModel*, OneKeyModel::kGrids> models_{};
    std::array<CellEditorDelegate*, OneKeyModel::kGrids> delegates_{};
    std::array<SettingsGridView*, OneKeyModel::kGrids> grids_{};
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace k230r

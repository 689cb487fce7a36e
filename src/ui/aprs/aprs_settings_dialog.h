// The APRS settings window (tree node N29): the analog beacon, the eight TX frequencies, the
// intervals, the fixed position, the altitude, the eight digital report channels, the receive
// filter list and the packet types. A view over AprsSettingsModel, filled once when it opens;
// the filter list, the packet types and the altitude unit are written at once, the rest on OK.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <vector>

#include "aprs/aprs_settings.h"
#include "ui/core/ui_services.h"

class QStandardItemModel;

namespace k230r {

class AprsSettingsDialog final : public QDialog {
public:
    AprsSettingsDialog(AprsSettingsModel& model, UiServices& services, QWidget* parent = nullptr);
    ~AprsSettingsDialog() override;

    AprsSettingsModel& model() { return model_; }
    // ComboBox1(n); nullptr for the lists that are never shown.
    QComboBox* combo(int list) const { return combos_[static_cast<std::size_t>(list)]; }
    QComboBox& channelCombo(int row) const { return *channels_[static_cast<std::size_t>(row)]; }
    QComboBox& slotCombo(int row) const { return *slots_[static_cast<std::size_t>(row)]; }
    // TextBox1(n); nullptr for the boxes that are never shown.
    QLineEdit* box(int n) const { return boxes_[static_cast<std::size_t>(n)]; }
    QLineEdit& altitudeBox() const { return *altitude_; }
    QTabWidget& positionTabs() const { return *tabs_; }
    QTableWidget& filterGrid() const { return *grid_; }
    QCheckBox& packetType(int i) const { return *checks_[static_cast<std::size_t>(i)]; }
    // The in-cell editor of the filter list that is open, if any.
    QWidget* filterEditor() const { return editor_; }
    QPushButton& okButton() const { return *ok_; }
    QPushButton& cancelButton() const { return *cancel_; }

    // A click on a cell of the filter list (row 1 to 32, column 1 to 3).
    void ClickFilterCell(int row, int column);

    void done(int result) override;

private:
    QString Caption(long id) const;
    QComboBox& MakeCombo(QWidget& parent, int list, int left, int top, int width, const char* helpKey);
    QLineEdit& MakeBox(QWidget& parent, int n, int left, int top, int width, const char* helpKey);
    QLabel& MakeLabel(QWidget& parent, const QString& text, QWidget& control, int width);
    void BuildWindowColumn();
    void BuildDigital();
    void BuildFrequencies();
    void BuildAnalog();
    void Wire();
    void Refresh();
    void LeaveBox(int n);
    void OpenFilterEditor(int row, int column);
    void CommitFilterEditor();
    void FilterEditorEnter();
    void Ok();

    AprsSettingsModel& model_;
    UiServices& services_;
    std::array<QComboBox*, aprs_list::kLists> combos_{};
    std::array<QComboBox*, kAprsReportChannels> channels_{};
    std::array<QComboBox*, kAprsReportChannels> slots_{};
    std::array<QLineEdit*, aprs_box::kBoxes> boxes_{};
    QStandardItemModel* channelItems_ = nullptr;
    QLineEdit* altitude_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* grid_ = nullptr;
    std::array<QCheckBox*, kAprsPacketTypes> checks_{};
    QWidget* editor_ = nullptr;
    int editRow_ = 0;
    int editColumn_ = 0;
    std::vector<QPointer<QObject>> watchers_;  // the focus handlers of the boxes and editors
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace k230r

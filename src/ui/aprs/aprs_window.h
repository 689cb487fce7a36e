// Tools > Received APRS Records (frm_x_aprs): downloads the reports the radio has received and
// shows them in three tabs (messages, other reports, weather); Save, Load and Export. A view over
// AprsManager; the download runs on the link while the window stays live.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <array>

#include "aprs/aprs_manager.h"
#include "core/model/configuration.h"
#include "link/link_session.h"
#include "lists/extended_flags.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

// One grid: row 0 gives the column headers, column 0 the row numbers.
class AprsGridModel final : public QAbstractTableModel {
public:
    explicit AprsGridModel(const AprsGrid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(&grid) {}
    void Reset(const AprsGrid& grid);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const AprsGrid* grid_;
};

struct AprsWindowParts {
    UiServices& ui;
    LinkSession& link;
    Configuration& cfg;
    const RadioTextCodec& radioText;
    const CodePageConverter& ansi;
    FileDialogs& dialogs;
};

class AprsWindow final : public QDialog {
public:
    explicit AprsWindow(AprsWindowParts parts, QWidget* parent = nullptr);

    AprsManager& manager() { return manager_; }
    QTabWidget& tabs() { return *tabs_; }
    QTableView& grid(int i) { return *views_[static_cast<std::size_t>(i)]; }
    QPushButton& downloadButton() { return *download_; }
    QPushButton& saveButton() { return *save_; }
    QPushButton& loadButton() { return *load_; }
    QPushButton& quitButton() { return *quit_; }
    QPushButton& exportButton() { return *export_; }
    bool downloading() const { return downloading_; }

    // cmdCommand1: opens the port and reads the radio's reports; returns when it has ended.
    void Download();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ShowGrids();
    void SetBusy(bool busy);

    AprsWindowParts parts_;
    AprsManager manager_;
    QTabWidget* tabs_;
    std::array<QTableView*, 3> views_{};
    std::array<AprsGridModel*, 3> models_{};
    QPushButton* download_;
    QPushButton* save_;
    QPushButton* load_;
    QPushButton* quit_;
    QPushButton* export_;
    bool downloading_ = false;
    bool closeAfterDownload_ = false;
};

// Registers the received-reports window under window::kAprsRecords and the APRS settings under
// window::kAprs.
void RegisterAprsWindows(MainWindow& window, AprsWindowParts parts, const ExtendedFlagsStore& extended);

}  // namespace k230r

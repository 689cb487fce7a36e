// The voice record manager window: the filters, "Get File List" / "Quit Play Mode", the list 50
// records a page, playback and export. Its texts are English or Chinese by the edition, for this
// window and its sessions only. Every rule is RecordManager's; the window shows it and runs its
// three timers.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "core/platform/file_dialogs.h"
#include "link/port_discovery.h"
#include "tools/records/record_manager.h"
#include "ui/core/ui_services.h"

namespace k230r {

// One page of the record list as the grid shows it: the manager's texts of the rows on the page.
class RecordPageModel final : public QAbstractTableModel {
public:
    RecordPageModel(const RecordManager& manager, QStringList headings, QObject* parent)
        : QAbstractTableModel(parent), manager_(manager), headings_(std::move(headings)) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 7; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The page the manager shows now.
    void Reload();

private:
    const RecordManager& manager_;
    QStringList headings_;
    std::vector<RecordRowTexts> rows_;
};

struct RecordWindowParts {
    LinkSession& link;
    FileDialogs& dialogs;
    PortEnumerator& ports;
    // Chinese texts (the edition's), else English.
    bool chinese = false;
    // The media layer and the volumes; null / empty: Qt Multimedia and the mounted volumes.
    RecordPlayer* player = nullptr;
    VolumeLister volumes;
    // The local time; empty: the system clock.
    std::function<RecordMoment()> now;
};

class FrmRecord final : public QDialog {
public:
    FrmRecord(RecordWindowParts parts, UiServices& services, QWidget* parent = nullptr);
    ~FrmRecord() override;

    RecordManager& manager() { return *manager_; }
    QPushButton& listButton() { return *allFile_; }
    QPushButton& soundButton() { return *sound_; }
    QPushButton& logButton() { return *log_; }
    QPushButton& playButton() { return *play_; }
    QPushButton& pauseButton() { return *pause_; }
    QPushButton& stopButton() { return *stop_; }
    QPushButton& previousButton() { return *prov_; }
    QPushButton& nextButton() { return *next_; }
    QPushButton& exportButton() { return *exp_; }
    QPushButton& exportAllButton() { return *expAll_; }
    QComboBox& pageList() { return *pages_; }
    QComboBox& callTypeList() { return *callType_; }
    QComboBox& kindList() { return *kind_; }
    QCheckBox& byTimeBox() { return *byTime_[0]; }
    QCheckBox& byDurationBox() { return *byTime_[1]; }
    QLineEdit& rangeBox(int i) { return *range_[static_cast<std::size_t>(i)]; }
    QLineEdit& callIdBox() { return *callId_; }
    QTableView& grid() { return *grid_; }
    RecordPageModel& gridModel() { return *gridModel_; }
    QGroupBox& playArea() { return *frame2_; }
    QLabel& driveLabel() { return *label1_; }
    QLabel& playLabel() { return *label6_; }
    QTimer& commTimer() { return commTimer_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(const char* english, const char* chinese) const { return Q(manager_->T(english, chinese)); }
    void ShowFilter();
    void TakeFilter();
    void OrderRanges();
    void Refresh();
    void FillGrid();
    void OnCommTick();
    void OnSound();
    void OnExport();
    void OnExportAll();
    int CurrentRow() const;

    UiServices& ui_;
    LinkSession& link_;
    FileDialogs& dialogs_;
    std::unique_ptr<RecordPlayer> ownPlayer_;
    std::unique_ptr<RecordManager> manager_;
    std::array<QCheckBox*, 2> byTime_{};
    std::array<QDateTimeEdit*, 2> dates_{};
    std::array<QLineEdit*, 4> range_{};
    QComboBox* callType_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* callId_ = nullptr;
    QPushButton* allFile_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* sound_ = nullptr;
    QPushButton* log_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* label6_ = nullptr;
    QTableView* grid_ = nullptr;
    RecordPageModel* gridModel_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* prov_ = nullptr;
    QComboBox* pages_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* exp_ = nullptr;
    QPushButton* expAll_ = nullptr;
    QTimer commTimer_;
    QTimer playTimer_;
    QTimer scanTimer_;
    long long shownList_ = -1;  // which list and page the grid shows
    bool filling_ = false;
    bool closeAsked_ = false;
};

}  // namespace k230r

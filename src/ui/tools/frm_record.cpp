/*
 * Shows a RecordManager as a dialog for listing, playing and exporting a radio's records. Clicks
 * and timer ticks go to the manager, which holds the state; its changed hook runs Refresh(), which
 * copies that state back into the widgets. The filters travel separately: ShowFilter() puts them
 * into the boxes at opening, and TakeFilter() reads them back when a new list is asked for. A
 * close request during a running session is put off until OnCommTick() sees the session ended.
 */
#include "ui/tools/frm_record.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"
#include "ui/tools/qt_record_player.h"

namespace k230r {

namespace {

QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QDateTime ToQt(RecordMoment m) {
    const RecordDateTime t = DateTimeOf(m);
    return QDateTime(QDate(t.Year, t.Month, t.Day), QTime(t.Hour, t.Minute, t.Second));
}

// A date that MomentOf() cannot turn into a moment becomes 0. Fractions of a second are dropped.
RecordMoment FromQt(const QDateTime& d) {
    return MomentOf({d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(), d.time().second()})
        .value_or(0);
}

RecordMoment SystemNow() { return FromQt(QDateTime::currentDateTime()); }

}  // namespace

// Cells come from the rows copied at the last Reload(), so painting does not ask the manager. An
// index outside them, or past the seven columns, gives an empty value.
QVariant RecordPageModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()) || index.column() >= 7) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole) return {};
    return Q(rows_[static_cast<std::size_t>(index.row())].cells[static_cast<std::size_t>(index.column())]);
}

QVariant RecordPageModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= headings_.size()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole) return {};
    return headings_[section];
}

// The rows are exchanged between the two reset calls, so the view drops its old indexes, the
// current row among them.
void RecordPageModel::Reload() {
    beginResetModel();
    rows_ = manager_.PageRows();
    endResetModel();
}

// The manager is made before the widgets, because the list button's caption and the grid's model
// already need it. The changed hook is set last, once the widgets that Refresh() touches exist.
FrmRecord::FrmRecord(RecordWindowParts parts, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      ui_(services),
      link_(parts.link),
      dialogs_(parts.dialogs) {
    setObjectName("FrmRecord");
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    RecordPlayer* player = parts.player;
    // Without a player from the caller the window makes its own and keeps it in a member, since
    // the manager works on it by reference.
    if (player == nullptr) {
        ownPlayer_ = std::make_unique<LazyQtRecordPlayer>(&link_.Services().log);
        player = ownPlayer_.get();
    }
    VolumeLister volumes = parts.volumes ? parts.volumes : VolumeLister(SystemRecordVolumes);
    std::function<RecordMoment()> now = parts.now ? parts.now : std::function<RecordMoment()>(SystemNow);
    manager_ = std::make_unique<RecordManager>(
        RecordManagerServices{link_, services.notifier, services.paths, services.texts, *player, volumes, now}, parts.chinese ? 2 : 1);
    setWindowTitle(T("Record Mana", "录音管理"));

    // The band of filters at the top.
    auto* top = new QGridLayout;
    auto* frame3 = new QGroupBox(T("SE Time", "录音时间"), this);
    frame3->setObjectName("Frame3");
    auto* frame3Layout = new QGridLayout(frame3);
    byTime_[0] = new QCheckBox(T("By SE Time", "按录音时间"), this);
    byTime_[0]->setObjectName("Check1_0");
    frame3Layout->addWidget(byTime_[0], 0, 0, 1, 2);
    const std::array<QString, 2> dateLabels = {T("Start Time", "开始时间"), T("End Time", "结束时间")};
    for (int i = 0; i < 2; ++i) {
        dates_[static_cast<std::size_t>(i)] = new QDateTimeEdit(this);
        dates_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("DTPicker1_%1").arg(i));
        dates_[static_cast<std::size_t>(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        dates_[static_cast<std::size_t>(i)]->setCalendarPopup(true);
        dates_[static_cast<std::size_t>(i)]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 48);
        frame3Layout->addWidget(new QLabel(dateLabels[static_cast<std::size_t>(i)], this), i + 1, 0);
        frame3Layout->addWidget(dates_[static_cast<std::size_t>(i)], i + 1, 1);
    }
    auto* frame4 = new QGroupBox(T("DI Time", "时长间隔"), this);
    frame4->setObjectName("Frame4");
    auto* frame4Layout = new QGridLayout(frame4);
    byTime_[1] = new QCheckBox(T("By DI Time", "按时长间隔"), this);
    byTime_[1]->setObjectName("Check1_1");
    frame4Layout->addWidget(byTime_[1], 0, 0, 1, 4);
    const std::array<QString, 2> rangeLabels = {T("Duration(second):", "录音时长(秒)"), T("Interval(second):", "录音间隔(秒)")};
    // Boxes 0 and 1 are the duration's low and high end, 2 and 3 the interval's. i / 2 gives the
    // row and i % 2 the side: box 3 lands in grid row 2, column 3, after the label, the low box
    // and the "to".
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text2_%1").arg(i));
        box->setMaxLength(6);
        box->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        // The filter checks typed keys and orders the pair when a box loses the focus.
        box->installEventFilter(this);
        range_[static_cast<std::size_t>(i)] = box;
        if (i % 2 == 0) {
            auto* label = new QLabel(rangeLabels[static_cast<std::size_t>(i / 2)], this);
            label->setMinimumWidth(label->sizeHint().width() + 12);
            frame4Layout->addWidget(label, 1 + i / 2, 0);
        }
        if (i % 2 == 1) frame4Layout->addWidget(new QLabel(QStringLiteral("to"), this), 1 + i / 2, 2);
        frame4Layout->addWidget(box, 1 + i / 2, i % 2 == 0 ? 1 : 3);
    }
    auto* choices = new QGridLayout;
    callType_ = new QComboBox(this);
    callType_->setObjectName("Combo3_0");
    // The position in the list is the value stored in the filter's RecAttr: 0 private, 1 group, 2
    // both. Reordering the entries would change what a stored filter means.
    callType_->addItems({T("Private", "个呼"), T("Group", "组呼"), T("Both", "两者")});
    kind_ = new QComboBox(this);
    kind_->setObjectName("Combo3_1");
    // Here too the position is the stored value, RecKind, from 0 for the first entry to 5 for
    // "All".
    kind_->addItems({T("ANA RX", "模拟接收"), T("Digi RX", "数字接收"), T("ANA TX", "模拟发射"), T("Digi TX", "数字发射"),
                     T("Local", "本机"), T("All", "全部")});
    callId_ = new QLineEdit(this);
    callId_->setObjectName("Text1");
    callId_->setMaxLength(8);
    callId_->setAlignment(Qt::AlignCenter);
    callId_->installEventFilter(this);
    choices->addWidget(new QLabel(T("Call Type", "呼叫类型"), this), 0, 0);
    choices->addWidget(callType_, 0, 1);
    choices->addWidget(new QLabel(T("RX/TX", "接收/发射"), this), 1, 0);
    choices->addWidget(kind_, 1, 1);
    choices->addWidget(new QLabel(T("Call ID", "呼叫ID"), this), 2, 0);
    choices->addWidget(callId_, 2, 1);
    auto* commands = new QVBoxLayout;
    allFile_ = Button("Command_AllFile", Q(manager_->ListCaption()), this);
    sound_ = Button("Command_Sound", T("Sound", "音频"), this);
    log_ = Button("Command_Log", QStringLiteral("Log"), this);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setStyleSheet(QStringLiteral("color: red"));
    label1_->hide();
    commands->addWidget(allFile_);
    commands->addWidget(sound_);
    commands->addWidget(log_);
    commands->addWidget(label1_);
    top->addWidget(frame3, 0, 0);
    top->addWidget(frame4, 0, 1);
    top->addLayout(choices, 0, 2);
    top->addLayout(commands, 0, 3);

    // The play area: progress, state, the grid and the button bar.
    frame2_ = new QGroupBox(this);
    frame2_->setObjectName("Frame2");
    auto* area = new QVBoxLayout(frame2_);
    progress_ = new QProgressBar(frame2_);
    progress_->setObjectName("ProgressBar1");
    progress_->setTextVisible(false);
    label6_ = new QLabel(frame2_);
    label6_->setObjectName("Label6");
    label6_->hide();
    grid_ = new QTableView(frame2_);
    grid_->setObjectName("MSHFlexGrid1");
    // The seven headings match the seven columns that RecordPageModel::data() answers for.
    gridModel_ = new RecordPageModel(*manager_,
                                     {T("NO.", "序号"), T("Rec ID", "录音ID"), T("Duration[s]", "时长[秒]"), T("Time", "时间"),
                                      T("RX/TX", "收发"), T("Call Type", "呼叫类型"), T("Call ID", "呼叫ID")},
                                     grid_);
    grid_->setModel(gridModel_);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* bar = new QHBoxLayout;
    play_ = Button("Command_Play", T("&Play", "播放(&P)"), frame2_);
    pause_ = Button("Command_Pause", T("pa&Use", "暂停(&U)"), frame2_);
    stop_ = Button("Command_Stop", T("&Stop", "结束(&S)"), frame2_);
    prov_ = Button("Command_Prov", T("pro&V Page", "上一页(&V)"), frame2_);
    pages_ = new QComboBox(frame2_);
    pages_->setObjectName("Combo1");
    next_ = Button("Command_Next", T("&Next Page", "下一页(&N)"), frame2_);
    exp_ = Button("Command_Exp", T("&Export", "导出(&E)"), frame2_);
    expAll_ = Button("Command_ExpAll", T("Export &All", "导出全部(&A)"), frame2_);
    for (QWidget* w : std::initializer_list<QWidget*>{play_, pause_, stop_, prov_, pages_, next_, exp_, expAll_}) bar->addWidget(w);
    area->addWidget(progress_);
    area->addWidget(label6_);
    area->addWidget(grid_, 1);
    area->addLayout(bar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame2_, 1);
    // At 15 twips to a pixel, 10320 / 15 = 688 and 8145 / 15 = 543.
    setMinimumSize(688, 543);  // 10320 x 8145 twips
    resize(std::max(minimumSizeHint().width(), 820), 560);
    ApplyUiFont(*this, services.UiFontName);

    // Single shot, so a tick that takes long is not followed by another on its own; Refresh()
    // starts the timer again while the manager wants it.
    commTimer_.setSingleShot(true);
    commTimer_.setInterval(100);
    playTimer_.setInterval(1000);
    scanTimer_.setInterval(1000);
    connect(&commTimer_, &QTimer::timeout, this, [this] { OnCommTick(); });
    connect(&playTimer_, &QTimer::timeout, this, [this] { manager_->TickPlay(); });
    connect(&scanTimer_, &QTimer::timeout, this, [this] { manager_->TickScan(); });
    connect(allFile_, &QPushButton::clicked, this, [this] {
        // The button has more than one role, told apart by its caption. Only when it offers to get
        // the file list are the ranges ordered and the filters read; in its other roles the
        // manager's filter stays as it is.
        if (manager_->ListCaption() == manager_->Session().Text(RecordSession::GetFileListText)) {
            OrderRanges();
            TakeFilter();
        }
        manager_->ClickListButton();
    });
    connect(sound_, &QPushButton::clicked, this, [this] { OnSound(); });
    connect(log_, &QPushButton::clicked, this, [this] { link_.Services().log.Save_Log(); });
    connect(play_, &QPushButton::clicked, this, [this] { manager_->ClickPlay(CurrentRow()); });
    connect(pause_, &QPushButton::clicked, this, [this] { manager_->ClickPause(); });
    connect(stop_, &QPushButton::clicked, this, [this] { manager_->ClickStop(); });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // In file mode 1 a stop goes ahead of the play, so the double-clicked row starts afresh.
        if (manager_->FileMode() == 1) manager_->ClickStop();
        manager_->ClickPlay(index.row());
    });
    connect(next_, &QPushButton::clicked, this, [this] { manager_->NextPage(); });
    connect(prov_, &QPushButton::clicked, this, [this] { manager_->PreviousPage(); });
    // activated comes from the user's choice, not from setCurrentIndex(); filling_ also keeps out
    // a choice made while FillGrid() is at work.
    connect(pages_, &QComboBox::activated, this, [this](int index) {
        if (!filling_) manager_->ShowPage(index);
    });
    connect(exp_, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(expAll_, &QPushButton::clicked, this, [this] { OnExportAll(); });

    // Opening: the filters, the port (the programming port when listed, else the first).
    WithConfiguredPort listed(parts.ports, link_.ComPort);
    std::vector<std::string> ports;
    for (const PortInfo& p : listed.ListPorts()) ports.push_back(p.device);
    // The manager loads first, then ShowFilter() copies its filter into the boxes.
    manager_->Load(ports);
    ShowFilter();
    // Changes made during loading reach no hook, so the first Refresh() is called by hand.
    manager_->changed = [this] { Refresh(); };
    Refresh();
}

FrmRecord::~FrmRecord() {
    // The hook is cleared first, so that aborting the session cannot call Refresh() on a window
    // being destroyed.
    manager_->changed = nullptr;
    manager_->AbortSession();
}

// The counterpart of TakeFilter(): both use the same order of values and boxes, and a change to
// one needs the same change in the other.
void FrmRecord::ShowFilter() {
    const RecordFilterSettings& f = manager_->filter;
    byTime_[0]->setChecked(f.ByTime > 0);
    byTime_[1]->setChecked(f.ByTime2 > 0);
    dates_[0]->setDateTime(ToQt(f.StartTime));
    dates_[1]->setDateTime(ToQt(f.EndTime));
    // An index outside a list selects its first entry.
    callType_->setCurrentIndex(f.RecAttr >= 0 && f.RecAttr < callType_->count() ? f.RecAttr : 0);
    // With six entries, a stored 6 or -1 selects entry 0.
    kind_->setCurrentIndex(f.RecKind >= 0 && f.RecKind < kind_->count() ? f.RecKind : 0);
    callId_->setText(Q(f.CallID));
    const std::array<Long, 4> values = {f.StartDuration, f.EndDuration, f.StartInterval, f.EndInterval};
    for (std::size_t i = 0; i < 4; ++i) range_[i]->setText(QString::number(values[i]));
}

// Copies the boxes into the manager's filter. The ranges are taken as they stand, so the list
// button calls OrderRanges() first.
void FrmRecord::TakeFilter() {
    RecordFilterSettings& f = manager_->filter;
    f.ByTime = byTime_[0]->isChecked() ? 1 : 0;
    f.ByTime2 = byTime_[1]->isChecked() ? 1 : 0;
    f.StartTime = FromQt(dates_[0]->dateTime());
    f.EndTime = FromQt(dates_[1]->dateTime());
    f.RecAttr = static_cast<Integer>(callType_->currentIndex());
    f.RecKind = static_cast<Integer>(kind_->currentIndex());
    f.CallID = U8(callId_->text().trimmed());
    const std::array<Long*, 4> values = {&f.StartDuration, &f.EndDuration, &f.StartInterval, &f.EndInterval};
    // toLong() gives 0 for an empty box or for text that is not a number, so a cleared box counts
    // as 0.
    for (std::size_t i = 0; i < 4; ++i) *values[i] = range_[i]->text().toLong();
}

// Passes each low and high text to the manager's rule and writes both back. Pair 0 is boxes 0 and
// 1, pair 1 is boxes 2 and 3.
void FrmRecord::OrderRanges() {
    for (std::size_t pair = 0; pair < 2; ++pair) {
        std::string low = U8(range_[2 * pair]->text());
        std::string high = U8(range_[2 * pair + 1]->text());
        RecordManager::OrderRange(low, high);
        range_[2 * pair]->setText(Q(low));
        range_[2 * pair + 1]->setText(Q(high));
    }
}

// Handles the four range boxes and the call ID box; events of other watched objects go straight to
// the base class. Returning true swallows a key before the box sees it.
bool FrmRecord::eventFilter(QObject* watched, QEvent* event) {
    const bool box = watched == callId_ || std::find(range_.begin(), range_.end(), watched) != range_.end();
    if (box && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves on to the next field. Passed on, it could press one of the dialog's buttons,
        // since push buttons in a QDialog are auto-default.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString text = key->text();
        // Keys without text, such as the arrows, and Ctrl or Alt shortcuts pass unchecked.
        // Backspace carries a control character as its text, so NumberBoxKeyPasses() decides on it
        // as well.
        if (!text.isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            for (const QChar c : text) {
                if (!RecordManager::NumberBoxKeyPasses(c.unicode())) return true;
            }
        }
    }
    // The call ID is a single value with no partner to order. The event still goes on, so the box
    // finishes losing the focus.
    if (box && watched != callId_ && event->type() == QEvent::FocusOut) OrderRanges();
    return QDialog::eventFilter(watched, event);
}

// Brings the widgets in line with the manager's state. It may run at any time and often, so the
// costly or disturbing steps, filling the grid and starting timers, are done only on a change.
void FrmRecord::Refresh() {
    const RecordManager& m = *manager_;
    allFile_->setText(Q(m.ListCaption()));
    allFile_->setEnabled(m.ListEnabled());
    log_->setVisible(link_.Services().log.LogEnabled);
    frame2_->setEnabled(m.PlayAreaEnabled());
    label1_->setText(Q(m.DriveText()));
    label1_->setVisible(m.DriveTextVisible());
    label6_->setText(Q(m.PlayText()));
    label6_->setVisible(m.PlayTextVisible());
    // A range from 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    progress_->setRange(0, static_cast<int>(std::max(1L, m.ProgressMax())));
    // Clamped to the same range: with a maximum of 0 and a value of 3 the bar shows 1 of 1.
    progress_->setValue(static_cast<int>(std::clamp(m.ProgressValue(), 0L, std::max(1L, m.ProgressMax()))));
    play_->setEnabled(m.PlayEnabled());
    pause_->setEnabled(m.PauseEnabled());
    stop_->setEnabled(m.StopEnabled());
    next_->setEnabled(m.NextEnabled());
    prov_->setEnabled(m.PreviousEnabled());
    exp_->setEnabled(m.ExportEnabled());
    expAll_->setEnabled(m.ExportEnabled());
    FillGrid();
    // Starting a running timer begins its interval anew, so frequent refreshes would keep putting
    // the tick off. There is no stop here, because the timer ends by itself after one tick.
    if (m.CommTimerOn() && !commTimer_.isActive()) commTimer_.start();
    // Acts only when the wanted and the actual state differ, for the same reason: a restart at
    // each refresh could hold back the one-second tick.
    if (m.PlayTimerOn() != playTimer_.isActive()) m.PlayTimerOn() ? playTimer_.start() : playTimer_.stop();
    if (m.ScanTimerOn() != scanTimer_.isActive()) m.ScanTimerOn() ? scanTimer_.start() : scanTimer_.stop();
}

void FrmRecord::FillGrid() {
    const RecordManager& m = *manager_;
    // Record count and page in one number: 250 records on page index 3 give 250000003. Pages stay
    // apart from counts as long as there are fewer than a million of them. A new list with the
    // same count and page gives the same key, which is why OnCommTick() resets shownList_.
    const long long key = static_cast<long long>(m.List().RecordCount) * 1000000 + m.Page();
    if (key == shownList_) return;
    shownList_ = key;
    filling_ = true;
    gridModel_->Reload();
    const int widths[] = {70, 80, 90, 150, 90, 90, 100};
    for (int c = 0; c < 7; ++c) grid_->setColumnWidth(c, widths[c]);
    {
        // Clearing and refilling the box would otherwise emit index changes for entries nobody
        // chose.
        const QSignalBlocker block(pages_);
        if (pages_->count() != m.PageCount()) {
            pages_->clear();
            // The entries count from 1 but the page index from 0: index 2 reads "3", and
            // ShowPage() gets the index.
            for (Long p = 1; p <= m.PageCount(); ++p) pages_->addItem(QString::number(p));
        }
        // Without pages the box stays empty and there is nothing to select.
        if (m.PageCount() > 0) pages_->setCurrentIndex(static_cast<int>(m.Page()));
    }
    filling_ = false;
}

// With no row selected, as after a page change, Play and Export take the first row.
int FrmRecord::CurrentRow() const { return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0; }

// Runs the manager's communication step, and may return only when a session's loop has ended. The
// window can be asked to close in the meantime, so that request is looked at last.
void FrmRecord::OnCommTick() {
    manager_->TickComm();
    // No list gives this key, so Refresh() fills the grid again even if the count and page are the
    // same as before.
    shownList_ = -1;
    Refresh();
    // Completes the close that done() put off. It calls the base class directly, as the session
    // has already been aborted.
    if (closeAsked_ && !manager_->SessionRunning()) {
        closeAsked_ = false;
        QDialog::done(QDialog::Rejected);
    }
}

// startDetached() returns false when a program cannot be started, so the second is tried only if
// the first fails, and the message appears only if both do.
void FrmRecord::OnSound() {
    if (QProcess::startDetached(QStringLiteral("pavucontrol"), {})) return;
    if (QProcess::startDetached(QStringLiteral("gnome-control-center"), {QStringLiteral("sound")})) return;
    ui_.notifier.Show(U8(T("No sound settings program was found (pavucontrol, gnome-control-center).",
                           "未找到声音设置程序（pavucontrol、gnome-control-center）。")));
}

void FrmRecord::OnExport() {
    const auto source = manager_->ExportSource(CurrentRow());
    // The manager has no file to export for this row; nothing is asked or shown.
    if (!source) return;
    // The preset is the bare file name, without the folder the record comes from.
    const auto target = dialogs_.ShowSave(kRecordFileFilter, source->filename());
    if (!target) return;
    manager_->Export_Record_File(*source, *target);
}

void FrmRecord::OnExportAll() {
    const auto folder = dialogs_.ShowFolder(U8(T("Export Record File", "导出录音文件")));
    // No folder means the dialog was cancelled.
    if (!folder) return;
    manager_->ExportAll(*folder);
}

// Escape and the window's close button both arrive here, so this one place decides whether the
// window may go yet.
void FrmRecord::done(int result) {
    // Closing while a session runs: the port closes, which ends its loop; the window goes when
    // the loop has returned.
    if (manager_->SessionRunning()) {
        // Set before the abort, so the request is already noted when the session's loop returns to
        // OnCommTick().
        closeAsked_ = true;
        manager_->AbortSession();
        return;
    }
    manager_->StopPlayback();
    commTimer_.stop();
    playTimer_.stop();
    scanTimer_.stop();
    QDialog::done(result);
}

void FrmRecord::closeEvent(QCloseEvent* event) {
    // An accepted close event would hide the window at once, even with a session running. Ignoring
    // it leaves the closing to done().
    event->ignore();
    done(QDialog::Rejected);
}

}  // namespace k230r

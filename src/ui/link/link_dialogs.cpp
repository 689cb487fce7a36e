/*
 * Builds the windows around a radio session and turns what the user does in them into an answer
 * for the caller. The progress window differs from the rest: its timer callback contains the
 * entire session, so timed steps show only when that session lets Qt handle events. The other
 * three give their answer on OK, through a referenced array, an optional, or the link's port
 * string and its settings key.
 */
#include "ui/link/link_dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/text/fixed_text.h"
#include "core/platform/setup_keys.h"
#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// CustomizeWindowHint turns off Qt's default title bar buttons, so only the title remains. Both
// windows using these flags also override reject(), which Esc would reach without any button.
constexpr Qt::WindowFlags kNoCloseBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

// ---- FrmProgress ------------------------------------------------------------------------------

FrmProgress::FrmProgress(Integer operation, UiServices& services, QWidget* parent)
    : QDialog(parent, kNoCloseBox), services_(services) {
    setObjectName("FrmProgress");
    setModal(true);
    const LanguageTexts& texts = services.texts;
    if (operation == 1) {
        setWindowTitle(Q(texts.GetLangText(99100, "OTHER")));
    } else if (operation == 2) {
        setWindowTitle(Q(texts.GetLangText(99101, "OTHER")));
    } else {
        setWindowTitle(QStringLiteral("read data from radio"));
    }
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar1");
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(360);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label2_ = new QLabel(QStringLiteral("0%"), this);
    label2_->setObjectName("Label2");
    label2_->setMinimumWidth(label2_->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* texts_row = new QHBoxLayout;
    texts_row->addStretch(1);
    texts_row->addWidget(label1_);
    texts_row->addSpacing(1);
    texts_row->addWidget(label2_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addLayout(texts_row);
    PrepareDialog(*this, services, "FrmShowProgress");
    // Set before the size is fixed, so that the size hint counts this text; the window does not
    // grow for a later one.
    SetStatus(99104);
    setFixedSize(sizeHint());

    // Started here, the timer can fire only in an event loop, so the caller still has time to set
    // run before exec(). Single shot, because a second timeout would start the session again.
    timer_.setSingleShot(true);
    timer_.setInterval(kStartDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(); });
    timer_.start();
    stepTimer_.setSingleShot(true);
    stepTimer_.setInterval(kShowStepMs);
    connect(&stepTimer_, &QTimer::timeout, this, [this] { ShowStep(); });
}

void FrmProgress::SetStatus(long textId) { label1_->setText(Q(services_.texts.GetLangText(textId, "OTHER"))); }

void FrmProgress::SetProgressValue(Long value) {
    // Only noted here: the transfer runs on, and the step shows when the transfer next lets the
    // window handle its events after kShowStepMs, with whatever step it has reached by then.
    step_ = value;
    // A timer already running is left alone: starting it anew for every step would push the
    // timeout back, and with steps less than 50 ms apart the bar would stand still.
    if (!stepTimer_.isActive()) stepTimer_.start();
}

// Called by the step timer, but also directly by the phase changes and Finish; the stop then drops
// a timeout still waiting. An unchanged step paints nothing, which is right from the start because
// shownStep_ is 0 and the window opens with 0%.
void FrmProgress::ShowStep() {
    stepTimer_.stop();
    if (step_ == shownStep_) return;
    shownStep_ = step_;
    // The bar would repaint itself at once; it paints with its percent instead.
    bar_->setUpdatesEnabled(false);
    // QProgressBar ignores a value outside its range and would keep the old one, so the step is
    // clamped: 103 fills the bar at 100.
    bar_->setValue(static_cast<int>(std::clamp<Long>(step_, 0, 100)));
    bar_->setUpdatesEnabled(true);
    label2_->setText(QString::number(step_) + QLatin1Char('%'));
}

// A new phase starts at 0 at once, without the wait of SetProgressValue, and a step of the phase
// before that was not shown yet is dropped.
void FrmProgress::ReadDataToWrite(bool over) {
    SetStatus(over ? 99104 : 99020);
    step_ = 0;
    ShowStep();
}

void FrmProgress::OrderDataToWrite(bool over) {
    SetStatus(over ? 99104 : 99021);
    step_ = 0;
    ShowStep();
}

// run blocks for the whole session, and exec() cannot return to its caller before this callback
// does. An empty run just closes the window.
void FrmProgress::OnTimer() {
    timer_.stop();
    if (run) run();
    // The session closes the window as it ends; one that ended without saying so closes too.
    Finish();
}

// May be called twice, from inside run and again by OnTimer; the flag makes the second call do
// nothing. It is set before done(), because closeEvent() and reject() let the window go only when
// it is true.
void FrmProgress::Finish() {
    if (finishing_) return;
    finishing_ = true;
    timer_.stop();
    // The bar ends on the transfer's last step, though it closes before that step would paint.
    ShowStep();
    done(QDialog::Accepted);
}

void FrmProgress::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A close asked for by the window system, such as Alt+F4, arrives here. It is refused until Finish
// has set the flag, since the session runs inside this window's timer callback.
void FrmProgress::closeEvent(QCloseEvent* event) {
    if (finishing_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

void FrmProgress::reject() {
    if (finishing_) QDialog::reject();
}

// ---- FrmCommObj -------------------------------------------------------------------------------

FrmCommObj::FrmCommObj(std::array<Integer, 2>& selection, UiServices& services, QWidget* parent)
    : QDialog(parent, kNoCloseBox), selection_(selection) {
    setObjectName("Frm_Comm_Obj");
    setWindowTitle(QStringLiteral("Read or Write Objects"));
    auto* layout = new QVBoxLayout(this);
    const char* captions[] = {"Digital Contact List", "Other Data"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[i]), this);
        box->setObjectName(QStringLiteral("CheckBox1_%1").arg(i));
        // Any value above 0 ticks the box, while OnOk writes back just 1 or 0. Box 0 belongs to
        // selection[0], the contacts, and box 1 to selection[1], the rest.
        box->setChecked(selection[static_cast<std::size_t>(i)] > 0);
        boxes_[static_cast<std::size_t>(i)] = box;
        layout->addWidget(box);
    }
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName("CommandOK");
    ok->setDefault(true);
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    layout->addLayout(row);
    ApplyUiFont(*this, services.UiFontName);
    services.helpTips.SelectHelpTipForm("FrmRWObj");
    connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
    layout->setContentsMargins(18, 14, 18, 12);
    layout->setSpacing(8);
    // Measured after ApplyUiFont, so that the widths follow the font applied. OK gets the width a
    // Cancel button would need, and the window's minimum leaves room for its title.
    ok->setMinimumWidth(ok->fontMetrics().horizontalAdvance(QStringLiteral("Cancel")) + 40);
    setMinimumWidth(ok->fontMetrics().horizontalAdvance(QStringLiteral("Read or Write Objects")) + 120);
    setFixedSize(sizeHint().expandedTo(minimumSize()));
}

// Writes straight into the caller's array, which must outlive the window. Two empty boxes are
// accepted like any other choice and store 0 and 0.
void FrmCommObj::OnOk() {
    for (std::size_t i = 0; i < 2; ++i) selection_[i] = boxes_[i]->isChecked() ? 1 : 0;
    accept();
}

// ---- FrmPassWord ------------------------------------------------------------------------------

FrmPassWord::FrmPassWord(const std::u16string& lastTyped, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("FrmPassWord");
    setWindowTitle(Q(services.texts.GetLangText(3100, "OTHER")));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(Q(services.texts.GetLangText(3101, "OTHER")), this);
    label->setObjectName("Label1");
    text_ = new QLineEdit(this);
    text_->setObjectName("Text1");
    text_->setEchoMode(QLineEdit::Password);
    // Set before the text, so a remembered password longer than four characters is cut to its
    // first four.
    text_->setMaxLength(4);
    text_->setText(QString::fromStdU16String(lastTyped));
    // The password remembered is there to be confirmed or typed over: after a refused one, typing
    // the right one must not need Ctrl+A first.
    text_->selectAll();
    text_->setFocus(Qt::OtherFocusReason);
    label->setBuddy(text_);
    grid->addWidget(label, 0, 0);
    grid->addWidget(text_, 0, 1);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    grid->addLayout(buttons.row, 1, 0, 1, 2);
    ApplyUiFont(*this, services.UiFontName);
    SetOkCancelCaptions(*this, services.texts);
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        // The only place that fills answer_. An empty box confirmed gives a text, if an empty one,
        // which the caller can tell from Cancel or Esc, where no value is set.
        answer_ = TrimFixedString(text_->text().toStdU16String());
        accept();
    });
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

// ---- FrmComSet --------------------------------------------------------------------------------

FrmComSet::FrmComSet(PortDiscovery& discovery, std::string& comPort, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      services_(services),
      comPort_(comPort),
      // The window writes the settings key itself, so that a failure is told.
      model_(discovery, comPort, {}) {
    setObjectName("FrmComSet");
    setWindowTitle(Q(services.texts.GetLangText(1401, "OTHER")));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Q(services.texts.GetLangText(1402, "OTHER")), this);
    label->setObjectName("Label2");
    label->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    list_->setMinimumWidth(420);
    label->setBuddy(list_);
    layout->addWidget(label);
    layout->addWidget(list_);
    auto* typedLabel = new QLabel(Q(services.texts.GetLangText(2026, "OTHER")), this);
    typedLabel->setObjectName("LabelPath");
    typed_ = new QLineEdit(this);
    typed_->setObjectName("TextPath");
    typed_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    typedLabel->setBuddy(typed_);
    layout->addWidget(typedLabel);
    layout->addWidget(typed_);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    layout->addLayout(buttons.row);
    PrepareDialog(*this, services, "FrmComSet");
    connect(buttons.ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnOk(); });

    model_.Load();
    Fill();
    timer_.setInterval(ComPortDialogModel::kRefreshIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { RefreshPorts(); });
    timer_.start();
}

// Without a change the list is not touched, so the row the user has marked and the scroll position
// survive the regular polling.
void FrmComSet::RefreshPorts() {
    if (model_.Refresh()) Fill();
}

// clear() also drops the selection, so the row is set again from the model; a negative Selected()
// leaves no row chosen.
void FrmComSet::Fill() {
    list_->clear();
    for (const PortInfo& port : model_.Entries()) list_->addItem(Q(PortDisplayText(port)));
    if (model_.Selected() >= 0) list_->setCurrentRow(model_.Selected());
}

void FrmComSet::OnOk() {
    // When the list gains the focus, Qt can make a row current without selecting it. Such a row
    // was not chosen by the user, so being current is not enough; -1 stands for no choice.
    model_.Select(list_->currentItem() != nullptr && list_->currentItem()->isSelected() ? list_->currentRow() : -1);
    model_.SetTypedPath(typed_->text().trimmed().toStdString());
    switch (model_.Ok()) {
        case ComPortDialogModel::OkResult::NothingChosen:
            services_.notifier.Show(services_.texts.GetLangText(2025, "OTHER"));
            list_->setFocus();
            return;
        case ComPortDialogModel::OkResult::NotADevicePath:
            services_.notifier.Show(services_.texts.GetLangText(2027, "OTHER"));
            typed_->setFocus();
            typed_->selectAll();
            return;
        case ComPortDialogModel::OkResult::Stored:
            break;
    }
    WriteSetupKey(services_.paths, "comPort", comPort_, services_.notifier, services_.texts);
    accept();
}

// accept() and reject() both end in done(), so the polling stops here for OK, Cancel and Esc
// alike.
void FrmComSet::done(int result) {
    timer_.stop();
    QDialog::done(result);
}

}  // namespace k230r

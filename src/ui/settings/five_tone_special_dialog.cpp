/*
 * Collects the parts of a special call and hands each change to the model as it is made; the model
 * builds the call when OK is pressed. The kind chosen decides which of the two lower frames shows,
 * and ShowKind applies that at the start and after each choice. Leaving an ID box makes the model
 * check it, through the event filter. Closing by OK sets closing_ first, so that the focus changes
 * of a closing window start no further check.
 */
#include "ui/settings/five_tone_special_dialog.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"
#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

QLabel& RightLabel(const QString& text, const char* name, QWidget& parent, QWidget& buddy) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy lets a shortcut in the caption lead to the control.
    label->setBuddy(&buddy);
    return *label;
}

QLineEdit& CentredBox(const char* name, QWidget& parent) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    return *box;
}

}  // namespace

FiveToneSpecialDialog::FiveToneSpecialDialog(SpecialCallModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), model_(model), services_(services) {
    const auto option = [&services](long id) { return Q(services.texts.GetLangTextNoFallBack(id, "OPTION")); };
    setObjectName("FrmSpecial");
    setWindowTitle(option(60062));
    auto* layout = new QVBoxLayout(this);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName("Frame1");
    auto* top = new QGridLayout(frame1);
    entry_ = new QComboBox(frame1);
    entry_->setObjectName("Combo1_0");
    for (int n = 1; n <= 100; ++n) entry_->addItem(QString::number(n));
    // Set before the signals are connected below, so showing the start position does not count as
    // a choice.
    entry_->setCurrentIndex(model_.EntryPosition());
    // Without an entry to choose, the list stays built but hidden; the label remains and takes the
    // caption the model picks for the case.
    entry_->setVisible(model_.EntryListShown());
    entryLabel_ = &RightLabel(option(model_.EntryLabelId()), "Label1_0", *frame1, *entry_);
    kind_ = new QComboBox(frame1);
    kind_->setObjectName("Combo1_1");
    for (const std::string& text : model_.Kinds()) kind_->addItem(Q(text));
    top->addWidget(entryLabel_, 0, 0);
    top->addWidget(entry_, 0, 1);
    top->addWidget(&RightLabel(option(60064), "Label1_1", *frame1, *kind_), 1, 0);
    top->addWidget(kind_, 1, 1);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    ok_->setText(option(60024));
    cancel_->setText(option(60025));
    // OK and Cancel sit inside the first frame, so they keep their place when the frames below
    // appear or vanish.
    top->addLayout(buttons.row, 2, 0, 1, 2);
    layout->addWidget(frame1);

    dataFrame_ = new QGroupBox(option(60073), this);
    dataFrame_->setObjectName("Frame2");
    auto* data = new QGridLayout(dataFrame_);
    ids_[0] = &CentredBox("Text1_0", *dataFrame_);
    message_ = &CentredBox("Text2", *dataFrame_);
    data->addWidget(&RightLabel(option(60076), "Label2_0", *dataFrame_, *ids_[0]), 0, 0);
    data->addWidget(ids_[0], 0, 1);
    data->addWidget(&RightLabel(option(60077), "Label3", *dataFrame_, *message_), 1, 0);
    data->addWidget(message_, 1, 1);
    layout->addWidget(dataFrame_);

    aniFrame_ = new QGroupBox(this);
    aniFrame_->setObjectName("Frame4");
    auto* ani = new QGridLayout(aniFrame_);
    ids_[1] = &CentredBox("Text1_1", *aniFrame_);
    separator_ = new QComboBox(aniFrame_);
    separator_->setObjectName("Combo3");
    for (const std::string& text : model_.Separators()) separator_->addItem(Q(text));
    ani->addWidget(&RightLabel(option(60076), "Label2_1", *aniFrame_, *ids_[1]), 0, 0);
    ani->addWidget(ids_[1], 0, 1);
    ani->addWidget(&RightLabel(option(60313), "Label5", *aniFrame_, *separator_), 1, 0);
    ani->addWidget(separator_, 1, 1);
    layout->addWidget(aniFrame_);
    layout->addStretch(1);

    // Box 0 belongs to the data frame and box 1 to the ANI frame. Each writes to its own ID in the
    // model, so switching the kind does not copy one into the other here.
    for (int box = 0; box < 2; ++box) {
        QLineEdit& id = *ids_[static_cast<std::size_t>(box)];
        id.setText(Q(model_.IdText(box)));
        InstallKeyFilter(id, SpecialIdKey, model_.IdKeys());
        id.installEventFilter(this);
        QObject::connect(&id, &QLineEdit::textEdited, this, [this, box](const QString& text) { model_.SetIdText(box, U8(text)); });
    }
    InstallKeyFilter(*message_, SpecialMessageKey, model_.MessageKeys());
    // The filter serves the message box for selecting its text only; it is not in ids_, so leaving
    // it checks nothing.
    message_->installEventFilter(this);
    QObject::connect(message_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetMessage(U8(text)); });
    QObject::connect(entry_, &QComboBox::currentIndexChanged, this, [this](int position) { model_.ChooseEntry(position); });
    QObject::connect(kind_, &QComboBox::currentIndexChanged, this, [this](int position) {
        model_.ChooseKind(position);
        ShowKind();
    });
    QObject::connect(separator_, &QComboBox::currentIndexChanged, this, [this](int position) { model_.ChooseSeparator(position); });
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    ApplyUiFont(*this, services.UiFontName);
    // Comes last because it needs both frames and the filled lists.
    ShowKind();
}

FiveToneSpecialDialog::~FiveToneSpecialDialog() { closing_ = true; }

// Shows the frames that fit the model's kind. The signals are blocked because setting the index
// would otherwise run ChooseKind and come back here.
void FiveToneSpecialDialog::ShowKind() {
    const QSignalBlocker quietKind(kind_);
    const QSignalBlocker quietSeparator(separator_);
    kind_->setCurrentIndex(model_.Kind());
    separator_->setCurrentIndex(model_.Separator());
    // Reads the list's text, so the index has to be set first.
    aniFrame_->setTitle(kind_->currentText());
    dataFrame_->setVisible(model_.DataFrameShown());
    aniFrame_->setVisible(model_.AniFrameShown());
}

// Watches the boxes without consuming anything: each path returns false, and the box still handles
// its own focus event.
bool FiveToneSpecialDialog::eventFilter(QObject* watched, QEvent* event) {
    if (closing_) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) return false;
    // Delayed until the event loop runs again, since a mouse click places the cursor after the
    // focus arrives and would undo the selection. With the box as context, the call is dropped if
    // the box is gone by then.
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (event->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the window: a message box taking it leaves the box as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        for (int id = 0; id < 2; ++id) {
            if (box != ids_[static_cast<std::size_t>(id)]) continue;
            // An empty answer means there is nothing to report; otherwise the text is shown while
            // the focus move goes on.
            const std::string message = model_.LeaveId(id);
            if (!message.empty()) services_.notifier.Show(message);
        }
    }
    return false;
}

// Closes only when the model reports the call as done; otherwise the window stays open with the
// input as it was.
void FiveToneSpecialDialog::Ok() {
    const SpecialCallModel::OkResult result = model_.Ok();
    if (result.done) {
        // Set before accept, because hiding the window takes the focus from a box and the filter
        // would check that ID once more.
        closing_ = true;
        accept();
        return;
    }
    // A negative focusId names no box. Otherwise 0 is the data frame's ID and 1 the ANI frame's,
    // and the focus goes there before the message appears, so it is the box the user returns to.
    if (result.focusId >= 0) ids_[static_cast<std::size_t>(result.focusId)]->setFocus(Qt::OtherFocusReason);
    services_.notifier.Show(result.message);
}

}  // namespace k230r

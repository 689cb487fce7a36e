/*
 * Edits one channel through a model that holds the state, while the dialog only shows it and
 * passes the user's actions on. The constructor makes the controls in arrays indexed by the
 * model's numbers, and BuildFrame then places them in grids. A choice, a click or a change of
 * focus goes to the model first, and ShowModel then redraws the whole dialog from it; typing takes
 * a shorter way that touches just the box typed in and the enabling of the fields. Save lets the
 * model decide whether the dialog reports a refusal, closes or stays open.
 */
#include "ui/editors/channel_editor_dialog.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"
#include "ui/editors/item_editor_dialog.h"
#include "ui/editors/key_filter.h"

namespace k230r {

using namespace channel;

namespace {

// A place in a frame's grid: a list, a box, the tone values of one side, or the contact button.
struct Slot {
    // The kind says how to read index: the number of a list for List, of a box for Box. The other
    // kinds name a single place each and leave it 0.
    enum Kind { List, Box, RxTones, TxTones, Contact } kind;
    int index = 0;
};

// The order here is the order on screen, filled from left to right and then down. A list that is
// to show has to appear here, or BuildFrame gives it no place in a grid. The name box is missing
// on purpose, since the constructor puts it in a row of its own.
std::vector<Slot> SlotsOf(Frame frame) {
    using K = Slot::Kind;
    switch (frame) {
        case Frame::General:
            return {{K::Box, kRxFre},          {K::Box, kTxFre},          {K::Box, kCorrection},
                    {K::List, kType},          {K::List, kPower},         {K::List, kBandwidth},
                    {K::List, kTxPermit},      {K::List, kScanList},      {K::List, kTdmaItem},
                    {K::List, kDmrMode},       {K::List, kAprsReportType}, {K::List, kAnaAprsPtt},
                    {K::List, kDigAprsPtt},    {K::List, kReportChannel}, {K::List, kAnaAprsFreq}};
        case Frame::Digital:
            return {{K::Contact, 0},        {K::List, kRadioId},  {K::List, kColourCode}, {K::List, kSlot},
                    {K::List, kRxGroup},    {K::List, kPrivacy},  {K::List, kEncryptKind}, {K::List, kAesKey},
                    {K::List, kArc4Key},    {K::List, kMultiKey}, {K::List, kRandomKey},  {K::List, kSmsFor}};
        case Frame::Analog:
            return {{K::List, kRxToneType}, {K::RxTones, 0},       {K::List, kTxToneType}, {K::TxTones, 0},
                    {K::Box, kCustomTone},  {K::List, kSquelch},   {K::List, kSignal},     {K::List, kDtmfId},
                    {K::List, kTwoToneId},  {K::List, kFiveToneId}, {K::List, kPttId},     {K::List, kTwoToneDecode},
                    {K::List, kFiveToneBot}, {K::List, kFiveToneEot}};
        case Frame::Hidden: break;
    }
    return {};
}

// The check boxes below a frame's fields, again in screen order; one that is to show needs its
// entry here as well.
std::vector<int> ChecksOf(Frame frame) {
    switch (frame) {
        case Frame::General: return {kTxProhibit, kTalkAround, kAlone, kRxOnly, kAutoScan, kDigAprsRx, kAnaAprsMute};
        case Frame::Digital: return {kTdmaAdaptive, kCallConfirm, kRanging, kSmsConfirm, kTxTalkAlias};
        case Frame::Analog: return {kReverse};
        case Frame::Hidden: break;
    }
    return {};
}

QStringList ToStrings(const std::vector<std::u16string>& items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::u16string& item : items) list.push_back(QString::fromStdU16String(item));
    return list;
}

// The default serves the two frequencies and the custom tone. A new box that takes other
// characters needs a case of its own.
KeyFilterKind FilterOf(int box) {
    switch (box) {
        case kCorrection: return KeyFilterKind::DigitsAndMinus;
        case kName: return KeyFilterKind::NoBar;
        default: return KeyFilterKind::DigitsAndPoint;
    }
}

// The longest text that can be typed, by box number, so the order has to follow the model's
// numbering. A box added without a length here would get 0 and accept no typing.
constexpr std::array<int, kBoxes> kBoxLength{9, 9, 5, 5, 16};

}  // namespace

// The model, the picker and the services are kept by reference and have to outlive the dialog. The
// order of the steps matters: the controls first, as BuildFrame takes them from the arrays; then
// the frames, the scroll area and the buttons; the model's values and the size last.
ChannelEditorDialog::ChannelEditorDialog(ChannelEditorModel& model, ContactPicker& picker, UiServices& services,
                                         QWidget* parent)
    : QDialog(parent), model_(model), picker_(picker), services_(services) {
    setObjectName("Frm_X_CH");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The items are read once, from the receive side, and the transmit lists share them. An index
    // therefore has to mean the same tone on both sides.
    ctcss_ = new QStringListModel(ToStrings(model_.toneItems(kRxCtcss)), this);
    dcs_ = new QStringListModel(ToStrings(model_.toneItems(kRxDcs)), this);

    for (int i = 0; i < kCombos; ++i) {
        const ControlSpec& spec = ComboSpec(i);
        auto* list = new QComboBox(this);
        list->setObjectName(spec.name);
        list->setProperty(kHelpKeyProperty, spec.helpKey);
        // The width follows the minimum length set next and not the longest item, so a long name
        // in a list does not widen the dialog.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(14);
        // The activated signal comes from the user's choice and not from setCurrentIndex, so the
        // ShowModel called here does not set it off again.
        connect(list, &QComboBox::activated, this, [this, i](int index) {
            model_.setIndex(i, index);
            ShowModel();
        });
        auto* label = new QLabel(Q(services_.texts.GetLangText(spec.textId, "OTHER")), this);
        label->setObjectName(QStringLiteral("Label5(%1)").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(list);
        combos_[static_cast<std::size_t>(i)] = list;
        comboLabels_[static_cast<std::size_t>(i)] = label;
    }
    for (int i = 0; i < kTones; ++i) {
        auto* list = new QComboBox(this);
        list->setObjectName(ToneSpec(i).name);
        list->setProperty(kHelpKeyProperty, ToneSpec(i).helpKey);
        list->setModel(i == kRxCtcss || i == kTxCtcss ? ctcss_ : dcs_);
        list->setMaxVisibleItems(16);
        connect(list, &QComboBox::activated, this, [this, i](int index) {
            model_.setTone(i, index);
            ShowModel();
        });
        tones_[static_cast<std::size_t>(i)] = list;
    }
    for (int i = 0; i < kChecks; ++i) {
        auto* box = new QCheckBox(Q(services_.texts.GetLangText(CheckSpec(i).textId, "OTHER")), this);
        box->setObjectName(CheckSpec(i).name);
        box->setProperty(kHelpKeyProperty, CheckSpec(i).helpKey);
        // Like activated above, clicked does not fire when ShowModel calls setChecked.
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
            model_.setCheck(i, checked);
            ShowModel();
        });
        checks_[static_cast<std::size_t>(i)] = box;
    }
    for (int i = 0; i < kBoxes; ++i) {
        auto* line = new QLineEdit(this);
        line->setObjectName(BoxSpec(i).name);
        line->setProperty(kHelpKeyProperty, BoxSpec(i).helpKey);
        line->setMaxLength(kBoxLength[static_cast<std::size_t>(i)]);
        InstallKeyFilter(*line, FilterOf(i));
        // Brings the box's focus events to eventFilter, which tells the model when an edit begins
        // and ends.
        line->installEventFilter(this);
        // The model answers each edit with the text it keeps, which may differ from what was
        // typed, and the box shows that. The other controls wait for the commit when the box loses
        // the focus; just the enabling of the fields follows each key.
        connect(line, &QLineEdit::textEdited, this, [this, i, line](const QString& typed) {
            ShowKeptText(*line, QString::fromStdU16String(model_.setText(i, typed.toStdU16String())));
            fields_->setEnabled(model_.fieldsEnabled());
        });
        boxes_[static_cast<std::size_t>(i)] = line;
    }
    contact_ = new QPushButton(this);
    contact_->setObjectName("Command_Contact");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one.
    contact_->setAutoDefault(false);
    connect(contact_, &QPushButton::clicked, this, [this] {
        model_.pickContact(picker_);
        ShowModel();
    });

    // Frame23 in the scroll bar's area: the name, then Frame1 with every field.
    auto* frame23 = new QWidget;
    frame23->setObjectName("Frame23");
    auto* body = new QVBoxLayout(frame23);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(Q(services_.texts.GetLangText(BoxSpec(kName).textId, "OTHER")), frame23);
    nameLabel->setObjectName("Label4");
    nameLabel->setBuddy(boxes_[kName]);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(boxes_[kName], 1);
    nameRow->addStretch(1);
    body->addLayout(nameRow);
    // Holds the fields apart from the name, so that disabling this one widget locks them together
    // while the name can still be typed.
    fields_ = new QWidget(frame23);
    fields_->setObjectName("Frame1");
    auto* fieldsLayout = new QVBoxLayout(fields_);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(BuildFrame(Frame::General, fields_));
    auto* frames = new QHBoxLayout;
    for (Frame f : {Frame::Digital, Frame::Analog}) {
        auto* group = new QGroupBox(Q(services_.texts.GetLangText(f == Frame::Digital ? 20004 : 20005, "OTHER")),
                                    fields_);
        group->setObjectName(f == Frame::Digital ? "Frame2(0)" : "Frame2(1)");
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(BuildFrame(f, group));
        groupLayout->addStretch(1);
        frames->addWidget(group, 1);
    }
    fieldsLayout->addLayout(frames);
    body->addWidget(fields_);
    // The controls that carry nothing on screen stay hidden.
    for (int i = 0; i < kCombos; ++i) {
        // Hiding them once is enough, because ShowModel leaves the visibility of Hidden controls
        // alone.
        if (ComboSpec(i).frame != Frame::Hidden) continue;
        combos_[static_cast<std::size_t>(i)]->hide();
        comboLabels_[static_cast<std::size_t>(i)]->hide();
    }
    for (int i = 0; i < kChecks; ++i) {
        if (CheckSpec(i).frame == Frame::Hidden) checks_[static_cast<std::size_t>(i)]->hide();
    }

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("VScroll1");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the frame, which was made without a parent.
    scroll_->setWidget(frame23);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_, 1);
    // The button row goes into the outer layout below the scroll area, so it stays in view however
    // far the fields are scrolled.
    const EditorButtons buttons = AddEditorButtons(*this, [this](SaveMode mode) { Save(mode); });
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    prev_ = buttons.prev;
    next_ = buttons.next;
    buttons.row->setContentsMargins(11, 0, 11, 11);
    layout->addLayout(buttons.row);
    // Set just once, so the model's template mode must not change while the dialog is open.
    prev_->setVisible(!model_.templateMode());
    next_->setVisible(!model_.templateMode());

    PrepareDialog(*this, services_, "FrmChannelInformation");
    // Has to come before the size is measured: the captions, and the fields the model hides,
    // change the size hint.
    ShowModel();
    // The whole editor when the screen has room; on a small screen the scroll bar shows the rest.
    const QSize wanted = frame23->sizeHint();
    int height = wanted.height() + buttons.ok->sizeHint().height() + 24;
    height = std::min(height, DialogRoom(*this));
    // With the horizontal scroll bar off, the width has to include the vertical one, or the right
    // edge of the fields would be cut off when the height is limited.
    resize(wanted.width() + scroll_->verticalScrollBar()->sizeHint().width(), height);
}

// Lays out one frame as pairs of grid columns, a label and its field, three pairs to a row for
// General and one for the others. Adding a control to the grid also moves it from the dialog to
// the new area, so each control can have one place and each frame is built once. The parent owns
// the area returned.
QWidget* ChannelEditorDialog::BuildFrame(Frame frame, QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    const int pairs = frame == Frame::General ? 3 : 1;
    int place = 0;
    for (const Slot& slot : SlotsOf(frame)) {
        QLabel* label = nullptr;
        QWidget* field = nullptr;
        switch (slot.kind) {
            case Slot::List:
                // A list's label was made by the constructor and kept, since ShowModel hides and
                // shows it with the list. The label of a box is made here and not kept, as boxes
                // are not hidden.
                label = comboLabels_[static_cast<std::size_t>(slot.index)];
                field = combos_[static_cast<std::size_t>(slot.index)];
                break;
            case Slot::Box: {
                const ControlSpec& spec = BoxSpec(slot.index);
                label = new QLabel(Q(services_.texts.GetLangText(spec.textId, "OTHER")), area);
                label->setObjectName(slot.index == kCustomTone ? QStringLiteral("Label3")
                                                               : QStringLiteral("Label1(%1)").arg(slot.index));
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                label->setBuddy(boxes_[static_cast<std::size_t>(slot.index)]);
                field = boxes_[static_cast<std::size_t>(slot.index)];
                break;
            }
            case Slot::RxTones:
            case Slot::TxTones: {
                // The CTCSS and DCS values of one side share a place: one at most is shown.
                field = new QWidget(area);
                auto* pair = new QHBoxLayout(field);
                pair->setContentsMargins(0, 0, 0, 0);
                const bool rx = slot.kind == Slot::RxTones;
                pair->addWidget(tones_[rx ? kRxCtcss : kTxCtcss]);
                pair->addWidget(tones_[rx ? kRxDcs : kTxDcs]);
                break;
            }
            // No label: the button carries the contact as its caption, and the label column stays
            // empty in this row.
            case Slot::Contact: field = contact_; break;
        }
        // In General, place 7 gives row 2 and column 2 for the label, with the field in column 3.
        const int row = place / pairs;
        const int column = (place % pairs) * 2;
        if (label != nullptr) grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        ++place;
    }
    const std::vector<int> checks = ChecksOf(frame);
    // The first row free below the fields, rounded up so that a row partly filled is not shared:
    // 15 places in threes give 5, and 16 would give 6.
    int row = (place + pairs - 1) / pairs;
    const int perRow = frame == Frame::General ? 4 : 2;
    auto* checkGrid = new QGridLayout;
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checkGrid->addWidget(checks_[static_cast<std::size_t>(checks[i])], static_cast<int>(i) / perRow,
                             static_cast<int>(i) % perRow);
    }
    // The checks have a grid of their own, spanning the full width, so their columns need not line
    // up with the fields. The seven of General fill one row of four and one of three.
    grid->addLayout(checkGrid, row, 0, 1, pairs * 2);
    // The field columns (1, 3 and 5 in General) share the spare width, and the labels keep the
    // width they need.
    for (int p = 0; p < pairs; ++p) grid->setColumnStretch(p * 2 + 1, 1);
    return area;
}

// Brings each control in line with the model, whatever changed, so callers need not know which
// fields depend on one another. Call it after any change to the model that can reach beyond the
// box being typed in.
void ChannelEditorDialog::ShowModel() {
    setWindowTitle(Q(model_.caption()));
    for (int i = 0; i < kCombos; ++i) {
        const ChannelChoice& state = model_.combo(i);
        QComboBox* list = combos_[static_cast<std::size_t>(i)];
        const QSignalBlocker block(list);
        auto& shown = shownItems_[static_cast<std::size_t>(i)];
        // Items are refilled just when they differ from those shown last. Refilling loses the
        // current index, so the index is set afterwards in either case.
        if (shown != state.items) {
            list->clear();
            list->addItems(ToStrings(state.items));
            shown = state.items;
        }
        list->setCurrentIndex(state.index);
        list->setEnabled(state.enabled);
        list->setProperty(kHelpQuietProperty, model_.helpTipsQuiet());
        if (ComboSpec(i).frame != Frame::Hidden) {
            list->setVisible(state.visible);
            comboLabels_[static_cast<std::size_t>(i)]->setVisible(state.visible);
        }
    }
    // Replaces the text set by the constructor, because the model picks this label's text anew at
    // each refresh.
    comboLabels_[kTxPermit]->setText(Q(services_.texts.GetLangText(model_.txPermitLabel(), "OTHER")));
    for (int i = 0; i < kTones; ++i) {
        const ChannelChoice& state = model_.tone(i);
        QComboBox* list = tones_[static_cast<std::size_t>(i)];
        const QSignalBlocker block(list);
        // No refill here, unlike the lists above: the items sit in the two shared string models
        // and do not change.
        list->setCurrentIndex(state.index);
        list->setEnabled(state.enabled);
        list->setVisible(state.visible);
    }
    for (int i = 0; i < kChecks; ++i) {
        const ChannelCheck& state = model_.check(i);
        QCheckBox* box = checks_[static_cast<std::size_t>(i)];
        const QSignalBlocker block(box);
        box->setChecked(state.checked);
        box->setEnabled(state.enabled);
        if (CheckSpec(i).frame != Frame::Hidden) box->setVisible(state.visible);
    }
    for (int i = 0; i < kBoxes; ++i) {
        QLineEdit* line = boxes_[static_cast<std::size_t>(i)];
        const QSignalBlocker block(line);
        const QString text = QString::fromStdU16String(model_.box(i).text);
        // Setting an equal text would still move the caret to the end and clear the undo history.
        if (line->text() != text) {
            // A longer text the record holds shows whole; typing stops at the box's length.
            line->setMaxLength(std::max(kBoxLength[static_cast<std::size_t>(i)], static_cast<int>(text.size())));
            // The limit has to be raised before this, since setText cuts a text to it: 20
            // characters in a box of 16 would lose 4. A shorter text later brings the limit back
            // to 16.
            line->setText(text);
        }
        line->setEnabled(model_.box(i).enabled);
        // The name and the custom tone are left out, so their help tips are not quieted from here.
        if (i != kName && i != kCustomTone) line->setProperty(kHelpQuietProperty, model_.helpTipsQuiet());
    }
    contact_->setText(QString::fromStdU16String(model_.contact().caption));
    contact_->setToolTip(QString::fromStdU16String(model_.contact().toolTip));
    contact_->setEnabled(model_.contactEnabled());
    // Disabling the parent disables the fields in it whatever was set on each above; once it is
    // enabled again, those set as disabled stay so.
    fields_->setEnabled(model_.fieldsEnabled());
    prev_->setEnabled(model_.canPrev());
    next_->setEnabled(model_.canNext());
}

// The number of the box that is this object, or -1 for any other object.
int ChannelEditorDialog::BoxOf(const QObject* watched) const {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i] == watched) return static_cast<int>(i);
    }
    return -1;
}

// Turns focus changes of the boxes into the model's focus and commit calls. The event is passed on
// in each case, so the box still handles it itself.
bool ChannelEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    const int b = BoxOf(watched);
    if (b < 0) return QDialog::eventFilter(watched, event);
    QLineEdit* line = boxes_[static_cast<std::size_t>(b)];
    if (event->type() == QEvent::FocusIn) {
        model_.focus(b);
        ShowModel();
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, line, [line] {
            // The focus may have moved on before the timer fires. With the box as the timer's
            // context, the call is dropped if the box is gone by then.
            if (line->hasFocus()) line->selectAll();
        });
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // Skipped when the focus went because another window became active: the edit stays open
        // and goes on when the user returns.
        model_.commit(b);
        ShowModel();
    }
    return QDialog::eventFilter(watched, event);
}

// A refusal ends with the name box focused, a save that closes ends the dialog as accepted, and
// any other leaves it open.
void ChannelEditorDialog::Save(SaveMode mode) {
    const SaveResult result = model_.save(mode);
    if (result.refused()) {
        // Redrawn before the message, which blocks until it is answered, so the dialog behind it
        // already shows the model's state.
        ShowModel();
        services_.notifier.Show(services_.texts.GetLangText(result.textId, "OTHER"));
        // If the name did not have the focus, this reaches eventFilter as a FocusIn, and the whole
        // name is selected for retyping.
        boxes_[kName]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (result.closes) {
        accept();
        return;
    }
    // The dialog stays open, and the model may hold other values after the save, so everything is
    // shown anew.
    ShowModel();
}

}  // namespace k230r

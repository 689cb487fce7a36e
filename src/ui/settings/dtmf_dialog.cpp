/*
 * Builds two Qt dialogs over a DTMF model: the main one with code boxes, self ID, lists and
 * switches, and a small composer for special calls. Typing passes a key filter and then goes to
 * the model through textEdited; what the model changes itself comes back through ShowCodes. Focus
 * carries meaning: the code box that gained it last is noted in the model as the target for the
 * composer, and leaving the self ID box lets the model finish that text. OK closes the dialog only
 * if the model has stored; otherwise the box named by the model gets the focus and a message is
 * shown.
 */
#include "ui/settings/dtmf_dialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "settings/dtmf/composed_codes.h"
#include "ui/core/prepare_dialog.h"
#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

constexpr auto kDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The parent owns the label, so the returned reference stays good as long as the parent lives.
QLabel& RightLabel(const QString& text, const QString& name, QWidget& parent) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return *label;
}

FilteredKey DigitKey(char32_t key) { return FilterKey(KeyFilterKind::Digits, key); }

// Enter in a list moves on as Tab does.
bool EnterMovesOn(QObject* watched, QEvent* event) {
    // Text boxes fall out here and keep their own handling of Enter.
    if (event->type() != QEvent::KeyPress || qobject_cast<QComboBox*>(watched) == nullptr) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // sendEvent delivers at once, so the event may live on the stack. The Tab passes this filter
    // again but is not Enter, so it does not loop. Returning true swallows the original Enter,
    // which could otherwise reach the dialog and press its default button.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(watched, &tab);
    return true;
}

}  // namespace

// ---- The special call composer -------------------------------------------------------------------

DtmfSpecialDialog::DtmfSpecialDialog(UiServices& services, QWidget* parent) : QDialog(parent, kDialogFlags) {
    const LanguageTexts& texts = services.texts;
    setObjectName("FrmDTMFSpecial");
    setWindowTitle("DTMF Special Call");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    kind_ = new QComboBox(this);
    kind_->setObjectName("Combo1_0");
    kind_->addItem("ANI");
    kind_->setCurrentIndex(0);
    kind_->installEventFilter(this);
    grid->addWidget(&RightLabel(Q(texts.GetLangTextNoFallBack(60064, "OPTION")), "Label1", *this), 0, 0);
    grid->addWidget(kind_, 0, 1);
    layout->addLayout(grid);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* frameGrid = new QGridLayout(frame);
    number_ = new QLineEdit("000", frame);
    number_->setObjectName("Text1");
    InstallKeyFilter(*number_, DigitKey, 3);
    number_->installEventFilter(this);
    frameGrid->addWidget(&RightLabel(Q(texts.GetLangTextNoFallBack(60076, "OPTION")), "Label2", *frame), 0, 0);
    frameGrid->addWidget(number_, 0, 1);
    layout->addWidget(frame);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    layout->addLayout(buttons.row);
    // Ties the window to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ApplyUiFont(*this, services.UiFontName);
    SetOkCancelCaptions(*this, texts);
    QObject::connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Completes the text at each read, so the caller gets the full length even when OK came by Enter
// and the box never lost the focus.
std::string DtmfSpecialDialog::Number() const { return CompleteToThree(U8(number_->text())); }

bool DtmfSpecialDialog::eventFilter(QObject* watched, QEvent* event) {
    // The list gets this filter before number_ is created, so an event may come while the pointer
    // is still null.
    if (number_ != nullptr && watched == number_) {
        // Selecting everything lets the first typed digit replace the old number. The box is the
        // timer's context object, so the call is dropped if the box goes first.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, number_, [box = number_] { box->selectAll(); });
        if (event->type() == QEvent::FocusOut) number_->setText(Q(Number()));
        return false;
    }
    return EnterMovesOn(watched, event);
}

// ---- The DTMF dialog ---------------------------------------------------------------------------------

DtmfDialog::DtmfDialog(DtmfModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, kDialogFlags), model_(model), services_(services) {
    using namespace dtmf;
    const LanguageTexts& texts = services.texts;
    setObjectName("FrmDTMF");
    setWindowTitle("DTMF");
    // The callback reaches codes_ and selfId_ through ShowCodes, so it must not run before both
    // are filled.
    view_ = new SettingsFormView(model_.form(), texts, [this](int index, int position) {
        model_.Choose(index, position);
        // The interval character rewrites the composed codes.
        ShowCodes();
    }, this);

    // Makes one code box and files it under its number. ShowCodes dereferences every entry below
    // kDtmfBoxes, so each number has to pass through here before the first ShowCodes. textEdited
    // reports typing only, so text set by the program does not return to the model.
    const auto makeCode = [this](int box, QWidget& parent) -> QLineEdit& {
        auto* edit = new QLineEdit(&parent);
        edit->setObjectName(QString("TextBox1_%1").arg(box));
        InstallKeyFilter(*edit, FilterDtmfKey, DtmfBoxKeys(box));
        edit->installEventFilter(this);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this, box](const QString& text) { model_.SetCode(box, U8(text)); });
        codes_[static_cast<std::size_t>(box)] = edit;
        return *edit;
    };

    // The sixteen codes, the hint and the special call button.
    auto* frame = new QGroupBox(Q(texts.GetLangText(1602, "OTHER")), this);
    frame->setObjectName("Frame1");
    auto* frameGrid = new QGridLayout(frame);
    for (int box = 0; box < 16; ++box) {
        QLineEdit& edit = makeCode(box, *frame);
        edit.setProperty(kHelpKeyProperty, "DTMF Encode");
        // Two blocks of eight rows, each a label column and a box column: box 10 gives row 2 and
        // column 2, so its label is in column 2 and its edit in column 3.
        const int row = box % 8;
        const int column = box / 8 * 2;
        frameGrid->addWidget(&RightLabel(QString::fromStdString(DtmfCodeLabel(box)), QString("Label3_%1").arg(box), *frame), row,
                             column);
        frameGrid->addWidget(&edit, row, column + 1);
    }
    auto* hint = new QLabel(Q(texts.GetLangText(1603, "OTHER")), frame);
    hint->setObjectName("Label2");
    hint->setWordWrap(true);
    frameGrid->addWidget(hint, 8, 0, 1, 4);
    special_ = new QPushButton(Q(texts.GetLangText(3003, "OTHER")), frame);
    special_->setObjectName("CommandSpecial");
    special_->setProperty(kHelpKeyProperty, "Special Call");
    frameGrid->addWidget(special_, 9, 3);

    // The PTT ID, kill and stun codes, the self ID, the lists and the switches.
    auto* grid = new QGridLayout;
    const struct {
        int box;
        long option;
        const char* helpKey;
    } named[] = {{kDtmfStartBox, 60302, "PTT ID Starting"},
                 {kDtmfEndBox, 60303, "PTT ID Ending"},
                 {kDtmfKillBox, 60069, "Remotely Kill"},
                 {kDtmfStunBox, 60093, "Remotely Stun"}};
    for (const auto& n : named) {
        QLineEdit& edit = makeCode(n.box, *this);
        edit.setProperty(kHelpKeyProperty, n.helpKey);
        // The row is read once, because adding the label already raises rowCount. An empty grid
        // layout reports one row, so the first pair lands in row 1.
        const int row = grid->rowCount();
        grid->addWidget(&RightLabel(Q(texts.GetLangTextNoFallBack(n.option, "OPTION")), QString("Label3_%1").arg(n.box), *this),
                        row, 0);
        grid->addWidget(&edit, row, 1);
    }
    selfId_ = new QLineEdit(Q(model_.SelfId()), this);
    selfId_->setObjectName("Text3");
    selfId_->setProperty(kHelpKeyProperty, "DTMF Self ID");
    InstallKeyFilter(*selfId_, DigitKey, kDtmfSelfIdKeys);
    selfId_->installEventFilter(this);
    QObject::connect(selfId_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetSelfId(U8(text)); });
    int row = grid->rowCount();
    grid->addWidget(&RightLabel(Q(texts.GetLangText(3002, "OTHER")), "Label4_4", *this), row, 0);
    grid->addWidget(selfId_, row, 1);
    for (int i : kDtmfLists) {
        QComboBox& box = view_->MakeCombo(i, *this);
        box.installEventFilter(this);
        QLabel& label = view_->MakeLabel(i, *this);
        label.setObjectName(QString("Label4_%1").arg(i));
        row = grid->rowCount();
        grid->addWidget(&label, row, 0);
        grid->addWidget(&box, row, 1);
    }
    sideTone_ = new QCheckBox(Q(texts.GetLangText(1612, "OTHER")), this);
    sideTone_->setObjectName("CheckBox1_0");
    sideTone_->setProperty(kHelpKeyProperty, "Side Tone");
    // Both switches get their state before toggled is connected further down, so showing the
    // stored value does not write it back.
    sideTone_->setChecked(model_.SideTone());
    pttId_ = new QCheckBox(Q(texts.GetLangText(1614, "OTHER")), this);
    pttId_->setObjectName("CheckBox1_1");
    pttId_->setProperty(kHelpKeyProperty, "PTT ID");
    pttId_->setChecked(model_.PttId());
    grid->addWidget(sideTone_, grid->rowCount(), 1);
    grid->addWidget(pttId_, grid->rowCount(), 1);
    // An extra empty row takes the spare height and keeps the rows above together.
    grid->setRowStretch(grid->rowCount(), 1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(frame, 0, Qt::AlignTop);
    columns->addLayout(grid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PrepareDialog(*this, services, "FrmDTMFSetting");

    QObject::connect(sideTone_, &QCheckBox::toggled, this, [this](bool on) { model_.SetSideTone(on); });
    QObject::connect(pttId_, &QCheckBox::toggled, this, [this](bool on) { model_.SetPttId(on); });
    QObject::connect(special_, &QPushButton::clicked, this, [this] { OpenSpecialCall(); });
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    ShowCodes();
    view_->Sync();
}

// Brings the boxes in line with the model after it changed codes by itself. A box is written only
// when its text differs, because setText moves the cursor to the end and drops the selection,
// which would disturb someone typing.
void DtmfDialog::ShowCodes() {
    for (int box = 0; box < kDtmfBoxes; ++box) {
        QLineEdit& edit = *codes_[static_cast<std::size_t>(box)];
        const QString text = Q(model_.Code(box));
        if (edit.text() != text) edit.setText(text);
    }
    const QString id = Q(model_.SelfId());
    if (selfId_->text() != id) selfId_->setText(id);
}

// The boxes lose the focus while they are taken down: nothing is to follow from that.
DtmfDialog::~DtmfDialog() { closing_ = true; }

bool DtmfDialog::eventFilter(QObject* watched, QEvent* event) {
    if (closing_) return false;
    if (event->type() == QEvent::FocusIn) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        for (int box = 0; box < kDtmfBoxes; ++box) {
            // Only a code box changes the remembered number. For a list or button edit is null and
            // matches no box, and the self ID is not in the array, so after box 5 a click on the
            // special call button still leaves 5 as the target.
            if (edit == codes_[static_cast<std::size_t>(box)]) model_.CurDTMFEditID = box;
        }
        // After the click that brought the focus, which would place the cursor.
        if (edit != nullptr) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    // The model may alter the self ID as it is left, so the boxes are shown anew.
    if (watched == selfId_ && event->type() == QEvent::FocusOut) {
        model_.LeaveSelfId();
        ShowCodes();
    }
    return EnterMovesOn(watched, event);
}

// Asks the model first whether the current box can take a composed code. Cancel leaves every code
// as it was; on OK the number is read while the composer still exists, and the model puts the code
// together.
void DtmfDialog::OpenSpecialCall() {
    if (!model_.CanCompose()) return;
    DtmfSpecialDialog composer(services_, this);
    const int result = drive ? drive(composer) : composer.exec();
    if (result != QDialog::Accepted) return;
    model_.ComposeSpecialCall(composer.Number());
    ShowCodes();
}

void DtmfDialog::Ok() {
    // A self ID box still being typed into is completed first, as leaving it would.
    if (selfId_->hasFocus()) {
        model_.LeaveSelfId();
        ShowCodes();
    }
    const DtmfModel::OkResult result = model_.Ok();
    if (!result.stored) {
        // The focus moves before the message appears, so typing goes on in the box at fault.
        // Gaining the focus also makes it the current code box through eventFilter.
        codes_[static_cast<std::size_t>(result.focusBox)]->setFocus();
        services_.notifier.Show(services_.texts.GetLangText(result.textId, "OTHER"));
        return;
    }
    accept();
}

}  // namespace k230r

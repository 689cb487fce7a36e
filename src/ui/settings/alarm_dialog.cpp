/*
 * Lays out the lists and boxes of an alarm form in frames and ties them to AlarmModel. List
 * choices reach the model through the SettingsFormView callback, the id box and the check boxes
 * through their own signals, so the model follows each edit at once and OK only has to call its
 * Ok. Controls get their start values before their signals are connected. Qt parents own the
 * widgets, while the model is only referenced and must outlive the dialog.
 */
#include "ui/settings/alarm_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"
#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

// The control names of the dialog's lists: ComboBox1(0..8), ComboBox2(0..8), ComboBox3(0..2),
// ComboBox4, with their labels Label6, Label1, Label4 and Label5.
void NameRow(QComboBox& box, QLabel& label, int index) {
    using namespace alarm;
    // The order of the branches matters: each >= test also takes every index above its start, so a
    // block has to be asked for before the ones that begin lower. Index kFirstDigital + 3, for
    // instance, gives ComboBox2_3 and Label1_3.
    if (index == kManDownDelay) {
        box.setObjectName("ComboBox4");
        label.setObjectName("Label5");
    } else if (index >= kFirstWorkAlone) {
        box.setObjectName(QString("ComboBox3_%1").arg(index - kFirstWorkAlone));
        label.setObjectName(QString("Label4_%1").arg(index - kFirstWorkAlone));
    } else if (index >= kFirstDigital) {
        box.setObjectName(QString("ComboBox2_%1").arg(index - kFirstDigital));
        label.setObjectName(QString("Label1_%1").arg(index - kFirstDigital));
    } else {
        // Only the label is named in this branch; the box keeps the name it came with.
        label.setObjectName(QString("Label6_%1").arg(index));
    }
}

// Makes a titled frame owned by parent, so the returned reference lives as long as the parent
// does. The number goes into the object name only and need not follow the order of the calls: work
// alone is 2 and is made before digital, which is 1.
QGroupBox& Frame(QWidget& parent, int number, const char* helpKey, const std::string& caption) {
    auto* frame = new QGroupBox(Q(caption), &parent);
    frame->setObjectName(QString("Frame1_%1").arg(number));
    frame->setProperty(kHelpKeyProperty, QString::fromUtf8(helpKey));
    return *frame;
}

}  // namespace

AlarmDialog::AlarmDialog(AlarmModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model) {
    using namespace alarm;
    const LanguageTexts& texts = services.texts;
    setObjectName("FrmAlert");
    setWindowTitle(Q(texts.GetLangText(2600, "OTHER")));
    // Has to exist before the first addRow call, which takes its combo and label from this view.
    view_ = new SettingsFormView(model_.form(), texts, [this](int index, int position) { model_.Choose(index, position); },
                                 this);
    const auto addRow = [this](QWidget& parent, QGridLayout& grid, int index) {
        QComboBox& box = view_->MakeCombo(index, parent);
        QLabel& label = view_->MakeLabel(index, parent);
        NameRow(box, label, index);
        // A new QGridLayout already counts one row, so the first pair lands in row 1 and row 0
        // stays empty. In the man down grid row 0 holds the check box, and the delay list follows
        // in row 1.
        const int row = grid.rowCount();
        grid.addWidget(&label, row, 0);
        grid.addWidget(&box, row, 1);
    };

    QGroupBox& analog = Frame(*this, 0, "AnalogAlarm", texts.GetLangText(30200, "OTHER"));
    auto* analogGrid = new QGridLayout(&analog);
    for (int i = kAnalogKind; i <= kAnalogCycle; ++i) addRow(analog, *analogGrid, i);

    QGroupBox& alone = Frame(*this, 2, "WorkAlone", texts.GetLangText(30202, "OTHER"));
    auto* aloneGrid = new QGridLayout(&alone);
    for (int i = kResponseTime; i <= kResponse; ++i) addRow(alone, *aloneGrid, i);

    QGroupBox& digital = Frame(*this, 1, "DigitalAlarm", texts.GetLangText(30201, "OTHER"));
    auto* digitalGrid = new QGridLayout(&digital);
    // Listed by hand rather than as a range, because the call alert must stay out of the frame and
    // the call type comes only after the id box.
    for (int i : {kDigitalKind, kDigitalTime, kDigitalTx, kDigitalRx, kDigitalEniSet, kDigitalChannel, kDigitalCycle}) {
        addRow(digital, *digitalGrid, i);
    }
    dmrId_ = new QLineEdit(Q(model_.DmrIdText()), &digital);
    dmrId_->setObjectName("Text1_0");
    dmrId_->setProperty(kHelpKeyProperty, "TG/DMRID");
    InstallKeyFilter(*dmrId_, [](char32_t key) { return FilterKey(KeyFilterKind::Digits, key); }, kAlarmIdDigits);
    auto* idLabel = new QLabel(Q(texts.GetLangText(20510, "OTHER")), &digital);
    idLabel->setObjectName("Label3_0");
    idLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    idLabel->setBuddy(dmrId_);
    // Read once for both cells, since adding the label raises rowCount. The seven lists above fill
    // rows 1 to 7, so the id takes row 8, the call type row 9 and the receive box row 10.
    const int idRow = digitalGrid->rowCount();
    digitalGrid->addWidget(idLabel, idRow, 0);
    digitalGrid->addWidget(dmrId_, idRow, 1);
    addRow(digital, *digitalGrid, kCallType);
    receiveAlarm_ = new QCheckBox(Q(texts.GetLangText(30250, "OTHER")), &digital);
    receiveAlarm_->setObjectName("CheckBox2");
    receiveAlarm_->setProperty(kHelpKeyProperty, "ReceiveAlarm");
    // Set before toggled is connected further down, so the start value is not sent back to the
    // model as an edit.
    receiveAlarm_->setChecked(model_.ReceiveAlarm());
    digitalGrid->addWidget(receiveAlarm_, digitalGrid->rowCount(), 1);

    // Man down, below the digital frame.
    auto* manDownGrid = new QGridLayout;
    manDown_ = new QCheckBox(Q(texts.GetLangText(30153, "OTHER")), this);
    manDown_->setObjectName("CheckBox1");
    manDown_->setProperty(kHelpKeyProperty, "ManDown");
    manDown_->setChecked(model_.ManDown());
    manDownGrid->addWidget(manDown_, 0, 1);
    addRow(*this, *manDownGrid, kManDownDelay);

    // The call alert is carried through, never shown.
    auto* hidden = new QWidget(this);
    // Children of a hidden widget stay hidden too, and this one is put in no layout, so it takes
    // no room in the dialog.
    hidden->setObjectName("HiddenLists");
    hidden->hide();
    view_->MakeCombo(kCallAlert, *hidden).setObjectName("ComboBox2_2");
    view_->MakeLabel(kCallAlert, *hidden).setObjectName("Label1_2");

    auto* left = new QVBoxLayout;
    left->addWidget(&analog);
    left->addWidget(&alone);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(&digital);
    right->addLayout(manDownGrid);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    // Ties the dialog to the size its layout asks for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PrepareDialog(*this, services, "FrmAlarmSetting");

    // textChanged also fires when code sets the text, so the model follows those changes as well
    // as typing.
    QObject::connect(dmrId_, &QLineEdit::textChanged, this, [this](const QString& text) { model_.SetDmrIdText(U8(text)); });
    QObject::connect(receiveAlarm_, &QCheckBox::toggled, this, [this](bool on) { model_.SetReceiveAlarm(on); });
    QObject::connect(manDown_, &QCheckBox::toggled, this, [this](bool on) { model_.SetManDown(on); });
    // The model stores first, so a caller that sees the dialog accepted finds Ok already done.
    QObject::connect(ok_, &QPushButton::clicked, this, [this] {
        model_.Ok();
        accept();
    });
    // Cancel only skips Ok; nothing here takes back the edits the model has already been told of.
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, when every combo of the form has been made, the hidden one included.
    view_->Sync();
}

}  // namespace k230r

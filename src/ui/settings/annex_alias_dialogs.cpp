/*
 * Two fixed-size dialogs that edit through a model held by reference, which must outlive them.
 * Each control hands its change to the model as it happens; OK calls the model's Ok and accepts,
 * Cancel rejects without that call. Fields that are not offered still get controls, but hidden
 * ones.
 */
#include "ui/settings/annex_alias_dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

constexpr auto kDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

AnnexDialog::AnnexDialog(AnnexModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, kDialogFlags), model_(model) {
    setObjectName("Frm_Annex");
    setWindowTitle(Q(services.texts.GetLangText(29310, "OTHER")));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kAnnexBoxes; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kAnnexCaptions[static_cast<std::size_t>(i)]), this);
        box->setObjectName(QString("Check1_%1").arg(i));
        box->setChecked(model_.Checked(i));
        // The index is captured by value because the slot runs long after the loop has ended.
        // Connecting after setChecked keeps the start value from being written back to the model.
        QObject::connect(box, &QCheckBox::toggled, this, [this, i](bool on) { model_.SetChecked(i, on); });
        boxes_[static_cast<std::size_t>(i)] = box;
        layout->addWidget(box);
    }
    // Zone-hide select is kept, never offered.
    boxes_[kAnnexBoxes - 1]->hide();
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    // A hidden widget takes no room in a layout, so the fixed size fits the visible boxes only.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // No quick-help node of its own: the menu entry's tip stays.
    ApplyUiFont(*this, services.UiFontName);
    // Together with the font call this stands in for PrepareDialog, which needs the name of a help
    // node.
    SetOkCancelCaptions(*this, services.texts);
    QObject::connect(ok_, &QPushButton::clicked, this, [this] {
        model_.Ok();
        accept();
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

TalkerAliasDialog::TalkerAliasDialog(TalkerAliasModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, kDialogFlags), model_(model) {
    const LanguageTexts& texts = services.texts;
    setObjectName("Frm_TxAlias");
    setWindowTitle(Q(texts.GetLangText(30700, "OTHER")));
    view_ = new SettingsFormView(model_.form(), texts, [this](int index, int position) { model_.Choose(index, position); },
                                 this);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i : {alias::kSend, alias::kPriority, alias::kFormat}) {
        QComboBox& box = view_->MakeCombo(i, *this);
        QLabel& label = view_->MakeLabel(i, *this);
        label.setObjectName(QString("Label1_%1").arg(i));
        // An empty grid already counts one row, so the three lists land in rows 1 to 3.
        const int row = grid->rowCount();
        grid->addWidget(&label, row, 0);
        grid->addWidget(&box, row, 1);
    }
    layout->addLayout(grid);

    // The transmit kind and the alias text are carried through, never shown.
    auto* hidden = new QWidget(this);
    hidden->setObjectName("HiddenControls");
    hidden->hide();
    view_->MakeCombo(alias::kKind, *hidden);
    view_->MakeLabel(alias::kKind, *hidden).setObjectName("Label1_1");
    auto* textLabel = new QLabel(Q(texts.GetLangText(30710, "OTHER")), hidden);
    textLabel->setObjectName("Label2");
    text_ = new QLineEdit(QString::fromStdU16String(model_.Text()), hidden);
    text_->setObjectName("TextBox1");
    // The model may keep something other than what was entered, so its text is read back and shown
    // when it differs. If it kept "AB" of "ABC", the box is set to "AB"; if both agree, the box is
    // left alone and the cursor stays where it is.
    QObject::connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.SetText(text.toStdU16String());
        const QString shown = QString::fromStdU16String(model_.Text());
        if (shown != text) {
            // Without the blocker setText would emit textChanged and run this slot again from
            // within itself. It also keeps other listeners of the box from hearing of the
            // correction.
            const QSignalBlocker quiet(text_);
            text_->setText(shown);
        }
    });

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PrepareDialog(*this, services, "FRMTalkAlias");
    QObject::connect(ok_, &QPushButton::clicked, this, [this] {
        model_.Ok();
        accept();
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after the hidden kind list is made, so that list is part of the form too.
    view_->Sync();
}

}  // namespace k230r

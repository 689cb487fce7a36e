/*
 * Lets a font family be typed into an edit box or clicked in a list, with a FontChoice keeping the
 * text and the selected row. Input in either control goes to the choice first, and the other
 * control is then refreshed from it with signals blocked, so neither answers the other. The choice
 * is held by reference and must outlive the dialog. OK calls its Ok before accepting; Cancel
 * rejects without calling it.
 */
#include "ui/core/font_dialog.h"

#include <QFontDatabase>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

std::vector<std::string> ScreenFonts() {
    std::vector<std::string> fonts;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family)) fonts.push_back(U8(family));
    }
    return fonts;
}

FontDialog::FontDialog(FontChoice& choice, UiServices& services, QWidget* parent)
    : QDialog(parent), choice_(choice) {
    setObjectName("Frm_Font");
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Please Select Font", this);
    layout->addWidget(label);

    auto* pick = new QWidget(this);
    pick->setProperty(kHelpKeyProperty, "FontName");
    auto* pickLayout = new QVBoxLayout(pick);
    pickLayout->setContentsMargins(0, 0, 0, 0);
    pickLayout->setSpacing(0);
    edit_ = new QLineEdit(pick);
    edit_->setObjectName("Combo1");
    list_ = new QListWidget(pick);
    list_->setObjectName("Combo1List");
    // Row numbers double as the choice's indexes in Select and Selected, so the list must keep
    // this order and stay unsorted.
    for (const std::string& font : choice_.Fonts()) list_->addItem(Q(font));
    pickLayout->addWidget(edit_);
    pickLayout->addWidget(list_);
    layout->addWidget(pick, 1);
    label->setBuddy(edit_);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    resize(320, 360);

    PrepareDialog(*this, services, "FrmFont");
    // This small dialog keeps its own English captions in every language.
    setWindowTitle("Font Select");
    ok_->setText("&OK");
    cancel_->setText("&Cancel");

    choice_.Load();
    {
        const QSignalBlocker quiet(edit_);
        edit_->setText(Q(choice_.EditText()));
    }
    ShowSelection();

    // textEdited fires for the user's typing but not for setText. The edit box is not rewritten
    // here, which leaves the cursor where it was.
    QObject::connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        choice_.TypeText(U8(text));
        ShowSelection();
    });
    QObject::connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item.
        if (row < 0 || row == choice_.Selected()) return;
        choice_.Select(row);
        const QSignalBlocker quiet(edit_);
        edit_->setText(Q(choice_.EditText()));
    });
    QObject::connect(ok_, &QPushButton::clicked, this, [this] {
        choice_.Ok();
        accept();
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FontDialog::ShowSelection() {
    const QSignalBlocker quiet(list_);
    const int selected = choice_.Selected();
    list_->setCurrentRow(selected);
    // A negative index means no row is selected: currentItem is then null and nothing scrolls.
    if (selected < 0) list_->clearSelection();
    if (QListWidgetItem* item = list_->currentItem()) list_->scrollToItem(item);
}

}  // namespace k230r

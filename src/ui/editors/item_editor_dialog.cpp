#include "ui/editors/item_editor_dialog.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/core/prepare_dialog.h"
#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

// The model keeps line breaks as the radio stores them (CR LF); the box shows them as lines.
QString ToBox(const std::u16string& text) {
    QString shown = QString::fromStdU16String(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}
std::u16string FromBox(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdU16String();
}

}  // namespace

EditorButtons AddEditorButtons(QDialog& dialog, std::function<void(SaveMode)> save) {
    const OkCancelButtons buttons = AddOkCancelButtons(dialog);
    auto* prev = new QPushButton(QStringLiteral("&Previous"), &dialog);
    prev->setObjectName("Command_Prev");
    auto* next = new QPushButton(QStringLiteral("&Next"), &dialog);
    next->setObjectName("Command_Next");
    for (QPushButton* b : {prev, next}) b->setAutoDefault(false);
    buttons.row->insertWidget(0, prev);
    buttons.row->insertWidget(1, next);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, [save] { save(SaveMode::Ok); });
    QObject::connect(prev, &QPushButton::clicked, &dialog, [save] { save(SaveMode::Previous); });
    QObject::connect(next, &QPushButton::clicked, &dialog, [save] { save(SaveMode::Next); });
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {buttons.row, buttons.ok, buttons.cancel, prev, next};
}

ItemEditorDialog::ItemEditorDialog(ItemEditorModel& model, const char* name, UiServices& services, QWidget* parent)
    : QDialog(parent), model_(model), services_(services) {
    setObjectName(name);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int c = 0; c < model_.controlCount(); ++c) {
        const EditorControl& control = model_.control(c);
        auto* label = new QLabel(Q(services_.texts.GetLangText(control.labelTextId, "OTHER")), this);
        label->setObjectName(Q(control.labelName));
        QWidget* box = nullptr;
        switch (control.kind) {
            case ControlKind::Line: {
                auto* line = new QLineEdit(this);
                if (control.maxLength > 0) line->setMaxLength(control.maxLength);
                InstallKeyFilter(*line, control.filter);
                connect(line, &QLineEdit::textEdited, this, [this, c] { Edited(c); });
                box = line;
                break;
            }
            case ControlKind::Lines: {
                auto* lines = new QPlainTextEdit(this);
                lines->setTabChangesFocus(true);
                lines->setMinimumSize(320, 120);
                connect(lines, &QPlainTextEdit::textChanged, this, [this, c] { Edited(c); });
                box = lines;
                break;
            }
            case ControlKind::Choice: {
                auto* list = new QComboBox(this);
                connect(list, &QComboBox::currentIndexChanged, this, [this, c](int index) {
                    if (!showing_) model_.setChoice(c, index);
                });
                box = list;
                break;
            }
        }
        box->setObjectName(Q(control.name));
        box->installEventFilter(this);
        label->setBuddy(box);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0, control.kind == ControlKind::Lines ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(box, row, 1);
        label->setVisible(control.visible);
        box->setVisible(control.visible);
        boxes_.push_back(box);
        labels_.push_back(label);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 200);

    const EditorButtons buttons = AddEditorButtons(*this, [this](SaveMode mode) { Save(mode); });
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    prev_ = buttons.prev;
    next_ = buttons.next;
    layout->addLayout(buttons.row);

    const std::string_view tag = model_.spec().helpTag;
    if (tag.empty()) {
        // An editor without a quick-help node leaves the node shown as it is.
        ApplyUiFont(*this, services_.UiFontName);
        SetOkCancelCaptions(*this, services_.texts);
    } else {
        PrepareDialog(*this, services_, tag);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowModel();
}

void ItemEditorDialog::ShowModel() {
    showing_ = true;
    setWindowTitle(Q(model_.caption()));
    for (int c = 0; c < model_.controlCount(); ++c) {
        const EditorControl& control = model_.control(c);
        if (auto* list = qobject_cast<QComboBox*>(box(c))) {
            list->clear();
            for (const std::u16string& item : control.items) list->addItem(QString::fromStdU16String(item));
            list->setCurrentIndex(control.index);
        } else {
            ShowText(c);
        }
        box(c)->setEnabled(control.enabled);
    }
    prev_->setEnabled(model_.canPrev());
    next_->setEnabled(model_.canNext());
    showing_ = false;
}

void ItemEditorDialog::ShowText(int c) {
    const QString text = ToBox(model_.control(c).text);
    const QSignalBlocker block(box(c));
    if (auto* line = qobject_cast<QLineEdit*>(box(c))) {
        if (line->text() == text) return;
        const int cursor = line->cursorPosition();
        // A longer text the entry opened with shows whole; typing stops at the box's length.
        const int maxLength = model_.control(c).maxLength;
        if (maxLength > 0) line->setMaxLength(std::max(maxLength, static_cast<int>(text.size())));
        line->setText(text);
        line->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(box(c))) {
        if (lines->toPlainText() == text) return;
        const int cursor = lines->textCursor().position();
        lines->setPlainText(text);
        QTextCursor at = lines->textCursor();
        at.setPosition(std::min(cursor, static_cast<int>(text.size())));
        lines->setTextCursor(at);
    }
}

void ItemEditorDialog::Edited(int c) {
    if (showing_) return;
    QString typed;
    if (auto* line = qobject_cast<QLineEdit*>(box(c))) typed = line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box(c))) typed = lines->toPlainText();
    model_.setText(c, FromBox(typed));
    ShowText(c);
}

int ItemEditorDialog::ControlOf(const QObject* watched) const {
    for (std::size_t c = 0; c < boxes_.size(); ++c) {
        if (boxes_[c] == watched) return static_cast<int>(c);
    }
    return -1;
}

bool ItemEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    const int c = ControlOf(watched);
    if (c < 0 || model_.control(c).kind == ControlKind::Choice) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        model_.focus(c);
        ShowText(c);
        if (auto* line = qobject_cast<QLineEdit*>(box(c)); line != nullptr && model_.control(c).selectAllOnFocus) {
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, line, [line] {
                if (line->hasFocus()) line->selectAll();
            });
        }
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // Leaving the box within the dialog, not switching to another program.
        model_.commit(c);
        ShowText(c);
    }
    return QDialog::eventFilter(watched, event);
}

void ItemEditorDialog::Save(SaveMode mode) {
    const SaveResult result = model_.save(mode);
    if (result.refused()) {
        ShowModel();
        services_.notifier.Show(services_.texts.GetLangText(result.textId, "OTHER"));
        if (result.focus >= 0) box(result.focus)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (result.closes) {
        accept();
        return;
    }
    ShowModel();
}

}  // namespace k230r

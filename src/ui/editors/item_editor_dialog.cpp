/*
 * Builds an item editor's window from the controls its model describes and keeps the two in step.
 * An edit goes to the model through setText or setChoice, and the widgets then show what the model
 * holds: Sync does the boxes, tabs and member lists, ShowModel also the title and the Previous and
 * Next buttons. While Sync writes into the widgets, showing_ keeps their signals from being taken
 * for edits. The event filter commits a text box that loses the focus, and Save acts on the
 * model's answer.
 */
#include "ui/editors/item_editor_dialog.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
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
// Collapses CR LF first, so that the step for a lone CR does not make two breaks of one, then
// writes each break as CR LF: "a\r\nb\rc\nd" becomes "a\r\nb\r\nc\r\nd".
std::u16string FromBox(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdU16String();
}

}  // namespace

// The three saving buttons each hold a copy of `save`, so whatever it captures must live as long
// as they do. Cancel goes straight to reject() without calling it.
EditorButtons AddEditorButtons(QDialog& dialog, std::function<void(SaveMode)> save) {
    const OkCancelButtons buttons = AddOkCancelButtons(dialog);
    auto* prev = new QPushButton(QStringLiteral("&Previous"), &dialog);
    prev->setObjectName("Command_Prev");
    auto* next = new QPushButton(QStringLiteral("&Next"), &dialog);
    next->setObjectName("Command_Next");
    // Push buttons in a dialog are auto-default and take over as the default button while focused;
    // with that off, Enter stays with the dialog's default button.
    for (QPushButton* b : {prev, next}) b->setAutoDefault(false);
    buttons.row->insertWidget(0, prev);
    buttons.row->insertWidget(1, next);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, [save] { save(SaveMode::Ok); });
    QObject::connect(prev, &QPushButton::clicked, &dialog, [save] { save(SaveMode::Previous); });
    QObject::connect(next, &QPushButton::clicked, &dialog, [save] { save(SaveMode::Next); });
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {buttons.row, buttons.ok, buttons.cancel, prev, next};
}

// The model and the services are kept by reference and must outlive the dialog. boxes_ and labels_
// get one entry per control in the model's order, so a control's number is its index in both.
ItemEditorDialog::ItemEditorDialog(ItemEditorModel& model, const char* name, UiServices& services, QWidget* parent)
    : QDialog(parent), model_(model), services_(services) {
    setObjectName(name);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Everything lies in one frame, which a screen too low for it scrolls.
    auto* content = new QWidget(this);
    content->setObjectName("Frame23");
    auto* layout = new QVBoxLayout(content);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    std::vector<QGridLayout*> pageGrids;
    if (!model_.pages().empty()) {
        tabs_ = new QTabWidget(this);
        tabs_->setObjectName("SSTab1");
        for (const std::u16string& caption : model_.pages()) {
            auto* page = new QWidget(tabs_);
            pageGrids.push_back(new QGridLayout(page));
            pageGrids.back()->setColumnStretch(1, 1);
            tabs_->addTab(page, QString::fromStdU16String(caption));
        }
        layout->addWidget(tabs_);
        // Connected after the pages are added, because adding the first tab already makes it
        // current and signals it. A click is noted in the model and in shownPage_ before Sync
        // compares the two, so Sync does not turn the tabs again.
        connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
            if (showing_) return;
            model_.setPage(page);
            shownPage_ = page;
            Sync();
        });
    }
    for (int c = 0; c < model_.controlCount(); ++c) {
        const EditorControl& control = model_.control(c);
        const QString labelText = control.label.empty() ? Q(services_.texts.GetLangText(control.labelTextId, "OTHER"))
                                                        : QString::fromStdU16String(control.label);
        auto* label = new QLabel(labelText, this);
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
                // Free text is allowed: NoInsert keeps Enter from adding it as an entry, and
                // without a completer Qt does not finish the word. The typing reaches the model
                // without a Sync; eventFilter commits it when the list loses the focus.
                if (control.typed) {
                    list->setEditable(true);
                    list->setInsertPolicy(QComboBox::NoInsert);
                    list->setCompleter(nullptr);
                    connect(list->lineEdit(), &QLineEdit::textEdited, this, [this, c](const QString& text) {
                        if (!showing_) model_.setText(c, text.toStdU16String());
                    });
                }
                // Sync sets off this signal too when it clears, fills or selects in the list;
                // without the showing_ test those passing indexes would reach the model as
                // choices.
                connect(list, &QComboBox::currentIndexChanged, this, [this, c](int index) {
                    if (showing_) return;
                    model_.setChoice(c, index);
                    Sync();  // a choice may change other lists
                });
                box = list;
                break;
            }
            case ControlKind::Check: {
                // The caption moves onto the check box; the emptied label stays in the grid and in
                // labels_, which keeps the indexes equal to the control numbers.
                auto* check = new QCheckBox(label->text(), this);
                label->clear();
                connect(check, &QCheckBox::toggled, this, [this, c](bool on) {
                    if (showing_) return;
                    model_.setChoice(c, on ? 1 : 0);
                    Sync();
                });
                box = check;
                break;
            }
        }
        box->setObjectName(Q(control.name));
        if (!control.helpKey.empty()) box->setProperty(kHelpKeyProperty, Q(control.helpKey));
        box->installEventFilter(this);
        label->setBuddy(box);
        // A page number outside the tabs puts the control in the common grid above them: with two
        // pages, 0 and 1 go to the tabs, -1 and 2 to the grid.
        const bool onPage = control.page >= 0 && control.page < static_cast<int>(pageGrids.size());
        QGridLayout* into = onPage ? pageGrids[static_cast<std::size_t>(control.page)] : grid;
        const int row = into->rowCount();
        into->addWidget(label, row, 0, control.kind == ControlKind::Lines ? Qt::AlignTop : Qt::Alignment());
        into->addWidget(box, row, 1);
        label->setVisible(control.visible);
        box->setVisible(control.visible);
        boxes_.push_back(box);
        labels_.push_back(label);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 200);
    // The panel's callback runs ShowModel, which uses prev_ and next_. The panel calls it after a
    // button step, not from its constructor, so it can be made before those buttons exist.
    if (auto* members = dynamic_cast<MemberListEditorModel*>(&model_)) {
        pair_ = new MemberPairPanel(*members, services_, [this] { ShowModel(); }, this);
        layout->addWidget(pair_);
    }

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
    // Comes before the fitting, so that the size is measured with the model's texts and list
    // entries in the boxes.
    ShowModel();
    FitContentToRoom(*this, *content, DialogRoom(*this));
}

int DialogRoom(const QWidget& dialog) {
    return ScreenRoom(dialog.parentWidget() != nullptr ? *dialog.parentWidget() : dialog).height();
}

// Expects a dialog without a layout, since Qt does not let a second one replace the first. The
// larger of size hint and minimum size decides: in a room of 800, content 700 or 800 high gets the
// fixed size, content 900 high the scroll area.
void FitContentToRoom(QDialog& dialog, QWidget& content, int room) {
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    const QSize wanted = content.sizeHint().expandedTo(content.minimumSize());
    if (wanted.height() <= room) {
        outer->addWidget(&content);
        outer->setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName("VScroll1");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(&content);
    outer->addWidget(scroll);
    // The width of the vertical bar is added because the horizontal one is off: the bar would
    // otherwise cover the content's right edge, with no way to scroll to it.
    dialog.resize(wanted.width() + scroll->verticalScrollBar()->sizeHint().width(), room);
}

void ItemEditorDialog::ShowModel() {
    setWindowTitle(Q(model_.caption()));
    prev_->setEnabled(model_.canPrev());
    next_->setEnabled(model_.canNext());
    Sync();
}

// Can run while the user is typing or has a list open, so texts and lists are rewritten only where
// they differ from the model.
void ItemEditorDialog::Sync() {
    showing_ = true;
    for (int c = 0; c < model_.controlCount(); ++c) {
        const EditorControl& control = model_.control(c);
        if (auto* list = qobject_cast<QComboBox*>(box(c))) {
            // Refilled only when its entries changed: the list may be open under the mouse.
            bool same = list->count() == static_cast<int>(control.items.size());
            for (int i = 0; same && i < list->count(); ++i) {
                same = list->itemText(i) == QString::fromStdU16String(control.items[static_cast<std::size_t>(i)]);
            }
            if (!same) {
                list->clear();
                for (const std::u16string& item : control.items) list->addItem(QString::fromStdU16String(item));
            }
            // Filling an emptied list makes Qt pick its first entry, so the model's index is set
            // after the refill; -1 leaves nothing chosen.
            if (list->currentIndex() != control.index) list->setCurrentIndex(control.index);
            // A typed text waits until the box is left; then the box shows its entry again.
            if (control.typed && control.text.empty()) {
                const bool inList = control.index >= 0 && control.index < static_cast<int>(control.items.size());
                const QString shown =
                    inList ? QString::fromStdU16String(control.items[static_cast<std::size_t>(control.index)]) : QString();
                // Compared first, because setEditText moves the caret to the end even when the
                // text is the same.
                if (list->currentText() != shown) list->setEditText(shown);
            }
        } else if (auto* check = qobject_cast<QCheckBox*>(box(c))) {
            check->setChecked(control.index != 0);
        } else {
            ShowText(c);
        }
        box(c)->setEnabled(control.enabled);
    }
    // Only a page the model turned to itself turns the tabs.
    if (tabs_ != nullptr && shownPage_ != model_.page()) {
        // Noted before the tabs turn: turning them can move the focus, and a Sync started by that
        // move then finds nothing left to turn.
        shownPage_ = model_.page();
        tabs_->setCurrentIndex(shownPage_);
    }
    showing_ = false;
    if (pair_ != nullptr) {
        pair_->ShowModel();
        // The cast holds because pair_ is made only when the model is a MemberListEditorModel.
        const std::string notice = static_cast<MemberListEditorModel&>(model_).takeLoadNotice();
        if (!notice.empty()) services_.notifier.Show(notice);
    }
}

// Signals are blocked because setPlainText emits textChanged, which would lead into Edited and
// from there back to ShowModel.
void ItemEditorDialog::ShowText(int c) {
    const QString text = ToBox(model_.control(c).text);
    const QSignalBlocker block(box(c));
    if (auto* line = qobject_cast<QLineEdit*>(box(c))) {
        // A longer text the entry opened with shows whole; typing stops at the box's length.
        ShowKeptText(*line, text, model_.control(c).maxLength);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(box(c))) {
        if (lines->toPlainText() == text) return;
        const int cursor = lines->textCursor().position();
        lines->setPlainText(text);
        QTextCursor at = lines->textCursor();
        // setPlainText puts the cursor at the start, so the old place is restored within the new
        // text: a cursor at 12 goes to 9 when the model kept 9 characters.
        at.setPosition(std::min(cursor, static_cast<int>(text.size())));
        lines->setTextCursor(at);
    }
}

// Shows the model's text again after handing it the typed one, so a character the model drops
// vanishes from the box as well.
void ItemEditorDialog::Edited(int c) {
    if (showing_) return;
    QString typed;
    if (auto* line = qobject_cast<QLineEdit*>(box(c))) typed = line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box(c))) typed = lines->toPlainText();
    model_.setText(c, FromBox(typed));
    ShowModel();  // a text may turn other controls on or off
}

int ItemEditorDialog::ControlOf(const QObject* watched) const {
    for (std::size_t c = 0; c < boxes_.size(); ++c) {
        if (boxes_[c] == watched) return static_cast<int>(c);
    }
    return -1;
}

// Watches the boxes without consuming an event: each path ends in the base class's answer. Text
// boxes report both gaining and losing the focus; of the lists and check boxes, only a list with
// typed text is committed on leaving.
bool ItemEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    const int c = ControlOf(watched);
    if (c < 0) return QDialog::eventFilter(watched, event);
    const EditorControl& control = model_.control(c);
    if (control.kind == ControlKind::Choice || control.kind == ControlKind::Check) {
        if (control.typed && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
            model_.commit(c);
            Sync();
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        model_.focus(c);
        ShowModel();
        if (auto* line = qobject_cast<QLineEdit*>(box(c)); line != nullptr && model_.control(c).selectAllOnFocus) {
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, line, [line] {
                // The box is the timer's context, so the call is dropped if the box is gone by
                // then; hasFocus() covers a focus that has already moved on.
                if (line->hasFocus()) line->selectAll();
            });
        }
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // Leaving the box within the dialog, not switching to another program.
        model_.commit(c);
        Sync();
    }
    return QDialog::eventFilter(watched, event);
}

// On a refusal the dialog stays open: the model's state is shown first, then the message, and last
// the focus goes to the control the result names, if any. That move passes through eventFilter
// like a click would. A save that is accepted but does not close leaves the window on whatever
// item the model now holds.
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

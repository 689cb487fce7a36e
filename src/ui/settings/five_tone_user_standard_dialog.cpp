/*
 * Edits one value per tone digit. Typing goes to the model as raw text; leaving a box lets the
 * model settle that text, and the box then shows the result. OK passes on the digit whose box
 * still has the focus, so its text is handled without a focus change. After that closing_ silences
 * the event filter.
 */
#include "ui/settings/five_tone_user_standard_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"
#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

constexpr int kRowsPerColumn = 8;

}  // namespace

FiveToneUserStandardDialog::FiveToneUserStandardDialog(UserStandardModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model) {
    setObjectName("Frm5ToneDefTS");
    setWindowTitle(Q(services.texts.GetLangText(3103, "OTHER")));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int digit = 0; digit < kFiveToneDigits; ++digit) {
        auto* box = new QLineEdit(Q(model_.Text(digit)), this);
        box->setObjectName(QString("Text1_%1").arg(digit));
        InstallKeyFilter(*box, KeyFilterKind::DigitsAndPoint);
        box->installEventFilter(this);
        QObject::connect(box, &QLineEdit::textEdited, this, [this, digit](const QString& text) { model_.SetText(digit, U8(text)); });
        auto* label = new QLabel(QString::number(digit, 16).toUpper(), this);
        label->setObjectName(QString("Label1_%1").arg(digit));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        // Each column of digits takes two grid columns, label and box. Digit 11, shown as B, gets
        // row 11 % 8 = 3 and column 11 / 8 * 2 = 2, with its box in column 3.
        const int column = digit / kRowsPerColumn * 2;
        grid->addWidget(label, digit % kRowsPerColumn, column);
        grid->addWidget(box, digit % kRowsPerColumn, column + 1);
        boxes_[static_cast<std::size_t>(digit)] = box;
    }
    layout->addLayout(grid);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    // The window follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ApplyUiFont(*this, services.UiFontName);
    SetOkCancelCaptions(*this, services.texts);
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

FiveToneUserStandardDialog::~FiveToneUserStandardDialog() { closing_ = true; }

// Compares addresses only, so any object may be passed. Once the constructor has filled boxes_, a
// null pointer or a foreign widget gives -1.
int FiveToneUserStandardDialog::DigitOf(const QObject* box) const {
    for (int digit = 0; digit < kFiveToneDigits; ++digit) {
        if (boxes_[static_cast<std::size_t>(digit)] == box) return digit;
    }
    return -1;
}

bool FiveToneUserStandardDialog::eventFilter(QObject* watched, QEvent* event) {
    if (closing_) return false;
    const int digit = DigitOf(watched);
    if (digit < 0) return false;
    QLineEdit& box = *boxes_[static_cast<std::size_t>(digit)];
    // An empty box has nothing to select. The delay lets a click place its cursor first.
    if (event->type() == QEvent::FocusIn && !box.text().isEmpty()) {
        QTimer::singleShot(0, &box, [&box] { box.selectAll(); });
    }
    if (event->type() == QEvent::FocusOut) {
        model_.Leave(digit);
        // The model may hold another text after Leave; setText emits no textEdited, so showing it
        // does not call SetText again.
        if (box.text() != Q(model_.Text(digit))) box.setText(Q(model_.Text(digit)));
    }
    return false;
}

void FiveToneUserStandardDialog::Ok() {
    // The box being typed into is checked first, as leaving it would.
    model_.Ok(DigitOf(QApplication::focusWidget()));
    // Comes before accept, as hiding the window takes the focus away and would run Leave after the
    // values were stored.
    closing_ = true;
    accept();
}

}  // namespace k230r

/*
 * Shows one information entry at a time and keeps the controls and the model in step. Choosing an
 * entry or a function goes to the model first, and ShowAll then reads every control's value back
 * from it. The chosen response and the typed code and name go to the model without such a reload.
 * ShowAll blocks the signals of the lists, since loading a value would otherwise count as a choice
 * by the user. The area also lends the model a message callback, which lasts as long as the area
 * does.
 */
#include "ui/settings/five_tone_info_area.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>

#include "ui/core/prepare_dialog.h"
#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

FilteredKey HexKey(char32_t key) { return FilterKey(KeyFilterKind::Hex, key); }

// The name box: any text below code 128, typed or pasted; at most 7 characters, but a longer name
// from a file stays until it is shortened.
class NameValidator final : public QValidator {
public:
    // Starts from the text the box holds now and follows every later change, loaded or typed, so
    // kept_ still has the old length while validate judges the new text.
    NameValidator(QLineEdit& box) : QValidator(&box), kept_(static_cast<int>(box.text().size())) {
        QObject::connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) { kept_ = static_cast<int>(text.size()); });
    }
    State validate(QString& text, int&) const override {
        for (const QChar c : text) {
            if (c.unicode() > 127) return Invalid;
        }
        // Above the limit a text may shrink or keep its length but not grow. With a limit of 7 and
        // a kept length of 10, a text of 9 passes and one of 11 is refused; once the 9 is in the
        // box, 10 is refused too.
        if (text.size() > kInfoNameKeys && text.size() > kept_) return Invalid;
        return Acceptable;
    }

private:
    int kept_;  // the length of the box's text before this change
};

void SetItems(QComboBox& box, const std::vector<std::string>& items) {
    QStringList wanted;
    for (const std::string& item : items) wanted << Q(item);
    QStringList now;
    for (int i = 0; i < box.count(); ++i) now << box.itemText(i);
    // Equal lists are left alone, which keeps the current item. A rebuild resets it, so the caller
    // sets the index afterwards.
    if (now == wanted) return;
    box.clear();
    box.addItems(wanted);
}

}  // namespace

FiveToneInfoArea::FiveToneInfoArea(InfoCodesModel& model, UiServices& services, QWidget* parent)
    : QGroupBox(parent), model_(model) {
    setObjectName("Frame2");
    const auto option = [&services](long id) { return Q(services.texts.GetLangTextNoFallBack(id, "OPTION")); };
    auto* outer = new QGridLayout(this);
    auto* numberLabel = new QLabel(option(60095), this);
    numberLabel->setObjectName("Label3");
    numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    entry_ = new QComboBox(this);
    entry_->setObjectName("ComboBox6");
    entry_->setProperty(kHelpKeyProperty, "Information ID No.");
    for (int n = 1; n <= kInfoCodeEntries; ++n) entry_->addItem(QString::number(n));
    outer->addWidget(numberLabel, 0, 0);
    outer->addWidget(entry_, 0, 1);

    frame_ = new QGroupBox(this);
    frame_->setObjectName("Frame3");
    auto* grid = new QGridLayout(frame_);
    function_ = new QComboBox(frame_);
    function_->setObjectName("ComboBox7_0");
    for (const std::string& text : model_.Functions()) function_->addItem(Q(text));
    response_ = new QComboBox(frame_);
    response_->setObjectName("ComboBox7_1");
    code_ = new QLineEdit(frame_);
    code_->setObjectName("Text5");
    InstallKeyFilter(*code_, HexKey, kInfoCodeKeys);
    name_ = new QLineEdit(frame_);
    name_->setObjectName("Text7");
    // The validator becomes a child of the box and goes with it.
    name_->setValidator(new NameValidator(*name_));
    const struct {
        long label;
        const char* name;
        QWidget* control;
    } rows[] = {{60096, "Label4_0", function_}, {60070, "Label4_1", response_}, {60097, "Label4_2", code_}, {60306, "Label4_3", name_}};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(option(rows[i].label), frame_);
        label->setObjectName(rows[i].name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(rows[i].control);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows[i].control, i, 1);
    }
    outer->addWidget(frame_, 1, 0, 1, 2);
    for (QLineEdit* box : {code_, name_}) box->installEventFilter(this);

    QObject::connect(entry_, &QComboBox::currentIndexChanged, this, [this](int position) {
        model_.ChooseEntry(position);
        ShowAll();
    });
    // The responses offered and the enabling of response and name are asked from the model again
    // after the function changed, hence the full ShowAll.
    QObject::connect(function_, &QComboBox::currentIndexChanged, this, [this](int position) {
        model_.ChooseFunction(position);
        ShowAll();
    });
    QObject::connect(response_, &QComboBox::currentIndexChanged, this, [this](int position) { model_.ChooseResponse(position); });
    // textEdited comes from the user's edits only, so the setText calls in ShowAll do not write
    // back into the model.
    QObject::connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetCodeText(U8(text)); });
    QObject::connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetNameText(U8(text)); });
    // The callback holds a reference to the services, so they have to outlive this area.
    model_.showMessage = [&services](const std::string& text) { services.notifier.Show(text); };
    ShowAll();
}

// The model is only referenced here and can live longer than the area; without this it would keep
// a callback tied to a closed window.
FiveToneInfoArea::~FiveToneInfoArea() { model_.showMessage = nullptr; }

void FiveToneInfoArea::ShowAll() {
    const QSignalBlocker quietEntry(entry_);
    const QSignalBlocker quietFunction(function_);
    const QSignalBlocker quietResponse(response_);
    entry_->setCurrentIndex(model_.EntryPosition());
    frame_->setTitle(Q(model_.Caption()));
    function_->setCurrentIndex(model_.Function());
    // The items come before the index, because a rebuilt list has lost its old position.
    SetItems(*response_, model_.Responses());
    response_->setCurrentIndex(model_.Response());
    response_->setEnabled(model_.ResponseEnabled());
    // Set only on a difference: setText moves the cursor to the end and drops the selection, even
    // for the same text.
    if (code_->text() != Q(model_.CodeText())) code_->setText(Q(model_.CodeText()));
    if (name_->text() != Q(model_.NameText())) name_->setText(Q(model_.NameText()));
    name_->setEnabled(model_.NameEnabled());
}

bool FiveToneInfoArea::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != nullptr && event->type() == QEvent::FocusIn) {
        // After the click that brought the focus, which would place the cursor.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace k230r

/*
 * Builds the tabs of the optional settings and connects lists, text boxes and tone buttons to one
 * model. Every list exists once in the form view, on its tab or in a hidden holder, so later code
 * can reach each by its number. Text boxes write to the model as they are edited, and the tone and
 * range boxes are also checked when left, after which the model's text is shown again. Only the
 * current tab's controls are enabled; this is applied on a tab change, on showing the window and
 * on its activation. The destructor silences the focus hooks before the widgets go.
 */
#include "ui/settings/optional_settings_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "settings/optional/key_functions.h"
#include "ui/core/prepare_dialog.h"
#include "ui/settings/box_filter.h"
#include "ui/settings/qt_tone_sink.h"

namespace k230r {

namespace {

// The notes beside three lists: the value the radio works best with.
std::map<int, QString> Notes(const LanguageTexts& texts) {
    // Keyed by the number of the list that the note stands beside.
    return {
        {151, Q(texts.GetLangText(30385, "OTHER"))},
        {31, Q(texts.GetLangText(30386, "OTHER"))},
        {63, Q(texts.GetLangText(30387, "OTHER"))},
    };
}

// The help keys of the range boxes.
constexpr std::array<const char*, kRangeBoxes> kRangeHelp = {
    "VFOScanStartUHF", "VFOScanEndUHF", "VFOScanStartVHF", "VFOScanEndVHF",
    "Min Freq.ofAutoRepeater (VHF)", "MaxFreq.ofAutoRepeater (VHF)", "MinFreq.ofAutoRepeater(UHF)",
    "MaxFreq.ofAutoRepeater(UHF)", "Min Freq.ofAutoRepeater (VHF1)", "Max Freq.ofAutoRepeater (VHF1)",
    "Min Freq.ofAutoRepeater (UHF1)", "Max Freq.ofAutoRepeater (UHF1)"};
// Indexed by the step within a frame, so the same step has the same help in every tone frame.
constexpr std::array<const char*, kAlertToneSteps> kToneHelp = {"FirstTone", "SecondTone", "ThirdTone", "FourthTone",
                                                                "FifthTone"};

// Runs `in` when the box gets the focus and `out` when it loses it.
class FocusHook final : public QObject {
public:
    // The hook is a child of the box it watches and is deleted with it. Either function may be
    // empty, in which case that direction does nothing.
    FocusHook(QObject& parent, std::function<void()> in, std::function<void()> out)
        : QObject(&parent), in_(std::move(in)), out_(std::move(out)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && in_) in_();
        if (event->type() == QEvent::FocusOut && out_) out_();
        // The event goes on to the box, which still needs it for its cursor and frame.
        return false;
    }

private:
    std::function<void()> in_;
    std::function<void()> out_;
};

// Both conversions pass the length, so a zero character inside the text does not cut it short.
QString Q16(const std::u16string& text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }
std::u16string U16(const QString& text) { return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())); }

}  // namespace

// Takes over the sound sink passed in, or makes one that plays through Qt when there is none. The
// order below matters: the form view first, then the tabs that place its lists, then the holder
// for what remains.
OptionalSettingsDialog::OptionalSettingsDialog(OptionalSettingsModel& model, UiServices& services, QWidget* parent,
                                               std::unique_ptr<ToneSink> sound)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model),
      services_(services),
      sound_(sound ? std::move(sound) : std::make_unique<QtToneSink>(services.notifier, services.texts, services.log)) {
    const LanguageTexts& texts = services.texts;
    setObjectName("Frm_Opt");
    setWindowTitle(Q(texts.GetLangText(30100, "OTHER")));
    view_ = new SettingsFormView(model_.form(), texts, [this](int index, int position) { model_.Choose(index, position); },
                                 this);

    auto* layout = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("Frame23");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Made without a parent; the scroll area takes ownership in setWidget.
    tabs_ = new QTabWidget;
    tabs_->setObjectName("SSTab1");
    for (int tab = 0; tab < kOptionalTabs; ++tab) tabs_->addTab(&BuildTab(tab), Q(texts.GetLangText(39400 + tab, "OTHER")));
    tabs_->setUsesScrollButtons(true);
    scroll_->setWidget(tabs_);
    layout->addWidget(scroll_);

    // The lists on no tab and those hidden by the accessories and the band: filled, shown and
    // stored like the others, never visible.
    auto* holder = new QWidget(this);
    holder->setObjectName("HiddenLists");
    holder->hide();
    for (int i = 0; i < kOptionalCombos; ++i) {
        // A list that already has a box was placed by BuildTab, so this loop has to follow the
        // tabs. After it combo(i) can be used for every i, which the filter installation below
        // relies on.
        if (view_->combo(i) != nullptr) continue;
        view_->MakeCombo(i, *holder);
        view_->MakeLabel(i, *holder);
    }

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.row);
    PrepareDialog(*this, services, "FrmOptSetting");

    // Moves the focus on after a character cell was filled. The short delay lets the key that
    // filled the cell finish first, and starting the timer again replaces a pending move.
    timerNext_ = new QTimer(this);
    timerNext_->setSingleShot(true);
    timerNext_->setInterval(20);
    QObject::connect(timerNext_, &QTimer::timeout, this, [this] {
        // nextCharBox_ is one past the cell just filled. After the last cell it equals kCells, and
        // the focus goes on to the power-on password list.
        if (nextCharBox_ < PowerOnText::kCells) {
            charBox(nextCharBox_).setFocus(Qt::OtherFocusReason);
        } else {
            combo(opt::kPowerOnPassword).setFocus(Qt::OtherFocusReason);
        }
    });

    // Selected before currentChanged is connected, so TabChanged does not run for it; showEvent
    // applies the enabling of this first tab.
    tabs_->setCurrentIndex(6);
    QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this] { TabChanged(); });
    // The tab bar and the lists are watched for the Tab key, which eventFilter leads past the
    // other tabs' controls.
    tabs_->tabBar()->installEventFilter(this);
    for (int i = 0; i < kOptionalCombos; ++i) view_->combo(i)->installEventFilter(this);
    QObject::connect(ok_, &QPushButton::clicked, this, [this] {
        model_.Ok();
        accept();
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    view_->Sync();

    // As large as the tabs need, within the screen; the scroll bar takes what does not fit.
    const QSize wanted = tabs_->sizeHint() + QSize(24, ok_->sizeHint().height() + 40);
    // boundedTo takes the smaller value in each direction. A wanted size of 1400 by 900 with room
    // for 1280 by 1000 gives 1280 by 900.
    setFixedSize(wanted.boundedTo(ScreenRoom(parent != nullptr ? *parent : *this)));
}

OptionalSettingsDialog::~OptionalSettingsDialog() {
    // Cleared first, so that the focus loss forced below finds the hooks silent and corrects
    // nothing in the model.
    alive_ = false;
    // A box losing the focus now, not while the widgets go.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    sound_->Stop();
}

// accept, reject and the close box all end here, so a tone still sounding stops however the window
// is closed.
void OptionalSettingsDialog::done(int result) {
    sound_->Stop();
    QDialog::done(result);
}

// Attaches focus actions to a box, each wrapped so that it does nothing once the destructor has
// begun. The wrapper reads alive_ when it is called, not when it is made. An empty function stays
// empty, so the hook's own test for it still works.
void OptionalSettingsDialog::OnFocus(QWidget& box, std::function<void()> in, std::function<void()> out) {
    const auto guard = [this](std::function<void()> f) -> std::function<void()> {
        if (!f) return {};
        return [this, f = std::move(f)] {
            if (alive_) f();
        };
    };
    box.installEventFilter(new FocusHook(box, guard(std::move(in)), guard(std::move(out))));
}

// Makes a box and records the tab it belongs to; without that record EnableBoxesOfTab would not
// switch it. A null helpKey leaves the box without a help entry.
QLineEdit& OptionalSettingsDialog::MakeBox(QWidget& parent, const QString& name, const char* helpKey, int tab) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(name);
    if (helpKey != nullptr) box->setProperty(kHelpKeyProperty, QString::fromUtf8(helpKey));
    tabBoxes_.emplace_back(box, tab);
    return *box;
}

// Lays out the power-on text as one box per character with the password below it. A key goes
// through the model's cell before the box shows it, and a filled cell passes the focus to the
// next.
void OptionalSettingsDialog::BuildPowerOnBoxes(QWidget& page, QBoxLayout& layout) {
    const LanguageTexts& texts = services_.texts;
    // The character boxes stand close, as the cells of one line; their labels keep the style's
    // spacing from them.
    constexpr int kCellSpacing = 2;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(kCellSpacing);
    // The grid's narrow spacing would also pull the labels close, so the rest goes into their
    // right margin. A label spacing of 6 gives 6 - 2 = 4; a spacing below 2 gives 0 instead of a
    // negative margin.
    const QMargins beforeCells(0, 0, std::max(LabelSpacing(page) - kCellSpacing, 0), 0);
    auto* label2 = new QLabel(Q(texts.GetLangText(30101, "OTHER")), &page);
    label2->setObjectName("Label2");
    label2->setContentsMargins(beforeCells);
    grid->addWidget(label2, 0, 0);
    PowerOnText& text = model_.powerOn();
    for (int i = 0; i < PowerOnText::kCells; ++i) {
        QLineEdit& box = MakeBox(page, QString("TextBox1_%1").arg(i), "Power-onDisplayChar", 8);
        charBoxes_[static_cast<std::size_t>(i)] = &box;
        box.setText(Q16(text.Cell(i)));
        box.setAlignment(Qt::AlignCenter);
        box.setFixedWidth(box.fontMetrics().horizontalAdvance(QChar('W')) + 12);
        // Fourteen cells to a row, with column 0 left for the label. Cell 13 ends row 0 in column
        // 14, and cell 14 starts row 1 in column 1.
        grid->addWidget(&box, i / 14, 1 + i % 14);
        // The first function offers the key to the model's cell. The second shows that cell again
        // and starts the move to the next box.
        InstallBoxFilter(
            box, BoxKind::PowerOnChar, [this, i](char32_t key) { return model_.powerOn().TypeIntoCell(i, key); },
            [this, i] {
                charBox(i).setText(Q16(model_.powerOn().Cell(i)));
                nextCharBox_ = i + 1;
                timerNext_->start();
            });
        // Covers edits that arrive as text, such as a paste or a deletion; the setText calls here
        // do not trigger it.
        QObject::connect(&box, &QLineEdit::textEdited, this, [this, i](const QString& t) { model_.powerOn().SetCell(i, U16(t)); });
        // Selecting the old character lets the next edit replace it.
        OnFocus(box, [&box] { QTimer::singleShot(0, &box, [&box] { box.selectAll(); }); }, {});
    }
    auto* label3 = new QLabel(Q(texts.GetLangText(30102, "OTHER")), &page);
    label3->setObjectName("Label3");
    label3->setContentsMargins(beforeCells);
    grid->addWidget(label3, 2, 0);
    password_ = &MakeBox(page, "TextBox2", "Power-onPasswordChar", 8);
    password_->setText(Q16(text.Password()));
    password_->setEchoMode(QLineEdit::Normal);
    grid->addWidget(password_, 2, 1, 1, 8);
    InstallBoxFilter(*password_, BoxKind::Password, [](char32_t key) { return JudgeBoxKey(BoxKind::Password, key); });
    QObject::connect(password_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.powerOn().SetPassword(U16(t)); });
    OnFocus(*password_, [this] { QTimer::singleShot(0, password_, [this] { password_->selectAll(); }); }, {});
    // Columns 0 to 14 are in use; the empty one after them takes the spare width and keeps the
    // cells together.
    grid->setColumnStretch(15, 1);
    layout.addLayout(grid);
}

// Touches the boxes of all frames, so it may run only after both tone tabs are built.
void OptionalSettingsDialog::ShowToneTexts() {
    for (int n = 0; n < kToneBoxes; ++n) {
        frequencyBox(n).setText(Q(model_.alertTones().Frequency(n)));
        durationBox(n).setText(Q(model_.alertTones().Duration(n)));
    }
}

// Builds frames first to last. The caller passes 0 to 2 for tab 9 and 3 to 4 for tab 16, and the
// tab is told from first alone, so another split needs a change here too.
void OptionalSettingsDialog::BuildToneFrames(QWidget& page, QBoxLayout& layout, int first, int last) {
    const LanguageTexts& texts = services_.texts;
    const int tab = first == 0 ? 9 : 16;
    auto* row = new QHBoxLayout;
    for (int k = first; k <= last; ++k) {
        auto* frame = new QGroupBox(Q(texts.GetLangText(39300 + k, "OTHER")), &page);
        frame->setObjectName(QString("Frame1_%1").arg(k));
        // The frame is recorded instead of its boxes, since disabling a group box disables
        // everything inside it, the Play button included.
        tabBoxes_.emplace_back(frame, tab);
        auto* grid = new QGridLayout(frame);
        for (int c = 0; c < 2; ++c) {
            auto* header = new QLabel(Q(texts.GetLangText(39310 + c, "OTHER")), frame);
            header->setObjectName(QString("Label6_%1").arg(2 * k + c));
            grid->addWidget(header, 0, 1 + c);
        }
        for (int j = 0; j < kAlertToneSteps; ++j) {
            // Boxes are numbered through all frames, five to a frame: step 3 of frame 2 is box 5 *
            // 2 + 3 = 13. The model uses the same numbers.
            const int n = 5 * k + j;
            auto* label = new QLabel(Q(texts.GetLangText(39312 + j, "OTHER")), frame);
            label->setObjectName(QString("Label7_%1").arg(n));
            grid->addWidget(label, 1 + j, 0);
            auto* frequency = new QLineEdit(frame);
            frequency->setObjectName(QString("TextBox5_%1").arg(n));
            frequency->setProperty(kHelpKeyProperty, QString::fromUtf8(kToneHelp[static_cast<std::size_t>(j)]));
            auto* duration = new QLineEdit(frame);
            duration->setObjectName(QString("TextBox6_%1").arg(n));
            frequencyBoxes_[static_cast<std::size_t>(n)] = frequency;
            durationBoxes_[static_cast<std::size_t>(n)] = duration;
            for (QLineEdit* box : {frequency, duration}) {
                const BoxKind kind = box == frequency ? BoxKind::ToneFrequency : BoxKind::ToneDuration;
                box->setMaximumWidth(box->fontMetrics().horizontalAdvance("00000") + 16);
                InstallBoxFilter(*box, kind, [kind](char32_t key) { return JudgeBoxKey(kind, key); });
                grid->addWidget(box, 1 + j, box == frequency ? 1 : 2);
            }
            QObject::connect(frequency, &QLineEdit::textEdited, this,
                             [this, n](const QString& t) { model_.alertTones().SetFrequency(n, U8(t)); });
            QObject::connect(duration, &QLineEdit::textEdited, this,
                             [this, n](const QString& t) { model_.alertTones().SetDuration(n, U8(t)); });
            OnFocus(*frequency, [frequency] { QTimer::singleShot(0, frequency, [frequency] { frequency->selectAll(); }); },
                    [this, n] {
                        // The model settles the typed text first, then the box shows what it kept.
                        model_.alertTones().LeaveFrequency(n);
                        frequencyBox(n).setText(Q(model_.alertTones().Frequency(n)));
                    });
            OnFocus(*duration, [duration] { QTimer::singleShot(0, duration, [duration] { duration->selectAll(); }); },
                    [this, n] {
                        // The answer tells whether the focus should go to OK. The box is refreshed
                        // before that move.
                        const bool focusOk = model_.LeaveToneDuration(n);
                        durationBox(n).setText(Q(model_.alertTones().Duration(n)));
                        if (focusOk) ok_->setFocus(Qt::OtherFocusReason);
                    });
        }
        auto* play = new QPushButton("Play", frame);
        play->setObjectName(QString("Command_Play_%1").arg(k));
        playButtons_[static_cast<std::size_t>(k)] = play;
        grid->addWidget(play, 1 + kAlertToneSteps, 1, 1, 2);
        // Plays from the model's values, which the boxes have kept current while typing.
        // Afterwards all boxes are read back, not just this frame's.
        QObject::connect(play, &QPushButton::clicked, this, [this, k] {
            const bool focusOk = model_.PlayAlertTone(k, *sound_);
            ShowToneTexts();
            if (focusOk) ok_->setFocus(Qt::OtherFocusReason);
        });
        row->addWidget(frame);
    }
    row->addStretch(1);
    layout.addLayout(row);
    // Fills only the boxes made here: 0 to 14 for frames 0 to 2, 15 to 24 for frames 3 and 4.
    // ShowToneTexts would reach for boxes of a tab that is not built yet.
    for (int n = 5 * first; n < 5 * (last + 1); ++n) {
        frequencyBox(n).setText(Q(model_.alertTones().Frequency(n)));
        durationBox(n).setText(Q(model_.alertTones().Duration(n)));
    }
}

void OptionalSettingsDialog::ShowRangeTexts() {
    for (int i = 0; i < kRangeBoxes; ++i) {
        // Boxes not built yet are null and are skipped.
        if (rangeBoxes_[static_cast<std::size_t>(i)] != nullptr) rangeBox(i).setText(Q(model_.ranges().Text(i)));
    }
}

// Builds range boxes first to last: 0 to 3 are the VFO scan limits on tab 12, 4 to 11 the repeater
// ranges on tab 13. As with the tone frames, the tab follows from first.
void OptionalSettingsDialog::BuildRangeBoxes(QWidget& page, QBoxLayout& layout, int first, int last) {
    const LanguageTexts& texts = services_.texts;
    const int tab = first == 0 ? 12 : 13;
    auto* grid = new QGridLayout;
    const bool uhf = model_.ShowsUhfScanPair();
    int place = 0;
    for (int i = first; i <= last; ++i) {
        auto* label = new QLabel(Q(texts.GetLangText(30104 + i, "OTHER")), &page);
        label->setObjectName(QString("Label5_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit& box = MakeBox(page, QString("TextBox4_%1").arg(i), kRangeHelp[static_cast<std::size_t>(i)], tab);
        rangeBoxes_[static_cast<std::size_t>(i)] = &box;
        box.setText(Q(model_.ranges().Text(i)));
        box.setMaximumWidth(box.fontMetrics().horizontalAdvance("0000.000000") + 16);
        InstallBoxFilter(box, BoxKind::Range, [](char32_t key) { return JudgeBoxKey(BoxKind::Range, key); });
        QObject::connect(&box, &QLineEdit::textEdited, this, [this, i](const QString& t) { model_.ranges().SetText(i, U8(t)); });
        OnFocus(box, [&box] { QTimer::singleShot(0, &box, [&box] { box.selectAll(); }); },
                [this, i] {
                    const bool focusOk = model_.LeaveRange(i);
                    // All ranges are shown again, not only the one left, so a change the model
                    // made to another limit appears too.
                    ShowRangeTexts();
                    if (focusOk) ok_->setFocus(Qt::OtherFocusReason);
                });
        // The band shows one VFO scan pair; the other is filled and checked all the same.
        const bool shown = i >= 4 || (i < 2) == uhf;
        // With the UHF pair shown, boxes 0 and 1 are visible and 2 and 3 hidden; otherwise it is
        // the other way round. From 4 on, every box is visible.
        label->setVisible(shown);
        box.setVisible(shown);
        // A hidden box gets no grid cell but stays a child of the page, with its text and
        // connections in place.
        if (!shown) continue;
        // The first ranges in the left column, the second ones in the right.
        const int column = i >= 8 ? 2 : 0;
        // place advances only for boxes shown, so boxes 2 and 3 take rows 0 and 1 when 0 and 1 are
        // hidden. Box 9 goes to row 9 - 8 = 1 of the right column pair.
        const int rowAt = i >= 8 ? i - 8 : place++;
        grid->addWidget(label, rowAt, column);
        grid->addWidget(&box, rowAt, column + 1);
    }
    grid->setColumnStretch(4, 1);
    layout.addLayout(grid);
}

// Enables the boxes of one tab and disables those of the others, which also takes them out of the
// Tab order.
void OptionalSettingsDialog::EnableBoxesOfTab(int tab) {
    for (auto& [box, boxTab] : tabBoxes_) {
        // isHidden is true for a box that was hidden itself. A box on a tab behind the current one
        // does not count as hidden and is still disabled.
        if (box->isHidden()) continue;  // what loading hides keeps its state
        box->setEnabled(boxTab == tab);
    }
}

// Builds one page, which has no parent until addTab takes it. Tabs with text boxes stack their
// lists above the boxes; the others hold lists only, with a frame of their own for Bluetooth on
// tab 1. Lists the form marks as not visible are left out here and end up in the hidden holder.
QWidget& OptionalSettingsDialog::BuildTab(int tab) {
    auto* page = new QWidget;
    page->setObjectName(QString("Frame3_%1").arg(tab));
    const bool boxes = tab == 8 || tab == 9 || tab == 11 || tab == 12 || tab == 13 || tab == 16;
    if (boxes) {
        auto* column = new QVBoxLayout(page);
        auto* listsHolder = new QWidget(page);
        auto* lists = new QGridLayout(listsHolder);
        lists->setContentsMargins(0, 0, 0, 0);
        std::vector<int> shown;
        for (int i : CombosOfTab(tab)) {
            if (model_.form().Combo(i).visible) shown.push_back(i);
        }
        // The holder has the page as parent even when no list is shown; it then simply stays empty
        // and outside the layout.
        if (!shown.empty()) {
            PlaceListsInColumns(*view_, *listsHolder, *lists, shown, Notes(services_.texts));
            column->addWidget(listsHolder);
        }
        switch (tab) {
            case 8: BuildPowerOnBoxes(*page, *column); break;
            case 9: BuildToneFrames(*page, *column, 0, 2); break;
            case 16: BuildToneFrames(*page, *column, 3, 4); break;
            case 12: BuildRangeBoxes(*page, *column, 0, 3); break;
            case 13: BuildRangeBoxes(*page, *column, 4, 11); break;
            case 11: {
                template_ = &MakeBox(*page, "TextBox7", "GPSTemplateInform", 11);
                template_->setText(Q16(model_.GpsTemplate()));
                InstallBoxFilter(*template_, BoxKind::Template,
                                 [](char32_t key) { return JudgeBoxKey(BoxKind::Template, key); });
                QObject::connect(template_, &QLineEdit::textEdited, this,
                                 [this](const QString& t) { model_.SetGpsTemplate(U16(t)); });
                // Wide enough for 34 digits in the current font.
                template_->setMinimumWidth(template_->fontMetrics().horizontalAdvance(QString(34, QChar('0'))));
                // The box has no caption of its own: the template switch's names it.
                auto* caption = new QLabel(Q(services_.texts.GetLangText(OptionalLabelId(89), "OTHER")), page);
                caption->setObjectName("LabelTemplate");
                caption->setBuddy(template_);
                auto* row = new QHBoxLayout;
                row->addWidget(caption);
                row->addWidget(template_);
                row->addStretch(1);
                // Caption and box show or hide together. A hidden template box also keeps its
                // enabling on tab changes.
                caption->setVisible(model_.ShowsGpsTemplate());
                template_->setVisible(model_.ShowsGpsTemplate());
                column->addLayout(row);
                break;
            }
            default: break;
        }
        column->addStretch(1);
        return *page;
    }
    auto* grid = new QGridLayout(page);
    const auto all = CombosOfTab(tab);
    std::vector<int> lists;
    std::vector<int> frame;
    const auto frameLists = BluetoothFrameCombos();
    for (int i : all) {
        // What loading hides stays hidden until the dialog closes: it takes no place on the tab.
        if (!model_.form().Combo(i).visible) continue;
        // Only tab 1 splits its lists; on other tabs they all go to the plain group, in the order
        // of CombosOfTab.
        const bool inFrame = tab == 1 && std::find(frameLists.begin(), frameLists.end(), i) != frameLists.end();
        (inFrame ? frame : lists).push_back(i);
    }
    if (tab != 1) {
        PlaceListsInColumns(*view_, *page, *grid, lists, Notes(services_.texts));
        return *page;
    }
    // Tab 1: the VOX lists, then the Bluetooth frame.
    auto* vox = new QGridLayout;
    PlaceListsInColumns(*view_, *page, *vox, lists, Notes(services_.texts));
    vox->setRowStretch(static_cast<int>((lists.size() + 1) / 2), 0);
    grid->addLayout(vox, 0, 0);
    bluetoothFrame_ = new QGroupBox(Q(model_.BluetoothFrameCaption()), page);
    bluetoothFrame_->setObjectName("FraBT");
    auto* inner = new QGridLayout(bluetoothFrame_);
    PlaceListsInColumns(*view_, *bluetoothFrame_, *inner, frame, Notes(services_.texts));
    bluetoothFrame_->setVisible(model_.BluetoothFrameVisible());
    grid->addWidget(bluetoothFrame_, 1, 0);
    // The empty row below the frame takes the spare height, so both groups stay at the top.
    grid->setRowStretch(2, 1);
    return *page;
}

// The model decides the enabling of the lists first, and Sync then carries it to the widgets. Also
// called when the tab bar gets the focus, so the help tip follows even without a change of tab.
void OptionalSettingsDialog::TabChanged() {
    const int tab = tabs_->currentIndex();
    model_.EnableCurrentTabControls(tab);
    EnableBoxesOfTab(tab);
    view_->Sync();
    services_.helpTips.ShowHelpTipByTab(tab);
}

// Needed for the tab chosen in the constructor, for which no change signal was handled. It leaves
// the help tip alone.
void OptionalSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    model_.EnableCurrentTabControls(tabs_->currentIndex());
    EnableBoxesOfTab(tabs_->currentIndex());
    view_->Sync();
}

void OptionalSettingsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Coming back to the window applies the current tab's enabling again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        model_.EnableCurrentTabControls(tabs_->currentIndex());
        EnableBoxesOfTab(tabs_->currentIndex());
        view_->Sync();
    }
}

// Steers the plain Tab key, because lists of other tabs would otherwise take part in the focus
// order. Shift+Tab does not match the test and keeps Qt's usual way back.
bool OptionalSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    const int tab = tabs_->currentIndex();
    const bool tabKey = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
                        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
    if (watched == tabs_->tabBar()) {
        if (event->type() == QEvent::FocusIn) TabChanged();
        // Leaving the tab strip forward goes to the tab's first list.
        const int first = model_.FirstComboOfTab(tab);
        // A negative index means the tab has no list. In that case, or with the list hidden, the
        // key is not taken and Qt picks the next control.
        if (tabKey && first >= 0 && view_->combo(first)->isVisible()) {
            view_->combo(first)->setFocus(Qt::TabFocusReason);
            // Taking the event keeps Qt from moving the focus a second time.
            return true;
        }
        return false;
    }
    // Leaving a tab's last list forward goes to OK, past the lists of the other tabs.
    const int last = model_.LastComboOfTab(tab);
    // Applies only when the key comes from the tab's last list; Tab in the lists before it works
    // as usual.
    if (tabKey && last >= 0 && watched == view_->combo(last)) {
        ok_->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

}  // namespace k230r

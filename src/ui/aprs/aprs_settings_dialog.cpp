/*
 * Builds a fixed-size Qt dialog over an AprsSettingsModel and carries values between the two. The
 * constructor fills arrays of controls, indexed by the model's own list and box numbers, then
 * connects them and shows the model's state. What the user changes goes into the model at once,
 * and Refresh writes the model back to the controls, so the model decides what they show. Only an
 * open filter cell editor holds a value the model lacks; CommitFilterEditor hands it over before
 * another cell opens, before OK and on closing.
 */
#include "ui/aprs/aprs_settings_dialog.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>

#include <algorithm>
#include <functional>

#include "ui/core/prepare_dialog.h"
#include "ui/editors/key_filter.h"

namespace k230r {

namespace {

using namespace aprs_list;
using namespace aprs_box;

// The window is laid out in twips, 15 to a pixel.
constexpr int Px(int twips) { return twips / 15; }

// The room the design leaves between the window's (and its frames') left edge and their controls.
constexpr int kLeftMargin = 120;
// Twips like all the layout numbers here: 2055 is 137 pixels wide, and the heights 345 and 330 are
// 23 and 22 pixels.
constexpr int kComboWidth = 2055;
constexpr int kComboHeight = 345;
constexpr int kBoxHeight = 330;

// Runs a handler when the watched control loses the focus within the window (not to its own
// pop-up list), and another on Enter, which it then swallows.
class FocusAndEnter final : public QObject {
public:
    // The watched control becomes the parent, so the filter dies with it and needs no other owner;
    // `enter` may be left empty, and Enter then passes through untouched.
    FocusAndEnter(QWidget& watched, std::function<void()> left, std::function<void()> enter = {})
        : QObject(&watched), left_(std::move(left)), enter_(std::move(enter)) {
        watched.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // Another window coming to the front leaves the control as it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The control still gets the event afterwards, as the function returns false. A
            // handler run from here must therefore not delete the control at once.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && left_) left_();
        } else if (event->type() == QEvent::KeyPress && enter_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                enter_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> left_;
    std::function<void()> enter_;
};

// setText puts the cursor at the end, which would make typing in the middle of a box jump. The old
// position is restored, cut to the new length: a cursor at 5 in a text shortened to 3 characters
// lands at 3. Equal text returns early, leaving the selection alone. setText does not emit
// textEdited, so calling this from such a handler does not loop.
void SetTextKeepingCursor(QLineEdit& box, const QString& text) {
    if (box.text() == text) return;
    const int cursor = box.cursorPosition();
    box.setText(text);
    box.setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

// Both sides hold UTF-16 code units, so these two conversions lose nothing.
QString Q16(const std::u16string& text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }
std::u16string U16(const QString& text) { return text.toStdU16String(); }

}  // namespace

// The order matters: Wire and Refresh reach the controls through the pointers the Build functions
// store, some without a null check, so they come after all of these. The buttons get no caption
// here, and PrepareDialog runs once every control has its object name and help key.
AprsSettingsDialog::AprsSettingsDialog(AprsSettingsModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model),
      services_(services) {
    setObjectName("Frm_APRS");
    setWindowTitle(Caption(29900));
    BuildWindowColumn();
    BuildDigital();
    BuildFrequencies();
    BuildAnalog();
    ok_ = new QPushButton(this);
    ok_->setObjectName("CommandOK");
    ok_->setGeometry(Px(6240), Px(9480), Px(1095), Px(375));
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("CommandCancel");
    cancel_->setGeometry(Px(7680), Px(9480), Px(1095), Px(375));
    // Enter belongs to the boxes, which move the focus on with it.
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    PrepareDialog(*this, services, "FrmAPRS");
    Wire();
    Refresh();
    setFixedSize(Px(16785), Px(10020));
}

// The base class deletes the child controls after this class's members are gone, so a focus
// handler running then would use a dead object. The watchers are QPointers because those of closed
// cell editors have already been deleted with their editors; such an entry is null, and deleting
// null does nothing.
AprsSettingsDialog::~AprsSettingsDialog() {
    // The focus leaves the boxes while the window's controls go: nothing may answer that.
    for (const QPointer<QObject>& watcher : watchers_) delete watcher.data();
}

QString AprsSettingsDialog::Caption(long id) const { return Q(services_.texts.GetLangText(id, "OTHER")); }

// `list` serves as the model's list number, the array index and the object name's suffix. The
// items are added in the order of the model's entries, which lets Wire and Refresh pass combo
// indexes and model positions to each other unchanged.
QComboBox& AprsSettingsDialog::MakeCombo(QWidget& parent, int list, int left, int top, int width, const char* helpKey) {
    auto* combo = new QComboBox(&parent);
    combo->setObjectName(QString("ComboBox1_%1").arg(list));
    combo->setProperty(kHelpKeyProperty, helpKey);
    combo->setGeometry(Px(left), Px(top), Px(width), Px(kComboHeight));
    combo->setMaxVisibleItems(16);
    for (const ComboEntry& e : model_.List(list).Entries()) combo->addItem(Q(e.text));
    combos_[static_cast<std::size_t>(list)] = combo;
    return *combo;
}

// `n` is a box number, counted apart from the list numbers, so a box and a list may share a value.
// The key filter and the edit handlers are added later, in Wire.
QLineEdit& AprsSettingsDialog::MakeBox(QWidget& parent, int n, int left, int top, int width, const char* helpKey) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QString("TextBox1_%1").arg(n));
    box->setProperty(kHelpKeyProperty, helpKey);
    box->setGeometry(Px(left), Px(top), Px(width), Px(kBoxHeight));
    box->setMaxLength(AprsBoxMaxLength(n));
    boxes_[static_cast<std::size_t>(n)] = box;
    return *box;
}

// The control must already have its geometry, as the label is placed from it. For a control at
// 2880 twips (192 pixels) the label ends at 186; with a width of 2800 (186 pixels) it starts at 0.
// A text of 182 pixels would start at 4, inside the margin of 8, so the left edge becomes 8.
QLabel& AprsSettingsDialog::MakeLabel(QWidget& parent, const QString& text, QWidget& control, int width) {
    auto* label = new QLabel(text, &parent);
    const QRect at = control.geometry();
    // A text longer than the room the design gives it grows to the left, as far as the margin the
    // window and its frames keep at their left edge; a text longer still widens its label to the
    // right, and the controls beside it move over.
    const int right = at.x() - Px(100);
    const int textWidth = label->sizeHint().width();
    // The larger of the two widths wins: a control at 9120 twips has its label end at pixel 602,
    // and a text of 100 pixels with only 66 allotted starts at 502 instead of 536.
    int left = right - std::max(Px(width), textWidth);
    if (right - textWidth < Px(kLeftMargin)) left = Px(kLeftMargin);
    // clamp needs its upper bound to be no smaller than 0, so a labelled control must stand at
    // least 6 pixels from its parent's left edge.
    left = std::clamp(left, 0, right);
    label->setGeometry(left, at.y(), right - left, at.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(&control);
    return *label;
}

void AprsSettingsDialog::BuildWindowColumn() {
    struct Row {
        int list;
        int top;
        const char* helpKey;
        long label;
    };
    // The rows are 360 twips (24 pixels) apart and a combo is 23 pixels high, which leaves one
    // free pixel between them.
    for (const Row& r :
         {Row{kManualInterval, 240, "ManualTxIntervals", 29935}, Row{kAutoInterval, 600, "APRSAutoTxIntervals", 29936},
          Row{kRoaming, 960, "SupportforRoaming", 29953}, Row{kFixedBeacon, 1320, "FixedLocationBeacon", 29938}}) {
        MakeLabel(*this, Caption(r.label), MakeCombo(*this, r.list, 2880, r.top, kComboWidth, r.helpKey), 2800);
    }
    QComboBox& unit = MakeCombo(*this, kAltitudeUnit, 2880, 1680, 1095, "APRS Alt Data");
    MakeLabel(*this, Caption(2999719), unit, 2200);
    // The unit list and this box share the width of one ordinary list: both this box and the lists
    // above end at 4935 twips. It stands outside the boxes_ array, so Wire and Refresh handle it
    // by name.
    altitude_ = new QLineEdit(this);
    altitude_->setObjectName("Text1");
    altitude_->setProperty(kHelpKeyProperty, "Aprs Alt Data");
    altitude_->setGeometry(Px(3960), Px(1680), Px(975), Px(375));
    altitude_->setMaxLength(5);
    MakeLabel(*this, Caption(2999720), MakeCombo(*this, kDisplayTime, 2880, 2040, kComboWidth, "APRSDisTime"), 2200);

    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1_0");
    frame->setGeometry(Px(240), Px(2400), Px(4935), Px(3375));
    tabs_ = new QTabWidget(frame);
    tabs_->setObjectName("SSTab1");
    tabs_->setProperty(kHelpKeyProperty, "ddd.ddddd");
    tabs_->setGeometry(0, Px(240), Px(4935), Px(3015));
    // Only the decimal page is built; its values are kept in degrees and minutes on OK.
    auto* page = new QWidget;
    page->setObjectName("Frame1_1");
    // addTab takes ownership of the page, which is why it is created without a parent.
    tabs_->addTab(page, "ddd.ddddd");
    MakeLabel(*page, Caption(29914), MakeBox(*page, kLatitude, 2640, 240, kComboWidth, "Latitude"), 2200);
    MakeLabel(*page, Caption(29947), MakeCombo(*page, kLatKindDecimal, 2640, 600, kComboWidth, "NorthAndSouth"), 2200);
    MakeLabel(*page, Caption(29915), MakeBox(*page, kLongitude, 2640, 1200, kComboWidth, "Longitude"), 2200);
    MakeLabel(*page, Caption(29948), MakeCombo(*page, kLonKindDecimal, 2640, 1560, kComboWidth, "EastAndWest"), 2200);
}

void AprsSettingsDialog::BuildDigital() {
    auto* frame = new QGroupBox(Caption(29902), this);
    frame->setObjectName("Frame4");
    frame->setGeometry(Px(5280), 0, Px(11415), Px(4095));
    // Each pair is a column's left edge and its caption number; the edges are those of the
    // controls in the rows below, so a moved column needs both changed.
    const std::pair<int, long> headings[] = {{120, 29925}, {1320, 29926}, {3360, 29927}, {5400, 29916}, {7080, 10505}};
    for (const auto& [left, id] : headings) {
        auto* heading = new QLabel(Caption(id), frame);
        heading->setGeometry(Px(left), Px(330), Px(1695), Px(255));
    }
    // One item model serves every channel combo, while each combo keeps its own current index. The
    // dialog is the model's parent, so no single combo owns it.
    channelItems_ = new QStandardItemModel(this);
    for (const ComboEntry& e : model_.Channels().Entries()) channelItems_->appendRow(new QStandardItem(Q(e.text)));
    for (int k = 0; k < kAprsReportChannels; ++k) {
        // Row k = 2 starts at 1320 twips, which is pixel 88.
        const int top = 600 + 360 * k;
        auto* number = new QLabel(QString::number(k + 1), frame);
        number->setGeometry(Px(120), Px(top), Px(1095), Px(225));
        auto* channel = new QComboBox(frame);
        channel->setObjectName(QString("ComboBox2_%1").arg(k));
        channel->setProperty(kHelpKeyProperty, "ReportChannels1-8");
        channel->setGeometry(Px(1320), Px(top), Px(kComboWidth), Px(kComboHeight));
        channel->setModel(channelItems_);
        channels_[static_cast<std::size_t>(k)] = channel;
        auto* slot = new QComboBox(frame);
        slot->setObjectName(QString("ComboBox3_%1").arg(k));
        slot->setProperty(kHelpKeyProperty, "ChannelSlot");
        slot->setGeometry(Px(3360), Px(top), Px(kComboWidth), Px(kComboHeight));
        for (const ComboEntry& e : model_.Slots().Entries()) slot->addItem(Q(e.text));
        slots_[static_cast<std::size_t>(k)] = slot;
        // The talk group boxes and call type lists take consecutive numbers from kTalkGroup and
        // kCallType, so those number ranges must stay unbroken for every channel.
        MakeBox(*frame, kTalkGroup + k, 5400, top, 1695, "APRSTalkGroup");
        MakeCombo(*frame, kCallType + k, 7080, top, 1695, "CallType");
    }
    MakeLabel(*frame, Caption(29954), MakeCombo(*frame, kRepeaterDelay, 4200, 3600, kComboWidth, "repeateractivation"),
              2800);
}

void AprsSettingsDialog::BuildFrequencies() {
    auto* frame = new QGroupBox(Caption(29901), this);
    frame->setObjectName("Frame2");
    frame->setGeometry(Px(5280), Px(4200), Px(11415), Px(1695));
    const int lefts[] = {2160, 6000, 9720};
    // Three boxes to a row: k = 7 falls in column 1 of row 2, at left 6000 and top 960. The rest
    // of that last row is free for the list placed after the loop.
    for (int k = 0; k < 8; ++k) {
        QLineEdit& box =
            MakeBox(*frame, kTxFreq + k, lefts[k % 3], 240 + 360 * (k / 3), 1575, "TransmissionFreq.[MHz]");
        MakeLabel(*frame, Caption(29917) + QString::number(k + 1) + "[MHz]", box, 2050);
    }
    MakeLabel(*frame, Caption(29961), MakeCombo(*frame, kFreqOption, 9120, 1080, kComboWidth, ""), 1000);
}

void AprsSettingsDialog::BuildAnalog() {
    auto* frame = new QGroupBox(Caption(29901), this);
    frame->setObjectName("Frame3");
    frame->setGeometry(Px(120), Px(5880), Px(16575), Px(3615));
    struct Control {
        bool isBox;
        int n;
        int left;
        int top;
        int width;
        const char* helpKey;
        long label;
        int labelWidth;
    };
    // `n` is a box number where isBox is true and a list number where it is false.
    const Control controls[] = {
        {false, kSideTone, 2760, 240, kComboWidth, "APRSTxTone", 29937, 2400},
        {true, kDest, 2760, 600, kComboWidth, "DestinationCallSign", 29906, 2400},
        {false, kDestSsid, 2760, 960, kComboWidth, "DestinationSSID", 29943, 2400},
        {true, kSource, 2760, 1320, kComboWidth, "YourCallSign", 29907, 2400},
        {false, kSourceSsid, 2760, 1680, kComboWidth, "YourSSID", 29944, 2400},
        {true, kSymbolTable, 2760, 2040, kComboWidth, "APRSSymbolTable", 29909, 2400},
        {true, kSymbol, 2760, 2400, kComboWidth, "APRSMapIcon", 29910, 2400},
        {true, kPath, 2760, 2760, 6375, "APRSSignalPath", 29908, 2400},
        {true, kText, 2760, 3165, 4215, "EnterYourSendingText", 29911, 2400},
        {false, kTxDelay, 7320, 600, kComboWidth, "TransmitDelay[ms]", 29931, 2400},
        {false, kToneType, 7320, 960, kComboWidth, "SendSubTone", 29932, 2400},
        {false, kCtcss, 7320, 1320, kComboWidth, "CTCSS", 29933, 2400},
        {false, kDcs, 7320, 1680, kComboWidth, "DCS", 29934, 2400},
        {false, kPrewave, 7320, 2040, kComboWidth, "PrewaveTime", 29946, 2400},
        {false, kPower, 7320, 2400, kComboWidth, "TransmitPower", 29945, 2400},
        {false, kAnalogTx, 8040, 3120, 1335, "Ana APRS TX", 2999731, 1000},
    };
    for (const Control& c : controls) {
        // The casts give both branches the common type QWidget&, without which the conditional
        // would not compile.
        QWidget& control = c.isBox ? static_cast<QWidget&>(MakeBox(*frame, c.n, c.left, c.top, c.width, c.helpKey))
                                   : static_cast<QWidget&>(MakeCombo(*frame, c.n, c.left, c.top, c.width, c.helpKey));
        MakeLabel(*frame, Caption(c.label), control, c.labelWidth);
    }

    grid_ = new QTableWidget(kAprsFilterRows, 3, frame);
    grid_->setObjectName("MSHFlexGrid1");
    grid_->setGeometry(Px(9480), Px(240), Px(4575), Px(3255));
    // The table's own editing stays off because a click places a separate editor widget in the
    // cell, and its value goes through the model.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalHeaderLabels({Caption(2999715), Caption(2999716), Caption(2999717)});
    grid_->setCornerButtonEnabled(false);
    grid_->verticalHeader()->setFixedWidth(Px(500));
    grid_->verticalHeader()->setDefaultSectionSize(Px(360));
    grid_->horizontalHeader()->setFixedHeight(Px(500));
    grid_->horizontalHeader()->setStyleSheet("color: rgb(0, 0, 155)");
    // The fixed corner cell names the entry numbers.
    auto* corner = new QLabel(Caption(2999714), grid_);
    corner->setAlignment(Qt::AlignCenter);
    corner->setStyleSheet("color: rgb(0, 0, 155)");
    // The label lies inside the table's frame and covers exactly the corner, as the row header is
    // 500 twips wide and the column header 500 high; changing either size means changing this one.
    corner->setGeometry(grid_->frameWidth(), grid_->frameWidth(), Px(500), Px(500));
    const int widths[] = {1000, 1500, 1000};
    for (int c = 0; c < 3; ++c) grid_->setColumnWidth(c, Px(widths[c]));
    for (int r = 0; r < kAprsFilterRows; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setForeground(QColor(0, 0, 255));
        grid_->setVerticalHeaderItem(r, number);
        for (int c = 0; c < 3; ++c) {
            // Each cell gets its item here because Refresh sets the cell texts without checking
            // for a missing item.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    }
    const char* keys[] = {"Position",  "MIC-E",       "OBJECT",        "ITEM", "MESSAGE",
                          "WX REPORT", "NMEA REPORT", "STATUS REPORT", "OTHER"};
    // `i` picks the caption number, the help key, the object name and the model's packet type
    // alike. The nine keys cover i = 0 to 8, so a larger kAprsPacketTypes needs more of them.
    for (int i = 0; i < kAprsPacketTypes; ++i) {
        auto* check = new QCheckBox(Caption(2999722 + i), frame);
        check->setObjectName(QString("Check1_%1").arg(i));
        check->setProperty(kHelpKeyProperty, keys[i]);
        check->setGeometry(Px(14160), Px(240 + 360 * i), Px(2295), Px(375));
        checks_[static_cast<std::size_t>(i)] = check;
    }
    // Visibility is read once, at building. Hidden controls still exist, so Wire and Refresh need
    // no special case for them.
    const bool visible = model_.FilterVisible();
    grid_->setVisible(visible);
    for (QCheckBox* check : checks_) check->setVisible(visible);
}

void AprsSettingsDialog::Wire() {
    for (int i = 0; i < kLists; ++i) {
        QComboBox* c = combos_[static_cast<std::size_t>(i)];
        // A list number that has no control in this window is skipped here and in Refresh.
        if (c == nullptr) continue;
        // `activated` comes only from a choice by the user, not from setCurrentIndex. One choice
        // may change what other controls show or whether they are enabled, hence the full Refresh.
        QObject::connect(c, &QComboBox::activated, this, [this, i](int position) {
            model_.Choose(i, position);
            Refresh();
        });
    }
    for (int k = 0; k < kAprsReportChannels; ++k) {
        QObject::connect(channels_[static_cast<std::size_t>(k)], &QComboBox::activated, this,
                         [this, k](int position) { model_.ChooseChannel(k, position); });
        QObject::connect(slots_[static_cast<std::size_t>(k)], &QComboBox::activated, this,
                         [this, k](int position) { model_.ChooseSlot(k, position); });
    }
    for (int n = 0; n < kBoxes; ++n) {
        QLineEdit* b = boxes_[static_cast<std::size_t>(n)];
        if (b == nullptr) continue;
        InstallKeyFilter(*b, [n](char32_t key) { return FilterAprsBoxKey(n, key); });
        // The key filter judges single keys, while this handler sees the whole text after an edit,
        // pasted text included. The model may store something other than what was typed, so its
        // version is read back into the box.
        QObject::connect(b, &QLineEdit::textEdited, this, [this, n, b](const QString& text) {
            model_.SetBox(n, U16(text));
            SetTextKeepingCursor(*b, Q16(model_.Box(n)));
        });
        // No Enter handler is passed, so this watcher lets the key go on to the box.
        watchers_.push_back(new FocusAndEnter(*b, [this, n] { LeaveBox(n); }));
    }
    InstallKeyFilter(*altitude_, [](char32_t key) { return FilterAltitudeKey(key); });
    QObject::connect(altitude_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetAltitudeText(U16(text));
        SetTextKeepingCursor(*altitude_, Q16(model_.AltitudeText()));
    });
    watchers_.push_back(new FocusAndEnter(*altitude_, [this] {
        model_.LeaveAltitude();
        Refresh();
    }));
    for (int i = 0; i < kAprsPacketTypes; ++i) {
        // Unlike `activated` and `textEdited`, `toggled` also fires when code changes the check,
        // so Refresh has to block this signal.
        QObject::connect(checks_[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                         [this, i](bool on) { model_.SetPacketType(i, on); });
    }
    // The table counts rows and columns from 0, the model and the edit position from 1.
    QObject::connect(grid_, &QTableWidget::cellClicked, this,
                     [this](int row, int column) { ClickFilterCell(row + 1, column + 1); });
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows the model's whole state and may be called after any change, since it blocks the signals of
// the combos and checks while setting them. It leaves an open cell editor alone: only the item
// text behind it is renewed.
void AprsSettingsDialog::Refresh() {
    for (int i = 0; i < kLists; ++i) {
        QComboBox* c = combos_[static_cast<std::size_t>(i)];
        if (c == nullptr) continue;
        const QSignalBlocker quiet(c);
        c->setCurrentIndex(model_.Position(i));
    }
    combos_[kFixedBeacon]->setEnabled(model_.FixedBeaconEnabled());
    tabs_->setEnabled(model_.PositionEnabled());
    for (int k = 0; k < kAprsReportChannels; ++k) {
        const QSignalBlocker quietChannel(channels_[static_cast<std::size_t>(k)]);
        channels_[static_cast<std::size_t>(k)]->setCurrentIndex(model_.ChannelPosition(k));
        const QSignalBlocker quietSlot(slots_[static_cast<std::size_t>(k)]);
        slots_[static_cast<std::size_t>(k)]->setCurrentIndex(model_.SlotPosition(k));
    }
    for (int n = 0; n < kBoxes; ++n) {
        // Boxes whose text is already right are not touched, so a refresh during typing moves no
        // cursor.
        if (QLineEdit* b = boxes_[static_cast<std::size_t>(n)]) SetTextKeepingCursor(*b, Q16(model_.Box(n)));
    }
    SetTextKeepingCursor(*altitude_, Q16(model_.AltitudeText()));
    for (int r = 1; r <= kAprsFilterRows; ++r) {
        for (int c = 1; c <= 3; ++c) grid_->item(r - 1, c - 1)->setText(Q(model_.FilterCell(r, c)));
    }
    for (int i = 0; i < kAprsPacketTypes; ++i) {
        const QSignalBlocker quiet(checks_[static_cast<std::size_t>(i)]);
        checks_[static_cast<std::size_t>(i)]->setChecked(model_.PacketType(i));
    }
}

// accept and reject both end in this function. After Ok the editor has already been committed, and
// the call below returns at once.
void AprsSettingsDialog::done(int result) {
    // An open filter editor keeps what it holds, however the window closes.
    CommitFilterEditor();
    QDialog::done(result);
}

// Runs as the box loses the focus. The model gets to settle the finished entry, and the full
// Refresh shows the result along with anything that depends on it.
void AprsSettingsDialog::LeaveBox(int n) {
    model_.LeaveBox(n);
    Refresh();
}

// ---- Receive filter list ------------------------------------------------------------------------

void AprsSettingsDialog::ClickFilterCell(int row, int column) {
    // This must come before editRow_ and editColumn_ change, as it uses them to tell which cell
    // the old editor belongs to. Clicking the cell being edited also commits it and then opens a
    // fresh editor.
    CommitFilterEditor();
    editRow_ = row;
    editColumn_ = column;
    grid_->setCurrentCell(row - 1, column - 1);
    if (model_.OpensEditor(row, column)) OpenFilterEditor(row, column);
}

// Expects editRow_ and editColumn_ to name this cell already, since the commit relies on them.
// Column 2 gets a text box; columns 1 and 3 get lists, whose start index comes from the model.
void AprsSettingsDialog::OpenFilterEditor(int row, int column) {
    QWidget* editor = nullptr;
    if (column == 2) {
        auto* text = new QLineEdit(Q(model_.FilterCell(row, 2)));
        text->setObjectName("Text3");
        text->setProperty(kHelpKeyProperty, "CallSign");
        text->setMaxLength(kAprsCallSignBytes);
        // The text box itself is the context object, so the connection ends with the editor. The
        // limit by the model comes on top of setMaxLength, which counts characters.
        QObject::connect(text, &QLineEdit::textEdited, text, [this, text](const QString& typed) {
            SetTextKeepingCursor(*text, Q16(model_.LimitCallSign(U16(typed))));
        });
        text->selectAll();
        editor = text;
    } else {
        auto* list = new QComboBox;
        list->setObjectName(column == 1 ? "ComboBox4" : "ComboBox5");
        list->setProperty(kHelpKeyProperty, column == 1 ? "Receive Allow" : "SSID");
        if (column == 1) {
            for (const char* item : AprsSettingsModel::AllowItems()) list->addItem(item);
        } else {
            for (const std::string& item : model_.SsidItems()) list->addItem(Q(item));
        }
        list->setCurrentIndex(model_.EditorPosition(row, column));
        editor = list;
    }
    watchers_.push_back(new FocusAndEnter(
        *editor, [this] { CommitFilterEditor(); }, [this] { FilterEditorEnter(); }));
    editor_ = editor;
    // The table becomes the editor's owner here, so the editor is created without a parent.
    grid_->setCellWidget(row - 1, column - 1, editor);
    // Taking the focus comes last, when the watcher is in place and editor_ is set, so that
    // leaving the editor at any later moment finds something to commit.
    editor->setFocus();
}

// Safe to call with no editor open, when it does nothing. The widget's type tells the callsign box
// from the lists, and editColumn_ tells the two lists apart. Refresh at the end puts the stored
// value into the cell's text.
void AprsSettingsDialog::CommitFilterEditor() {
    QWidget* editor = editor_;
    if (editor == nullptr) return;
    editor_ = nullptr;
    if (auto* text = qobject_cast<QLineEdit*>(editor)) {
        model_.CommitCallSign(editRow_, U16(text->text()));
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (editColumn_ == 1) model_.CommitAllow(editRow_, list->currentIndex());
        if (editColumn_ == 3) model_.CommitSsid(editRow_, list->currentIndex());
    }
    // Hiding moves the focus away; editor_ is already cleared, so that commits nothing twice.
    editor->hide();
    // Qt deletes the removed widget later, not within this call. That is needed because the call
    // can come from the editor's own focus event, which is still being handled.
    grid_->removeCellWidget(editRow_ - 1, editColumn_ - 1);
    Refresh();
}

void AprsSettingsDialog::FilterEditorEnter() {
    // The editor stays; the current cell moves, and the next click opens its editor.
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    // editColumn_ counts from 1 and `column` from 0, so the callsign column is 2 in the one and 1
    // in the other.
    const bool emptyText = editColumn_ == 2 && qobject_cast<QLineEdit*>(editor_) != nullptr &&
                           qobject_cast<QLineEdit*>(editor_)->text().isEmpty();
    if (emptyText || column >= 2) {
        // An empty callsign, and the last column: column 1 of the next row (32 → 1).
        grid_->setCurrentCell((row + 1) % kAprsFilterRows, emptyText ? column : 0);
    } else {
        // Moves on within the row, from the first column to the callsign or from a filled callsign
        // to the last column. The step starts at the current cell, not the edited one, so pressing
        // Enter again goes further while the editor stays.
        grid_->setCurrentCell(row, column + 1);
    }
}

void AprsSettingsDialog::Ok() {
    // Committing first lets the model judge and store the value still held by an open cell editor.
    CommitFilterEditor();
    const AprsSettingsModel::OkResult result = model_.Ok();
    Refresh();
    // On refusal the window stays open, with the message shown before the focus moves to the box
    // concerned. The null test covers a result that names no box of this window.
    if (!result.stored) {
        services_.notifier.Show(U8(Caption(result.textId)));
        if (QLineEdit* b = box(result.box)) b->setFocus();
        return;
    }
    accept();
}

}  // namespace k230r

/*
 * Builds the five-tone settings dialog over a model: decode and encode groups, an information
 * area, two PTT ID frames and a grid of codes. Edits go straight into the model, and what the
 * model changes itself is shown again by ShowAll or a smaller refresh. Grid cells are edited
 * through hooks that join a Qt delegate to the editor the grid model holds open; that editor is
 * closed on scrolling and before another cell, a special call or OK. ShowAll touches widgets from
 * all the Build functions, so these must run first. On closing, flags cut late focus and editor
 * events off from the model.
 */
#include "ui/settings/five_tone_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "settings/fivetone/five_tone_codes.h"
#include "settings/fivetone/five_tone_lists.h"
#include "ui/core/prepare_dialog.h"
#include "ui/editors/key_filter.h"
#include "ui/settings/five_tone_special_dialog.h"
#include "ui/settings/five_tone_user_standard_dialog.h"

namespace k230r {

namespace {

constexpr int kGridHeight = 4500;  // twips
constexpr int kInfoWidth = 2800;   // twips

FilteredKey DigitKey(char32_t key) { return FilterKey(KeyFilterKind::Digits, key); }
FilteredKey HexKey(char32_t key) { return FilterKey(KeyFilterKind::Hex, key); }

QString InfoText(const std::string& text) {
    QString shown = Q(text);
    shown.replace("\r\n", "\n");
    return shown;
}

// An unchanged box is left alone, so its cursor and selection survive a refresh. setText does not
// raise textEdited, so nothing goes back to the model.
void SetBoxText(QLineEdit& box, const std::string& text) {
    const QString shown = Q(text);
    if (box.text() != shown) box.setText(shown);
}

// currentIndexChanged also fires for changes made by the program. Without the blocker a refresh
// would reach the model as if the user had chosen.
void SetPosition(QComboBox& box, int position) {
    if (box.currentIndex() == position) return;
    const QSignalBlocker quiet(&box);
    box.setCurrentIndex(position);
}

// The first item added to an empty list becomes current and raises the signal, so the list is
// filled here, before the caller connects to it.
QComboBox& ListBox(const std::vector<std::string>& items, const QString& name, QWidget& parent) {
    auto* box = new QComboBox(&parent);
    box->setObjectName(name);
    for (const std::string& item : items) box->addItem(Q(item));
    return *box;
}

}  // namespace

FiveToneDialog::FiveToneDialog(FiveToneModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model),
      services_(services) {
    setObjectName("Frm5Tone");
    setWindowTitle(Option(60052));
    // The callback writes to info_, which is created further down, so no choice may be reported
    // before then.
    view_ = new SettingsFormView(model_.form(), services.texts, [this](int list, int position) {
        model_.Choose(list, position);
        info_->setPlainText(InfoText(model_.InfoText()));
    }, this);

    // Frame23: everything but OK and Cancel, in a scroll area for screens the window does not fit.
    auto* content = new QWidget;
    content->setObjectName("Frame23");
    auto* columns = new QHBoxLayout(content);
    // The groups below are made without a parent. They get one when their layouts join the layout
    // of content, and the scroll area takes over content itself in setWidget.
    auto* left = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(&BuildDecodeGroup(), 0, Qt::AlignTop);
    top->addWidget(&BuildInformationArea(), 0, Qt::AlignTop);
    top->addStretch(1);
    left->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(&BuildEncodeGroup(), 0, Qt::AlignTop);
    auto* ptt = new QVBoxLayout;
    ptt->addWidget(&BuildPttIdFrame(0));
    ptt->addWidget(&BuildPttIdFrame(1));
    ptt->addStretch(1);
    middle->addLayout(ptt);
    middle->addStretch(1);
    left->addLayout(middle);
    left->addWidget(&BuildGrid(), 1);
    columns->addLayout(left, 1);
    info_ = new QPlainTextEdit(content);
    info_->setObjectName("Text1");
    info_->setReadOnly(true);
    info_->setLineWrapMode(QPlainTextEdit::NoWrap);
    info_->setMinimumWidth(TwipsToPixels(kInfoWidth));
    // The information text may grow from 2800 twips to about 4200. The product is taken before the
    // halving, so little is lost to integer division.
    info_->setMaximumWidth(TwipsToPixels(kInfoWidth) * 3 / 2);
    columns->addWidget(info_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("HScroll1");
    scroll_->setWidget(content);
    // Lets content grow with the window; scroll bars appear only once the window is smaller than
    // content can shrink to.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    auto* buttonRow = new QHBoxLayout;
    // Slot 0 is the button in the bottom row. Slots 1 and 2 were filled by BuildPttIdFrame for the
    // frames 0 and 1.
    special_[0] = new QPushButton(Option(60062), this);
    special_[0]->setObjectName("Command1");
    buttonRow->addWidget(special_[0]);
    auto* userStandard = new QPushButton(Q(services.texts.GetLangText(3104, "OTHER")), this);
    userStandard->setObjectName("Command4");
    userStandard->setVisible(false);
    QObject::connect(userStandard, &QPushButton::clicked, this, [this] { OpenUserStandard(); });
    buttonRow->addWidget(userStandard);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    // Neither button answers Enter: Enter belongs to the boxes and the grid.
    LeaveEnterToControls(buttons);
    buttonRow->addLayout(buttons.row, 1);
    layout->addLayout(buttonRow);
    PrepareDialog(*this, services, "Frm5ToneSetting");

    // The slot number is the target handed to Special. All three slots must be filled by now, and
    // each lambda keeps its own copy of the number.
    for (int target = 0; target < 3; ++target) {
        QObject::connect(special_[static_cast<std::size_t>(target)], &QPushButton::clicked, this,
                         [this, target] { Special(target); });
    }
    // The opener can ignore the target, because Special has already passed it to the model through
    // PrepareSpecialCall.
    SetComposer([this](int) { OpenComposer(); });
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    ShowAll();

    // As large as the content wants, within the screen: the scroll bars take the rest.
    content->adjustSize();
    // Adds to the content what surrounds it: side margins, button row, spacings and a few spare
    // pixels. With margins of 9, a spacing of 6 and a button 24 high, that is 2 * 9 + 4 = 22
    // across and 24 + 18 + 18 + 4 = 64 down.
    const QSize wanted = content->sizeHint() + QSize(2 * layout->contentsMargins().left() + 4,
                                                     ok_->sizeHint().height() + 3 * layout->spacing() +
                                                         2 * layout->contentsMargins().top() + 4);
    // The dialog has not been shown yet, so the parent, if there is one, decides which screen
    // counts.
    const QSize room = ScreenRoom(parent != nullptr ? *parent : *this);
    resize(std::min(wanted.width(), room.width()), std::min(wanted.height(), room.height()));
}

// Qt deletes the child widgets after this body, so the delegate is still there to be switched off.
// This also covers a dialog destroyed without passing through done.
FiveToneDialog::~FiveToneDialog() {
    closing_ = true;
    delegate_->live = false;
}

QString FiveToneDialog::Option(long id) const { return Q(services_.texts.GetLangTextNoFallBack(id, "OPTION")); }

// Puts a list of the form and its caption in the next free row. The list number serves both the
// view and labels_, so it must lie within that array. rowCount is read once, before adding raises
// it: after the self ID in row 0 the first list goes to row 1, and in an empty grid it goes to row
// 1 too.
QLabel& FiveToneDialog::AddRow(QGridLayout& grid, QWidget& parent, int list, const QString& caption, const QString& name) {
    QComboBox& box = view_->MakeCombo(list, parent);
    box.installEventFilter(this);
    auto* label = new QLabel(caption, &parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(&box);
    labels_[static_cast<std::size_t>(list)] = label;
    const int row = grid.rowCount();
    grid.addWidget(label, row, 0);
    grid.addWidget(&box, row, 1);
    return *label;
}

QWidget& FiveToneDialog::BuildDecodeGroup() {
    auto* frame = new QGroupBox("Decode");
    frame->setObjectName("Frame4");
    auto* grid = new QGridLayout(frame);
    selfId_ = new QLineEdit(frame);
    selfId_->setObjectName("Text2");
    selfId_->setProperty(kHelpKeyProperty, "Self ID");
    InstallKeyFilter(*selfId_, DigitKey, kSelfIdKeys);
    selfId_->installEventFilter(this);
    // Each keystroke is passed on as it stands; the model finishes the text only when the box is
    // left or OK is pressed.
    QObject::connect(selfId_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetSelfIdText(U8(text)); });
    auto* selfLabel = new QLabel(Option(60072), frame);
    selfLabel->setObjectName("Label5_0");
    selfLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selfLabel->setBuddy(selfId_);
    grid->addWidget(selfLabel, 0, 0);
    grid->addWidget(selfId_, 0, 1);
    AddRow(*grid, *frame, k5ToneDecodeStandard, Q(services_.texts.GetLangText(3004, "OTHER")), "Label5_1");
    AddRow(*grid, *frame, k5ToneDecodeResponse, Option(60070), "Label5_2");
    AddRow(*grid, *frame, k5ToneDecodeToneTime, Option(60071), "Label5_3");
    AddRow(*grid, *frame, k5ToneDecodeTime, Option(60315), "Label5_11");
    auto* flagsLabel = new QLabel(Option(60317), frame);
    flagsLabel->setObjectName("Label5_13");
    flagsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* flagRow = new QHBoxLayout;
    for (int bit = 0; bit < kDecodeFlags; ++bit) {
        auto* box = new QCheckBox(frame);
        box->setObjectName(QString("CheckBox1_%1").arg(bit));
        // toggled fires for setChecked as well as for clicks, which is why ShowAll blocks the
        // signals of these boxes while it sets them.
        QObject::connect(box, &QCheckBox::toggled, this, [this, bit](bool on) { model_.SetDecodeFlag(bit, on); });
        flags_[static_cast<std::size_t>(bit)] = box;
        flagRow->addWidget(box);
    }
    flagRow->addStretch(1);
    const int row = grid->rowCount();
    grid->addWidget(flagsLabel, row, 0);
    grid->addLayout(flagRow, row, 1);
    return *frame;
}

QWidget& FiveToneDialog::BuildInformationArea() {
    informationArea_ = new FiveToneInfoArea(model_.info(), services_);
    return *informationArea_;
}

QWidget& FiveToneDialog::BuildEncodeGroup() {
    auto* frame = new QGroupBox("Encode");
    frame->setObjectName("Frame5");
    auto* grid = new QGridLayout(frame);
    // The order of this table is the order of the rows on screen.
    const struct {
        int list;
        long caption;
    } rows[] = {{k5TonePretime, 60081},  {k5ToneResetTime, 60307}, {k5ToneTimeLapse, 60308}, {k5TonePauseTime, 60309},
                {k5ToneFirstDelay, 60310}, {k5ToneStopTime, 60311}, {k5ToneStopCode, 60314},  {k5ToneFirstDelayAfterStop, 60316}};
    for (const auto& r : rows) AddRow(*grid, *frame, r.list, Option(r.caption), QString("Label5_%1").arg(r.list));
    sideTone_ = new QCheckBox(Option(60312), frame);
    sideTone_->setObjectName("Check1");
    sideTone_->setProperty(kHelpKeyProperty, "Side Tone");
    QObject::connect(sideTone_, &QCheckBox::toggled, this, [this](bool on) { model_.SetSideTone(on); });
    encodeFlag_ = new QCheckBox(Option(60319), frame);
    encodeFlag_->setObjectName("Check2");
    encodeFlag_->setProperty(kHelpKeyProperty, "Side Tone");
    QObject::connect(encodeFlag_, &QCheckBox::toggled, this, [this](bool on) { model_.SetEncodeFlag(on); });
    grid->addWidget(sideTone_, grid->rowCount(), 1);
    grid->addWidget(encodeFlag_, grid->rowCount(), 1);
    return *frame;
}

// Builds the frame for the starting code (0) or the ending code (1). The same index selects the
// code in the model and the widgets in the ptt arrays, which ShowAll and eventFilter use later.
QWidget& FiveToneDialog::BuildPttIdFrame(int i) {
    auto* frame = new QGroupBox(Option(i == 0 ? 60302 : 60303));
    frame->setObjectName(QString("Frame1_%1").arg(i));
    frame->setProperty(kHelpKeyProperty, i == 0 ? "PTT ID Starting" : "PTT ID Ending");
    auto* grid = new QGridLayout(frame);
    auto* label = new QLabel(Option(60079), frame);
    label->setObjectName(QString("Label2_%1").arg(i));
    auto* code = new QLineEdit(frame);
    code->setObjectName(QString("Text4_%1").arg(i));
    InstallKeyFilter(*code, HexKey, kPttIdCodeKeys);
    code->installEventFilter(this);
    QObject::connect(code, &QLineEdit::textEdited, this, [this, i](const QString& text) { model_.SetPttCodeText(i, U8(text)); });
    QComboBox& standard = ListBox(model_.Standards(), QString("ComboBox4_%1").arg(i), *frame);
    QComboBox& length = ListBox(model_.Lengths(), QString("ComboBox5_%1").arg(i), *frame);
    // A new standard can bring another length with it, so the length list is set from the model,
    // quietly, and the information text is rebuilt. The handler uses pttLength_, which is filled
    // below; the lists already have their items, so no signal comes in between.
    QObject::connect(&standard, &QComboBox::currentIndexChanged, this, [this, i](int position) {
        model_.ChoosePttStandard(i, position);
        SetPosition(*pttLength_[static_cast<std::size_t>(i)], model_.PttLength(i));
        info_->setPlainText(InfoText(model_.InfoText()));
    });
    QObject::connect(&length, &QComboBox::currentIndexChanged, this, [this, i](int position) { model_.ChoosePttLength(i, position); });
    auto* special = new QPushButton(Option(60062), frame);
    special->setObjectName(i == 0 ? "Command2" : "Command3");
    special_[static_cast<std::size_t>(i + 1)] = special;
    grid->addWidget(label, 0, 0);
    grid->addWidget(code, 0, 1, 1, 3);
    grid->addWidget(&standard, 1, 1);
    grid->addWidget(&length, 1, 2);
    grid->addWidget(special, 1, 3);
    grid->setColumnStretch(1, 1);
    pttCode_[static_cast<std::size_t>(i)] = code;
    pttStandard_[static_cast<std::size_t>(i)] = &standard;
    pttLength_[static_cast<std::size_t>(i)] = &length;
    return *frame;
}

QWidget& FiveToneDialog::BuildGrid() {
    const SettingsGridLayout layout = Init5ToneGrid();
    QStringList titles;
    for (long id : layout.titleIds) titles << Option(id);
    gridModel_ = new SettingsGridModel(model_.grid(), layout, titles, this);
    CellEditorHooks hooks;
    // The column alone decides the editor: 2 and 5 take typed text, each with its own key filter
    // and rule, while 3 and 4 offer the lists of the grid model. Any other column gets the default
    // spec.
    hooks.spec = [this](int, int col) {
        CellEditorSpec spec;
        switch (col) {
            case 2:
                spec.kind = CellEditorSpec::Kind::Text;
                spec.rule = CellTextRule{kFiveToneCodeKeys, ToneCodeKey};
                spec.keys = HexKey;
                spec.objectName = "Text3";
                break;
            case 3:
                spec.kind = CellEditorSpec::Kind::List;
                spec.items = model_.grid().Standards();
                spec.objectName = "ComboBox2";
                break;
            case 4:
                spec.kind = CellEditorSpec::Kind::List;
                spec.items = model_.grid().Lengths();
                spec.objectName = "ComboBox3";
                break;
            case 5:
                spec.kind = CellEditorSpec::Kind::Text;
                spec.rule = CellTextRule{kEncodeNameKeys, NameKey};
                spec.keys = EncodeNameKey;
                spec.objectName = "Text6";
                break;
            default: break;
        }
        return spec;
    };
    // The text and position of the open editor live in the grid model. The widget starts from them
    // and reports each change back, so commit has only to close the editor there and refresh the
    // cells.
    hooks.text = [this] { return Q(model_.grid().EditorText()); };
    hooks.position = [this] { return model_.grid().EditorPosition(); };
    hooks.textEdited = [this](const QString& text) { model_.grid().SetEditorText(U8(text)); };
    // Both list columns report here, so the editor the model holds open tells which one was meant.
    // Only a new standard rebuilds the information text and the cells at once; a length shows in
    // the cells at the next refresh.
    hooks.chosen = [this](int position) {
        if (model_.grid().OpenEditor() == EncodeGridModel::Editor::Standard) {
            model_.grid().ChooseStandard(position);
            info_->setPlainText(InfoText(model_.InfoText()));
            gridModel_->Refresh();
        } else {
            model_.grid().ChooseLength(position);
        }
    };
    hooks.commit = [this] {
        model_.grid().Close();
        gridModel_->Refresh();
    };
    // Enter moves the grid's current cell; the editor stays open where it is.
    hooks.enter = [this] {
        const QModelIndex current = grid_->currentIndex();
        const EncodeCell at{SettingsGridModel::PlainRow(current), SettingsGridModel::PlainCol(current)};
        // The model decides where Enter leads. A column below 1 means there is nowhere to go, and
        // then the current cell stays.
        const EncodeCell next = model_.grid().PressEnter(at);
        const QModelIndex target = next.col >= 1 ? gridModel_->At(next.row, next.col) : QModelIndex();
        if (!target.isValid()) return;
        {
            // The view answers a change of the current cell by closing the open editor. Blocking
            // the signal keeps the editor open, but the view then does not learn of the move,
            // hence the repaint below.
            const QSignalBlocker quiet(grid_->selectionModel());
            grid_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        }
        grid_->viewport()->update();
    };
    delegate_ = new CellEditorDelegate(std::move(hooks), this);
    grid_ = new SettingsGridView(*gridModel_, *delegate_);
    grid_->setObjectName("MSHFlexGrid1");
    grid_->setMinimumHeight(TwipsToPixels(kGridHeight));
    QObject::connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { OpenCell(index); });
    // Moving either scroll bar closes an open editor, so it does not stay behind while its cell
    // moves away.
    const auto scrolled = [this] {
        if (delegate_->OpenEditor() != nullptr) grid_->CloseOpenEditor(true);
    };
    QObject::connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    QObject::connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    return *grid_;
}

// Opens the editor of a double-clicked cell. The previous editor is closed first, because the grid
// model tracks one open editor and its text belongs to the old cell.
void FiveToneDialog::OpenCell(const QModelIndex& index) {
    if (!index.isValid()) return;
    grid_->CloseOpenEditor(true);
    // Handed over as a function, so the model asks only when it needs to. Any answer but OK counts
    // as no.
    const std::function<bool()> confirm = [this] {
        return services_.notifier.Show("Reset Special Call of this channel,OK or Not?", MsgButtons::OkCancel,
                                       MsgIcon::Question) == MsgAnswer::Ok;
    };
    const EncodeCell cell{SettingsGridModel::PlainRow(index), SettingsGridModel::PlainCol(index)};
    // The model must open the cell before the view does, since the hooks take text and position
    // from it. The refresh comes before the test for None, so whatever Open changed shows even
    // when no editor follows.
    const EncodeGridModel::Editor opened = model_.grid().Open(cell, confirm);
    gridModel_->Refresh();
    if (opened == EncodeGridModel::Editor::None) return;
    grid_->edit(index);
    if (QWidget* editor = delegate_->OpenEditor()) editor->setFocus(Qt::MouseFocusReason);
}

// An empty function switches all three special call buttons off, any other switches them on. Every
// slot of special_ is dereferenced, so the buttons must exist by then.
void FiveToneDialog::SetComposer(std::function<void(int target)> open) {
    composer_ = std::move(open);
    for (QPushButton* button : special_) button->setEnabled(static_cast<bool>(composer_));
}

// The open cell is closed first, so that the model prepares the call from finished cells. ShowAll
// follows however the composer was closed.
void FiveToneDialog::Special(int target) {
    if (!composer_) return;
    grid_->CloseOpenEditor(true);
    model_.PrepareSpecialCall(target);
    composer_(target);
    ShowAll();
}

void FiveToneDialog::OpenComposer() {
    const QModelIndex current = grid_->currentIndex();
    // Without a current cell the composer works on row 0. The dialog is declared after its model
    // and so is destroyed before it, which the reference it was given requires.
    SpecialCallModel composer(model_, current.isValid() ? SettingsGridModel::PlainRow(current) : 0, services_.texts);
    FiveToneSpecialDialog dialog(composer, services_, this);
    if (drive) {
        drive(dialog);
    } else {
        dialog.exec();
    }
}

void FiveToneDialog::OpenUserStandard() {
    {
        // The block ends the dialog and its model before the information text is built from the
        // working data, so the text reflects their final state.
        UserStandardModel standard(model_.work());
        FiveToneUserStandardDialog dialog(standard, services_, this);
        if (drive) {
            drive(dialog);
        } else {
            dialog.exec();
        }
    }
    info_->setPlainText(InfoText(Show5ToneStandardTable(model_.form().Text(k5ToneDecodeStandard), model_.work(), services_.texts)));
}

// Writes the whole state of the model into the widgets without any of it coming back as an edit:
// the check boxes are blocked here, SetPosition blocks the lists, and SetBoxText raises no
// textEdited. It is therefore free to run in the middle of other handlers.
void FiveToneDialog::ShowAll() {
    view_->Sync();
    informationArea_->ShowAll();
    SetBoxText(*selfId_, model_.SelfIdText());
    for (int bit = 0; bit < kDecodeFlags; ++bit) {
        const QSignalBlocker quiet(flags_[static_cast<std::size_t>(bit)]);
        flags_[static_cast<std::size_t>(bit)]->setChecked(model_.DecodeFlag(bit));
    }
    {
        const QSignalBlocker quiet(sideTone_);
        sideTone_->setChecked(model_.SideTone());
    }
    {
        const QSignalBlocker quiet(encodeFlag_);
        encodeFlag_->setChecked(model_.EncodeFlag());
    }
    for (int i = 0; i < 2; ++i) {
        SetBoxText(*pttCode_[static_cast<std::size_t>(i)], model_.PttCodeText(i));
        SetPosition(*pttStandard_[static_cast<std::size_t>(i)], model_.PttStandard(i));
        SetPosition(*pttLength_[static_cast<std::size_t>(i)], model_.PttLength(i));
    }
    info_->setPlainText(InfoText(model_.InfoText()));
    gridModel_->Refresh();
}

bool FiveToneDialog::eventFilter(QObject* watched, QEvent* event) {
    if (closing_) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit != nullptr && event->type() == QEvent::FocusIn) {
        // After the click that brought the focus, which would place the cursor.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving the self ID refreshes the whole window, while leaving a PTT ID code refreshes
        // only its own box and the grid.
        if (watched == selfId_) {
            model_.LeaveSelfId();
            ShowAll();
        }
        for (int i = 0; i < 2; ++i) {
            if (watched != pttCode_[static_cast<std::size_t>(i)]) continue;
            model_.LeavePttCode(i);
            SetBoxText(*pttCode_[static_cast<std::size_t>(i)], model_.PttCodeText(i));
            gridModel_->Refresh();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FiveToneDialog::Ok() {
    // Closes the cell being edited before the model stores, so its text is not left out.
    grid_->CloseOpenEditor(true);
    // A box still being typed into is completed first, as leaving it would.
    if (selfId_->hasFocus()) {
        model_.LeaveSelfId();
        ShowAll();
    }
    for (int i = 0; i < 2; ++i) {
        // The box is not rewritten here: if storing succeeds the window closes, and if it fails
        // ShowAll shows the finished text.
        if (pttCode_[static_cast<std::size_t>(i)]->hasFocus()) model_.LeavePttCode(i);
    }
    const FiveToneOkResult result = model_.Ok();
    if (!result.stored) {
        ShowAll();
        // A message number of 0 means the model has nothing to say; the dialog then stays open
        // without a message.
        if (result.messageId != 0) services_.notifier.Show(services_.texts.GetLangText(result.messageId, "OTHER"));
        return;
    }
    accept();
}

// accept and reject both end here, and the window's close button comes through reject. The flags
// must be set before QDialog::done hides the window, because hiding takes the focus away and the
// FocusOut would change the model once more. Nothing sets them back, so a dialog object serves for
// one showing.
void FiveToneDialog::done(int result) {
    // What the editors do as they close goes nowhere now: OK has stored, Cancel drops.
    closing_ = true;
    delegate_->live = false;
    QDialog::done(result);
}

}  // namespace k230r

/*
 * Builds the 2-tone window and ties its controls to a TwoToneModel. Edits go to the model as they
 * are made, and OK calls its Ok() before the window closes. Each grid is a trio of grid model,
 * delegate and view, and the delegate's hooks carry text and commits between the open editor and
 * the plain table. The encode grid opens an editor whenever its current cell changes, while the
 * decode grid waits for a double-click or Enter. Closing the window first silences both delegates,
 * so that editors torn down with it report nothing.
 */
#include "ui/settings/two_tone_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// The grids' sizes as designed, in twips.
constexpr int kEncodeGridWidth = 4815;
// TwipsToPixels() takes 15 twips to a pixel, so 9135 becomes 609 pixels and the 4095 height below
// becomes 273.
constexpr int kDecodeGridWidth = 9135;
constexpr int kGridHeight = 4095;

}  // namespace

// The order of the steps matters. The form view has to exist before the tabs, whose builders ask
// it for their combo boxes, and Sync() comes after those boxes are made.
TwoToneDialog::TwoToneDialog(TwoToneModel& model, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model),
      services_(services) {
    setObjectName("Frm2Tone");
    setWindowTitle(Caption(60051));
    view_ = new SettingsFormView(model_.form(), services.texts, [this](int list, int position) { model_.Choose(list, position); },
                                 this);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(&BuildGeneralTab(), Caption(60043));
    tabs_->addTab(&BuildDecodeValuesTab(), Caption(60044));
    tabs_->addTab(&BuildDecodeTab(), Caption(60044));
    // The decode-wide values are filled and stored, never shown.
    tabs_->setTabVisible(1, false);
    tabs_->setCurrentIndex(0);
    layout->addWidget(tabs_);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    // Neither button answers Enter: Enter belongs to the grids.
    LeaveEnterToControls(buttons);
    layout->addLayout(buttons.row);
    PrepareDialog(*this, services, "Frm2ToneSetting");

    // Connected only once all tabs are built: the slot uses both grids, and adding the first tab
    // to a QTabWidget already changes its current index.
    QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this] { CommitOpenEditors(); });
    QObject::connect(ok_, &QPushButton::clicked, this, [this] {
        model_.Ok();
        accept();
    });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    view_->Sync();
    // The hint depends on the tabs and the button row, so the size is fixed after everything is in
    // the layout.
    setFixedSize(sizeHint());
}

// Covers a dialog destroyed without passing through done(). The delegates are children of the
// dialog and still exist here, but their hooks use its members, which are gone by the time the
// base class deletes the editors.
TwoToneDialog::~TwoToneDialog() {
    encodeDelegate_->live = false;
    decodeDelegate_->live = false;
}

QString TwoToneDialog::Caption(long id) const { return Q(services_.texts.GetLangTextNoFallBack(id, "OPTION")); }

// Places the timing lists to the left of the encode grid. A list's number serves as its form row,
// its index in labels_ and its row in the layout, so these must stay in step. The side tone box
// takes the row after the last list, and the row below that stretches to keep the lists at the
// top.
QWidget& TwoToneDialog::BuildGeneralTab() {
    auto* page = new QWidget;
    page->setObjectName("Tab0");
    auto* row = new QHBoxLayout(page);
    auto* lists = new QGridLayout;
    for (int i = kTone1List; i <= kResetTimeList; ++i) {
        QComboBox& box = view_->MakeCombo(i, *page);
        auto* label = new QLabel(Caption(model_.form().Row(i).labelId), page);
        label->setObjectName(QString("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(&box);
        labels_[static_cast<std::size_t>(i)] = label;
        lists->addWidget(label, i, 0);
        lists->addWidget(&box, i, 1);
    }
    sideTone_ = new QCheckBox(Caption(60312), page);
    sideTone_->setObjectName("Check1");
    sideTone_->setProperty(kHelpKeyProperty, "Side Tone");
    // Set before the signal is connected, so that showing the stored state does not count as an
    // edit.
    sideTone_->setChecked(model_.SideTone());
    QObject::connect(sideTone_, &QCheckBox::toggled, this, [this](bool ticked) { model_.SetSideTone(ticked); });
    lists->addWidget(sideTone_, kResetTimeList + 1, 1);
    lists->setRowStretch(kResetTimeList + 2, 1);
    row->addLayout(lists);

    TwoToneEncodeTable& table = model_.encode();
    const SettingsGridLayout layout = TwoToneEncodeTable::Layout();
    QStringList titles;
    for (long id : layout.titleIds) titles << Caption(id);
    encodeModel_ = new SettingsGridModel(table, layout, titles, this);
    CellEditorHooks hooks;
    // Columns count from 1 here, so column 3, the name, is column 2 of the Qt model.
    hooks.spec = [](int, int col) {
        CellEditorSpec spec;
        spec.kind = CellEditorSpec::Kind::Text;
        spec.rule = col == 3 ? kNameCellRule : kToneCellRule;
        spec.objectName = col == 3 ? "Text3" : "Text1";
        return spec;
    };
    hooks.text = [this] { return QString::fromStdU16String(model_.encode().EditorText()); };
    hooks.textEdited = [this](const QString& text) { model_.encode().SetEditorText(text.toStdU16String()); };
    hooks.commit = [this] {
        model_.encode().Commit();
        model_.encode().Hide();
        encodeModel_->Refresh();
    };
    // Moving the current cell fires currentChanged, which leads to EnterEncodeCell() and opens the
    // editor of the next cell.
    hooks.enter = [this] {
        const GridCell next = model_.encode().PressEnter();
        encodeModel_->Refresh();
        encodeGrid_->setCurrentIndex(encodeModel_->At(next.row, next.col));
    };
    encodeDelegate_ = new CellEditorDelegate(std::move(hooks), this);
    encodeGrid_ = new SettingsGridView(*encodeModel_, *encodeDelegate_, page);
    encodeGrid_->setObjectName("MSHFlexGrid1");
    encodeGrid_->setMinimumSize(std::max(encodeGrid_->minimumWidth(), TwipsToPixels(kEncodeGridWidth)),
                                TwipsToPixels(kGridHeight));
    QObject::connect(encodeGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& current) { EnterEncodeCell(current); });
    // A click on the cell that is already current fires no currentChanged, so this reopens its
    // editor. When the press did change the cell, the editor is already open by now, and the test
    // keeps the cell from being entered twice.
    QObject::connect(encodeGrid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (encodeDelegate_->OpenEditor() == nullptr) EnterEncodeCell(index);
    });
    // Scrolling with the tone editor open tells the table first, then closes the box without
    // writing it back through the commit hook. In any other editor state the scroll changes
    // nothing here.
    QObject::connect(encodeGrid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (model_.encode().OpenEditor() != TwoToneEncodeTable::Editor::Tone) return;
        model_.encode().Scrolled();
        encodeModel_->Refresh();
        encodeGrid_->CloseOpenEditor(false);
    });
    row->addWidget(encodeGrid_, 1);
    return *page;
}

QWidget& TwoToneDialog::BuildDecodeValuesTab() {
    auto* page = new QWidget;
    page->setObjectName("Tab1");
    auto* grid = new QGridLayout(page);
    QComboBox& response = view_->MakeCombo(kDecodeResponseList, *page);
    response.setObjectName("ComboBox2_0");
    auto* responseLabel = new QLabel(Caption(60050), page);
    responseLabel->setObjectName("Label2_0");
    labels_[kDecodeResponseList] = responseLabel;
    grid->addWidget(responseLabel, 0, 0);
    grid->addWidget(&response, 0, 1);
    for (int box = 0; box < 2; ++box) {
        auto* label = new QLabel(Caption(box == 0 ? 60054 : 60055), page);
        label->setObjectName(QString("Label3_%1").arg(box));
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString("Text2_%1").arg(box));
        auto* rule = new CellTextValidator(kToneCellRule, edit);
        const QString text = Q(model_.DecodeToneText(box));
        // The validator measures the next edit against the text it was last given, so it must be
        // told of every text set from code, here and when the box is left.
        rule->Reset(text);
        edit->setText(text);
        edit->setValidator(rule);
        QObject::connect(edit, &QLineEdit::textEdited, this,
                         [this, box](const QString& typed) { model_.SetDecodeToneText(box, U8(typed)); });
        // Once the model has dealt with the box being left, the box is refilled from it and shows
        // what the model holds. setText() does not fire textEdited, so this is not taken for
        // typing.
        QObject::connect(edit, &QLineEdit::editingFinished, this, [this, box, edit, rule] {
            model_.LeaveDecodeToneBox(box);
            const QString left = Q(model_.DecodeToneText(box));
            rule->Reset(left);
            edit->setText(left);
        });
        decodeTones_[static_cast<std::size_t>(box)] = edit;
        grid->addWidget(label, box + 1, 0);
        grid->addWidget(edit, box + 1, 1);
    }
    grid->setRowStretch(3, 1);
    return *page;
}

QWidget& TwoToneDialog::BuildDecodeTab() {
    auto* page = new QWidget;
    page->setObjectName("Tab2");
    auto* box = new QVBoxLayout(page);
    TwoToneDecodeTable& table = model_.decode();
    const SettingsGridLayout layout = TwoToneDecodeTable::Layout();
    QStringList titles;
    for (long id : layout.titleIds) titles << Caption(id);
    decodeModel_ = new SettingsGridModel(table, layout, titles, this);
    CellEditorHooks hooks;
    // Column 3 gets a drop-down list, column 4 the name rule and the others the tone rule. The
    // tone boxes are numbered on from the hidden tab's Text2_0 and Text2_1: column 1 gives Text2_2
    // and column 2 gives Text2_3.
    hooks.spec = [this](int, int col) {
        CellEditorSpec spec;
        if (col == 3) {
            spec.kind = CellEditorSpec::Kind::List;
            spec.items = model_.decode().Responses();
            spec.objectName = "ComboBox2_1";
            return spec;
        }
        spec.kind = CellEditorSpec::Kind::Text;
        spec.rule = col == 4 ? kNameCellRule : kToneCellRule;
        spec.objectName = col == 4 ? "Text4" : QString("Text2_%1").arg(col + 1);
        return spec;
    };
    hooks.text = [this] { return QString::fromStdU16String(model_.decode().EditorText()); };
    hooks.position = [this] { return model_.decode().ResponsePosition(); };
    hooks.textEdited = [this](const QString& text) { model_.decode().SetEditorText(text.toStdU16String()); };
    hooks.chosen = [this](int position) { model_.decode().SetResponsePosition(position); };
    hooks.commit = [this] {
        model_.decode().Commit();
        decodeModel_->Refresh();
    };
    // Enter gives the focus back to the grid, which writes the editor back.
    hooks.enter = [this] {
        decodeGrid_->CloseOpenEditor(true);
        decodeGrid_->setFocus(Qt::OtherFocusReason);
    };
    decodeDelegate_ = new CellEditorDelegate(std::move(hooks), this);
    decodeGrid_ = new SettingsGridView(*decodeModel_, *decodeDelegate_, page);
    decodeGrid_->setObjectName("MSHFlexGrid2");
    decodeGrid_->setMinimumSize(std::max(decodeGrid_->minimumWidth(), TwipsToPixels(kDecodeGridWidth)),
                                TwipsToPixels(kGridHeight));
    decodeGrid_->onEnterKey = [this] { OpenDecodeEditor(); };
    QObject::connect(decodeGrid_, &QAbstractItemView::doubleClicked, this, [this] { OpenDecodeEditor(); });
    box->addWidget(decodeGrid_);
    return *page;
}

// Enters a cell in the table, then opens its editor. The table may answer with a different cell
// than the one wanted, and the view follows it. That move fires currentChanged again at once, and
// moving_ stops the nested call. Enter() comes before edit() because the opening box takes its
// text from the table. Model index (0, 2) is plain cell (1, 3), and At(1, 3) leads back to it.
void TwoToneDialog::EnterEncodeCell(const QModelIndex& index) {
    if (moving_ || !index.isValid()) return;
    const GridCell wanted{SettingsGridModel::PlainRow(index), SettingsGridModel::PlainCol(index)};
    const GridCell at = model_.encode().Enter(wanted);
    encodeModel_->Refresh();
    const QModelIndex target = encodeModel_->At(at.row, at.col);
    if (at != wanted) {
        moving_ = true;
        encodeGrid_->setCurrentIndex(target);
        moving_ = false;
    }
    encodeGrid_->edit(target);
}

// Writes back an editor that is still open before Open() names the new cell: Commit() takes no
// cell, so it relies on the one the table remembers.
void TwoToneDialog::OpenDecodeEditor() {
    const QModelIndex current = decodeGrid_->currentIndex();
    if (!current.isValid()) return;
    decodeGrid_->CloseOpenEditor(true);
    const GridCell at =
        model_.decode().Open({SettingsGridModel::PlainRow(current), SettingsGridModel::PlainCol(current)});
    const QModelIndex target = decodeModel_->At(at.row, at.col);
    // No guard like moving_ is needed, as this dialog connects nothing to the decode grid's change
    // of current cell.
    if (target != current) decodeGrid_->setCurrentIndex(target);
    decodeGrid_->edit(target);
}

void TwoToneDialog::CommitOpenEditors() {
    encodeGrid_->CloseOpenEditor(true);
    decodeGrid_->CloseOpenEditor(true);
}

// OK, Cancel and the close box all end here. The delegates are switched off before the base class
// hides the window, because hiding takes the focus from an open editor and could make it commit.
void TwoToneDialog::done(int result) {
    // What the editors do as they close goes nowhere now: OK has stored, Cancel drops.
    encodeDelegate_->live = false;
    decodeDelegate_->live = false;
    QDialog::done(result);
}

}  // namespace k230r

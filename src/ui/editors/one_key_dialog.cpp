/*
 * Shows OneKeyModel's three grids on tabs and lets their cells be edited in place. For reading, a
 * Source per grid feeds a SettingsGridModel; edits return through the hooks of that grid's
 * CellEditorDelegate. The model has one current cell editor, shared by the three grids, so
 * OpenCell, a tab change and OK first save what is open. The model must have opened a cell before
 * the view starts editing it, because the hooks describe whatever editor() holds at that moment.
 */
#include "ui/editors/one_key_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/prepare_dialog.h"

namespace k230r {

namespace {

// The grids as designed, in twips.
constexpr int kGridWidth = 11535;
constexpr int kGridHeight = 5655;
// Indexed by grid number, which is also the tab number, so the order must stay that of the tabs.
const std::array<const char*, OneKeyModel::kGrids> kTabHelp{"AnalogQuickCall", "StateInformation", "HotKey"};

// The row count includes the title row. The widths are chosen before the loop below, which runs
// over the layout's columns. In the key grid they add up to 900 + 5 * 1100 + 5000 = 11400, just
// inside kGridWidth.
SettingsGridLayout LayoutOf(const OneKeyModel& model, int g) {
    SettingsGridLayout layout;
    layout.rows = OneKeyModel::RowCount(g) + 1;
    layout.titleColour = {0, 0, 0};
    layout.rowNumberColour = {0, 0, 0};
    switch (g) {
        case OneKeyModel::kQuickCallGrid: layout.widths = {600, 3000, 3000}; break;
        case OneKeyModel::kStateGrid: layout.widths = {600, 5000}; break;
        default: layout.widths = {900, 1100, 1100, 1100, 1100, 1100, 5000}; break;
    }
    for (int c = 0; c < layout.columns(); ++c) layout.listEntries.push_back(model.ListEntries(g, c));
    if (g == OneKeyModel::kKeyGrid) {
        layout.fitCells = true;  // the contacts' names and messages a key row shows
        // Rows count from 1, as row 0 holds the titles; the first entry of rowTitles therefore
        // belongs to row 1.
        for (int r = 1; r <= OneKeyModel::RowCount(g); ++r) layout.rowTitles.push_back(model.RowTitle(g, r));
    }
    return layout;
}

// The key filter of the text editor turns no character away; what stays of the typed text is
// decided by the model's SetText.
bool AnyKey(char16_t) { return true; }

}  // namespace

// Binds one grid number to the shared model, so that the grid model can ask by row and column
// alone. It keeps a reference, so the model has to outlive the dialog.
class OneKeyDialog::Source final : public SettingsGridSource {
public:
    Source(const OneKeyModel& model, int grid) : model_(model), grid_(grid) {}
    std::string Cell(int row, int col) const override { return model_.Cell(grid_, row, col); }
    bool CellEnabled(int row, int col) const override { return model_.CellEnabled(grid_, row, col); }

private:
    const OneKeyModel& model_;
    int grid_;
};

OneKeyDialog::OneKeyDialog(OneKeyModel& model, ContactPicker& picker, UiServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model),
      picker_(picker) {
    setObjectName("Frm_OneKey");
    const auto text = [&services](long id) { return Q(services.texts.GetLangText(id, "OTHER")); };
    setWindowTitle(text(30300));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    for (int g = 0; g < OneKeyModel::kGrids; ++g) {
        const auto at = static_cast<std::size_t>(g);
        // The order in this loop matters: the grid model takes the source, and the view takes both
        // the grid model and the delegate.
        sources_[at] = std::make_unique<Source>(model_, g);
        const SettingsGridLayout gridLayout = LayoutOf(model_, g);
        QStringList titles;
        for (int c = 0; c < gridLayout.columns(); ++c) titles << Q(model_.Title(g, c));
        models_[at] = new SettingsGridModel(*sources_[at], gridLayout, titles, this);
        CellEditorHooks hooks;
        // Row and column are ignored, since OpenCell has already made the model's editor the one
        // for this cell.
        hooks.spec = [this](int, int) {
            const OneKeyModel::CellEditor& e = model_.editor();
            CellEditorSpec spec;
            spec.objectName = Q(e.name);
            switch (e.kind) {
                case OneKeyModel::CellEditor::Kind::List:
                    spec.kind = CellEditorSpec::Kind::List;
                    spec.items = e.items;
                    break;
                case OneKeyModel::CellEditor::Kind::Text:
                    spec.kind = CellEditorSpec::Kind::Text;
                    spec.rule = {32, AnyKey};
                    break;
                case OneKeyModel::CellEditor::Kind::Contact:
                    spec.kind = CellEditorSpec::Kind::Button;
                    spec.caption = QString::fromStdU16String(e.button.caption);
                    spec.toolTip = QString::fromStdU16String(e.button.toolTip);
                    break;
                case OneKeyModel::CellEditor::Kind::None: break;
            }
            return spec;
        };
        hooks.text = [this] { return QString::fromStdU16String(model_.editor().text); };
        hooks.position = [this] { return model_.editor().position; };
        hooks.chosen = [this](int position) { model_.Choose(position); };
        // The model may keep less or other text than was typed. The box is rewritten only when the
        // two differ, because setText moves the cursor to the end; it emits no textEdited, so the
        // correction does not come round again.
        hooks.textEdited = [this, g](const QString& typed) {
            const QString kept = QString::fromStdU16String(model_.SetText(typed.toStdU16String()));
            auto* box = qobject_cast<QLineEdit*>(delegates_[static_cast<std::size_t>(g)]->OpenEditor());
            if (box != nullptr && box->text() != kept) box->setText(kept);
        };
        hooks.commit = [this] {
            model_.SaveCellEditor();
            Refresh();
        };
        hooks.enter = [] {};
        // The pick changes the model's editor, and the open button then takes its new caption and
        // tooltip. Without an open button there is nothing to update.
        hooks.clicked = [this, g] {
            model_.PickContact(picker_);
            auto* button = qobject_cast<QPushButton*>(delegates_[static_cast<std::size_t>(g)]->OpenEditor());
            if (button == nullptr) return;
            button->setText(QString::fromStdU16String(model_.editor().button.caption));
            button->setToolTip(QString::fromStdU16String(model_.editor().button.toolTip));
        };
        delegates_[at] = new CellEditorDelegate(std::move(hooks), this);
        auto* page = new QWidget(tabs_);
        page->setObjectName(QString("Tab%1").arg(g));
        auto* pageLayout = new QVBoxLayout(page);
        grids_[at] = new SettingsGridView(*models_[at], *delegates_[at], page);
        grids_[at]->setObjectName(QString("MSHFlexGrid1(%1)").arg(g));
        // At 96 dpi a pixel is 15 twips, which makes the designed grid 769 by 377 pixels; a view
        // that needs more width gets it.
        grids_[at]->setMinimumSize(std::max(grids_[at]->minimumWidth(), TwipsToPixels(kGridWidth)),
                                   TwipsToPixels(kGridHeight));
        grids_[at]->installEventFilter(this);
        connect(grids_[at], &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex& index) {
            OpenCell(g, SettingsGridModel::PlainRow(index), SettingsGridModel::PlainCol(index));
        });
        pageLayout->addWidget(grids_[at]);
        tabs_->addTab(page, text(30301 + g));
    }
    tabs_->setCurrentIndex(0);
    // Set by hand for the first tab, as currentChanged is connected only further down.
    tabs_->setProperty(kHelpKeyProperty, kTabHelp[0]);
    layout->addWidget(tabs_);

    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    // Neither button answers Enter: Enter belongs to the grids.
    LeaveEnterToControls(buttons);
    layout->addLayout(buttons.row);
    PrepareDialog(*this, services, "FrmHotKey");

    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        SaveOpenEditor();
        // Qt reports -1 when no tab is current, which must not index kTabHelp.
        if (tab >= 0 && tab < OneKeyModel::kGrids) tabs_->setProperty(kHelpKeyProperty, kTabHelp[static_cast<std::size_t>(tab)]);
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The open editor goes into the model first; otherwise Ok() would store the copy without
        // the last entry.
        SaveOpenEditor();
        model_.Ok();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

// The hooks capture `this`, so the delegates are marked as no longer live before the members go.
// done() does the same; this covers a dialog destroyed without it.
OneKeyDialog::~OneKeyDialog() {
    for (CellEditorDelegate* d : delegates_) d->live = false;
}

void OneKeyDialog::Refresh() {
    for (SettingsGridModel* m : models_) m->Refresh();
}

// Goes through all grids, because after a tab change the open editor is on a tab no longer shown.
// The model saves after the widgets have closed, and the grids are read again last.
void OneKeyDialog::SaveOpenEditor() {
    for (SettingsGridView* g : grids_) g->CloseOpenEditor(true);
    model_.SaveCellEditor();
    Refresh();
}

// The former editor is saved even when the model then refuses the new cell.
void OneKeyDialog::OpenCell(int g, int row, int col) {
    SaveOpenEditor();
    if (!model_.Open(g, row, col)) return;
    SettingsGridView& view = *grids_[static_cast<std::size_t>(g)];
    const QModelIndex at = models_[static_cast<std::size_t>(g)]->At(row, col);
    view.setCurrentIndex(at);
    view.edit(at);
    if (QWidget* editor = openEditor(g)) editor->setFocus(Qt::OtherFocusReason);
}

bool OneKeyDialog::eventFilter(QObject* watched, QEvent* event) {
    // A grid that gets the focus saves an editor left open (the contact button).
    if (event->type() == QEvent::FocusIn) {
        for (int g = 0; g < OneKeyModel::kGrids; ++g) {
            if (watched != grids_[static_cast<std::size_t>(g)]) continue;
            // The second test catches a contact editor still current in the model after its button
            // has gone. Text and list editors are not saved here.
            if (qobject_cast<QPushButton*>(openEditor(g)) != nullptr || model_.editor().kind ==
                                                                            OneKeyModel::CellEditor::Kind::Contact) {
                SaveOpenEditor();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The flags are cleared before QDialog::done hides the dialog and the focus moves.
void OneKeyDialog::done(int result) {
    for (CellEditorDelegate* d : delegates_) d->live = false;
    QDialog::done(result);
}

}  // namespace k230r

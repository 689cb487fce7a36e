/*
 * Puts the main window together and runs it: menus and tool bar, the category tree beside a stack
 * of list grids, and the quick-help pane below. The constructor builds the parts without their
 * captions; Form_Load then sets the texts, the place on the screen and the first grid. A node
 * chosen in the tree goes through NodeClick to a grid or to the openNodeWindow hook. Keys and
 * mouse presses in a grid come in through eventFilter and end in ListEdits, an editor window or
 * the pop-up menu. CurListType and the stored row and column tell the other parts which list and
 * cell are meant.
 */
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>
#include <map>

#include "shell/category_tree.h"
#include "shell/menu_table.h"
#include "ui/core/prepare_dialog.h"
#include "ui/lists/grid_wheel_filter.h"

namespace k230r {

namespace {

// The category tree. A left press on a node and Enter act on the node, every time; moving with
// the keys acts on the nodes on the way. A press acts as it comes rather than at its release: a
// window it opens takes the release, and a tree that waited for it would miss the next click.
class CategoryTreeWidget final : public QTreeWidget {
public:
    std::function<void(const QTreeWidgetItem&)> clicked;  // a left press on a node, or Enter
    std::function<void(const QTreeWidgetItem&)> browsed;  // the keys made a node the current one

    CategoryTreeWidget() {
        // Qt tells of a press on a node itself, not on its arrow, once the node is current.
        connect(this, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
            // itemPressed comes for other mouse buttons too; the flag lets through only what a
            // left press has caused.
            if (pressing_ && item != nullptr && clicked) clicked(*item);
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QTreeWidgetItem* before = currentItem();
        // The base class emits itemPressed from inside its handler, so the flag has to be set
        // before that call and cleared after it.
        pressing_ = event->button() == Qt::LeftButton;
        QTreeWidget::mousePressEvent(event);
        // Another button chooses the node as the keys do, so the grid shown follows the tree.
        if (!pressing_ && currentItem() != before && currentItem() != nullptr && browsed) browsed(*currentItem());
        pressing_ = false;
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Enter is used up here and reported even when the node was current already, so it can
        // open the same window again.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem() != nullptr) {
            if (clicked) clicked(*currentItem());
            return;
        }
        const QTreeWidgetItem* before = currentItem();
        QTreeWidget::keyPressEvent(event);
        // A key that leaves the current node where it was, such as Left closing an open folder, is
        // not reported.
        if (currentItem() != before && currentItem() != nullptr && browsed) browsed(*currentItem());
    }

private:
    // True only while the base class handles a left press.
    bool pressing_ = false;
};

// The quick-help keys of the grids; grids 7 to 11 and 14 have none.
const char* GridHelpKey(int listType) {
    switch (listType) {
        case 0: return "ListChannel";
        case 1: return "ListRadioID";
        case 2: return "ListZone";
        case 3: return "ListScan";
        case 4: return "ListAnalogAddressBook";
        case 5: return "ListTalkGroup";
        case 6: return "ListRoamingZone";
        case 12: return "ListPrefabricatedSMS";
        case 13: return "ListFM";
        case 15: return "ListReceiveGroupCallList";
        case 16: case 20: return "ListEncryptionCode";
        case 17: return "ListDigitalContact";
        case 18: return "ListAutoRepeaterOffsetFrequency";
        case 19: return "ListRoamingChannel";
        default: return "";
    }
}

// A tool tip from a menu caption: without its keyboard mark ("&Open..." and "打开(&O)..." give
// "Open..." and "打开...").
QString WithoutMnemonic(QString text) {
    // The bracketed mark goes first and as a whole; the loop below alone would turn "打开(&O)..."
    // into "打开(O)...".
    static const QRegularExpression bracketed(QStringLiteral("\\(&[^&)]\\)"));
    text.remove(bracketed);
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The mark is dropped and the character after it is taken as it is, so "&&" gives one "&".
        // An ampersand at the very end has nothing to mark and stays.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

// The radio of the read and write buttons, with an arrow out of it (read) or into it (write).
QIcon RadioTransferIcon(bool write, const QPalette& palette) {
    // The colours are fixed in the pixmap when it is drawn; a palette changed later does not reach
    // an icon already made.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette.color(QPalette::WindowText);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(palette.color(QPalette::Base));
    p.drawLine(QPointF(5.5, 2), QPointF(5.5, 7));          // antenna
    p.drawRoundedRect(QRectF(3, 7, 9, 15), 2, 2);           // body
    p.drawRect(QRectF(5, 9.5, 5, 4));                       // display
    QPainterPath arrow;
    const QColor accent = palette.color(QPalette::Highlight);
    p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Both arrows lie on the line y = 14.5, between x = 14.5 beside the radio's body and x = 22 at
    // the outer side. The two strokes of the head meet at the end the arrow points to: 14.5 for
    // write, 22 for read.
    if (write) {
        arrow.moveTo(22, 14.5);
        arrow.lineTo(14.5, 14.5);
        arrow.moveTo(17.5, 11.5);
        arrow.lineTo(14.5, 14.5);
        arrow.lineTo(17.5, 17.5);
    } else {
        arrow.moveTo(14.5, 14.5);
        arrow.lineTo(22, 14.5);
        arrow.moveTo(19, 11.5);
        arrow.lineTo(22, 14.5);
        arrow.lineTo(19, 17.5);
    }
    // The brush still holds the base colour of the body, and drawPath would fill the open arrow
    // head with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    return QIcon(pixmap);
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here. The
// renderer must therefore be declared before the models, and the clipboard and the models before
// edits_, which dereferences models_ at once.
MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      s_(services),
      renderer_(s_.cfg, s_.ui.texts),
      models_(std::make_unique<ListGridModels>(renderer_, s_.cfg, s_.ui.texts)),
      progressView_(this, s_.ui),
      progress_(progressView_, s_.ui.pump),
      edits_(std::make_unique<ListEdits>(s_.cfg, clipboard_, *models_, s_.ansi, s_.ui.notifier, s_.ui.texts)) {
    setObjectName("frmMain");
    setWindowTitle(kProgramTitle);
    setMinimumWidth(3000 / kTwipsPerPixel);

    // The menus and buttons get text ids here and no captions; ApplyFormTexts looks the captions
    // up, so a change of language needs no rebuilding. BuildListEditMenu comes last because it
    // connects entries and buttons that the two calls before it create.
    BuildMenus();
    BuildToolBar();
    BuildListEditMenu();

    auto* tree = new CategoryTreeWidget;
    tree->clicked = [this](const QTreeWidgetItem& node) { NodeClick(node.data(0, Qt::UserRole).toString()); };
    // Moving through the tree with the keys shows the lists on the way; a window opens only on a
    // click or Enter.
    tree->browsed = [this](const QTreeWidgetItem& node) {
        const QString key = node.data(0, Qt::UserRole).toString();
        if (GetNodeAction(U8(key)).kind != NodeAction::Window) NodeClick(key);
    };
    tree_ = tree;
    tree_->setObjectName("tvTreeView");
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setRootIsDecorated(true);
    tree_->setUniformRowHeights(true);

    // A page's position in the stack is its list type. Nothing else may be added to the stack, or
    // MakeGrid would replace the wrong page.
    stack_ = new QStackedWidget;
    BuildGrids();

    treeSplitter_ = new QSplitter(Qt::Horizontal);
    treeSplitter_->setObjectName("imgSplitter");
    treeSplitter_->setChildrenCollapsible(false);
    treeSplitter_->addWidget(tree_);
    treeSplitter_->addWidget(stack_);
    treeSplitter_->setStretchFactor(1, 1);
    treeSplitter_->setSizes({220, 800});
    connect(treeSplitter_, &QSplitter::splitterMoved, this, [this] { OnTreeSplitterMoved(); });

    helpFrame_ = new QGroupBox;
    helpFrame_->setObjectName("Frame_QH");
    helpText_ = new QPlainTextEdit;
    helpText_->setObjectName("Text_QH");
    helpText_->setReadOnly(true);
    // The help text can be clicked and selected, but Tab passes it by on the way between the tree
    // and the grid.
    helpText_->setFocusPolicy(Qt::ClickFocus);
    auto* helpLayout = new QVBoxLayout(helpFrame_);
    helpLayout->setContentsMargins(4, 2, 4, 4);
    helpLayout->addWidget(helpText_);

    helpSplitter_ = new QSplitter(Qt::Vertical);
    helpSplitter_->setObjectName("imgSplitterH");
    helpSplitter_->setChildrenCollapsible(false);
    helpSplitter_->addWidget(treeSplitter_);
    helpSplitter_->addWidget(helpFrame_);
    helpSplitter_->setStretchFactor(0, 1);
    helpSplitter_->setSizes({600, 90});
    connect(helpSplitter_, &QSplitter::splitterMoved, this, [this] { OnHelpSplitterMoved(); });
    // The window now owns the outer splitter, and through it the tree, the stack and the help
    // pane.
    setCentralWidget(helpSplitter_);

    statusBar()->setObjectName("sbStatusBar");
    s_.ui.helpTips.SetPane(this);
}

// The help tips were given a pointer to this window in the constructor; it is taken back so that
// they do not go on using it.
MainWindow::~MainWindow() { s_.ui.helpTips.SetPane(nullptr); }

// Turns the menu table into menus and actions, which the rest of the class finds again by object
// name. Entries start disabled, and of these only mnuFileExit is enabled here; the others stay
// grey until the code that serves them enables them.
void MainWindow::BuildMenus() {
    // The menu bar in its order. The edit menu and the list-edit menu never show in it: the first
    // holds entries reached through the tree, the second is the grids' pop-up menu.
    for (const MenuDef& def : MainMenus()) {
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(def.name);
        m->setProperty(kTextIdProperty, static_cast<qlonglong>(def.captionId));
        for (const MenuEntry& entry : def.entries) {
            if (entry.name == nullptr) {
                m->addSeparator();
                continue;
            }
            QAction* a = m->addAction(QString());
            a->setObjectName(entry.name);
            a->setProperty(kTextIdProperty, static_cast<qlonglong>(entry.captionId));
            // The first character is read without a null test, so an entry without a shortcut must
            // have an empty string in the table, not a null pointer.
            if (entry.shortcut[0] != '\0') {
                a->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
                // The grids handle their keys themselves; the menu only shows them.
                a->setShortcutContext(Qt::WidgetShortcut);
            }
            a->setEnabled(false);
        }
    }
    // Entries that are never shown.
    menu("mnuEdit")->menuAction()->setVisible(false);
    // Hiding the menu's action only takes it off the bar; PopupListEdit can still open the same
    // menu over a grid.
    menu("MnuListEdit")->menuAction()->setVisible(false);
    action("MnuViewAlert")->setVisible(false);
    action("MnuToolRec")->setVisible(false);
    action("MnuHelpContent")->setVisible(false);
    for (const char* name : {"MnuViewToolBar", "MnuViewStatusBar", "MnuViewQuickHelp"}) action(name)->setCheckable(true);
    // The close path is the window's own.
    QAction* exit = action("mnuFileExit");
    exit->setEnabled(true);
    connect(exit, &QAction::triggered, this, [this] {
        s_.ui.helpTips.ShowHelpTipByKey("FileExit");
        // close() goes through closeEvent, so the question about changed data can still keep the
        // window open.
        close();
    });
}

void MainWindow::BuildToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("tbToolBar");
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    // Together with the context menu policy below this closes Qt's built-in way of hiding a tool
    // bar, which would bypass the program's own view entry.
    toolBar_->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    const auto add = [&](const char* key, long tipId, const QIcon& icon) {
        QAction* a = toolBar_->addAction(icon, QString());
        a->setObjectName(key);
        // A tip id of 0 leaves the property unset, and ApplyFormTexts then sets no tip. TCommPort
        // is the one button added that way.
        if (tipId != 0) a->setProperty(kToolTipIdProperty, static_cast<qlonglong>(tipId));
        a->setEnabled(false);
        return a;
    };
    QStyle* st = style();
    add("TNewFile", 1001, st->standardIcon(QStyle::SP_FileIcon));
    add("TOpenFile", 1002, st->standardIcon(QStyle::SP_DialogOpenButton));
    add("TSaveFile", 1003, st->standardIcon(QStyle::SP_DialogSaveButton));
    toolBar_->addSeparator();
    add("TCommRead", 1041, RadioTransferIcon(false, palette()));
    add("TCommPort", 0, st->standardIcon(QStyle::SP_DriveNetIcon));
    add("TCommWrite", 1042, RadioTransferIcon(true, palette()));
    toolBar_->addSeparator();
    add("TAbout", 1052, st->standardIcon(QStyle::SP_MessageBoxInformation));
    // The separator gets a name because ShowGrid shows and hides it together with the two move
    // buttons.
    toolBar_->addSeparator()->setObjectName("T_Sep");
    // Their tips name the list-edit entries that do the same.
    add("T_Up", 29406, st->standardIcon(QStyle::SP_ArrowUp));
    add("T_Down", 29407, st->standardIcon(QStyle::SP_ArrowDown));
}

void MainWindow::BuildGrids() {
    for (int t = 0; t < kListTypes; ++t) stack_->addWidget(new QWidget);
}

QTableView& MainWindow::grid(int listType) {
    // A reference to the slot, so that the new view is stored for the next call. The list type
    // indexes the array directly and must lie between 0 and kListTypes - 1.
    QTableView*& view = grids_[static_cast<std::size_t>(listType)];
    if (view == nullptr) view = MakeGrid(listType);
    return *view;
}

QTableView* MainWindow::MakeGrid(int t) {
    auto* view = new QTableView;
    view->setObjectName(QStringLiteral("MSHFlexGrid1_%1").arg(t));
    UseGridHeaders(*view);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setProperty(kHelpKeyProperty, QString::fromLatin1(GridHelpKey(t)));
    new GridWheelFilter(*view);
    // Keys arrive at the view itself and mouse events at its viewport, so both need the filter.
    // GridOf leads either one back to the list type.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    QWidget* standIn = stack_->widget(t);
    const bool shown = stack_->currentWidget() == standIn;
    stack_->insertWidget(t, view);
    if (shown) stack_->setCurrentWidget(view);
    stack_->removeWidget(standIn);
    delete standIn;
    // Made after the layout pass: the fonts and headers first, so that the model's rows are
    // measured once, in them.
    if (gridsLaidOut_) {
        ApplyUiFont(*view, s_.ui.UiFontName);
        ApplyGridHeaders(*view);
    }
    // The view does not own its model; the models stay with models_.
    view->setModel(&models_->model(t));
    if (gridsLaidOut_) ApplyGridLayout(*view, t, s_.extendedFlags.ExtendedFlags);
    return view;
}

// Searches all descendants and gives null for an unknown name. The callers here use the result at
// once, so an entry renamed in the menu table has to be renamed in this code as well.
QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }

QMenu* MainWindow::menu(const QString& name) const { return findChild<QMenu*>(name); }

// Shows or hides the entries that depend on the program's state and on quick help. Form_ReLoad
// does not repeat it, so a change of language leaves these entries as they are.
void MainWindow::ApplyMenuState() {
    const MainMenuState m = GetMainMenuState(s_.state, s_.ui.helpTips.QuickHelpOn);
    for (const char* name : {"MnuToolIn", "MnuToolOut", "MnuToolMode"}) action(name)->setVisible(m.importExportMode);
    action("MnuToolFont")->setVisible(m.fontAndLanguage);
    action("MnuSetLanguage")->setVisible(m.fontAndLanguage);
    action("MnuHelpAutoTest")->setVisible(m.autoTest);
    action("MnuView5Tone")->setVisible(m.view5Tone);
    action("MnuView2Tone")->setVisible(m.view2Tone);
    action("MnuViewDTMF")->setVisible(m.viewDtmf);
}

// Sets the font and then every caption and tip whose text id is stored as a property. Menus and
// actions without such a property, Qt's own among them, keep what they have.
void MainWindow::ApplyFormTexts() {
    const LanguageTexts& texts = s_.ui.texts;
    ApplyUiFont(*this, s_.ui.UiFontName);
    for (QMenu* m : findChildren<QMenu*>()) {
        const QVariant id = m->property(kTextIdProperty);
        if (id.isValid()) m->setTitle(Q(texts.GetLangText(id.toLongLong(), "OTHER")));
    }
    for (QAction* a : findChildren<QAction*>()) {
        const QVariant id = a->property(kTextIdProperty);
        if (id.isValid()) a->setText(Q(texts.GetLangText(id.toLongLong(), "OTHER")));
        const QVariant tip = a->property(kToolTipIdProperty);
        if (tip.isValid()) a->setToolTip(WithoutMnemonic(Q(texts.GetLangText(tip.toLongLong(), "OTHER"))));
    }
}

// Completes the window the constructor has built. Font and texts come before the grid layout,
// which depends on both, and the tree is filled before the first grid is shown.
void MainWindow::Form_Load() {
    ApplyMenuState();
    ApplyFormTexts();
    action("MnuViewToolBar")->setChecked(true);
    action("MnuViewStatusBar")->setChecked(true);
    PlaceWindow();
    // The grids' texts in the language chosen at start-up first: the widths are measured on them.
    ShowListByData();
    InitGridLayout();
    LoadShowTree();
    // InitGridLayout has run by now, so a channel grid that is first made here gets its layout in
    // MakeGrid.
    ShowGrid(ListChannels);
    ShowQuickHelpPane();
    // Set last: event() passes activations to Form_Activate only from here on, when the tree, the
    // grid and the help pane are ready.
    loaded_ = true;
}

// Repeats the steps that depend on language and font. The window keeps its place and its shown
// grid, but the tree is filled anew and has no current node afterwards.
void MainWindow::Form_ReLoad() {
    ApplyFormTexts();
    // The grids' headers and texts in the new language first: the widths are measured on them.
    ShowListByData();
    InitGridLayout();
    LoadShowTree();
    ShowQuickHelpPane();
    if (s_.cfg.CurListType == ListChannels || s_.cfg.CurListType == ListZones) {
        // The new font can change the row height, and with it the number of rows that fit.
        VisibleRowCount = GetVisibleRowCount(grid(s_.cfg.CurListType));
    }
}

// Lays out the grids that exist already. The flag tells MakeGrid to do the same for the ones made
// later, so no grid has to be made just to be measured.
void MainWindow::InitGridLayout() {
    gridsLaidOut_ = true;
    for (int t = 0; t < kListTypes; ++t) {
        if (QTableView* view = grids_[static_cast<std::size_t>(t)]) ApplyGridLayout(*view, t, s_.extendedFlags.ExtendedFlags);
    }
}

// The menu entry, its check mark and the pane follow the one switch together. With quick help off
// the method ends there and asks for no tip.
void MainWindow::ShowQuickHelpPane() {
    HelpTips& tips = s_.ui.helpTips;
    QAction* entry = action("MnuViewQuickHelp");
    entry->setVisible(tips.QuickHelpOn);
    entry->setChecked(tips.QuickHelpOn);
    helpFrame_->setVisible(tips.QuickHelpOn);
    if (!tips.QuickHelpOn) return;
    tips.CurrentHelpForm = 0;
    tips.ShowHelpTip(0, kProgramTitle);
}

// Restores the stored window place if PlacementOnScreen finds an area for it on the present
// screens, and otherwise uses the work area of the primary screen.
void MainWindow::PlaceWindow() {
    std::vector<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect whole = primary != nullptr ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
    // Placements count in twips and screen areas in pixels, hence the factor. The stored placement
    // is compared with these same defaults at the end, so both must be in twips.
    const WindowPlacement defaults{whole.x() * kTwipsPerPixel, whole.y() * kTwipsPerPixel,
                                   whole.width() * kTwipsPerPixel, whole.height() * kTwipsPerPixel};
    const WindowPlacement stored = ReadWindowPlacement(s_.ui.paths.writePath(kWindowPlacementFile), defaults);
    const std::optional<ScreenArea> area = PlacementOnScreen(stored, screens);
    const ScreenArea place = area.value_or(ScreenArea{whole.x(), whole.y(), whole.width(), whole.height()});
    move(place.left, place.top);
    resize(std::max(place.width, minimumWidth()), place.height);
    // Without a place of its own the window takes the whole screen, its frame included.
    if (!area || stored == defaults) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::ShowListByData() {
    SetCaption(MainCaption(s_.cfg, s_.ui.texts));
    models_->ShowListByData();
}

void MainWindow::SetCaption(std::string_view caption) { setWindowTitle(Q(caption)); }

void MainWindow::ReShow_GridData(int grid) { models_->ReShow_GridData(grid); }

// Brings a grid to the front and makes its list the current one for the rest of the program; a
// list type out of range changes nothing. Lists with move buttons also get their current row
// selected as a whole, because the buttons act on that row. For the other lists VisibleRowCount
// keeps its old value.
void MainWindow::ShowGrid(int listType) {
    if (listType < 0 || listType >= kListTypes) return;
    QTableView& view = grid(listType);
    stack_->setCurrentWidget(&view);
    s_.cfg.CurListType = static_cast<Integer>(listType);
    const bool move = ShowsMoveButtons(listType);
    for (const char* name : {"T_Sep", "T_Up", "T_Down"}) action(name)->setVisible(move);
    if (!move) return;
    // Without a current cell row() is -1, and the first row is taken instead.
    const int row = std::max(0, view.currentIndex().row());
    view.setCurrentIndex(view.model()->index(row, 0));
    view.selectRow(row);
    VisibleRowCount = GetVisibleRowCount(view);
}

// Gives the number of whole rows that fit, or 0 when the end of the list is in view or there is
// nothing to measure. A viewport of 410 pixels with rows of 20 holds 20: in a list of 250 rows the
// result is 20 while row 229, counted from 0, is at the top, and 0 from row 230 on, since 230 + 20
// reaches 250.
int MainWindow::GetVisibleRowCount(const QTableView& view) const {
    const int top = view.rowAt(0);
    const int height = view.verticalHeader()->defaultSectionSize();
    if (top < 0 || height <= 0) return 0;
    const int whole = view.viewport()->height() / height;
    if (top + whole >= view.model()->rowCount()) return 0;
    return whole;
}

void MainWindow::LoadShowTree() {
    // Keeps the tree's signals back until the method returns, so that clearing and filling it is
    // not taken for a choice by the user.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    std::map<std::string, QTreeWidgetItem*> byKey;
    // The namespace is needed: inside the class the plain name means this method and not the free
    // function that supplies the nodes. The same goes for MoveRowUp, MoveRowDown and
    // CenterCurrentRow further down.
    const std::vector<TreeNode> nodes = k230r::LoadShowTree(s_.ui.texts, s_.extendedFlags.IsOn(kAccessoryAprs));
    for (const TreeNode& node : nodes) {
        QTreeWidgetItem* item = nullptr;
        if (node.parent.empty()) {
            item = new QTreeWidgetItem(tree_);
        } else {
            const auto parent = byKey.find(node.parent);
            // A parent has to come before its children in the list. A node whose parent is not
            // known yet is left out, and its own children with it, as it never enters the map.
            if (parent == byKey.end()) continue;
            item = new QTreeWidgetItem(parent->second);
        }
        item->setText(0, Q(node.text));
        // The key travels with the item; NodeClick and Form_Activate read it from this role to
        // find out what the node does.
        item->setData(0, Qt::UserRole, Q(node.key));
        byKey[node.key] = item;
    }
    // Expanded once every child is there.
    for (const TreeNode& node : nodes) {
        const auto item = byKey.find(node.key);
        if (item != byKey.end()) item->second->setExpanded(node.expanded);
    }
    // After a rebuild no node is current, so Form_Activate shows the general help text and no
    // grid's tip.
    tree_->setCurrentItem(nullptr);
    FitTreeWidth();
}

// Widens the tree's pane until the longest caption fits, up to a third of the window, and never
// narrows it. In a window 1020 wide with panes of 220 and 800 and a need of 300, the limit is 340,
// so the panes become 300 and 720.
void MainWindow::FitTreeWidth() {
    QList<int> sizes = treeSplitter_->sizes();
    if (sizes.size() != 2) return;
    const QFontMetrics metrics(tree_->font());
    // The item's text margins, as the grid's cells have them.
    const int margins = 2 * (tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree_) + 1);
    const int rootIndent = tree_->rootIsDecorated() ? 1 : 0;
    int widest = 0;
    // A std::function and not auto, because the lambda calls itself by name.
    const std::function<void(const QTreeWidgetItem&, int)> measure = [&](const QTreeWidgetItem& item, int depth) {
        // Each level moves the text one indentation to the right, and the arrows of the root nodes
        // take one more. With an indentation of 20 a node at depth 2 starts at 60.
        widest = std::max(widest, tree_->indentation() * (depth + rootIndent) + metrics.horizontalAdvance(item.text(0)) + margins);
        // The root, the folders and their lists and settings windows; not the contact pages.
        if (depth < 2) {
            for (int i = 0; i < item.childCount(); ++i) measure(*item.child(i), depth + 1);
        }
    };
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) measure(*tree_->topLevelItem(i), 0);
    // Room for the frame and for the scroll bar that shows once the folders are opened.
    const int need = widest + 2 * tree_->frameWidth() + tree_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree_);
    const int wanted = std::min(need, width() / 3);
    if (sizes[0] >= wanted) return;
    sizes[1] = std::max(0, sizes[1] - (wanted - sizes[0]));
    sizes[0] = wanted;
    treeSplitter_->setSizes(sizes);
}

// Carries out what a node stands for. While progress is shown a click only brings the progress
// window to the front, so the current list and contact page do not change under a running
// operation.
void MainWindow::NodeClick(const QString& key) {
    if (progress_.ProgressShown) {
        if (QWidget* window = progressView_.window()) {
            window->raise();
            window->activateWindow();
        }
        return;
    }
    const NodeAction a = GetNodeAction(U8(key));
    switch (a.kind) {
        // A page node shows a grid as well. Its page is set first and the case then runs on into
        // the next one, where the refresh must find the new page.
        case NodeAction::Page:
            s_.cfg.ContactPage = static_cast<Integer>(a.page);
            [[fallthrough]];
        case NodeAction::Grid:
            ShowGrid(a.listType);
            ReShow_GridData(a.listType);
            ShowGridTip(a.listType);
            break;
        case NodeAction::Window:
            // The window is opened by a hook set from outside; while the hook is empty the node
            // does nothing.
            if (openNodeWindow) openNodeWindow(a.node);
            break;
        case NodeAction::None: break;
    }
}

void MainWindow::ShowGridTip(int listType) { s_.ui.helpTips.ShowHelpTipByControl(HelpKeysOf(grid(listType))); }

void MainWindow::SetHelpCaption(std::string_view caption) { helpFrame_->setTitle(Q(caption)); }

void MainWindow::SetHelpText(std::string_view text) { helpText_->setPlainText(Q(text)); }

// Runs when the window becomes active after loading. It notes the screen size, and then either
// brings a running progress window to the front or restores the help text: first the general one,
// then the tip of the current node if it stands for a grid or a page.
void MainWindow::Form_Activate() {
    if (const QScreen* screen = this->screen()) s_.state.IsScreen800x600 = screen->size() == QSize(800, 600);
    if (progress_.ProgressShown) {
        if (QWidget* window = progressView_.window()) {
            window->raise();
            window->activateWindow();
        }
        return;
    }
    HelpTips& tips = s_.ui.helpTips;
    if (!tips.QuickHelpOn) return;
    tips.CurrentHelpForm = 0;
    tips.ShowHelpTip(0, kProgramTitle);
    const QTreeWidgetItem* selected = tree_->currentItem();
    if (selected == nullptr) return;
    const std::string key = U8(selected->data(0, Qt::UserRole).toString());
    const NodeAction a = GetNodeAction(key);
    // std::stoi throws when no number follows, so a short key of a grid node must be one character
    // and a number: with 12 after the first character, the list type must be 12 too. The length
    // test comes first and keeps longer keys away from the conversion.
    if (a.kind == NodeAction::Grid && key.size() <= 3 && a.listType == std::stoi(key.substr(1))) {
        ShowGridTip(a.listType);
    } else if (a.kind == NodeAction::Page) {
        s_.cfg.ContactPage = static_cast<Integer>(a.page);
        ShowGridTip(a.listType);
    }
}

// GridOf gives -1 for a grid that MakeGrid is still setting up, because its slot is filled only
// afterwards. Events from that time therefore go to the base class and do not call grid() a second
// time.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (const int t = GridOf(watched); t >= 0 && GridEvent(t, event)) return true;
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && loaded_) Form_Activate();
    return QMainWindow::event(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The limit of the tree's pane depends on the window width, so it is applied again after each
    // resize.
    OnTreeSplitterMoved();
    if (s_.cfg.CurListType == ListChannels || s_.cfg.CurListType == ListZones) {
        VisibleRowCount = GetVisibleRowCount(grid(s_.cfg.CurListType));
    }
}

// Holds the tree's pane within the limit; what it loses the grid side gains. setSizes does not
// emit splitterMoved, so the correction does not call this method again.
void MainWindow::OnTreeSplitterMoved() {
    QList<int> sizes = treeSplitter_->sizes();
    if (sizes.size() != 2) return;
    const int limited = LimitTreeSplit(sizes[0], width());
    if (limited == sizes[0]) return;
    sizes[1] += sizes[0] - limited;
    sizes[0] = limited;
    treeSplitter_->setSizes(sizes);
}

// The limit works in window coordinates, so the splitter's positions are mapped to the window
// first. With the splitter 60 pixels down and sizes of 600 and 90, the pane's top is at 660; if
// the limit moves it to 640, the sizes become 580 and 110.
void MainWindow::OnHelpSplitterMoved() {
    QList<int> sizes = helpSplitter_->sizes();
    if (sizes.size() != 2 || !helpFrame_->isVisible()) return;
    const int top = helpSplitter_->mapTo(this, QPoint(0, sizes[0])).y();
    const int bottom = helpSplitter_->mapTo(this, QPoint(0, helpSplitter_->height())).y();
    const int limited = LimitHelpPaneTop(top, bottom, height());
    if (limited == top) return;
    sizes[0] += limited - top;
    sizes[1] -= limited - top;
    helpSplitter_->setSizes(sizes);
}

// Decides whether the window may go. A refused request is ignored and leaves everything as it was;
// only an agreed one runs Form_Unload.
void MainWindow::closeEvent(QCloseEvent* event) {
    // A second close request (a signal) while the question is up waits for its answer.
    if (asking_) {
        event->ignore();
        return;
    }
    asking_ = true;
    // Without the hook the data count as unchanged.
    const bool changed = dataChanged ? dataChanged() : false;
    const bool closes = AskCloseQuestion(changed, s_.ui.notifier, s_.ui.texts, saveCommand);
    // Cleared before either way out; left set, it would turn down every later request to close.
    asking_ = false;
    if (!closes) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

// Ends the progress display, closes the other visible windows and hands the window's place to the
// shutdown, which comes last.
void MainWindow::Form_Unload() {
    progress_.EndShow_Progress();
    // The other windows, the latest first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it != this && (*it)->isVisible()) (*it)->close();
    }
    std::optional<WindowPlacement> placement;
    // A minimised window has no place worth restoring, so the placement stays empty then.
    if (!isMinimized()) {
        // Back to twips, the unit in which PlaceWindow expects the stored values.
        placement = WindowPlacement{x() * kTwipsPerPixel, y() * kTwipsPerPixel, width() * kTwipsPerPixel,
                                    height() * kTwipsPerPixel};
    }
    RunShutdown(s_.state, s_.ui.paths, s_.link, placement);
}

// ---- List editing --------------------------------------------------------------------------

void MainWindow::BuildListEditMenu() {
    const std::pair<const char*, GridKey> entries[] = {
        {"MnuLECopy", GridKey::Copy},     {"MnuLECut", GridKey::Cut},   {"MnuLEPaste", GridKey::Paste},
        {"MnuLEInsert", GridKey::Insert}, {"MnuLEDelete", GridKey::Delete}, {"MnuLEup", GridKey::Up},
        {"MnuLEDown", GridKey::Down}};
    for (const auto& [name, key] : entries) {
        // The init-capture copies the key into the lambda. The entry outlives the loop, and a
        // structured binding cannot be captured by its plain name before C++20.
        connect(action(name), &QAction::triggered, this, [this, key = key] { ListEditEntry(key); });
    }
    // The buttons stay enabled from here on; for lists that have no use for them ShowGrid hides
    // them.
    for (const char* name : {"T_Up", "T_Down"}) action(name)->setEnabled(true);
    connect(action("T_Up"), &QAction::triggered, this, [this] { MoveRowUp(); });
    connect(action("T_Down"), &QAction::triggered, this, [this] { MoveRowDown(); });
}

// A second registration under the same name replaces the first.
void MainWindow::RegisterWindow(const std::string& name, std::function<void()> open) { windows_[name] = std::move(open); }

// False means that no opener is registered under the name or that it is empty. True only says the
// opener was called, not how its window was left.
bool MainWindow::OpenWindow(const std::string& name) {
    const auto found = windows_.find(name);
    if (found == windows_.end() || !found->second) return false;
    found->second();
    return true;
}

bool MainWindow::IsWindowRegistered(const std::string& name) const {
    const auto found = windows_.find(name);
    return found != windows_.end() && found->second;
}

int MainWindow::GridOf(const QObject* watched) const {
    if (watched == nullptr) return -1;
    for (int t = 0; t < kListTypes; ++t) {
        const QTableView* view = grids_[static_cast<std::size_t>(t)];
        if (view != nullptr && (watched == view || watched == view->viewport())) return t;
    }
    return -1;
}

// Rows count from 1 here and in the list data, against 0 in Qt, and 0 means no current row. The
// array is read directly, so asking does not create a grid.
long MainWindow::Row(int listType) const {
    const QTableView* view = grids_[static_cast<std::size_t>(listType)];
    const QModelIndex current = view != nullptr ? view->currentIndex() : QModelIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// Gives the other end of the selected range that holds the current row. With rows 3 to 7 selected
// it is 7 when the current row is 3, and 3 when the current row is 7. Without such a range it is
// the current row itself.
long MainWindow::RowSel(int listType) const {
    const QTableView* view = grids_[static_cast<std::size_t>(listType)];
    const long row = Row(listType);
    if (view == nullptr) return row;
    const QItemSelection selection = view->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        if (row - 1 < range.top() || row - 1 > range.bottom()) continue;
        return row - 1 == range.top() ? range.bottom() + 1 : range.top() + 1;
    }
    return row;
}

// Makes a row current and selects it over all columns, keeping the current column. A row outside
// the list changes nothing.
void MainWindow::SelectGridRow(int listType, long row) {
    QTableView& view = grid(listType);
    QAbstractItemModel& m = *view.model();
    if (row < 1 || row > m.rowCount()) return;
    const int r = static_cast<int>(row - 1);
    // NoUpdate moves the current cell without touching the selection; the next call then replaces
    // the selection in one step.
    view.selectionModel()->setCurrentIndex(m.index(r, std::max(0, view.currentIndex().column())),
                                           QItemSelectionModel::NoUpdate);
    view.selectionModel()->select(QItemSelection(m.index(r, 0), m.index(r, m.columnCount() - 1)),
                                  QItemSelectionModel::ClearAndSelect);
}

// Opens the editor for the current row; false if there is no such row or no editor is registered
// for the list.
bool MainWindow::OpenItem(int listType) {
    const long row = Row(listType);
    if (row < 1) return false;
    // The opener takes no arguments, so the row and the column reach the editor through the
    // configuration and must be stored before it opens. The row is read from the same place
    // afterwards.
    s_.cfg.CurListRow[static_cast<std::size_t>(listType)] = row;
    s_.cfg.CurListCol[static_cast<std::size_t>(listType)] = grid(listType).currentIndex().column() + 1;
    if (!OpenWindow(ItemEditorWindow(listType))) return false;
    // Previous and Next in the editor may have stored other rows than the one it ends on.
    ReShow_GridData(listType);
    SelectGridRow(listType, s_.cfg.CurListRow[static_cast<std::size_t>(listType)]);
    return true;
}

// Both ends count from 1 and are included.
void MainWindow::RenderRows(int listType, long first, long last) { models_->model(listType).RefreshRows(first, last); }

void MainWindow::PopupListEdit(int listType, long row, const QPoint& at) {
    if (row < 1) return;
    const ListEditMenuState m = SetListEditMenu(s_.cfg, listType, row);
    action("MnuLECopy")->setEnabled(m.copy);
    action("MnuLECut")->setEnabled(m.cut);
    action("MnuLEPaste")->setEnabled(m.paste);
    action("MnuLEInsert")->setEnabled(m.insert);
    action("MnuLEDelete")->setEnabled(m.del);
    action("MnuLEup")->setEnabled(m.up);
    action("MnuLEDown")->setEnabled(m.down);
    // popup() returns at once. A chosen entry arrives later through the connections made in
    // BuildListEditMenu.
    menu("MnuListEdit")->popup(at);
}

// Carries out one command on the current row and refreshes the rows it can have changed. Copy
// changes nothing in the grid, and a paste, cut, insert or move that reports no success is not
// drawn again.
void MainWindow::RunGridKey(int t, GridKey key) {
    const long row = Row(t);
    if (row < 1) return;
    const long last = grid(t).model()->rowCount();
    ListEdits& e = *edits_;
    switch (key) {
        case GridKey::Copy: e.CopyListRow(t, row); break;
        case GridKey::Paste:
            if (e.PasteListRow(t, row)) RenderRows(t, row, row);
            break;
        case GridKey::Cut:
            if (e.CutListRow(t, row)) RenderRows(t, row, row);
            break;
        case GridKey::Insert:
            // An insertion can shift all rows below it, so the refresh runs to the end of the
            // list.
            if (t == ListChannels && row < kMemoryChannels && e.InsertChannelRow(t, row)) RenderRows(t, row, last);
            break;
        case GridKey::SelectAll: {
            if (t != ListChannels || row >= kMemoryChannels) break;
            QTableView& view = grid(t);
            QAbstractItemModel& m = *view.model();
            // The current cell goes to the first row before the range is selected. Row then gives
            // 1 and RowSel gives kMemoryChannels, which is the pair GridKeyCommand receives with
            // the next key.
            view.setCurrentIndex(m.index(0, 0));
            view.selectionModel()->select(QItemSelection(m.index(0, 0), m.index(kMemoryChannels - 1, m.columnCount() - 1)),
                                          QItemSelectionModel::ClearAndSelect);
            break;
        }
        case GridKey::Up:
            // Row 5 moved up refreshes rows 4 and 5. The lower bound keeps a refresh from starting
            // at row 0.
            if (e.MoveListRow(t, row, -1)) RenderRows(t, std::max(1L, row - 1), row);
            break;
        case GridKey::Down:
            if (e.MoveListRow(t, row, 1)) RenderRows(t, row, row + 1 < kMemoryChannels ? row + 1 : row);
            break;
        case GridKey::Delete:
            e.DeleteListRow(t, row);
            RenderRows(t, row, row);
            break;
        case GridKey::DeleteAll:
            e.DeleteListRows(t, 1, kMemoryChannels);
            ReShow_GridData(t);
            break;
        case GridKey::None: break;
    }
}

// Handles the keys and mouse presses that a grid does not leave to Qt. True means the event is
// used up and eventFilter keeps it from the grid; false lets the grid have it, as with the arrow
// keys or a left press.
bool MainWindow::GridEvent(int t, QEvent* event) {
    QTableView& view = grid(t);
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                OpenItem(t);
                return true;
            }
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            KeyChord chord;
            chord.ctrl = (mods & Qt::ControlModifier) != 0;
            chord.shift = (mods & Qt::ShiftModifier) != 0;
            chord.alt = (mods & Qt::AltModifier) != 0;
            if (key->key() == Qt::Key_Delete) {
                chord.key = kDeleteKey;
            } else if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
                chord.key = 'A' + (key->key() - Qt::Key_A);
            } else {
                return false;
            }
            const bool ctrlAlone = chord.ctrl && !chord.shift && !chord.alt;
            // A letter counts only with Ctrl alone, so Ctrl+Shift+C goes on to the grid. Delete
            // passes with any modifiers, and GridKeyCommand judges them.
            if (!ctrlAlone && chord.key != kDeleteKey) return false;
            RunGridKey(t, GridKeyCommand(t, Row(t), RowSel(t), chord));
            return true;  // Ctrl with any other letter does nothing either
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            // A double click beside the cells opens nothing but is used up all the same.
            if (view.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) OpenItem(t);
            return true;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::RightButton) return false;
            const QModelIndex at = view.indexAt(mouse->position().toPoint());
            if (!at.isValid()) return true;
            view.setFocus(Qt::MouseFocusReason);
            // RunGridKey works on the current row, so the cell under the pointer has to become
            // current before the menu opens.
            view.setCurrentIndex(at);
            PopupListEdit(t, at.row() + 1, mouse->globalPosition().toPoint());
            return true;
        }
        default: return false;
    }
}

void MainWindow::AfterMove(int t, long row) {
    QTableView& view = grid(t);
    const QModelIndex index = view.model()->index(static_cast<int>(row - 1), 0);
    // Tested before SelectGridRow, because Qt scrolls to a new current cell by itself and the row
    // would then always seem visible. A cell cut off at an edge counts as not visible.
    const bool visible = view.viewport()->rect().contains(view.visualRect(index));
    SelectGridRow(t, row);
    if (!visible) CenterCurrentRow();
}

// The free function moves the data and gives the row's new number, or 0 if it did not move. The
// rows between the new and the old place are refreshed, then the selection follows the moved row.
void MainWindow::MoveRowUp() {
    const int t = s_.cfg.CurListType;
    const long r = Row(t);
    const long moved = k230r::MoveRowUp(s_.cfg.work, t, r);
    if (moved == 0) return;
    RenderRows(t, moved, r);
    AfterMove(t, moved);
}

// As MoveRowUp, with the ends of the refreshed range exchanged, since the new row lies below the
// old one. The number of rows is passed along as the lower end of the list.
void MainWindow::MoveRowDown() {
    const int t = s_.cfg.CurListType;
    const long r = Row(t);
    const long moved = k230r::MoveRowDown(s_.cfg.work, t, r, grid(t).model()->rowCount());
    if (moved == 0) return;
    RenderRows(t, r, moved);
    AfterMove(t, moved);
}

// Scrolls the current list so that its current row stands in the middle. VisibleRowCount is at
// least 1 here, unlike the result of GetVisibleRowCount, and the inner bound prevents a division
// by a row height of 0.
void MainWindow::CenterCurrentRow() {
    const int t = s_.cfg.CurListType;
    QTableView& view = grid(t);
    VisibleRowCount = std::max(1, view.viewport()->height() / std::max(1, view.verticalHeader()->defaultSectionSize()));
    const long top = k230r::CenterCurrentRow(Row(t), VisibleRowCount, view.model()->rowCount());
    // The top row counts from 1 and the model from 0. Keeping the current column avoids a jump to
    // the side.
    view.scrollTo(view.model()->index(static_cast<int>(top - 1), std::max(0, view.currentIndex().column())),
                  QAbstractItemView::PositionAtTop);
}

}  // namespace k230r

// The main window: the toolbar, the category tree at the left, the 21 list grids at the right
// (only the current one shows), the quick-help pane below them and the status bar.
//
// Every caption and tool tip keeps its text id in a property ("textId", "toolTipId"), so a change
// of language translates the whole window again. Commands are disabled until they are connected.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/model/configuration.h"
#include "core/rules/help_tips.h"
#include "core/rules/two_level_progress.h"
#include "files/data_file.h"
#include "link/link_session.h"
#include "core/text/code_page.h"
#include "lists/extended_flags.h"
#include "lists/list_edits.h"
#include "lists/row_renderer.h"
#include "shell/list_editing.h"
#include "shell/main_window_rules.h"
#include "shell/startup.h"
#include "ui/core/progress_window.h"
#include "ui/core/ui_services.h"
#include "ui/lists/list_grid_model.h"

namespace k230r {

// The properties that keep a text id.
inline constexpr const char* kTextIdProperty = "textId";
inline constexpr const char* kToolTipIdProperty = "toolTipId";

// The program's title: the root of the tree, the caption's first word, the quick-help pane's
// caption.
inline constexpr const char* kProgramTitle = "K230R";

struct MainWindowServices {
    UiServices& ui;
    ShellState& state;
    Configuration& cfg;
    ExtendedFlagsStore& extendedFlags;
    LinkSession& link;
    const CodePageConverter& ansi;  // the system's code page, for the names of pasted records
};

class MainWindow final : public QMainWindow, public DataFileView, public HelpPane {
public:
    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Sets up what depends on the settings start-up read: menus, font, texts, the window's place,
    // the grids, the tree, the quick-help pane, then the channel grid. Once, before the first show.
    void Form_Load();
    // Applies a changed language: texts, grids, tree, quick-help pane.
    void Form_ReLoad();
    // Every grid's columns and headers laid out anew (after a change of font or language).
    void InitGridLayout();
    // The menu entries that depend on the edition and the settings, as they are now.
    void ApplyMenuState();
    // Every caption and tool tip again from its text id, the UI font to every control.
    void ApplyFormTexts();

    // The caption and every grid anew.
    void ShowListByData() override;
    void SetCaption(std::string_view caption) override;
    // One grid anew.
    void ReShow_GridData(int grid);
    // Makes the grid of the list type the one shown.
    void ShowGrid(int listType);
    // Builds the category tree anew, in the language shown, and fits its width (FitTreeWidth).
    void LoadShowTree();
    // Widens the category tree to show its entries down to the lists and settings windows whole,
    // in its font, up to a third of the window; the splitter still moves it.
    void FitTreeWidth();
    // A click on the tree node of that key.
    void NodeClick(const QString& key);

    void SetHelpCaption(std::string_view caption) override;
    void SetHelpText(std::string_view text) override;

    // Rows of the shown grid that show from its top row.
    int VisibleRowCount = 0;
    int GetVisibleRowCount(const QTableView& grid) const;

    // Whether the data differ from the last load, save, read or new data set.
    std::function<bool()> dataChanged;
    // Opens the settings window of a tree node (20 to 31); unset: the node does nothing yet.
    std::function<void(int node)> openNodeWindow;
    // Save, as the close question's Yes runs it: true when the data were saved. Unset: nothing can
    // be saved, and Yes keeps the window open.
    std::function<bool()> saveCommand;

    // ---- List editing ----------------------------------------------------------------------
    // The windows opened from the main window, by name ("Frm_X_CH", "Frm_Opt" ...), registered
    // by the parts that build them; a name nobody registered opens nothing.
    void RegisterWindow(const std::string& name, std::function<void()> open);
    bool OpenWindow(const std::string& name);
    bool IsWindowRegistered(const std::string& name) const;
    // The item editor of the grid's current row; false when the list has none (yet).
    bool OpenItem(int listType);
    // The grid's current row and the far end of its selection (from 1; 0 for none).
    long Row(int listType) const;
    long RowSel(int listType) const;
    // Makes row (from 1) the grid's current row, the whole row selected.
    void SelectGridRow(int listType, long row);
    // The list-edit menu over the row, its entries enabled by the row's rules, at a point of the
    // screen; a header row or no row shows nothing.
    void PopupListEdit(int listType, long row, const QPoint& at);
    // What a key asks on a grid, as the grid's own key handling does it.
    void RunGridKey(int listType, GridKey key);
    // The toolbar's move buttons on the shown grid.
    void MoveRowUp();
    void MoveRowDown();
    // Scrolls the shown grid so that its current row sits near the middle.
    void CenterCurrentRow();
    ListEdits& listEdits() { return *edits_; }

    // The parts, for the commands and the tests.
    QTreeWidget& tree() { return *tree_; }
    // A list's grid is made the first time anything asks for it: the start shows one of them.
    QTableView& grid(int listType);
    QStackedWidget& gridStack() { return *stack_; }
    ListGridModels& models() { return *models_; }
    QGroupBox& helpFrame() { return *helpFrame_; }
    QPlainTextEdit& helpText() { return *helpText_; }
    QSplitter& treeSplitter() { return *treeSplitter_; }
    QSplitter& helpSplitter() { return *helpSplitter_; }
    QToolBar& toolBar() { return *toolBar_; }
    TwoLevelProgress& progress() { return progress_; }
    QtProgressView& progressView() { return progressView_; }
    // The action of a menu entry or toolbar button by its name ("mnuFileNew", "T_Up").
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildGrids();
    QTableView* MakeGrid(int listType);
    void ShowQuickHelpPane();
    void PlaceWindow();
    void Form_Activate();
    void Form_Unload();
    void ShowGridTip(int listType);
    void OnTreeSplitterMoved();
    void OnHelpSplitterMoved();
    void BuildListEditMenu();
    bool GridEvent(int listType, QEvent* event);
    int GridOf(const QObject* watched) const;
    void RenderRows(int listType, long first, long last);
    // Menu entries and keys act on the grid shown.
    void ListEditEntry(GridKey key) { RunGridKey(s_.cfg.CurListType, key); }
    void AfterMove(int listType, long row);

    MainWindowServices s_;
    RowRenderer renderer_;
    std::unique_ptr<ListGridModels> models_;
    QtProgressView progressView_;
    TwoLevelProgress progress_;

    QTreeWidget* tree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    // The stack holds a grid, or an empty stand-in until the grid is made, at each list type.
    std::array<QTableView*, kListTypes> grids_{};
    bool gridsLaidOut_ = false;  // the grids made from now on are laid out as they are made
    QGroupBox* helpFrame_ = nullptr;
    QPlainTextEdit* helpText_ = nullptr;
    QSplitter* treeSplitter_ = nullptr;
    QSplitter* helpSplitter_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    ListClipboard clipboard_;
    std::unique_ptr<ListEdits> edits_;
    std::map<std::string, std::function<void()>> windows_;
    bool loaded_ = false;
    bool asking_ = false;
};

}  // namespace k230r

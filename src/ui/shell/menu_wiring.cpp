/*
 * Ties the main window's actions to the rules of the menu table and carries out on the window what
 * those rules ask for. A triggered action goes to commands_, which holds this object as its host
 * and comes back through the MenuHost methods to open a window, run a registered command or change
 * the view. Connect() is meant for one call, as a second would connect every action twice.
 */
#include "ui/shell/menu_wiring.h"

#include <QStatusBar>

#include "lists/grid_layout.h"
#include "ui/core/prepare_dialog.h"
#include "ui/shell/main_window.h"

namespace k230r {

MenuWiring::MenuWiring(MainWindow& window, UiServices& ui, ShellFlags& flags, const ExtendedFlagsStore& extended)
    : window_(window), ui_(ui), commands_(*this, flags, extended.ExtendedFlags) {}

void MenuWiring::RegisterCommand(const std::string& name, std::function<void()> run) { run_[name] = std::move(run); }

void MenuWiring::Connect() {
    for (const MenuDef& menu : MainMenus()) {
        for (const MenuEntry& entry : menu.entries) {
            if (entry.name == nullptr || entry.kind == MenuEntryKind::Shell) continue;
            QAction* a = window_.action(entry.name);
            if (a == nullptr) continue;
            // The lambda keeps a reference to the table's entry, not a copy, so the tables behind
            // MainMenus() have to outlive the window's actions.
            QObject::connect(a, &QAction::triggered, &window_, [this, &entry](bool checked) { commands_.Choose(entry, checked); });
        }
    }
    if (QAction* about = window_.action("TAbout")) {
        QObject::connect(about, &QAction::triggered, &window_, [this] { commands_.Choose(*FindMenuEntry("MnuHelpAbout")); });
    }
    window_.openNodeWindow = [this](int node) { commands_.OpenNode(node); };
    // Windows may register after the menus were connected.
    for (const MenuDef& menu : MainMenus()) {
        if (QMenu* m = window_.menu(menu.name)) QObject::connect(m, &QMenu::aboutToShow, &window_, [this] { UpdateEnabled(); });
    }
    UpdateEnabled();
}

void MenuWiring::UpdateEnabled() {
    for (const MenuDef& menu : MainMenus()) {
        for (const MenuEntry& entry : menu.entries) {
            if (entry.name == nullptr || entry.kind == MenuEntryKind::Shell) continue;
            if (QAction* a = window_.action(entry.name)) a->setEnabled(commands_.IsEnabled(entry));
        }
    }
    // The voice record manager stays hidden and disabled.
    window_.action("MnuToolRec")->setEnabled(false);
    if (QAction* about = window_.action("TAbout")) about->setEnabled(commands_.IsEnabled(*FindMenuEntry("MnuHelpAbout")));
}

void MenuWiring::ShowHelpTipByKey(std::string_view key) { ui_.helpTips.ShowHelpTipByKey(key); }

bool MenuWiring::IsWindowRegistered(std::string_view window) const { return window_.IsWindowRegistered(std::string(window)); }

void MenuWiring::OpenWindow(std::string_view window, bool) { window_.OpenWindow(std::string(window)); }

bool MenuWiring::HasCommand(std::string_view command) const { return run_.find(command) != run_.end(); }

void MenuWiring::RunCommand(std::string_view command) {
    const auto found = run_.find(command);
    // A name can be registered with an empty function, and calling that would throw, so it is
    // passed over like an unknown name.
    if (found != run_.end() && found->second) found->second();
}

void MenuWiring::ShowViewPart(ViewPart part, bool visible) {
    switch (part) {
        case ViewPart::ToolBar: window_.toolBar().setVisible(visible); break;
        case ViewPart::StatusBar: window_.statusBar()->setVisible(visible); break;
        case ViewPart::QuickHelp: window_.helpFrame().setVisible(visible); break;
    }
}

void MenuWiring::LoadShowTree() { window_.LoadShowTree(); }

void MenuWiring::ApplyMainFont() {
    // The font goes first, because both calls below measure text in it.
    ApplyUiFont(window_, ui_.UiFontName);
    // The headers' widths and the tree's follow the new font.
    window_.InitGridLayout();
    window_.FitTreeWidth();
}

void MenuWiring::SetGridColumnWidth(int listType, int column, int twips) {
    QTableView& view = window_.grid(listType);
    // Whole pixels only: a width of less than one pixel's twips becomes 0 and hides the column.
    // Columns count from 1 here and from 0 in the view, so column 3 is section 2. Any other width
    // is a minimum that ColumnFitWidth() may raise.
    const int pixels = twips / kTwipsPerPixel;
    view.setColumnHidden(column - 1, pixels == 0);
    if (pixels == 0) return;
    view.setColumnWidth(column - 1, std::max(pixels, ColumnFitWidth(view, column - 1)));
}

}  // namespace k230r

// The main window's menus brought to life from the menu table: each entry's action runs its rule
// (tip, window, toggle or command), a window entry is enabled while its window is registered, the
// toolbar's About button runs the Help entry, and the tree's settings nodes open their windows.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "lists/extended_flags.h"
#include "shell/menu_table.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

class MenuWiring final : public MenuHost {
public:
    MenuWiring(MainWindow& window, UiServices& ui, ShellFlags& flags, const ExtendedFlagsStore& extended);
    MenuWiring(const MenuWiring&) = delete;
    MenuWiring& operator=(const MenuWiring&) = delete;

    // The commands the table names (ReadRMGDataFromRadio, ExportOldModelFile ...), by name.
    void RegisterCommand(const std::string& name, std::function<void()> run);
    // Connects the entries, the About button and the tree's nodes, and enables what can run now.
    void Connect();
    // Enables each entry whose window or command is there now.
    void UpdateEnabled();
    MenuCommands& commands() { return commands_; }

    void ShowHelpTipByKey(std::string_view key) override;
    bool IsWindowRegistered(std::string_view window) const override;
    void OpenWindow(std::string_view window, bool modeless) override;
    bool HasCommand(std::string_view command) const override;
    void RunCommand(std::string_view command) override;
    void ShowViewPart(ViewPart part, bool visible) override;
    void LoadShowTree() override;
    void ApplyMainFont() override;
    void SetGridColumnWidth(int listType, int column, int twips) override;

private:
    MainWindow& window_;
    UiServices& ui_;
    MenuCommands commands_;
    std::map<std::string, std::function<void()>, std::less<>> run_;
};

}  // namespace k230r

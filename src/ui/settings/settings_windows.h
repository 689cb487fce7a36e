// The settings windows of the category tree and the edit menu, registered with the main window by
// the names the menu table uses: the optional settings (node 21) and 2-tone (node 23).
#pragma once

#include "core/model/configuration.h"
#include "lists/extended_flags.h"
#include "shell/menu_table.h"
#include "shell/startup.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

struct SettingsWindowParts {
    UiServices& ui;
    Configuration& cfg;
    const ExtendedFlagsStore& extended;
    const ShellState& state;  // the edition
};

void RegisterSettingsWindows(MainWindow& window, SettingsWindowParts parts);

}  // namespace k230r

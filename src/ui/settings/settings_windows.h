// The settings windows of the category tree and the menus, registered with the main window by the
// names the menu table uses: the optional settings (node 21), 5-tone (22), 2-tone (23), the emergency alarm (26),
// the talker alias (31), DTMF (24) and the accessory functions (Tools menu).
#pragma once

#include "core/model/configuration.h"
#include "core/text/code_page.h"
#include "lists/extended_flags.h"
#include "lists/reference_upkeep.h"
#include "shell/menu_table.h"
#include "shell/startup.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

struct SettingsWindowParts {
    UiServices& ui;
    Configuration& cfg;
    ExtendedFlagsStore& extended;
    const ShellState& state;  // the edition
    ShellFlags& flags;        // the accessory dialog's AnnexOK
    ListRedraw& redraw;       // the grids, after the signalling references were put right
    const CodePageConverter& ansi;
};

void RegisterSettingsWindows(MainWindow& window, SettingsWindowParts parts);

}  // namespace k230r

// The item editors and the bulk tools, registered with the main window by the names the menu table
// and the grids use. An editor opens modally on the current row of its list; Previous and Next
// redraw the rows they store through the grids, and the main window redraws its grid when the
// editor closes.
#pragma once

#include "core/model/channel_template.h"
#include "core/model/configuration.h"
#include "core/text/code_page.h"
#include "core/text/radio_text.h"
#include "lists/extended_flags.h"
#include "lists/reference_upkeep.h"
#include "shell/menu_table.h"
#include "ui/core/ui_services.h"

namespace k230r {

class MainWindow;

struct EditorWindowParts {
    UiServices& ui;
    Configuration& cfg;
    ListRedraw& grids;              // the main window's grid models
    const CodePageConverter& ansi;  // the system's code page
    ShellFlags& flags;                    // DefaultChannelMode: the channel editor edits the template
    ChannelTemplateStore& channelTemplate;
    const ExtendedFlagBytes& extended;    // the accessory flags of Init.EXT
    const RadioTextCodec* radio = nullptr;  // the radio's text code page, which name boxes respect too
};

void RegisterEditorWindows(MainWindow& window, EditorWindowParts parts);

}  // namespace k230r

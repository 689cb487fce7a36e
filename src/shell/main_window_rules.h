// The main window's rules that need no window: which menu entries the edition and the settings
// show, where the splitters may go, when the move buttons show, and whether a stored place can be
// used.
#pragma once

#include <span>

#include "shell/shell_files.h"
#include "shell/startup.h"

namespace k230r {

struct MainMenuState {
    bool importExportMode = true;  // Tools > Import, Export and the same-name mode
    bool fontAndLanguage = false;  // Tools > Font and Set > Language
    bool autoTest = false;         // Help > the factory export
    bool view5Tone = false;        // the view entries of the (never shown) edit menu
    bool view2Tone = false;
    bool viewDtmf = false;
    bool quickHelp = false;        // View > Quick help, shown and ticked
    bool operator==(const MainMenuState&) const = default;
};

MainMenuState GetMainMenuState(const ShellState& state, bool quickHelpOn);

// The toolbar's separator and move buttons show on the channel, zone and roaming channel grids.
bool ShowsMoveButtons(int listType);

// The split between tree and grids, in pixels from the window's left edge: at least 2 pixels
// (30 twips), at most half the window's width.
int LimitTreeSplit(int x, int windowWidth);

// The top of the quick-help pane, in pixels from the window's top edge: not above the middle of
// the window, and at least 2 pixels (30 twips) above the pane's bottom edge.
int LimitHelpPaneTop(int top, int paneBottom, int windowHeight);

// A screen's area in pixels.
struct ScreenArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// The place in pixels, or nullopt when a window there would have no size or would lie outside
// every screen (a stored place of a screen that is gone).
std::optional<ScreenArea> PlacementOnScreen(const WindowPlacement& twips, std::span<const ScreenArea> screens);

}  // namespace k230r

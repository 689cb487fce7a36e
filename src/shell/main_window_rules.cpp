/*
 * Derives menu visibility, splitter limits and the use of a stored window place from the arguments
 * alone, keeping no state. The limits work in pixels, and stored twips are converted before they
 * are compared with the screens.
 */
#include "shell/main_window_rules.h"

#include <algorithm>

#include "lists/grid_layout.h"

namespace k230r {

namespace {

// 30 twips.
constexpr int kSplitMargin = 2;

}  // namespace

MainMenuState GetMainMenuState(const ShellState& state, bool quickHelpOn) {
    MainMenuState menus;
    menus.importExportMode = !state.EditionFlag;
    menus.fontAndLanguage = state.EditionWord == kSoftRussian;
    menus.autoTest = state.FactoryMode;
    menus.view5Tone = state.ViewFlags[0] != 0;
    menus.view2Tone = state.ViewFlags[1] != 0;
    menus.viewDtmf = state.ViewFlags[2] != 0;
    menus.quickHelp = quickHelpOn;
    return menus;
}

// These numbers must stay in step with the lists SwapListRows can exchange.
bool ShowsMoveButtons(int listType) { return listType == 0 || listType == 2 || listType == 19; }

// The lower limit is applied last and wins in a tiny window. At width 1000, x 700 becomes 500.
int LimitTreeSplit(int x, int windowWidth) { return std::max(kSplitMargin, std::min(x, windowWidth / 2)); }

int LimitHelpPaneTop(int top, int paneBottom, int windowHeight) {
    return std::max(windowHeight / 2, std::min(top, paneBottom - kSplitMargin));
}

std::optional<ScreenArea> PlacementOnScreen(const WindowPlacement& twips, std::span<const ScreenArea> screens) {
    const ScreenArea area{static_cast<int>(twips.MainLeft / kTwipsPerPixel), static_cast<int>(twips.MainTop / kTwipsPerPixel),
                          static_cast<int>(twips.MainWidth / kTwipsPerPixel),
                          static_cast<int>(twips.MainHeight / kTwipsPerPixel)};
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    // Enough of the window must show to take hold of it.
    constexpr int kGrip = 32;
    // The overlap is negative when the areas lie apart, which fails the test. One screen alone
    // must show the grip: with 20 pixels of an 800 pixel wide window on it, that screen does not
    // count. A window narrower than 32 pixels must show its full width.
    for (const ScreenArea& screen : screens) {
        const int left = std::max(area.left, screen.left);
        const int right = std::min(area.left + area.width, screen.left + screen.width);
        const int top = std::max(area.top, screen.top);
        const int bottom = std::min(area.top + area.height, screen.top + screen.height);
        if (right - left >= std::min(kGrip, area.width) && bottom - top >= std::min(kGrip, area.height)) return area;
    }
    return std::nullopt;
}

}  // namespace k230r

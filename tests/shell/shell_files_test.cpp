/*
 * Checks the parsing and limiting rules for stored window settings with plain values, so no window
 * or settings file is needed. The first tests cover the byte record of the view flags and the
 * numbers read from settings text, the later ones the limits for splitters, move buttons and
 * window places.
 */
#include "shell/shell_files.h"

#include <gtest/gtest.h>

#include "shell/main_window_rules.h"

namespace k230r {
namespace {

TEST(ShellFiles, ViewFlagsRecord) {
    EXPECT_EQ(DecodeViewFlags(""), (ViewFlagWords{0, 0, 0, 0}));
    // Words are 16 bits, signed, low byte first: 01 00 is 1 and ff ff is -1. The lone 02 is
    // completed with a zero high byte, and the missing fourth word is 0. The length is given
    // because the string holds zero bytes.
    EXPECT_EQ(DecodeViewFlags(std::string("\x01\x00\xff\xff\x02", 5)), (ViewFlagWords{1, -1, 2, 0}));
    // 04 01 is 4 + 256 = 260; bytes after the eighth are ignored.
    EXPECT_EQ(DecodeViewFlags(std::string("\x01\x00\x02\x00\x03\x00\x04\x01xyz", 11)), (ViewFlagWords{1, 2, 3, 260}));
    EXPECT_EQ(EncodeViewFlags({1, -1, 0, 260}, ""), std::string("\x01\x00\xff\xff\x00\x00\x04\x01", 8));
    // Encoding overwrites the first eight bytes of the old record and keeps what follows, here
    // "ij".
    EXPECT_EQ(EncodeViewFlags({1, 1, 1, 1}, "abcdefghij"), std::string("\x01\x00\x01\x00\x01\x00\x01\x00ij", 10));
}

TEST(ShellFiles, WindowPlacementTakesTheDefaultForWhatIsNotANumber) {
    const WindowPlacement defaults{0, 0, 19200, 10800};
    // Each key falls back on its own: a bad MainTop does not spoil a good MainLeft beside it.
    // Exponents, fractions, empty values and numbers too large all count as bad.
    const std::pair<const char*, WindowPlacement> cases[] = {
        {"", defaults},
        {"[Settings]\nMainLeft=150\nMainTop=-300\nMainWidth=9000\nMainHeight=6000\n", {150, -300, 9000, 6000}},
        {"[settings]\r\nmainleft = 15 \r\nMainTop=x\r\nMainWidth=12.5\r\nMainHeight=\r\n", {15, 0, 19200, 10800}},
        {"[Settings]\nMainLeft=1e9\nMainTop=99999999999\nMainWidth=+4500\n", {0, 0, 4500, 10800}},
        {"[Other]\nMainLeft=150\n", defaults},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(ParseWindowPlacement(bytes, defaults), expected);
    }
}

TEST(ShellFiles, SettingIntegers) {
    // The range is that of a signed 16-bit number, so 32768 is refused, not wrapped. Blanks around
    // the number and a plus sign are accepted.
    const std::pair<const char*, std::optional<Integer>> cases[] = {
        {"1", 1}, {" -7 ", -7}, {"+3", 3}, {"32767", 32767}, {"-32768", -32768},
        {"", std::nullopt}, {"x", std::nullopt}, {"1.5", std::nullopt}, {"32768", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseSettingInteger(text), expected);
    }
}

TEST(MainWindowRules, SplittersStayInTheirRange) {
    EXPECT_EQ(LimitTreeSplit(-5, 1000), 2);
    EXPECT_EQ(LimitTreeSplit(300, 1000), 300);
    // At most half the width: 900 of 1000 becomes 500; at the other end 2 is the least.
    EXPECT_EQ(LimitTreeSplit(900, 1000), 500);
    // The pane's top: not above the middle of an 800-pixel window, not closer than 2 pixels to the
    // pane's bottom at 760.
    EXPECT_EQ(LimitHelpPaneTop(100, 760, 800), 400);
    EXPECT_EQ(LimitHelpPaneTop(600, 760, 800), 600);
    EXPECT_EQ(LimitHelpPaneTop(759, 760, 800), 758);
}

TEST(MainWindowRules, MoveButtonsOnChannelsZonesAndRoamingChannels) {
    for (int t = 0; t < 21; ++t) EXPECT_EQ(ShowsMoveButtons(t), t == 0 || t == 2 || t == 19) << t;
}

TEST(MainWindowRules, AStoredPlaceOutsideEveryScreenIsNotUsed) {
    const ScreenArea screens[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // Places are in twips, 15 to a pixel, while screens are in pixels: 30000 is pixel 2000, past
    // the first screen's 1920, and 60000 is 4000, past the second's end at 3200.
    const std::pair<WindowPlacement, bool> cases[] = {
        {{1500, 1500, 15000, 9000}, true},
        {{30000, 0, 15000, 9000}, true},           // on the second screen
        {{-14000, -8000, 15000, 9000}, true},       // 66 x 66 pixels still show
        {{-14700, 0, 15000, 9000}, false},          // 20 pixels show
        {{60000, 0, 15000, 9000}, false},           // right of both screens
        {{0, 0, 0, 9000}, false},
        {{0, 0, 15000, -15}, false},
    };
    for (const auto& [place, shown] : cases) {
        SCOPED_TRACE(place.MainLeft);
        const std::optional<ScreenArea> area = PlacementOnScreen(place, screens);
        ASSERT_EQ(area.has_value(), shown);
        // The result is in pixels: 15000 / 15 = 1000.
        if (area) EXPECT_EQ(area->width, place.MainWidth / 15);
    }
}

}  // namespace
}  // namespace k230r

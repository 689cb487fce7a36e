// Menu captions named in sentences.
#include "core/text/menu_caption.h"

#include <gtest/gtest.h>

namespace k230r {
namespace {

// A mark in brackets goes with its brackets, even without the ampersand, as in "设置(S)". Elsewhere
// just the ampersand goes, and one with no letter after it stays.
TEST(PlainCaption, DropsTheKeyboardMarkAndTheTrailingDots) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Default Channel...", "Default Channel"},
        {"Standard&kanal...", "Standardkanal"},
        {"Канал по &умолчанию...", "Канал по умолчанию"},
        {"默认信道(&D)...", "默认信道"},
        {"设置(S)", "设置"},
        {"Save &As", "Save As"},
        {"Ends with &", "Ends with &"},
    };
    for (const auto& [caption, plain] : cases) EXPECT_EQ(PlainCaption(caption), plain) << caption;
}

}  // namespace
}  // namespace k230r

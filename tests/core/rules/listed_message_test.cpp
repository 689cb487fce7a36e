#include "core/rules/listed_message.h"

#include <gtest/gtest.h>

#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

std::size_t LinesOf(const std::string& text, std::string_view end) {
    std::size_t lines = 0;
    for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, at + end.size())) ++lines;
    return lines;
}

// The first twenty items are named, the others counted after the words that say so; where any was
// left out, the details hold every item, so that the whole list can be seen. The lost texts'
// question is that message with the question after it, asked only where there is a text.
TEST(ListedMessage, NamesTheFirstTwentyAndHoldsEveryItemInItsDetails) {
    const LanguageTexts texts(ShippedTexts());
    struct Case {
        std::size_t count;
        std::size_t named;
        std::string counted;  // the end of the text where items were left out
        MsgAnswer answer;
    };
    const Case cases[] = {
        {0, 0, "", MsgAnswer::Yes},        {1, 1, "", MsgAnswer::No},
        {20, 20, "", MsgAnswer::Yes},      {21, 20, texts.GetLangText(99162, "OTHER") + " 1", MsgAnswer::No},
        {14621, 20, texts.GetLangText(99162, "OTHER") + " 14601", MsgAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto line = [](std::size_t i) { return "item " + std::to_string(i); };
        const ListedMessage message = ListItems("head", c.count, line, texts.GetLangText(99162, "OTHER"));
        EXPECT_TRUE(message.text.starts_with("head"));
        EXPECT_EQ(LinesOf(message.text, "\r\nitem "), c.named);
        if (c.named > 0) EXPECT_NE(message.text.find("\r\n" + line(c.named - 1)), std::string::npos);
        if (c.counted.empty()) {
            EXPECT_EQ(message.details, "");
        } else {
            EXPECT_TRUE(message.text.ends_with("\r\n" + c.counted)) << message.text;
            EXPECT_EQ(LinesOf(message.details, "item "), c.count);
            EXPECT_TRUE(message.details.starts_with(line(0) + "\n"));
            EXPECT_TRUE(message.details.ends_with("\n" + line(c.count - 1)));
        }

        ScriptedNotifier notifier;
        notifier.queueAnswer(c.answer);
        const bool write = AskToWriteLostTexts(notifier, texts, c.count, line);
        EXPECT_EQ(write, c.count == 0 || c.answer == MsgAnswer::Yes);
        ASSERT_EQ(notifier.shown().size(), c.count == 0 ? 0u : 1u);
        if (c.count == 0) continue;
        const ShownMessage& asked = notifier.shown()[0];
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_TRUE(asked.text.starts_with(texts.GetLangText(99161, "OTHER") + "\r\nitem 0"));
        EXPECT_TRUE(asked.text.ends_with("\r\n\r\n" + texts.GetLangText(99163, "OTHER")));
        EXPECT_EQ(asked.details, message.details);
    }
}

}  // namespace
}  // namespace k230r

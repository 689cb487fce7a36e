/*
 * Builds a message that names items, with an optional full list, and shows it. ListItems leaves
 * the details empty unless items were cut, and ShowListed takes that emptiness as its sign for the
 * plain box. AskToWriteLostTexts puts the two together around its question.
 */
#include "core/rules/listed_message.h"

#include "core/text/fixed_text.h"

namespace k230r {

ListedMessage ListItems(std::string head, std::size_t count, const std::function<std::string(std::size_t)>& line,
                        std::string_view further) {
    ListedMessage message{std::move(head), {}};
    // With 23 items the text names 20 and ends with the further text and 3, while the details hold
    // all 23; with exactly 20 nothing is cut.
    const bool cut = count > kNamedItems;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string item = line(i);
        if (i < kNamedItems) message.text += "\r\n" + item;
        if (!cut) continue;
        if (i > 0) message.details += "\n";
        message.details += item;
    }
    if (cut) {
        message.text += "\r\n";
        message.text += further;
        message.text += " " + std::to_string(count - kNamedItems);
    }
    return message;
}

MsgAnswer ShowListed(Notifier& notifier, const ListedMessage& message, MsgButtons buttons, MsgIcon icon) {
    if (message.details.empty()) return notifier.Show(message.text, buttons, icon);
    return notifier.ShowWithDetails(message.text, message.details, buttons, icon);
}

// The first mark alone is replaced, and a "%1" inside the value stays as it is.
std::string WithValue(std::string text, std::string_view value) {
    if (const std::size_t mark = text.find("%1"); mark != std::string::npos) text.replace(mark, 2, value);
    return text;
}

std::string KeptTextLine(const std::string& place, std::u16string_view text, std::u16string_view kept) {
    std::string line = place.empty() ? std::string() : place + ": ";
    return line + "\"" + Utf16ToUtf8(text) + "\" \xE2\x86\x92 \"" + Utf16ToUtf8(kept) + "\"";
}

bool AskToWriteLostTexts(Notifier& notifier, const LanguageTexts& texts, std::size_t count,
                         const std::function<std::string(std::size_t)>& line) {
    if (count == 0) return true;
    ListedMessage question = ListItems(texts.GetLangText(99161, "OTHER"), count, line, texts.GetLangText(99162, "OTHER"));
    question.text += "\r\n\r\n" + texts.GetLangText(99163, "OTHER");
    // Any answer but Yes counts as a refusal to write.
    return ShowListed(notifier, question, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

}  // namespace k230r

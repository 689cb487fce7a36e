// Messages that name items one a line: the texts a file or the radio keeps otherwise than the
// configuration holds them, the values a file keeps as the nearest it holds. The message names
// the first kNamedItems and counts the others; the whole list goes with it as its details, which
// the box shows on request, scrolled and selectable, so that every item can be read or copied.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/platform/notifier.h"
#include "core/text/lang_text.h"

namespace k230r {

inline constexpr std::size_t kNamedItems = 20;

struct ListedMessage {
    std::string text;
    std::string details;  // every item, a line each, where the text leaves some out; else empty
};

// `head`, then a line per item (`line` gives item i, from 0) for the first kNamedItems of
// `count`, then `further` and the number of the items left out.
ListedMessage ListItems(std::string head, std::size_t count, const std::function<std::string(std::size_t)>& line,
                        std::string_view further);

// Shows the message, with its details where it has any.
MsgAnswer ShowListed(Notifier& notifier, const ListedMessage& message, MsgButtons buttons = MsgButtons::Ok,
                     MsgIcon icon = MsgIcon::None);

// A text of the language files with its mark "%1" (where it has one) replaced by `value`.
std::string WithValue(std::string text, std::string_view value);

// "Channels 3: Channel Name: "Дежурный" → "????????"": where a text stands, the text, and what a
// file or the radio keeps of it.
std::string KeptTextLine(const std::string& place, std::u16string_view text, std::u16string_view kept);

// Asks, before a file is written, whether to write it though it keeps these texts otherwise (each
// a KeptTextLine, the first ones named and the others counted): true for Yes. True without a
// question where there are none.
bool AskToWriteLostTexts(Notifier& notifier, const LanguageTexts& texts, std::size_t count,
                         const std::function<std::string(std::size_t)>& line);

}  // namespace k230r

// Where the user sees a value the data file keeps (core/model/shown_place.h), from its place in
// the body, and the messages that name such values: the save's nearest values, the texts a file
// cannot keep as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/shown_place.h"
#include "core/platform/notifier.h"
#include "core/text/lang_text.h"
#include "files/file_body.h"

namespace k230r {

// The shown place of a place of the body. A list's entries keep their number; the entries of a
// settings window's own tables are not numbered as the window shows them, so only the window is
// named there.
ShownPlace ShownPlaceOf(const BodyPlace& place);

// "GPS Zone Switching 1: Radius(m)", "Channels VFO A: Rx Frequency", "Optional Settings" (see
// core/model/shown_place.h). A place the program does not know is described by the body's own names.
std::string DescribeShownPlace(const BodyPlace& place, const LanguageTexts& texts, bool feetUnit);

// The lost texts a write went on over, as the user let them go: a later write of the same texts
// asks nothing, until they change. Each text is kept as a digest of where it stands, its value and
// what the file keeps of it.
class LostTextsLetGo {
public:
    // The texts of `lost` not let go yet, in their order.
    std::vector<LostText> NotLetGo(const std::vector<LostText>& lost) const;
    // The user let these go: they are the ones a later write does not ask about.
    void LetGo(const std::vector<LostText>& lost);

private:
    std::vector<std::uint64_t> digests_;  // sorted
};

// Asks, before a file is written, whether to write it though it keeps these texts otherwise, each
// by its shown place, its value as the data set holds it and what the file keeps ("Channels 3:
// Channel Name: "Дежурный" → "????????""): true for Yes. No question (true) when every text is
// kept. With `letGo`, only the texts not let go before are asked about, and Yes lets these go.
bool AskToWriteLostTexts(Notifier& notifier, const std::vector<LostText>& lost, const LanguageTexts& texts,
                         bool feetUnit, LostTextsLetGo* letGo = nullptr);

// What a write that went on over lost texts adds to its message of success: the count of them.
std::string LostTextsNote(const std::vector<LostText>& lost, const LanguageTexts& texts);

}  // namespace k230r

/*
 * Turns a near outcome of weighing a file's readings into a question, and the answer into an
 * encoding and code page. FindTextsCodePage weighs the texts and goes on to AskWhichReading only
 * where the outcome is near. ReadInCodePageNote stands apart: it words a message from a code page
 * already chosen. Nothing is kept between calls, and a cancelled question travels up as nullopt.
 */
#include "core/text/reading_question.h"

#include "core/text/file_code_page.h"
#include "core/text/fixed_text.h"

namespace k230r {

std::optional<ReadingTaken> AskWhichReading(const TextFileReading& reading, const std::string& path,
                                            const CodePageConverter& ansi, const LanguageTexts& texts,
                                            Notifier& notifier, long cancelText) {
    // Each reading as it would be stored: what the code page in force lacks is "?", and the
    // question says so.
    bool lacks = false;
    // Sets lacks as a side effect, so both readings must pass through here before the question is
    // put together. Text read in the code page in force is returned unchanged.
    const auto stored = [&](std::u16string_view value, bool inForce) {
        if (inForce) return std::u16string(value);
        std::u16string held = ansi.Held(value);
        lacks = lacks || held != value;
        return held;
    };
    const auto quoted = [](const std::u16string& value) { return " \"" + Utf16ToUtf8(value) + "\""; };
    const auto inCodePage = [&](long id, int codePage) {
        return texts.GetLangText(id, "OTHER") + " " + CodePageName(codePage, texts) + ":";
    };
    // Zero means the second reading is UTF-8, not another code page.
    const bool twoCodePages = reading.otherCodePage != 0;
    const bool inForce = reading.codePage == ansi.codePage();
    std::string yes;
    std::string no;
    if (twoCodePages) {
        std::u16string first = stored(reading.asOtherFirst, inForce);
        // Either reading may be the one in force: with 950 in force, 936 first and 950 second,
        // only the first goes through Held.
        std::u16string other = stored(reading.asOther, reading.otherCodePage == ansi.codePage());
        // Two readings the code page in force would store alike ("DTMF??" both, where it lacks the
        // characters of either) are shown as read, so that the user sees what differs.
        if (first == other) {
            first = reading.asOtherFirst;
            other = reading.asOther;
            // No "?" stands for a character any more, so the sentence about lacking characters
            // must go too.
            lacks = false;
        }
        yes = inCodePage(99306, reading.codePage) + quoted(first);
        no = inCodePage(99307, reading.otherCodePage) + quoted(other);
    } else {
        yes = (inForce ? texts.GetLangText(99061, "OTHER") : inCodePage(99306, reading.codePage)) +
              quoted(stored(reading.asCodePage, inForce));
        no = texts.GetLangText(99062, "OTHER") + quoted(stored(reading.asUtf8, false));
    }
    const std::string intro = !twoCodePages && inForce ? texts.GetLangText(99060, "OTHER") : texts.GetLangText(99305, "OTHER");
    const std::string question = path + "\r\n" + intro + "\r\n" + yes + "\r\n" + no +
                                 (lacks ? " " + texts.GetLangText(99085, "OTHER") : std::string()) + "\r\n" +
                                 texts.GetLangText(cancelText, "OTHER");
    // Against UTF-8 the code page is fixed on Yes, so the default moves to No where UTF-8 is
    // likelier. Of two code pages the likelier is already on Yes.
    const bool noLikelier = !twoCodePages && reading.encoding == TextFileEncoding::Utf8;
    switch (notifier.Show(question, noLikelier ? MsgButtons::YesNoCancelDefaultNo : MsgButtons::YesNoCancel,
                          MsgIcon::Question)) {
        case MsgAnswer::Yes: return ReadingTaken{TextFileEncoding::CodePage, reading.codePage};
        case MsgAnswer::No:
            return twoCodePages ? ReadingTaken{TextFileEncoding::CodePage, reading.otherCodePage}
                                : ReadingTaken{TextFileEncoding::Utf8, reading.codePage};
        default: return std::nullopt;
    }
}

std::optional<int> FindTextsCodePage(std::span<const std::string_view> fileTexts, const FileCodePageSet& pages,
                                     const std::string& path, const CodePageConverter& ansi,
                                     const LanguageTexts& texts, Notifier& notifier, long cancelText) {
    // This walk runs several times: to see whether there is any text, to weigh, and to work out
    // the outcome. It must give the same texts in the same order each time, because a reading set
    // aside at value 3 is later checked from value 4 on.
    const TextFileReading reading = CodePageOfTexts(pages, [&](const TextVisitor& visit) {
        for (const std::string_view text : fileTexts) {
            if (!visit(text)) return;
        }
    });
    if (!reading.near) return reading.codePage;
    const std::optional<ReadingTaken> taken = AskWhichReading(reading, path, ansi, texts, notifier, cancelText);
    if (!taken) return std::nullopt;
    // The encoding can be dropped: UTF-8 is not weighed here, so either answer is a code page.
    return taken->second;
}

std::string ReadInCodePageNote(int codePage, std::span<const std::string_view> texts, const CodePageConverter& ansi,
                               const LanguageTexts& languageTexts) {
    constexpr std::size_t kNamed = 20;
    std::string note = languageTexts.GetLangText(99310, "OTHER") + " " + CodePageName(codePage, languageTexts);
    const CodePageConverter& read = ProgramCodePage(codePage);
    std::size_t lacking = 0;
    std::string named;
    for (const std::string_view bytes : texts) {
        const std::u16string text = read.Decode(bytes);
        if (ansi.Lacked(text) == 0) continue;
        // The count goes on past the limit while the naming stops: 23 lacking texts give 20 names
        // and a final "3". A text that occurs twice counts twice.
        if (++lacking <= kNamed) named += "\r\n\"" + Utf16ToUtf8(text) + "\"";
    }
    if (lacking == 0) return note;
    note += "\r\n" + languageTexts.GetLangText(99311, "OTHER") + named;
    if (lacking > kNamed) note += "\r\n" + languageTexts.GetLangText(99312, "OTHER") + " " + std::to_string(lacking - kNamed);
    return note;
}

}  // namespace k230r

// The names a user types survive File > Save and Open whatever the system's language: the program
// started as its user starts it, with an edition and a locale.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"
#include "files/data_file.h"
#include "ui/shell/program_fixture.h"

namespace k230r {
namespace {

class NamesInFiles : public ProgramTest {};

TEST_F(NamesInFiles, ASavedNameReadsBackOrIsNamedBeforeTheSave) {
    struct Case {
        const char* edition;
        const char* lang;
        const char16_t* name;
        bool asked;             // named before the save (then saved with Yes)
        const char16_t* read;   // what Open gives back
    };
    const Case cases[] = {
        {"Soft_Russian", "ru_RU.UTF-8", u"Дежурный", false, u"Дежурный"},
        {"Soft_Russian", "en_US.UTF-8", u"Дежурный", false, u"Дежурный"},
        {"Soft_Russian", "C.UTF-8", u"Дежурный", false, u"Дежурный"},
        {"Soft_TChina", "en_US.UTF-8", u"值班台", false, u"值班台"},
        {"Soft_English", "uk_UA.UTF-8", u"Черговий", false, u"Черговий"},
        {"Soft_English", "bg_BG.UTF-8", u"Дежурен", false, u"Дежурен"},
        {"Soft_English", "zh_SG.UTF-8", u"值班台", false, u"值班台"},
        // Names a radio gives, which the system's code page lacks: in a code page that holds them.
        {"Soft_English", "en_US.UTF-8", u"北京交警", false, u"北京交警"},
        {"Soft_German", "ru_RU.UTF-8", u"Дежурный", false, u"Дежурный"},
        {"Soft_German", "ru_RU.UTF-8", u"Zürich Süd", false, u"Zürich Süd"},
        // A name no code page of the files holds: the user's to decide.
        {"Soft_English", "en_US.UTF-8", u"Łódź", true, u"?ód?"},
    };
    const std::filesystem::path path = folder_.path() / "names.rdt";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " on " + c.lang);
        ASSERT_TRUE(WriteFileAtomically(paths_.sharePath(kCountryDataFile), c.edition));
        Program& program = Start(c.lang);
        notifier_.clear();
        SetFixedText(program.cfg().work.ChannelList[0].Name, std::u16string_view(c.name));
        if (c.asked) notifier_.queueAnswer(MsgAnswer::Yes);

        ASSERT_TRUE(program.files().SaveCurDataFile(path));
        ASSERT_FALSE(notifier_.texts().empty());
        EXPECT_EQ(notifier_.texts().size(), c.asked ? 2u : 1u);
        if (!c.asked) EXPECT_EQ(notifier_.texts().back(), kSaveFileOkText);
        if (c.asked) EXPECT_NE(notifier_.texts().front().find(Utf16ToUtf8(c.name)), std::string::npos);

        program.files().NewCurData();
        ASSERT_TRUE(program.files().OpenDataFile(path, true));
        EXPECT_EQ(TrimFixedString(program.cfg().work.ChannelList[0].Name), c.read);
    }
}

}  // namespace
}  // namespace k230r

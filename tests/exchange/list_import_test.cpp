// The import driver: header mapping, line limits, entry numbers, line ends, read errors and the
// two forms of the contact database files.
#include <gtest/gtest.h>

#include <utility>

#include "exchange_fixture.h"

namespace k230r {
namespace {

// Feeds list files built in memory to the import and checks what lands in the lists, what the
// notifier shows and which kinds are left out. Most tests pass their text to ImportTexts and then
// look at cfg_->work. Those that need the staging, the column map or the completion text drive
// ListImport themselves: ResetListImport first, then one import call per file, then
// CommitListImport, which carries the staged lists into cfg_->work. The import calls return true
// even for a list that is refused, so a refusal has to be read from the notifier, ListHeaderOk,
// KindsNotImported or CompletionText.
class ListImportDriver : public ExchangeSuite {
protected:
    static std::string ChannelHeader() { return "\"No.\",\"Channel Name\",\"Rx Frequency\""; }
    // The name goes between the quotes as it stands, so a caller that wants a quote inside it must
    // double it first. ChannelLine(3, "Three") gives "3","Three","430.00000".
    static std::string ChannelLine(int n, const std::string& name, const std::string& rx = "430.00000") {
        return "\"" + std::to_string(n) + "\",\"" + name + "\",\"" + rx + "\"";
    }
};

TEST_F(ListImportDriver, ReadsAtMostTheCapacityOfChannelLines) {
    std::string file = ChannelHeader() + "\r\n";
    for (int n = 1; n <= 4010; ++n) file += ChannelLine(n, "CH" + std::to_string(n)) + "\r\n";
    ASSERT_TRUE(ImportTexts({{list_kind::Channels, file}}));
    EXPECT_EQ(UsedChannels(cfg_->work), 4002);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[kVfoB].Name), "CH4002");
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

// The header alone decides which value goes where: "7" stands last in the line and still picks
// entry 7, index 6. The value under "Whatever" is skipped without refusing the file.
TEST_F(ListImportDriver, TakesColumnsInAnyOrderAndIgnoresUnknownOnes) {
    const std::string file =
        "\"Rx Frequency\",\"Whatever\",\"Channel Name\",\"No.\"\r\n"
        "\"431.25000\",\"x\",\"Far\",\"7\"\r\n";
    ASSERT_TRUE(ImportTexts({{list_kind::Channels, file}}));
    const ChannelData& c = cfg_->work.ChannelList[6];
    EXPECT_EQ(c.Valid, 1);
    EXPECT_EQ(FixedTextUtf8(c.Name), "Far");
    EXPECT_DOUBLE_EQ(c.RX_Fre, 431.25);
    EXPECT_EQ(UsedChannels(cfg_->work), 3);  // and the two VFOs, which the file has no line for
    // A missing column keeps the template: power and bandwidth of a fresh channel.
    EXPECT_EQ(c.Power, store_->ChannelTemplate.Power);
}

// A file written while a language still showed some titles in English (the texts it lacked
// then) keeps those columns: in every language every title of every kind is found in English too,
// as the column its own title names.
TEST_F(ListImportDriver, EveryTitleIsFoundInEnglishInEveryLanguage) {
    const LanguageChoice languages[] = {{2, "chinese.ini"}, {3, "Tchinese.ini"}, {4, "German.ini"}, {5, "Russian.ini"}};
    cfg_->SameNameMode = 1;  // every column written
    for (const LanguageChoice& language : languages) {
        const LanguageTexts lang(ShippedTexts(), language);
        const ListTexts own(lang);
        const ListTexts english(lang, ListTexts::In::English);
        for (int kind = 0; kind < kListFileKinds; ++kind) {
            SCOPED_TRACE(language.LanguageFileName + ", kind " + std::to_string(kind));
            const ListKindCodec& codec = *DefaultListKindCodecs()[static_cast<std::size_t>(kind)];
            ListRowWriter ownTitles;
            ListRowWriter englishTitles;
            // Both headers come from the same codec and configuration, so position i names the
            // same column in each; only the language of the titles differs.
            codec.Header(ownTitles, own, *cfg_);
            codec.Header(englishTitles, english, *cfg_);
            ListLineSplitter ownSplit;
            ownSplit.SplitListLine(ownTitles.Line());
            std::vector<int> expected;
            for (int i = 0; i < ownSplit.ListLineFieldCount; ++i) {
                // Holds, for each position of the header, the column number that the language's
                // own title gives. The English header must lead to the same numbers.
                expected.push_back(codec.ColumnByTitle(own, TrimFixedViewBoth(ownSplit.ListLineFields[static_cast<std::size_t>(i)])));
            }
            // The import gets only the language's own texts, so it has to find the English titles
            // by itself.
            ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, own, *ansi_, notifier});
            im.ResetListImport();
            ASSERT_TRUE(im.ImportFromBytes(kind, Utf16ToUtf8(englishTitles.Line()) + "\r\n", Path("english.csv")));
            // The map is the real check. ImportFromBytes also returns true for a header it can't
            // read, so its result would not show a title that was missed.
            EXPECT_EQ(im.ListColumnMap, expected);
        }
    }
    cfg_->SameNameMode = 0;
}

TEST_F(ListImportDriver, AnAbsentOrTooLargeEntryNumberTakesTheLineNumber) {
    // Numbers out of range fall back to the count of data lines, which leaves out the header: 9999
    // is above the 4002 entries and stands on the first data line, so "Big" goes to entry 1. The
    // blank number becomes 2 and -3 becomes 3.
    const std::string file = ChannelHeader() + "\r\n" + ChannelLine(9999, "Big") + "\r\n" +
                             "\"\",\"Blank\",\"430\"\r\n" + "\"-3\",\"Neg\",\"430\"\r\n";
    ASSERT_TRUE(ImportTexts({{list_kind::Channels, file}}));
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[0].Name), "Big");
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[1].Name), "Blank");
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[2].Name), "Neg");
}

// One command reads file after file into one staging set. Of the talk groups and the contact
// database only what the rows wrote since the last clear is cleared again; a kind's next file must
// still start from the staging a fresh command gives it, also after a write that was not a row's.
TEST_F(ListImportDriver, AKindsNextFileStartsFromTheStagingOfAFreshCommand) {
    const auto talkGroups = [](std::initializer_list<int> entries) {
        std::string file = "\"No.\",\"ID\",\"Type\",\"Name\"\r\n";
        // Entry 3 becomes "3","103","Group","G3"; the ID differs from the entry number, so the two
        // can't be mixed up unnoticed.
        for (const int n : entries) file += "\"" + std::to_string(n) + "\",\"" + std::to_string(100 + n) + "\",\"Group\",\"G" + std::to_string(n) + "\"\r\n";
        return file;
    };
    for (const bool writeOutsideARow : {false, true}) {
        ListImport reused(ImportContext());
        reused.ResetListImport();
        ASSERT_TRUE(reused.ImportFromBytes(list_kind::TalkGroups, talkGroups({3, 9000, kTalkGroups}), Path("a.csv")));
        // Index 5000 is not one that the first file's rows wrote (2, 8999 and the last). Clearing
        // only the entries of those rows would leave this Valid at 1 and the comparison with the
        // fresh import would fail.
        if (writeOutsideARow) reused.Staging().TalkGroupList[5000].Valid = 1;
        ASSERT_TRUE(reused.ImportFromBytes(list_kind::TalkGroups, talkGroups({1, 2}), Path("b.csv")));

        ListImport fresh(ImportContext());
        fresh.ResetListImport();
        ASSERT_TRUE(fresh.ImportFromBytes(list_kind::TalkGroups, talkGroups({1, 2}), Path("b.csv")));
        // as_const picks the const Staging(), so comparing does not go through the call that hands
        // out writable staging.
        EXPECT_TRUE(std::as_const(reused).Staging().TalkGroupList == std::as_const(fresh).Staging().TalkGroupList)
            << writeOutsideARow;
        EXPECT_EQ(std::as_const(reused).Staging().TalkGroupList[kTalkGroups - 1].Valid, 0) << writeOutsideARow;
    }
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

TEST_F(ListImportDriver, AHeaderAloneEmptiesTheList) {
    ASSERT_GT(UsedChannels(cfg_->work), 0);
    // A known header without lines is a good import of an empty list, unlike an unknown header,
    // which leaves the list as it was.
    ASSERT_TRUE(ImportTexts({{list_kind::Channels, ChannelHeader() + "\r\n"}}));
    // The VFOs stay: only a line of theirs replaces them.
    EXPECT_EQ(UsedChannels(cfg_->work), 2);
    EXPECT_EQ(cfg_->work.ChannelList[0].Valid, 0);
}

TEST_F(ListImportDriver, AnUnknownHeaderIsNotImportedAndNamed) {
    const DataSetPtr before = NewDataSet(cfg_->work);
    ListImport im(ImportContext());
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, "\"a\",\"b\"\r\n\"1\",\"2\"\r\n", Path("u.csv")));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"ImportFromFileError---0--" + Path("u.csv").string()});
    EXPECT_EQ(im.ListHeaderOk[0], 0);
    // The commit succeeds although its only kind was refused. It skips that kind, so the working
    // data stays equal to the copy taken before.
    EXPECT_TRUE(im.CommitListImport());
    EXPECT_TRUE(cfg_->work == *before);
    EXPECT_EQ(im.CompletionText(), "These lists were not imported:\r\nChannels");
}

TEST_F(ListImportDriver, AReadErrorKeepsThatListAndCommitsTheOthers) {
    const DataSetPtr before = NewDataSet(cfg_->work);
    ListImport im(ImportContext());
    im.ResetListImport();
    const std::string channels = "\"No.\",\"Channel Name\",\"TDMA Item\"\r\n"
                                 "\"1\",\"A\",\"0\"\r\n\"2\",\"B\",\"300\"\r\n";
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, channels, Path("c.csv")));
    ASSERT_TRUE(im.ImportFromFile(list_kind::RepeaterOffsets, Path("missing.csv")));
    // The missing file before this one does not bar the kind: a later good file for the same kind
    // is still staged and committed.
    ASSERT_TRUE(im.ImportFromBytes(list_kind::RepeaterOffsets, "\"No.\",\"Offset\"\r\n\"1\",\"5\"\r\n", Path("o.csv")));
    // The doubled r in "Errorr" belongs to the message for a file that can't be read through. An
    // unknown header gives the text with a single r, so the two must not be made alike.
    EXPECT_EQ(ShownUpToLine(), (std::vector<std::string>{RefusalAt(list_kind::Channels, "c.csv", 3),
                                                         "ImportFromFileErrorr---16--" + Path("missing.csv").string()}));
    ASSERT_TRUE(im.CommitListImport());
    EXPECT_TRUE(cfg_->work.ChannelList == before->ChannelList);
    EXPECT_DOUBLE_EQ(cfg_->work.AutoRepeaterOffsetList[0], 5.0);
    EXPECT_EQ(im.CompletionText(), "These lists were not imported:\r\nChannels");
}

TEST_F(ListImportDriver, ALineOfMoreThanThreeHundredValuesLeavesTheListAlone) {
    const DataSetPtr before = NewDataSet(cfg_->work);
    std::string line = "\"1\",\"X\"";
    // Two values and 300 empty ones make 302, over the limit of 300 even though the extra ones
    // hold nothing. The message repeats the whole line.
    for (int i = 0; i < 300; ++i) line += ",\"\"";
    ListImport im(ImportContext());
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, ChannelHeader() + "\r\n" + line + "\r\n", Path("l.csv")));
    ASSERT_EQ(notifier.texts().size(), 1u);
    EXPECT_EQ(notifier.texts()[0], "Data Error," + line);
    ASSERT_TRUE(im.CommitListImport());
    EXPECT_TRUE(cfg_->work == *before);
    EXPECT_EQ(im.KindsNotImported(), std::vector<int>{0});
}

TEST_F(ListImportDriver, CrLfCrAndLfFilesStageAlike) {
    const std::vector<std::string> lines = {ChannelHeader(), ChannelLine(1, "One"), ChannelLine(3, "Three")};
    std::vector<DataSetPtr> results;
    for (const char* end : {"\r\n", "\r", "\n"}) {
        std::string file;
        for (const auto& l : lines) file += l + end;
        // Starts each pass from new data. Otherwise the channels left by the CR LF pass could hide
        // a CR or LF file that staged nothing.
        InitNewData(*cfg_, *store_);
        ASSERT_TRUE(ImportTexts({{list_kind::Channels, file}}));
        results.push_back(NewDataSet(cfg_->work));
    }
    // Entries 1 and 3 from the file and the two VFOs.
    EXPECT_EQ(UsedChannels(*results[0]), 4);
    EXPECT_TRUE(results[0]->ChannelList == results[1]->ChannelList);
    EXPECT_TRUE(results[0]->ChannelList == results[2]->ChannelList);
}

TEST_F(ListImportDriver, EmptyLinesAndLinesWithoutValuesTakeNoRoom) {
    const std::string file = ChannelHeader() + "\r\n\r\n\"\",\"\",\"\"\r\n\"\",\"Second\",\"430\"\r\n";
    ASSERT_TRUE(ImportTexts({{list_kind::Channels, file}}));
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[0].Name), "Second");
    EXPECT_EQ(cfg_->work.ChannelList[1].Valid, 0);
}

// ---- The contact database (a test kind of ten values a line) ---------------------------------

TEST_F(ListImportDriver, HeaderlessSevenValueContactLinesAreReadFromLineOne) {
    // Without a header there is no entry number either: the first value is the ID, and the entry
    // follows from the line's place, so 102 on line two goes to index 1.
    ASSERT_TRUE(ImportTexts({{list_kind::DigitalContacts, "\"101\",\"Private\",\"Ann\",\"\",\"\",\"\",\"\"\r\n"
                                                          "\"102\",\"Private\",\"Bob\",\"\",\"\",\"\",\"\"\r\n"}}));
    EXPECT_EQ(FixedTextUtf8(cfg_->work.DigitalContactList[0].Name), "Ann");
    EXPECT_EQ(cfg_->work.DigitalContactList[1].Code, 102);
    EXPECT_EQ(cfg_->work.DigitalContactList[2].Valid, 0);
}

TEST_F(ListImportDriver, AContactLineOverTenThousandCharactersRestartsAsLfOnlyRecords) {
    // Records of seven values; the seventh runs on past the LF into the next record's first.
    const std::string records = "101,Private,Ann,a,b,c,d\n102,Private,Bob,a,b,c," + std::string(10001, 'z');
    ListImport im(ImportContext());
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::DigitalContacts, records + "\n", Path("lf.csv")));
    EXPECT_NE(im.ListHeaderOk[list_kind::DigitalContacts], 0) << Texts(notifier);
    EXPECT_EQ(FixedTextUtf8(im.Staging().DigitalContactList[0].Name), "Ann");
    EXPECT_EQ(FixedTextUtf8(im.Staging().DigitalContactList[1].Name), "Bob");
    EXPECT_EQ(im.Staging().DigitalContactList[1].Code, 102);

    // Read as records, a last one without its LF runs past the end of the file.
    ASSERT_TRUE(im.ImportFromBytes(list_kind::DigitalContacts, records, Path("lf.csv")));
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"ImportFromFileErrorr---15--" + Path("lf.csv").string()});
    EXPECT_EQ(im.ListHeaderOk[list_kind::DigitalContacts], 0);
}

TEST_F(ListImportDriver, CgiRecordsEndAtBreakTagsAndAnUnfinishedLastOneIsLost) {
    // Cid's record has no break tag after it, so it is not stored and index 2 stays unused, while
    // the two finished records before it are kept.
    const std::string file = "No.,ID,Type,Name<br/>1,301,Private,Ann<br/>2,302,Private,Bob<br/>3,303,Private,Cid";
    ASSERT_TRUE(ImportTexts({{list_kind::DigitalContacts, file}}, ".cgi"));
    EXPECT_EQ(FixedTextUtf8(cfg_->work.DigitalContactList[0].Name), "Ann");
    EXPECT_EQ(cfg_->work.DigitalContactList[1].Code, 302);
    EXPECT_EQ(cfg_->work.DigitalContactList[2].Valid, 0);
}

TEST_F(ListImportDriver, ReadsTwoHundredThousandContactLinesInLineOrder) {
    std::string file = "\"No.\",\"ID\",\"Type\",\"Name\",\"C4\",\"C5\",\"C6\",\"C7\",\"C8\",\"C9\"\r\n";
    // Fills the list to its last entry. The ID is the entry number plus 1000, so a line that lands
    // in the wrong place shows in its Code: the last entry must hold kDigitalContacts + 1000.
    for (int n = 1; n <= kDigitalContacts; ++n) {
        file += "\"" + std::to_string(n) + "\",\"" + std::to_string(n + 1000) + "\",\"Private\",\"N" + std::to_string(n) +
                "\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    }
    ASSERT_TRUE(ImportTexts({{list_kind::DigitalContacts, file}}));
    EXPECT_EQ(cfg_->work.DigitalContactList.back().Code, kDigitalContacts + 1000);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.DigitalContactList[4].Name), "N5");
}

}  // namespace
}  // namespace k230r

namespace k230r {
namespace {

// Shows and counts nothing itself; the test reads the steps from TwoLevelProgress.
class CountingProgressView final : public ProgressView {
public:
    void ShowProgress(std::string_view) override {}
    void SetBar(int, int) override {}
    void CloseProgress() override {}
};

class ListImportProgress : public ExchangeSuite {};

TEST_F(ListImportProgress, EveryDataLineIsOneStep) {
    CountingProgressView view;
    NullEventPump pump;
    TwoLevelProgress progress(view, pump);
    progress.Init_Show_Progress();
    // The stage is sized by the kind's capacity and not by the lines in the file, so a short file
    // ends far below the stage's full length.
    progress.Add_Show_Progress_Stage(GetListFileCapacity(list_kind::Channels));
    progress.StartShow_Progress("");
    ListImportContext ctx = ImportContext();
    // Set before the import is built from ctx. It is a plain pointer, so progress, and the view
    // and pump it was built on, must outlive the import; they are declared first for that reason.
    ctx.progress = &progress;
    ListImport im(ctx);
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels,
                                   "\"No.\",\"Channel Name\"\r\n\"1\",\"A\"\r\n\"\",\"\"\r\n\"3\",\"C\"\r\n", Path("p.csv")));
    EXPECT_EQ(progress.StepIndex, 2);  // the line without values is no data line
}

}  // namespace
}  // namespace k230r

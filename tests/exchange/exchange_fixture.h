// A configuration on the UHF band with a new data set, the shipped English texts, the Western code
// page and a scripted notifier, shared by the tests of list files; and small codecs of kinds whose
// own columns are not needed to test the driver, the conflicts and the commit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/model/bands.h"
#include "core/model/channel_template.h"
#include "core/model/new_data.h"
#include "core/text/fixed_text.h"
#include "exchange/commit_finders.h"
#include "exchange/list_file.h"
#include "exchange/list_import.h"
#include "exchange/list_values.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {

// Columns "No." (0) and then the given titles (1, 2, ...); each value goes to `parse`.
class TestCodec final : public ListKindCodec {
public:
    using Parse = bool (*)(ListImport&, long, int, std::u16string_view);
    using CallType = Integer (*)(const ListImport&, long);
    TestCodec(std::vector<std::u16string> titles, Parse parse, CallType callType = nullptr)
        : titles_(std::move(titles)), parse_(parse), callType_(callType) {
        words_.push_back({0, {WordPiece{0, "No."}}});
        for (std::size_t i = 0; i < titles_.size(); ++i) {
            words_.push_back({static_cast<int>(i + 1), {WordPiece{0, Utf16ToUtf8(titles_[i])}}});
        }
    }
    void Header(ListRowWriter& out, const ListTexts&, const Configuration&) const override {
        out.Add(std::u16string_view(u"No."));
        for (const auto& t : titles_) out.Add(std::u16string_view(t));
    }
    bool Row(ListRowWriter&, const ListTexts&, const Configuration&, long) const override { return false; }
    const WordTable& Titles() const override { return words_; }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        return parse_(im, entry, column, text);
    }
    Integer LineCallType(const ListImport& im, long entry) const override {
        return callType_ ? callType_(im, entry) : 0;
    }

private:
    std::vector<std::u16string> titles_;
    WordTable words_;
    Parse parse_;
    CallType callType_;
};

inline Integer TestCallType(std::u16string_view text) { return text == u"Group" ? 1 : 0; }

// Contacts: ID (a number), Name (makes the entry used), then columns the test kind ignores.
inline bool ParseContact(std::span<ContactData> table, long entry, int column, std::u16string_view text) {
    if (entry < 1 || entry > static_cast<long>(table.size())) return false;
    ContactData& c = table[static_cast<std::size_t>(entry - 1)];
    if (column == 1) {
        const WholeValue v = ReadWholeValue(text, 0, 16777215);
        if (!v.value) return false;
        c.Code = static_cast<Long>(*v.value);
    } else if (column == 3) {
        SetFixedText(c.Name, text);
        c.Valid = 1;
    } else if (column == 2) {
        c.Call_Type = TestCallType(text);
    }
    return true;
}

inline const TestCodec& TalkGroupTestCodec() {
    static const TestCodec codec(
        {u"ID", u"Type", u"Name"},
        [](ListImport& im, long e, int c, std::u16string_view t) { return ParseContact(im.Staging().TalkGroupList, e, c, t); },
        [](const ListImport& im, long e) -> Integer {
            if (const auto type = im.LineValueOfColumn(2)) return TestCallType(*type);
            return e >= 1 && e <= kTalkGroups ? im.Staging().TalkGroupList[static_cast<std::size_t>(e - 1)].Call_Type : 0;
        });
    return codec;
}
// Ten values a line: No., ID, Type, Name and six more; headerless lines are ID, Type, Name, ...
inline const TestCodec& ContactTestCodec() {
    static const TestCodec codec({u"ID", u"Type", u"Name", u"C4", u"C5", u"C6", u"C7", u"C8", u"C9"},
                                 [](ListImport& im, long e, int c, std::u16string_view t) {
                                     return ParseContact(im.Staging().DigitalContactList, e, c, t);
                                 });
    return codec;
}
inline const TestCodec& OffsetTestCodec() {
    static const TestCodec codec({u"Offset"}, [](ListImport& im, long e, int, std::u16string_view t) {
        if (e < 1 || e > kAutoRepeaterOffsets) return false;
        const auto v = ParseListNumber(t);
        if (!v) return false;
        im.Staging().AutoRepeaterOffsetList[static_cast<std::size_t>(e - 1)] = *v;
        return true;
    });
    return codec;
}

inline const ListKindCodecs& TestCodecs() {
    static const ListKindCodecs codecs = [] {
        ListKindCodecs c = DefaultListKindCodecs();
        c[list_kind::TalkGroups] = &TalkGroupTestCodec();
        c[list_kind::DigitalContacts] = &ContactTestCodec();
        c[list_kind::RepeaterOffsets] = &OffsetTestCodec();
        return c;
    }();
    return codecs;
}

class ExchangeSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cfg_ = new Configuration;
        lang_ = new LanguageTexts(ShippedTexts());
        texts_ = new ListTexts(*lang_);
        ansi_ = new CodePageConverter(kCodePageWestern);
        folder_ = new TempFolder;
        store_ = new ChannelTemplateStore(AppPaths{folder_->path(), folder_->path(), folder_->path()});
    }
    static void TearDownTestSuite() {
        delete store_;
        delete folder_;
        delete ansi_;
        delete texts_;
        delete lang_;
        delete cfg_;
    }
    void SetUp() override {
        cfg_->BandText = "UHF{400 - 480 MHz}";
        ScriptedNotifier quiet;
        ASSERT_TRUE(ParseBandString(*cfg_, quiet));
        InitNewData(*cfg_, *store_);
        cfg_->SameNameMode = 0;
        notifier.clear();
    }

    ListImportContext ImportContext(const ListKindCodecs& codecs = TestCodecs()) {
        return ListImportContext{*cfg_, store_->ChannelTemplate, *texts_, *ansi_, notifier, nullptr, codecs};
    }
    ListExportContext ExportContext(const ListKindCodecs& codecs = TestCodecs()) {
        return ListExportContext{*cfg_, *texts_, *ansi_, notifier, codecs};
    }
    std::filesystem::path Path(const std::string& name) const { return folder_->path() / name; }
    // Imports the files (kind, text) in one command and commits when none stopped it.
    bool ImportTexts(std::initializer_list<std::pair<int, std::string>> files, const char* extension = ".csv") {
        ListImport im(ImportContext());
        im.ResetListImport();
        int n = 0;
        for (const auto& [kind, text] : files) {
            if (!im.ImportFromBytes(kind, text, Path("f" + std::to_string(n++) + extension))) return false;
        }
        return im.CommitListImport();
    }
    // The message that refuses the file `name` of the kind for a value of its row on line `line`,
    // up to that line: the read error, then where the value stands.
    std::string RefusalAt(int kind, const std::string& name, long line) const {
        return "ImportFromFileErrorr---" + std::to_string(kind) + "--" + Path(name).string() + "\r\n" +
               lang_->GetLangText(99109, "OTHER") + "\r\n" + lang_->GetLangText(99037, "OTHER") + " " +
               std::to_string(line);
    }
    // What the report and a refusal say a number column takes.
    std::string TakesNumbers(const std::string& low, const std::string& high) const {
        std::string takes = lang_->GetLangText(99103, "OTHER");
        takes.replace(takes.find("%1"), 2, low);
        takes.replace(takes.find("%2"), 2, high);
        return takes;
    }
    // The messages shown, each refusal cut after the line it names (the column, the value and what
    // the column takes follow there).
    std::vector<std::string> ShownUpToLine() const {
        std::vector<std::string> shown = notifier.texts();
        const std::string where = "\r\n" + lang_->GetLangText(99109, "OTHER") + "\r\n";
        for (std::string& text : shown) {
            const std::size_t at = text.find(where);
            if (at != std::string::npos) text = text.substr(0, text.find(',', at + where.size()));
        }
        return shown;
    }
    static std::string Texts(const ScriptedNotifier& n) {
        std::string all;
        for (const auto& t : n.texts()) all += t + "\n";
        return all;
    }
    static int UsedChannels(const DataSet& d) {
        int n = 0;
        for (const auto& c : d.ChannelList) n += c.Valid > 0;
        return n;
    }

    static inline Configuration* cfg_ = nullptr;
    static inline LanguageTexts* lang_ = nullptr;
    static inline ListTexts* texts_ = nullptr;
    static inline CodePageConverter* ansi_ = nullptr;
    static inline TempFolder* folder_ = nullptr;
    static inline ChannelTemplateStore* store_ = nullptr;
    ScriptedNotifier notifier;
};

}  // namespace k230r

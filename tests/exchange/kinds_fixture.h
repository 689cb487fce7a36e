// The list files of the program's own kinds: files imported and exported with the program's
// codecs, and the values of one line split back.
#pragma once

#include <span>

#include "core/platform/atomic_file.h"
#include "files/stored_entries.h"
#include "lists/name_lookup.h"
#include "exchange_fixture.h"

namespace k230r {

// A name of exactly `length` characters: the stem of `n` (the stems taken in turn), the number,
// then "x".
inline std::u16string StemmedName(std::span<const std::u16string_view> stems, long n, std::size_t length) {
    std::u16string text(stems[static_cast<std::size_t>(n) % stems.size()]);
    text += Utf8ToUtf16(std::to_string(n));
    text.resize(length, u'x');
    return text;
}
template <std::size_t N>
void SetStemmed(FixedText<N>& field, std::span<const std::u16string_view> stems, long n, std::size_t length = N) {
    SetFixedText(field, std::u16string_view(StemmedName(stems, n, length)));
}

// A language of the program with the code page its list files are in, loaded once for the test
// program: English and German write Western, Russian Cyrillic, the Chinese two their code pages.
struct LanguagePage {
    LanguageTexts language;
    ListTexts texts{language};
    CodePageConverter ansi;
    LanguagePage(int id, const char* file, int codePage) : language(ShippedTexts(), {id, file}), ansi(codePage) {}
};
inline const LanguagePage& ShippedLanguage(int id) {
    static const std::map<int, std::pair<const char*, int>> kFiles = {
        {1, {"english.ini", kCodePageWestern}},         {2, {"chinese.ini", kCodePageSimplifiedChinese}},
        {3, {"Tchinese.ini", kCodePageTraditionalChinese}}, {4, {"German.ini", kCodePageWestern}},
        {5, {"Russian.ini", kCodePageCyrillic}}};
    static std::map<int, std::unique_ptr<LanguagePage>> loaded;
    std::unique_ptr<LanguagePage>& page = loaded[id];
    if (!page) page = std::make_unique<LanguagePage>(id, kFiles.at(id).first, kFiles.at(id).second);
    return *page;
}

// The first value of a list file's bytes with a byte beyond ASCII (values end at a comma, a double
// quote or a line end), as UTF-8 and as `ansi` reads it, trimmed.
inline std::pair<std::string, std::string> FirstValueBothWays(const CodePageConverter& ansi, std::string_view bytes) {
    std::string_view value;
    for (std::size_t at = 0; at < bytes.size() && value.empty();) {
        const std::size_t end = std::min(bytes.find_first_of(",\"\r\n", at), bytes.size());
        const std::string_view v = bytes.substr(at, end - at);
        if (std::any_of(v.begin(), v.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; })) value = v;
        at = end + 1;
    }
    return {Utf16ToUtf8(TrimFixedViewBoth(Utf8ToUtf16(value))), Utf16ToUtf8(TrimFixedViewBoth(ansi.Decode(value)))};
}

// The report's note on a file of the kind (below 0: a list of list files) at `path`, of `bytes`,
// read as UTF-8 without a byte-order mark by a language of `texts` writing in `ansi`: where the code
// page decodes the bytes too, it names their first value with a byte beyond ASCII as UTF-8 and as
// the code page reads it.
inline std::string ReadAsUtf8Note(const LanguageTexts& texts, const CodePageConverter& ansi, int kind,
                                  const std::filesystem::path& path, std::string_view bytes) {
    const auto text = [&](long id) { return texts.GetLangText(id, "OTHER"); };
    const std::string file = text(kind < 0 ? 29104 : ListKindNameId(kind)) + ":" + path.string();
    if (ansi.Decode(bytes).find(u'\uFFFD') != std::u16string::npos) return text(99040) + "," + file;
    const auto [asUtf8, asCodePage] = FirstValueBothWays(ansi, bytes);
    return text(99074) + "," + file + " " + text(99068) + " \"" + asUtf8 + "\", " + text(99075) + " \"" + asCodePage + "\"";
}

// The same of a file read in the code page, unasked, whose bytes are UTF-8 too.
inline std::string ReadInCodePageNote(const LanguageTexts& texts, const CodePageConverter& ansi, int kind,
                                      const std::filesystem::path& path, std::string_view bytes) {
    const auto text = [&](long id) { return texts.GetLangText(id, "OTHER"); };
    const auto [asUtf8, asCodePage] = FirstValueBothWays(ansi, bytes);
    return text(99067) + "," + text(kind < 0 ? 29104 : ListKindNameId(kind)) + ":" + path.string() + " " + text(99068) +
           " \"" + asCodePage + "\", " + text(99069) + " \"" + asUtf8 + "\"";
}

class KindFiles : public ExchangeSuite {
protected:
    const ListKindCodecs& Codecs() const { return DefaultListKindCodecs(); }

    // Imports one file in a command of its own; false when a conflict stopped it.
    bool Import(int kind, const std::string& text, const std::string& name = "f.csv") {
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        if (!im.ImportFromBytes(kind, text, Path(name))) return false;
        return im.CommitListImport();
    }
    std::string ReadErrorOf(int kind, const std::string& name = "f.csv") const {
        return "ImportFromFileErrorr---" + std::to_string(kind) + "--" + Path(name).string();
    }
    // The exported file's lines, each split into its values.
    std::vector<std::vector<std::u16string>> Export(int kind) {
        const auto path = Path("export.csv");
        EXPECT_TRUE(ExportToFile(ExportContext(Codecs()), kind, path));
        const std::u16string text = ansi_->Decode(*ReadWholeFile(path));
        std::vector<std::vector<std::u16string>> lines;
        ListLineReader reader(text);
        while (!reader.AtEnd()) lines.push_back(Split(reader.NextLine()));
        return lines;
    }
    // Imports one file in a command of its own that must commit; the command's report.
    std::vector<std::string> ImportForReport(int kind, const std::string& text, const std::string& name = "f.csv") {
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        EXPECT_TRUE(im.ImportFromBytes(kind, text, Path(name)));
        EXPECT_TRUE(im.CommitListImport());
        return im.Conflicts.ImportConflictLines;
    }
    // An import the commands of a test share, started afresh (ResetListImport) as every command
    // starts: a new one costs a staging set and a commit's set of their own for each command.
    ListImport& SharedImport() {
        if (!sharedImport_) sharedImport_ = std::make_unique<ListImport>(ImportContext(Codecs()));
        sharedImport_->ResetListImport();
        return *sharedImport_;
    }
    // One command's answers to the duplicate-name question, "go on" and then rename or keep,
    // queued afresh: what an earlier command did not ask for goes with it.
    void AnswerNameQuestion(bool rename) {
        notifier.clear();
        notifier.queueAnswers({MsgAnswer::Yes, rename ? MsgAnswer::Yes : MsgAnswer::No});
    }
    // What the command did with duplicate names, for a sweep's label: "renamed", "kept", or "no
    // duplicate name" where it asked nothing. A command that asked was given the answer meant for
    // it.
    static std::string NameAnswerGiven(const ListImport& im, bool rename) {
        if (im.Conflicts.ImportNameConflictAsked == 0) return "no duplicate name";
        EXPECT_EQ(im.Conflicts.ImportNameConflictChoice, rename ? 1 : 2);
        return im.Conflicts.ImportNameConflictChoice == 1 ? "renamed" : "kept";
    }
    // Imports the file the last Export wrote.
    bool ImportFromFileOfExport(int kind) {
        ListImport im(ImportContext(Codecs()));
        im.ResetListImport();
        if (!im.ImportFromFile(kind, Path("export.csv"))) return false;
        return im.CommitListImport();
    }
    // Every entry of the lists whose members or references go by name unused, as are the lists
    // that hold them.
    void UnuseNamedLists() {
        DataSet& w = cfg_->work;
        for (ChannelData& c : w.ChannelList) c.Valid = 0;
        for (ZoneData& z : w.ZoneList) z.Valid = 0;
        for (ScanListData& l : w.ScanLists) l.Valid = 0;
        for (ContactData& c : w.TalkGroupList) c.Valid = 0;
        for (RxGroupListData& g : w.RxGroupLists) g.Valid = 0;
        for (RoamingChannelData& c : w.RoamingChannelList) c.Valid = 0;
        for (RoamingZoneData& z : w.RoamingZoneList) z.Valid = 0;
    }
    static std::vector<std::u16string> Split(std::u16string_view line) {
        ListLineSplitter s;
        s.SplitListLine(line);
        return {s.ListLineFields.begin(), s.ListLineFields.begin() + s.ListLineFieldCount};
    }
    static std::string Text(long id, const char* section = "OTHER") { return lang_->GetLangText(id, section); }
    std::unique_ptr<ListImport> sharedImport_;
    // An entry (from 1) of a list of the kind as its window shows it: a one-touch key by its name,
    // a DTMF code by its label ("M3"), VFO A and B by theirs, any other by its number.
    static std::string EntryAsShown(int kind, long entry) {
        if (kind == list_kind::OneTouchKeys) return Utf16ToUtf8(GetHotKeyName(*lang_, static_cast<int>(entry)));
        if (kind == list_kind::DtmfCodes) return "M" + std::to_string(entry);
        if (kind == list_kind::Channels && entry == kVfoA + 1) return "VFO A";
        if (kind == list_kind::Channels && entry == kVfoB + 1) return "VFO B";
        return Text(99012) + std::to_string(entry);
    }
    // Whether the report names the entry (from 1) of the kind in a line of a member or reference
    // it could not take, of an entry left out, or of members it could not tell apart.
    static bool Told(const std::vector<std::string>& report, int kind, long entry) {
        const std::string list = "," + Text(ListKindNameId(kind));
        const std::string number = "(" + EntryAsShown(kind, entry) + ")";
        for (const std::string& line : report) {
            const bool named = line.find(list + ":") != std::string::npos || line.find(list + " - ") != std::string::npos;
            if (!named || !line.ends_with(number)) continue;
            for (const long text : {99016L, 99018L, 99019L, 99032L, 99034L}) {
                if (line.starts_with(Text(text) + ",")) return true;
            }
        }
        return false;
    }
    static std::u16string Text16(long id) { return texts_->Get(id); }
    // A test of many imports into a new configuration each: TakeNew, right after SetUp made one,
    // keeps it; BackToNew makes the configuration that one again, without InitNewData's cost (the
    // contact database's first kContactsRestored entries, where the tests' files write).
    static constexpr std::size_t kContactsRestored = 64;
    void TakeNew() { new_ = NewDataSet(cfg_->work); }
    void BackToNew() {
        CopyDataSetBelowBlank(cfg_->work, *new_, 0);
        std::copy_n(new_->DigitalContactList.begin(), kContactsRestored, cfg_->work.DigitalContactList.begin());
    }
    DataSetPtr new_;
    // One file line of the values, each quoted.
    static std::string Line(std::initializer_list<std::string> values) {
        std::string line;
        for (const std::string& v : values) line += (line.empty() ? "\"" : ",\"") + v + "\"";
        return line + "\r\n";
    }
};

}  // namespace k230r

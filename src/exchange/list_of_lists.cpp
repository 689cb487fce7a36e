/*
 * Reads and writes a list file that names a set of list files, and runs the import or export of
 * each member. On import, ReadListFileSet splits the text into pairs of kind and name,
 * FindListMember looks for each file on the disk, and the ListImport object then takes the members
 * in list order. On export, the list file is written first and the members after it. Both
 * directions place a member through ListMemberPath, so a name leads to the same place when it is
 * written and when it is read back.
 */
#include "exchange/list_of_lists.h"

#include <algorithm>

#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"
#include "exchange/list_values.h"

namespace k230r {

namespace {

// Values one at a time: a value ends at a comma or a line end; one that begins with a double
// quote runs to the next double quote. Blanks before a value are skipped; line ends count as
// separators, so an empty line gives no value.
class ValueReader {
public:
    explicit ValueReader(std::u16string_view text) : text_(text) {}
    bool Next(std::u16string& out) {
        while (at_ < text_.size() && (text_[at_] == u' ' || text_[at_] == u'\t' || IsEnd(text_[at_]))) ++at_;
        if (at_ >= text_.size()) return false;
        if (text_[at_] == u'"') {
            // A quote that is never closed takes the rest of the text. Commas and line ends inside
            // quotes belong to the value, and a doubled quote is no escape: the value ends at the
            // first one.
            const std::size_t close = text_.find(u'"', at_ + 1);
            const std::size_t end = close == std::u16string_view::npos ? text_.size() : close;
            out.assign(text_.substr(at_ + 1, end - at_ - 1));
            at_ = std::min(end + 1, text_.size());
        } else {
            const std::size_t start = at_;
            while (at_ < text_.size() && text_[at_] != u',' && !IsEnd(text_[at_])) ++at_;
            // Blanks before the separator stay in an unquoted value, so the caller trims the
            // numbers.
            out.assign(text_.substr(start, at_ - start));
        }
        // Up to and over the separator.
        while (at_ < text_.size() && text_[at_] != u',' && !IsEnd(text_[at_])) ++at_;
        // Steps over one comma only, so that an empty value after it is still seen. A line end is
        // left for the next call to skip.
        if (at_ < text_.size() && text_[at_] == u',') ++at_;
        return true;
    }

private:
    static bool IsEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
    // Only a view: the text must outlive the reader.
    std::u16string_view text_;
    std::size_t at_ = 0;
};

// An upper bound for the member count. A file that claims 1000000 members but has three line feeds
// is held to 4, which also keeps the count in range for the cast to size_t.
std::size_t CountLines(std::u16string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')) + 1;
}

}  // namespace

std::vector<ListFileEntry> BuildDefaultListFileSet(const ListTexts& texts) {
    std::vector<ListFileEntry> entries;
    for (int kind = 0; kind < kListFileKinds; ++kind) {
        std::u16string name = texts.Get(ListKindNameId(kind));
        // The caption's "&" and blanks go, so "&Scan List" would give "ScanList.CSV".
        std::erase_if(name, [](char16_t c) { return c == u'&' || c == u' '; });
        entries.push_back({static_cast<Integer>(kind), name + u".CSV"});
    }
    return entries;
}

std::filesystem::path GetFileFolder(const std::filesystem::path& path) {
    const std::string text = path.string();
    const std::size_t last = text.find_last_of("/\\");
    // Without a separator the folder is empty, and a name joined to it stays relative to the
    // current directory.
    return last == std::string::npos ? std::filesystem::path() : std::filesystem::path(text.substr(0, last));
}

std::filesystem::path ListMemberPath(const std::filesystem::path& listFile, std::u16string_view name) {
    std::string member = Utf16ToUtf8(name);
    // Makes "\" a folder separator on every platform: "sub\A.CSV" beside /data/set.LST becomes
    // /data/sub/A.CSV.
    std::replace(member.begin(), member.end(), '\\', '/');
    const std::filesystem::path path(member);
    if (path.is_absolute()) return path;
    return GetFileFolder(listFile) / path;
}

std::optional<std::vector<ListFileEntry>> ReadListFileSet(const std::filesystem::path& path,
                                                          const CodePageConverter& ansi, const FileCodePageSet& pages,
                                                          const LanguageTexts& texts,
                                                          Notifier& notifier, HowFileRead* howRead,
                                                          std::vector<ListFileEntry>* pastCount) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // As its members: UTF-8 with a byte-order mark or without is read so, UTF-16 is refused, and a
    // user who cancels the question of a file that reads two ways reads no member.
    std::optional<ListFileText> file;
    if (bytes) file = ReadListFileText(*bytes, path.string(), ansi, pages, texts, notifier);
    // A cancelled question gives an empty set without a message, while a file that cannot be read
    // gives nullopt after one. `howRead` and `pastCount` are left untouched in both cases.
    if (file && file->outcome == ListFileText::Outcome::Cancelled) return std::vector<ListFileEntry>();
    if (!file || file->outcome == ListFileText::Outcome::Utf16) {
        notifier.Show("ImportFromFileListError--" + path.string());
        return std::nullopt;
    }
    if (howRead) *howRead = file->how;
    const std::u16string& text = file->text;
    // The converter that turns a name back into bytes, matching how the file was read; null when
    // it was not read in a code page, and the bytes are then UTF-8.
    const CodePageConverter* inCodePage = file->how.encoding != TextFileEncoding::CodePage ? nullptr
                                          : file->how.otherCodePage                        ? &ProgramCodePage(file->how.codePage)
                                                                                           : &ansi;
    ValueReader reader(text);
    std::u16string value;
    std::vector<ListFileEntry> entries;
    if (!reader.Next(value)) return entries;
    const std::optional<double> count = ParseListNumber(TrimFixedViewBoth(value));
    // A first value that is no number, or is below 1, means no members rather than an error.
    if (!count || *count < 1) return entries;
    // No more members than the file has lines for.
    const auto wanted = static_cast<std::size_t>(std::min(std::nearbyint(*count), static_cast<double>(CountLines(text))));
    std::u16string name;
    // Builds an entry from the current `value` and `name`, which it sees by reference. A kind that
    // is no whole number from -32768 to 32767 becomes -1, so the member keeps its place in the
    // list and is known as no kind.
    const auto member = [&] {
        const WholeValue kind = ReadWholeValue(TrimFixedViewBoth(value), -32768, 32767);
        return ListFileEntry{static_cast<Integer>(kind.value.value_or(-1)), name,
                             inCodePage ? inCodePage->Encode(name) : Utf16ToUtf8(name)};
    };
    while (entries.size() < wanted && reader.Next(value) && reader.Next(name)) entries.push_back(member());
    if (pastCount) {
        pastCount->clear();
        // Goes on where the loop above stopped, as that loop tests its size before it reads. With
        // a count of 1 and two member lines, the second member lands here.
        while (entries.size() == wanted && reader.Next(value)) {
            if (!reader.Next(name)) name = value;  // a value alone on the last line
            pastCount->push_back(member());
        }
    }
    return entries;
}

namespace {

// Whether a file name matches a name whose every "?" stands for one character.
bool MatchesWithQuestionMarks(std::u16string_view pattern, std::u16string_view name) {
    if (pattern.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (pattern[i] != u'?' && pattern[i] != name[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> FindListMember(const std::filesystem::path& listFile, const ListFileEntry& member) {
    std::error_code error;
    // The error code keeps a path that cannot be examined from throwing; it simply counts as not
    // found.
    const auto exists = [&](const std::filesystem::path& p) { return std::filesystem::is_regular_file(p, error); };
    const std::filesystem::path named = ListMemberPath(listFile, member.FileName);
    if (exists(named)) return named;
    std::vector<std::u16string> readings;
    // The order matters, as the first reading that leads to an existing file is taken. UTF-8 is
    // tried only where the bytes are valid as such.
    if (IsUtf8(member.FileNameBytes)) readings.push_back(Utf8ToUtf16(member.FileNameBytes));
    for (const int codePage : {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese, kCodePageTraditionalChinese}) {
        readings.push_back(CodePageConverter(codePage).Decode(member.FileNameBytes));
    }
    for (const std::u16string& name : readings) {
        // Passes over the name already tried and readings with the replacement character, whose
        // bytes did not decode.
        if (name == member.FileName || name.find(u'\uFFFD') != std::u16string::npos) continue;
        if (const std::filesystem::path path = ListMemberPath(listFile, name); exists(path)) return path;
    }
    if (member.FileName.find(u'?') == std::u16string::npos) return std::nullopt;
    // A bare name has no parent, and an empty path cannot be listed, so the current directory
    // stands in.
    const std::filesystem::path folder = named.has_parent_path() ? named.parent_path() : std::filesystem::path(".");
    // Only the file name is a pattern; a "?" in a folder name is taken literally.
    const std::u16string pattern = Utf8ToUtf16(named.filename().string());
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!exists(it->path()) || !MatchesWithQuestionMarks(pattern, Utf8ToUtf16(it->path().filename().string()))) continue;
        if (found) return std::nullopt;  // no file is taken on a guess
        found = it->path();
    }
    return found;
}

bool ImportFromFileList(ListImport& im, const std::filesystem::path& path) {
    const ListImportContext& ctx = im.Context();
    HowFileRead howRead;
    std::vector<ListFileEntry> pastCount;
    const std::optional<std::vector<ListFileEntry>> entries =
        ReadListFileSet(path, ctx.ansi, CodePagesOf(ctx), ctx.texts.Language(), ctx.notifier, &howRead, &pastCount);
    // An unreadable list, a cancelled question and a list without members all end here, before
    // progress starts or any staging is done.
    if (!entries || entries->empty()) return false;
    // The list file itself is noted under -1, as it belongs to no kind.
    im.Conflicts.NoteHowRead(-1, path.string(), howRead);
    for (const ListFileEntry& e : pastCount) im.MembersPastCount.emplace_back(e.ListFileKind, e.FileName);
    TwoLevelProgress* progress = ctx.progress;
    if (progress) {
        progress->Init_Show_Progress();
        // Each member gets its stage before the display starts, including members that will not be
        // found, so stages and members stay in step.
        for (const ListFileEntry& e : *entries) progress->Add_Show_Progress_Stage(GetListFileCapacity(e.ListFileKind));
        progress->StartShow_Progress(ctx.texts.Language().GetLangText(30603, "OTHER"));
    }
    // The members not found are told once, by the paths the user sees on the disk, and their
    // lists are left out as a missing file's is.
    std::vector<std::optional<std::filesystem::path>> found;
    std::string notFound;
    for (const ListFileEntry& e : *entries) {
        // Pushed even when nothing was found, because the import loop below reads `found` by the
        // member's index.
        found.push_back(FindListMember(path, e));
        if (found.back()) continue;
        notFound += "\r\n" + ListMemberPath(path, e.FileName).string();
        std::string name = ctx.texts.Language().GetLangText(ListKindNameId(e.ListFileKind), "OTHER");
        std::erase(name, '&');
        // The list's name is added only for a real kind that has a text; otherwise the path stands
        // alone.
        if (GetListFileCapacity(e.ListFileKind) >= 0 && !name.empty()) notFound += " (" + name + ")";
    }
    // After the members read, whose questions come in their order.
    const auto tellNotFound = [&] {
        if (!notFound.empty()) ctx.notifier.Show(ctx.texts.Language().GetLangText(99170, "OTHER") + notFound);
    };
    for (std::size_t m = 0; m < entries->size(); ++m) {
        const ListFileEntry& e = (*entries)[m];
        // Remembered to tell afterwards whether the import of this member moved the progress on by
        // itself.
        const Long stage = progress ? progress->StageIndex : 0;
        const std::filesystem::path member = found[m] ? *found[m] : ListMemberPath(path, e.FileName);
        // A member not found still goes through here under its plain path, with its own message
        // switched off because tellNotFound names it. False stops the whole list, and the
        // remaining members are not read.
        if (!im.ImportFromFile(e.ListFileKind, member, /*tellMissing=*/false)) {
            if (progress) progress->EndShow_Progress();
            tellNotFound();
            return false;
        }
        // Moves on only if the stage is unchanged, so that no member uses up two stages.
        if (progress && progress->StageIndex == stage) progress->Next_Show_Progress_Stage();
    }
    if (progress) progress->EndShow_Progress();
    tellNotFound();
    return true;
}

std::vector<int> ExportToFileList(const ListExportContext& ctx, const std::filesystem::path& path,
                                  const std::vector<ListFileEntry>& entries) {
    std::vector<int> failed;
    // In the system's code page where it holds every name, else in the first code page that does,
    // else as UTF-8 after a mark (ListFileForm).
    const FileCodePageSet pages = CodePagesOf(ctx);
    FileTextCensus census;
    // The choice rests on all names together, since the list file has a single encoding.
    for (const ListFileEntry& e : entries) census.Add(e.FileName);
    const std::optional<int> chosen = ChooseWritingCodePage(census, pages);
    const CodePageConverter& codePage = !chosen || *chosen == ctx.ansi.codePage() ? ctx.ansi : ProgramCodePage(*chosen);
    std::string bytes = (chosen ? std::string() : std::string(kUtf8Mark)) + std::to_string(entries.size()) + "\r\n";
    for (const ListFileEntry& e : entries) {
        bytes += std::to_string(e.ListFileKind) + ",\"";
        if (chosen) {
            codePage.AppendEncoded(e.FileName, bytes);
        } else {
            bytes += Utf16ToUtf8(e.FileName);
        }
        bytes += "\"\r\n";
    }
    AtomicFileWriter file(path);
    // Without the list file no member is written, and every kind is reported as failed.
    if (!file.ok() || !file.Append(bytes) || !file.Commit()) {
        ctx.notifier.Show("ExportToFileListError");
        for (const ListFileEntry& e : entries) failed.push_back(e.ListFileKind);
        return failed;
    }
    for (const ListFileEntry& e : entries) {
        // A member that fails is noted and the others are still written.
        if (!ExportToFile(ctx, e.ListFileKind, ListMemberPath(path, e.FileName))) failed.push_back(e.ListFileKind);
    }
    return failed;
}

std::string ExportCompletionText(const ListTexts& texts, const std::vector<int>& failedKinds) {
    if (failedKinds.empty()) return "Export Complete!";
    std::string text = texts.Language().GetLangText(98202, "OTHER");
    for (const int kind : failedKinds) {
        std::string name = texts.Language().GetLangText(ListKindNameId(kind), "OTHER");
        // The number stands in for a missing name, so that no failed kind shows as a blank line.
        if (name.empty()) name = std::to_string(kind);
        std::erase(name, '&');
        text += "\r\n" + name;
    }
    return text;
}

}  // namespace k230r

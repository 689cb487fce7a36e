#include "exchange/list_file.h"

#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"

namespace k230r {

void ListRowWriter::Add(std::u16string_view value) {
    if (!line_.empty()) line_.push_back(u',');
    line_.push_back(u'"');
    for (const char16_t c : value) {
        if (c == u'"') line_.push_back(u'"');
        line_.push_back(c);
    }
    line_.push_back(u'"');
}

void ListRowWriter::Add(std::string_view utf8) {
    bool ascii = true;
    for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) {
        Add(std::u16string_view(Utf8ToUtf16(utf8)));
        return;
    }
    if (!line_.empty()) line_.push_back(u',');
    line_.push_back(u'"');
    for (const char c : utf8) {
        if (c == '"') line_.push_back(u'"');
        line_.push_back(static_cast<char16_t>(c));
    }
    line_.push_back(u'"');
}

void ListRowWriter::AddNumber(long long value) { Add(std::string_view(std::to_string(value))); }

ListLineSplitter::ListLineSplitter() : ListLineFields(kMaxListLineFields) {}

bool ListLineSplitter::SplitListLine(std::u16string_view line) {
    ListLineFieldCount = 0;
    std::u16string* current = &ListLineFields[0];
    current->clear();
    int quotes = 0;
    for (const char16_t c : line) {
        if (c == u'"') {
            ++quotes;
            if (quotes % 2 == 1 && quotes >= 3) current->push_back(u'"');
        } else if (c == u',' && quotes % 2 == 0) {
            // A comma means another value follows: past the 300th there is no room for it.
            if (++ListLineFieldCount >= kMaxListLineFields) return false;
            current = &ListLineFields[static_cast<std::size_t>(ListLineFieldCount)];
            current->clear();
            quotes = 0;
        } else {
            current->push_back(c);
        }
    }
    const std::u16string_view last = TrimFixedView(*current);
    current->resize(last.size());
    ++ListLineFieldCount;
    return true;
}

std::u16string_view ListLineReader::NextLine() {
    const std::size_t start = at_;
    bool quoted = false;
    while (at_ < text_.size()) {
        const char16_t c = text_[at_];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u'\r' || c == u'\n')) {
            const std::u16string_view line = text_.substr(start, at_ - start);
            ++at_;
            if (c == u'\r' && at_ < text_.size() && text_[at_] == u'\n') ++at_;
            return line;
        }
        ++at_;
    }
    return text_.substr(start);
}

std::u16string GetListFileHeader(const ListKindCodecs& codecs, const ListTexts& texts, const Configuration& cfg,
                                 int kind) {
    if (GetListFileCapacity(kind) < 0 || !codecs[static_cast<std::size_t>(kind)]) return {};
    ListRowWriter out;
    codecs[static_cast<std::size_t>(kind)]->Header(out, texts, cfg);
    return out.Line();
}

std::u16string GetListFileRow(const ListKindCodecs& codecs, const ListTexts& texts, const Configuration& cfg, int kind,
                              long entry) {
    if (GetListFileCapacity(kind) < 0 || !codecs[static_cast<std::size_t>(kind)]) return {};
    ListRowWriter out;
    if (!codecs[static_cast<std::size_t>(kind)]->Row(out, texts, cfg, entry)) return {};
    return out.Line();
}

bool ExportToFile(const ListExportContext& ctx, int kind, const std::filesystem::path& path) {
    const auto fail = [&] {
        ctx.notifier.Show("ExportToFileError---" + std::to_string(kind) + "--" + path.string());
        return false;
    };
    const long capacity = GetListFileCapacity(kind);
    if (capacity < 0) return fail();
    const ListKindCodec* codec = ctx.codecs[static_cast<std::size_t>(kind)];
    if (!codec) return fail();

    AtomicFileWriter file(path);
    if (!file.ok()) return fail();
    ListRowWriter out;
    std::string bytes;
    const auto put = [&](const std::u16string& line) {
        bytes = ctx.ansi.Encode(line);
        bytes += "\r\n";
        return file.Append(bytes);
    };
    codec->Header(out, ctx.texts, ctx.cfg);
    bool ok = put(out.Line());
    // The key lists never leave the program in a file: their files hold the header alone.
    const bool rows = kind != list_kind::AesKeys && kind != list_kind::Arc4Keys;
    for (long entry = 1; ok && rows && entry <= capacity; ++entry) {
        out.Clear();
        if (codec->Row(out, ctx.texts, ctx.cfg, entry)) ok = put(out.Line());
    }
    if (!ok || !file.Commit()) return fail();
    return true;
}

}  // namespace k230r

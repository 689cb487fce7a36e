// List files as a user may hand them over: any bytes, for the channel file, the talk groups and the
// contact database (both as CSV and as a downloaded .cgi file), the zones (their members'
// frequencies), the repeater offsets (numbers with units) and the APRS settings, in either same-name
// mode. The first
// byte picks the case. A file that could not be read to its end shows a message and is never
// committed; nothing crashes. How the bytes read is weighed in every code page of the languages
// as well: only bytes that are UTF-8 are ever taken for it or asked about, and the value shown
// both ways is the start of one; the UTF-8 decoder replaces exactly what is not UTF-8.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "core/model/bands.h"
#include "core/model/channel_template.h"
#include "core/model/new_data.h"
#include "core/text/fixed_text.h"
#include "core/text/text_file_reading.h"
#include "exchange/list_import.h"
#include "exchange/list_values.h"
#include "fuzz_files.h"
#include "list_kinds_world.h"

namespace k230r {
namespace {

// Contacts: No., ID, Type, Name; the contact database the same under its own kind.
class ContactColumns final : public ListKindCodec {
public:
    explicit ContactColumns(bool talkGroups) : talkGroups_(talkGroups) {}
    void Header(ListRowWriter&, const ListTexts&, const Configuration&) const override {}
    bool Row(ListRowWriter&, const ListTexts&, const Configuration&, long) const override { return false; }
    const WordTable& Titles() const override {
        static const WordTable titles = {{0, {WordPiece{0, "No."}}},
                                         {1, {WordPiece{0, "ID"}}},
                                         {2, {WordPiece{0, "Type"}}},
                                         {3, {WordPiece{0, "Name"}}}};
        return titles;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const std::span<ContactData> table = talkGroups_ ? std::span<ContactData>(im.Staging().TalkGroupList)
                                  : std::span<ContactData>(im.Staging().DigitalContactList);
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        ContactData& c = table[static_cast<std::size_t>(entry - 1)];
        if (column == 1) {
            const WholeValue v = ReadWholeValue(text, 0, 16777215);
            if (!v.value) return false;
            c.Code = static_cast<Long>(*v.value);
        } else if (column == 3) {
            SetFixedText(c.Name, text);
            c.Valid = 1;
        }
        return true;
    }
    // Its lines carry no call type: an entry keeps the one it is staged with.
    Integer LineCallType(const ListImport& im, long entry) const override {
        const DataSet& d = im.Staging();
        const std::span<const ContactData> table = talkGroups_ ? std::span<const ContactData>(d.TalkGroupList)
                                                               : std::span<const ContactData>(d.DigitalContactList);
        return entry >= 1 && entry <= static_cast<long>(table.size()) ? table[static_cast<std::size_t>(entry - 1)].Call_Type : 0;
    }

private:
    bool talkGroups_;
};

struct World {
    World()
        : paths{K230R_SOURCE_DIR, K230R_SOURCE_DIR "/no-user-folder", K230R_SOURCE_DIR "/no-user-folder"},
          texts(paths, {}, ChangeCheck::StatEachCall),
          listTexts(texts),
          store(paths) {
        RequireLanguageFile(texts, K230R_SOURCE_DIR);
        cfg.BandText = GetBandText(0);
        ParseBandString(cfg, quiet);
        InitNewData(cfg, store);
        codecs = DefaultListKindCodecs();
        codecs[list_kind::TalkGroups] = &talkGroups;
        codecs[list_kind::DigitalContacts] = &contacts;
        reference = NewDataSet(cfg.work);
    }
    AppPaths paths;
    LanguageTexts texts;
    ListTexts listTexts;
    CodePageConverter ansi{kCodePageSimplifiedChinese};
    CountingNotifier quiet;
    ChannelTemplateStore store;
    Configuration cfg;
    ContactColumns talkGroups{true};
    ContactColumns contacts{false};
    ListKindCodecs codecs;
    DataSetPtr reference;
};

}  // namespace
}  // namespace k230r

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    static World w;
    if (size < 1) return 0;
    const std::uint8_t pick = data[0];
    constexpr int kKinds[] = {list_kind::Channels, list_kind::TalkGroups, list_kind::DigitalContacts};
    // With bit 64, kinds whose numbers carry more than a number: lists of them, units, none.
    constexpr int kNumberKinds[] = {list_kind::Zones, list_kind::RepeaterOffsets, list_kind::AprsSettings};
    const int kind = (pick & 64) != 0 ? kNumberKinds[pick % 3] : kKinds[pick % 3];
    const bool cgi = (pick & 4) != 0;
    w.cfg.SameNameMode = (pick & 8) ? 1 : 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    static const CodePageConverter pages[] = {CodePageConverter(kCodePageWestern), CodePageConverter(kCodePageCyrillic),
                                             CodePageConverter(kCodePageTraditionalChinese)};
    // The one UTF-8 decoder gives U+FFFD exactly where the bytes are not UTF-8 (or hold it).
    const std::u16string decoded = Utf8ToUtf16(bytes);
    const bool replaced = decoded.find(u'\uFFFD') != std::u16string::npos;
    if (IsUtf8(bytes) == replaced && bytes.find("\xEF\xBF\xBD") == std::string_view::npos) std::abort();
    for (const CodePageConverter& page : pages) {
        const TextFileReading r = TextFileReadingOf(page, bytes);
        const bool utf8 = TextFileEncodingOf(bytes) == TextFileEncoding::Utf8;
        // Bytes that are not UTF-8 read only as code pages: near two of them at most.
        if ((r.encoding == TextFileEncoding::Utf8 || (r.near && r.otherCodePage == 0) ||
             NoteOf(r, r.encoding) != ReadingNote::None || r.codePageReads) &&
            !utf8) {
            std::abort();
        }
        if (r.near && r.otherCodePage == r.codePage) std::abort();
        if (r.asCodePage.size() > 201 || r.asUtf8.size() > 201 || r.asOtherFirst.size() > 201 || r.asOther.size() > 201) {
            std::abort();
        }
        // The quick walk that tells whether the code page decodes bytes agrees with decoding them.
        if (page.Decodes(bytes) != (page.Decode(bytes).find(u'\uFFFD') == std::u16string::npos)) std::abort();
    }

    // One command object for the run, as one import command reads file after file; each file
    // starts from a reset command.
    static TurnNotifier notifier;
    static ListImport im(ListImportContext{w.cfg, w.store.ChannelTemplate, w.listTexts, w.ansi, notifier, nullptr, w.codecs});
    static long runs = 0;
    notifier.readFailed = false;
    const int turn = notifier.turn;
    im.ResetListImport();
    const bool going = im.ImportFromBytes(kind, bytes, cgi ? "fuzz.cgi" : "fuzz.csv");
    // A file that failed is never taken over.
    if (notifier.readFailed && im.ListHeaderOk[static_cast<std::size_t>(kind)] != 0) std::abort();
    // The command clears again only what earlier files' rows wrote: every 256th input (and the
    // first) is read by a fresh command too, which must stage the same table.
    if (runs++ % 256 == 0) {
        TurnNotifier freshNotifier;
        freshNotifier.turn = turn;
        ListImport fresh(ListImportContext{w.cfg, w.store.ChannelTemplate, w.listTexts, w.ansi, freshNotifier, nullptr, w.codecs});
        fresh.ResetListImport();
        if (fresh.ImportFromBytes(kind, bytes, cgi ? "fuzz.cgi" : "fuzz.csv") != going) std::abort();
        const DataSet& a = std::as_const(im).Staging();
        const DataSet& b = std::as_const(fresh).Staging();
        const bool same = kind == list_kind::Channels          ? a.ChannelList == b.ChannelList
                          : kind == list_kind::TalkGroups      ? a.TalkGroupList == b.TalkGroupList
                          : kind == list_kind::Zones           ? a.ZoneList == b.ZoneList
                          : kind == list_kind::RepeaterOffsets ? a.AutoRepeaterOffsetList == b.AutoRepeaterOffsetList
                          : kind == list_kind::AprsSettings    ? a.AprsSettings == b.AprsSettings
                                                               : a.DigitalContactList == b.DigitalContactList;
        if (im.ListHeaderOk[static_cast<std::size_t>(kind)] != 0 && !same) std::abort();
    }
    if (going && (pick & 48) == 48) {
        if (!im.CommitListImport()) std::abort();
        w.cfg.work = *w.reference;
    }
    return 0;
}

/*
 * Turns one record file into K215AXTables and those tables into staging data. The loader picks a
 * text codec and reuses one import object; ReadRecordLayout checks the header, fills the radio
 * settings and lets K215AXRecordReader walk the body from front to back. The walk uses no offsets,
 * so a block that is passed over must be skipped by its exact size, or all that follows is read
 * from the wrong place. A walk expects cleared tables: RecordRowsWritten marks what loads wrote,
 * and ClearK215AXRecordTables relies on those marks between loads and between the two tries at a
 * compact file.
 */
#include "siblings/k215ax/record_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "core/text/reading_question.h"
#include "files/record_file.h"
#include "files/record_forms.h"
#include "files/record_source.h"
#include "siblings/common/packed_area.h"
#include "siblings/common/sibling_order.h"
#include "siblings/k215ax/k215ax.h"

namespace k230r {

namespace {

// Names given to NoteSkipped when a packed area ends short: this one for the talk groups, the next
// for the contact database.
constexpr const char* kTalkGroupSection = "Contacts";
constexpr const char* kContactSection = "RX_Contacts";

// The lists the full layout holds and this reader passes over: three of 256 records of 44 bytes,
// three of 100 messages, then 50000 of 46 bytes before as many numbered texts.
constexpr std::size_t kPassedRecordBytes = 44;
// The file size of one K215AX_SmsData record, though these messages are skipped and not decoded.
constexpr std::size_t kPassedMessageBytes = 306;
constexpr std::size_t kPassedCarriedBytes = 46;

// Where the two forms of a compact file differ.
struct CompactForm {
    bool exported;  // zones one byte longer, contacts in this program's form, three more offsets
};

// Each name in the list below becomes one assignment. The list holds all twenty plain fields of
// the model's alarm, so a field added to that record has to be added here as well. Spare is not
// written and keeps what `to` held.
void SetAlarm(const AlarmSettingsData& from, K215AX_AlarmSettingsData& to) {
#define K215AX_COPY(name) to.name = from.name;
#define K215AX_ALARM_CARRIED(F)                                                                                \
    F(AnaKind) F(ToneType) F(Tone_ID) F(Time) F(Tx_Time) F(Rx_Time) F(AnaChan) F(Set) F(Cycle) F(DigiKind)    \
        F(DigiChan) F(Digi_Time) F(Digi_Tx_Time) F(Digi_Rx_Time) F(Digi_Set) F(Digi_Cycle) F(AloneTime)         \
            F(AloneProTime) F(AloneAck) F(DigiAlarmRevEn)
    K215AX_ALARM_CARRIED(K215AX_COPY)
#undef K215AX_ALARM_CARRIED
#undef K215AX_COPY
    to.Contact = K215AXContact(from.AlarmContact);
}

// What both headers hold alike; the alarm differs.
template <class Header>
void TakeHeader(const Header& from, K215AX_RadioSettingsData& to) {
    // One template serves both headers because the shared fields have the same names and types in
    // each. The older header's DroppedBlock has no place in the settings. The caller sets the
    // alarm right afterwards.
    to.Model = from.Model;
    to.BandCode = from.BandCode;
    to.Version = from.Version;
    to.FiveTone = from.FiveTone;
    to.Dtmf = from.Dtmf;
    to.TwoTone = from.TwoTone;
    to.Optional = from.Optional;
    to.OneKey = from.OneKey;
}

// Every list of the tables with how far record-file loads wrote it.
template <class F>
void ForEachWrittenList(K215AXTables& t, F&& f) {
    // A list left out here would neither be marked as wholly written nor be cleared between loads.
    auto& w = t.RecordRowsWritten;
    f(t.ChannelList, w.Channels);
    f(t.RadioIDList, w.RadioIds);
    f(t.ZoneList, w.Zones);
    f(t.ScanLists, w.ScanLists);
    f(t.AddressBookList, w.AddressBook);
    f(t.TalkGroupList, w.TalkGroups);
    f(t.PrefabSmsList, w.PrefabSms);
    f(t.FMChannelList, w.FMChannels);
    f(t.RxGroupLists, w.RxGroupLists);
}

// Records are all zero bytes when made (record.h).
template <class T>
void ZeroRecord(T& value) {
    // Overwriting an object's bytes is only defined for trivially copyable types, so a record that
    // gains a member such as std::string stops the build here.
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(static_cast<void*>(&value), 0, sizeof value);
}

class K215AXRecordReader {
public:
    // How the newer header says the compact layout is stored.
    struct Layout {
        // False means the stored priority channels are one too low, and Compact raises them.
        bool prioritiesAsStored;
        // True when the receive groups are stored as RxGroupListData; false when they are in the
        // old form that OldGroups converts.
        bool groupRecords;
        bool packedTalkGroups;
        bool packedContacts;
    };

    K215AXRecordReader(RecordFileSource& in, K215AXTables& t, ImportNotes& notes) : in_(in), t_(t), notes_(notes) {}

    bool Full() {
        // Every row is marked before the first read, so that a load failing halfway is still
        // cleared in full.
        ForEachWrittenList(t_, [](auto& list, std::size_t& written) { written = list.size(); });
        // ClearK215AXRecordTables sets this back to true, which matters because the loader uses
        // the same tables again.
        t_.HoldsLateSettings = false;
        // The chain follows the file order and stops at the first read that fails. Unlike a
        // compact walk, the full one does not ask that the file end after the two-tone list.
        return Records(t_.ChannelList) && Records(t_.RadioIDList) && Records(t_.ZoneList) &&
               Records(t_.ScanLists) && Records(t_.AddressBookList) && Records(t_.TalkGroupList) &&
               Pass(std::uint64_t{kDigitalContacts} * FileFormSize<K215AX_ContactData>) &&
               Pass(3ULL * kLegacy44Entries * kPassedRecordBytes) && Pass(3ULL * kSmsEntries * kPassedMessageBytes) &&
               Records(t_.PrefabSmsList) && Records(t_.FMChannelList) && PassCarried(kLegacy52Entries) &&
               OldGroups(kRxGroupLists) && in_.Read(t_.EncryptionCodeList) && in_.Read(t_.AutoRepeaterOffsetList) &&
               in_.Read(t_.TwoToneDecodeList);
    }

    // Reads the count table, checks every count used before any list is touched, then walks the
    // lists in file order. On false the tables may be partly filled; the marks set below let the
    // caller clear them.
    bool Compact(const Layout& layout, CompactForm form) {
        ListCountTable counts{};
        if (!in_.Read(counts)) return false;
        // A contact count above the capacity is lowered to it instead of being refused; a negative
        // one stays negative and fails the check below.
        counts[6] = std::min<Long>(counts[6], kDigitalContacts);
        const auto bounded = [&](int index, std::size_t capacity) {
            const Long c = counts[static_cast<std::size_t>(index)];
            return c >= 0 && static_cast<std::size_t>(c) <= capacity;
        };
        // Lists 7 to 12 and 15 are only skipped, but their counts are multiplied into byte
        // lengths, so a negative one must not get as far as the cast in n().
        bool fits = bounded(6, kDigitalContacts) && bounded(15, kLegacy52Entries);
        for (int i = 7; i <= 9; ++i) fits = fits && bounded(i, kLegacy44Entries);
        for (int i = 10; i <= 12; ++i) fits = fits && bounded(i, kSmsEntries);
        if (!fits) return false;
        const auto n = [&](int index) { return static_cast<std::size_t>(counts[static_cast<std::size_t>(index)]); };
        const auto within = [&](int index, std::size_t capacity) { return bounded(index, capacity); };
        // These checks keep the reads inside the arrays, since Records, Zones and Contacts do not
        // compare n with the table size themselves. A count equal to the capacity is accepted.
        if (!within(0, kChannels) || !within(1, kRadioIds) || !within(2, kZones) || !within(3, kScanLists) ||
            !within(4, kAddressBook) || !within(5, kTalkGroups) || !within(13, kSmsEntries) ||
            !within(14, kFmChannels) || !within(16, kRxGroupLists)) {
            return false;
        }
        // Each list is written up to its count at most (until its slots are put back).
        auto& w = t_.RecordRowsWritten;
        // The larger value is kept: if an earlier load marked 200 rows and this file has 50, the
        // mark stays 200 until the next clear. Marks are set before reading, so that a failed walk
        // is covered too.
        const auto wrote = [&](std::size_t& written, int index) { written = std::max(written, n(index)); };
        wrote(w.Channels, 0);
        wrote(w.RadioIds, 1);
        wrote(w.Zones, 2);
        wrote(w.ScanLists, 3);
        wrote(w.AddressBook, 4);
        wrote(w.TalkGroups, 5);
        wrote(w.PrefabSms, 13);
        wrote(w.FMChannels, 14);
        wrote(w.RxGroupLists, 16);

        if (!Records(t_.ChannelList, n(0)) || !Records(t_.RadioIDList, n(1)) || !Zones(n(2), form) ||
            !Records(t_.ScanLists, n(3))) {
            return false;
        }
        // Done while the scan lists still lie densely in entries 0 to n(3) - 1; after the slots
        // are put back they may be elsewhere.
        if (!layout.prioritiesAsStored) {
            for (std::size_t i = 0; i < n(3); ++i) {
                if (!RaisePriority(t_.ScanLists[i].ScanSet.Scn_PriorityCH1) ||
                    !RaisePriority(t_.ScanLists[i].ScanSet.Scn_PriorityCH2)) {
                    return false;
                }
            }
        }
        if (!Records(t_.AddressBookList, n(4)) ||
            !Contacts(n(5), layout.packedTalkGroups, form, t_.TalkGroupList.data(), kTalkGroupSection) ||
            !Contacts(n(6), layout.packedContacts, form, nullptr, kContactSection) ||
            !Pass((n(7) + n(8) + n(9)) * kPassedRecordBytes) || !Pass((n(10) + n(11) + n(12)) * kPassedMessageBytes) ||
            !Records(t_.PrefabSmsList, n(13)) || !Records(t_.FMChannelList, n(14)) || !PassCarried(n(15))) {
            return false;
        }
        // Both ways fill the same table, but they take different numbers of bytes, so the wrong
        // choice would shift everything after the groups.
        const bool groups = layout.groupRecords ? Records(t_.RxGroupLists, n(16)) : OldGroups(n(16));
        if (!groups || !in_.Read(t_.EncryptionCodeList) || !in_.Read(t_.AutoRepeaterOffsetList) ||
            !in_.Read(t_.TwoToneDecodeList) || !in_.Read(t_.AlertToneList) || !in_.Read(t_.GpsTemplateText)) {
            return false;
        }
        if (!Friends(form) || !in_.Read(t_.AutoRepeaterRangeList)) return false;
        if (form.exported && !Pass(3 * sizeof(Double))) return false;
        // The slots come last because the steps above address entries by their position in the
        // file, not by their final slot.
        return in_.Read(t_.AprsSettings) && in_.Read(t_.OptionalSettingsEx) && RestoreListSlots_K215AX(t_, counts);
    }

private:
    // n records into the first entries of `table`. Most entries of a full layout are unused and
    // stored alike: a record of the same bytes as the one before it is that entry again, not
    // decoded once more.
    template <class Entry, std::size_t N>
    bool Records(std::array<Entry, N>& table, std::size_t n = N) {
        // The comparison is made on the raw bytes. `last` needs no update after a repeat, as it
        // already equals the record just taken. The caller makes sure that n is at most N.
        constexpr std::size_t size = FileFormSize<Entry>;
        std::array<Byte, size> last{};
        for (std::size_t i = 0; i < n; ++i) {
            const auto bytes = in_.Take(size);
            if (bytes.size() != size) return false;
            // `last` starts as zeros, so without the i > 0 test a first record of zero bytes would
            // count as a repeat and read table[-1].
            if (i > 0 && std::equal(bytes.begin(), bytes.end(), last.begin())) {
                table[i] = table[i - 1];
                continue;
            }
            FileFormReader reader(bytes, in_.codec());
            reader.read(table[i]);
            if (!reader.ok()) return false;
            std::copy(bytes.begin(), bytes.end(), last.begin());
        }
        return true;
    }

    // Comparing with what remains first makes a length beyond the end of the file fail before any
    // skip is tried.
    bool Pass(std::uint64_t bytes) { return bytes <= in_.remaining() && in_.Skip(bytes); }

    // n records of 46 bytes, then n numbered texts (Count, a 16-bit length, the bytes), walked
    // in the read buffer a window at a time.
    bool PassCarried(std::size_t n) {
        // The texts have varying lengths, so each 4-byte head must be read to find the next one.
        // The length is stored low byte first: bytes 5 and 1 give 5 + 256 = 261, and the entry
        // takes 265 bytes.
        if (!Pass(std::uint64_t{n} * kPassedCarriedBytes)) return false;
        constexpr std::size_t kHead = 4;
        for (std::size_t i = 0; i < n;) {
            const auto window = in_.Peek(std::size_t{1} << 16);
            if (window.size() < kHead) return false;
            std::uint64_t at = 0;
            // Only the head has to lie inside the window. A text may run past it, as `at` then
            // points beyond the window and Pass skips that far in the file. Each window holds at
            // least one head, so every round moves on.
            for (; i < n && at + kHead <= window.size(); ++i) {
                at += kHead + (window[at + 2] | std::uint64_t{window[at + 3]} << 8);
            }
            if (!Pass(at)) return false;
        }
        return true;
    }

    // Zones are read one by one and not through Records, because the exported form puts one more
    // byte after each, which has to be skipped before the next.
    bool Zones(std::size_t n, CompactForm form) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!in_.Read(t_.ZoneList[i])) return false;
            if (form.exported && !Pass(1)) return false;
        }
        return true;
    }

    // `old` is used again for each group and converted at once; a group that cannot be converted
    // fails the whole load.
    bool OldGroups(std::size_t n) {
        OldRxGroupListData old;
        for (std::size_t i = 0; i < n; ++i) {
            if (!in_.Read(old)) return false;
            const auto converted = ConvertOldGCallData(old);
            if (!converted) return false;
            t_.RxGroupLists[i] = *converted;
        }
        return true;
    }

    // n contacts into the first entries of `table` (none kept when it is null), as records or
    // from a packed area. A packed area that ends before n are read leaves the rest empty and is
    // noted once.
    bool Contacts(std::size_t n, bool packed, CompactForm form, K215AX_ContactData* table, const char* section) {
        if (!packed) {
            // With no table the contacts are skipped by size alone, which depends on the form: the
            // wrong size would leave every later list misplaced.
            if (table == nullptr) {
                const std::size_t size = form.exported ? FileFormSize<ContactData> : FileFormSize<K215AX_ContactData>;
                return Pass(std::uint64_t{n} * size);
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (form.exported) {
                    ContactData c;
                    if (!in_.Read(c)) return false;
                    table[i] = K215AXContact(c);
                } else if (!in_.Read(table[i])) {
                    return false;
                }
            }
            return true;
        }
        // The length is tested for sign, upper limit and remaining bytes before it becomes a size
        // to take.
        Long length = 0;
        if (!in_.Read(length) || length < 0 || static_cast<std::uint64_t>(length) > kMaxPackedAreaBytes ||
            static_cast<std::uint64_t>(length) > in_.remaining()) {
            return false;
        }
        // The whole area is taken at once, so the walk goes on right behind it however many
        // contacts come out of it.
        const auto bytes = in_.Take(static_cast<std::size_t>(length));
        if (bytes.size() != static_cast<std::size_t>(length)) return false;
        PackedArea area(bytes);
        ContactData c;
        std::size_t k = 0;
        for (; k < n && area.Next(c); ++k) {
            if (table != nullptr) table[k] = K215AXContact(c);
        }
        // With n = 5 and an area that yields 3 contacts, k ends at 3 and entries 3 and 4 are made
        // invalid. This is no failure: the load goes on with a note.
        if (k < n) {
            if (table != nullptr) {
                for (std::size_t i = k; i < n; ++i) table[i].Valid = 0;
            }
            notes_.NoteSkipped(section);
        }
        return true;
    }

    // The friends' places in the contact database: only bounded, as the contacts are not kept.
    bool Friends(CompactForm) {
        // The count may equal kDigitalContacts, but an index must be below it, as indexes start at
        // 0.
        Long count = 0;
        if (!in_.Read(count) || count < 0 || count > kDigitalContacts) return false;
        for (Long i = 0; i < count; ++i) {
            Long index = 0;
            if (!in_.Read(index) || index < 0 || index >= kDigitalContacts) return false;
        }
        return true;
    }

    // The model's older files count the priority channels from one less.
    static bool RaisePriority(Integer& channel) {
        // Zero and negative values stay as they are, and 4 becomes 5. The largest 16-bit value
        // cannot be raised without overflow, so it fails the load.
        if (channel <= 0) return true;
        if (channel == INT16_MAX) return false;
        ++channel;
        return true;
    }

    // The reader owns none of these; all three must outlive it.
    RecordFileSource& in_;
    K215AXTables& t_;
    ImportNotes& notes_;
};

template <class Entry, std::size_t N>
bool CanRestore(const std::array<Entry, N>& table, Long count) {
    return CanRestoreSlots(std::span<const Entry>(table), count);
}

// The count is cast without a test here, so CanRestore must have accepted the same table and count
// before.
template <class Entry, std::size_t N>
void Restore(std::array<Entry, N>& table, Long count) {
    RestoreSlots(std::span<Entry>(table), static_cast<std::size_t>(count));
}

}  // namespace

// Only the first `written` rows of a list are zeroed, so code that fills rows from a record file
// must raise the mark as well. Calling this twice is harmless, as the marks are then 0.
void ClearK215AXRecordTables(K215AXTables& t) {
    ForEachWrittenList(t, [](auto& list, std::size_t& written) {
        static_assert(std::is_trivially_copyable_v<std::remove_reference_t<decltype(list[0])>>);
        std::memset(static_cast<void*>(list.data()), 0, written * sizeof list[0]);
        written = 0;
    });
    // These blocks have no marks and are cleared whole each time.
    ZeroRecord(t.RadioSettings);
    ZeroRecord(t.OptionalSettingsEx);
    ZeroRecord(t.AprsSettings);
    ZeroRecord(t.EncryptionCodeList);
    ZeroRecord(t.AutoRepeaterOffsetList);
    ZeroRecord(t.TwoToneDecodeList);
    ZeroRecord(t.AlertToneList);
    ZeroRecord(t.GpsTemplateText);
    ZeroRecord(t.AutoRepeaterRangeList);
    // These two get the values their declarations give them; the flag's is true, so zeroing would
    // not do.
    t.PackedTalkGroups = 0;
    t.HoldsLateSettings = true;
}

// Every list is tested before the first is changed, which is what lets a failure leave the tables
// untouched. Counts 6 to 12 and 15 belong to lists that are not kept and are not looked at.
bool RestoreListSlots_K215AX(K215AXTables& t, const ListCountTable& c) {
    const bool fits = CanRestore(t.ChannelList, c[0]) && CanRestore(t.RadioIDList, c[1]) &&
                      CanRestore(t.ZoneList, c[2]) && CanRestore(t.ScanLists, c[3]) &&
                      CanRestore(t.AddressBookList, c[4]) && CanRestore(t.TalkGroupList, c[5]) &&
                      CanRestore(t.PrefabSmsList, c[13]) && CanRestore(t.FMChannelList, c[14]) &&
                      CanRestore(t.RxGroupLists, c[16]);
    if (!fits) return false;
    // An entry may move to any slot, so a mark equal to the count no longer covers it: of three
    // channels, one may end far behind row 3. The whole lists are therefore marked before anything
    // moves.
    ForEachWrittenList(t, [](auto& list, std::size_t& written) { written = list.size(); });
    Restore(t.ChannelList, c[0]);
    Restore(t.RadioIDList, c[1]);
    Restore(t.ZoneList, c[2]);
    Restore(t.ScanLists, c[3]);
    Restore(t.AddressBookList, c[4]);
    Restore(t.TalkGroupList, c[5]);
    Restore(t.PrefabSmsList, c[13]);
    Restore(t.FMChannelList, c[14]);
    Restore(t.RxGroupLists, c[16]);
    return true;
}

namespace {

bool ReadRecordLayout(const ReadOnlyFile& file, CountingFileTextCodec& codec, K215AXTables& t, ImportNotes& notes) {
    // A result of 0 is the only one taken as a match with the first sibling model.
    const auto checked = [&](const FixedText<8>& model, const FixedText<4>& version) {
        return CheckSiblingHeader(SiblingOrder()[0], model, version) == 0;
    };
    RecordFileSource in(file, codec);
    K215AX_RadioSettingsData& rs = t.RadioSettings;
    // The exact file size alone tells the two headers apart, before any byte is read.
    if (file.size() == kOlderHeaderFileBytes) {
        const auto older = std::make_unique<K215AX_OlderHeaderData>();
        if (!in.Read(*older) || !checked(older->Model, older->Version)) return false;
        TakeHeader(*older, rs);
        rs.Alarm = older->Alarm;
        // The older header stores the full layout only.
        rs.Optional.PriorityAsStored = 0;
        rs.Optional.GroupRecords = 0;
        rs.Optional.TalkGroupsPacked = 0;
        rs.Optional.ContactsPacked = 0;
        rs.Optional.CompactLayout = 0;
        return K215AXRecordReader(in, t, notes).Full();
    }
    const auto header = std::make_unique<K215AX_RecordFileHeader>();
    if (!in.Read(*header) || !checked(header->Model, header->Version)) return false;
    TakeHeader(*header, rs);
    SetAlarm(header->Alarm, rs.Alarm);
    const K215AX_OptionalSettingsData& o = rs.Optional;
    if (o.CompactLayout != 1) return K215AXRecordReader(in, t, notes).Full();

    // These are copies, not references: `o` refers to the tables, and clearing them for the second
    // form zeroes those bytes.
    const K215AXRecordReader::Layout layout{o.PriorityAsStored != 0, o.GroupRecords == 1, o.TalkGroupsPacked == 1,
                                            o.ContactsPacked == 1};
    // Each form is walked over tables that hold only the header: fresh ones, cleared again for
    // the second form.
    for (const bool exported : {false, true}) {
        if (exported) {
            ClearK215AXRecordTables(t);
            TakeHeader(*header, t.RadioSettings);
            SetAlarm(header->Alarm, t.RadioSettings.Alarm);
        }
        // Notes of a try are collected apart and passed on only if it succeeds, so a form that did
        // not fit leaves none behind.
        ImportNotes walked;
        RecordFileSource body(file, codec);
        // The header's texts are already in the codec and lie before this mark, so ForgetAfter
        // drops only what the failed walk added. The second source takes the header as raw bytes,
        // which keeps its texts from being decoded twice.
        const std::size_t texts = codec.textsBeyondAscii().size();
        // A walk can succeed by chance on bytes of the other form, so it counts only when nothing
        // remains after it.
        if (!body.Take(FileFormSize<K215AX_RecordFileHeader>).empty() &&
            K215AXRecordReader(body, t, walked).Compact(layout, CompactForm{exported}) && body.remaining() == 0) {
            for (const auto& section : walked.SkippedSections()) notes.NoteSkipped(section);
            return true;
        }
        codec.ForgetAfter(texts);
    }
    return false;
}

}  // namespace

// The counting codec wraps the given one and gathers texts as records are decoded. On failure
// `texts` is left as it was, while `t` may be partly filled and needs a clear before its next use.
bool LoadRecordLayoutFile_K215AX(const ReadOnlyFile& file, const FileTextCodec& codec, K215AXTables& t,
                                 ImportNotes& notes, std::vector<std::string>* texts) {
    CountingFileTextCodec counting(codec, nullptr);
    if (!ReadRecordLayout(file, counting, t, notes)) return false;
    if (texts != nullptr) *texts = counting.TakeTexts();
    return true;
}

int K215AXRecordFileLoader::CheckFileHeader(const FixedText<8>& model, const FixedText<4>& version) {
    return CheckSiblingHeader(SiblingOrder()[0], model, version);
}

// Reads the file in the code page in force, lets the texts decide whether another fits better,
// reads again if so, and converts the result into `staging`. The staging data is not touched until
// a read has succeeded.
bool K215AXRecordFileLoader::LoadRecordLayoutFile(const std::filesystem::path& path, const Configuration& cfg,
                                                  DataSet& staging, ImportNotes& notes) {
    const ReadOnlyFile file(path);
    const CodePageFileTextCodec codec(s_.ansi);
    std::vector<std::string> textsRead;
    // The tables of the first load serve the later ones, cleared where it wrote: that costs less
    // than fresh memory.
    if (import_) {
        // Clearing happens at the start of a load, so whatever the last one left, finished or
        // failed, is gone before reading.
        ClearK215AXRecordTables(import_->tables());
    } else {
        import_ = std::make_unique<K215AXImport>();
    }
    K215AXImport& import = *import_;
    // Notes of the reading are held back here, as a second read in another code page replaces
    // them.
    ImportNotes read;
    const auto fail = [&] {
        s_.notifier.Show(s_.texts.GetLangText(99113, "OTHER"), MsgButtons::Ok, MsgIcon::Error);
        return false;
    };
    if (!file.ok() || !LoadRecordLayoutFile_K215AX(file, codec, import.tables(), read, &textsRead)) return fail();
    // The texts tell the code page the file was written in; in another than the one in force, the
    // file is read again in it, and the open says so.
    const std::vector<std::string_view> texts(textsRead.begin(), textsRead.end());
    // `texts` holds views into textsRead, which must stay unchanged while they are used; the
    // second read below therefore asks for no texts. No value ends the load with false and without
    // the message of fail().
    const std::optional<int> found =
        FindTextsCodePage(texts, CodePagesOf(s_), path.string(), s_.ansi, s_.texts, s_.notifier, 99308);
    if (!found) return false;
    if (*found != s_.ansi.codePage()) {
        notes.AddLine(ReadInCodePageNote(*found, texts, s_.ansi, s_.texts));
        // The first read filled the tables in the wrong code page; clearing also resets the marks
        // before the second read.
        ClearK215AXRecordTables(import.tables());
        read = ImportNotes();
        if (!LoadRecordLayoutFile_K215AX(file, CodePageFileTextCodec(ProgramCodePage(*found)), import.tables(), read)) {
            return fail();
        }
    }
    for (const auto& section : read.SkippedSections()) notes.NoteSkipped(section);
    return ConvertSiblingTables(import, cfg, staging, notes, s_, kept_);
}

}  // namespace k230r

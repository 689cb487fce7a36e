/*
 * Loads a record file into a staging data set, choosing the way by what the file says of itself.
 * The model and version are read first and either keep the load here or pass it to the older
 * model's loader. The header is then read from the start again, and its flags pick the full or the
 * compact body. RecordBodyReader takes the lists strictly in file order from one forward source,
 * so the order of its reads is the file format. Staging is written as the reading goes, so after a
 * failure it may hold part of the file.
 */
#include "files/record_file.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "files/contact_pack.h"
#include "files/data_file.h"
#include "files/held_messages.h"
#include "files/list_counts.h"
#include "files/record_source.h"

namespace k230r {

namespace {

// Every slot of every list, as the full layout stores them; the carried texts take 4 bytes each
// at least.
constexpr std::uint64_t kFullLayoutBytes =
    kChannels * FileFormSize<ChannelData> + kRadioIds * FileFormSize<RadioIDData> + kZones * FileFormSize<ZoneData> +
    kScanLists * FileFormSize<ScanListData> + kAddressBook * FileFormSize<AddressBookData> +
    (kTalkGroups + kDigitalContacts) * FileFormSize<ContactData> + 3 * kLegacy44Entries * FileFormSize<Legacy44Data> +
    4 * kSmsEntries * FileFormSize<SmsData> + kFmChannels * FileFormSize<FMChannelData> +
    kLegacy52Entries * (FileFormSize<Legacy52Data> + 4) + kRxGroupLists * FileFormSize<OldRxGroupListData> +
    kEncryptionCodes * FileFormSize<EncryptionCodeData> + kAutoRepeaterOffsets * sizeof(Double) +
    kTwoToneDecodes * FileFormSize<TwoToneDecodeData>;

// Matters to the compact layout only: Full takes no Layout, reads receive groups in the older form
// and leaves the priorities as stored.
struct Layout {
    bool currentPriorities;  // scan list priorities as today
    bool currentGroups;      // receive group lists as today's records
    bool packedTalkGroups;
    bool packedContacts;
};

// Closes the progress window however the load ends: a stage no record steps (the 2-tone count,
// counts past the lists) would otherwise keep it open.
class ProgressCloser {
public:
    // Must be created after StartShow_Progress, so that every later return in Compact, early or
    // not, closes the window.
    explicit ProgressCloser(TwoLevelProgress& progress) : progress_(progress) {}
    ~ProgressCloser() { progress_.EndShow_Progress(); }
    ProgressCloser(const ProgressCloser&) = delete;
    ProgressCloser& operator=(const ProgressCloser&) = delete;

private:
    TwoLevelProgress& progress_;
};

// One load: the source, the staging set and, for the compact layout, the progress it steps.
class RecordBodyReader {
public:
    // `numberedFrom`: see RecordLayoutFileLoader::KeepDatabaseNumberedFrom.
    RecordBodyReader(RecordFileSource& in, DataSet& d, Notifier& notifier, Long* numberedFrom = nullptr)
        : in_(in), d_(d), notifier_(notifier), numberedFrom_(numberedFrom) {}

    // Reads every slot in place, so there are no counts to check and no restore afterwards. The
    // size test is a lower bound, because carried texts may be longer than their 4 bytes; it turns
    // a short file away before staging is touched, and the reads still check for the end
    // themselves.
    bool Full() {
        if (in_.remaining() < kFullLayoutBytes) return false;
        const bool read = Records(d_.ChannelList) && Records(d_.RadioIDList) && Records(d_.ZoneList) &&
                          Records(d_.ScanLists) && Records(d_.AddressBookList) && Records(d_.TalkGroupList) &&
                          Records(d_.DigitalContactList) && Records(d_.Legacy44List1) && Records(d_.Legacy44List2) &&
                          Records(d_.Legacy44List3) && Records(d_.SmsList1) && Records(d_.SmsList2) &&
                          Records(d_.SmsList3) && Records(d_.PrefabSmsList) && Records(d_.FMChannelList) &&
                          Records(d_.Legacy52List) && Records(d_.Legacy52TextList) &&
                          OldGroups(d_.RxGroupLists, kRxGroupLists) && in_.Read(d_.EncryptionCodeList) &&
                          in_.Read(d_.AutoRepeaterOffsetList) && in_.Read(d_.TwoToneDecodeList);
        if (!read) return false;
        d_.RadioSettings.Optional.ContactOutSetEn = 1;
        return true;
    }

    // Reads the count table, then each list's used entries into its first slots, then the fixed
    // tables and settings, and at last has RestoreListSlots put the entries in their own slots.
    // Each count is also the length of one progress stage, so the steps made per record must match
    // the counts.
    bool Compact(const Layout& layout, TwoLevelProgress& progress, std::string_view caption) {
        ListCountTable counts{};
        if (!in_.Read(counts)) return false;
        progress.Init_Show_Progress();
        for (const Long count : counts) progress.Add_Show_Progress_Stage(count);
        progress.StartShow_Progress(caption);
        const ProgressCloser closer(progress);
        progress_ = &progress;

        // All counts are checked before the first list is read, since n() casts them to size_t
        // without a test: a count of -1 would become a huge number and run past the table.
        bool fits = true;
        ForEachDenseList([&](int index, const auto& table) {
            const Long count = counts[static_cast<std::size_t>(index)];
            fits = fits && count >= 0 && static_cast<std::size_t>(count) <= table.size();
        }, d_);
        if (!fits) return false;
        const auto n = [&](int index) { return static_cast<std::size_t>(counts[static_cast<std::size_t>(index)]); };
        // The dense records are read into the first slots of their lists.
        if (numberedFrom_ != nullptr) *numberedFrom_ = std::max(*numberedFrom_, counts[6]);

        if (!Records(d_.ChannelList, n(0)) || !Records(d_.RadioIDList, n(1)) || !Records(d_.ZoneList, n(2)) ||
            !Records(d_.ScanLists, n(3))) {
            return false;
        }
        // Done while the scan lists still lie densely in slots 0 to n(3) - 1; after the restore
        // the same loop would miss entries moved further back.
        if (!layout.currentPriorities) {
            for (std::size_t i = 0; i < n(3); ++i) {
                if (!RaisePriority(d_.ScanLists[i].ScanSet.Scn_PriorityCH1) ||
                    !RaisePriority(d_.ScanLists[i].ScanSet.Scn_PriorityCH2)) {
                    return false;
                }
            }
        }
        if (!Records(d_.AddressBookList, n(4)) || !Contacts(d_.TalkGroupList, n(5), layout.packedTalkGroups) ||
            !Contacts(d_.DigitalContactList, n(6), layout.packedContacts) || !Records(d_.Legacy44List1, n(7)) ||
            !Records(d_.Legacy44List2, n(8)) || !Records(d_.Legacy44List3, n(9)) || !Records(d_.SmsList1, n(10)) ||
            !Records(d_.SmsList2, n(11)) || !Records(d_.SmsList3, n(12)) || !Records(d_.PrefabSmsList, n(13)) ||
            !Records(d_.FMChannelList, n(14)) || !Records(d_.Legacy52List, n(15))) {
            return false;
        }
        progress_ = nullptr;  // the texts go with their records' steps
        if (!Records(d_.Legacy52TextList, n(15))) return false;
        // The receive groups have a stage of their own, so stepping is on again for them and off
        // for the tables after them, which are read whole.
        progress_ = &progress;
        const bool groups = layout.currentGroups ? Records(d_.RxGroupLists, n(16)) : OldGroups(d_.RxGroupLists, n(16));
        progress_ = nullptr;
        if (!groups || !in_.Read(d_.EncryptionCodeList) || !in_.Read(d_.AutoRepeaterOffsetList) ||
            !in_.Read(d_.TwoToneDecodeList) || !in_.Read(d_.AlertToneList) || !in_.Read(d_.GpsTemplateText)) {
            return false;
        }
        // Files from before the 7-character decode text hold it in the 6-character one.
        FiveToneSettingsData& fiveTone = d_.RadioSettings.FiveTone;
        if (TrimFixedView(fiveTone.UncodeTones).empty()) {
            SetFixedText(fiveTone.UncodeTones, std::u16string_view(TrimFixedString(fiveTone.Spare_Text6)));
        }
        // The restore comes last because every list must be in its dense form until then; it is
        // skipped when the last settings cannot be read.
        return in_.Read(d_.OptionalSettingsEx) && RestoreListSlots(d_, counts, numberedFrom_);
    }

private:
    // The first n entries of a table (all of them by default), one progress step each.
    template <class Table>
    bool Records(Table& table) {
        return Records(table, table.size());
    }
    template <class Table>
    bool Records(Table& table, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!in_.Read(table[i])) return false;
            Step();
        }
        return true;
    }

    // The caller must have checked that n fits the table. A group with an impossible member count
    // stops the whole load rather than being passed over.
    bool OldGroups(std::span<RxGroupListData> table, std::size_t n) {
        OldRxGroupListData old;
        for (std::size_t i = 0; i < n; ++i) {
            if (!in_.Read(old)) return false;
            const auto converted = ConvertOldGCallData(old);
            if (!converted) return false;
            table[i] = *converted;
            Step();
        }
        return true;
    }

    // Unpacked contacts are read like any other records. Packed ones are one run of bytes after a
    // Long length, and the unpacker is handed the progress to step in place of Step.
    template <std::size_t N>
    bool Contacts(std::array<ContactData, N>& table, std::size_t n, bool packed) {
        if (!packed) return Records(table, n);
        Long length = 0;
        // The length is checked against the limit and the rest of the file before the resize, so a
        // damaged value cannot ask for more memory than the file could fill. A length of 0 fails
        // as well, even when n is 0.
        if (!in_.Read(length) || length <= 0 || length > kMaxContactStreamBytes ||
            static_cast<std::uint64_t>(length) > in_.remaining()) {
            return false;
        }
        ContactStream stream;
        stream.bytes.resize(static_cast<std::size_t>(length));
        if (!in_.ReadInto(stream.bytes)) return false;
        stream.ContactStreamLength = length;
        return UnpackContactRecords(stream, static_cast<Long>(n), table, notifier_, progress_);
    }

    // Older files count the priority channels from one less.
    static bool RaisePriority(Integer& channel) {
        // Zero and negative values are kept as they are. A stored 1 becomes 2 and 32766 becomes
        // 32767, while 32767 fails because one more would not fit an Integer.
        if (channel <= 0) return true;
        if (channel == INT16_MAX) return false;
        ++channel;
        return true;
    }

    void Step() {
        // The pointer is null in the full layout and for the parts of the compact one that have no
        // steps.
        if (progress_ != nullptr) progress_->Next_Show_Progress_Index();
    }

    RecordFileSource& in_;
    DataSet& d_;
    Notifier& notifier_;
    Long* numberedFrom_;
    TwoLevelProgress* progress_ = nullptr;
};

}  // namespace

bool RecordLayoutFileLoader::LoadRecordLayoutFile(const std::filesystem::path& path, const Configuration& cfg,
                                                  DataSet& staging, ImportNotes& notes) {
    const auto fail = [&] {
        s_.notifier.Show(s_.texts.GetLangText(99113, "OTHER"), MsgButtons::Ok, MsgIcon::Error);
        return false;
    };
    const ReadOnlyFile file(path);
    if (!file.ok()) return fail();
    const CodePageFileTextCodec codec(s_.ansi);

    FixedText<8> model;
    FixedText<4> version;
    {
        // A source of its own for the first three fields: it is dropped after them, so the source
        // made later starts at offset 0 and reads the header whole.
        RecordFileSource head(file, codec);
        Integer bandCode = 0;
        if (!head.Read(model) || !head.Read(bandCode) || !head.Read(version)) return fail();
    }
    if (CheckFileHeader(model, version) != 0) {
        OldModelRecordFileLoader* oldModel = s_.loaders.OldModelRecordFiles();
        // A result of 0 means the loader accepts the header. The older model's loader is asked
        // only after this program's own check has refused it.
        if (oldModel == nullptr || oldModel->CheckFileHeader(model, version) != 0) return fail();
        // Another loader may write any record.
        if (numberedFrom_ != nullptr) *numberedFrom_ = kDigitalContacts;
        return oldModel->LoadRecordLayoutFile(path, cfg, staging, notes);
    }

    RecordFileSource in(file, codec);
    RadioSettingsData& header = staging.RadioSettings;
    // Only the file's exact length tells the older header from today's, as both begin with the
    // same three fields.
    if (file.size() == kOlderHeaderFileBytes) {
        const auto older = std::make_unique<OlderHeaderData>();
        if (!in.Read(*older)) return fail();
        SetFileHeaderData(*older, header);
    } else if (!in.Read(header)) {
        return fail();
    }
    if (CheckFileHeader(header.Model, header.Version) != 0) return fail();

    const OptionalSettingsData& flags = header.Optional;
    const Layout layout{flags.Reserve6 == 1, flags.Reserve7 == 1, flags.Reserve8 == 1, flags.Reserve9 == 1};
    // What the unpacker says of lost contacts is told once the data are taken.
    HeldMessages held;
    // The full layout writes every record; the compact one the dense records before its restore.
    const bool compact = flags.Reserve10 == 1;
    // The reader works on a copy, while the caller's mark is set to "not known" before anything is
    // read. With a mark of 100 and 250 contacts in the file, Compact raises the copy to 250, and
    // that is what the restore gets. The copy goes back to the caller only after a compact load.
    Long compactNumberedFrom = numberedFrom_ != nullptr && compact ? *numberedFrom_ : kDigitalContacts;
    if (numberedFrom_ != nullptr) *numberedFrom_ = kDigitalContacts;
    RecordBodyReader body(in, staging, held, numberedFrom_ != nullptr ? &compactNumberedFrom : nullptr);
    const bool read = compact
                          ? body.Compact(layout, s_.progress, s_.texts.GetLangText(30600, "OTHER"))
                          : body.Full();
    if (numberedFrom_ != nullptr && compact) *numberedFrom_ = compactNumberedFrom;
    // Comes before the test of the result, because a failed read may already have changed some of
    // the lists.
    NoteAllListsEdited(staging);
    if (!read) return fail();
    held.NoteAll(notes);
    return true;
}

// Copied member by member because the 400 dropped bytes lie between Version and FiveTone: 13,044
// bytes against 12,644, so the two forms do not line up after the version.
void SetFileHeaderData(const OlderHeaderData& older, RadioSettingsData& header) {
    header.Model = older.Model;
    header.BandCode = older.BandCode;
    header.Version = older.Version;
    header.FiveTone = older.FiveTone;
    header.Dtmf = older.Dtmf;
    header.TwoTone = older.TwoTone;
    header.Optional = older.Optional;
    header.Alarm = older.Alarm;
    header.OneKey = older.OneKey;
}

std::optional<RxGroupListData> ConvertOldGCallData(const OldRxGroupListData& old) {
    // Tested first because G_Count bounds the reads from the 14 old members below.
    if (old.G_Count < 0 || old.G_Count > kOldRxGroupMembers) return std::nullopt;
    RxGroupListData group{};
    group.ID = old.ID;
    group.Valid = old.Valid;
    group.G_Count = old.G_Count;
    group.G_Name.assign(TrimFixedString(old.G_Name));
    for (int i = 0; i < kRxGroupMembers; ++i) {
        // With a G_Count of 3, members 0 to 2 are copied and all later ones become -1; without
        // this they would keep the 0 that the empty record starts with.
        group.ContactID[static_cast<std::size_t>(i)] = i < old.G_Count ? old.ContactID[static_cast<std::size_t>(i)] : -1;
    }
    return group;
}

bool IsNewGCallHeader(std::string_view headerLine, const LanguageTexts& texts) {
    // An empty line is ruled out first, since find would report an empty text as found even there.
    return !headerLine.empty() && headerLine.find(texts.GetLangText(11515, "OTHER")) != std::string_view::npos;
}

}  // namespace k230r

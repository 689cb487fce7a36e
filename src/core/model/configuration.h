// One radio configuration in memory.
//
// `DataSet` holds every list table and settings record of a data set. A `Configuration` owns two
// of them: `work`, the tables every editor, codec and list service changes in place, and `file`,
// the file-side twin that holds the snapshot of the last load, save, radio read or new data set
// and serves as the staging copy of the file readers. `file.ChannelList` is the twin of
// `work.ChannelList` (what older code called FileChannelList), and so on for every member.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

#include "core/model/records.h"

namespace k230r {

// Table sizes.
inline constexpr int kChannels = 4002;  // 1..4000, then VFO A and VFO B
inline constexpr int kMemoryChannels = 4000;
inline constexpr int kVfoA = 4000;  // index of VFO A
inline constexpr int kVfoB = 4001;  // index of VFO B
inline constexpr int kRadioIds = 250;
inline constexpr int kZones = 250;
inline constexpr int kZoneMembers = 250;
inline constexpr int kScanLists = 250;
inline constexpr int kScanMembers = 50;
inline constexpr int kAddressBook = 128;
inline constexpr int kTalkGroups = 10000;
inline constexpr int kDigitalContacts = 200000;
inline constexpr int kContactPageSize = 20000;
inline constexpr int kContactPages = 10;
inline constexpr int kLegacy44Entries = 256;
inline constexpr int kSmsEntries = 100;
inline constexpr int kFmChannels = 101;  // 1..100, then the FM VFO
inline constexpr int kLegacy52Entries = 50000;
inline constexpr int kRxGroupLists = 250;
inline constexpr int kRxGroupMembers = 64;
inline constexpr int kEncryptionCodes = 32;
inline constexpr int kAesKeys = 255;
inline constexpr int kArc4Keys = 255;
inline constexpr int kAutoRepeaterOffsets = 250;
inline constexpr int kTwoToneDecodes = 16;
inline constexpr int kGpsZones = 32;
inline constexpr int kRoamingChannels = 250;
inline constexpr int kRoamingZones = 64;
inline constexpr int kRoamingZoneMembers = 64;
inline constexpr int kAprsInfoEntries = 256;
inline constexpr int kListTypes = 21;

// List types: the key by which grids, editors, the clipboard and the list services pick a table.
enum ListType : int {
    ListChannels = 0,
    ListRadioIds = 1,
    ListZones = 2,
    ListScanLists = 3,
    ListAddressBook = 4,
    ListTalkGroups = 5,
    ListRoamingZones = 6,
    ListGpsZones = 7,
    ListArc4Keys = 8,
    ListSms1 = 9,
    ListSms2 = 10,
    ListSms3 = 11,
    ListPrefabSms = 12,
    ListFmChannels = 13,
    ListNone = 14,
    ListRxGroups = 15,
    ListAesKeys = 16,
    ListDigitalContacts = 17,
    ListAutoRepeaterOffsets = 18,
    ListRoamingChannels = 19,
    ListEncryptionCodes = 20,
};

template <class T, int N>
using Table = std::array<T, N>;

// A table of entries that own memory of their own, made at its first change: until then every entry
// reads as value-initialised and the table is one pointer. A new data set leaves the carried
// 52-byte list's 50,000 texts empty; as a plain array they were constructed, 1.6 MB written, in
// both data sets at every start.
template <class T, int N>
class OnDemandTable {
public:
    using value_type = T;
    using Entries = std::array<T, N>;

    // Reads entry by entry; an unmade table gives value-initialised entries.
    class ConstIterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        ConstIterator() = default;
        ConstIterator(const OnDemandTable* table, std::ptrdiff_t at) : table_(table), at_(at) {}
        reference operator*() const { return (*table_)[static_cast<std::size_t>(at_)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        ConstIterator& operator++() { return ++at_, *this; }
        ConstIterator operator++(int) { return {table_, at_++}; }
        ConstIterator& operator--() { return --at_, *this; }
        ConstIterator operator--(int) { return {table_, at_--}; }
        ConstIterator& operator+=(difference_type n) { return at_ += n, *this; }
        ConstIterator& operator-=(difference_type n) { return at_ -= n, *this; }
        friend ConstIterator operator+(ConstIterator i, difference_type n) { return i += n; }
        friend ConstIterator operator+(difference_type n, ConstIterator i) { return i += n; }
        friend ConstIterator operator-(ConstIterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const ConstIterator& a, const ConstIterator& b) { return a.at_ - b.at_; }
        friend bool operator==(const ConstIterator& a, const ConstIterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const ConstIterator& a, const ConstIterator& b) { return a.at_ <=> b.at_; }

    private:
        const OnDemandTable* table_ = nullptr;
        std::ptrdiff_t at_ = 0;
    };

    OnDemandTable() = default;
    OnDemandTable(const OnDemandTable& other)
        : entries_(other.entries_ ? std::make_unique<Entries>(*other.entries_) : nullptr) {}
    OnDemandTable& operator=(const OnDemandTable& other) {
        if (this == &other) return *this;
        if (!other.entries_) {
            entries_.reset();
        } else if (entries_) {
            *entries_ = *other.entries_;
        } else {
            entries_ = std::make_unique<Entries>(*other.entries_);
        }
        return *this;
    }

    static constexpr std::size_t size() { return N; }
    // Whether any entry was asked for to be changed.
    bool made() const { return entries_ != nullptr; }

    const T& operator[](std::size_t i) const { return entries_ ? (*entries_)[i] : Empty(); }
    ConstIterator begin() const { return {this, 0}; }
    ConstIterator end() const { return {this, N}; }

    // Changing access makes the table.
    T& operator[](std::size_t i) { return Made()[i]; }
    T* begin() { return Made().data(); }
    T* end() { return Made().data() + N; }
    T* data() { return Made().data(); }

    friend bool operator==(const OnDemandTable& a, const OnDemandTable& b) {
        if (a.entries_ && b.entries_) return *a.entries_ == *b.entries_;
        const OnDemandTable& made = a.entries_ ? a : b;
        if (!made.entries_) return true;
        for (const T& entry : *made.entries_) {
            if (!(entry == Empty())) return false;
        }
        return true;
    }

private:
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    Entries& Made() {
        if (!entries_) entries_ = std::make_unique<Entries>();
        return *entries_;
    }

    std::unique_ptr<Entries> entries_;
};

struct DataSet;
class NameIndex;
class IdIndex;

// The name indexes of a data set's named lists (unique_names.h) and the number indexes of its
// numbered lists (unique_ids.h), kept between calls so that a second default name or duplicate
// check is a look-up instead of a pass over the list. They are derived from the tables, not data:
// a copy of a data set starts without them, assigning a data set drops them, and comparing data
// sets ignores them. Whoever changes used flags, names or numbers of a list's entries says so
// (NoteEntryEdited and its kin, below); only then are they kept true.
class NameIndexCache {
public:
    NameIndexCache() = default;
    NameIndexCache(const NameIndexCache&) noexcept {}
    NameIndexCache& operator=(const NameIndexCache&) noexcept {
        Clear();
        return *this;
    }
    ~NameIndexCache();
    bool operator==(const NameIndexCache&) const { return true; }
    void Clear() noexcept;

private:
    friend const NameIndex& CachedNameIndex(const DataSet& data, int listType);
    friend const IdIndex& CachedIdIndex(const DataSet& data, int listType);
    friend void NoteEntryEdited(DataSet& data, int listType, long index);
    friend void NoteListEdited(DataSet& data, int listType);
    friend void NoteAllListsEdited(DataSet& data);
    struct Release {
        void operator()(NameIndex* index) const noexcept;
        void operator()(IdIndex* index) const noexcept;
    };
    std::array<std::unique_ptr<NameIndex, Release>, kListTypes> indexes_;
    std::array<bool, kListTypes> stale_{};  // to be built again before the next use
    std::array<std::unique_ptr<IdIndex, Release>, kListTypes> idIndexes_;
    std::array<bool, kListTypes> idStale_{};
};

struct DataSet {
    RadioSettingsData RadioSettings;

    Table<ChannelData, kChannels> ChannelList;
    Table<RadioIDData, kRadioIds> RadioIDList;
    Table<ZoneData, kZones> ZoneList;
    Table<ScanListData, kScanLists> ScanLists;
    Table<AddressBookData, kAddressBook> AddressBookList;
    Table<ContactData, kTalkGroups> TalkGroupList;
    Table<ContactData, kDigitalContacts> DigitalContactList;
    Table<Legacy44Data, kLegacy44Entries> Legacy44List1;
    Table<Legacy44Data, kLegacy44Entries> Legacy44List2;
    Table<Legacy44Data, kLegacy44Entries> Legacy44List3;
    Table<SmsData, kSmsEntries> SmsList1;
    Table<SmsData, kSmsEntries> SmsList2;
    Table<SmsData, kSmsEntries> SmsList3;
    Table<SmsData, kSmsEntries> PrefabSmsList;
    Table<FMChannelData, kFmChannels> FMChannelList;
    Table<Legacy52Data, kLegacy52Entries> Legacy52List;
    OnDemandTable<Legacy52TextData, kLegacy52Entries> Legacy52TextList;
    Table<RxGroupListData, kRxGroupLists> RxGroupLists;
    Table<EncryptionCodeData, kEncryptionCodes> EncryptionCodeList;
    Table<AesKeyData, kAesKeys> AesKeyList;
    Table<Arc4KeyData, kArc4Keys> Arc4KeyList;
    Table<Double, kAutoRepeaterOffsets> AutoRepeaterOffsetList;  // MHz, 0 = not in use
    Table<TwoToneDecodeData, kTwoToneDecodes> TwoToneDecodeList;
    Table<GpsZoneData, kGpsZones> GpsZoneList;
    Table<RoamingChannelData, kRoamingChannels> RoamingChannelList;
    Table<RoamingZoneData, kRoamingZones> RoamingZoneList;

    // Settings kept beside the container.
    Table<AlertToneData, kAlertTones * kAlertToneSteps> AlertToneList;  // tone by tone
    FixedText<32> GpsTemplateText;
    AprsSettingsData AprsSettings;
    OptionalSettingsExData OptionalSettingsEx;
    TalkerAliasSettingsData TalkerAliasSettings;

    mutable NameIndexCache NameIndexes;

    bool operator==(const DataSet&) const = default;
};

// A data set of its own on the heap (a staging set, another model's tables): fresh zero pages with
// large-page advice, like the configuration's own, so that making one costs some tens of page
// faults instead of some tens of thousands and no clearing pass.
struct DataSetDeleter {
    void operator()(DataSet* data) const;
};
using DataSetPtr = std::unique_ptr<DataSet, DataSetDeleter>;
// Value-initialised.
DataSetPtr NewDataSet();
// A copy of `from`.
DataSetPtr NewDataSet(const DataSet& from);

// ---- Telling a data set about edits ----------------------------------------------------------
// Every routine that changes the used flag (Valid), the name or the number (DMR ID, call type) of
// entries of a list calls one of these after the change, so that default names and duplicate
// checks see it. Any list type may be
// given; a list without names costs nothing. Assigning a whole data set needs no call.

// One entry changed (a rename, a delete, a paste into a row, an editor's OK, one imported item):
// the kept index follows at once, so a loop over many items stays linear.
void NoteEntryEdited(DataSet& data, int listType, long index);
// Many entries of the list changed (rows moved or inserted, a decoder or a reset filled it): its
// index is built again when next asked for.
void NoteListEdited(DataSet& data, int listType);
// Every list changed.
void NoteAllListsEdited(DataSet& data);

class Configuration {
public:
    Configuration();
    ~Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    DataSet& work;  // the working tables
    DataSet& file;  // the file-side twin

    // Received APRS reports; not part of a data set, no twin.
    Table<AprsInfoData, kAprsInfoEntries>& AprsInfoList;
    Table<AprsInfoExData, kAprsInfoEntries>& AprsInfoExList;
    // The sibling-model import's carried list; no twin.
    Table<StdCarriedData, kLegacy52Entries>& StdCarriedList;

    // Model and band.
    std::string ModelName = "K230R";
    Integer BandCode = 0;
    std::string BandText;
    std::array<Double, 3> RxFreqLow{kUnsetLimit, kUnsetLimit, kUnsetLimit};
    std::array<Double, 3> RxFreqHigh{kUnsetLimit, kUnsetLimit, kUnsetLimit};
    std::array<Double, 3> TxFreqLow{kUnsetLimit, kUnsetLimit, kUnsetLimit};
    std::array<Double, 3> TxFreqHigh{kUnsetLimit, kUnsetLimit, kUnsetLimit};
    Double FmFreqLow = 76.0;
    Double FmFreqHigh = 108.0;

    // File state.
    std::string CurFileName = "new.rdt";
    Integer IsUntitled = -1;
    // The file side is due to become the snapshot of the working data, which nothing has changed
    // since a new data set was made (InitNewDataSnapshotDue); TakeDueSnapshot takes it.
    bool FileSideDue = false;

    // List state of the main window.
    Integer CurListType = 0;
    std::array<Long, kListTypes> CurListRow{};
    std::array<Long, kListTypes> CurListCol{};
    Integer ContactPage = 0;

    // One flag per list type: the clipboard holds a record of that list.
    std::array<Integer, kListTypes> ClipboardFilled{};

    // Options.
    Integer SameNameMode = 0;
    Integer AltitudeUnit = 0;  // APRS altitude: 0 feet, 1 metres

    static constexpr Double kUnsetLimit = -299.0;

private:
    struct Storage;
    struct StorageDeleter {
        void operator()(Storage* storage) const;
    };
    using StoragePtr = std::unique_ptr<Storage, StorageDeleter>;
    static StoragePtr NewStorage();
    explicit Configuration(StoragePtr storage);
    StoragePtr storage_;
};

// Band part 0 (UHF or the only band) and band part 1 of the receive limits.
inline Double BandMiddle(const Configuration& cfg, int part) {
    return (cfg.RxFreqLow[part] + cfg.RxFreqHigh[part]) / 2;
}

}  // namespace k230r

// Unique and default names of list items.
//
// A new, pasted or unnamed item gets a name that no other used item of its list carries: the
// wanted name's tail is overwritten by a counter until the name is free ("Channel 1" becomes
// "Channel 2", "Home" becomes "Home1", "Channel 9" becomes "Channel10"). Names are compared as
// trimmed fixed texts, exactly (case matters); the length limit counts bytes in the system's ANSI
// code page, as the radio's name fields are sized in bytes.
//
// Lists with names: 0 channels (VFOs included), 1 radio IDs, 2 zones, 3 scan lists, 5 talk
// groups, 6 roaming zones, 15 receive group lists, 17 the contact database, 19 roaming channels.
// In every other list any name counts as unique.
//
// Each candidate is tested against a NameIndex (a count of the used entries per name) instead of
// a scan of the list, so naming a contact in a full contact database or thousands of pasted
// channels stays linear. The entry points that take a DataSet use the index the data set keeps
// for the list (built on first use, kept true by the Note...Edited calls of configuration.h), so
// that a second default name or duplicate check costs a look-up; it also remembers the last
// counter walk, so the next default name after many taken ones resumes where the last one ended.
// A batch may instead build one NameIndex of its own and keep it up to date with Add and Remove
// as it names entry after entry. Both give the same names.
//
// The index also counts which of its list's default names ("Contact 1", "Contact 2", ...,
// "Contac100": the base with the counter over its tail) its names are. While they are every one
// from the first up to the highest, the next default name is the one after the highest, found
// without walking past all of them: the first default name in a list whose every entry carries
// one costs a look-up, not a walk of the whole list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/code_page.h"
#include "core/model/configuration.h"

namespace k230r {

// Hands f the table of a named list and a pointer to its name field, for the data set as given
// (const or not); false for a list without names.
template <class Data, class F>
bool WithNamedTable(Data& data, int listType, F&& f) {
    switch (listType) {
        case ListChannels: f(data.ChannelList, &ChannelData::Name); return true;
        case ListRadioIds: f(data.RadioIDList, &RadioIDData::Name); return true;
        case ListZones: f(data.ZoneList, &ZoneData::ZoneName); return true;
        case ListScanLists: f(data.ScanLists, &ScanListData::Name); return true;
        case ListTalkGroups: f(data.TalkGroupList, &ContactData::Name); return true;
        case ListRoamingZones: f(data.RoamingZoneList, &RoamingZoneData::Name); return true;
        case ListRxGroups: f(data.RxGroupLists, &RxGroupListData::G_Name); return true;
        case ListDigitalContacts: f(data.DigitalContactList, &ContactData::Name); return true;
        case ListRoamingChannels: f(data.RoamingChannelList, &RoamingChannelData::WCName); return true;
        default: return false;
    }
}

// The used entries of one list by trimmed name, with the rule that an entry's own name does not
// make it clash with itself. Not for use from several threads at once (MakeUniqueName keeps a
// cache inside it).
class NameIndex {
public:
    // Every used entry (used flag > 0) of the list, with its trimmed name. A list type without
    // names gives an index in which every name is unique.
    NameIndex(const DataSet& data, int listType);
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    int listType() const { return listType_; }
    // False for the list types whose names need not be unique.
    bool hasNames() const { return !holders_.empty(); }
    // Number of entries of the list (0 for a list without names).
    long size() const { return static_cast<long>(holders_.size()); }

    // True when no used entry other than ownIndex carries the name (trimmed here, as a fixed text
    // is). An ownIndex outside the list (-1 for none) skips nothing.
    bool IsUnique(std::u16string_view name, long ownIndex) const;

    // Builds the index again from the list as it is now, in the memory it already has.
    void Rebuild(const DataSet& data);

    // Entry `index` is now used and carries the name (trimmed here), replacing what the index
    // knew of it. An index outside the list is ignored.
    void Add(long index, std::u16string_view name);
    // Entry `index` is no longer used. An index outside the list is ignored.
    void Remove(long index);

private:
    friend std::u16string MakeUniqueName(const NameIndex& index, long ownIndex, std::u16string_view name,
                                         int maxBytes, const CodePageConverter& ansi);

    static constexpr std::int32_t kNone = -1;

    // The list's default names that carry a counter: every one is `length` characters, the
    // counter's decimal digits written over the tail of `prefix` (the one-digit names' first
    // length - 1 characters). `on` is false for a list without default names and for a base
    // whose names do not keep that form (see SetUpDefaultCounters).
    struct DefaultCounters {
        bool on = false;
        std::u16string base;
        int maxBytes = 0;
        std::u16string prefix;
        long long names = 0;    // distinct names that are default names
        long long highest = 0;  // at least the highest counter among them (0: none)
    };

    // One distinct name: its text in the arena and the number of used entries carrying it. A
    // contact database holds up to 200000 names; keeping them in one arena and one flat table,
    // rather than a node and a string each, is what makes building an index for a single call
    // cheap.
    struct NameSlot {
        std::uint64_t hash = 0;
        // Which counter walk of MakeUniqueName passed this name as taken, and at which step first
        // (see ChainCache).
        mutable std::uint64_t walk = 0;
        mutable long long step = 0;
        std::uint32_t offset = 0;  // in arena_
        std::uint32_t length = 0;
        std::int32_t count = 0;  // 0: the slot is free
    };

    // The last counter walk of MakeUniqueName. For a given trimmed start name, maximum and code
    // page the candidates follow one fixed sequence; every candidate before `step` was taken when
    // it was tested, and stays taken until its name loses its last holder. So the next call with
    // the same start resumes here instead of testing the taken candidates again, which keeps a
    // batch of items named after one wanted name linear. The taken candidates carry this walk's
    // stamp, so that one entry's own name among them is still found, and so that dropping one of
    // them ends the walk's validity.
    struct ChainCache {
        bool valid = false;
        std::uint64_t walk = 0;  // stamp of this walk; 0 is never used
        std::u16string start;
        int maxBytes = 0;
        int codePage = 0;
        bool converterAvailable = false;
        long long step = 0;        // number of candidates passed as taken
        std::u16string candidate;  // the candidate at `step`
        long long counter = 0;
        int digits = 1;
    };

    std::u16string_view Text(const NameSlot& slot) const { return {arena_.data() + slot.offset, slot.length}; }
    void SetUpDefaultCounters();
    // The counter of a trimmed default name of the list; 0 for any other name.
    long long DefaultCounterOf(std::u16string_view trimmed) const;
    // The default name with this counter.
    std::u16string DefaultNameWith(long long counter) const;
    // What MakeUniqueName's walk from the list's default base would give, when the counters tell
    // it (every counter up to the highest taken); empty when the walk must run.
    std::u16string NextDefaultName(std::u16string_view start, int maxBytes, long ownIndex) const;
    void Fill(const DataSet& data);
    void AddHashed(long index, std::u16string_view trimmed, std::uint64_t hash);
    // Asks for the memory a look-up of a name with this hash will read.
    void Prefetch(std::uint64_t hash) const;
    // The slot of a trimmed name, or kNone.
    std::int32_t Find(std::u16string_view trimmed, std::uint64_t hash) const;
    // True when no used entry other than ownIndex carries the name of the slot (kNone: no entry).
    bool IsFree(std::int32_t slot, long ownIndex) const;
    std::int32_t Insert(std::u16string_view trimmed, std::uint64_t hash);
    void Erase(std::int32_t slot);
    void Grow();
    void CompactArena();
    void Release(long index);

    int listType_;
    std::u16string arena_;                 // the texts of the names, one after another
    std::size_t deadUnits_ = 0;            // arena units of erased names
    std::vector<NameSlot> slots_;
    std::vector<std::int32_t> freeSlots_;  // erased slots, for reuse
    std::vector<std::int32_t> table_;      // open addressing by hash, linear probing; kNone = empty
    std::size_t liveNames_ = 0;
    std::vector<std::int32_t> holders_;    // per entry: the slot of the name it is counted under, or kNone
    mutable ChainCache chain_;
    mutable std::uint64_t lastWalk_ = 0;
    DefaultCounters counters_;
};

// ---- One call --------------------------------------------------------------------------------

// The index the data set keeps for the list, built now when it has none. A list type without
// names gives an index in which every name is unique.
const NameIndex& CachedNameIndex(const DataSet& data, int listType);

// True when no used entry of the list other than ownIndex (0-based) carries the trimmed name.
bool IsBatchNameUnique(const DataSet& data, int listType, std::u16string_view name, long ownIndex);

// A name no used entry of the list other than ownIndex carries: the trimmed name when it is free
// (even when longer than maxBytes), else the trimmed name with a counter written over its tail,
// kept within maxBytes bytes in the ANSI code page.
std::u16string MakeUniqueName(const DataSet& data, int listType, long ownIndex, std::u16string_view name,
                              int maxBytes, const CodePageConverter& ansi);

// Replaces the name by MakeUniqueName of its trimmed value.
void SetUniqueName(const DataSet& data, int listType, std::u16string& name, long ownIndex, int maxBytes,
                   const CodePageConverter& ansi);

// ---- Batches ---------------------------------------------------------------------------------

// As above, against the index (which answers for its own list type).
std::u16string MakeUniqueName(const NameIndex& index, long ownIndex, std::u16string_view name, int maxBytes,
                              const CodePageConverter& ansi);
void SetUniqueName(const NameIndex& index, std::u16string& name, long ownIndex, int maxBytes,
                   const CodePageConverter& ansi);

// For a name stored in a record field: the field receives the unique name left-aligned, as a
// fixed text is assigned.
template <std::size_t N>
void SetUniqueName(const NameIndex& index, FixedText<N>& field, long ownIndex, int maxBytes,
                   const CodePageConverter& ansi) {
    field.assign(MakeUniqueName(index, ownIndex, field.view(), maxBytes, ansi));
}
template <std::size_t N>
void SetUniqueName(const DataSet& data, int listType, FixedText<N>& field, long ownIndex, int maxBytes,
                   const CodePageConverter& ansi) {
    field.assign(MakeUniqueName(data, listType, ownIndex, field.view(), maxBytes, ansi));
}

// ---- Default names ---------------------------------------------------------------------------

// The base name and byte limit of a list's default names; an empty base for a list without one.
struct DefaultNameRule {
    std::u16string_view base;
    int maxBytes = 0;
};
DefaultNameRule GetDefaultNameRule(int listType);

// The default name of entry ownIndex (0-based) made unique in its list.
std::u16string GetDefaultChannelName(const DataSet& data, long index, const CodePageConverter& ansi);
std::u16string GetDefaultRadioIdName(const DataSet& data, long index, const CodePageConverter& ansi);
std::u16string GetDefaultZoneName(const DataSet& data, long index, const CodePageConverter& ansi);
std::u16string GetDefaultScanListName(const DataSet& data, long index, const CodePageConverter& ansi);
// In the contact list shown: the contact database when contactListType is 17, else the talk
// groups (the contact editor is opened only from those two lists).
std::u16string GetDefaultContactName(const DataSet& data, int contactListType, long index,
                                     const CodePageConverter& ansi);
// In the working tables, for the list the main window shows (cfg.CurListType).
std::u16string GetDefaultContactName(const Configuration& cfg, long index, const CodePageConverter& ansi);
std::u16string GetDefaultRoamZoneName(const DataSet& data, long index, const CodePageConverter& ansi);
std::u16string GetDefaultRxGroupListName(const DataSet& data, long index, const CodePageConverter& ansi);
std::u16string GetDefaultRoamChannelName(const DataSet& data, long index, const CodePageConverter& ansi);

// The default name of the index's list for entry ownIndex, for batches (an image decoder naming
// every unnamed channel). Empty for a list without default names.
std::u16string GetDefaultName(const NameIndex& index, long ownIndex, const CodePageConverter& ansi);

}  // namespace k230r

// The look-ups of the commit of a list import, by name through indexes built once per commit.
//
// Each answers as the list services' linear finder of the same name (name_lookup.h) answers on
// the same tables, first match in table order (roaming zones: the last), but for one thing: names
// are compared by one key on every side, cut at their end mark and without blanks at either end
// (NameKeyView), whether an entry bears them, a file gave them or a kept reference held them.
//
// Entries of one key are twins: a file cannot tell them apart, since it drops the blanks at a
// value's ends ("A " and "A" come back alike), and a file may give one name twice. A reference
// takes the one whose name it is, blanks and all, else the first; a kept reference, which knows
// the entry it held before the import (its place), stays on it where that entry still bears its
// name. The finders tell, in `Ref::twins`, where the name met twins and the reference could not
// keep to its entry, or where it is a kept one whose name named more than one entry before the
// import (Before) and which lost its entry.
//
// In a list whose names an import took without "|" or renamed, an entry is found first by the
// name it came with in its file, then by the name it bears since: a name that lost its "|" gives
// way to one that came as it is, and a renamed entry is the twin of the one whose name it had.
//
// Each look-up costs one hash of its name, whatever entries share it: what else tells entries
// apart (a channel's kind and frequencies, a talk group's call type and DMR ID) is indexed when a
// finder first asks for it. An index is built on its first use, so it sees the tables as they are
// at that step of the commit; a table must not change after its index was built (Forget).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/code_page.h"
#include "exchange/list_import.h"

namespace k230r {

class CommitFinders {
public:
    explicit CommitFinders(const DataSet& data) : d_(data) {}

    // A reference to find. `place`: the entry (by index) a kept reference held before the import,
    // -1 for a name a file gave. `found`, when given: whether an entry bore the name, for the
    // finders that fall back to an entry. `twins`, when given: whether the reference may have
    // meant another entry than the one taken (see above).
    struct Ref {
        Ref(long place = -1, bool* found = nullptr, bool* twins = nullptr) : place(place), found(found), twins(twins) {}
        long place;
        bool* found;
        bool* twins;
    };

    long FindChannelByName(std::u16string_view name, Ref ref = {});
    long FindChannelByNameFre(std::u16string_view name, double rxMHz, double txMHz, Ref ref = {});
    // Among used channels of the filter's kind (1: digital; 0 or below: every kind): the first
    // with the name, else the first of the kind, else the default.
    long FindChannelByNameType(std::u16string_view name, long defaultIndex, int filter, Ref ref = {});
    long FindChannelByNameFreType(std::u16string_view name, double rxMHz, double txMHz, long defaultIndex, int filter,
                                  Ref ref = {});
    // A scan list priority value: channel index + 2, 0 when none matches.
    long FindScanChannelByNameFre(std::u16string_view name, double rxMHz, double txMHz, Ref ref = {});
    long FindContactByName(std::u16string_view name, long defaultIndex, bool fallBack, Long dmrId, int callType,
                           Ref ref = {});
    long FindGroupCallByName(std::u16string_view name, Ref ref = {});
    long FindGroupCallByNameId(std::u16string_view name, Long dmrId, Ref ref = {});
    long FindRadioIdByName(std::u16string_view name, long defaultIndex, Ref ref = {});
    long FindScanListByName(std::u16string_view name, long defaultIndex, Ref ref = {});
    long FindRxGroupListByName(std::u16string_view name, long defaultNumber, Ref ref = {});
    long FindZoneByName(std::u16string_view name, long defaultIndex, Ref ref = {});
    long FindRoamZoneByName(std::u16string_view name, long base, Ref ref = {});
    long FindRoamChannelByName(std::u16string_view name, Ref ref = {});

    // Forgets the indexes of a list whose used flags or names changed.
    void Forget(int listType);
    // The list's entries came from a file that dropped "|" from some names: `read` gives the name
    // the file gave each of them (by entry number). Must outlive the finders.
    void UseNamesAsRead(int listType, const NamesAsReadMap& read);
    // The list's entries came from a file whose names the import changed to keep them apart:
    // `renamed` gives the name the file gave each of them (by entry number). Must outlive the
    // finders.
    void UseNamesRenamed(int listType, const NamesAsReadMap& renamed);
    // A name that names no entry is looked up again as `ansi` holds it, where that differs: the
    // name an entry from outside the import bears, which lost the letters that code page lacks.
    // Must outlive the finders.
    void HeldBy(const CodePageConverter& ansi) { held_ = &ansi; }
    // The finders of the tables as they stood before the import. Must outlive these.
    void Before(CommitFinders& before) { before_ = &before; }
    // How channel `index` is named by `name`, as the finders rank it: 0 by the name it came with
    // where that lost its "|", 1 by the name it came with or bears, 2 by the name it bears since
    // it lost its "|"; -1 not at all.
    int ChannelTier(long index, std::u16string_view name);
    // Whether channel `index` bears `name` blanks and all.
    bool ChannelBears(long index, std::u16string_view name);
    // The first used entry a member list written by this program may have meant by `name`: by the
    // name it came with in this import when that holds "|" (UseNamesAsRead), else by the name it
    // bears, if it did not lose a "|", or came with where the import renamed it (UseNamesRenamed);
    // talk groups only as group calls (receive groups hold those). -1 when none.
    long FindAsWritten(int listType, std::u16string_view name);
    // The most pieces, split at every "|", that such a name gives; at least 1.
    std::size_t MostPieces(int listType);
    // The most characters a name of the list holds: a name as read is compared as the entry
    // stores it.
    static constexpr std::size_t kMostNameChars = 16;
    // Each used entry of the list that came in a file with another before it under the same name
    // (but for blanks at its ends), or under another that the code page in force made the same
    // name, with that first entry, in entry order: the twins a file gave.
    std::vector<std::pair<long, long>> TwinsGiven(int listType);
    // Keeps in mind the names (by name alone) the list's used entries share now: a reference to
    // one of them is told (Ref::twins) whatever it takes, also once all but one of them have
    // become unused.
    void KeepTwins(int listType);
    // A name a file gave an entry of the list in a row that a later row of the same entry
    // replaced: a reference to it may have meant that row, and is told (Ref::twins) whatever it
    // takes, also where it stays on the entry it held.
    void KeepNameOfRowReplaced(int listType, std::u16string_view name);
    // Entry `index` of the list took a row that went to it by its place among the rows, not by its
    // number: a kept reference that stays on it by a name that named more than one entry before
    // the import may have meant another's row, and is told (Ref::twins).
    void KeepEntryPlaced(int listType, long index) { placed_[listType].insert(index); }

private:
    // Hashes views of the keys, so that a look-up copies nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view key) const { return std::hash<std::u16string_view>{}(key); }
    };
    // What, besides the name, a look-up asks of an entry.
    enum class Filter { None, Digital, Fre, DigitalFre, CallType, CallTypeId, Id, Count };
    // The entries of one key (under a filter, of one value of what it asks), in the order a
    // reference prefers them: by the tier of their name (ChannelTier), then in table order.
    struct Bucket {
        std::vector<long> entries;
        std::size_t first = 0;  // entries of the first tier
        int tier = 0;           // of the first tier
        // Where the first tier's entries bear names that differ in their blanks: each name as
        // borne, with the first and the last entry that bears it. Names of one key differ only in
        // blanks at their ends, so these are few, however many entries share the key.
        std::vector<std::tuple<std::u16string_view, long, long>> forms;
    };
    using Buckets = std::unordered_map<std::u16string, Bucket, KeyHash, std::equal_to<>>;
    struct Names {
        // By Filter: key -> entries, under a filter (what it asks, NUL, key) -> entries.
        std::array<Buckets, static_cast<std::size_t>(Filter::Count)> buckets;
        std::array<bool, static_cast<std::size_t>(Filter::Count)> built{};
        long firstUsed = -1;
        long firstDigital = -1;  // channels only
        // index -> the key of the name it came with: a view of its name, or of the name its file
        // gave it (UseNamesAsRead, UseNamesRenamed).
        std::vector<std::u16string_view> given;
        std::vector<signed char> givenTier;      // index -> that name's tier; -1 for an unused entry
        std::vector<std::u16string_view> written;  // index -> its name as the lists show it (TrimFixedView)
        // FindAsWritten, built on its first use: key -> the first entry by the name it bears, not
        // having lost a "|"; and by the name with "|" it came with.
        bool asWritten = false;
        std::unordered_map<std::u16string_view, long, KeyHash> bearing, joined;
        std::size_t mostPieces = 0;
    };
    Names& Get(int listType);
    template <class Table>
    void Collect(const Table& table, Names& n, int listType);
    std::u16string_view NameOf(int listType, long index) const;
    // What a filter asks of entry `index` of the list, nullopt for an entry it leaves out.
    std::optional<std::u16string> Asked(int listType, Filter filter, long index) const;
    const Bucket* Find(Names& n, int listType, Filter filter, std::u16string_view asked, std::u16string_view key);
    // The tier of entry `index` under `key` (ChannelTier).
    int Tier(const Names& n, int listType, long index, std::u16string_view key) const;
    // The entry `name` takes among those a filter lets through with `asked` (see above); -1 when
    // none. `last`: the last of them rather than the first.
    long Choose(int listType, Filter filter, std::u16string_view asked, std::u16string_view name, Ref ref,
                bool last = false);

    const DataSet& d_;
    CommitFinders* before_ = nullptr;
    const CodePageConverter* held_ = nullptr;  // HeldBy
    // `name` as held_ holds it; nullopt where it holds it as it is, or none was given.
    std::optional<std::u16string> HeldName(std::u16string_view name) const;
    // Whether a name as the code page in force holds it may name the entries that bear it: only
    // where each came by that name, not where this import brought it by another ("選定通道" is
    // held "????", as a channel the import brought as "高雄中繼" now is).
    bool HeldNamesOne(Names& n, int listType, Filter filter, std::u16string_view asked, std::u16string_view held);
    std::unordered_map<int, std::unique_ptr<Names>> names_;
    std::unordered_map<int, const NamesAsReadMap*> namesAsRead_;  // by list type
    std::unordered_map<int, const NamesAsReadMap*> namesRenamed_;  // by list type
    std::unordered_map<int, std::unordered_set<std::u16string, KeyHash, std::equal_to<>>> twinKeys_;  // KeepTwins
    std::unordered_map<int, std::unordered_set<std::u16string, KeyHash, std::equal_to<>>> replacedKeys_;  // KeepNameOfRowReplaced
    std::unordered_map<int, std::unordered_set<long>> placed_;  // KeepEntryPlaced
};

}  // namespace k230r

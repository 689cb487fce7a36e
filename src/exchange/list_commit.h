// The look-ups of the commit of a list import, by name through hashes built once per commit.
//
// Each answers as the list services' linear finder of the same name (name_lookup.h) answers on
// the same tables, first match in table order (roaming zones: the last), but for one thing: names
// are compared by one key on every side, cut at their end mark and without blanks at either end
// (NameKeyView), whether an entry bears them, a file gave them or a kept reference held them. Where
// entries of one key bear names that differ in those blanks ("A " and "A"), a reference takes the
// one whose name it is, blanks and all, and the finders that are given `twins` tell that the key
// named more than one: a name a file gave lost its blanks on the way and may have meant another.
// In a list whose names an import took without "|", a reference finds first the entries
// that bore its name before the import: an entry that lost its "|" by the name the file gave it,
// then the entries that came by the name as they bear it, and last those that bear it since they
// lost their "|". A hash is built on its first use, so it sees the tables as they are at that step
// of the commit; a table must not change after its hash was built.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/model/configuration.h"
#include "exchange/list_import.h"

namespace k230r {

class CommitFinders {
public:
    explicit CommitFinders(const DataSet& data) : d_(data) {}

    long FindChannelByName(std::u16string_view name, bool* twins = nullptr);
    long FindChannelByNameFre(std::u16string_view name, double rxMHz, double txMHz, bool* twins = nullptr);
    // Among used channels of the filter's kind (1: digital; 0 or below: every kind): the first
    // with the name, else the first of the kind, else the default. The finders that fall back
    // to an entry tell in `found`, when given, whether an entry bore the name.
    long FindChannelByNameType(std::u16string_view name, long defaultIndex, int filter, bool* found = nullptr,
                               bool* twins = nullptr);
    long FindChannelByNameFreType(std::u16string_view name, double rxMHz, double txMHz, long defaultIndex, int filter,
                                  bool* found = nullptr, bool* twins = nullptr);
    // A scan list priority value: channel index + 2, 0 when none matches.
    long FindScanChannelByNameFre(std::u16string_view name, double rxMHz, double txMHz, bool* twins = nullptr);
    long FindContactByName(std::u16string_view name, long defaultIndex, bool fallBack, Long dmrId, int callType,
                           bool* found = nullptr, bool* twins = nullptr);
    long FindGroupCallByName(std::u16string_view name, bool* twins = nullptr);
    long FindGroupCallByNameId(std::u16string_view name, Long dmrId, bool* twins = nullptr);
    long FindRadioIdByName(std::u16string_view name, long defaultIndex, bool* found = nullptr);
    long FindScanListByName(std::u16string_view name, long defaultIndex);
    long FindRxGroupListByName(std::u16string_view name, long defaultNumber);
    long FindZoneByName(std::u16string_view name, long defaultIndex);
    long FindRoamZoneByName(std::u16string_view name, long base);
    long FindRoamChannelByName(std::u16string_view name, bool* twins = nullptr);

    // Forgets the hash of a list whose used flags or names changed.
    void Forget(int listType);
    // The list's entries came from a file that dropped "|" from some names: `read` gives the name
    // the file gave each of them (by entry number). Must outlive the finders.
    void UseNamesAsRead(int listType, const NamesAsReadMap& read);
    // How well `name` names channel `index`, in the order the finders prefer: 0 the name it had
    // before the import, 1 its name blanks and all, 2 its name by its key, 3 its name since it
    // lost its "|"; -1 not at all.
    int ChannelNameRank(long index, std::u16string_view name);
    // The first used entry a member list written by this program may have meant by `name`: by the
    // name it came with in this import when that holds "|" (UseNamesAsRead), else by the name it
    // bears, if it did not lose a "|"; talk groups only as group calls (receive groups hold
    // those). -1 when none.
    long FindAsWritten(int listType, std::u16string_view name);
    // The most pieces, split at every "|", that such a name gives; at least 1.
    std::size_t MostPieces(int listType);
    // The most characters a name of the list holds: a name as read is compared as the entry
    // stores it.
    static constexpr std::size_t kMostNameChars = 16;

private:
    // Hashes views of the keys, so that a look-up copies nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view key) const { return std::hash<std::u16string_view>{}(key); }
    };
    using KeyMap = std::unordered_map<std::u16string, std::vector<long>, KeyHash, std::equal_to<>>;
    struct Names {
        // Used entries, in the order a reference prefers them: table order, but for the names as
        // read of UseNamesAsRead.
        KeyMap byName;
        long firstUsed = -1;
        long firstDigital = -1;  // channels only
        std::unordered_map<long, std::u16string> readOf;  // index -> the key of the name as read
        std::vector<std::u16string_view> written;  // index -> its name as the lists show it (TrimFixedView)
        // Keys whose entries bear names that differ in blanks at their ends.
        std::unordered_set<std::u16string, KeyHash, std::equal_to<>> twinKeys;
        std::size_t mostPieces = 0;
        const std::vector<long>* Find(std::u16string_view name) const;
    };
    Names& Get(int listType);
    template <class T, class NameOf>
    static void Collect(std::span<const T> table, NameOf nameOf, Names& n, const NamesAsReadMap* read);
    bool ChannelFreMatches(long index, const std::string& rx, const std::string& tx) const;
    // Of the entries of `name`'s key in the finders' order, those `ok` lets through: the one whose
    // name `name` is, blanks and all, where the key has twins, else the first; -1 when none.
    // Sets `twins`, when given, when entries of differing names were let through.
    template <class Ok>
    static long Choose(const Names& n, std::u16string_view name, Ok ok, bool* twins);

    const DataSet& d_;
    std::unordered_map<int, std::unique_ptr<Names>> names_;
    std::unordered_map<int, const NamesAsReadMap*> namesAsRead_;  // by list type
};

}  // namespace k230r

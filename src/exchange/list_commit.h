// The look-ups of the commit of a list import, by name through hashes built once per commit.
//
// Each answers as the list services' linear finder of the same name (name_lookup.h) answers on
// the same tables, first match in table order (roaming zones: the last), but for one thing: names
// are compared trimmed at both ends, as the import reads them. In a list whose names an import took without "|", a reference finds first the entries
// that bore its name before the import: an entry that lost its "|" by the name the file gave it,
// then the entries that came by the name as they bear it, and last those that bear it since they
// lost their "|". A hash is built on its first use, so it sees the tables as they are at that step
// of the commit; a table must not change after its hash was built.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/configuration.h"
#include "exchange/list_import.h"

namespace k230r {

class CommitFinders {
public:
    explicit CommitFinders(const DataSet& data) : d_(data) {}

    long FindChannelByName(std::u16string_view name);
    long FindChannelByNameFre(std::u16string_view name, double rxMHz, double txMHz);
    // Among used channels of the filter's kind (1: digital; 0 or below: every kind): the first
    // with the name, else the first of the kind, else the default. The finders that fall back
    // to an entry tell in `found`, when given, whether an entry bore the name.
    long FindChannelByNameType(std::u16string_view name, long defaultIndex, int filter, bool* found = nullptr);
    long FindChannelByNameFreType(std::u16string_view name, double rxMHz, double txMHz, long defaultIndex, int filter,
                                  bool* found = nullptr);
    // A scan list priority value: channel index + 2, 0 when none matches.
    long FindScanChannelByNameFre(std::u16string_view name, double rxMHz, double txMHz);
    long FindContactByName(std::u16string_view name, long defaultIndex, bool fallBack, Long dmrId, int callType,
                           bool* found = nullptr);
    long FindGroupCallByName(std::u16string_view name);
    long FindGroupCallByNameId(std::u16string_view name, Long dmrId);
    long FindRadioIdByName(std::u16string_view name, long defaultIndex, bool* found = nullptr);
    long FindScanListByName(std::u16string_view name, long defaultIndex);
    long FindRxGroupListByName(std::u16string_view name, long defaultNumber);
    long FindZoneByName(std::u16string_view name, long defaultIndex);
    long FindRoamZoneByName(std::u16string_view name, long base);
    long FindRoamChannelByName(std::u16string_view name);

    // Forgets the hash of a list whose used flags or names changed.
    void Forget(int listType);
    // The list's entries came from a file that dropped "|" from some names: `read` gives the name
    // the file gave each of them (by entry number). Must outlive the finders.
    void UseNamesAsRead(int listType, const NamesAsReadMap& read);
    // How well `name` names channel `index`, in the order the finders prefer: 0 the name it had
    // before the import, 1 its name, 2 its name since it lost its "|"; -1 not at all.
    int ChannelNameRank(long index, std::u16string_view name);
    // The first used entry a member list written by this program may have meant by `name`: by the
    // name it came with in this import when that holds "|" (UseNamesAsRead), else by the name it
    // bears, if it did not lose a "|"; talk groups only as group calls (receive groups hold
    // those). -1 when none. A name with "|" that only an entry of a list not imported bears
    // gives that entry, telling so in `kept`.
    long FindAsWritten(int listType, std::u16string_view name, bool* kept = nullptr);
    // The most pieces, split at every "|", that such a name gives; at least 1.
    std::size_t MostPieces(int listType);

private:
    struct Names {
        // Used entries, in the order a reference prefers them: table order, but for the names as
        // read of UseNamesAsRead.
        std::unordered_map<std::u16string, std::vector<long>> byName;
        long firstUsed = -1;
        long firstDigital = -1;  // channels only
        std::unordered_map<long, std::u16string> readOf;  // index -> the name as read, trimmed
        std::size_t mostPieces = 0;
        const std::vector<long>* Find(std::u16string_view name) const;
    };
    Names& Get(int listType);
    template <class T, class NameOf>
    static void Collect(std::span<const T> table, NameOf nameOf, Names& n, const NamesAsReadMap* read);
    bool ChannelFreMatches(long index, const std::string& rx, const std::string& tx) const;

    const DataSet& d_;
    std::unordered_map<int, std::unique_ptr<Names>> names_;
    std::unordered_map<int, const NamesAsReadMap*> namesAsRead_;  // by list type
};

}  // namespace k230r

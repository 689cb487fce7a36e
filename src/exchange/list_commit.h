// The look-ups of the commit of a list import, by name through hashes built once per commit.
//
// Each answers as the list services' linear finder of the same name (name_lookup.h) answers on
// the same tables: names trimmed the same way, first match in table order (roaming zones: the
// last); in a list whose names an import took without "|", a name none bears is also looked for
// without it. A hash is built on its first use, so it sees the tables as they are at that step of
// the commit; a table must not change after its hash was built.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/configuration.h"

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
    // The names of the list came from a file that dropped "|" from them: a name no entry bears is
    // looked for without its "|" too, so a kept reference saved with one still finds its entry.
    void LookForNamesWithoutBars(int listType);

private:
    struct Names {
        std::unordered_map<std::u16string, std::vector<long>> byName;  // used entries, table order
        long firstUsed = -1;
        long firstDigital = -1;  // channels only
        bool withoutBars = false;
        const std::vector<long>* Find(std::u16string_view name) const;
    };
    Names& Get(int listType);
    bool ChannelFreMatches(long index, const std::string& rx, const std::string& tx) const;

    const DataSet& d_;
    std::unordered_map<int, std::unique_ptr<Names>> names_;
    std::vector<int> withoutBars_;  // list types
};

}  // namespace k230r

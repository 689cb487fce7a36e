// Whether the name indexes a data set keeps still tell the truth after an edit: each named list's
// default name and the uniqueness of some names, asked through the kept index, against an index
// built afresh from the tables.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/model/unique_names.h"

namespace k230r::testing {

inline constexpr int kNamedLists[] = {ListChannels,     ListRadioIds, ListZones,           ListScanLists,       ListTalkGroups,
                                      ListRoamingZones, ListRxGroups, ListDigitalContacts, ListRoamingChannels};

// Asks every named list once, so that each keeps an index the next edit could leave stale.
inline void WarmNameIndexes(const DataSet& data, const CodePageConverter& ansi) {
    for (const int list : kNamedLists) {
        const DefaultNameRule rule = GetDefaultNameRule(list);
        (void)MakeUniqueName(data, list, -1, rule.base, rule.maxBytes, ansi);
    }
}

inline ::testing::AssertionResult NameIndexesAreTrue(const DataSet& data, const CodePageConverter& ansi,
                                                     const std::vector<std::u16string>& probes) {
    for (const int list : kNamedLists) {
        const NameIndex fresh(data, list);
        const DefaultNameRule rule = GetDefaultNameRule(list);
        for (const long own : {-1L, 0L, 3L}) {
            const std::u16string kept = MakeUniqueName(data, list, own, rule.base, rule.maxBytes, ansi);
            const std::u16string truth = MakeUniqueName(fresh, own, rule.base, rule.maxBytes, ansi);
            if (kept != truth) {
                return ::testing::AssertionFailure() << "list " << list << " own " << own << ": default name "
                                                     << Utf16ToUtf8(kept) << " instead of " << Utf16ToUtf8(truth);
            }
        }
        for (const std::u16string& name : probes) {
            for (const long own : {-1L, 2L, 3L, 5L, 9L}) {
                if (IsBatchNameUnique(data, list, name, own) != fresh.IsUnique(name, own)) {
                    return ::testing::AssertionFailure() << "list " << list << ": " << Utf16ToUtf8(name) << " (own " << own
                                                         << ") seen as " << (fresh.IsUnique(name, own) ? "taken" : "free");
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace k230r::testing

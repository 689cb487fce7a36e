// Whether the name and number indexes a data set keeps still tell the truth after an edit: each
// named list's default name and the uniqueness of some names, and the uniqueness of the numbers of
// a sample of each numbered list's entries (and of some numbers nobody holds), asked through the
// kept index, against an index built afresh from the tables.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/model/unique_ids.h"
#include "core/model/unique_names.h"

namespace k230r::testing {

inline constexpr int kNamedLists[] = {ListChannels,     ListRadioIds, ListZones,           ListScanLists,       ListTalkGroups,
                                      ListRoamingZones, ListRxGroups, ListDigitalContacts, ListRoamingChannels};

inline constexpr int kNumberedLists[] = {ListRadioIds, ListTalkGroups, ListDigitalContacts};

// Asks every named and numbered list once, so that each keeps an index the next edit could leave
// stale.
inline void WarmKeptIndexes(const DataSet& data, const CodePageConverter& ansi) {
    for (const int list : kNamedLists) {
        const DefaultNameRule rule = GetDefaultNameRule(list);
        (void)MakeUniqueName(data, list, -1, rule.base, rule.maxBytes, ansi);
    }
    for (const int list : kNumberedLists) (void)CachedIdIndex(data, list);
}

// The numbers of about 200 entries spread over each numbered list, each with its own index, no
// index and a neighbour's, and numbers next to them.
inline ::testing::AssertionResult IdIndexesAreTrue(const DataSet& data) {
    for (const int list : kNumberedLists) {
        const IdIndex fresh(data, list);
        const IdIndex& kept = CachedIdIndex(data, list);
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        WithNumberedTable(data, list, [&](const auto& table) {
            const std::size_t step = table.size() / 200 + 1;
            for (std::size_t i = 0; i < table.size() && result; i += step) {
                Long id = table[i].Code;
                int callType = 0;
                if constexpr (requires { table[i].Call_Type; }) callType = table[i].Call_Type;
                for (const Long probe : {id, id + 1}) {
                    for (const long own : {static_cast<long>(i), -1L, static_cast<long>(i) + 1}) {
                        if (kept.IsUnique(probe, callType, own) != fresh.IsUnique(probe, callType, own)) {
                            result = ::testing::AssertionFailure()
                                     << "list " << list << ": number " << probe << " call type " << callType << " (own "
                                     << own << ") seen as " << (fresh.IsUnique(probe, callType, own) ? "taken" : "free");
                        }
                    }
                }
            }
        });
        if (!result) return result;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult KeptIndexesAreTrue(const DataSet& data, const CodePageConverter& ansi,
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
    return IdIndexesAreTrue(data);
}

}  // namespace k230r::testing

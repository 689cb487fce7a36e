// Names the first field in which two data sets differ, for assertion messages.
#pragma once

#include <cstring>
#include <string>

#include "core/model/configuration.h"

namespace k230r::testing {

// "" when equal; else the field's path, such as "ZoneList[3].CH_Index".
template <class T>
std::string FirstDifference(const T& a, const T& b, const std::string& path) {
    // Equal parts end here, so the search only goes down into parts that differ.
    if (a == b) return "";
    if constexpr (Record<T>) {
        std::string found;
        // The fields of b are found at the same offsets as those of a.
        const auto* base = reinterpret_cast<const unsigned char*>(&a);
        // visit shows the fields of one object only, so the partner in b is reached through the
        // byte offset, which holds because both are the same type T.
        a.visit([&](const char* name, const auto& field) {
            // visit cannot be left early; once a difference is found, the remaining fields are
            // passed over.
            if (!found.empty()) return;
            const auto offset = reinterpret_cast<const unsigned char*>(&field) - base;
            using F = std::remove_cvref_t<decltype(field)>;
            const F& other = *reinterpret_cast<const F*>(reinterpret_cast<const unsigned char*>(&b) + offset);
            found = FirstDifference(field, other, path + "." + name);
        });
        return found;
    } else if constexpr (IsStdArray<T>::value) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            auto d = FirstDifference(a[i], b[i], path + "[" + std::to_string(i) + "]");
            // An element can differ and still give "" when its visit does not show the differing
            // field; the search then moves on to the next element.
            if (!d.empty()) return d;
        }
        return "";
    } else {
        // A plain value has nothing further to go down into, so the path built so far is the
        // answer.
        return path;
    }
}

inline std::string FirstDifference(const DataSet& a, const DataSet& b) {
    std::string d;
// #member turns the table's name into the start of the path. The tables are compared in the order
// listed, and the first difference stops the rest.
#define K230R_DIFF(member) \
    if (d.empty()) d = FirstDifference(a.member, b.member, #member);
    K230R_DIFF(RadioSettings)
    K230R_DIFF(ChannelList)
    K230R_DIFF(RadioIDList)
    K230R_DIFF(ZoneList)
    K230R_DIFF(ScanLists)
    K230R_DIFF(AddressBookList)
    K230R_DIFF(TalkGroupList)
    K230R_DIFF(DigitalContactList)
    K230R_DIFF(PrefabSmsList)
    K230R_DIFF(FMChannelList)
    K230R_DIFF(RxGroupLists)
    K230R_DIFF(EncryptionCodeList)
    K230R_DIFF(AutoRepeaterOffsetList)
    K230R_DIFF(TwoToneDecodeList)
    K230R_DIFF(RoamingChannelList)
    K230R_DIFF(RoamingZoneList)
    K230R_DIFF(AlertToneList)
    K230R_DIFF(GpsTemplateText)
    K230R_DIFF(AprsSettings)
    K230R_DIFF(OptionalSettingsEx)
    K230R_DIFF(TalkerAliasSettings)
#undef K230R_DIFF
    if (d.empty() && !(a == b)) d = "a table the reader never writes";
    // Empty exactly when a == b, since the line above gives a text to differences that no listed
    // table explains.
    return d;
}

}  // namespace k230r::testing

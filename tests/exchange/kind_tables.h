// The entries of one kind of list in two data sets side by side, and the names of the fields in
// which they differ: what the tests of files read in other editions and code pages compare.
#pragma once

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "core/model/configuration.h"
#include "exchange/list_kinds.h"

namespace k230r {

// The contact database's entries compared: a file's rows go to the first ones, and past them every
// import leaves the staging's defaults alike.
inline constexpr std::size_t kContactsCompared = 64;

// Calls f with the entries of the kind in `a` and in `b` (spans of the same length).
template <class A, class B, class F>
void WithKindTables(int kind, A& a, B& b, F f) {
    const auto all = [&](auto& x, auto& y) { f(std::span(x), std::span(y)); };
    switch (kind) {
        case list_kind::Channels: all(a.ChannelList, b.ChannelList); break;
        case list_kind::RadioIds: all(a.RadioIDList, b.RadioIDList); break;
        case list_kind::Zones: all(a.ZoneList, b.ZoneList); break;
        case list_kind::ScanLists: all(a.ScanLists, b.ScanLists); break;
        case list_kind::AddressBook: all(a.AddressBookList, b.AddressBookList); break;
        case list_kind::TalkGroups: all(a.TalkGroupList, b.TalkGroupList); break;
        case list_kind::PrefabSms: all(a.PrefabSmsList, b.PrefabSmsList); break;
        case list_kind::FmChannels: all(a.FMChannelList, b.FMChannelList); break;
        case list_kind::RxGroupLists: all(a.RxGroupLists, b.RxGroupLists); break;
        case list_kind::FiveToneIds: all(a.RadioSettings.FiveTone.Info, b.RadioSettings.FiveTone.Info); break;
        case list_kind::TwoToneEncodes: all(a.RadioSettings.TwoTone.Inf, b.RadioSettings.TwoTone.Inf); break;
        case list_kind::DtmfCodes: all(a.RadioSettings.Dtmf.EncInfo, b.RadioSettings.Dtmf.EncInfo); break;
        case list_kind::QuickCalls: all(a.RadioSettings.OneKey.Q_Call, b.RadioSettings.OneKey.Q_Call); break;
        case list_kind::StateInfos: all(a.RadioSettings.OneKey.S_Content, b.RadioSettings.OneKey.S_Content); break;
        case list_kind::OneTouchKeys: all(a.RadioSettings.OneKey.OneKeys, b.RadioSettings.OneKey.OneKeys); break;
        case list_kind::DigitalContacts:
            f(std::span(a.DigitalContactList).first(kContactsCompared), std::span(b.DigitalContactList).first(kContactsCompared));
            break;
        case list_kind::RepeaterOffsets: all(a.AutoRepeaterOffsetList, b.AutoRepeaterOffsetList); break;
        case list_kind::RoamingChannels: all(a.RoamingChannelList, b.RoamingChannelList); break;
        case list_kind::RoamingZones: all(a.RoamingZoneList, b.RoamingZoneList); break;
        case list_kind::AprsSettings: f(std::span(&a.AprsSettings, 1), std::span(&b.AprsSettings, 1)); break;
        case list_kind::GpsZones: all(a.GpsZoneList, b.GpsZoneList); break;
        case list_kind::AesKeys: all(a.AesKeyList, b.AesKeyList); break;
        case list_kind::Arc4Keys: all(a.Arc4KeyList, b.Arc4KeyList); break;
        default: break;
    }
}

// The names of the fields (by the records' declarations) that differ between two tables, records
// or values; `prefix` names the record that holds them.
template <class T>
void FieldsThatDiffer(const T& a, const T& b, std::set<std::string>& names, const std::string& prefix = {}) {
    if constexpr (Record<T>) {
        a.visit([&](const char* name, const auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            const auto at = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&a);
            const Field& other = *reinterpret_cast<const Field*>(reinterpret_cast<const char*>(&b) + at);
            FieldsThatDiffer(field, other, names, prefix + name + ".");
        });
    } else if constexpr (IsStdArray<T>::value && !IsFixedText<T>::value) {
        for (std::size_t i = 0; i < a.size(); ++i) FieldsThatDiffer(a[i], b[i], names, prefix);
    } else if constexpr (requires { a.subspan(0); }) {
        for (std::size_t i = 0; i < a.size(); ++i) FieldsThatDiffer(a[i], b[i], names, prefix);
    } else if (!(a == b)) {
        names.insert(prefix.empty() ? "value" : prefix.substr(0, prefix.size() - 1));
    }
}

// The fields of the kind's entries that differ between the two sets, joined by ", "; "" for none.
template <class A, class B>
std::string KindDifference(int kind, A& a, B& b) {
    std::set<std::string> fields;
    WithKindTables(kind, a, b, [&](auto x, auto y) {
        if (!std::equal(x.begin(), x.end(), y.begin())) FieldsThatDiffer(x, y, fields);
    });
    std::string what;
    for (const std::string& field : fields) what += (what.empty() ? "" : ", ") + field;
    return what;
}

}  // namespace k230r

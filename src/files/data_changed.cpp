/*
 * Decides whether the working data still have the values of the baseline they are measured
 * against. IsCurDataChanged takes the working side and the file side of a configuration through
 * IsListDataSame, IsOtherDataSame and FirstStoredDifference, and the first difference ends the
 * search. The first two rest on small templates: list helpers choose which slots count, and
 * SameFields walks a record's fields by name and passes each pair to Same, which picks the
 * comparison by type. Nothing here writes to either side or keeps state between calls.
 */
#include "files/data_changed.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "files/body_compare.h"

namespace k230r {

namespace {

// Declared ahead because SameFields and Same call each other. For plain numbers the compiler finds
// only what is declared before SameFields, so this line cannot move below it.
template <class T>
bool Same(const T& a, const T& b);

template <std::size_t N>
bool SameText(const FixedText<N>& a, const FixedText<N>& b) {
    // The exact comparison settles the common case without trimming. After it, "ABC" and "ABC"
    // followed by blanks still count as the same text.
    return a == b || TrimFixedView(a) == TrimFixedView(b);
}

// Bit for bit the same record: nothing to compare field by field. (Records are flat.)
template <class R>
bool Identical(const R& a, const R& b) {
    static_assert(std::is_trivially_copyable_v<R>);
    // Only a true answer is final. Padding, skipped fields or characters behind a NUL can make the
    // bytes differ while the values agree, so callers go on to compare fields after a false one.
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

// Which fields of a record a step compares: those from `first` to `last` in declared order (the
// whole record when not named), without those in `skip`.
struct FieldSelection {
    // Names are matched as strings at run time, so renaming a record's field means changing it
    // here too. An unknown `first` would compare nothing and report the records as the same, an
    // unknown `last` runs on to the end, and an unknown `skip` name leaves nothing out.
    std::string_view first{};
    std::string_view last{};
    // The list does not own its names. Each selection is therefore written inside the call that
    // uses it; a copy kept for longer would refer to an array that is gone.
    std::initializer_list<std::string_view> skip{};
};

// The field of `b` that stands where `x` stands in `a` (both of one flat record type).
template <class R, class T>
const T& FieldOf(const R& a, const R& b, const T& x) {
    // Works only while `x` is a reference to the member inside `a` itself: a field 12 bytes into
    // `a` is then read 12 bytes into `b`. A copy of the field would give a meaningless offset.
    const auto offset = reinterpret_cast<const char*>(&x) - reinterpret_cast<const char*>(&a);
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&b) + offset);
}

template <class R>
bool SameFields(const R& a, const R& b, FieldSelection select = {}) {
    // With no `first` named, the range is open from the first field on.
    bool inside = select.first.empty();
    bool past = false;
    bool same = true;
    a.visit([&](const char* name, const auto& x) {
        // The visit cannot be broken off, so once the range has ended or a difference is found the
        // remaining fields just fall through here.
        if (past || !same) return;
        if (!inside && select.first == name) inside = true;
        if (!inside) return;
        // Set before the skip test and the comparison, so the last field is itself compared, and a
        // last field that is also skipped would still close the range.
        if (select.last == name) past = true;
        if (std::find(select.skip.begin(), select.skip.end(), std::string_view(name)) != select.skip.end()) return;
        same = Same(x, FieldOf(a, b, x));
    });
    return same;
}

// Arrays go element by element through Same again, so texts inside them are also compared by value
// and not by their bytes.
template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (IsFixedText<T>::value) {
        return SameText(a, b);
    } else if constexpr (IsStdArray<T>::value) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) return false;
        }
        return true;
    } else if constexpr (Record<T>) {
        // A nested record is compared whole, because the outer selection is not passed down. A
        // record with inner fields that must not count has to be skipped by name and compared
        // separately, as SameFiveTone does with InfoCode.
        return Identical(a, b) || SameFields(a, b);
    } else {
        return a == b;
    }
}

// A member count, then the members up to it. A count beyond the table stops at the table.
template <class C, class M, std::size_t N>
bool SameMembers(C countA, C countB, const std::array<M, N>& a, const std::array<M, N>& b) {
    if (countA != countB) return false;
    // A negative count gives 0, so two records that both hold -1 agree whatever their members are.
    // The upper limit keeps the comparison inside the array.
    const auto n = static_cast<std::size_t>(std::clamp<long>(countA, 0, static_cast<long>(N)));
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

// Every slot: the two used flags first; slots unused on both sides are skipped.
template <class R, std::size_t N, class Fn>
bool SameUsedEntries(const std::array<R, N>& w, const std::array<R, N>& f, Fn sameEntry) {
    for (std::size_t i = 0; i < N; ++i) {
        // The flags must be equal, not merely both in use: 1 against 2 is already a difference.
        if (w[i].Valid != f[i].Valid) return false;
        if (w[i].Valid < 1 || Identical(w[i], f[i])) continue;
        if (!sameEntry(w[i], f[i])) return false;
    }
    return true;
}

// Every slot: the two used flags first; only slots whose flag is exactly 1 are compared further.
template <class R, std::size_t N, class Fn>
bool SameEntriesFlaggedOne(const std::array<R, N>& w, const std::array<R, N>& f, Fn sameEntry) {
    for (std::size_t i = 0; i < N; ++i) {
        if (w[i].Valid != f[i].Valid) return false;
        // A slot with flag 2 on both sides is passed over here, while SameUsedEntries would
        // compare it.
        if (w[i].Valid != 1 || Identical(w[i], f[i])) continue;
        if (!sameEntry(w[i], f[i])) return false;
    }
    return true;
}

// Every slot, used or not.
template <class R, std::size_t N, class Fn>
bool SameAllEntries(const std::array<R, N>& w, const std::array<R, N>& f, Fn sameEntry) {
    for (std::size_t i = 0; i < N; ++i) {
        // No flag is looked at, so a `sameEntry` that cares whether the slot is in use must
        // compare the flag itself, as the one for receive groups does.
        if (!Identical(w[i], f[i]) && !sameEntry(w[i], f[i])) return false;
    }
    return true;
}

// A contact's values: number, call type, texts, DMR ID and call alert (and the friend flag of the
// contact database).
bool SameContact(const ContactData& a, const ContactData& b, bool withFriend) {
    // MyFriend is left out of the walk and added back only on request: the contact database asks
    // for it, the talk groups do not.
    return SameFields(a, b, {.skip = {"Name_End", "City_End", "CallSign_End", "Prov_End", "Country_End", "Remarks_End",
                                      "MyFriend", "Reserve"}}) &&
           (!withFriend || a.MyFriend == b.MyFriend);
}

// The carried record-file entries: number and the bytes of the stored record that hold values.
bool SameLegacy44(const Legacy44Data& a, const Legacy44Data& b) {
    // Stored byte 12 is index 12 - 4 = 8 here, so indexes 0-3 and 8-23 count. A change in indexes
    // 4-7 alone is no difference.
    const auto& x = a.CarriedBytes;
    const auto& y = b.CarriedBytes;
    // Stored bytes 4-7 and 12-27; the carried bytes start at stored byte 4.
    return a.ID == b.ID && std::equal(x.begin(), x.begin() + 4, y.begin()) &&
           std::equal(x.begin() + 8, x.begin() + 24, y.begin() + 8);
}

// An entry's data lie in a second list at the same index, so both lists are walked together, which
// SameUsedEntries could not do with its single pair of entries.
bool SameLegacy52(const DataSet& w, const DataSet& f) {
    for (std::size_t i = 0; i < w.Legacy52List.size(); ++i) {
        const Legacy52Data& a = w.Legacy52List[i];
        const Legacy52Data& b = f.Legacy52List[i];
        if (a.Valid != b.Valid) return false;
        if (a.Valid < 1) continue;
        // The first eleven fields: number, used flag, three 32-bit and six 16-bit values.
        if (a.ID != b.ID || !std::equal(a.CarriedBytes.begin(), a.CarriedBytes.begin() + 24, b.CarriedBytes.begin())) {
            return false;
        }
        const Legacy52TextData& ta = w.Legacy52TextList[i];
        const Legacy52TextData& tb = f.Legacy52TextList[i];
        if (ta.Count != tb.Count) return false;
        // With no data counted on either side, whatever the buffers still hold is ignored.
        if (ta.Count < 1) continue;
        // The byte count is the second 32-bit value; the data may hold fewer.
        std::int32_t n = 0;
        // Reading side `a` alone is enough, since the first 24 carried bytes were just found equal
        // on both sides. The copy avoids reading a 32-bit value from a place that may not be
        // aligned for it.
        std::memcpy(&n, a.CarriedBytes.data() + 4, sizeof n);
        const auto length = static_cast<std::size_t>(std::max<std::int32_t>(n, 0));
        // Each side is limited by its own buffer. With a byte count of 10, buffers of 10 and 6
        // bytes give 10 and 6 and so differ, while two of 6 bytes are compared over those 6.
        const std::size_t la = std::min(length, ta.Data.size());
        const std::size_t lb = std::min(length, tb.Data.size());
        // The lengths must be tested first, because the comparison reads `la` bytes from `tb`
        // without knowing where it ends.
        if (la != lb || !std::equal(ta.Data.begin(), ta.Data.begin() + static_cast<std::ptrdiff_t>(la), tb.Data.begin())) {
            return false;
        }
    }
    return true;
}

// The state counts for the first three message lists except SmsList3, and not for the
// prefabricated ones; the callers choose with `withState`.
bool SameSms(const SmsData& a, const SmsData& b, bool withState) {
    return a.ID == b.ID && SameText(a.Context, b.Context) && (!withState || a.SmsState == b.SmsState) &&
           a.SmsKind == b.SmsKind && a.Number == b.Number;
}

// The nested code records are skipped in the first walk and compared one by one below, each kind
// with its own fields left out.
bool SameFiveTone(const FiveToneSettingsData& a, const FiveToneSettingsData& b) {
    if (!SameFields(a, b, {.skip = {"Spare_Text6", "UncodeCheckBits", "Reserve", "Encode_Check2", "InfoCode", "InfoStart",
                                    "InfoEnd", "Info"}})) {
        return false;
    }
    for (std::size_t i = 0; i < a.InfoCode.size(); ++i) {
        if (!SameFields(a.InfoCode[i], b.InfoCode[i], {.skip = {"Reserve"}})) return false;
    }
    // ID and Valid do not count for these codes, so a change of Valid alone passes as the same at
    // this step.
    const auto sameCode = [](const FiveToneIdData& x, const FiveToneIdData& y) {
        return SameFields(x, y, {.skip = {"ID", "Valid", "Reserve"}});
    };
    if (!sameCode(a.InfoStart, b.InfoStart) || !sameCode(a.InfoEnd, b.InfoEnd)) return false;
    for (std::size_t i = 0; i < a.Info.size(); ++i) {
        if (!sameCode(a.Info[i], b.Info[i])) return false;
    }
    return true;
}

bool SameTwoTone(const TwoToneSettingsData& a, const TwoToneSettingsData& b) {
    if (!SameFields(a, b, {.skip = {"DecodeType", "Reserve", "Inf"}})) return false;
    for (std::size_t i = 0; i < a.Inf.size(); ++i) {
        if (!SameFields(a.Inf[i], b.Inf[i], {.skip = {"Valid", "Reserve"}})) return false;
    }
    return true;
}

// Of the alarm contact only call type, name, city, code and ring count, so it is skipped as a
// record and those five are compared by hand.
bool SameAlarm(const AlarmSettingsData& a, const AlarmSettingsData& b) {
    const ContactData& x = a.AlarmContact;
    const ContactData& y = b.AlarmContact;
    return SameFields(a, b, {.skip = {"AlarmContact"}}) && x.Call_Type == y.Call_Type && SameText(x.Name, y.Name) &&
           SameText(x.City, y.City) && x.Code == y.Code && x.Ring == y.Ring;
}

bool SameOneKey(const OneKeySettingsData& a, const OneKeySettingsData& b) {
    if (!SameFields(a, b, {.skip = {"OneKeys"}})) return false;
    for (std::size_t i = 0; i < a.OneKeys.size(); ++i) {
        // The range follows declared order: a field added between Kind and Content_ID counts at
        // once, one added outside them does not.
        if (!SameFields(a.OneKeys[i], b.OneKeys[i], {.first = "Kind", .last = "Content_ID"})) return false;
    }
    return true;
}

}  // namespace

bool IsListDataSame(const DataSet& w, const DataSet& f) {
    const bool lists =
        SameUsedEntries(w.ChannelList, f.ChannelList,
                        [](const ChannelData& a, const ChannelData& b) {
                            // A change in any of these fields passes this step unnoticed;
                            // IsCurDataChanged leaves it to FirstStoredDifference.
                            return SameFields(a, b, {.skip = {"Spare_Int1", "Radio_Call_ID", "Spare_Int2", "DmrMode",
                                                              "SMSfor", "RXONLY", "R5toneBot", "R5toneEot", "AutoScan",
                                                              "AnaAprsMute", "SctTxTalkAliasEn", "Spare_Flag",
                                                              "AnaAprsTxPath", "Arc4_Key", "ex_emg_kind"}});
                        }) &&
        w.EncryptionCodeList == f.EncryptionCodeList &&
        SameUsedEntries(w.RadioIDList, f.RadioIDList,
                        [](const RadioIDData& a, const RadioIDData& b) { return SameFields(a, b, {.skip = {"Spare_Char"}}); }) &&
        SameUsedEntries(w.ZoneList, f.ZoneList,
                        [](const ZoneData& a, const ZoneData& b) {
                            return SameMembers(a.CHs, b.CHs, a.CH_Index, b.CH_Index) && SameText(a.ZoneName, b.ZoneName) &&
                                   a.ID == b.ID && a.CurWorkCH == b.CurWorkCH && a.CurWorkCH_Sub == b.CurWorkCH_Sub;
                        }) &&
        SameUsedEntries(w.ScanLists, f.ScanLists,
                        [](const ScanListData& a, const ScanListData& b) {
                            // The one count CHs governs both index arrays. With CHs at 3, a
                            // leftover fourth channel or zone index makes no difference.
                            return SameMembers(a.CHs, b.CHs, a.CH_Index, b.CH_Index) &&
                                   SameMembers(a.CHs, b.CHs, a.Zone_Index, b.Zone_Index) && SameText(a.Name, b.Name) &&
                                   a.ID == b.ID && SameFields(a.ScanSet, b.ScanSet);
                        }) &&
        SameUsedEntries(w.AddressBookList, f.AddressBookList,
                        [](const AddressBookData& a, const AddressBookData& b) {
                            return SameText(a.CallID, b.CallID) && SameText(a.CBName, b.CBName) && a.Num == b.Num &&
                                   a.ID == b.ID;
                        }) &&
        SameUsedEntries(w.TalkGroupList, f.TalkGroupList,
                        [](const ContactData& a, const ContactData& b) { return SameContact(a, b, false); }) &&
        SameUsedEntries(w.DigitalContactList, f.DigitalContactList,
                        [](const ContactData& a, const ContactData& b) { return SameContact(a, b, true); }) &&
        SameUsedEntries(w.Legacy44List1, f.Legacy44List1, SameLegacy44) &&
        SameUsedEntries(w.Legacy44List2, f.Legacy44List2, SameLegacy44) &&
        SameUsedEntries(w.Legacy44List3, f.Legacy44List3, SameLegacy44) &&
        SameUsedEntries(w.SmsList1, f.SmsList1, [](const SmsData& a, const SmsData& b) { return SameSms(a, b, true); }) &&
        SameUsedEntries(w.SmsList2, f.SmsList2, [](const SmsData& a, const SmsData& b) { return SameSms(a, b, true); }) &&
        SameUsedEntries(w.SmsList3, f.SmsList3, [](const SmsData& a, const SmsData& b) { return SameSms(a, b, false); }) &&
        SameUsedEntries(w.PrefabSmsList, f.PrefabSmsList,
                        [](const SmsData& a, const SmsData& b) { return SameSms(a, b, false); }) &&
        SameUsedEntries(w.FMChannelList, f.FMChannelList,
                        [](const FMChannelData& a, const FMChannelData& b) {
                            return a.ID == b.ID && a.RxFre == b.RxFre && a.Scan == b.Scan;
                        }) &&
        SameLegacy52(w, f);
    if (!lists) return false;

    const RadioSettingsData& a = w.RadioSettings;
    const RadioSettingsData& b = f.RadioSettings;
    // The optional settings are covered in two parts: here up to CurTalkPathHold without
    // VfoScanFreq, and in IsOtherDataSame that field and the range from PriZoneA to DisplayFlags.
    // Moving either limit needs a look at the other.
    return SameFields(a.Dtmf, b.Dtmf, {.skip = {"Reserve"}}) && SameTwoTone(a.TwoTone, b.TwoTone) &&
           SameFiveTone(a.FiveTone, b.FiveTone) &&
           SameFields(a.Optional, b.Optional,
                      {.last = "CurTalkPathHold", .skip = {"Reserve1", "Reserve2", "Reserve3", "Reserve4", "VfoScanFreq"}}) &&
           SameAlarm(a.Alarm, b.Alarm) && SameOneKey(a.OneKey, b.OneKey) &&
           SameAllEntries(w.RxGroupLists, f.RxGroupLists, [](const RxGroupListData& x, const RxGroupListData& y) {
               // Every slot reaches this test, so a leftover name in an unused group does count as
               // a change.
               return SameText(x.G_Name, y.G_Name) && SameMembers(x.G_Count, y.G_Count, x.ContactID, y.ContactID) &&
                      x.Valid == y.Valid && x.ID == y.ID;
           });
}

bool IsOtherDataSame(const DataSet& w, const DataSet& f) {
    const OptionalSettingsData& o = w.RadioSettings.Optional;
    const OptionalSettingsData& fo = f.RadioSettings.Optional;
    const AprsSettingsData& p = w.AprsSettings;
    const AprsSettingsData& fp = f.AprsSettings;
    // The tones lie one after another in a flat list, so this many steps from its start cover the
    // first three and stop before the fourth.
    constexpr std::size_t kComparedAlertToneSteps = 3 * kAlertToneSteps;
    return o.VfoScanFreq == fo.VfoScanFreq && w.AutoRepeaterOffsetList == f.AutoRepeaterOffsetList &&
           SameFields(w.OptionalSettingsEx, f.OptionalSettingsEx,
                      {.last = "TxPowAgc", .skip = {"BookOwnId", "CallSignDisColour", "StandbyBackPic"}}) &&
           SameFields(w.TalkerAliasSettings, f.TalkerAliasSettings, {.skip = {"Reserve"}}) &&
           SameAllEntries(w.TwoToneDecodeList, f.TwoToneDecodeList,
                          [](const TwoToneDecodeData& x, const TwoToneDecodeData& y) {
                              return SameFields(x, y, {.skip = {"Reserve"}});
                          }) &&
           std::equal(w.AlertToneList.begin(), w.AlertToneList.begin() + kComparedAlertToneSteps, f.AlertToneList.begin()) &&
           SameText(w.GpsTemplateText, f.GpsTemplateText) &&
           SameFields(o, fo, {.first = "PriZoneA", .last = "DisplayFlags"}) &&
           // The two symbol texts count as stored, blanks included.
           SameFields(p, fp, {.last = "AprsLegacy3", .skip = {"GpsTable", "GpsIcon", "AprsHiddenFlag"}}) &&
           p.GpsTable == fp.GpsTable && p.GpsIcon == fp.GpsIcon &&
           SameEntriesFlaggedOne(w.RoamingChannelList, f.RoamingChannelList,
                                 [](const RoamingChannelData& x, const RoamingChannelData& y) { return SameFields(x, y); }) &&
           SameEntriesFlaggedOne(w.RoamingZoneList, f.RoamingZoneList,
                                 [](const RoamingZoneData& x, const RoamingZoneData& y) {
                                     // Neither the zone's number nor its other fields are compared
                                     // here, only its name and the members within the count.
                                     return SameText(x.Name, y.Name) &&
                                            SameMembers(x.RomaCH_Count, y.RomaCH_Count, x.RomaCH_Index, y.RomaCH_Index);
                                 }) &&
           SameAllEntries(w.AesKeyList, f.AesKeyList, [](const AesKeyData& x, const AesKeyData& y) {
               // These three fields are named one by one so that the key's display flag stays out
               // of the result.
               return x.Key == y.Key && x.KeyID == y.KeyID && x.KeyLen == y.KeyLen;
           });
}

// While the snapshot is due, the file side does not hold it yet, so comparing would measure
// against older data; that test has to come first.
bool IsCurDataChanged(const Configuration& cfg) {
    // A due snapshot is a copy of the working data as they are: nothing has changed them since.
    if (cfg.FileSideDue) return false;
    if (!IsListDataSame(cfg.work, cfg.file)) return true;
    if (!IsOtherDataSame(cfg.work, cfg.file)) return true;
    // Needed even after both value tests agree, because they leave fields out on purpose; this one
    // finds what a data file would store differently.
    return FirstStoredDifference(cfg.work, cfg.file).has_value();
}

}  // namespace k230r

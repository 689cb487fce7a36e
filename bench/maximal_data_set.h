// The largest data set a user can make, for the benchmarks of the data files: every table full,
// every text at its longest, the contacts' texts just short enough for the packed stream to fit
// its length field.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "core/model/bands.h"
#include "core/model/configuration.h"
#include "core/model/file_side_copy.h"
#include "core/platform/notifier.h"

namespace k230r::bench {

inline std::u16string Numbered(std::u16string_view stem, long n, std::size_t length) {
    std::u16string text(stem);
    for (char c : std::to_string(n)) text.push_back(static_cast<char16_t>(c));
    text.resize(length, u'x');
    return text;
}

// A contact whose six texts hold `characters` characters in all (at most 87).
inline void FillContact(ContactData& c, long n, int characters) {
    c.Valid = 1;
    c.Code = 1000000 + n;
    c.Call_Type = static_cast<Integer>(n % 3);
    c.Ring = static_cast<Integer>(n % 2);
    const int lengths[6] = {16, 15, 8, 16, 16, 16};
    int left = characters;
    FixedText<16>* sixteen[] = {&c.Name, &c.Prov, &c.Country, &c.Remarks};
    const auto take = [&](int max) {
        const int k = std::min(left, max);
        left -= k;
        return static_cast<std::size_t>(k);
    };
    SetFixedText(c.Name, std::u16string_view(Numbered(u"Name ", n, take(lengths[0]))));
    SetFixedText(c.City, std::u16string_view(Numbered(u"City ", n, take(lengths[1]))));
    SetFixedText(c.CallSign, std::u16string_view(Numbered(u"CS", n, take(lengths[2]))));
    for (int i = 1; i < 4; ++i) SetFixedText(*sixteen[i], std::u16string_view(Numbered(u"Text ", n, take(16))));
}

// Filled over a copy of `base` when one is given (a new configuration's numbering and defaults).
inline std::unique_ptr<DataSet> MaximalDataSet(const DataSet* base = nullptr) {
    auto d = base != nullptr ? std::make_unique<DataSet>(*base) : std::make_unique<DataSet>();
    for (int i = 0; i < kChannels; ++i) {
        auto& c = d->ChannelList[i];
        c.Valid = 1;
        c.RX_Fre = 446.00625;
        c.Offset_Fre = 5;
        SetFixedText(c.Name, std::u16string_view(Numbered(u"Channel ", i, 16)));
    }
    for (int i = 0; i < kRadioIds; ++i) {
        d->RadioIDList[i].Valid = 1;
        d->RadioIDList[i].Code = 1000 + i;
        SetFixedText(d->RadioIDList[i].Name, std::u16string_view(Numbered(u"Radio ID ", i, 26)));
    }
    for (int i = 0; i < kZones; ++i) {
        auto& z = d->ZoneList[i];
        z.Valid = 1;
        z.CHs = kZoneMembers;
        for (int m = 0; m < kZoneMembers; ++m) z.CH_Index[m] = static_cast<Integer>(m);
        SetFixedText(z.ZoneName, std::u16string_view(Numbered(u"Zone ", i, 16)));
    }
    for (int i = 0; i < kScanLists; ++i) {
        auto& s = d->ScanLists[i];
        s.Valid = 1;
        s.CHs = kScanMembers;
        for (int m = 0; m < kScanMembers; ++m) s.CH_Index[m] = static_cast<Integer>(m);
        SetFixedText(s.Name, std::u16string_view(Numbered(u"Scan ", i, 16)));
    }
    for (int i = 0; i < kAddressBook; ++i) {
        auto& a = d->AddressBookList[i];
        a.Valid = 1;
        a.Num = 14;
        SetFixedText(a.CallID, std::u16string_view(Numbered(u"", 10000000000000 + i, 14)));
        SetFixedText(a.CBName, std::u16string_view(Numbered(u"Book ", i, 15)));
    }
    for (long i = 0; i < kTalkGroups; ++i) FillContact(d->TalkGroupList[static_cast<std::size_t>(i)], i, 87);
    // 82 characters make 83-byte records: 200000 of them and the spare byte fit 16,777,215 bytes.
    for (long i = 0; i < kDigitalContacts; ++i) {
        auto& c = d->DigitalContactList[static_cast<std::size_t>(i)];
        FillContact(c, i, 82);
        c.MyFriend = i < 65535 ? 1 : 0;
    }
    for (int i = 0; i < kSmsEntries; ++i) {
        d->PrefabSmsList[i].Valid = 1;
        SetFixedText(d->PrefabSmsList[i].Context, std::u16string_view(Numbered(u"Message ", i, 200)));
    }
    for (int i = 0; i < kFmChannels; ++i) {
        d->FMChannelList[i].Valid = 1;
        d->FMChannelList[i].RxFre = 88.0 + i * 0.1;
    }
    for (int i = 0; i < kRxGroupLists; ++i) {
        auto& g = d->RxGroupLists[i];
        g.Valid = 1;
        g.G_Count = kRxGroupMembers;
        for (int m = 0; m < kRxGroupMembers; ++m) g.ContactID[m] = m;
        SetFixedText(g.G_Name, std::u16string_view(Numbered(u"Group ", i, 35)));
    }
    for (int i = 0; i < kEncryptionCodes; ++i) d->EncryptionCodeList[i] = {i, i};
    for (int i = 0; i < kAutoRepeaterOffsets; ++i) d->AutoRepeaterOffsetList[i] = 0.6;
    for (int i = 0; i < kTwoToneDecodes; ++i) d->TwoToneDecodeList[i].Valid = 1;
    for (int i = 0; i < kRoamingChannels; ++i) d->RoamingChannelList[i].Valid = 1;
    for (int i = 0; i < kRoamingZones; ++i) {
        d->RoamingZoneList[i].Valid = 1;
        d->RoamingZoneList[i].RomaCH_Count = kRoamingZoneMembers;
    }
    for (auto& key : d->AesKeyList) SetFixedText(key.Key, u"0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
    return d;
}

// A configuration holding the largest data set as working data and baseline.
inline std::unique_ptr<Configuration> MaximalConfiguration(Notifier& notifier) {
    auto cfg = std::make_unique<Configuration>();
    cfg->BandText = GetBandText(0);
    ParseBandString(*cfg, notifier);
    cfg->work = *MaximalDataSet();
    GetCurAllData(*cfg);
    return cfg;
}

// A notifier that answers every message with its first choice, unseen.
class SilentNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

}  // namespace k230r::bench

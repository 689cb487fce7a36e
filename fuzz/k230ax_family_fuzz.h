// The world of the targets whose files the K230AX's importer reads (K230AX, K410AX, LPQT7Z): the
// import's tables are made fresh from a blank set kept beside them, member by member, all but the
// talk groups, which the body reader resets whole before it reads them (and no later step reads a
// body that did not get that far). That spares each run clearing 2.7 MB the reader writes anyway.
// The inputs these targets grow load often: one kept load in 32 is held to a fresh one, which
// still finds a member left stale within seconds.
#pragma once

#include <memory>
#include <string>

#include "sibling_fuzz.h"
#include "siblings/k230ax/k230ax.h"

namespace k230r {

// FreshTables names every member of the tables: one added or changed there changes this size, so
// that it is not left out here (a stale member would only show in the sampled check, if at all).
static_assert(sizeof(K230AXTables) == 3897280, "K230AXTables changed: refresh its new members in FreshTables");

struct K230AXFamilyWorld : SiblingFuzzWorld {
    K230AXFamilyWorld(const std::string& fileName, const K230AXTraits& traits)
        : SiblingFuzzWorld(fileName), import(traits) {
        keptCheckEvery = 32;
    }
    K230AXImport import;
    std::unique_ptr<const K230AXTables> blank = std::make_unique<K230AXTables>();

    void FreshTables() {
        const K230AXTables& b = *blank;
        K230AXTables& t = import.tables();
        t.BodyVersion = b.BodyVersion;
        t.Header = b.Header;
        t.FiveTone = b.FiveTone;
        t.Dtmf = b.Dtmf;
        t.TwoTone = b.TwoTone;
        t.Optional = b.Optional;
        t.Alarm = b.Alarm;
        t.OneKey = b.OneKey;
        t.K410AXOneKeys = b.K410AXOneKeys;
        t.ChannelList = b.ChannelList;
        t.RadioIDList = b.RadioIDList;
        t.ZoneList = b.ZoneList;
        t.ZoneExtList = b.ZoneExtList;
        t.ScanLists = b.ScanLists;
        t.ScanExtList = b.ScanExtList;
        t.AddressBookList = b.AddressBookList;
        t.DigitalContactList.clear();
        t.StagedContacts = b.StagedContacts;
        t.ContactsPastTable = b.ContactsPastTable;
        t.PrefabSmsList = b.PrefabSmsList;
        t.FMChannelList = b.FMChannelList;
        t.RxGroupLists = b.RxGroupLists;
        t.EncryptionCodeList = b.EncryptionCodeList;
        t.AutoRepeaterOffsetList = b.AutoRepeaterOffsetList;
        t.TwoToneDecodeList = b.TwoToneDecodeList;
        t.ToneTips = b.ToneTips;
        t.GpsTemplateText = b.GpsTemplateText;
        t.Aprs = b.Aprs;
        t.RoamingChannelList = b.RoamingChannelList;
        t.RoamingZoneList = b.RoamingZoneList;
        t.OptionalEx = b.OptionalEx;
        t.TalkerAlias = b.TalkerAlias;
        t.AesKeyList = b.AesKeyList;
        t.GpsZoneList = b.GpsZoneList;
        t.Arc4KeyList = b.Arc4KeyList;
        t.Notes = b.Notes;
    }
};

}  // namespace k230r

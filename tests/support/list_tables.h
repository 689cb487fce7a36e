// Emptying a data set's tables between the cases of a test, without building a new one.
#pragma once

#include "core/model/configuration.h"

namespace k230r {

// Every list table and the settings of the data set, but the contact database and the carried
// lists, which are large enough that a test clears just the entries it used.
inline void ClearListTables(DataSet& d) {
    d.RadioSettings = {};
    d.ChannelList = {};
    d.RadioIDList = {};
    d.ZoneList = {};
    d.ScanLists = {};
    d.AddressBookList = {};
    d.TalkGroupList = {};
    d.SmsList1 = d.SmsList2 = d.SmsList3 = d.PrefabSmsList = {};
    d.FMChannelList = {};
    d.RxGroupLists = {};
    d.EncryptionCodeList = {};
    d.AesKeyList = {};
    d.Arc4KeyList = {};
    d.AutoRepeaterOffsetList = {};
    d.TwoToneDecodeList = {};
    d.GpsZoneList = {};
    d.RoamingChannelList = {};
    d.RoamingZoneList = {};
    NoteAllListsEdited(d);
}

}  // namespace k230r

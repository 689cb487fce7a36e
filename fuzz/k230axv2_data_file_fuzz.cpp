// A K230AXV2 data file is outside bytes: tags V1229 to V1301 around the ones the model reads
// (sibling_fuzz.h), bodies of this program's layout with the model's own versions of some values
// and a contact database of 500000 numbers. The file takes the importer's road (container, body,
// tree, tree reader) into tables kept from run to run and made fresh in place where a read needs
// it (see LoadFresh), and a kept staging set.
#include <memory>

#include "sibling_fuzz.h"
#include "siblings/k230axv2/k230axv2.h"

namespace {

struct World : k230r::SiblingFuzzWorld {
    World() : SiblingFuzzWorld("k230axv2.rdt") { keptCheckEvery = 64; }
    k230r::K230AXV2Import import;
    k230r::DataSetPtr blank = k230r::NewDataSet();
};

// The members of the tables' data set that the body reader writes, as a fresh set holds them:
// fields a version lacks may keep what the set held. Not these:
// - the contact database and the talk groups, which the tables keep with where their used records
//   end (the reader resets the records before that end and any later one it writes; the others
//   are never used);
// - the lists no body holds, which stay as the fresh set made them.
void FreshWhereTheBodyReads(const k230r::DataSet& blank, k230r::DataSet& d) {
    d.RadioSettings = blank.RadioSettings;
    d.ChannelList = blank.ChannelList;
    d.RadioIDList = blank.RadioIDList;
    d.ZoneList = blank.ZoneList;
    d.ScanLists = blank.ScanLists;
    d.AddressBookList = blank.AddressBookList;
    d.PrefabSmsList = blank.PrefabSmsList;
    d.FMChannelList = blank.FMChannelList;
    d.RxGroupLists = blank.RxGroupLists;
    d.EncryptionCodeList = blank.EncryptionCodeList;
    d.AutoRepeaterOffsetList = blank.AutoRepeaterOffsetList;
    d.TwoToneDecodeList = blank.TwoToneDecodeList;
    d.AlertToneList = blank.AlertToneList;
    d.GpsTemplateText = blank.GpsTemplateText;
    d.AprsSettings = blank.AprsSettings;
    d.RoamingChannelList = blank.RoamingChannelList;
    d.RoamingZoneList = blank.RoamingZoneList;
    d.OptionalSettingsEx = blank.OptionalSettingsEx;
    d.TalkerAliasSettings = blank.TalkerAliasSettings;
    d.AesKeyList = blank.AesKeyList;
    d.GpsZoneList = blank.GpsZoneList;
    d.Arc4KeyList = blank.Arc4KeyList;
}

bool LoadFresh(k230r::SiblingImporter&, World& w, k230r::ImportNotes& notes) {
    auto& t = w.import.tables();
    FreshWhereTheBodyReads(*w.blank, *t.data);
    t.contactsPastTable = 0;
    t.pastTableSeen.assign(t.pastTableSeen.size(), false);
    w.loadsKept = true;
    return k230r::LoadSiblingDataFile(w.path, w.import, w.cfg, *w.staging, notes, w.services, &w.kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFile<World>(k230r::SiblingModel::K230AXV2, 1229, 73, data, size, &LoadFresh);
    return 0;
}

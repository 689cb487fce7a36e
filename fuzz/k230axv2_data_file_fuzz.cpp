// A K230AXV2 data file is outside bytes: tags V1229 to V1301 around the ones the model reads
// (sibling_fuzz.h), bodies of this program's layout with the model's own versions of some values
// and a contact database of 500000 numbers. The file takes the importer's road (container, body,
// tree, tree reader) into tables kept from run to run and made fresh in place where a read needs
// it (see LoadFresh), and a kept staging set. The open decodes the contact database straight into
// the staging set; now and then the same file is read with the database in the tables' own list
// instead, which must give the same data and notes.
#include <cstdlib>
#include <memory>

#include "sibling_fuzz.h"
#include "siblings/k230axv2/k230axv2.h"

namespace {

// Some working contacts, used or not, with every field set: an open keeps what the tree does not
// name of them (the staging set's road puts the working record back under each record it takes).
void FillSomeWorkingContacts(k230r::DataSet& d) {
    for (std::size_t i = 0; i < d.DigitalContactList.size(); i += i < 4096 ? 1 : 40) {
        k230r::ContactData& c = d.DigitalContactList[i];
        c.ID = static_cast<k230r::Long>(i + 1);
        c.Valid = i % 3 == 0 ? 1 : 0;
        c.Call_Type = 2;
        k230r::SetFixedText(c.Name, "Work");
        k230r::SetFixedText(c.Name_End, "n");
        k230r::SetFixedText(c.City_End, "c");
        c.Code = static_cast<k230r::Long>(1000 + i);
        c.MyFriend = 1;
        c.Reserve.fill(0x5A);
    }
    k230r::NoteAllListsEdited(d);
}

struct World : k230r::SiblingFuzzWorld {
    World() : SiblingFuzzWorld("k230axv2.rdt") {
        keptCheckEvery = 64;
        FillSomeWorkingContacts(cfg.work);
        cfg.file = cfg.work;
        *reference = cfg.work;
    }
    k230r::K230AXV2Import import;
    k230r::DataSetPtr blank = k230r::NewDataSet();
    // Every `ownListCheckEvery`th successful load is read again through the tables' own list,
    // into a staging set of its own.
    long ownListLoads = 0;
    long ownListCheckEvery = 64;
    k230r::DataSetPtr ownList;
    k230r::KeptStaging ownKept;
};

// The file read with the contact database in fresh tables' own list, as a caller that passes no
// staging set reads it: the same data and notes as the open's.
bool SameThroughOwnList(World& w, const k230r::ImportNotes& notes) {
    auto container = k230r::ReadDataFileContainer(w.path, k230r::kMaxSiblingBodyBytes);
    if (!container) return false;
    k230r::K230AXV2Import tables;
    k230r::ImportNotes ownNotes;
    k230r::BodyStream in(container->FileBuffer, container->FileVersionTag, w.ansi);
    tables.ReadBody(in, w.cfg, ownNotes);
    if (!w.ownList) w.ownList = k230r::NewDataSet();
    if (!k230r::ConvertSiblingTables(tables, w.cfg, *w.ownList, ownNotes, w.services, &w.ownKept)) return false;
    return *w.ownList == *w.staging && ownNotes.Message(w.texts) == notes.Message(w.texts);
}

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
    const bool loaded = k230r::LoadSiblingDataFile(w.path, w.import, w.cfg, *w.staging, notes, w.services, &w.kept);
    if (loaded && ++w.ownListLoads % w.ownListCheckEvery == 0 && !SameThroughOwnList(w, notes)) std::abort();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFile<World>(k230r::SiblingModel::K230AXV2, 1229, 73, data, size, &LoadFresh);
    return 0;
}

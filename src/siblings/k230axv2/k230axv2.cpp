/*
 * Imports a data file by running this program's own body reader with a variant that describes how
 * these files differ: version gates, contact slots, band texts and hooks for contact records.
 * ReadBody fills the tables, and ToStandard and AddNotes then work from those same tables, so they
 * come after it. A staging set for the contacts has to be given before ReadBody, because the hooks
 * are chosen when the read starts.
 */
#include "siblings/k230axv2/k230axv2.h"

#include <string>

#include "files/held_messages.h"
#include "siblings/common/packed_area.h"
#include "siblings/k230ax/k230ax.h"

namespace k230r {

namespace {

// The first versions of the values that came later in these files than in this program's.
constexpr BodyGates MakeGates() {
    // Gates not set below keep this program's own first version. A body tagged V1291, for example,
    // is read with ChannelAnaAprsMute (1291) but without ZoneHide (1292).
    BodyGates g = kOwnBodyGates;
    const auto set = [&g](GateKey key, int since) { g.since[static_cast<std::size_t>(key)] = since; };
    set(GateKey::FiveToneEncodeCheck2, 1295);
    set(GateKey::ChannelAutoScan, 1289);
    set(GateKey::ChannelAnaAprsMute, 1291);
    set(GateKey::ChannelTalkAlias, 1292);
    set(GateKey::ChannelSpareFlag, 1293);
    set(GateKey::ChannelAnaAprsTxPath, 1294);
    set(GateKey::ChannelArc4, 1299);
    set(GateKey::ZoneHide, 1292);
    set(GateKey::ContactLength4, 1287);
    set(GateKey::AlertTones45, 1297);
    set(GateKey::AprsRxKinds, 1288);
    set(GateKey::AprsAnaTx, 1289);
    set(GateKey::AprsAltitudeUnit, 1291);
    set(GateKey::AprsAnaTxFreq, 1294);
    set(GateKey::ExtChanInfo, 1289);
    set(GateKey::ExtTxPowAgc2, 1292);
    set(GateKey::ExtTxPowAgc3, kNeverVersion);  // the talker alias follows the byte of V1298
    set(GateKey::GpsZones, 1292);
    set(GateKey::GpsZones32, 1295);
    set(GateKey::Arc4Keys, 1299);
    return g;
}
constexpr BodyGates kGates = MakeGates();

}  // namespace

bool K230AXV2_AcceptsTag(int tagNumber) { return tagNumber >= 1231 && tagNumber <= 1299; }

std::string Get_K230AXV2_Band_Text(Integer bandCode) { return std::string(Get_K230AX_Band_Text(bandCode)); }

std::string_view Get_K230AXV2_Key_Name(Long keyIndex) { return Get_K230AX_Key_Name(keyIndex); }

const BodyGates& K230AXV2Gates() { return kGates; }

void Get_FileData_Ver_K230AXV2(std::span<const Byte> body, std::string_view versionTag, K230AXV2Tables& t,
                               const CodePageConverter& ansi) {
    BodyVariant variant;
    variant.gates = kGates;
    variant.contactSlots = kK230AXV2ContactSlots;
    variant.bandText = &Get_K230AXV2_Band_Text;
    // Slots count from 0, so slot 200000 marks element 0 and slot 499999 element 299999, the last.
    // The index is not checked here and relies on contactSlots bounding the slots. The mark keeps
    // a number that occurs twice from being counted twice.
    variant.overflow = [&t](long slot, const ContactData&) {
        const auto i = static_cast<std::size_t>(slot - kDigitalContacts);
        if (t.pastTableSeen[i]) return;
        t.pastTableSeen[i] = true;
        ++t.contactsPastTable;
    };
    // Both hooks are set together, so a record and its friend mark reach the same store.
    if (t.StagedContacts != nullptr) {
        variant.databaseStore = [staged = t.StagedContacts](const ContactData& record) { staged->Store(record); };
        variant.databaseFriend = [staged = t.StagedContacts](long slot) { staged->MarkFriend(slot); };
    }
    // With a variant nothing is shown while reading: a failure throws.
    HeldMessages quiet;
    // The context points to quiet and variant, which must outlive the read.
    BodyReadContext ctx{quiet, ansi, nullptr, &variant};
    // The reader gets the addresses of these bounds, so they stay with the tables and tell the
    // next read how many records to reset.
    ctx.databaseUnusedFrom = &t.databaseUnusedFrom;
    ctx.talkGroupsUnusedFrom = &t.talkGroupsUnusedFrom;
    ReadFileBody(body, versionTag, *t.data, ctx);
    // Reached only when the whole body was read; a failure throws past it and leaves the staging
    // set unfinished.
    if (t.StagedContacts != nullptr) t.StagedContacts->Finish();
}

void K230AXV2Import::ReadBody(BodyStream& in, const Configuration&, ImportNotes&) {
    const std::string tag = in.versionTag();
    // Takes everything left in the stream, so surplus bytes reach the body reader, which rejects
    // them.
    Get_FileData_Ver_K230AXV2(in.Take(in.remaining()), tag, t_, in.ansi());
}

void K230AXV2Import::ToStandard(StandardTree& tree) const { K230AXV2_Data_TO_Standard(t_, tree); }

void K230AXV2Import::AddNotes(ImportNotes& notes, const LanguageTexts& texts) const {
    NoteContactsPastTable(notes, texts, t_.contactsPastTable);
}

std::unique_ptr<SiblingTables> NewK230AXV2Tables() { return std::make_unique<K230AXV2Import>(); }

}  // namespace k230r

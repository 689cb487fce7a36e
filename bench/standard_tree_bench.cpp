// The model-neutral tree of another model's import at the largest size a converter writes.
// Targets (Release build, one core):
//   BM_BuildFullTree: every list full and 300000 contacts (about 4.2 million nodes) built in at
//   most 1 s.
//   BM_ReadFullTree: that tree read into a staging set, channels fitted and references repaired,
//   in at most 200 ms.
//   Peak RSS of the whole run at most 600 MB (counter "peak RSS MB"); a cleared tree holds at most
//   64 KB (counter "cleared KB"; today under 1 KB).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_folder.h"
#include "siblings/standard_reader.h"

namespace {

using namespace k230r;

// Adds the item's fields as a converter does: the first with "Child", the others with "Last".
class Item {
public:
    // The item's own node goes under `list` with the index as its value. The tree is held by
    // reference, so it must outlive the item.
    Item(StandardTree& t, Long list, const char* name, long index)
        : t_(t), item_(t.Add_Standard_Node(name, std::to_string(index), "Child", list)) {}
    // Returns the new field's node so that a caller can hang children under it, as the zones do
    // with "CHs". Such children leave last_ alone, so the next Field call still continues the
    // item's own chain.
    Long Field(const char* name, const std::string& value) {
        // For a contact, "ID" is attached to the item's node, "Valid" to the node of "ID" and
        // "Call_Type" to that of "Valid".
        last_ = last_ < 0 ? t_.Add_Standard_Node(name, value, "Child", item_) : t_.Add_Standard_Node(name, value, "Last", last_);
        return last_;
    }
    Long node() const { return item_; }

private:
    StandardTree& t_;
    Long item_;
    // Negative means that no field has been added yet, so node numbers must not be negative.
    Long last_ = -1;
};

// Each contact takes 13 nodes, the item and its 12 fields, so the 300000 contacts make 3.9 million
// of the tree's nodes.
void Contacts(StandardTree& t, const char* list, const char* item, long count) {
    const Long node = t.Add_Standard_Node(list, "", "", 0);
    for (long i = 0; i < count; ++i) {
        Item c(t, node, item, i);
        const std::string n = std::to_string(i);
        c.Field("ID", std::to_string(i + 1));
        c.Field("Valid", "1");
        c.Field("Call_Type", "0");
        c.Field("Name", "Contact " + n);
        c.Field("City", "City " + n);
        // Codes are distinct within one list, but both contact lists count from 0, so their first
        // entries share codes and names.
        c.Field("Code", std::to_string(1000000 + i));
        c.Field("Ring", "0");
        c.Field("CallSign", "CS" + n);
        c.Field("Prov", "State");
        c.Field("Country", "Country");
        c.Field("Remarks", "");
        c.Field("MyFriend", "0");
    }
}

// Clearing first lets the same tree be filled again and again without piling up nodes. Each list
// is a top-level node, added with an empty relation and 0, whose number its items then use as
// their parent.
void BuildFullTree(StandardTree& t) {
    t.Clear_Standard_Tree();
    t.Add_Standard_Node("Model", "SIBLING", "", 0);
    t.Add_Standard_Node("Band", "UHF{400 - 480 MHz}", "", 0);
    const Long channels = t.Add_Standard_Node("Channel", "", "", 0);
    // These 44 fields all get "0"; with the six set by hand and the item itself, a channel takes
    // 51 nodes.
    const char* channelFields[] = {"Type", "Power", "WN", "Invert", "OVIE", "OacsuSet", "TalkAround", "Dec_Type",
                                   "Dec_CTCSS", "Dec_DCS", "Enc_Type", "Enc_CTCSS", "Enc_DCS", "Define_CTCSS",
                                   "Call_ID", "Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA",
                                   "RPGRCODE_2T", "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK",
                                   "BS_Mode", "EMG_Key", "Alone", "EMG_Kind", "R2ToneDecGroup", "link_measure",
                                   "simplex", "AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum",
                                   "Offset_Fre_Ex", "CurRoamZone", "Response", "roam_forbid"};
    for (long i = 0; i < kChannels; ++i) {
        Item c(t, channels, "CH", i);
        c.Field("ID", std::to_string(i + 1));
        c.Field("Valid", "1");
        // The remainder keeps each frequency inside the band named above, from 400.00 to 479.99:
        // channel index 1250 gives 412.5.
        c.Field("RX_Fre", std::to_string(400 + (i % 8000) / 100.0));
        c.Field("Dup", "0");
        c.Field("Offset_Fre", "0");
        c.Field("Name", "Channel " + std::to_string(i + 1));
        for (const char* f : channelFields) c.Field(f, "0");
    }
    const Long zones = t.Add_Standard_Node("Zones", "", "", 0);
    for (long i = 0; i < kZones; ++i) {
        Item z(t, zones, "Zone", i);
        z.Field("ID", std::to_string(i + 1));
        z.Field("Valid", "1");
        const Long count = z.Field("CHs", std::to_string(kZoneMembers));
        // Members are all added as "Child" of the count's node, not chained from one another as an
        // item's fields are.
        for (long m = 0; m < kZoneMembers; ++m) t.Add_Standard_Node("CH_Index", std::to_string(m), "Child", count);
        z.Field("CurWorkCH", "0");
        z.Field("CurWorkCH_Sub", "1");
        z.Field("ZoneName", "Zone " + std::to_string(i + 1));
    }
    const Long scans = t.Add_Standard_Node("Scans", "", "", 0);
    for (long i = 0; i < kScanLists; ++i) {
        Item s(t, scans, "Scan", i);
        s.Field("ID", std::to_string(i + 1));
        s.Field("Valid", "1");
        s.Field("Name", "Scan " + std::to_string(i + 1));
        // Has no value of its own; it is the parent of the nine scan settings.
        const Long set = s.Field("ScanSet", "");
        for (const char* f : {"Scn_Mode", "Scn_PriorityCh", "Scn_PriorityCH1", "Scn_PriorityCH2", "Scn_RevertCh",
                              "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay", "Scn_DwellTime"}) {
            t.Add_Standard_Node(f, "1", "Child", set);
        }
        const Long count = s.Field("CHs", std::to_string(kScanMembers));
        for (long m = 0; m < kScanMembers; ++m) {
            // The start moves on by one with each list, so list 0 begins at index 0 and list 5 at
            // index 5. Each member adds two nodes in turn, its channel and its zone.
            t.Add_Standard_Node("CH_Index", std::to_string(m + i), "Child", count);
            t.Add_Standard_Node("Zone_Index", "0", "Child", count);
        }
    }
    Contacts(t, "Contacts", "Contact", kTalkGroups);
    // The remainder keeps the total at 300000 whatever the size of the talk group list.
    Contacts(t, "RX_Contacts", "RX_Contact", 300000 - kTalkGroups);
    const Long groups = t.Add_Standard_Node("GCall_List", "", "", 0);
    for (long i = 0; i < kRxGroupLists; ++i) {
        Item g(t, groups, "GCall", i);
        g.Field("Valid", "1");
        g.Field("G_Name", "Group " + std::to_string(i));
        const Long count = g.Field("G_Count", std::to_string(kRxGroupMembers));
        for (long m = 0; m < kRxGroupMembers; ++m) t.Add_Standard_Node("ContactID", std::to_string(m), "Child", count);
    }
}

// The tree outlives the iterations, so from the second one on the time includes clearing the full
// tree before it is built again.
void BM_BuildFullTree(benchmark::State& state) {
    StandardTree tree;
    for (auto _ : state) {
        BuildFullTree(tree);
        benchmark::DoNotOptimize(tree.StandardNodeCount());
    }
    state.counters["nodes"] = static_cast<double>(tree.StandardNodeCount());
    // Read while the tree is still full; the clearing below has to come after this and the node
    // count.
    state.counters["tree MB"] = static_cast<double>(tree.HeldBytes()) / 1e6;
    tree.Clear_Standard_Tree();
    state.counters["cleared KB"] = static_cast<double>(tree.HeldBytes()) / 1e3;
    state.counters["peak RSS MB"] = bench::PeakRssMegabytes();
}
BENCHMARK(BM_BuildFullTree)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tree is built once, outside the timing, and each iteration reads it anew.
void BM_ReadFullTree(benchmark::State& state) {
    auto cfg = std::make_unique<Configuration>();
    StandardTree tree;
    BuildFullTree(tree);
    auto staging = std::make_unique<DataSet>();
    ChannelData channelTemplate{};
    // Lies inside the 400 to 480 MHz band that the tree names.
    channelTemplate.RX_Fre = 440.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Sets the staging data up afresh, untimed, so that no iteration reads over the result of
        // the one before.
        StartStagingFromWork(*cfg, *staging);
        ImportNotes notes;
        state.ResumeTiming();
        // A single import note counts as a failure too, so the figure stands only for a tree that
        // was read without remarks.
        if (!K230R_Data_From_Standard(tree, "K230R", *cfg, *staging, channelTemplate, notes) || !notes.empty()) {
            state.SkipWithError("the tree was not read whole");
        }
    }
    state.counters["peak RSS MB"] = bench::PeakRssMegabytes();
}
BENCHMARK(BM_ReadFullTree)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

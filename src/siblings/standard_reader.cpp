/*
 * Reads a standard tree, whichever model it came from, into a staging DataSet. Reader walks the
 * top-level nodes, picks a handler by node name, and stores each value through a rule found by
 * field name in a per-table index. Unknown names are mostly passed over, while values that cannot
 * be taken are noted against the current section, and reading goes on. Staging should be filled
 * first, normally by StartStagingFromWork, because whatever the tree does not mention keeps the
 * value it had. K230R_Data_From_Standard runs the walk and then the steps that depend on its
 * result.
 */
#include "siblings/standard_reader.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/model/band_fit.h"
#include "core/model/bands.h"
#include "siblings/datafile_update.h"
#include "siblings/standard_vocab.h"

namespace k230r {

namespace {

// A table's rules by name.
template <class R>
class RuleIndex {
public:
    // The index keeps views of the names and pointers to the rules, so the rule table must outlive
    // it. If a name occurs twice, emplace keeps the first rule.
    explicit RuleIndex(std::span<const FieldRule<R>> rules) {
        for (const auto& rule : rules) byName_.emplace(rule.name, &rule);
    }
    const FieldRule<R>* Find(std::string_view name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string_view, const FieldRule<R>*> byName_;
};

// Each use defines a function such as ChannelIndex(), which builds its index from ChannelFields()
// on the first call and returns that same index from then on.
#define K230R_RULES(Type, table)                          \
    const RuleIndex<Type>& table##Index() {               \
        static const RuleIndex<Type> index(table##Fields()); \
        return index;                                     \
    }
K230R_RULES(ChannelData, Channel)
K230R_RULES(RadioIDData, RadioId)
K230R_RULES(ZoneData, Zone)
K230R_RULES(ScanListData, ScanList)
K230R_RULES(ScanSettingsData, ScanSet)
K230R_RULES(AddressBookData, AddressBook)
K230R_RULES(ContactData, Contact)
K230R_RULES(SmsData, PrefabSms)
K230R_RULES(FMChannelData, FmChannel)
K230R_RULES(RxGroupListData, RxGroupList)
K230R_RULES(TwoToneDecodeData, TwoToneDecode)
K230R_RULES(EncryptionCodeData, EncryptionCode)
K230R_RULES(RoamingChannelData, RoamChannel)
K230R_RULES(RoamingZoneData, RoamZone)
K230R_RULES(FiveToneSettingsData, FiveTone)
K230R_RULES(FiveToneInfoCodeData, FiveToneDecode)
K230R_RULES(FiveToneIdData, FiveToneEncode)
K230R_RULES(DtmfSettingsData, Dtmf)
K230R_RULES(DtmfCodeData, DtmfCode)
K230R_RULES(TwoToneSettingsData, TwoTone)
K230R_RULES(TwoToneEncodeData, TwoToneEncode)
K230R_RULES(OptionalSettingsData, Option)
K230R_RULES(OptionalSettingsExData, OptionEx)
K230R_RULES(TalkerAliasSettingsData, TalkerAlias)
K230R_RULES(AlarmSettingsData, Alert)
K230R_RULES(QuickCallData, QuickCall)
K230R_RULES(StateInfoData, OneTouchText)
K230R_RULES(OneKeyEntryData, OneTouch)
K230R_RULES(AprsSettingsData, Aprs)
K230R_RULES(AlertToneData, ToneStep)
#undef K230R_RULES

class Reader {
public:
    Reader(const StandardTree& tree, const Configuration& cfg, DataSet& d, ImportNotes& notes,
           ContactDatabaseWrites* contactWrites)
        : t_(tree), cfg_(cfg), d_(d), notes_(notes), contactWrites_(contactWrites) {}

    void ReadTree() {
        // The walk starts at node 0, which an empty tree does not have.
        if (t_.StandardNodeCount() == 0) return;
        for (Long top = 0; top >= 0; top = t_.Next(top)) {
            // Set before the handler runs, because Read_Standard_TopNode dispatches on it and
            // Skipped reports under it.
            section_ = t_.Name(top);
            Read_Standard_TopNode(top);
        }
    }

private:
    // ---- The walk's tools ----------------------------------------------------------------------

    std::string_view Name(Long n) const { return t_.Name(n); }
    std::u16string_view Value(Long n) const { return t_.Value(n); }

    template <class Visit>
    void ForEachChild(Long parent, Visit visit) const {
        for (Long c = t_.FirstChild(parent); c >= 0; c = t_.Next(c)) visit(c);
    }

    void Skipped() { notes_.NoteSkipped(section_); }

    // Stores a value node by its rule; false when the table has no such name.
    template <class R>
    bool ReadField(Long node, R& record, const RuleIndex<R>& rules) {
        const FieldRule<R>* rule = rules.Find(Name(node));
        if (rule == nullptr) return false;
        // A known name with a bad value is noted but still returns true. The result says whether
        // the name belongs to this table, so a caller that tries several tables stops here.
        if (!rule->store(record, Value(node))) Skipped();
        return true;
    }
    template <class R>
    void ReadFields(Long parent, R& record, const RuleIndex<R>& rules) {
        ForEachChild(parent, [&](Long c) { ReadField(c, record, rules); });
    }

    // The index a node's value names, when it lies within first..last; a value that is no number
    // is noted, one outside the range passed over.
    std::optional<long> EntryIndex(Long node, long first, long last) {
        const auto index = StandardLong(Value(node));
        if (!index) {
            Skipped();
            return std::nullopt;
        }
        if (*index < first || *index > last) return std::nullopt;
        return *index;
    }

    // A list node: its items (named `item`, valued with the record's index) go to `readItem`.
    template <class R, std::size_t N, class ReadItem>
    void ReadList(Long list, std::string_view item, std::array<R, N>& table, bool clearFirst, ReadItem readItem) {
        ContactDatabaseWrites* writes = nullptr;
        // Tracking applies to the staging's digital contact list alone. The type and size test
        // comes first at compile time, since the addresses can be compared only when both arrays
        // have the same type; the address test then rules out another array of that shape. With no
        // tracker given, writes stays null.
        if constexpr (std::is_same_v<R, ContactData> && N == kDigitalContacts) {
            if (&table == &d_.DigitalContactList) writes = contactWrites_;
        }
        // Records without a Valid member are never cleared, whatever clearFirst says.
        if constexpr (requires(R r) { r.Valid; }) {
            // Clearing resets only Valid; the other fields keep their old contents. When the
            // tracker knows which contacts were in use, just those and the ones already recorded
            // as written are reset, which spares a pass over the whole table. Otherwise every
            // record is visited. Both ways set usedFlagsCleared when there is a tracker.
            if (clearFirst && writes != nullptr && writes->usedKnown) {
                writes->usedFlagsCleared = true;
                for (const std::size_t i : writes->usedBefore) table[i].Valid = 0;
                for (const long i : writes->records) table[static_cast<std::size_t>(i)].Valid = 0;
            } else if (clearFirst) {
                if (writes != nullptr) writes->usedFlagsCleared = true;
                for (auto& record : table) record.Valid = 0;
            }
        }
        ForEachChild(list, [&](Long c) {
            if (Name(c) != item) return;
            if (const auto index = EntryIndex(c, 0, static_cast<long>(N) - 1)) {
                // Recorded once per item, so an index that occurs twice in the tree appears twice
                // here. The second item is then read over the first in the same record, and fields
                // it lacks keep the first one's values.
                if (writes != nullptr) writes->records.push_back(*index);
                readItem(c, table[*index]);
            }
        });
    }
    template <class R, std::size_t N>
    void ReadPlainList(Long list, std::string_view item, std::array<R, N>& table, bool clearFirst,
                       const RuleIndex<R>& rules) {
        // Each name's rule looked up once per list rather than once per node.
        const auto names = static_cast<std::size_t>(t_.NameCount());
        // Both vectors are indexed by the tree's name id. A null rule can mean either an unknown
        // name or one not yet looked up, so `looked` tells the two apart. With 1000 items of the
        // same 8 field names, the index is searched 8 times and not 8000.
        std::vector<const FieldRule<R>*> ruleOf(names, nullptr);
        std::vector<bool> looked(names, false);
        ReadList(list, item, table, clearFirst, [&](Long node, R& record) {
            ForEachChild(node, [&](Long c) {
                const auto id = static_cast<std::size_t>(t_.NameId(c));
                if (!looked[id]) {
                    ruleOf[id] = rules.Find(Name(c));
                    looked[id] = true;
                }
                if (ruleOf[id] != nullptr && !ruleOf[id]->store(record, Value(c))) Skipped();
            });
        });
        // Deferred items follow the list's own children, read as they would be from the tree.
        if (!t_.HasDeferredItems(list)) return;
        t_.ForEachDeferredBatch(list, [&](const StandardTree& batch, Long batchList) {
            // A batch is a tree of its own with its own name ids, so it needs its own Reader and,
            // through the call below, its own rule cache. It writes to the same data set, notes
            // and contact tracker.
            Reader batchReader(batch, cfg_, d_, notes_, contactWrites_);
            // ReadTree is not run on the batch, so the section must be handed over for its notes
            // to carry the right name.
            batchReader.section_ = section_;
            // clearFirst is false here: the list was cleared once already, and clearing again
            // would drop the items read before this batch.
            batchReader.ReadPlainList(batchList, item, table, false, rules);
        });
    }

    // A member count node. The members (children named `member`) fill the array from position 0,
    // which is emptied (-1) first; the count is the node's value held to the members written. A
    // scan list's "Zone_Index" children fill the second array, positions of their own, and are
    // not counted.
    template <class T, std::size_t N>
    void ReadMembers(Long countNode, Integer& count, std::array<T, N>& members, std::string_view member,
                     std::array<Integer, kScanMembers>* zoneIndex = nullptr) {
        const auto given = StandardInteger(Value(countNode));
        // A count that is no number is noted, but the members are still read.
        if (!given) Skipped();
        members.fill(T{-1});
        std::size_t written = 0, zoneWritten = 0;
        ForEachChild(countNode, [&](Long c) {
            const std::string_view name = Name(c);
            if (name == member) {
                StoreMember(c, members, written);
            } else if (zoneIndex != nullptr && name == "Zone_Index") {
                StoreMember(c, *zoneIndex, zoneWritten);
            }
        });
        // Without a usable value the record's former count is taken, under the same limits. With
        // three members written, a value of "5" gives 3, "2" gives 2 and a negative one gives 0. A
        // count below the number written leaves the further members in the array, uncounted.
        count = static_cast<Integer>(std::clamp<long>(given ? *given : count, 0, static_cast<long>(written)));
    }
    // An item whose fields include one member count.
    template <class R, class T, std::size_t N>
    void ReadCountedItem(Long item, R& record, const RuleIndex<R>& rules, std::string_view countName, Integer& count,
                         std::array<T, N>& members, std::string_view member) {
        ForEachChild(item, [&](Long c) {
            // The count node goes to ReadMembers alone and is not also tried as a plain field.
            if (Name(c) == countName) return ReadMembers(c, count, members, member);
            ReadField(c, record, rules);
        });
    }
    template <class T, std::size_t N>
    void StoreMember(Long node, std::array<T, N>& members, std::size_t& position) {
        // Each member past the array's end is noted, and those already stored stay.
        if (position >= N) {
            Skipped();
            return;
        }
        T value{};
        // The value is converted in a temporary and the position moves only on success, so a bad
        // member leaves no gap: "7", "x", "9" fill positions 0 and 1 with 7 and 9, and one skip is
        // noted.
        if (vocab::Store(value, Value(node))) {
            members[position++] = value;
        } else {
            Skipped();
        }
    }

    // ---- Top-level nodes -------------------------------------------------------------------------

    void Read_Standard_TopNode(Long top) {
        const std::string_view name = section_;
        DataSet& d = d_;
        auto& rs = d.RadioSettings;
        // The tree's model and version are not taken over; the staging's header holds this
        // program's own, set by StampStagingHeader.
        if (name == "Model" || name == "Version") return;
        if (name == "Band") return ReadBand(top);
        if (name == "5Tone") return ForEachChild(top, [&](Long c) { Read_Standard_FiveTone_Field(c); });
        if (name == "DTMF") return ForEachChild(top, [&](Long c) { Read_Standard_Dtmf_Field(c); });
        if (name == "2Tone") return ForEachChild(top, [&](Long c) { Read_Standard_TwoTone_Field(c); });
        if (name == "Option") return ForEachChild(top, [&](Long c) { Read_Standard_Option_Field(c); });
        if (name == "Alert") return ReadFields(top, rs.Alarm, AlertIndex());
        if (name == "OneKey") return ForEachChild(top, [&](Long c) { Read_Standard_OneKey(c); });
        if (name == "APRS") return ForEachChild(top, [&](Long c) { Read_Standard_Aprs_Field(c); });

        if (name == "Channel") {
            // DmrMode is worked out after all of the item's fields, since simplex and TDMA may
            // come in either order. If the tree gives only one of them, the other is the value the
            // record already held.
            return ReadList(top, "CH", d.ChannelList, true, [&](Long item, ChannelData& channel) {
                ReadFields(item, channel, ChannelIndex());
                // The editor's DMR mode follows the pair the tree gives.
                channel.DmrMode = DmrModeFromPair(channel.simplex, channel.TDMA);
            });
        }
        if (name == "Person") return ReadPlainList(top, "PC", d.RadioIDList, true, RadioIdIndex());
        if (name == "Zones") {
            return ReadList(top, "Zone", d.ZoneList, true, [&](Long item, ZoneData& zone) {
                ReadCountedItem(item, zone, ZoneIndex(), "CHs", zone.CHs, zone.CH_Index, "CH_Index");
            });
        }
        if (name == "Scans") {
            return ReadList(top, "Scan", d.ScanLists, true, [&](Long item, ScanListData& scan) {
                // A scan item mixes three kinds of children: the nested "ScanSet" settings, the
                // "CHs" count with its two member arrays, and plain fields. That is why it does
                // not use ReadCountedItem.
                ForEachChild(item, [&](Long c) {
                    const std::string_view field = Name(c);
                    if (field == "ScanSet") return ReadFields(c, scan.ScanSet, ScanSetIndex());
                    if (field == "CHs") return ReadMembers(c, scan.CHs, scan.CH_Index, "CH_Index", &scan.Zone_Index);
                    ReadField(c, scan, ScanListIndex());
                });
            });
        }
        if (name == "CBs") return ReadPlainList(top, "CB", d.AddressBookList, true, AddressBookIndex());
        if (name == "Contacts") return ReadPlainList(top, "Contact", d.TalkGroupList, true, ContactIndex());
        if (name == "RX_Contacts") return ReadPlainList(top, "RX_Contact", d.DigitalContactList, true, ContactIndex());
        if (name == "PreSMSs") return ReadPlainList(top, "PreSMS", d.PrefabSmsList, true, PrefabSmsIndex());
        if (name == "FMDadas") return ReadPlainList(top, "FM", d.FMChannelList, true, FmChannelIndex());
        if (name == "GCall_List") {
            return ReadList(top, "GCall", d.RxGroupLists, true, [&](Long item, RxGroupListData& list) {
                ReadCountedItem(item, list, RxGroupListIndex(), "G_Count", list.G_Count, list.ContactID, "ContactID");
            });
        }
        if (name == "Tone2_Decodes") {
            return ReadPlainList(top, "Tone2_Decode", d.TwoToneDecodeList, true, TwoToneDecodeIndex());
        }
        // From here to "RomaZones" the lists are read without clearing, so a record that has no
        // item in the tree stays as it was in staging.
        if (name == "EMG_Codes") {
            return ReadPlainList(top, "EMG_Code", d.EncryptionCodeList, false, EncryptionCodeIndex());
        }
        if (name == "Wander_CHs") {
            return ReadPlainList(top, "Wander_CH", d.RoamingChannelList, false, RoamChannelIndex());
        }
        if (name == "RomaZones") {
            return ReadList(top, "RomaZone", d.RoamingZoneList, false, [&](Long item, RoamingZoneData& zone) {
                ReadCountedItem(item, zone, RoamZoneIndex(), "RomaCH_Count", zone.RomaCH_Count, zone.RomaCH_Index,
                                "RomaCH_Index");
            });
        }
        // The two names differ by one letter but go to different tables: the offset list here, the
        // optional settings' own frequencies in the next line.
        if (name == "AutoRepFreqs") return ReadNumberedReals(top, d.AutoRepeaterOffsetList);
        if (name == "AutoRepFreq") return ReadNumberedReals(top, d.OptionalSettingsEx.AutoRepFreq);
        if (name == "Opt_ToneTip") return ReadToneTips(top);
        // A top-level name that matches none of these tests ends here without a note.
        if (name == "GpsExampleText") return d.GpsTemplateText.assign(Value(top));
    }

    // The working band stays when the file's band text holds it; else the first band of the
    // radio's table that occurs in it; else the working band, and the user is told.
    void ReadBand(Long node) {
        const std::string text = Utf16ToUtf8(Value(node));
        const std::string working = GetBandText(cfg_.BandCode);
        Integer& code = d_.RadioSettings.BandCode;
        // An empty working text has to be ruled out first, because find would report it as present
        // in any band text.
        if (!working.empty() && text.find(working) != std::string::npos) {
            code = cfg_.BandCode;
        } else if (const int found = GetBandCode(text); found >= 0) {
            code = static_cast<Integer>(found);
        } else {
            code = cfg_.BandCode;
            notes_.NoteBandKept();
        }
    }

    // Children named by a number, the slot of the table their value (MHz) goes to. A child whose
    // name is no number is not a slot and is passed over.
    template <std::size_t N>
    void ReadNumberedReals(Long parent, std::array<Double, N>& table) {
        ForEachChild(parent, [&](Long c) {
            const std::u16string name = Utf8ToUtf16(Name(c));
            // This lets the list hold other nodes beside its slots: the "DeCtcSet" that the LP-QT7
            // writer puts under "AutoRepFreqs" is passed over without a note. A name that is a
            // number but no slot of the table is noted, as is a value that is no real number.
            if (!StandardNumber(name)) return;
            const auto slot = StandardWhole(name, 0, static_cast<long long>(N) - 1);
            const auto value = StandardReal(Value(c));
            if (!slot || !value) return Skipped();
            table[static_cast<std::size_t>(*slot)] = *value;
        });
    }

    // "S", "E" and "O" select the first three alert tones; the value is the step, 0 to 4.
    void ReadToneTips(Long parent) {
        ForEachChild(parent, [&](Long c) {
            const std::string_view name = Name(c);
            const int tone = name == "S" ? 0 : name == "E" ? 1 : name == "O" ? 2 : -1;
            // Any other name is passed over without a note, unlike a bad step number below.
            if (tone < 0) return;
            const auto step = StandardWhole(Value(c), 0, kAlertToneSteps - 1);
            if (!step) return Skipped();
            // The alert tones lie in one flat array, each tone's steps together. With five steps
            // to a tone, step 3 of "O" is entry 2 * 5 + 3 = 13.
            ReadFields(c, d_.AlertToneList[static_cast<std::size_t>(tone * kAlertToneSteps + *step)], ToneStepIndex());
        });
    }

    // ---- Settings sections ------------------------------------------------------------------------

    // An entry node whose value is its number first..first + N - 1 within `entries`.
    template <class R, std::size_t N>
    void ReadEntry(Long node, std::array<R, N>& entries, long first, const RuleIndex<R>& rules) {
        // `first` is the number the tree uses for entries[0]. With first 1, a node valued "3"
        // fills entries[2]; with first 0 it fills entries[3]. A number out of range drops the
        // whole node, its children included.
        if (const auto n = EntryIndex(node, first, first + static_cast<long>(N) - 1)) {
            ReadFields(node, entries[static_cast<std::size_t>(*n - first)], rules);
        }
    }

    void Read_Standard_FiveTone_Field(Long node) {
        auto& ft = d_.RadioSettings.FiveTone;
        const std::string_view name = Name(node);
        // The names that hold children are tested first; what is left is looked up as a plain
        // field. "InfoCode" and "Info" repeat, one node per entry and numbered from 1, while
        // "InfoStart" and "InfoEnd" are single records.
        if (name == "InfoCode") return ReadEntry(node, ft.InfoCode, 1, FiveToneDecodeIndex());
        if (name == "InfoStart") return ReadFields(node, ft.InfoStart, FiveToneEncodeIndex());
        if (name == "InfoEnd") return ReadFields(node, ft.InfoEnd, FiveToneEncodeIndex());
        if (name == "Info") return ReadEntry(node, ft.Info, 1, FiveToneEncodeIndex());
        if (name == "DefineTS") {
            // The tone table by position: a value that cannot be taken leaves its entry as it was.
            std::size_t position = 0;
            return ForEachChild(node, [&](Long c) {
                // Children with another name do not use up a position, and codes past the end of
                // the table are ignored without a note.
                if (Name(c) != "Code" || position >= ft.DefineTS.size()) return;
                if (!vocab::Store(ft.DefineTS[position], Value(c))) Skipped();
                // The position moves on even after a bad value, so later tones keep their places.
                // StoreMember does the opposite and closes the gap.
                ++position;
            });
        }
        ReadField(node, ft, FiveToneIndex());
    }

    void Read_Standard_Dtmf_Field(Long node) {
        auto& dtmf = d_.RadioSettings.Dtmf;
        const std::string_view name = Name(node);
        // Numbered from 0, unlike the five-tone and two-tone entries. The same rules serve these
        // entries and the four single codes below.
        if (name == "EncInfo") return ReadEntry(node, dtmf.EncInfo, 0, DtmfCodeIndex());
        if (name == "EncStart") return ReadFields(node, dtmf.EncStart, DtmfCodeIndex());
        if (name == "EncEnd") return ReadFields(node, dtmf.EncEnd, DtmfCodeIndex());
        if (name == "Kill") return ReadFields(node, dtmf.Kill, DtmfCodeIndex());
        if (name == "Stun") return ReadFields(node, dtmf.Stun, DtmfCodeIndex());
        ReadField(node, dtmf, DtmfIndex());
    }

    void Read_Standard_TwoTone_Field(Long node) {
        auto& tt = d_.RadioSettings.TwoTone;
        if (Name(node) == "Inf") return ReadEntry(node, tt.Inf, 1, TwoToneEncodeIndex());
        ReadField(node, tt, TwoToneIndex());
    }

    void Read_Standard_Option_Field(Long node) {
        // One "Option" node carries the fields of three tables, tried in this order. A name known
        // to more than one goes to the first, and a bad value there is not offered to the next. A
        // name none of them knows is dropped without a note.
        if (ReadField(node, d_.RadioSettings.Optional, OptionIndex())) return;
        if (ReadField(node, d_.OptionalSettingsEx, OptionExIndex())) return;
        ReadField(node, d_.TalkerAliasSettings, TalkerAliasIndex());
    }

    void Read_Standard_OneKey(Long node) {
        auto& keys = d_.RadioSettings.OneKey;
        const std::string_view name = Name(node);
        // All three kinds are numbered from 0, and any other child is ignored.
        if (name == "Q_Call") return ReadEntry(node, keys.Q_Call, 0, QuickCallIndex());
        if (name == "S_Content") return ReadEntry(node, keys.S_Content, 0, OneTouchTextIndex());
        if (name == "OneKeys") return ReadEntry(node, keys.OneKeys, 0, OneTouchIndex());
    }

    void Read_Standard_Aprs_Field(Long node) {
        auto& aprs = d_.AprsSettings;
        if (Name(node) == "DigiAprsSlot") {
            // One slot for every report channel: the others are cleared.
            const auto slot = StandardByte(Value(node));
            // Checked before the fill, so a bad value leaves all the slots as they were.
            if (!slot) return Skipped();
            aprs.DigiAprsSlot.fill(0);
            aprs.DigiAprsSlot[0] = *slot;
            return;
        }
        ReadField(node, aprs, AprsIndex());
    }

    const StandardTree& t_;
    const Configuration& cfg_;
    DataSet& d_;
    ImportNotes& notes_;
    // A view of a name held by the tree being read, or by the parent Reader's tree in a deferred
    // batch; it is valid only while that tree lives.
    std::string_view section_;
    // May be null, in which case contact writes are not tracked.
    ContactDatabaseWrites* contactWrites_;
};

}  // namespace

// The whole working data set is copied, so settings and uncleared records that the tree does not
// mention come through the import with their present values.
void StartStagingFromWork(const Configuration& cfg, DataSet& staging) {
    staging = cfg.work;
    StampStagingHeader(cfg, staging);
}

// Sets the header alone and leaves the rest of staging untouched, for a staging that already holds
// its data.
void StampStagingHeader(const Configuration& cfg, DataSet& staging) {
    auto& header = staging.RadioSettings;
    header.Model.assign(Utf8ToUtf16(kModelText));
    header.Version.assign(Utf8ToUtf16(kVersionText));
    header.BandCode = cfg.BandCode;
}

bool K230R_Data_From_Standard(const StandardTree& tree, std::string_view targetModel, const Configuration& cfg,
                              DataSet& staging, const ChannelData& channelTemplate, ImportNotes& notes,
                              ContactDatabaseWrites* contactWrites) {
    // A target other than this model counts as success, with staging left unread and unchanged.
    if (targetModel != kModelText) return true;
    Reader(tree, cfg, staging, notes, contactWrites).ReadTree();
    NoteAllListsEdited(staging);
    // Must follow the walk, because ReadBand may have changed the band code whose text is used
    // here. A false result ends the import before the final update, and staging then already holds
    // what was read, so the caller should not take it as finished data.
    if (!LimitChannelsToBand(staging, GetBandText(staging.RadioSettings.BandCode), channelTemplate)) return false;
    Update_DataFile_After_Import(staging);
    return true;
}

}  // namespace k230r

/*
 * Turns the working data set into the export file of an older model. MnuToolExport asks for a path
 * and hands it to ExportOldModelFile, which counts the used entries, packs talk groups and
 * contacts for one edition, builds the whole file in memory and only then writes it.
 * WriteOldModelRecords lays the records down in a fixed order, which is the file's layout, since
 * nothing but the counts and stream lengths tells a reader where a list ends. The Old...From and
 * SetOld... helpers convert single records and leave the data set as it is. The build may run
 * twice, the second time in another code page.
 */
#include "files/old_model_export.h"

#include <memory>
#include <vector>

#include "core/platform/atomic_file.h"
#include "core/model/record_io.h"
#include "core/model/item_numbers.h"
#include "files/contact_pack.h"
#include "files/list_counts.h"
#include "files/shown_place.h"
#include "files/stored_entries.h"

namespace k230r {

namespace {

// Takes its operands from the scope it is used in: there must be a `to` and a `from`, and both
// records need every field of the list it is applied to. Further list arguments are ignored.
#define K230R_COPY_FIELD(name, ...) to.name = from.name;

// A 5-tone ID entry as the older model keeps it: no number, not used, no tone set or length.
void OldFiveToneId(FiveToneIdData& entry) {
    entry.ID = 0;
    entry.Valid = 0;
    entry.ToneSet = 0;
    entry.ToneLong = 0;
    entry.Reserve = {};
}

// Copies first and clears afterwards. In the other order a copied field would get its current
// value back.
void SetOldFiveTone(const FiveToneSettingsData& from, OldFiveToneSettingsData& to) {
    K230R_FIVE_TONE_HEAD_FIELDS(K230R_COPY_FIELD)
    K230R_FIVE_TONE_TAIL_FIELDS(K230R_COPY_FIELD)
    for (auto& code : to.InfoCode) code.Reserve = {};
    OldFiveToneId(to.InfoStart);
    OldFiveToneId(to.InfoEnd);
    for (auto& entry : to.Info) OldFiveToneId(entry);
}

// The shared fields are copied in bulk, then single ones are overwritten, so for a field named
// twice the later assignment counts. New overrides belong below the copy.
void SetOldOptional(const OptionalSettingsData& from, OldOptionalSettingsData& to, bool packedContacts) {
    K230R_OPTIONAL_SETTINGS_PLACES_FIELDS(K230R_COPY_FIELD)
    // What the older model has no such setting for, or fixes.
    to.PowerSave = 0;
    to.VOX = 0;
    to.VOX_Delay = 0;
    // Each key gets its own index as its function: key 0 holds 0, key 1 holds 1, and so on,
    // whatever the user assigned.
    for (std::size_t i = 0; i < to.KeyFunction.size(); ++i) to.KeyFunction[i] = static_cast<Integer>(i);
    to.FailAlarm = 0;
    to.VoxHeadset = 0;
    to.Reserve1.assign(u"  ");
    to.Reserve2 = 0;
    to.Voice_Note = 0;
    to.Reserve3 = 0;
    to.ContactOutSetEn = 1;
    to.Reserve4 = {};
    to.AprsUpDate = 0;
    to.AprsTxFreq = 445.0;
    to.ManDownWait = 0;
    to.AnaHoldTime = 0;
    to.VhfAutoRep = 0;
    to.MsgOacsuSet = 0;
    to.EarMaxVol = 0;
    to.BlueToothOn = 0;
    // Two settings sit earlier in the older record.
    to.MicInBlueTooth = from.MeasurePeriod;
    // Read from `from`, not from `to`, so the zeros MeasurePeriod and MenuDisWorkContact get
    // further down do not reach these two.
    to.SpkInBlueTooth = from.MenuDisWorkContact;
    to.WtRecordNote = 0;
    to.MeasurePeriod = 0;
    to.BhtMicGain = 0;
    to.BhtSpkGain = 0;
    to.ChanNumDisKind = 0;
    to.MenuDisWorkContact = 0;
    to.WanderPerod = 0;
    to.LockFlags = 0;
    to.WanderEffectWait = 0;
    to.DisplayFlags = 0;
    to.Reserve5 = {};
    to.OldSpare = 0;
    // The layout: current priorities, current receive groups, contacts packed or not, compact.
    const Byte packed = packedContacts ? 1 : 0;
    // Reserve8 and Reserve9 must agree with the branch WriteOldModelRecords takes for talk groups
    // and contacts, streams or plain entries. Both follow the same edition test.
    to.Reserve6 = 1;
    to.Reserve7 = 1;
    to.Reserve8 = packed;
    to.Reserve9 = packed;
    to.Reserve10 = 1;
}

// The file form of every used entry of a table, in slot order; `written` is told each slot.
template <class Entry, std::size_t N, class Written>
void WriteUsed(FileFormWriter& w, const std::array<Entry, N>& table, Written written) {
    // Unused slots leave no gap: with slots 0 and 5 used, the two entries stand side by side,
    // while `written` is told 0 and 5. The test for used must stay the one CountUsedEntries
    // applies, or the counts in the file no longer match the entries.
    for (std::size_t slot = 0; slot < N; ++slot) {
        if (table[slot].Valid <= 0) continue;
        w.write(table[slot]);
        written(slot);
    }
}

// The length goes through the writer and the bytes go straight into the buffer, so `out` has to be
// the very buffer `w` writes to.
void WriteStream(FileFormWriter& w, std::vector<Byte>& out, const ContactStream& stream) {
    w.write(stream.ContactStreamLength);
    out.insert(out.end(), stream.bytes.begin(), stream.bytes.end());
}

// Room for the whole file at once: the used entries at their sizes, their carried texts, the
// streams, the friends and the rest, so that the buffer is never copied as it grows.
std::size_t ExpectedBytes(const DataSet& d, const ListCountTable& counts, std::size_t streams) {
    // Only a reservation: a sum that is too low costs a reallocation, not a wrong file. The 8192
    // covers the parts that are not added up one by one.
    std::size_t bytes = kOldModelHeaderBytes + sizeof(ListCountTable) + streams + 8192;
    for (std::size_t slot = 0; slot < d.Legacy52List.size(); ++slot) {
        if (d.Legacy52List[slot].Valid > 0) bytes += 4 + d.Legacy52TextList[slot].Data.size();
    }
    bytes += static_cast<std::size_t>(counts[6]) * sizeof(Long);  // the friends at most
    ForEachDenseList([&](int index, const auto& table) {
        using Entry = typename std::remove_cvref_t<decltype(table)>::value_type;
        // Talk groups and contacts are added here at their plain size even when they go out as
        // streams, so the sum is generous in that case.
        bytes += static_cast<std::size_t>(counts[static_cast<std::size_t>(index)]) * FileFormSize<Entry>;
    }, d);
    // The loop above took channels at the current record's size, and this corrects them to the old
    // one. If the old form is smaller, the unsigned product wraps, yet the sum still comes out
    // right: 10 channels of 4 bytes less lower it by 40.
    return bytes + static_cast<std::size_t>(counts[0]) * (FileFormSize<OldChannelData> - FileFormSize<ChannelData>);
}

}  // namespace

// Whole records are assigned first and their reserve bytes cleared after, because the assignment
// brings along whatever the current data holds there.
OldModelHeaderData SetOldModelHeader(const RadioSettingsData& settings, bool packedContacts) {
    OldModelHeaderData header{};
    header.Model.assign(u"K215AXE");
    header.BandCode = 0;
    header.Version.assign(u"V102");
    SetOldFiveTone(settings.FiveTone, header.FiveTone);
    header.Dtmf = settings.Dtmf;
    header.Dtmf.Reserve = {};
    header.TwoTone = settings.TwoTone;
    header.TwoTone.Reserve = {};
    for (auto& entry : header.TwoTone.Inf) entry.Reserve = {};
    SetOldOptional(settings.Optional, header.Optional, packedContacts);
    header.Alarm = settings.Alarm;
    header.OneKey = settings.OneKey;
    return header;
}

// Fields that are neither in the head list nor named here keep the value the empty record starts
// with.
OldChannelData OldChannelFrom(const ChannelData& from) {
    OldChannelData to{};
    K230R_CHANNEL_HEAD_FIELDS(K230R_COPY_FIELD)
    to.DigiAprsUpDate = from.DigiAprsUpDate;
    to.DigiAprsUpNum = from.DigiAprsUpNum;
    return to;
}

OldRadioIDData OldRadioIDFrom(const RadioIDData& from) {
    OldRadioIDData to{};
    to.ID = from.ID;
    to.Valid = from.Valid;
    to.Code = from.Code;
    to.CC = from.CC;
    // Cut to the old record's name length; a shorter name passes whole.
    to.Name.assign(from.Name.view().substr(0, decltype(to.Name)::Length));
    to.Spare_Char = from.Spare_Char;
    return to;
}

// The field list is local to this function and expands to one copy per name. To carry another
// field, add it to the list; both records must have it.
OldAprsData OldAprsFrom(const AprsSettingsData& from) {
    OldAprsData to{};
#define K230R_OLD_APRS_CARRIED(F)                                                                                \
    F(AprsTxSpace) F(AprsFixTime) F(FixPoinsion) F(LatiDegree) F(LatiMinInt) F(LatiMinMark) F(LatiKind)        \
        F(LongtiDegree) F(LongtiMinInt) F(LongtiMinMark) F(LongtiKind) F(AprsTxPower) F(DigiUpChan) F(DigiUpId) \
            F(DigiUpAttr)
    K230R_OLD_APRS_CARRIED(K230R_COPY_FIELD)
#undef K230R_OLD_APRS_CARRIED
    to.OldMark = kOldAprsMark;
    return to;
}

OldOptionsExData OldOptionsExFrom(const OptionalSettingsExData& from) {
    OldOptionsExData to{};
    to.StartChUse = from.StartChUse;
    to.StartZone1 = from.StartZone1;
    to.StartZone2 = from.StartZone2;
    to.StartCurChan1 = from.StartCurChan1;
    to.StartCurChan2 = from.StartCurChan2;
    to.LastHeardChanSet = from.LastHeardChanSet;
    return to;
}

namespace {

// The export's records, its texts in one code page (`census`, when given, counts them): into `out`,
// and each text it could not keep whole after those of `lost` already there.
void WriteOldModelRecords(const OldModelExportServices& s, const ListCountTable& counts, const ContactStream& talkGroups,
                          const ContactStream& contacts, const CodePageConverter& codePage, FileTextCensus* census,
                          std::vector<Byte>& out, std::vector<LostText>& lost) {
    const DataSet& d = s.cfg.work;
    const bool packed = s.editionWord == "Soft_English";
    // The caller passes the same buffer for both passes, so the first pass's bytes must go.
    out.clear();
    out.reserve(ExpectedBytes(d, counts, talkGroups.bytes.size() + contacts.bytes.size()));
    const CodePageFileTextCodec inCodePage(codePage);
    // Three layers, each text passing through all of them: `watch` notes what was lost, `codec`
    // counts for the census, `inCodePage` converts.
    const CountingFileTextCodec codec(inCodePage, census);
    const WatchingFileTextCodec watch(codec);
    FileFormWriter w(out, watch);
    // Each text the writes so far could not keep, by the list and entry it was written for.
    std::size_t placed = 0;
    // Gives every loss noted since the previous call to this list and entry, so it has to follow
    // the writes it speaks for directly. If the watcher grows from 3 to 5 losses while zone slot 4
    // is written, place("Zones", 4) adds losses 3 and 4 and leaves `placed` at 5.
    const auto place = [&](const char* list, long entry = -1) {
        for (; placed < watch.lost().size(); ++placed) {
            lost.push_back(LostText{{list, entry, ""}, watch.lost()[placed].text, watch.lost()[placed].kept});
        }
    };
    const auto placeIn = [&](const char* list) { return [&place, list](std::size_t slot) { place(list, static_cast<long>(slot)); }; };
    // The header's records one by one (the same bytes), each text by the window that edits it.
    const auto header = std::make_unique<OldModelHeaderData>(SetOldModelHeader(d.RadioSettings, packed));
    w.write(header->Model);
    w.write(header->BandCode);
    w.write(header->Version);
    place("Header");
    w.write(header->FiveTone);
    place("5-tone settings");
    w.write(header->Dtmf);
    place("DTMF settings");
    w.write(header->TwoTone);
    place("2-tone settings");
    w.write(header->Optional);
    place("Optional settings");
    w.write(header->Alarm);
    place("Alarm settings");
    w.write(header->OneKey);
    place("One-touch keys");
    // The counts are of used entries in the data set, also for the two lists that may follow as
    // packed streams.
    w.write(counts);
    // Not done by WriteUsed, since each entry is converted to its old form before it is written.
    // The same holds for the radio IDs.
    for (std::size_t slot = 0; slot < d.ChannelList.size(); ++slot) {
        if (d.ChannelList[slot].Valid <= 0) continue;
        w.write(OldChannelFrom(d.ChannelList[slot]));
        place("Channels", static_cast<long>(slot));
    }
    for (std::size_t slot = 0; slot < d.RadioIDList.size(); ++slot) {
        if (d.RadioIDList[slot].Valid <= 0) continue;
        w.write(OldRadioIDFrom(d.RadioIDList[slot]));
        place("Radio IDs", static_cast<long>(slot));
    }
    WriteUsed(w, d.ZoneList, placeIn("Zones"));
    WriteUsed(w, d.ScanLists, placeIn("Scan lists"));
    WriteUsed(w, d.AddressBookList, placeIn("Address book"));
    // The streams bypass the text codec; what packing lost is already in `lost` when this function
    // is called.
    if (packed) {
        WriteStream(w, out, talkGroups);
        WriteStream(w, out, contacts);
    } else {
        WriteUsed(w, d.TalkGroupList, placeIn("Talk groups"));
        WriteUsed(w, d.DigitalContactList, placeIn("Contacts"));
    }
    WriteUsed(w, d.Legacy44List1, placeIn("Legacy44List1"));
    WriteUsed(w, d.Legacy44List2, placeIn("Legacy44List2"));
    WriteUsed(w, d.Legacy44List3, placeIn("Legacy44List3"));
    WriteUsed(w, d.SmsList1, placeIn("SmsList1"));
    WriteUsed(w, d.SmsList2, placeIn("SmsList2"));
    WriteUsed(w, d.SmsList3, placeIn("SmsList3"));
    WriteUsed(w, d.PrefabSmsList, placeIn("Prefabricated messages"));
    WriteUsed(w, d.FMChannelList, placeIn("FM channels"));
    WriteUsed(w, d.Legacy52List, placeIn("Legacy52List"));
    // A second walk with the same test and order, so the nth text belongs to the nth entry written
    // above.
    for (std::size_t slot = 0; slot < d.Legacy52List.size(); ++slot) {
        if (d.Legacy52List[slot].Valid > 0) WriteLegacy52Text(out, d.Legacy52TextList[slot]);
    }
    WriteUsed(w, d.RxGroupLists, placeIn("Receive group lists"));
    // From here on tables are written whole, unused entries included, with no count in front.
    w.write(d.EncryptionCodeList);
    w.write(d.AutoRepeaterOffsetList);
    w.write(d.TwoToneDecodeList);
    place("2-tone decode");
    for (int step = 0; step < 3 * kAlertToneSteps; ++step) w.write(d.AlertToneList[static_cast<std::size_t>(step)]);
    w.write(d.GpsTemplateText);
    place("GPS template");
    w.write(GetFileFriendCount(d));
    // Friends are stored as 0-based table slots, not as places among the written entries: a friend
    // in slot 11 is written as 11, even if slots before it are unused.
    for (std::size_t slot = 0; slot < d.DigitalContactList.size(); ++slot) {
        if (IsFriend(d.DigitalContactList[slot])) w.write(static_cast<Long>(slot));
    }
    // Index 1 goes before index 0. The values carry no label, so the order alone tells them apart.
    w.write(s.cfg.RxFreqLow[1]);
    w.write(s.cfg.RxFreqHigh[1]);
    w.write(s.cfg.RxFreqLow[0]);
    w.write(s.cfg.RxFreqHigh[0]);
    // The first three offsets are written a second time here, after the full table further up.
    for (int i = 0; i < 3; ++i) w.write(d.AutoRepeaterOffsetList[static_cast<std::size_t>(i)]);
    w.write(OldAprsFrom(d.AprsSettings));
    w.write(OldOptionsExFrom(d.OptionalSettingsEx));
    place("APRS settings");
}

}  // namespace

// True only once the file is written. The target path is not touched before the packing has
// succeeded and the question about lost texts is answered.
bool ExportOldModelFile(const std::filesystem::path& path, const OldModelExportServices& s) {
    const DataSet& d = s.cfg.work;
    const bool packed = s.editionWord == "Soft_English";
    const auto fileError = [&](const std::string& detail) {
        s.notifier.Show(s.texts.GetLangText(99113, "OTHER") + detail, MsgButtons::Ok, MsgIcon::Error);
        return false;
    };

    ListCountTable counts{};
    CountUsedEntries(d, counts);
    ContactStream talkGroups;
    ContactStream contacts;
    std::vector<LostText> packLost;
    if (packed) {
        auto refused = PackContacts(d, talkGroups, nullptr, &packLost);
        // Contacts are packed only if the talk groups were accepted, so the message names the
        // first refusal.
        if (!refused) refused = PackContactList(d, contacts, nullptr, &packLost);
        if (refused) return fileError("\r\n" + DescribeShownPlace(*refused, s.texts, IsFeetUnit(d.RadioSettings.Optional)));
    }

    // The texts in the system's code page first; where it lacks a character of one, the file is
    // written again in the code page chosen for them all.
    const FileCodePageSet pages = CodePagesOf(s);
    FileTextCensus census;
    std::vector<Byte> out;
    // Packing losses are kept apart because packing runs once, while the records may be written
    // twice.
    std::vector<LostText> lost = packLost;
    WriteOldModelRecords(s, counts, talkGroups, contacts, ProgramCodePage(pages.system), &census, out, lost);
    if (!census.Holds(pages.system)) {
        const int chosen = ChooseWritingCodePage(census, pages).value_or(FewestLacking(census, pages));
        if (chosen != pages.system) {
            // Drops the first pass's losses, which were those of the system's code page, and
            // starts again from the packing losses.
            lost = packLost;
            WriteOldModelRecords(s, counts, talkGroups, contacts, ProgramCodePage(chosen), nullptr, out, lost);
        }
    }
    if (!AskToWriteLostTexts(s.notifier, lost, s.texts, IsFeetUnit(d.RadioSettings.Optional))) return false;

    // A view into `out`, not a copy, so `out` must stay unchanged until the write is done.
    const std::string_view bytes(reinterpret_cast<const char*>(out.data()), out.size());
    std::string error;
    const bool written = s.writeFile ? s.writeFile(path, std::span<const std::string_view>(&bytes, 1), &error)
                                     : WriteFileAtomically(path, bytes, &error);
    if (!written) return fileError("");
    if (lost.empty()) {
        s.notifier.Show(kExportFileOkText);
    } else {
        s.notifier.Show(std::string(kExportFileOkText) + "\r\n\r\n" + LostTextsNote(lost, s.texts), MsgButtons::Ok,
                        MsgIcon::Warning);
    }
    return true;
}

// A cancelled dialog ends the export silently. The result is not needed here, as
// ExportOldModelFile shows its own messages.
void MnuToolExport(FileDialogs& dialogs, const OldModelExportServices& s) {
    const auto path = dialogs.ShowSave(s.texts.GetLangText(99121, "OTHER") + " (*.dcf)|*.dcf", {});
    if (!path) return;
    ExportOldModelFile(*path, s);
}

}  // namespace k230r

/*
 * Keeps one channel record as the template for new channels, reads and writes it as raw bytes, and
 * fills channel tables from it. Loading first settles the code page of the name's bytes, then
 * decodes and checks the record, and falls back to the factory record when a step fails. Saving
 * encodes the record, asks about characters that would be lost, and only then changes the template
 * and the file. The code page of a name that is not plain ASCII is remembered in the setup file,
 * which ties a save to the next load. The band limits in the configuration must be filled before a
 * record is built on a middle frequency.
 */
#include "core/model/channel_template.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/platform/atomic_file.h"
#include "core/platform/setup_keys.h"
#include "core/text/ascii_case.h"
#include "core/text/pub_fun.h"
#include "core/text/reading_question.h"
#include "core/text/text_file_reading.h"
#include "core/model/item_numbers.h"
#include "core/model/unique_names.h"
#include "core/rules/listed_message.h"
#include "core/text/menu_caption.h"

namespace k230r {

namespace {

// A frequency that can stand in a channel at all; the band check comes later, in the editor.
bool IsPlausibleFrequency(Double f) {
    return std::isfinite(f) && f >= 0.0 && f < 10000.0;
}

// Puts the factory value into every field the radio could not hold.
void RepairTemplateFields(ChannelData& c) {
    ChannelData factory = c;
    SetChannelDefaults(factory);
    // Both bounds are allowed values: CC with 0 to 15 keeps 15, while 16 becomes the factory value
    // 1.
    auto fix = [](auto& field, long low, long high, auto factoryValue) {
        if (field < low || field > high) field = factoryValue;
    };
    fix(c.Valid, 0, 1, factory.Valid);
    fix(c.Dup, 0, 2, factory.Dup);
    fix(c.Type, 0, 3, factory.Type);
    fix(c.Power, 0, 3, factory.Power);
    fix(c.WN, 0, 1, factory.WN);
    fix(c.Invert, -1, 1, factory.Invert);
    fix(c.OVIE, -1, 1, factory.OVIE);
    fix(c.OacsuSet, -1, 1, factory.OacsuSet);
    fix(c.TalkAround, -1, 1, factory.TalkAround);
    fix(c.Dec_Type, 0, 2, factory.Dec_Type);
    fix(c.Dec_CTCSS, 0, 51, factory.Dec_CTCSS);
    fix(c.Dec_DCS, 0, 1023, factory.Dec_DCS);
    fix(c.Enc_Type, 0, 2, factory.Enc_Type);
    fix(c.Enc_CTCSS, 0, 51, factory.Enc_CTCSS);
    fix(c.Enc_DCS, 0, 1023, factory.Enc_DCS);
    fix(c.Define_CTCSS, 0, 32767, factory.Define_CTCSS);
    fix(c.Call_ID_Index, 0, kTalkGroups - 1, factory.Call_ID_Index);
    fix(c.Own_ID, 0, kRadioIds - 1, factory.Own_ID);
    fix(c.Ptt_ID, 0, 3, factory.Ptt_ID);
    fix(c.RepLock, 0, 2, factory.RepLock);
    fix(c.SQLCON, 0, 4, factory.SQLCON);
    // Indexes 0 to 249 and the value 255 stay as they are; 250 to 254 become 255, the value
    // SetChannelDefaults gives.
    if (c.ScanList != 255) fix(c.ScanList, 0, kScanLists - 1, factory.ScanList);
    // The upper bound is the table size itself, so 250 is accepted here, while Call_ID_Index and
    // Own_ID stop at size minus one.
    fix(c.GroupID, 0, kRxGroupLists, factory.GroupID);
    fix(c.RPGA, 0, 3, factory.RPGA);
    fix(c.RPGRCODE_2T, 0, 23, factory.RPGRCODE_2T);
    fix(c.RPGRCODE_5T, 0, 99, factory.RPGRCODE_5T);
    fix(c.DTMFCode, 0, 15, factory.DTMFCode);
    fix(c.CC, 0, 15, factory.CC);
    fix(c.Slot, 0, 1, factory.Slot);
    fix(c.TDMA, 0, 2, factory.TDMA);
    fix(c.EMG_Key, 0, kAesKeys, factory.EMG_Key);
    fix(c.R2ToneDecGroup, 0, kTwoToneDecodes, 0);
    fix(c.AprsUpKind, 0, 2, factory.AprsUpKind);
    fix(c.AprsUpDate, 0, 2, factory.AprsUpDate);
    fix(c.DigiAprsUpDate, 0, 1, factory.DigiAprsUpDate);
    fix(c.DigiAprsUpNum, 0, 7, factory.DigiAprsUpNum);
    fix(c.Offset_Fre_Ex, -128, 127, factory.Offset_Fre_Ex);
    fix(c.CurRoamZone, 0, kRoamingZones, factory.CurRoamZone);
    // SetChannelDefaults does not touch this field or the ones below, so the copy in factory still
    // holds the loaded value; the replacement is therefore written out.
    fix(c.DmrMode, 0, 3, Byte{0});
    fix(c.EncryptionCode, 0, kEncryptionCodes, Byte{0});
    fix(c.R5toneBot, 0, 100, Byte{100});
    fix(c.R5toneEot, 0, 100, Byte{100});
    fix(c.AnaAprsTxPath, 0, 7, Byte{0});
    fix(c.ex_emg_kind, 0, 1, Byte{0});
}

// The code page has to be known before the record can be decoded, so the name is first looked up
// in the raw bytes at this offset.
const long kNameAt = FileFormOffset<ChannelData>("Name");

// The name's bytes in the file form, up to its first NUL.
std::string_view NameBytes(std::string_view form) {
    // The form must reach at least to kNameAt, because substr throws beyond the end;
    // LoadDefaultChannel checks the size before it calls.
    const std::string_view name = form.substr(static_cast<std::size_t>(kNameAt), ChannelData{}.Name.Length);
    return name.substr(0, name.find('\0'));
}

// Hex makes any name bytes a single word without spaces, which NameCodePage can read back with the
// stream operator.
std::string HexOf(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char b : bytes) hex += ByteToHex(static_cast<Byte>(b));
    return hex;
}

// The time a file last changed, as a number; empty where it cannot be read.
std::string StampOf(const std::filesystem::path& path) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    return ec ? std::string() : std::to_string(time.time_since_epoch().count());
}

// mysetup.ini's key of the template's name as last written or chosen.
constexpr std::string_view kTemplateCodePageKey = "DefaultChannelCodePage";

}  // namespace

// Fields not named here keep what they held, among them the number, name, frequencies, Dup and
// Valid; callers set those they need themselves.
void SetChannelDefaults(ChannelData& c) {
    c.Type = 1;
    c.Power = 2;
    c.WN = c.Invert = c.OVIE = c.OacsuSet = c.TalkAround = c.Dec_Type = c.Dec_CTCSS = 0;
    c.Dec_DCS = 17;
    c.Enc_Type = c.Enc_CTCSS = 0;
    c.Enc_DCS = 17;
    c.Define_CTCSS = 2511;
    c.Call_ID_Index = 0;
    c.Own_ID = c.Ptt_ID = c.RepLock = c.SQLCON = 0;
    c.ScanList = 255;
    c.GroupID = c.RPGA = c.RPGRCODE_2T = c.RPGRCODE_5T = c.DTMFCode = 0;
    c.CC = 1;
    c.Slot = c.TDMA = c.TRUNK = c.BS_Mode = c.EMG_Key = c.Alone = c.EMG_Kind = 0;
    c.link_measure = c.simplex = c.AprsUpKind = c.AprsUpDate = c.DigiAprsUpDate = c.DigiAprsUpNum = 0;
    c.Offset_Fre_Ex = 0;
    c.CurRoamZone = c.Response = c.roam_forbid = 0;
}

void ChannelTemplateStore::MakeFactoryChannel(const Configuration& cfg) {
    auto& c = ChannelTemplate;
    // With limits of 400 and 480 MHz this gives 440. Limits still at kUnsetLimit would give -299,
    // so the band text must be parsed first.
    c.RX_Fre = (cfg.RxFreqLow[0] + cfg.RxFreqHigh[0]) / 2;
    c.Dup = 0;
    c.Offset_Fre = 0.0;
    SetFixedText(c.Name, "Channel 1");
    c.Valid = 1;
    SetChannelDefaults(c);
}

// Tries the cheapest answer first: plain ASCII needs no choice, then the remembered code page,
// then a guess from the bytes, and a question to the user only when two readings are close. It
// needs codePages_ to be set.
std::optional<int> ChannelTemplateStore::NameCodePage(std::string_view name) {
    if (IsAsciiText(name)) return codePages_->inForce;
    const std::filesystem::path path = paths_.readPath(kChannelTemplateFile);
    // "<code page> <the name's bytes in hex>", and after an answer " <the file's time of change>".
    std::istringstream kept(ReadSetupKey(paths_, kTemplateCodePageKey));
    int codePage = 0;
    std::string hex;
    std::string stamp;
    // A remembered entry counts only if its hex equals the present name. An entry without a time
    // stamp, as a save leaves it, holds for any file with these bytes; one with a stamp holds only
    // while the file's time is unchanged. The code page must also be one of the program's own,
    // since the value comes from a text file.
    if (kept >> codePage >> hex && hex == HexOf(name) && (!(kept >> stamp) || stamp == StampOf(path)) &&
        std::find(kProgramCodePages.begin(), kProgramCodePages.end(), codePage) != kProgramCodePages.end()) {
        return codePage;
    }
    const TextFileReading reading = CodePageOfText(*codePages_, name);
    // Without an asker or texts no question can be put, so the likelier reading is taken and not
    // remembered.
    if (!reading.near || asker_ == nullptr || texts_ == nullptr) return reading.codePage;
    const auto taken = AskWhichReading(reading, path.string(), ProgramCodePage(codePages_->inForce), *texts_, *asker_,
                                       99308);
    if (!taken) return std::nullopt;
    // The answer holds for this file as it is: another file of the same bytes is asked about again.
    KeepNameCodePage(name, taken->second, " " + StampOf(path), *asker_, *texts_);
    return taken->second;
}

// The stamp is appended as given, so it brings its own leading space; an empty one ties the entry
// to the name's bytes alone.
void ChannelTemplateStore::KeepNameCodePage(std::string_view name, int codePage, const std::string& stamp,
                                            Notifier& notifier, const LanguageTexts& texts) {
    WriteSetupKey(paths_, kTemplateCodePageKey, std::to_string(codePage) + " " + HexOf(name) + stamp, notifier, texts);
}

void ChannelTemplateStore::LoadDefaultChannel(const Configuration& cfg) {
    const auto bytes = ReadWholeFile(paths_.readPath(kChannelTemplateFile));
    // Decoding works on a copy, so a file refused halfway leaves no partly read record in
    // ChannelTemplate.
    ChannelData loaded = ChannelTemplate;
    // The name's bytes tell its code page.
    std::optional<CodePageFileTextCodec> found;
    // The size check keeps NameBytes within the data; a shorter file skips the code page search
    // and goes on to the decoding check below.
    if (bytes && codePages_ && bytes->size() >= static_cast<std::size_t>(kNameAt) + loaded.Name.Length) {
        const std::optional<int> codePage = NameCodePage(NameBytes(*bytes));
        if (!codePage) {
            MakeFactoryChannel(cfg);
            return;
        }
        found.emplace(ProgramCodePage(*codePage));
    }
    // The reference points into found, which must therefore live until decoding is done.
    const FileTextCodec& codec = found ? static_cast<const FileTextCodec&>(*found) : codec_;
    // The test for missing bytes must come first, as the next one dereferences them. An
    // implausible frequency rejects the whole record, while the fields below are repaired one by
    // one.
    if (!bytes ||
        !FromFileForm(loaded, std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), codec) ||
        !IsPlausibleFrequency(loaded.RX_Fre) || !IsPlausibleFrequency(loaded.Offset_Fre)) {
        MakeFactoryChannel(cfg);
        return;
    }
    RepairTemplateFields(loaded);
    ChannelTemplate = loaded;
}

ChannelTemplateStore::Saved ChannelTemplateStore::SaveDefaultChannel(const ChannelData& record, Notifier& notifier,
                                                                     const LanguageTexts& texts) {
    const auto path = paths_.writePath(kChannelTemplateFile);
    // In the system's code page where it holds the name, else in the one chosen for it.
    std::optional<CodePageFileTextCodec> chosen;
    int chosenCodePage = 0;
    if (codePages_) {
        FileTextCensus census;
        census.Add(TrimFixedView(record.Name));
        // When no code page holds the whole name, the one that lacks the fewest characters is
        // used, and the loss is put to the user below.
        chosenCodePage = ChooseWritingCodePage(census, *codePages_).value_or(FewestLacking(census, *codePages_));
        chosen.emplace(ProgramCodePage(chosenCodePage));
    }
    const WatchingFileTextCodec watch(chosen ? static_cast<const FileTextCodec&>(*chosen) : codec_);
    // Encoding has to run before the question, because it is what makes the watching codec collect
    // the lost texts.
    const auto form = ToFileForm(record, watch);
    const std::string place = PlainCaption(texts.GetLangText(29008, "OTHER"));
    if (!AskToWriteLostTexts(notifier, texts, watch.lost().size(), [&](std::size_t i) {
            return KeptTextLine(place, watch.lost()[i].text, watch.lost()[i].kept);
        })) {
        return Saved::Declined;
    }
    // Set before the write, so the new template is in use for this session even if the file cannot
    // be written.
    ChannelTemplate = record;
    std::string bytes(form.begin(), form.end());
    // The write replaces the whole file, so bytes beyond the record must be carried over: with a
    // form of 142 bytes and an old file of 150, the last 8 are appended.
    if (const auto old = ReadWholeFile(path); old && old->size() > bytes.size()) bytes += old->substr(bytes.size());
    std::string error;
    if (WriteFileAtomically(path, bytes, &error)) {
        const std::string_view name = NameBytes(bytes);
        // Done only after a successful write, so the remembered bytes are those in the file. No
        // stamp is given, and the next load takes the code page unasked.
        if (chosen && !IsAsciiText(name)) KeepNameCodePage(name, chosenCodePage, {}, notifier, texts);
        return Saved::Written;
    }
    notifier.Show(texts.GetLangText(98001, "OTHER") + "\n" + path.string() + "\n" + error, MsgButtons::Ok,
                  MsgIcon::Warning);
    return Saved::NotWritten;
}

std::string DefaultChannelTitle(const LanguageTexts& texts) {
    std::string title = texts.GetLangText(29008, "OTHER");
    std::erase(title, '&');
    return title;
}

void ClearChannelList(DataSet& data) {
    for (int i = 0; i < kChannels; ++i) {
        auto& c = data.ChannelList[i];
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 0;
        c.Radio_Call_ID = -1;
        c.Spare_Int2 = -1;
    }
    // One call after the loop marks the list's index for rebuilding, instead of updating it for
    // each of the 4002 entries.
    NoteListEdited(data, ListChannels);
}

// A number outside 1 to 4002 changes nothing. The template overwrites the whole record, so number,
// frequencies, name and Valid have to be set after the copy.
void SetChannelFromDefault(DataSet& data, const ChannelData& channelTemplate, int n, Double rxFrequency,
                           Integer dup, Double offset) {
    if (n < 1 || n > kChannels) return;
    auto& c = data.ChannelList[n - 1];
    c = channelTemplate;
    c.ID = static_cast<Integer>(n);
    c.RX_Fre = rxFrequency;
    c.Dup = dup;
    c.Offset_Fre = offset;
    SetFixedText(c.Name, "Channel " + GetItemNumberText(ListChannels, n, 0));
    c.Valid = 1;
    // Comes after the change so the kept name index sees the new name and used flag; it takes the
    // 0-based index, not n.
    NoteEntryEdited(data, ListChannels, n - 1);
}

// Returns a record and leaves the tables alone, so no edit is noted here; a caller that stores it
// must do that. Dup and the offset stay as in the template, but the receive frequency does not.
ChannelData NewChannelFromDefault(const Configuration& cfg, const ChannelData& channelTemplate, int n,
                                  const CodePageConverter& ansi) {
    ChannelData c = channelTemplate;
    c.ID = static_cast<Integer>(n);
    c.Valid = 0;
    c.RX_Fre = (cfg.RxFreqLow[0] + cfg.RxFreqHigh[0]) / 2;
    SetFixedText(c.Name, std::u16string_view(MakeUniqueName(cfg.work, ListChannels, n - 1,
                                                            TrimFixedString(channelTemplate.Name), 16, ansi)));
    return c;
}

void InitChannelData(Configuration& cfg, ChannelTemplateStore& store) { InitChannelData(cfg, store, cfg.work); }

// The list is cleared before the four channels are set, since clearing would mark them unused
// again. Loading may ask the user about the name and replaces the store's template.
void InitChannelData(const Configuration& cfg, ChannelTemplateStore& store, DataSet& data) {
    store.LoadDefaultChannel(cfg);
    ClearChannelList(data);
    const Double middle0 = (cfg.RxFreqLow[0] + cfg.RxFreqHigh[0]) / 2;
    const Double middle1 = (cfg.RxFreqLow[1] + cfg.RxFreqHigh[1]) / 2;
    SetChannelFromDefault(data, store.ChannelTemplate, 1, middle0, 0, 0.0);
    SetChannelFromDefault(data, store.ChannelTemplate, 2, middle1, 0, 0.0);
    // kVfoA is a 0-based index and the function takes a 1-based number, so 4000 is passed as 4001.
    SetChannelFromDefault(data, store.ChannelTemplate, kVfoA + 1, middle0, 0, 0.0);
    SetChannelFromDefault(data, store.ChannelTemplate, kVfoB + 1, middle1, 0, 0.0);
}

}  // namespace k230r

// The K410AX family's importer: the K230AX's body and tree under the K410AX's own version
// numbers ("V1000" to "V1053" without "V1007", gate column 1 of the shared field rows), its band
// and key names and the blocks whose layout is its own.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "siblings/k230ax/k230ax.h"
#include "siblings/k410ax/band_keys.h"

namespace k230r {

// The slots of the K410AX's contact database (numbers 1 to 500000) and the most records either of
// its packed areas may hold. Only the slots below this radio's table are imported.
inline constexpr long kK410AXContactSlots = 500000;

// The K410AX's block readers in file order.
std::span<const K230AXBlockReader> K410AXBlocks();

// The data files of tags "V1000" to "V1053" except "V1007".
bool K410AX_AcceptsTag(int tagNumber);

// Where its tables keep its 20 key settings and 24 one-touch keys.
inline std::span<const Integer> K410AXKeySettings(const K230AXTables& t) { return t.Optional.PfKeys; }
inline std::span<const OneKeyEntryData> K410AXOneKeys(const K230AXTables& t) { return t.K410AXOneKeys; }

// The K230AX's "Option" and "APRS" nodes whose settings a K410AX file does not hold.
inline constexpr std::string_view kK410AXNodesLeftOut[] = {
    "PowerSave",   "VOX",         "VOX_Delay",       "FailAlarm",    "VoxHeadset",  "Voice_Note",
    "ContactOutSetEn", "AprsUpDate", "AprsTxFreq",   "ManDownWait",  "MsgOacsuSet", "EarMaxVol",
    "AprsDistanceDis", "MenuLowPower", "RoamEffectChanDis", "FixTimeMute", "ComVersion", "AnaAprsBusy",
};

inline constexpr K230AXTraits kK410AXTraits{
    .model = SiblingModel::K410AX,
    .firstTag = 1000,
    .lastTag = 1053,
    .shownTag = "V1053",
    .bandText = &Get_K410AX_Band_Text,
    .keyName = &Get_K410AX_Key_Name,
    .blocks = &K410AXBlocks,
    .gateColumn = 1,
    .missingTag = 1007,
    .keySettings = &K410AXKeySettings,
    .oneKeys = &K410AXOneKeys,
    .nodesLeftOut = kK410AXNodesLeftOut,
    .aliasKeepsNul = false,
    .channelLateNodes = &K410AXChannelLateNodes,
    .channelTailNodes = nullptr,
    .secondResponseFrom = 1013,
};

// 0 when the trimmed model text is "K410AX" and the trimmed model version "V100", "V101", "V102"
// or "V110"; 2 for "K410AX" with another version; 1 for another model.
int CheckFileHeader_K410AX(const FixedText<8>& model, const FixedText<4>& version);
// 0 for the tags it reads; 1, silently, for a tag that is not "V" and a number; otherwise 3 after
// the version message naming "V1053".
int IsFileData_Ver_K410AX(std::string_view versionTag, Notifier& notifier);

// The K410AX's trailing blocks of its own: five bytes after the talker alias (from V1002), and the
// list between the AES keys and the GPS zones (from V1028). Their bytes are read and passed over:
// no node carries them.
void ReadK410AXTailExtra(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK410AXTailList(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The optional settings of the tail: the K230AX's that a K410AX file holds, its runs (bkpic among
// them, from V1018) and the talker alias.
void ReadK410AXOptionalTail(BodyStream& s, K230AXTables& t, const Configuration& cfg);

std::unique_ptr<SiblingTables> NewK410AXTables();

}  // namespace k230r

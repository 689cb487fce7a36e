// The LPQT7Z family's importer. Its data files (tags "V1231" to "V1274") follow the K230AX layout of
// the same tag apart from four regions, which its own block readers take: the APRS settings end at
// AnaAprsBusy, the optional settings' tail after AutoRepFreq7 brings its fields at other versions,
// the key lists are 255 AES keys and, from V1268, 16 GPS zones, and each channel ends with
// set_tdma_item_en, NormalEmgCode and rec_only. Its tree is the K230AX's but for those channel
// nodes and no "bkpic"; its band texts differ in code 10.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "siblings/k230ax/k230ax.h"

namespace k230r {

inline constexpr std::string_view kLPQT7ZShownTag = "V1274";

// The band text of a band code 0 to 15; "" for any other code.
std::string_view Get_LPQT7Z_Band_Text(Integer bandCode);

// The LPQT7Z's block readers in file order (body.cpp).
std::span<const K230AXBlockReader> LPQT7ZBlocks();
// The nodes that end each "CH".
std::span<const NodeRule<K230AXChannelData>> LPQT7ZChannelTailNodes();

// The data files of tags "V1231" to "V1274" (what the order of the sibling models asks).
bool LPQT7Z_AcceptsTag(int tagNumber);

// The K230AX's nodes its files hold no bytes for.
inline constexpr std::string_view kLPQT7ZNodesLeftOut[] = {"bkpic"};

inline constexpr K230AXTraits kLPQT7ZTraits{
    .model = SiblingModel::LPQT7Z,
    .firstTag = 1231,
    .lastTag = 1274,
    .shownTag = kLPQT7ZShownTag,
    .bandText = &Get_LPQT7Z_Band_Text,
    .keyName = &Get_K230AX_Key_Name,
    .blocks = &LPQT7ZBlocks,
    .gateColumn = 0,
    .nodesLeftOut = kLPQT7ZNodesLeftOut,
    .channelTailNodes = &LPQT7ZChannelTailNodes,
};

// 0 when the trimmed model text is "LPQT7Z" and the trimmed model version "V100" to "V102"; 2 for
// "LPQT7Z" with another version; 1 for another model.
inline int CheckFileHeader_LPQT7Z(const FixedText<8>& model, const FixedText<4>& version) {
    return CheckFileHeader_K230AX(model, version, kLPQT7ZTraits);
}
// 0 for the tags "V1231" to "V1274"; 1, silently, for a tag that is not "V" and a number;
// otherwise 3 after the version message naming "V1274".
inline int IsFileData_Ver_LPQT7Z(std::string_view versionTag, Notifier& notifier) {
    return IsFileData_Ver_K230AX(versionTag, notifier, kLPQT7ZTraits);
}

// Fresh LPQT7Z tables for one import.
std::unique_ptr<SiblingTables> NewLPQT7ZTables();

}  // namespace k230r

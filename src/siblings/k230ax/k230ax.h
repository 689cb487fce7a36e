// The K230AX family's importer: what tells its files apart (model text and versions, the file
// version tags it reads), its band and key names, its checks, and its tables as one import's
// SiblingTables. Families whose files follow the K230AX layout with differences of their own
// bring their own traits.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "siblings/common/body_stream.h"
#include "siblings/common/node_emit.h"
#include "siblings/common/sibling_loader.h"
#include "siblings/common/sibling_order.h"
#include "siblings/k230ax/channel_blocks.h"
#include "siblings/k230ax/tables.h"

namespace k230r {

// One block of the body: takes its bytes at the stream's cursor into the tables.
using K230AXBlockReader = void (*)(BodyStream& s, K230AXTables& t, const Configuration& cfg);

// The K230AX's block readers in file order (body.h).
std::span<const K230AXBlockReader> K230AXBlocks();
// The K230AX's nodes that end each "CH" (after "roam_forbid").
std::span<const NodeRule<K230AXChannelData>> K230AXChannelTailNodes();

// The data files of tags "V1231" to "V1298" (what the order of the sibling models asks).
bool K230AX_AcceptsTag(int tagNumber);

// Where the tables keep a family's key settings and one-touch keys: the K230AX's ten and 18.
inline std::span<const Integer> K230AXKeySettings(const K230AXTables& t) { return t.Optional.KeyFunctions; }
inline std::span<const OneKeyEntryData> K230AXOneKeys(const K230AXTables& t) { return t.OneKey.OneKeys; }

struct K230AXTraits {
    SiblingModel model;                             // its model text, versions and contact database
                                                    // are its row of SiblingOrder()
    int firstTag;                                   // the data-file version tags it reads
    int lastTag;
    std::string_view shownTag;                      // the newest, named by its version message
    std::string_view (*bandText)(Integer bandCode);
    std::string_view (*keyName)(Long keyIndex);
    std::span<const K230AXBlockReader> (*blocks)() = &K230AXBlocks;  // the body's blocks in file order
    int gateColumn = 0;                             // the column of field gates its versions use
    int missingTag = 0;                             // a tag between them it does not read (0: none)
    std::span<const Integer> (*keySettings)(const K230AXTables&) = &K230AXKeySettings;
    std::span<const OneKeyEntryData> (*oneKeys)(const K230AXTables&) = &K230AXOneKeys;
    // The nodes of the K230AX's "Option" and "APRS" its files hold no bytes for: not in its tree,
    // so the working values stay.
    std::span<const std::string_view> nodesLeftOut = {};
    // Whether the talker alias's node is the whole field with its NUL (the K230AX's), or the text
    // padded with blanks to the field's width.
    bool aliasKeepsNul = true;
    // A channel's nodes after "simplex" through "roam_forbid", the nodes that end each "CH" after
    // them (nullptr: none), and the version from which a second "Response" node carries the
    // channel's Ch_Ext1013 (0: none).
    std::span<const NodeRule<K230AXChannelData>> (*channelLateNodes)() = &K230AXChannelLateNodes;
    std::span<const NodeRule<K230AXChannelData>> (*channelTailNodes)() = &K230AXChannelTailNodes;
    int secondResponseFrom = 0;

    // The data-file version tags it reads.
    constexpr bool AcceptsTag(int tagNumber) const {
        return tagNumber >= firstTag && tagNumber <= lastTag && tagNumber != missingTag;
    }
};

// The band text of a K230AX band code 0 to 15; "" for any other code.
std::string_view Get_K230AX_Band_Text(Integer bandCode);
// The node name of key setting 0 to 9 ("PF1_S" ... "P2_L"); "" for any other index.
std::string_view Get_K230AX_Key_Name(Long keyIndex);

inline constexpr K230AXTraits kK230AXTraits{
    SiblingModel::K230AX, 1231, 1298, "V1298", &Get_K230AX_Band_Text, &Get_K230AX_Key_Name};

// 0 when the trimmed model text is "K230AX" and the trimmed model version "V100" to "V102"; 2
// for "K230AX" with another version; 1 for another model.
int CheckFileHeader_K230AX(const FixedText<8>& model, const FixedText<4>& version,
                           const K230AXTraits& traits = kK230AXTraits);
// 0 for the tags "V1231" to "V1298" (the traits' tags); 1, silently, for a tag that is not "V"
// and a number; otherwise 3 after the version message naming "V1298" (the traits' newest).
int IsFileData_Ver_K230AX(std::string_view versionTag, Notifier& notifier, const K230AXTraits& traits = kK230AXTraits);

// The presets of the lists whose entries start from them: each entry (slot 0 first) is preset after
// the list's count is read and before its stored entries are.
void Init5ToneIdList_K230AX(FiveToneInfoCodeData& entry, int slot);  // all 0, texts empty
void InitOneKeyEntries_K230AX(OneKeyEntryData& entry, int slot);     // kind 1, menu slot % 13 + 1, call 1
void InitEMG_Code1List_K230AX(EncryptionCodeData& entry, int slot);  // both codes 65535
void InitAutoRepFreqList_K230AX(Double& entry, int slot);            // 0, none

class K230AXImport final : public SiblingTables {
public:
    explicit K230AXImport(const K230AXTraits& traits = kK230AXTraits)
        : traits_(traits), t_(std::make_unique<K230AXTables>()) {}

    void ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) override;
    void ToStandard(StandardTree& tree) const override;
    void DecodeDatabaseInto(StagedDatabase* staged) override { t_->StagedContacts = staged; }
    // The count of database slots past this radio's table that received a record (text 302536).
    void AddNotes(ImportNotes& notes, const LanguageTexts& texts) const override;

    K230AXTables& tables() { return *t_; }
    const K230AXTables& tables() const { return *t_; }

private:
    const K230AXTraits& traits_;
    std::unique_ptr<K230AXTables> t_;
};

std::unique_ptr<SiblingTables> NewK230AXTables();

}  // namespace k230r

// The K230AXV2's importer. Its data files (tags "V1231" to "V1299") hold this program's own body
// layout, with later first versions for some values (k230axv2.cpp's gate table), a contact
// stream whose length takes four bytes from V1287 on, and a contact database of 500000 numbers.
// The body is read into a fresh data set of this program's records, but for the contact database,
// which an open decodes straight into its staging set (packed_area.h); the contacts numbered above
// this radio's 200000 are checked and counted, not kept, and the closing message names their
// count. Band texts and key names are the K230AX's.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/body_reader.h"
#include "siblings/common/sibling_loader.h"

namespace k230r {

// The newest data-file version this reader knows, named by its version message.
inline constexpr std::string_view kK230AXV2ShownTag = "V1299";
// The data files of tags "V1231" to "V1299".
bool K230AXV2_AcceptsTag(int tagNumber);

// The contact numbers its files may hold.
inline constexpr long kK230AXV2ContactSlots = 500000;

// The band text of a band code 0 to 15; "" for any other code.
std::string Get_K230AXV2_Band_Text(Integer bandCode);
// The node name of key setting 0 to 9 ("PF1_S" ... "P2_L"); "" for any other index.
std::string_view Get_K230AXV2_Key_Name(Long keyIndex);

// Where its bodies differ from this program's.
const BodyGates& K230AXV2Gates();

// One import's staging: a fresh data set and the contacts past its table.
struct K230AXV2Tables {
    DataSetPtr data = NewDataSet();
    // Where the used records of the data set's contact database end. From there on a record is
    // as the set was made (all zero) or as a reset leaves it: either is unused, and only the used
    // records go further (to the tree), so a read resets only the records before it (the
    // database is most of the set: a fresh one is never written where the body holds nothing).
    // A caller that reads body after body into one set of tables keeps it with them; one that
    // fills the set some other way sets it (kDigitalContacts when not known). The tree takes the
    // records before it.
    Long databaseUnusedFrom = 0;
    // The same for the talk groups.
    Long talkGroupsUnusedFrom = 0;
    // Where an open decodes the contact database instead of the data set's table (packed_area.h);
    // none: into that table.
    StagedDatabase* StagedContacts = nullptr;
    // Used contacts numbered 200001 to 500000, each number counted once.
    long contactsPastTable = 0;
    std::vector<bool> pastTableSeen = std::vector<bool>(kK230AXV2ContactSlots - kDigitalContacts);
};

// Reads a body of the given version tag into the tables (fresh, or as the last read left them; the
// contact database into StagedContacts when they give one, the data set's own table then left with
// no used record);
// FileReadError when its bytes do not make a body of that version (a read past the end, a number
// outside its table, bytes left over).
void Get_FileData_Ver_K230AXV2(std::span<const Byte> body, std::string_view versionTag, K230AXV2Tables& t,
                               const CodePageConverter& ansi);

// Clears the tree and adds the 27 top-level nodes of the tables (of the contact database the records
// staged, or without them the records before databaseUnusedFrom, which lie within this radio's
// 200000).
void K230AXV2_Data_TO_Standard(const K230AXV2Tables& t, StandardTree& tree);

class K230AXV2Import final : public SiblingTables {
public:
    void ReadBody(BodyStream& in, const Configuration& cfg, ImportNotes& notes) override;
    void ToStandard(StandardTree& tree) const override;
    void DecodeDatabaseInto(StagedDatabase* staged) override { t_.StagedContacts = staged; }
    void AddNotes(ImportNotes& notes, const LanguageTexts& texts) const override;

    K230AXV2Tables& tables() { return t_; }
    const K230AXV2Tables& tables() const { return t_; }

private:
    K230AXV2Tables t_;
};

std::unique_ptr<SiblingTables> NewK230AXV2Tables();

}  // namespace k230r

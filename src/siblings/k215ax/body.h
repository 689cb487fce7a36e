// The body of a K215AX data file (version tags "V1231" to "V1244"): one stream in 35 sections, the
// head, the settings, the lists, the packed contacts and the late settings. A field that newer
// files added is read from the version that brought it; older files give it a fixed value.
#pragma once

#include "core/model/configuration.h"
#include "core/model/import_notes.h"
#include "siblings/common/body_stream.h"
#include "siblings/k215ax/tables.h"

namespace k230r {

// Reads the whole body into fresh tables. The repeater ranges of files before V1238 are the
// receive limits of the working band (part 1, then part 0). A packed talk group cut by the end of
// its area is left out and noted; bytes that do not make a body throw FileReadError (an entry
// number outside its table, a member count beyond its list, a packed record number of 0 or past
// its table, a friend outside the contact database, a read past the end).
void Get_FileData_Ver_K215AX(BodyStream& s, K215AXTables& t, const Configuration& cfg, ImportNotes& notes);

// The packed talk groups of an area: each record into the entry its number names. A cut record is
// noted. FileReadError for a number of 0 or past the table.
void ReadPackedTalkGroups(std::span<const Byte> area, K215AXTables& t, ImportNotes& notes);
// The packed contact database: each record's number is checked, nothing is kept.
void CheckPackedContacts(std::span<const Byte> area);

}  // namespace k230r

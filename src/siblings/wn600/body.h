// The body of a WN600 data file (version tags "V1000" to "V1028"): one stream of the head, the
// settings, the lists, the two packed contact areas with the friends, the closing settings, a
// tail of version groups and the key list. A field that newer files added is there in the files
// of versions above the one named at it (Above(1002): V1003 on); older files give it 0.
#pragma once

#include "core/model/configuration.h"
#include "core/model/import_notes.h"
#include "siblings/common/body_stream.h"
#include "siblings/wn600/tables.h"

namespace k230r {

// Reads the whole body into fresh tables. A packed record cut by the end of its area is left out
// and noted; database entries in slots kDigitalContacts and above are checked, counted and not
// kept. Bytes that do not make a body throw FileReadError (an entry number outside its table, a
// member count beyond its list, a packed record number of 0 or past its table, a friend outside
// the contact database, a read past the end).
void Get_FileData_Ver_WN600(BodyStream& s, WN600Tables& t, const Configuration& cfg, ImportNotes& notes);

}  // namespace k230r

// The body of an LP-QT7 data file (version tags "V1231" to "V1243"): one stream in 26 sections, the
// head, the settings, the lists, the two packed contact areas with the friends, and the closing
// settings. A field that newer files added is there in the files of versions after the one named
// at it (After(s, 1236): V1237 on); older files give it a fixed value.
#pragma once

#include "core/model/configuration.h"
#include "core/model/import_notes.h"
#include "siblings/common/body_stream.h"
#include "siblings/common/packed_area.h"
#include "siblings/lp_qt7/tables.h"

namespace k230r {

// Whether the file's version is later than `version`.
inline bool After(const BodyStream& s, int version) { return s.version() > version; }

// Reads the whole body into fresh tables. The repeater limits of files up to V1236 are the receive
// limits of the working band (part 1, then part 0). A packed record cut by the end of its area is
// left out and noted; bytes that do not make a body throw FileReadError (an entry number outside
// its table, a member count beyond its list, a packed record number of 0 or past its table, a
// friend outside the contact database, a read past the end).
void Get_FileData_Ver_LP_QT7(BodyStream& s, LPQT7Tables& t, const Configuration& cfg, ImportNotes& notes);

}  // namespace k230r

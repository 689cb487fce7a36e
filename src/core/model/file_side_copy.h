// The snapshot of the working data set into its file-side twin, and the restore back.
//
// Every data-file reader decodes into the file side and reaches the working tables only through
// the restore; the writer builds its body from the file side after a snapshot; and the file side
// is the baseline of the data-changed test.
#pragma once

#include "core/model/configuration.h"
#include "core/platform/notifier.h"

namespace k230r {

// Stamps the working header ("K230R", "V101", cfg.BandCode), then copies the working data set
// whole into the file side (a due new data set completed first).
void GetCurAllData(Configuration& cfg);

// When a new data set is due to be completed (cfg.FileSideDue): resets the working contact
// database's slots, then copies the working data set whole into the file side, as the new data
// set's GetCurAllData would have. Everything that reads or writes the file side or reads the
// contact database calls it first.
void TakeDueSnapshot(Configuration& cfg);

// Copies the file side into the working data set and rebuilds what follows from it: model name,
// band code, band text and limits, and the APRS altitude unit. The display flags of the AES and
// ARC4 keys are cleared on the working side, so restored keys show masked.
// The file side is the due snapshot, when it is due.
// A file-side header whose band code the radio does not know is refused with "Band Error!": the
// working data stay as they were and the result is false; the caller then re-takes the snapshot.
bool SetCurAllData(Configuration& cfg, Notifier& notifier);

}  // namespace k230r

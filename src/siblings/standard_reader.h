// Reading the model-neutral tree into this program's records: the last step of every import of
// another model's data file.
//
// The import is laid over the working data: a staging data set starts as a copy of them, the
// reader writes only what the tree names, fits the channels to the band and repairs the
// references an import can break (datafile_update.h). The configuration itself is not touched;
// whoever reads the file commits the staging set when everything succeeded.
//
// A value that cannot be taken (no number, out of its field's range, a member past the end of
// its list, an alert-tone step outside 0 to 4, a repeater-offset slot outside its table) is
// skipped alone: its field keeps what it held, the walk goes on, and the notes name the
// top-level section it stood in. Items and entries whose index lies outside their table, and
// names the reader does not know, are passed over without a word.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/import_notes.h"
#include "siblings/standard_tree.h"

namespace k230r {

// The staging set of an import: the working data, their header stamped as a snapshot stamps it
// (model "K230R", version "V101", the working band code).
void StartStagingFromWork(const Configuration& cfg, DataSet& staging);
// The stamp alone, for a staging set that already holds the working data.
void StampStagingHeader(const Configuration& cfg, DataSet& staging);

// What a tree read wrote into the staging set's contact database, for a caller that keeps one
// staging set from import to import and puts back only that (KeptStaging, sibling_loader.h): the
// used flag of every record when the list was read, and the records its items named (in the order
// written, repeats possible). No other step of an import writes that list.
// With `usedKnown`, the used flags set before the list is read are those of `usedBefore` and
// `records` alone (records the body reader put there go back unused as the tree takes them), so
// that clearing the flags touches those slots only.
struct ContactDatabaseWrites {
    bool usedFlagsCleared = false;
    std::vector<long> records;
    bool usedKnown = false;
    std::span<const std::size_t> usedBefore;
};

// Reads the tree into `staging` when the target model is exactly "K230R" (else does nothing and
// succeeds). The band stays the working one when its text occurs in the tree's "Band" text; else
// it becomes the first band of the radio's table that occurs there; when none does, the working
// band stays and the notes say so. The channels are then fitted to the final band and the
// clean-up runs. False only when the final band is none the radio knows (the staging set is then
// to be dropped).
bool K230R_Data_From_Standard(const StandardTree& tree, std::string_view targetModel, const Configuration& cfg,
                              DataSet& staging, const ChannelData& channelTemplate, ImportNotes& notes,
                              ContactDatabaseWrites* contactWrites = nullptr);

}  // namespace k230r

// The sibling models in the order opening a data file asks them whether a file is theirs, with
// what each one's checks take. A model whose importer is built names its tables; the others are
// passed over, and the registry (data_file_loaders.h) is filled from this table.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "files/data_file_loaders.h"
#include "siblings/common/sibling_loader.h"

namespace k230r {

struct SiblingOrderRow {
    SiblingModel model;
    std::string_view modelText;                     // of the body's head, compared trimmed
    std::array<std::string_view, 4> modelVersions;  // accepted data-set versions; "" past the last
    Long contactEntries;                            // the model's digital-contact table
    // The model's importer, once it is built:
    std::string_view shownTag = {};                 // the tag its version message names
    bool (*acceptsTag)(int tagNumber) = nullptr;    // the file version tags it reads
    std::unique_ptr<SiblingTables> (*newTables)() = nullptr;
};

std::span<const SiblingOrderRow> SiblingOrder();

// 0 when the trimmed model text is the row's and the version one it accepts; 2 for the row's model
// with another version; 1 for another model.
int CheckSiblingHeader(const SiblingOrderRow& row, const FixedText<8>& model, const FixedText<4>& version);

// Registers the importer of every model that has one, and the K215AX record files' loader.
void RegisterSiblingImporters(DataFileLoaders& loaders, const SiblingServices& services);

}  // namespace k230r

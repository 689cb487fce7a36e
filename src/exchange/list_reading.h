// The reading of one list file by a ListImport: what the import driver (list_import.cpp) and what
// tells a row's values (list_cells.cpp) know of the file and of the row being read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/list_import.h"

namespace k230r {

struct ListImport::Reading {
    int kind = 0;
    long capacity = 0;
    std::filesystem::path path;
    const ListKindCodec* codec = nullptr;
    long line = 0;  // of the file, where the row being read begins (a .cgi file: its record)
    // Whether a row of the file has given its number; until one has, the rows whose number cell is
    // empty wait here to be named (a file that numbers none of its rows places them by their order).
    bool numbered = false;
    struct Unnumbered {
        long line;
        std::u16string name;
        long entry;
    };
    std::vector<Unnumbered> unnumbered = {};
};

}  // namespace k230r

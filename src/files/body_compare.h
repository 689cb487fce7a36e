// Compares two data sets in what a data file stores of them.
#pragma once

#include <optional>

#include "core/model/configuration.h"
#include "files/file_body.h"

namespace k230r {

// The first stored value in which the two data sets differ, in file order: a list entry stored in
// one and not the other, or a stored field of an entry stored in both. Texts are compared by their
// value (trailing blanks and what follows a NUL do not count), numbers exactly. Receive group
// lists are compared as the file stores them (their leading members). nullopt when a data file
// would hold the same values for both.
std::optional<BodyPlace> FirstStoredDifference(const DataSet& a, const DataSet& b);

}  // namespace k230r

// One node of a tree of name/value pairs kept in an array, linked by indexes (-1 = none): the
// quick-help tips and the model-neutral tree of the sibling-model import.
#pragma once

#include <string>

#include "core/model/record.h"

namespace k230r {

struct StandardNodeData {
    std::string Name;   // UTF-8
    std::string Value;  // UTF-8
    Long Prev = 0;
    Long Next = 0;
    Long Parent = 0;
    Long FirstChild = 0;
    Long LastChild = 0;
    Long Self = -1;  // own index; -1 for a node nothing described

    bool operator==(const StandardNodeData&) const = default;
};

}  // namespace k230r

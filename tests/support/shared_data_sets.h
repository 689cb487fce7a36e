// Data sets are tens of megabytes, slow to come by under the sanitizers: the worlds of a test
// program share one configuration, made new by each world, and two spare data sets.
#pragma once

#include <memory>

#include "core/model/configuration.h"

namespace k230r {

inline Configuration& SharedConfiguration() {
    static const auto cfg = std::make_unique<Configuration>();
    return *cfg;
}

inline DataSet& SpareDataSet(int which) {
    static const DataSetPtr sets[2] = {NewDataSet(), NewDataSet()};
    return *sets[which];
}

}  // namespace k230r

// Test suites whose tests share one configuration: building one costs more than most tests, so a
// suite builds it once and each test sets or empties what it uses.
#pragma once

#include <gtest/gtest.h>

#include "core/model/configuration.h"

namespace k230r {

class ConfigurationSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cfg_ = new Configuration; }
    static void TearDownTestSuite() {
        delete cfg_;
        cfg_ = nullptr;
    }

    static inline Configuration* cfg_ = nullptr;
};

}  // namespace k230r

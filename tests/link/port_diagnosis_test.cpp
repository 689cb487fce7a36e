// The causes of a port that did not open, from what the system says about the device.
#include "link/port_diagnosis.h"

#include <gtest/gtest.h>

namespace k230r {
namespace {

TEST(PortDiagnosis, TheCauseFollowsTheFacts) {
    struct Case {
        const char* device;
        PortFacts facts;
        PortCause cause;
    };
    const Case cases[] = {
        {"", {true, true}, PortCause::NoPortChosen},
        {"/dev/ttyUSB0", {}, PortCause::Missing},
        {"/dev/ttyUSB0", {true, false, "dialout", false, false}, PortCause::NoPermission},
        {"/dev/ttyUSB0", {true, false, "dialout", true, true}, PortCause::NoPermission},  // e.g. a mode without rw
        {"/dev/ttyUSB0", {true, false, "dialout", true, false}, PortCause::NeedsNewLogin},
        {"/dev/ttyUSB0", {true, true, "dialout", true, true, true}, PortCause::Busy},
        {"/dev/ttyUSB0", {true, true, "dialout", true, true, false}, PortCause::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.device << " cause " << static_cast<int>(c.cause));
        EXPECT_EQ(DiagnosePort(c.device, c.facts), c.cause);
    }
}

TEST(PortDiagnosis, TheSystemProbeLooksAtTheDevice) {
    SystemPortProbe probe;
    const PortFacts missing = probe.Probe("/dev/no-such-serial-port");
    EXPECT_FALSE(missing.exists);
    // A character device everyone may use, which nobody holds.
    const PortFacts null = probe.Probe("/dev/null");
    EXPECT_TRUE(null.exists);
    EXPECT_TRUE(null.readWrite);
    EXPECT_FALSE(null.busy);
    EXPECT_EQ(DiagnosePort("/dev/null", null), PortCause::Unknown);
    // A file is no port.
    EXPECT_FALSE(probe.Probe("/etc/hostname").exists);
}

}  // namespace
}  // namespace k230r

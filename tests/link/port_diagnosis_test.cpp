// The causes of a port that did not open, from what the system says about the device.
#include "link/port_diagnosis.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace k230r {
namespace {

// Runs DiagnosePort over plain fact tables, so no real device is touched. The order of the checks
// shows in the rows: an empty device name wins even when the facts say the port exists and opens,
// and the group questions matter only while reading and writing is refused.
TEST(PortDiagnosis, TheCauseFollowsTheFacts) {
    struct Case {
        const char* device;
        PortFacts facts;
        PortCause cause;
    };
    // The facts stand in this order: exists, readWrite, group, user listed in the group, group
    // active in this session, busy, group may use the device. The last one decides between two
    // close rows: listed but not in the session gives NeedsNewLogin when it is true and OwnerOnly
    // when it is false.
    const Case cases[] = {
        {"", {true, true, "", false, false, false, false}, PortCause::NoPortChosen},
        {"/dev/ttyUSB0", {}, PortCause::Missing},
        {"/dev/ttyUSB0", {true, false, "dialout", false, false, false, true}, PortCause::NoPermission},
        {"/dev/ttyUSB0", {true, false, "dialout", true, true, false, true}, PortCause::NoPermission},  // e.g. an ACL
        {"/dev/ttyUSB0", {true, false, "dialout", true, false, false, true}, PortCause::NeedsNewLogin},
        // The group may not use the device (mode 0600): joining it would not help.
        {"/dev/ttyUSB0", {true, false, "dialout", true, true, false, false}, PortCause::OwnerOnly},
        {"/dev/ttyUSB0", {true, false, "dialout", true, false, false, false}, PortCause::OwnerOnly},
        {"/dev/ttyUSB0", {true, true, "dialout", true, true, true}, PortCause::Busy},
        {"/dev/ttyUSB0", {true, true, "dialout", true, true, false}, PortCause::Unknown},
    };
    for (const Case& c : cases) {
        // Every row but the first has the same device, so the expected cause is printed as well to
        // narrow down a failing row.
        SCOPED_TRACE(::testing::Message() << c.device << " cause " << static_cast<int>(c.cause));
        EXPECT_EQ(DiagnosePort(c.device, c.facts), c.cause);
    }
}

// What the user is told, from the device's owner, group and mode as a user meets them.
TEST(PortDiagnosis, TheAdviceNamesOnlyAGroupThatHelps) {
    struct Case {
        // Only a label for the trace; DiagnosePort below gets a fixed path, so the mode written
        // here has to agree by hand with the last fact.
        const char* device;  // owner:group mode
        PortFacts facts;
        PortCause cause;
        const char* named;   // the group the text names, "" for none
    };
    // The uucp and adm rows differ in nothing but the group name, yet uucp gives NoPermission and
    // adm OwnerOnly: joining an administrative group is not offered as a way to a serial port.
    // Being listed in wheel does not turn this into NeedsNewLogin either.
    const Case cases[] = {
        {"root:root 0600", {true, false, "root", false, false, false, false}, PortCause::OwnerOnly, ""},
        {"root:dialout 0660", {true, false, "dialout", false, false, false, true}, PortCause::NoPermission, "dialout"},
        {"root:uucp 0660", {true, false, "uucp", false, false, false, true}, PortCause::NoPermission, "uucp"},
        {"root:root 0660", {true, false, "root", false, false, false, true}, PortCause::OwnerOnly, ""},
        {"root:wheel 0660", {true, false, "wheel", true, false, false, true}, PortCause::OwnerOnly, ""},
        {"root:sudo 0660", {true, false, "sudo", false, false, false, true}, PortCause::OwnerOnly, ""},
        {"root:adm 0660", {true, false, "adm", false, false, false, true}, PortCause::OwnerOnly, ""},
        {"root:admin 0660", {true, false, "admin", false, false, false, true}, PortCause::OwnerOnly, ""},
        {"root:dialout 0600", {true, false, "dialout", false, false, false, false}, PortCause::OwnerOnly, ""},
        {"root:dialout 0660, listed, not in this session", {true, false, "dialout", true, false, false, true},
         PortCause::NeedsNewLogin, "dialout"},
    };
    TempFolder folder;
    const LanguageTexts texts(AppPaths{K230R_SOURCE_DIR, folder.path(), folder.path()}, {}, ChangeCheck::StatEachCall);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const PortCause cause = DiagnosePort("/dev/ttyUSB0", c.facts);
        EXPECT_EQ(cause, c.cause);
        const std::string text = PortCauseText(cause, "/dev/ttyUSB0", c.facts.group, texts);
        if (cause != PortCause::NeedsNewLogin) EXPECT_NE(text.find("/dev/ttyUSB0"), std::string::npos) << text;
        if (*c.named != '\0') {
            EXPECT_NE(text.find(std::string("group ") + c.named), std::string::npos) << text;
        } else {
            // With no group to join, the text must point to a udev rule instead. The search
            // includes the word "group" because a bare "root" or "adm" could turn up in ordinary
            // advice.
            EXPECT_EQ(text.find("usermod"), std::string::npos) << text;
            EXPECT_EQ(text.find("group " + c.facts.group), std::string::npos) << text;
            EXPECT_NE(text.find("udev"), std::string::npos) << text;
        }
    }
}

// Asks the running system, so it relies on /dev/null being open to everyone and on the first path
// not existing.
TEST(PortDiagnosis, TheSystemProbeLooksAtTheDevice) {
    SystemPortProbe probe;
    const PortFacts missing = probe.Probe("/dev/no-such-serial-port");
    EXPECT_FALSE(missing.exists);
    // A character device everyone may use, which nobody holds.
    const PortFacts null = probe.Probe("/dev/null");
    EXPECT_TRUE(null.exists);
    EXPECT_TRUE(null.readWrite);
    EXPECT_FALSE(null.busy);
    // Present, accessible and not busy leaves no specific cause, as in the last row of the first
    // table.
    EXPECT_EQ(DiagnosePort("/dev/null", null), PortCause::Unknown);
    // A file is no port.
    EXPECT_FALSE(probe.Probe("/etc/hostname").exists);
}

}  // namespace
}  // namespace k230r

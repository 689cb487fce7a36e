/*
 * Drives the opening, writing, purging and closing of the serial link against a simulated port and
 * checks what each call leaves behind. Inputs are fields of the link set before the call, since
 * the openers take no arguments. Results are read from several places that must agree: the
 * simulated port, CommHandle and AwaitingReply on the link, the CommHandle setup key, the log and
 * the notifier. Each case builds a new LinkWorld, so no open port, message or log line carries
 * over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_session.h"
#include "link_fixture.h"

namespace k230r {
namespace {

using radiosim::SimulatedRadioPort;

TEST(SerialLayer, OpenCommPortSetsUpTheProgrammingLine) {
    LinkWorld w;
    w.log.LogEnabled = true;
    // LogLines() is compared as a whole below, so this line must be gone after the open: opening
    // starts the log afresh.
    w.log.WriteLog("from the last session");
    w.link.CommOperation = 1;
    // The flags come out in the log in this order: {1, 0} gives 1 on the first line (digital
    // contacts) and 0 on the second (other data).
    w.link.CommObjectSelection = {1, 0};
    w.link.CommStep = 5;

    ASSERT_TRUE(w.link.OpenCommPort());
    EXPECT_EQ(w.simulatedPort.OpenedDevice(), "/dev/ttyUSB0");
    EXPECT_EQ(w.simulatedPort.Line(), (LineSettings{921600, 8, 0, 0, 26}));
    EXPECT_EQ(w.simulatedPort.Timeouts(), CommTimeouts::Uniform(std::chrono::milliseconds(300), std::chrono::milliseconds(300)));
    EXPECT_NE(w.link.CommHandle, 0);
    EXPECT_TRUE(w.link.AwaitingReply);
    EXPECT_EQ(w.link.CommStep, 0);
    EXPECT_EQ(w.SetupKey("CommHandle"), std::to_string(w.link.CommHandle));
    EXPECT_EQ(w.LogLines(), (std::vector<std::string>{"数字联系人：1:12:00:00", "其他数据：0:12:00:00", "打开串口:12:00:00",
                                                      "打开串口完毕:12:00:00", "设置串口:12:00:00", "设置串口完毕:12:00:00"}));
    EXPECT_TRUE(w.notifier.shown().empty());
}

TEST(SerialLayer, OpenCommPortFailuresShowOneMessage) {
    struct Case {
        const char* what;
        std::vector<std::string> devices;
        bool refuseLine;
        std::vector<std::string> log;
    };
    // The "open done" line is logged even when the device is missing, so it does not mean success.
    // The empty device list of the second case does not stop the open, which gets as far as the
    // line settings and then has to close the port again.
    const Case cases[] = {
        {"device missing", {"/dev/ttyUSB9"}, false, {"打开串口", "打开串口完毕"}},
        {"line refused", {}, true, {"打开串口", "打开串口完毕", "设置串口", "关闭串口"}},
    };
    for (const Case& c : cases) {
        LinkWorld w;
        w.log.LogEnabled = true;
        w.simulatedPort.devices = c.devices;
        w.simulatedPort.refuseLineSettings = c.refuseLine;
        w.link.CommOperation = 2;
        EXPECT_FALSE(w.link.OpenCommPort()) << c.what;
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"text 2002"}) << c.what;
        EXPECT_EQ(w.link.CommHandle, 0) << c.what;
        EXPECT_FALSE(w.simulatedPort.IsOpen()) << c.what;
        EXPECT_FALSE(w.link.AwaitingReply) << c.what;
        EXPECT_EQ(w.SetupKey("CommHandle"), "0") << c.what;
        std::vector<std::string> log;
        for (const std::string& line : w.LogLines()) {
            // The open also logs the selection lines. Only the port steps are kept, with the fixed
            // time cut off so that they compare with the bare texts of the case.
            if (line.find("打开串口") != std::string::npos || line.find("设置串口") != std::string::npos ||
                line.find("关闭串口") != std::string::npos) {
                log.push_back(line.substr(0, line.size() - std::string(":12:00:00").size()));
            }
        }
        EXPECT_EQ(log, c.log) << c.what;
    }
}

TEST(SerialLayer, OpenersRefuseOperationsOutsideTheirRangeSilently) {
    // A count of 0 opens shows that the operation is checked before the port is touched.
    for (const Integer operation : {0, 9, -1}) {
        LinkWorld w;
        w.link.CommOperation = operation;
        EXPECT_FALSE(w.link.OpenCommPort());
        EXPECT_EQ(w.simulatedPort.OpenCount(), 0);
    }
    for (const Integer operation : {0, 3}) {
        LinkWorld w;
        w.link.CommOperation = operation;
        // The record opener goes by CommOperation and the update opener by UpdateOperation, so
        // both get the bad value. Operation 3 is already out of range for these two.
        w.link.UpdateOperation = operation;
        EXPECT_FALSE(w.link.OpenRecordPort());
        EXPECT_FALSE(w.link.OpenUpdatePort());
        EXPECT_EQ(w.simulatedPort.OpenCount(), 0);
        EXPECT_TRUE(w.notifier.shown().empty());
    }
}

TEST(SerialLayer, CloseTwiceIsHarmless) {
    LinkWorld w;
    w.link.CommOperation = 1;
    ASSERT_TRUE(w.link.OpenCommPort());
    w.link.CloseComm();
    w.link.CloseComm();
    // The second close must not reach the port, so the count stays at 1.
    EXPECT_EQ(w.simulatedPort.CloseCount(), 1);
    EXPECT_EQ(w.link.CommHandle, 0);
    EXPECT_FALSE(w.link.AwaitingReply);
    EXPECT_EQ(w.SetupKey("CommHandle"), "0");
    // Nothing reaches a closed port.
    const std::vector<Byte> frame = {1, 2, 3};
    EXPECT_EQ(w.link.WriteComm(frame), 0u);
    EXPECT_FALSE(w.link.SetCommTimeout(1, 1));
    EXPECT_FALSE(w.link.SetCommPort(9600, 8, 0, 0, 26));
    w.link.PurgeCommPort(true, true);
    EXPECT_EQ(w.simulatedPort.PurgeCount(), 0);
}

TEST(SerialLayer, PurgeAndWriteNeedSomethingToDo) {
    LinkWorld w;
    w.link.CommOperation = 1;
    ASSERT_TRUE(w.link.OpenCommPort());
    w.link.PurgeCommPort(false, false);
    EXPECT_EQ(w.simulatedPort.PurgeCount(), 0);
    w.link.PurgeCommPort(true, false);
    EXPECT_EQ(w.simulatedPort.PurgeCount(), 1);
    // The port is open here, so the 0 comes from the empty frame and not from a missing handle.
    EXPECT_EQ(w.link.WriteComm({}), 0u);
}

TEST(SerialLayer, OpenUpdatePortTakesTheBaudText) {
    struct Case {
        const char* text;
        Long baud;  // 0: the open fails
    };
    // Blanks around the number are accepted. "96OO" ends in two letters O and must fail as a whole
    // instead of opening at 96, and "99999999" fails although it is a number.
    const Case cases[] = {
        {"115200", 115200}, {"28800", 28800}, {"9600", 9600}, {" 921600 ", 921600}, {"", 0},
        {"fast", 0},        {"-9600", 0},     {"0", 0},       {"96OO", 0},          {"99999999", 0},
    };
    for (const Case& c : cases) {
        LinkWorld w;
        w.link.UpdateOperation = 2;
        // Values left from an earlier update. The open resets them to -1 and 0 even when it fails,
        // which is why they are checked before the branch on the result.
        w.link.UpdatePageIndex = 12;
        w.link.ShownPercent = 40;
        w.link.ToolComPort = "/dev/ttyACM0";
        w.link.ToolBaudText = c.text;
        const bool opened = w.link.OpenUpdatePort();
        EXPECT_EQ(opened, c.baud != 0) << c.text;
        EXPECT_EQ(w.link.UpdatePageIndex, -1);
        EXPECT_EQ(w.link.ShownPercent, 0);
        if (opened) {
            EXPECT_EQ(w.simulatedPort.OpenedDevice(), "/dev/ttyACM0");
            EXPECT_EQ(w.simulatedPort.Line(), (LineSettings{c.baud, 8, 0, 0, 26})) << c.text;
            EXPECT_TRUE(w.link.AwaitingReply);
            EXPECT_EQ(w.SetupKey("CommHandle"), std::to_string(w.link.CommHandle));
            EXPECT_TRUE(w.notifier.shown().empty());
        } else {
            EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Open Comport Failed."}) << c.text;
            EXPECT_FALSE(w.simulatedPort.IsOpen());
            EXPECT_EQ(w.link.CommHandle, 0);
        }
    }
}

TEST(SerialLayer, OpenRecordPortTellsTheSideToolsLanguage) {
    struct Case {
        Integer languageId;
        const char* message;
    };
    const Case cases[] = {{1, "Cannot Open Communication Port."}, {2, "不能打开通信端口！"}, {4, "Cannot Open Communication Port."}};
    for (const Case& c : cases) {
        LinkWorld w;
        // Only ttyUSB0 exists while the tool asks for ttyUSB3, so the open fails and the message
        // can be checked. Language 4 gets the same English text as 1.
        w.simulatedPort.devices = {"/dev/ttyUSB0"};
        w.link.CommOperation = 1;
        w.link.LanguageId = c.languageId;
        w.link.ToolComPort = "/dev/ttyUSB3";
        EXPECT_FALSE(w.link.OpenRecordPort());
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{c.message});
    }

    LinkWorld w;
    w.log.LogEnabled = true;
    w.log.WriteLog("old");
    w.link.CommOperation = 1;
    w.link.ToolComPort = "/dev/ttyUSB1";
    ASSERT_TRUE(w.link.OpenRecordPort());
    EXPECT_EQ(w.simulatedPort.Line(), (LineSettings{921600, 8, 0, 0, 26}));
    // Unlike OpenCommPort, this opener clears the log without writing lines of its own.
    EXPECT_EQ(w.log.LogCount(), 0u);
    // The side protocols set time-outs and the loop flag per frame; the handle is not mirrored.
    EXPECT_FALSE(w.link.AwaitingReply);
    EXPECT_EQ(w.SetupKey("CommHandle"), "<none>");
}

}  // namespace
}  // namespace k230r

/*
 * Follows serial ports from the system's listing to the user's choice: sixteen slots, a combo box,
 * the port dialog, the order in which ports are offered, and a listing made ahead on another
 * thread. The fakes replace the enumerator and the combo, and a test plays plugging and unplugging
 * by changing the fake's list between calls on the same discovery object. Settings and by-id links
 * are real files in temporary folders. Steps within a test build on each other, since the slots,
 * combo and dialog keep their state from one call to the next.
 */
#include "link/port_discovery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/profile_ini.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

class FakePorts final : public PortEnumerator {
public:
    // Changed by the tests while a PortDiscovery already refers to this object; the next ListPorts
    // returns the new list.
    std::vector<PortInfo> ports;
    std::vector<PortInfo> ListPorts() override { return ports; }
};

class FakeCombo final : public PortCombo {
public:
    std::vector<std::pair<std::string, std::string>> items;  // text, device
    // Counts Clear calls, which tells a combo left alone from one refilled with the same items.
    int rebuilds = 0;
    bool enabled = true;
    std::size_t ListCount() const override { return items.size(); }
    // at() throws for an index past the end, so a caller that ignores ListCount fails the test.
    std::string ItemDevice(std::size_t index) const override { return items.at(index).second; }
    void Clear() override {
        items.clear();
        ++rebuilds;
    }
    void AddItem(const std::string& text, const std::string& device) override { items.emplace_back(text, device); }
    void SetEnabled(bool on) override { enabled = on; }
};

const PortInfo kUsb0{"/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller"};
// Without a description, the shown text is the device path alone.
const PortInfo kAcm3{"/dev/ttyACM3", ""};
const PortInfo kUsb1{"/dev/ttyUSB1", "FT232R USB UART"};

TEST(PortDiscovery, KeepsTheSystemsOrderInSixteenSlots) {
    FakePorts system;
    system.ports = {kAcm3, {"", "no device"}, kUsb0};
    // Twenty more ports make 22 with a device name, more than the slots hold. The nameless entry
    // takes no slot, so ttyS0 lands in slot 2 and ttyS13 in slot 15, the last.
    for (int i = 0; i < 20; ++i) system.ports.push_back({"/dev/ttyS" + std::to_string(i), ""});
    PortDiscovery discovery(system);
    discovery.GetComPortNames();
    EXPECT_EQ(discovery.ComPortNames[0], kAcm3);
    EXPECT_EQ(discovery.ComPortNames[1], kUsb0);
    EXPECT_EQ(discovery.ComPortNames[15].device, "/dev/ttyS13");
    EXPECT_EQ(discovery.Ports().size(), 16u);

    system.ports = {kUsb0};
    discovery.GetComPortNames();
    EXPECT_EQ(discovery.Ports(), std::vector<PortInfo>{kUsb0});
    // Slot 1 held kUsb0 after the first listing; a shorter list must blank the slots it no longer
    // fills.
    EXPECT_EQ(discovery.ComPortNames[1].device, "");
}

TEST(PortDiscovery, FillsAComboOnlyWhenThePortsChanged) {
    FakePorts system;
    system.ports = {kAcm3, kUsb0};
    PortDiscovery discovery(system);
    FakeCombo combo;

    // A refill returns the device of the first port, for the caller to select.
    EXPECT_EQ(discovery.FillComPortList(combo), "/dev/ttyACM3");
    EXPECT_EQ(combo.items, (std::vector<std::pair<std::string, std::string>>{
                               {"/dev/ttyACM3", "/dev/ttyACM3"},
                               {"/dev/ttyUSB0  (CP2102 USB to UART Bridge Controller)", "/dev/ttyUSB0"}}));
    EXPECT_TRUE(combo.enabled);

    EXPECT_EQ(discovery.FillComPortList(combo), "");  // same ports: left alone
    EXPECT_EQ(combo.rebuilds, 1);

    // One cable swapped for another: same count, other device.
    system.ports = {kAcm3, kUsb1};
    // Comparing counts alone would miss this swap and leave the unplugged ttyUSB0 in the combo.
    EXPECT_EQ(discovery.FillComPortList(combo), "/dev/ttyACM3");
    EXPECT_EQ(combo.ItemDevice(1), "/dev/ttyUSB1");

    system.ports = {};
    // An empty result also comes from an unchanged list, so the item count below is what shows
    // that the combo was emptied.
    EXPECT_EQ(discovery.FillComPortList(combo), "");
    EXPECT_EQ(combo.ListCount(), 0u);
}

TEST(PortDiscovery, ExistenceAndFirstPort) {
    FakePorts system;
    PortDiscovery discovery(system);
    EXPECT_EQ(discovery.GetFirstComPort(), "");
    EXPECT_FALSE(discovery.IsComPortExist("/dev/ttyUSB0"));
    system.ports = {{"", "broken"}, kAcm3};
    // GetComPortNames is not called in this test, so both questions have to list the ports
    // themselves to notice the change.
    EXPECT_EQ(discovery.GetFirstComPort(), "/dev/ttyACM3");
    EXPECT_TRUE(discovery.IsComPortExist("/dev/ttyACM3"));
    EXPECT_FALSE(discovery.IsComPortExist("/dev/ttyUSB0"));
    // The list does hold an entry with an empty device; an empty name must still not count as an
    // existing port.
    EXPECT_FALSE(discovery.IsComPortExist(""));
}

TEST(ComPortDialog, SelectsRefreshesAndStores) {
    TempFolder folder;
    // Not created here, so the first successful Ok has to bring the file into being.
    const auto setup = folder.path() / "language" / "mysetup.ini";
    FakePorts system;
    system.ports = {kAcm3, kUsb0};
    PortDiscovery discovery(system);
    // The dialog works on this variable itself: Load selects its port, and Ok writes the new
    // choice back into it.
    std::string comPort = "/dev/ttyUSB0";
    ComPortDialogModel dialog(discovery, comPort, setup);

    dialog.Load();
    EXPECT_EQ(dialog.Entries(), (std::vector<PortInfo>{kAcm3, kUsb0}));
    EXPECT_EQ(dialog.Selected(), 1);

    // The user picks another port; a refresh with the same ports keeps the choice.
    dialog.Select(0);
    EXPECT_FALSE(dialog.Refresh());
    EXPECT_EQ(dialog.Selected(), 0);

    // The configured port is unplugged: the list follows and nothing is selected.
    system.ports = {kAcm3};
    EXPECT_TRUE(dialog.Refresh());
    EXPECT_EQ(dialog.Entries(), std::vector<PortInfo>{kAcm3});
    // The user's pick, ttyACM3, is still listed at index 0, yet it is dropped: a changed list
    // selects the configured port again, and ttyUSB0 is gone.
    EXPECT_EQ(dialog.Selected(), -1);

    // OK with nothing selected or typed: the port and the settings file stay as they were.
    EXPECT_EQ(dialog.Ok(), ComPortDialogModel::OkResult::NothingChosen);
    EXPECT_EQ(comPort, "/dev/ttyUSB0");
    EXPECT_FALSE(std::filesystem::exists(setup));

    dialog.Select(0);
    EXPECT_EQ(dialog.Ok(), ComPortDialogModel::OkResult::Stored);
    EXPECT_EQ(comPort, "/dev/ttyACM3");
    // The variable and the settings file must change together, or the next start would use another
    // port than this session.
    EXPECT_EQ(GetProfileString(setup, "language", "comPort", ""), "/dev/ttyACM3");

    // A typed path wins over the selection; one that is no absolute path changes nothing.
    for (const char* bad : {"ttyUSB5", "COM3", "/dev/tty\nUSB5"}) {
        // Index 0 is still selected here, so a refused path must not fall back to the selection.
        // The third one begins with a slash but holds a line break, which would split the line in
        // the settings file.
        dialog.SetTypedPath(bad);
        EXPECT_EQ(dialog.Ok(), ComPortDialogModel::OkResult::NotADevicePath) << bad;
    }
    EXPECT_EQ(comPort, "/dev/ttyACM3");
    // This path is not in the list, so a typed port is stored without having been found by the
    // enumerator.
    dialog.SetTypedPath("/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0");
    EXPECT_EQ(dialog.Ok(), ComPortDialogModel::OkResult::Stored);
    EXPECT_EQ(comPort, "/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0");
    EXPECT_EQ(GetProfileString(setup, "language", "comPort", ""), comPort);

    // The list has one entry; an index beyond it clears the selection instead of keeping the old
    // one.
    dialog.Select(5);
    EXPECT_EQ(dialog.Selected(), -1);
}

std::vector<std::string> Devices(const std::vector<PortInfo>& ports) {
    std::vector<std::string> devices;
    for (const PortInfo& port : ports) devices.push_back(port.device);
    return devices;
}

TEST(RadioPorts, UsbAdaptersFirstAndTheConfiguredPortShown) {
    struct Case {
        const char* name;
        std::vector<std::string> system;
        std::string configured;
        std::vector<std::string> offered;
    };
    // The adapters are moved forward, not sorted: ttyUSB1 stays ahead of ttyUSB0 because the
    // system named it first. The configured-port rows depend on the machine, as /dev/ptmx must
    // exist to be appended and /dev/ttyUSB7 must not.
    const Case cases[] = {
        {"built-in UARTs after the adapters, each group in the system's order",
         {"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyS1", "/dev/ttyACM0", "/dev/ttyUSB0"},
         "",
         {"/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyS1"}},
        {"a configured pseudo-terminal the system does not list",
         {"/dev/ttyS0", "/dev/ttyUSB0"},
         "/dev/ptmx",
         {"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ptmx"}},
        {"a configured port listed is not repeated", {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyS0", {"/dev/ttyUSB0", "/dev/ttyS0"}},
        {"a configured port that is gone is not offered", {"/dev/ttyS0"}, "/dev/ttyUSB7", {"/dev/ttyS0"}},
        {"nothing at all", {}, "", {}},
    };
    TempFolder noById;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePorts system;
        for (const std::string& device : c.system) system.ports.push_back({device, ""});
        // The by-id folder is never created, as on a machine without such links, and the listing
        // has to cope with that.
        WithConfiguredPort offered(system, c.configured, noById.path() / "by-id");
        EXPECT_EQ(Devices(offered.ListPorts()), c.offered);
    }
}

TEST(RadioPorts, ByIdNamesShowBesideTheDevice) {
    TempFolder folder;
    namespace fs = std::filesystem;
    fs::create_directories(folder.path() / "by-id");
    std::ofstream(folder.path() / "ttyUSB0").put('x');
    fs::create_symlink(folder.path() / "ttyUSB0", folder.path() / "by-id" / "usb-FTDI_FT232R_USB_UART_A1-if00-port0");
    // A link whose target is gone cannot be resolved; it must be passed over without spoiling the
    // listing.
    fs::create_symlink(folder.path() / "gone", folder.path() / "by-id" / "usb-dangling");
    // The temporary folder may itself lie behind a symlink, so the device is listed under its
    // resolved path, the one its by-id link leads to.
    const std::string device = fs::canonical(folder.path() / "ttyUSB0").string();
    FakePorts system;
    system.ports = {{device, "FT232R USB UART"}, {"/dev/ttyS0", ""}};
    const std::string none;
    WithConfiguredPort offered(system, none, folder.path() / "by-id");
    const auto ports = offered.ListPorts();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].description, "usb-FTDI_FT232R_USB_UART_A1-if00-port0, FT232R USB UART");
    EXPECT_EQ(PortDisplayText(ports[1]), "/dev/ttyS0");
}

TEST(RadioPorts, AFirstRunTakesTheOnlyUsbAdapter) {
    const auto devices = [](std::initializer_list<const char*> names) {
        std::vector<PortInfo> ports;
        for (const char* name : names) ports.push_back({name, ""});
        return ports;
    };
    // Built-in UARTs do not count, so one adapter among them is still a clear choice. Two
    // adapters, or none, give an empty name and leave the choice to the user.
    EXPECT_EQ(FirstRunPort(devices({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS1"})), "/dev/ttyUSB0");
    EXPECT_EQ(FirstRunPort(devices({"/dev/ttyACM2"})), "/dev/ttyACM2");
    EXPECT_EQ(FirstRunPort(devices({"/dev/ttyS0"})), "");
    EXPECT_EQ(FirstRunPort(devices({"/dev/ttyUSB0", "/dev/ttyACM0"})), "");
    EXPECT_EQ(FirstRunPort({}), "");
}

// Each listing names its turn and the thread that made it.
class CountingPorts final : public PortEnumerator {
public:
    // A plain int changed on either thread, so listings must not overlap and the test reads it
    // only after the last object is gone.
    int lists = 0;
    std::vector<PortInfo> ListPorts() override {
        ++lists;
        const bool here = std::this_thread::get_id() == caller;
        return {{"/dev/ttyUSB" + std::to_string(lists), here ? "listed when asked" : "listed ahead"}};
    }
    // Taken when the object is built, which makes the test's own thread the one that counts as
    // "here".
    std::thread::id caller = std::this_thread::get_id();
};

TEST(RadioPorts, PortsListedAheadServeTheFirstAskOnly) {
    CountingPorts system;
    {
        PortsListedAhead ports(system, true);
        ports.ListAhead();  // already under way: no second listing
        EXPECT_EQ(ports.ListPorts(), (std::vector<PortInfo>{{"/dev/ttyUSB1", "listed ahead"}}));
        // The listing made ahead is used up by the first ask; serving it again would hide ports
        // plugged in since.
        EXPECT_EQ(ports.ListPorts(), (std::vector<PortInfo>{{"/dev/ttyUSB2", "listed when asked"}}));
    }
    {
        // Without the flag nothing runs ahead, so the third listing happens on the asking thread.
        PortsListedAhead ports(system);
        EXPECT_EQ(ports.ListPorts(), (std::vector<PortInfo>{{"/dev/ttyUSB3", "listed when asked"}}));
    }
    {
        PortsListedAhead ports(system, true);  // never asked: the listing is waited for on the way out
    }
    // Two listings in the first block, one in the second and one in the third. The last counts
    // only because the destructor waits for it.
    EXPECT_EQ(system.lists, 4);
}

}  // namespace
}  // namespace k230r

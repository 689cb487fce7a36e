// Which serial ports exist, the port lists of the windows, and the choice of the programming
// port (the COM-port dialog without its window).
//
// A port is named by its device path (/dev/ttyUSB0); the settings key "comPort" keeps that path.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace k230r {

struct PortInfo {
    std::string device;       // "/dev/ttyUSB0"
    std::string description;  // what the system says about it, "" when nothing
    bool operator==(const PortInfo&) const = default;
};

// The system's serial ports in the order it lists them (the program passes QSerialPortInfo).
class PortEnumerator {
public:
    virtual ~PortEnumerator() = default;
    virtual std::vector<PortInfo> ListPorts() = 0;
};

// The ports as the windows offer them for the radio's cable. USB serial adapters (/dev/ttyUSB*,
// /dev/ttyACM*) come first, the other ports after them, each group in the system's order; a port
// with a name under /dev/serial/by-id shows that name beside its description. The configured port
// is offered even when the system does not list it, as long as it exists as a character device:
// a /dev/serial/by-id link, a pseudo-terminal (the simulated radio's), a port of a driver the
// system's list leaves out. Only a configured port that is gone is missing from the list.
// The system's ports, listed once ahead in the background for a start that will ask for them (a
// first run chooses its port from the list): the system takes its time to list them, and the
// window is built meanwhile. The first ListPorts after ListAhead gives that list; every other
// call lists them anew.
class PortsListedAhead final : public PortEnumerator {
public:
    // Lists ahead at once when `listAhead` says so.
    explicit PortsListedAhead(PortEnumerator& system, bool listAhead = false) : system_(system) {
        if (listAhead) ListAhead();
    }
    ~PortsListedAhead() override;
    PortsListedAhead(const PortsListedAhead&) = delete;
    PortsListedAhead& operator=(const PortsListedAhead&) = delete;

    void ListAhead();
    std::vector<PortInfo> ListPorts() override;

private:
    PortEnumerator& system_;
    std::future<std::vector<PortInfo>> ahead_;
};

class WithConfiguredPort final : public PortEnumerator {
public:
    static constexpr const char* kSerialById = "/dev/serial/by-id";

    WithConfiguredPort(PortEnumerator& system, const std::string& configured,
                       std::filesystem::path serialById = kSerialById)
        : system_(system), configured_(configured), serialById_(std::move(serialById)) {}
    std::vector<PortInfo> ListPorts() override;

private:
    PortEnumerator& system_;
    const std::string& configured_;
    std::filesystem::path serialById_;
};

// True for a USB serial adapter's device (/dev/ttyUSB*, /dev/ttyACM*), the kind a radio's
// programming cable is; the built-in UARTs (/dev/ttyS*) never are.
bool IsUsbSerialDevice(std::string_view device);

// The links of a folder like /dev/serial/by-id: the device each names (links followed) and the
// link's own name. Empty when the folder is not there.
std::vector<std::pair<std::string, std::string>> SerialByIdNames(const std::filesystem::path& folder);

// The port a first run chooses, with no port configured yet: the USB serial adapter when exactly
// one is present, else none ("").
std::string FirstRunPort(const std::vector<PortInfo>& ports);

// True for a path that names a character device (after following links).
bool IsCharacterDevice(const std::string& path);

// A combo box of ports as the windows show it: each item a text and the device it stands for.
class PortCombo {
public:
    virtual ~PortCombo() = default;
    virtual std::size_t ListCount() const = 0;
    virtual std::string ItemDevice(std::size_t index) const = 0;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& text, const std::string& device) = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// "device  (description)", or the device alone.
std::string PortDisplayText(const PortInfo& port);

class PortDiscovery {
public:
    static constexpr std::size_t kPortSlots = 16;

    explicit PortDiscovery(PortEnumerator& enumerator) : enumerator_(enumerator) {}

    // The ports found by the last GetComPortNames, from slot 0 without gaps; an empty device
    // marks a free slot. Ports beyond the sixteenth are dropped.
    std::array<PortInfo, kPortSlots> ComPortNames{};

    void GetComPortNames();
    // The ports of ComPortNames, in slot order.
    std::vector<PortInfo> Ports() const;

    // Refreshes the combo from a fresh GetComPortNames and returns the first device put in it;
    // "" when the combo already held exactly these ports (it is left as it is) or none exists.
    std::string FillComPortList(PortCombo& combo);

    bool IsComPortExist(std::string_view device);
    // The first port present; "" when none.
    std::string GetFirstComPort();

private:
    PortEnumerator& enumerator_;
};

// The COM-port dialog's rules: the list of ports, the selection, the refresh every three
// seconds and what OK stores.
class ComPortDialogModel {
public:
    static constexpr int kRefreshIntervalMs = 3000;

    // comPort: the programming port (LinkSession::ComPort); setupFile: mysetup.ini.
    ComPortDialogModel(PortDiscovery& discovery, std::string& comPort, std::filesystem::path setupFile);

    // Fills the list and selects the configured port when it is listed.
    void Load();
    // The timer: refreshes the list when the ports changed, selecting the configured port again.
    // True when the list changed.
    bool Refresh();
    // What OK did.
    enum class OkResult { Stored, NothingChosen, NotADevicePath };
    // Stores the typed device path when one is typed, else the selected port, as the programming
    // port (and in the settings file when there is one). With nothing typed or selected, or a
    // typed text that is no absolute path, nothing changes.
    OkResult Ok();
    // A device path the user typed ("" when none): a port the system does not list.
    void SetTypedPath(std::string path) { typed_ = std::move(path); }
    const std::string& TypedPath() const { return typed_; }

    const std::vector<PortInfo>& Entries() const { return entries_; }
    // -1 when nothing is selected.
    int Selected() const { return selected_; }
    // An index outside the list clears the selection.
    void Select(int index);

private:
    void Fill();

    PortDiscovery& discovery_;
    std::string& comPort_;
    std::filesystem::path setupFile_;
    std::vector<PortInfo> entries_;
    int selected_ = -1;
    std::string typed_;
};

}  // namespace k230r

/*
 * Lists the serial ports, orders and names them for the windows, and stores the port the user
 * picks. The enumerators wrap another one: PortsListedAhead can hold one list fetched in the
 * background, and WithConfiguredPort adds the configured device, puts USB adapters first and
 * attaches by-id names. PortDiscovery copies a list into its slots, from which Ports, the combo
 * and the dialog model read, so GetComPortNames has to run before Ports shows anything.
 */
#include "link/port_discovery.h"

#include <algorithm>

#include "core/platform/profile_ini.h"

namespace k230r {

bool IsCharacterDevice(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_character_file(path, ec);
}

bool IsUsbSerialDevice(std::string_view device) {
    return device.starts_with("/dev/ttyUSB") || device.starts_with("/dev/ttyACM");
}

std::vector<std::pair<std::string, std::string>> SerialByIdNames(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        // A link to ../../ttyUSB0 becomes /dev/ttyUSB0, comparable with a listed device; a
        // dangling link fails here and is left out.
        const std::filesystem::path target = std::filesystem::canonical(it->path(), linkError);
        if (!linkError) names.emplace_back(target.string(), it->path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

PortsListedAhead::~PortsListedAhead() {
    // The background task uses this object, so it must finish before the members go. wait does not
    // rethrow what the task threw.
    if (ahead_.valid()) ahead_.wait();
}

void PortsListedAhead::ListAhead() {
    if (!ahead_.valid()) ahead_ = std::async(std::launch::async, [this] { return system_.ListPorts(); });
}

std::vector<PortInfo> PortsListedAhead::ListPorts() {
    // get waits for the list if need be and leaves ahead_ invalid, so the next call lists anew and
    // ListAhead may start again.
    if (ahead_.valid()) return ahead_.get();
    return system_.ListPorts();
}

std::vector<PortInfo> WithConfiguredPort::ListPorts() {
    std::vector<PortInfo> ports = system_.ListPorts();
    const bool listed = std::ranges::any_of(ports, [&](const PortInfo& port) { return port.device == configured_; });
    if (!listed && IsCharacterDevice(configured_)) ports.push_back({configured_, ""});
    // ttyS0, ttyUSB1, ttyACM0 become ttyUSB1, ttyACM0, ttyS0. A configured by-id link lacks the
    // prefix and stays among the other ports.
    std::stable_partition(ports.begin(), ports.end(), [](const PortInfo& port) { return IsUsbSerialDevice(port.device); });
    const auto byId = SerialByIdNames(serialById_);
    for (PortInfo& port : ports) {
        for (const auto& [device, name] : byId) {
            if (device != port.device) continue;
            // Names are put in front one after the other: links a and b on a port described as X
            // give "b, a, X".
            port.description = port.description.empty() ? name : name + ", " + port.description;
        }
    }
    return ports;
}

std::string FirstRunPort(const std::vector<PortInfo>& ports) {
    std::string found;
    for (const PortInfo& port : ports) {
        if (!IsUsbSerialDevice(port.device)) continue;
        if (!found.empty()) return {};
        found = port.device;
    }
    return found;
}

std::string PortDisplayText(const PortInfo& port) {
    if (port.description.empty()) return port.device;
    return port.device + "  (" + port.description + ")";
}

void PortDiscovery::GetComPortNames() {
    // Clears slots that a shorter list would otherwise leave filled with old ports.
    ComPortNames.fill({});
    std::size_t slot = 0;
    for (PortInfo& port : enumerator_.ListPorts()) {
        if (slot == kPortSlots) break;
        if (port.device.empty()) continue;
        ComPortNames[slot++] = std::move(port);
    }
}

std::vector<PortInfo> PortDiscovery::Ports() const {
    std::vector<PortInfo> ports;
    for (const PortInfo& port : ComPortNames) {
        if (!port.device.empty()) ports.push_back(port);
    }
    return ports;
}

std::string PortDiscovery::FillComPortList(PortCombo& combo) {
    GetComPortNames();
    const std::vector<PortInfo> ports = Ports();
    // The devices themselves are compared, not only their count, so that one cable swapped for
    // another between two refreshes does not leave a port listed that is gone.
    bool same = combo.ListCount() == ports.size();
    for (std::size_t i = 0; same && i < ports.size(); ++i) same = combo.ItemDevice(i) == ports[i].device;
    if (same) return {};
    combo.SetEnabled(false);
    combo.Clear();
    for (const PortInfo& port : ports) combo.AddItem(PortDisplayText(port), port.device);
    combo.SetEnabled(true);
    return ports.empty() ? std::string() : ports.front().device;
}

bool PortDiscovery::IsComPortExist(std::string_view device) {
    if (device.empty()) return false;
    // Asks the enumerator directly, past the sixteen slots, and leaves ComPortNames as it is.
    const std::vector<PortInfo> ports = enumerator_.ListPorts();
    return std::ranges::any_of(ports, [&](const PortInfo& port) { return port.device == device; });
}

std::string PortDiscovery::GetFirstComPort() {
    for (const PortInfo& port : enumerator_.ListPorts()) {
        if (!port.device.empty()) return port.device;
    }
    return {};
}

ComPortDialogModel::ComPortDialogModel(PortDiscovery& discovery, std::string& comPort, std::filesystem::path setupFile)
    : discovery_(discovery), comPort_(comPort), setupFile_(std::move(setupFile)) {}

void ComPortDialogModel::Fill() {
    entries_ = discovery_.Ports();
    selected_ = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!comPort_.empty() && entries_[i].device == comPort_) selected_ = static_cast<int>(i);
    }
}

void ComPortDialogModel::Load() {
    discovery_.GetComPortNames();
    Fill();
}

bool ComPortDialogModel::Refresh() {
    discovery_.GetComPortNames();
    // Descriptions count as well as devices. While nothing changed, the user's selection stays;
    // after a change Fill goes back to the configured port.
    if (discovery_.Ports() == entries_) return false;
    Fill();
    return true;
}

void ComPortDialogModel::Select(int index) {
    // Ok indexes entries_ with selected_, so no index outside the list may be kept.
    selected_ = index >= 0 && static_cast<std::size_t>(index) < entries_.size() ? index : -1;
}

ComPortDialogModel::OkResult ComPortDialogModel::Ok() {
    std::string chosen;
    if (!typed_.empty()) {
        // A path of the user's own: absolute, one line, nothing the settings file could not keep.
        const bool plain = std::ranges::none_of(typed_, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        if (typed_.front() != '/' || !plain) return OkResult::NotADevicePath;
        chosen = typed_;
    } else if (selected_ >= 0) {
        chosen = entries_[static_cast<std::size_t>(selected_)].device;
    } else {
        return OkResult::NothingChosen;
    }
    // comPort_ refers to the caller's string, so the new port holds at once, even without a
    // settings file.
    comPort_ = chosen;
    if (!setupFile_.empty()) WriteProfileString(setupFile_, "language", "comPort", comPort_);
    return OkResult::Stored;
}

}  // namespace k230r

// Why a serial port did not open, and what the user can do about it. The port layer only learns
// that the open failed; a look at the device (does it exist, may this user read and write it,
// which group owns it, is the user in that group in the database and in this login session, does
// another program hold it) names the cause.
#pragma once

#include <string>
#include <string_view>

#include "core/text/lang_text.h"

namespace k230r {

// What the system says about a device.
struct PortFacts {
    bool exists = false;            // a character device at the path (links followed)
    bool readWrite = false;         // this process may open it for reading and writing
    std::string group;              // the group owning the device, "" when unknown
    bool userListedInGroup = false; // the group database lists the user in that group
    bool sessionInGroup = false;    // this login session carries the group already
    bool busy = false;              // another program holds the device (exclusive or locked)
    bool groupReadWrite = false;    // the device's mode lets its group read and write it
};

class PortProbe {
public:
    virtual ~PortProbe() = default;
    virtual PortFacts Probe(const std::string& device) = 0;
};

// The probe of this system: stat, access, the group and user databases, the process's groups,
// and a non-blocking open and lock of the device.
class SystemPortProbe final : public PortProbe {
public:
    PortFacts Probe(const std::string& device) override;
};

// NoPermission names a group to join; OwnerOnly is a device no group may use (or only a group
// that grants far more than a serial port, such as root or sudo), which an administrator opens up.
enum class PortCause { Unknown, NoPortChosen, Missing, NoPermission, NeedsNewLogin, Busy, OwnerOnly };

// Groups whose members may administer the system: never advised for a serial port.
bool IsPrivilegedGroup(std::string_view group);

PortCause DiagnosePort(const std::string& device, const PortFacts& facts);

// The cause with its fix, in the user's language; "" when the cause is unknown. The texts name
// the device (%1), its group (%2) and the menu entry that chooses the port (%3).
std::string PortCauseText(PortCause cause, const std::string& device, const std::string& group,
                          const LanguageTexts& texts);

// The cause of a failed open of `device`, as a text to add to the opener's own; "" when no probe
// is given or the cause is unknown.
std::string ExplainPortFailure(const std::string& device, PortProbe* probe, const LanguageTexts& texts);

}  // namespace k230r

/*
 * Finds out why a serial port would not open and words it for the user. ExplainPortFailure drives
 * the chain: Probe collects facts from the system without judging them, DiagnosePort picks one
 * cause from them, and PortCauseText turns the cause into a text with its placeholders filled.
 * Nothing is kept between calls.
 */
#include "link/port_diagnosis.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/text/menu_caption.h"

namespace k230r {

namespace {

// The search resumes after the inserted text, so a replacement that holds the placeholder itself
// is neither replaced again nor loops forever.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

PortFacts SystemPortProbe::Probe(const std::string& device) {
    PortFacts facts;
    struct stat st {};
    // All facts stay false here, which DiagnosePort reads as Missing for a path that is not empty.
    if (device.empty() || ::stat(device.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return facts;
    facts.exists = true;
    facts.readWrite = ::access(device.c_str(), R_OK | W_OK) == 0;
    facts.groupReadWrite = (st.st_mode & S_IRGRP) != 0 && (st.st_mode & S_IWGRP) != 0;
    if (const group* g = ::getgrgid(st.st_gid)) facts.group = g->gr_name;
    // Called with size 0, getgroups only returns the count; a failure (-1) gives an empty list.
    std::vector<gid_t> session(static_cast<std::size_t>(std::max(0, ::getgroups(0, nullptr))));
    const int count = ::getgroups(static_cast<int>(session.size()), session.data());
    for (int i = 0; i < count; ++i) facts.sessionInGroup = facts.sessionInGroup || session[static_cast<std::size_t>(i)] == st.st_gid;
    // getgroups need not include the effective group, so it is compared on its own.
    facts.sessionInGroup = facts.sessionInGroup || ::getegid() == st.st_gid;
    if (const passwd* user = ::getpwuid(::getuid())) {
        int n = 64;
        std::vector<gid_t> listed(static_cast<std::size_t>(n));
        // When 64 entries are too few, n comes back as the number needed, say 70, and the second
        // call fills a list of that size.
        if (::getgrouplist(user->pw_name, user->pw_gid, listed.data(), &n) < 0 && n > 64) {
            listed.resize(static_cast<std::size_t>(n));
            ::getgrouplist(user->pw_name, user->pw_gid, listed.data(), &n);
        }
        for (int i = 0; i < n && i < static_cast<int>(listed.size()); ++i) {
            facts.userListedInGroup = facts.userListedInGroup || listed[static_cast<std::size_t>(i)] == st.st_gid;
        }
    }
    if (facts.readWrite) {
        // O_NOCTTY keeps the port from becoming the controlling terminal, and O_NONBLOCK keeps the
        // open from waiting for a carrier.
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            facts.busy = errno == EBUSY;
        } else {
            // The lock is advisory: it meets only programs that use flock too. Closing fd gives it
            // up again.
            facts.busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);
        }
    }
    return facts;
}

bool IsPrivilegedGroup(std::string_view group) {
    for (const std::string_view privileged : {"root", "wheel", "sudo", "adm", "admin"}) {
        if (group == privileged) return true;
    }
    return false;
}

PortCause DiagnosePort(const std::string& device, const PortFacts& facts) {
    if (device.empty()) return PortCause::NoPortChosen;
    if (!facts.exists) return PortCause::Missing;
    if (!facts.readWrite) {
        // Joining the group helps only when the group may use the device, and is advised only
        // for a group that grants nothing more.
        const bool groupHelps = facts.groupReadWrite && !facts.group.empty() && !IsPrivilegedGroup(facts.group);
        if (!groupHelps) return PortCause::OwnerOnly;
        // With a usable group such as dialout, a user listed in it whose session lacks it gets
        // NeedsNewLogin; a user not listed gets NoPermission.
        return facts.userListedInGroup && !facts.sessionInGroup ? PortCause::NeedsNewLogin : PortCause::NoPermission;
    }
    if (facts.busy) return PortCause::Busy;
    return PortCause::Unknown;
}

std::string PortCauseText(PortCause cause, const std::string& device, const std::string& group,
                          const LanguageTexts& texts) {
    long id = 0;
    switch (cause) {
        case PortCause::NoPortChosen: id = 2020; break;
        case PortCause::Missing: id = 2021; break;
        case PortCause::NoPermission: id = 2022; break;
        case PortCause::NeedsNewLogin: id = 2023; break;
        case PortCause::Busy: id = 2024; break;
        case PortCause::OwnerOnly: id = 2028; break;
        case PortCause::Unknown: return {};
    }
    std::string text = texts.GetLangText(id, "OTHER");
    const std::string menuPath =
        PlainCaption(texts.GetLangText(1030, "OTHER")) + " > " + PlainCaption(texts.GetLangText(1031, "OTHER"));
    ReplaceAll(text, "%1", device);
    ReplaceAll(text, "%2", group.empty() ? std::string("dialout") : group);
    ReplaceAll(text, "%3", menuPath);
    return text;
}

std::string ExplainPortFailure(const std::string& device, PortProbe* probe, const LanguageTexts& texts) {
    if (probe == nullptr) return {};
    const PortFacts facts = device.empty() ? PortFacts{} : probe->Probe(device);
    return PortCauseText(DiagnosePort(device, facts), device, facts.group, texts);
}

}  // namespace k230r

// What the fuzz targets of the radio link share: a port that hands out the fuzzer's bytes as
// reads, a user who retries a silent radio twice and then cancels, and the link's services.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/platform/trace_log.h"
#include "link/link_session.h"
#include "link/serial_port.h"
#include "support/session_fakes.h"

namespace k230r {

class FuzzPort final : public SerialPort {
public:
    std::deque<std::vector<Byte>> reads;
    bool open = false;

    // Reads from the fuzzer's input after its first byte: a length byte followed by that many
    // bytes, each read (length 0: a read that timed out).
    void TakeReads(const std::uint8_t* data, std::size_t size) {
        reads.clear();
        for (std::size_t i = 1; i < size;) {
            const std::size_t wanted = data[i++];
            const std::size_t length = std::min(wanted, size - i);
            reads.emplace_back(data + i, data + i + length);
            i += length;
        }
    }

    Long Open(const std::string&) override {
        open = true;
        return 5;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    bool SetLine(const LineSettings&) override { return open; }
    bool SetTimeouts(const CommTimeouts&) override { return open; }
    std::size_t Read(std::span<Byte> into) override {
        if (reads.empty()) return 0;
        std::vector<Byte>& chunk = reads.front();
        const std::size_t n = std::min(chunk.size(), into.size());
        std::copy_n(chunk.begin(), n, into.begin());
        chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        if (chunk.empty()) reads.pop_front();
        return n;
    }
    std::size_t Write(std::span<const Byte> bytes) override { return bytes.size(); }
    void Purge(bool, bool) override {}
};

// Retries a few times, then cancels, so that a silent radio cannot keep a session going.
class FuzzNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon) override {
        last.assign(text);
        if (buttons == MsgButtons::RetryCancel) return ++retries <= 2 ? MsgAnswer::Retry : MsgAnswer::Cancel;
        return MsgAnswer::Ok;
    }
    int retries = 0;
    std::string last;  // the last text shown
};

// The rest of the program as the link sees it: no windows, no language files, a small log.
struct FuzzLinkServices {
    FuzzNotifier notifier;
    NullEventPump events;
    LanguageTexts texts{AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"}, {}, ChangeCheck::StatEachCall};
    TraceLog log{notifier, "/nonexistent/Log_Str.txt", [] { return std::string(); }, 4096};

    LinkServices For(LinkTiming timing = {}) { return {notifier, events, texts, log, {}, timing}; }
    // A new input: the user's patience back, the log empty and on or off.
    void Reset(bool logging) {
        notifier.retries = 0;
        notifier.last.clear();
        log.ClearLog();
        log.LogEnabled = logging;
    }
};

// The line of a side session (APRS download, voice records): the fuzzer's reads behind a link to
// the tool port that echoes when bit 0 of the input's first byte is set, with a programming
// session on it that the side session must put back.
struct FuzzSideLink {
    FuzzSideLink(FuzzLinkServices& services, const std::uint8_t* data, std::size_t size) : link(port, services.For()) {
        port.TakeReads(data, size);
        link.ToolComPort = "/dev/fuzz";
        link.NoEchoLink = (data[0] & 1) == 0;
        link.SetProtocol(&programming);
    }

    FuzzPort port;
    LinkSession link;
    IdleProtocol programming;
};

}  // namespace k230r

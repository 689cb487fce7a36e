// The serial port layer of LinkSession: the only code that touches the port.
#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "core/platform/profile_ini.h"
#include "link/link_session.h"

namespace k230r {

namespace {

constexpr Long kProgrammingBaud = 921600;
constexpr Byte kByteSize = 8;
constexpr Byte kOneStopBit = 0;
constexpr Byte kNoParity = 0;
constexpr Byte kEofChar = 26;
constexpr Long kHighestBaud = 4000000;

}  // namespace

// Gives 0 for text that is no usable rate, which OpenUpdatePort takes as a failed open. Blanks at
// both ends are dropped, so " 115200 " gives 115200; a sign, an inner blank or a value above
// kHighestBaud, such as "4000001", gives 0.
Long ParseBaudText(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // Seven digits reach at most 9999999, so the sum below cannot overflow. Leading zeros count
    // too: "00115200" has eight characters and is refused.
    if (text.empty() || text.size() > 7) return 0;
    Long baud = 0;
    for (const char c : text) {
        // The cast matters because isdigit is undefined for a negative char, which a byte above
        // 127 can be.
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        baud = baud * 10 + (c - '0');
    }
    return baud >= 1 && baud <= kHighestBaud ? baud : 0;
}

LinkSession::LinkSession(SerialPort& port, LinkServices services) : port_(port), services_(std::move(services)) {}

void LinkSession::Log(std::string_view text) {
    if (services_.log.LogEnabled) services_.log.WriteLog(text);
}

std::string LinkSession::Text(long id) const { return services_.texts.GetLangText(id, "OTHER"); }

const std::string& LinkSession::OpenFailText() const {
    // Only English and Chinese texts exist for the side tools; every other language gets English.
    const Integer language = portLanguageId_ != 0 ? portLanguageId_ : LanguageId;
    return language == 2 ? OpenFailTexts[2] : OpenFailTexts[1];
}

// Relies on deviceRefused_, which OpenComm sets and CloseComm leaves alone, so a caller can close
// the port first and build its message afterwards.
std::string LinkSession::WithPortCause(const std::string& text, const std::string& device) const {
    // A port that opened and then refused its settings has no cause to find.
    if (!deviceRefused_) return text;
    const std::string cause = ExplainPortFailure(device, services_.probe, services_.texts);
    return cause.empty() ? text : text + "\n\n" + cause;
}

void LinkSession::WriteHandleKey() {
    if (services_.setupFile.empty()) return;
    // Only a diagnostic mirror of the open port; a settings folder that cannot be written must
    // not stop a transfer.
    WriteProfileString(services_.setupFile, "language", "CommHandle", std::to_string(CommHandle));
}

// The caller has to store the returned handle in CommHandle, which the other port methods test. An
// empty device name does not touch the port, yet counts as refused like a device that failed to
// open.
Long LinkSession::OpenComm(const std::string& device) {
    replies_.Clear();
    echoes_.Opened();
    const Long handle = device.empty() ? 0 : port_.Open(device);
    deviceRefused_ = handle == 0;
    if (handle != 0) ReplyTaken();
    return handle;
}

void LinkSession::CloseComm() {
    // Both tests are needed: when OpenComm throws after the port opened, CommHandle was not
    // assigned yet, and only IsOpen shows that there is something to close.
    if (CommHandle != 0 || port_.IsOpen()) port_.Close();
    CommHandle = 0;
    AwaitingReply = false;
    drainBeforeNextFrame_ = false;
    unanswered_ = false;
    lateBytes_.clear();
    replies_.Clear();
    // Comes after CommHandle is zeroed, so that the settings file shows a closed port.
    WriteHandleKey();
}

std::size_t LinkSession::ReadComm() {
    // Only the bytes still missing are asked for, so a read returns the moment the reply is
    // complete instead of waiting out the quiet interval after it.
    const int missing = std::clamp<int>(RxExpected[1] + static_cast<int>(keptBeforeEcho_) - RxCount, 0,
                                        static_cast<int>(kRxBufferSize) - 1 - std::max<Integer>(RxCount, 0));
    // Sized before the early return, so on a closed port the chunk holds zeros and not the bytes
    // of the read before. The returned count tells how many bytes arrived.
    RxChunk.assign(static_cast<std::size_t>(missing), 0);
    if (CommHandle == 0 || missing == 0) return 0;
    // The reply's reads end with its read time (a driver's read of its bytes would have ended);
    // past it a read only takes what came before, and past the bound nothing.
    const Micros boundLeft = ReplyTimeLeft();
    // The inner min keeps the difference from going negative: past replyReadEnd_ it is zero.
    const auto readLeft = std::chrono::duration_cast<Micros>(replyReadEnd_ - std::min(replyReadEnd_, port_.ClockNow()));
    // At least one microsecond remains while the bound is open, so a late read still collects
    // bytes already there. With readLeft 0 and boundLeft 5000 the read gets 1; with readLeft 8000
    // it gets 5000. A spent bound is passed on unchanged, which also keeps clamp from getting a
    // lower limit above its upper one.
    const Micros left = boundLeft <= Micros::zero() ? boundLeft : std::clamp(readLeft, Micros(1), boundLeft);
    const std::size_t n = ReadPort(RxChunk, timeouts_, left);
    if (n > 0) lastReadAt_ = port_.ClockNow();
    // Only a read that waited its whole time-out found the line quiet.
    const Micros wait = timeouts_.ReadTotal(static_cast<std::size_t>(missing));
    // With uniform time-outs of 10 ms and 3 bytes missing, wait is 10 * 3 + 10 = 40 ms. An empty
    // read that had only 15 ms left proves no silence and leaves the talking state as it was.
    if (n == 0 && left >= wait) {
        talkingSince_.reset();
        talked_ = 0;
    }
    return n;
}

std::size_t LinkSession::WriteComm(std::span<const Byte> bytes) {
    if (CommHandle == 0 || bytes.empty()) return 0;
    return port_.Write(bytes);
}

bool LinkSession::SetUpLine(Long baud, Byte byteSize, Byte stopBitCode, Byte parityCode, Byte eofChar) {
    if (CommHandle == 0) return false;
    if (!port_.SetLine({baud, byteSize, stopBitCode, parityCode, eofChar})) return false;
    // Recorded only once the port accepted the settings, so a refusal keeps the rate of the last
    // success.
    lineBaud_ = baud;
    return true;
}

bool LinkSession::SetCommPort(Long baud, Byte byteSize, Byte stopBitCode, Byte parityCode, Byte eofChar) {
    return SetUpLine(baud, byteSize, stopBitCode, parityCode, eofChar);
}

bool LinkSession::SetCommPort2(Long baud, Byte byteSize, Byte stopBitCode, Byte parityCode, Byte eofChar) {
    return SetUpLine(baud, byteSize, stopBitCode, parityCode, eofChar);
}

// readMs serves as quiet interval, per-byte share and constant share at once, so a read of n bytes
// may wait readMs * (n + 1) in all.
bool LinkSession::SetCommTimeout(long readMs, long writeMs) {
    if (CommHandle == 0) return false;
    const CommTimeouts timeouts = CommTimeouts::Uniform(services_.timing.Ms(readMs), services_.timing.Ms(writeMs));
    if (!port_.SetTimeouts(timeouts)) return false;
    // ReadComm works out its waits from this copy, so it has to change together with the port's
    // own time-outs and stay as it is when the port refuses.
    timeouts_ = timeouts;
    return true;
}

void LinkSession::PurgeCommPort(bool receive, bool transmit) {
    if (CommHandle == 0 || (!receive && !transmit)) return;
    port_.Purge(receive, transmit);
}

// An operation outside 1 to 8 returns false without a message; any other failure shows one. On
// success the port is open with its line set, the reply bound is running and AwaitingReply is
// true.
bool LinkSession::OpenCommPort() {
    if (CommOperation < 1 || CommOperation > 8) return false;
    portLanguageId_ = 0;
    bool result = false;
    try {
        CommStep = 0;
        if (services_.log.LogEnabled) {
            services_.log.ClearLog();
            Log("数字联系人：" + std::to_string(CommObjectSelection[0]));
            Log("其他数据：" + std::to_string(CommObjectSelection[1]));
            Log("打开串口");
        }
        CommHandle = OpenComm(ComPort);
        // Written for a failed open too, which puts 0 in the settings file.
        WriteHandleKey();
        Log("打开串口完毕");
        if (CommHandle != 0) {
            Log("设置串口");
            if (SetCommPort(kProgrammingBaud, kByteSize, kOneStopBit, kNoParity, kEofChar)) {
                Log("设置串口完毕");
                result = true;
            } else {
                Log("关闭串口");
                CloseComm();
            }
        }
        if (!result) {
            services_.notifier.Show(WithPortCause(Text(2002), ComPort));
            return false;
        }
        SetCommTimeout(kPortTimeoutMs, kPortTimeoutMs);
        StartReplyBound(kProgrammingReplyBoundMs);
        AwaitingReply = true;
        return true;
    } catch (const std::exception&) {
        CloseComm();
        services_.notifier.Show(Text(2002));
        return false;
    }
}

// Uses ToolComPort, and on success leaves time-outs, AwaitingReply and the CommHandle key
// untouched, unlike OpenCommPort. The language is stored before opening because OpenFailText picks
// the failure message by it.
bool LinkSession::OpenRecordPort(Integer languageId) {
    if (CommOperation != 1 && CommOperation != 2) return false;
    portLanguageId_ = languageId;
    try {
        CommStep = 0;
        CommHandle = OpenComm(ToolComPort);
        if (CommHandle != 0) {
            if (SetCommPort2(kProgrammingBaud, kByteSize, kOneStopBit, kNoParity, kEofChar)) {
                if (services_.log.LogEnabled && CommOperation == 1) services_.log.ClearLog();
                return true;
            }
            CloseComm();
        }
    } catch (const std::exception&) {
        // Falls through to the notice below, so a throw and a refusal end in the same message and
        // result.
        CloseComm();
    }
    services_.notifier.Show(WithPortCause(OpenFailText(), ToolComPort));
    return false;
}

bool LinkSession::OpenUpdatePort() {
    if (UpdateOperation != 1 && UpdateOperation != 2) return false;
    portLanguageId_ = 0;
    try {
        UpdatePageIndex = -1;
        ShownPercent = 0;
        CommHandle = OpenComm(ToolComPort);
        // A rate that does not parse gives 0 and fails the test below even though the port opened;
        // the port is then closed, and the message carries no cause because the device itself was
        // not refused.
        const Long baud = ParseBaudText(ToolBaudText);
        if (CommHandle != 0 && baud != 0 && SetCommPort(baud, kByteSize, kOneStopBit, kNoParity, kEofChar)) {
            SetCommTimeout(kPortTimeoutMs, kPortTimeoutMs);
            AwaitingReply = true;
            WriteHandleKey();
            return true;
        }
        if (CommHandle != 0) CloseComm();
    } catch (const std::exception&) {
        CloseComm();
    }
    services_.notifier.Show(WithPortCause("Open Comport Failed.", ToolComPort));
    return false;
}

}  // namespace k230r

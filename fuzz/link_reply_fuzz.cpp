// Replies from the radio as they come off the line: any bytes, cut into any reads, with time-outs
// between them. The frame exchange gathers, bounds and checks them and must end every session
// cleanly, whatever arrives.
//
// Input: one byte of flags (bit 0: the cable echoes, bit 1: trace log on, bits 2-3: the session
// state when the first frame goes out), then reads: a length byte followed by that many bytes
// (length 0: a read that timed out).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/platform/trace_log.h"
#include "fuzz_link.h"
#include "link/link_session.h"
#include "link/program_frames.h"

namespace k230r {
namespace {

// A session of "PROGRAM", identify, four block reads and "END", with the checks a session makes.
class FuzzSession final : public CommProtocol {
public:
    explicit FuzzSession(LinkSession& link) : link_(link) { link_.SetProtocol(this); }

    void Start(Integer firstStep) {
        link_.CommStep = firstStep;
        link_.SendFrame(kProgramCommand, static_cast<Integer>(kProgramReplyLength), false);
    }

    bool IsProgramReply(std::span<const Byte> received) override {
        std::vector<Byte> pattern;
        if (!link_.NoEchoLink) pattern.assign(kProgramCommand.begin(), kProgramCommand.end());
        pattern.insert(pattern.end(), kProgramAnswerTag.begin(), kProgramAnswerTag.end());
        pattern.push_back(kAck);
        return std::equal(received.begin(), received.end(), pattern.begin(), pattern.end());
    }
    bool DispatchDataReply(std::span<const Byte> received) override {
        const auto echo = static_cast<std::size_t>(std::max<Integer>(link_.RxExpected[0], 0));
        if (received.size() < echo) return false;
        const auto reply = received.subspan(echo);
        if (reply.size() == kIdentifyReplyLength && reply[0] == kIdentifyReplyTag && reply[15] == kAck) {
            NextCommStep();
            return true;
        }
        if (reply.size() == kBlockFrameLength && reply[0] == kWriteCommand && FrameAddress(reply) == address_ &&
            reply[5] == kBlockBytes && IsSum8OK(received, echo + 1) && reply[23] == kAck) {
            NextCommStep();
            return true;
        }
        return false;
    }
    void NextCommStep() override {
        if (++steps_ > 64) return;  // a stalled session is the exchange's to end
        switch (link_.CommStep) {
            case 1:
                link_.CommStep = 2;
                link_.SendFrame(std::span<const Byte>(&kIdentifyCommand, 1), static_cast<Integer>(kIdentifyReplyLength), false);
                break;
            case 2:
            case 3:
                link_.CommStep = 3;
                if (blocks_ == 4) {
                    link_.CommStep = LinkSession::kStepEndAfterSuccess;
                    link_.SendFrame(kEndCommand, 1, false);
                    break;
                }
                address_ = kPasswordBlockAddress + 16 * static_cast<std::uint32_t>(blocks_++);
                link_.SendFrame(MakeReadFrame(address_), static_cast<Integer>(kBlockFrameLength), false);
                break;
            default: CommEnd(link_.CommStep == LinkSession::kStepEndAfterSuccess); break;
        }
    }
    void RestartCommSession() override {
        blocks_ = 0;
        Start(1);
    }
    void CommEnd(bool) override {
        link_.CloseComm();
        link_.CommStep = 0;
    }

private:
    LinkSession& link_;
    std::uint32_t address_ = 0;
    int blocks_ = 0;
    int steps_ = 0;
};

}  // namespace
}  // namespace k230r

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    if (size == 0) return 0;
    static FuzzLinkServices services;
    services.Reset((data[0] & 2) != 0);

    FuzzPort port;
    port.TakeReads(data, size);
    LinkSession link(port, services.For());
    link.ComPort = "/dev/fuzz";
    link.NoEchoLink = (data[0] & 1) == 0;
    link.CommOperation = 1;
    FuzzSession session(link);
    if (!link.OpenCommPort()) return 0;
    static constexpr Integer kFirstSteps[] = {1, 3, 68, 69};
    session.Start(kFirstSteps[(data[0] >> 2) & 3]);
    if (link.CommHandle != 0) __builtin_trap();  // the exchange returned with the session still open
    return 0;
}

/*
 * Runs one programming session: program command, identify, the reads in order, then the writes,
 * then the end command. Run only starts it; after that the link's callbacks carry it, an accepted
 * reply leading to NextCommStep, which sends the next frame. link_.CommStep records which reply is
 * awaited and next_ which block is under way. Run takes its result as soon as SendProgram returns,
 * so the whole exchange has to happen inside that call.
 */
#include "radiosim/block_session.h"

#include <algorithm>

#include "link/program_frames.h"

namespace k230r::radiosim {

namespace {

constexpr Integer kStepProgram = 1;
constexpr Integer kStepIdentify = 2;
constexpr Integer kStepRead = 3;
constexpr Integer kStepWrite = 4;

}  // namespace

BlockSession::BlockSession(LinkSession& link) : link_(link) { link_.SetProtocol(this); }

// Unregisters the session so the link keeps no pointer to it; the link must therefore outlive the
// session.
BlockSession::~BlockSession() { link_.SetProtocol(nullptr); }

// A negative count is raised to 0, since the cast would turn it into a huge offset.
std::size_t BlockSession::Echo() const { return static_cast<std::size_t>(std::max<Integer>(link_.RxExpected[0], 0)); }

bool BlockSession::Run(std::vector<std::uint32_t> reads, std::vector<BlockWrite> writes) {
    reads_ = std::move(reads);
    writes_ = std::move(writes);
    read_.clear();
    succeeded_ = false;
    link_.CommOperation = writes_.empty() ? 1 : 2;
    if (!link_.OpenCommPort()) return false;
    SendProgram();
    return succeeded_;
}

void BlockSession::SendProgram() {
    link_.CommStep = kStepProgram;
    // A restart also comes through here, so it repeats the reads and writes from the first block.
    next_ = 0;
    link_.SendFrame(kProgramCommand, static_cast<Integer>(kProgramReplyLength), false);
}

void BlockSession::SendNextBlock() {
    // One index covers both lists: with 2 reads and 3 writes, 0 and 1 read, 2 to 4 pick writes_[0]
    // to writes_[2], and 5 ends the session.
    if (next_ < reads_.size()) {
        link_.CommStep = kStepRead;
        link_.SendFrame(MakeReadFrame(reads_[next_]), static_cast<Integer>(kBlockFrameLength), false);
    } else if (next_ < reads_.size() + writes_.size()) {
        link_.CommStep = kStepWrite;
        const BlockWrite& write = writes_[next_ - reads_.size()];
        link_.SendFrame(MakeBlockFrame(write.address, write.data), 1, false);
    } else {
        EndCommSession(true);
    }
}

void BlockSession::EndCommSession(bool success) {
    // The outcome is kept in CommStep while the end command is answered; NextCommStep then hands
    // it to CommEnd.
    link_.CommStep = success ? LinkSession::kStepEndAfterSuccess : LinkSession::kStepEndAfterFailure;
    link_.SendFrame(kEndCommand, 1, false);
}

bool BlockSession::IsProgramReply(std::span<const Byte> received) {
    std::vector<Byte> pattern;
    if (!link_.NoEchoLink) pattern.assign(kProgramCommand.begin(), kProgramCommand.end());
    pattern.insert(pattern.end(), kProgramAnswerTag.begin(), kProgramAnswerTag.end());
    pattern.push_back(kAck);
    return link_.RxCount == static_cast<Integer>(Echo() + kProgramReplyLength) && std::ranges::equal(received, pattern);
}

bool BlockSession::DispatchDataReply(std::span<const Byte> received) {
    const std::size_t echo = Echo();
    if (received.size() < echo) return false;
    const std::span<const Byte> reply = received.subspan(echo);
    if (reply.size() == kIdentifyReplyLength && reply[0] == kIdentifyReplyTag && reply[15] == kAck) {
        model_.clear();
        // The name stops at the first 0x00 or 0xFF, or after seven characters.
        for (std::size_t i = 1; i <= 7 && reply[i] != 0x00 && reply[i] != 0xFF; ++i) model_.push_back(static_cast<char>(reply[i]));
        if (model_ == "K230R") {
            NextCommStep();
        } else {
            CommEnd(false);
        }
        return true;
    }
    // The address must be that of the block asked for. The sum is checked in the bytes with their
    // echo, hence the offset echo + 1.
    if (link_.CommStep == kStepRead && next_ < reads_.size() && reply.size() == kBlockFrameLength &&
        reply[0] == kWriteCommand && FrameAddress(reply) == reads_[next_] && reply[5] == kBlockBytes &&
        IsSum8OK(received, echo + 1) && reply[23] == kAck) {
        Block data;
        std::copy_n(reply.begin() + 6, kBlockBytes, data.begin());
        // Stored before NextCommStep, which moves next_ to another block.
        read_[reads_[next_]] = data;
        NextCommStep();
        return true;
    }
    return false;
}

void BlockSession::NextCommStep() {
    switch (link_.CommStep) {
        case kStepProgram:
            link_.CommStep = kStepIdentify;
            link_.SendFrame(std::span<const Byte>(&kIdentifyCommand, 1), static_cast<Integer>(kIdentifyReplyLength), false);
            break;
        case kStepIdentify: SendNextBlock(); break;
        case kStepRead:
        case kStepWrite:
            ++next_;
            SendNextBlock();
            break;
        case LinkSession::kStepEndAfterSuccess: CommEnd(true); break;
        case LinkSession::kStepEndAfterFailure: CommEnd(false); break;
        default: break;
    }
}

void BlockSession::RestartCommSession() {
    ++restarts_;
    SendProgram();
}

void BlockSession::CommEnd(bool success) {
    ++ends_;
    link_.CloseComm();
    succeeded_ = success;
    // With step 0 a further NextCommStep does nothing.
    link_.CommStep = 0;
    link_.CommOperation = 0;
}

}  // namespace k230r::radiosim

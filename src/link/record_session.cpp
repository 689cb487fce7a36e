#include "link/record_session.h"

#include <algorithm>

#include "link/program_frames.h"

namespace k230r {

namespace {

constexpr Integer kStepProgram = 1;
constexpr Integer kStepState = 11;
constexpr Integer kStepCount = 2;
constexpr Integer kStepText = 3;
constexpr Integer kStepRows = 4;
// What names the answer to the count ('X'), the text ('H') and a row ('V' and the index asked).
constexpr std::size_t kRowNamingBytes = 5;
// Answers to other frames one frame may meet while it waits for its own.
constexpr int kSetAsideLimit = 8;
// Times the download may ask again from where it stood confirmed, without getting further.
constexpr int kAskAgainLimit = 4;

}  // namespace

const std::array<std::string, 3> RecordSession::CommFailedText{"", "Communication failed!", "通信失败！"};
const std::array<std::string, 3> RecordSession::ReadCompletedText{"", "Read Completed.", "读取完成。"};
const std::array<std::string, 3> RecordSession::ReadFailedText{"", "Read Failed.", "读取失败。"};
const std::array<std::string, 3> RecordSession::GetFileListText{"", "Get File List", "获取录音列表"};
const std::array<std::string, 3> RecordSession::QuitPlayModeText{"", "Quit Play Mode", "退出播放模式"};

RecordSession::RecordSession(LinkSession& link, RecordSessionHooks hooks) : link_(link), hooks_(std::move(hooks)) {}

RecordSession::~RecordSession() {
    // A window closed while its session runs: the loop ends with the port.
    if (running_ && link_.CommHandle != 0) link_.CloseComm();
    if (running_ && link_.Protocol() == this) link_.SetProtocol(previous_);
}

const std::string& RecordSession::Text(const std::array<std::string, 3>& texts) const {
    return LanguageId == 2 ? texts[2] : texts[1];
}

bool RecordSession::OpenList() {
    if (running_) return false;
    link_.CommOperation = 1;
    if (link_.OpenRecordPort(LanguageId)) return true;
    link_.CommOperation = 0;
    return false;
}

void RecordSession::Run(const std::function<void()>& first) {
    running_ = true;
    previous_ = link_.Protocol();
    link_.StartReplyBound(kReplyBoundMs);
    link_.SetProtocol(this);
    link_.RecordLinkActive = true;
    first();
    // Every end leaves the port closed and the session state reset, whatever left the loop.
    if (link_.CommHandle != 0) link_.CloseComm();
    link_.RecordLinkActive = false;
    link_.CommStep = 0;
    link_.CommOperation = 0;
    link_.SetProtocol(previous_);
    running_ = false;
}

void RecordSession::RunList() {
    if (running_ || link_.CommHandle == 0 || link_.CommOperation != 1) return;
    ListEntryCount = 0;
    ListEntryIndex = 0;
    ListInfoRows.clear();
    taken_.Clear();
    checkpoint_ = {};
    resumedFrom_ = {};
    doubtSeen_ = false;
    answersTaken_ = false;
    askedAgain_ = 0;
    lastAnswer_.clear();
    Run([this] {
        link_.CommStep = kStepProgram;
        // The answers are guarded from the first on.
        checkpoint_ = Here();
        Send(kProgramCommand, kProgramReplyLength, true);
    });
}

bool RecordSession::RunPlay() {
    // A command queued while a play session runs is taken by that session.
    if (running_) return true;
    link_.CommOperation = 2;
    if (!link_.OpenRecordPort(LanguageId)) {
        link_.CommOperation = 0;
        return false;
    }
    Run([this] {
        if (!Digi_Send_Comm_Str()) EndRecordSession(true);
    });
    return true;
}

void RecordSession::Send(std::span<const Byte> frame, Integer replyLength, bool longTimeout) {
    setAside_ = 0;
    link_.SendFrameTimed(frame, replyLength, false, longTimeout);
    // A frame sent twice may have one answer left over, waited out before the next frame.
    if (link_.CommHandle != 0) LateBytesAccountedFor(lastAnswer_);
}

void RecordSession::RecordReceiveLoop() {
    link_.RunTimedReplyLoop([this] { DispatchRecordReply(); });
}

void RecordSession::GiveUp() {
    if (link_.CommOperation == 1) {
        // Once the radio answered the count, a download asked again from it did not fail at the start.
        if (link_.CommStep >= 1 && link_.CommStep <= 3 && !answersTaken_) {
            EndRecordSession(false);
        } else if (link_.CommStep == kStepDone) {
            EndRecordSession(true);
        } else {
            link_.CloseComm();
            link_.RecordLinkActive = false;
            link_.CommStep = 0;
            link_.CommOperation = 0;
            link_.Services().notifier.Show(Text(CommFailedText));
        }
        return;
    }
    if (link_.CommOperation == 2) {
        link_.CloseComm();
        link_.Services().notifier.Show(Text(CommFailedText));
        EndRecordSession(false);
        return;
    }
    link_.CloseComm();
}

void RecordSession::EndRecordSession(bool ok) {
    if (link_.CommHandle != 0) link_.CloseComm();
    link_.RecordLinkActive = false;
    const Integer operation = link_.CommOperation;
    link_.CommStep = 0;
    link_.CommOperation = 0;
    if (ok) {
        if (operation == 1) {
            if (hooks_.RecordShowGrid) hooks_.RecordShowGrid();
            link_.Services().notifier.Show(Text(ReadCompletedText));
        } else if (operation == 2 && LastPlayCommand == "End") {
            if (hooks_.ShowQuitPlayMode) hooks_.ShowQuitPlayMode();
        }
    } else if (operation == 1) {
        link_.Services().notifier.Show(Text(ReadFailedText));
    }
}

bool RecordSession::LastSent(std::span<const Byte> frame) const { return std::ranges::equal(link_.TxFrame, frame); }

int RecordSession::GetSentPlayAction() const {
    if (link_.TxFrame.size() != 8 || link_.TxFrame[0] != 'Z') return -1;
    return link_.TxFrame[5];
}

void RecordSession::DispatchRecordReply() {
    // What the link read away before a frame went again is accounted for first.
    if (!LateBytesAccountedFor()) return;
    const std::optional<std::vector<Byte>> got =
        link_.GatherTimedReply([this] { GiveUp(); }, [this](std::span<const Byte> r) { return IsWholeReply(r); },
                               [this] { return OnSilence(); });
    if (!got) return;
    const std::vector<Byte>& reply = *got;
    // The radio's one-byte answers (again, busy) are whole replies of their own, but only when
    // nothing follows them: the same byte may open an answer still arriving.
    const bool oneByte = IsOneByteAnswer(reply, kAgainAnswer) || IsOneByteAnswer(reply, kPlayingAnswer);
    if (!link_.MayJudge(oneByte)) return;
    const std::span<const Byte> gathered(link_.RxBuffer.data(), static_cast<std::size_t>(link_.RxCount));

    const std::vector<Byte> received(gathered.begin(), gathered.end());
    const bool program = IsProgramReply(received);
    const bool again = IsOneByteAnswer(reply, kAgainAnswer);
    if (Guarded() && !again && !IsOneByteAnswer(reply, kPlayingAnswer)) {
        TakeListAnswer(reply);
        return;
    }
    link_.RxCount = 0;
    if (again) {
        doubtSeen_ = doubtSeen_ || Guarded();
        if (!link_.ResendAfterAgain()) GiveUp();
        return;
    }
    if (program) {
        if (LastSent(kRecordingCommand) && hooks_.SetListCaption) hooks_.SetListCaption(Text(QuitPlayModeText));
        if (LastSent(kEndCommand) && hooks_.SetListCaption) hooks_.SetListCaption(Text(GetFileListText));
        NextRecordStep();
        return;
    }
    if (link_.IsAckReply(received)) {
        const int action = GetSentPlayAction();
        if ((action == 0 || action == 1) && hooks_.PlayAcknowledged) hooks_.PlayAcknowledged(action);
        NextRecordStep();
        return;
    }
    if (IsOneByteAnswer(reply, kPlayingAnswer)) {
        link_.Services().notifier.Show(kPlayingText);
        EndRecordSession(false);
        return;
    }
    if (const auto state = RecordStateOf(reply); state && link_.CommStep == kStepState) {
        RecordStateFlag = *state;
        NextRecordStep();
        return;
    }
    // Anything else is dropped; the read after it times out and the frame goes again.
}

bool RecordSession::Guarded() const {
    switch (link_.CommOperation == 1 ? link_.CommStep : 0) {
        case kStepProgram:
        case kStepState:
        case kStepCount:
        case kStepText:
        case kStepRows: return true;
        default: return false;
    }
}

RecordSession::Checkpoint RecordSession::Here() const {
    return {link_.CommStep, link_.CommStep == kStepRows ? ListEntryIndex : 0};
}

void RecordSession::TakeListAnswer(std::span<const Byte> reply) {
    // The echo, one whole answer (or an answer set aside as another frame's), nothing else; what
    // stands before the echo of a resend is a late answer to its first send.
    if (link_.ResendCount == 0 && link_.BytesBeforeEcho() > 0) {
        InDoubt("bytes before the echo");
        return;
    }
    if (link_.RxExpected[0] > 0) Confirm();
    const Checkpoint before = Here();
    const std::optional<Long> count = ListCountOf(reply);
    const std::optional<Long> index = ListInfoIndexOf(reply);
    const std::optional<Byte> state = RecordStateOf(reply);
    bool asked = false;
    switch (before.step) {
        case kStepProgram: asked = IsProgramAnswer(reply, 0); break;
        case kStepState: asked = state.has_value(); break;
        case kStepCount: asked = count.has_value(); break;
        case kStepText: asked = IsTextReply(reply); break;
        default:
            asked = index && *index == ListEntryIndex && *index >= 0 && *index < static_cast<Long>(ListInfoRows.size());
    }
    if (asked) {
        link_.ReplyTaken();
        const std::vector<Byte> behind = link_.TakeBytesBehind(doubtSeen_);
        // The answer again right behind it (sent twice, or both sends of a frame sent twice) is no doubt.
        if (!behind.empty() && !std::ranges::equal(behind, reply)) {
            InDoubt("bytes right after an answer");
            return;
        }
        if (before.step == kStepState) {
            RecordStateFlag = *state;
        } else if (before.step == kStepCount) {
            ListEntryCount = *count;
            answersTaken_ = true;
        } else if (before.step == kStepText) {
            RecordProbeText.assign(reply.begin() + 1, reply.begin() + 1 + kRecordTextBytes);
        } else if (before.step == kStepRows) {
            std::copy_n(reply.begin() + 5, kListInfoBytes, ListInfoRows[static_cast<std::size_t>(*index)].Data.begin());
        }
        // An answer names what it answers: bytes that do not read two ways are its own answer,
        // whatever comes after them. One that reads two ways stays in doubt until it stands clean.
        if (ReadsTwoWays(reply, before.step == kStepRows ? kRowNamingBytes : 1)) taken_.Took(before, link_.ClockNow(), true);
        lastAnswer_.assign(reply.begin(), reply.end());
        // An answer past the place last asked again from: the download got further.
        if (std::pair(before.step, before.at) > std::pair(resumedFrom_.step, resumedFrom_.at)) askedAgain_ = 0;
        link_.RxCount = 0;
        NextRecordStep();
        if (taken_.empty() && Guarded()) checkpoint_ = Here();
        return;
    }
    // A whole answer to another frame (a row of another index, a count, an answer of another
    // step): set aside, and the wait goes on for the one asked.
    const bool rowShaped = reply.size() == static_cast<std::size_t>(kListInfoReplyLength) && reply.front() == 'V' &&
                           reply.back() == kAck;
    if (reply.size() == static_cast<std::size_t>(link_.ReplyLength) && (IsAnyStepReply(reply) || count || rowShaped)) {
        doubtSeen_ = true;
        if (++setAside_ > kSetAsideLimit) {
            GiveUp();
            return;
        }
        link_.SetAsideReply();
        return;
    }
    InDoubt("bytes that are no answer to the frame asked");
}

LinkSession::Silence RecordSession::OnSilence() {
    if (!Guarded()) return LinkSession::Silence::Resend;
    doubtSeen_ = true;
    // Bytes of this send that made no whole answer may be the rest of one an earlier answer was
    // cut from; bytes before the echo of a first send, and no answer, were left over after it.
    if (link_.RxCount > std::max<Integer>(link_.RxExpected[0], 0) ||
        (link_.ResendCount == 0 && link_.BytesBeforeEcho() > 0)) {
        InDoubt("bytes that made no whole answer before the line fell quiet");
        return LinkSession::Silence::Handled;
    }
    Confirm();
    return LinkSession::Silence::Resend;
}

bool RecordSession::LateBytesAccountedFor(std::span<const Byte> twin) {
    const std::vector<Byte> late = link_.TakeLateBytes();
    if (late.empty() || !Guarded()) return true;
    doubtSeen_ = true;
    if (std::ranges::equal(late, twin) || taken_.empty()) return true;
    InDoubt("bytes read away before a frame went");
    return false;
}

void RecordSession::Confirm() {
    taken_.LetCleanGo(link_.ClockNow(), link_.Services().timing.Ms(kCleanAfterMs));
    checkpoint_ = taken_.empty() ? Here() : taken_.First();
}

void RecordSession::InDoubt(const char* why) {
    if (link_.Services().log.LogEnabled) link_.Services().log.WriteLog(std::string("Records: ") + why);
    doubtSeen_ = true;
    // Everything before the first answer taken since the line was last seen clean stands.
    if (!taken_.empty()) checkpoint_ = taken_.First();
    if (++askedAgain_ > kAskAgainLimit) {
        if (link_.Services().log.LogEnabled) link_.Services().log.WriteLog("Records: asked again too often");
        GiveUp();
        return;
    }
    taken_.Clear();
    resumedFrom_ = checkpoint_;
    link_.CommStep = checkpoint_.step;
    link_.RxCount = 0;
    link_.DrainLateReplies();
    link_.AskAgainUntaken();
    switch (checkpoint_.step) {
        case kStepProgram: Send(kProgramCommand, kProgramReplyLength, true); break;
        case kStepState: Send(kKindRecordCommand, kStateReplyLength); break;
        case kStepCount: Send(MakeListCountReq(), kListCountReplyLength); break;
        case kStepText: Send(MakeTextReq(), kTextReplyLength); break;
        default: SendListInfoReq(checkpoint_.at); break;
    }
}

bool RecordSession::EndsClean() {
    // Only an answer that reads two ways can have its rest still on the way; where one was taken
    // and the line showed doubt, or it reads two ways, the line is watched until it stands clean.
    if (taken_.empty()) return true;
    const auto since = link_.ClockNow() - taken_.LastTakenAt();
    const std::size_t after = link_.WatchLine(link_.Services().timing.Ms(kCleanAfterMs) -
                                              std::chrono::duration_cast<Micros>(since));
    if (link_.PastReplyBound()) {
        GiveUp();
        return false;
    }
    if (after == 0) return true;
    InDoubt("bytes after the last row");
    return false;
}

bool RecordSession::IsWholeReply(std::span<const Byte> r) const {
    if (IsAnyStepReply(r) || ListCountOf(r)) return true;
    const std::optional<Long> index = ListInfoIndexOf(r);
    return index && *index == ListEntryIndex;
}

bool RecordSession::IsProgramReply(std::span<const Byte> received) {
    return IsProgramAnswer(received, static_cast<std::size_t>(std::max<Integer>(link_.RxExpected[0], 0)));
}

bool RecordSession::SendListInfoReq(Long index) {
    ListEntryIndex = index < 0 ? ListEntryIndex + 1 : index;
    if (ListEntryIndex >= ListEntryCount) return false;
    Send(MakeListInfoReq(static_cast<std::uint32_t>(ListEntryIndex)), kListInfoReplyLength);
    return true;
}

void RecordSession::NextRecordStep() {
    if (link_.CommOperation == 2) {
        if (!Digi_Send_Comm_Str()) EndRecordSession(true);
        return;
    }
    if (link_.CommOperation != 1) return;
    for (;;) {
        switch (link_.CommStep) {
            case kStepProgram:
                link_.CommStep = kStepState;
                Send(kKindRecordCommand, kStateReplyLength);
                return;
            case kStepState:
                link_.CommStep = kStepCount;
                Send(MakeListCountReq(), kListCountReplyLength);
                return;
            case kStepCount:
                if (ListEntryCount <= 0) {
                    link_.CommStep = kStepDone;
                    EndRecordSession(true);
                    return;
                }
                if (ListEntryCount > kMaxRecords) {
                    // A count the radio cannot hold: nothing is allocated for it.
                    EndRecordSession(false);
                    return;
                }
                ListInfoRows.assign(static_cast<std::size_t>(ListEntryCount), RecordInfoData{});
                for (std::size_t i = 0; i < ListInfoRows.size(); ++i) ListInfoRows[i].Index = static_cast<Long>(i);
                link_.CommStep = kStepText;
                if (RecordStateFlag == 1) {
                    Send(MakeTextReq(), kTextReplyLength);
                    return;
                }
                continue;
            case kStepText:
                link_.CommStep = kStepRows;
                SendListInfoReq(0);
                return;
            case kStepRows:
                if (SendListInfoReq(-1)) return;
                link_.CommStep = kStepBuilt;
                continue;
            case kStepBuilt: {
                if (!EndsClean()) return;
                link_.CommStep = kStepDone;
                const Long built = hooks_.MakeRecordList ? hooks_.MakeRecordList(ListInfoRows, RecordStateFlag, RecordProbeText) : 0;
                if (built <= 0) {
                    EndRecordSession(true);
                    return;
                }
                Send(kRecordingCommand, kProgramReplyLength);
                return;
            }
            case kStepDone: EndRecordSession(true); return;
            default: return;
        }
    }
}

void RecordSession::InitCommPlayQueue() {
    PlayQueueHead = 0;
    PlayQueueTail = 0;
    CurrentPlayCommand.clear();
}

bool RecordSession::AddPlayCommand(std::string_view command) {
    const Integer next = static_cast<Integer>((PlayQueueTail + 1) % kQueueSlots);
    if (next == PlayQueueHead) return false;
    PlayQueue[static_cast<std::size_t>(PlayQueueTail)] = std::string(command);
    PlayQueueTail = next;
    link_.CommOperation = 2;
    return true;
}

std::string RecordSession::GetPlayCommand() {
    if (PlayQueueHead == PlayQueueTail) return {};
    std::string command = PlayQueue[static_cast<std::size_t>(PlayQueueHead)];
    PlayQueueHead = static_cast<Integer>((PlayQueueHead + 1) % kQueueSlots);
    LastPlayCommand = command;
    return command;
}

std::array<Byte, 8> RecordSession::MakePlayFrame(Long index, Byte action) {
    const auto i = static_cast<std::uint32_t>(index);
    std::array<Byte, 8> frame = {'Z', static_cast<Byte>(i >> 24), static_cast<Byte>(i >> 16), static_cast<Byte>(i >> 8),
                                 static_cast<Byte>(i), action, 0, kAck};
    unsigned sum = 0;
    for (std::size_t k = 0; k < 6; ++k) sum += frame[k];
    frame[6] = static_cast<Byte>(sum & 0xFF);
    return frame;
}

bool RecordSession::Digi_Send_Comm_Str() {
    CurrentPlayCommand = GetPlayCommand();
    if (CurrentPlayCommand.empty()) return false;
    if (CurrentPlayCommand == "Play" || CurrentPlayCommand == "Stop") {
        Send(MakePlayFrame(SelectedInfoIndex, CurrentPlayCommand == "Play" ? 1 : 0), 1);
        return true;
    }
    if (CurrentPlayCommand == "End") {
        Send(kEndCommand, kProgramReplyLength);
        return true;
    }
    link_.Services().notifier.Show("Digi_Send_Comm_Str Error:" + CurrentPlayCommand);
    return false;
}

}  // namespace k230r

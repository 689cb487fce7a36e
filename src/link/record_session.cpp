/*
 * Runs two exchanges with the radio as step machines on a shared link: downloading the list of
 * recordings, and sending queued play commands. Run installs the session as the link's protocol,
 * makes the first send and tidies up once that call returns. DispatchRecordReply sorts what
 * arrives, handing list answers to the guard and judging play answers itself, and NextRecordStep
 * sends what follows. The link's CommOperation (1 list, 2 play) and CommStep are the state that
 * nearly every method here branches on. OpenList has to succeed before RunList, and a play command
 * has to be queued before RunPlay has anything to send.
 */
#include "link/record_session.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "link/program_frames.h"

namespace k230r {

namespace {

// The order of the list download's steps.
constexpr Integer kStepOrder[] = {RecordSession::kStepProgram, RecordSession::kStepState, RecordSession::kStepCount,
                                  RecordSession::kStepText,    RecordSession::kStepRows,  RecordSession::kStepBuilt,
                                  RecordSession::kStepDone};

// The step numbers do not rise in download order (the state is 11, the count after it is 2), so a
// step is ranked by its position in the table: 11 gives 1 and 2 gives 2. A step not in the table,
// such as 0, gives 7 and ranks after them all.
std::ptrdiff_t PlaceOfStep(Integer step) {
    return std::find(std::begin(kStepOrder), std::end(kStepOrder), step) - std::begin(kStepOrder);
}

}  // namespace

// Orders requests by when the download asks them: first by step, then by row, so row 3 comes
// before row 4 and both come after the text.
bool RecordSession::Checkpoint::operator<(const Checkpoint& other) const {
    return std::pair(PlaceOfStep(step), at) < std::pair(PlaceOfStep(other.step), other.at);
}

const std::array<std::string, 3> RecordSession::CommFailedText{"", "Communication failed!", "通信失败！"};
const std::array<std::string, 3> RecordSession::ReadCompletedText{"", "Read Completed.", "读取完成。"};
const std::array<std::string, 3> RecordSession::ReadFailedText{"", "Read Failed.", "读取失败。"};
const std::array<std::string, 3> RecordSession::GetFileListText{"", "Get File List", "获取录音列表"};
const std::array<std::string, 3> RecordSession::QuitPlayModeText{"", "Quit Play Mode", "退出播放模式"};

// The guard's callbacks capture this, so the session must stay at the same address for as long as
// the guard can call them.
RecordSession::RecordSession(LinkSession& link, RecordSessionHooks hooks)
    : link_(link),
      hooks_(std::move(hooks)),
      guard_(link,
             {.here = [this] { return Here(); },
              .guarded = [this] { return Guarded(); },
              .answersFrameSent = [this](std::span<const Byte> r) { return IsWholeReply(r); },
              .answerOfItsFrames = &IsListAnswerShape,
              .sendFrom = [this](const Checkpoint& where) { SendFrom(where); },
              .giveUp = [this] { GiveUp(); }},
             kListCleanAfterMs, "Records: ") {}

RecordSession::~RecordSession() {
    // A window closed while its session runs: the loop ends with the port.
    if (running_ && link_.CommHandle != 0) link_.CloseComm();
    // The link holds a pointer to this object, which would dangle after destruction. It is put
    // back only while it still points here, so a protocol installed since then is left alone.
    if (running_ && link_.Protocol() == this) link_.SetProtocol(previous_);
}

// An id other than 2 gets the English text, so entry 0 is not reached from here.
const std::string& RecordSession::Text(const std::array<std::string, 3>& texts) const {
    return LanguageId == 2 ? texts[2] : texts[1];
}

// On success CommOperation stays 1, which RunList checks before it starts; on failure it goes back
// to 0.
bool RecordSession::OpenList() {
    if (running_) return false;
    link_.CommOperation = 1;
    if (link_.OpenRecordPort(LanguageId)) return true;
    link_.CommOperation = 0;
    return false;
}

// Everything after first() is teardown, so first() must not return before the session is over. The
// previous protocol is saved before this one is installed, otherwise the session would restore
// itself.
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
    answersTaken_ = false;
    playbackTold_ = false;
    Run([this] {
        // Guarded() and Here() are worked out from the step, so it is set before the guard handles
        // the first frame.
        link_.CommStep = kStepProgram;
        // The answers are guarded from the first on.
        guard_.Start();
        Send(kProgramCommand, kProgramReplyLength, kProgramReads);
    });
}

// True means that the port opened or a session was already running, not that the radio carried out
// a command.
bool RecordSession::RunPlay() {
    // A command queued while a play session runs is taken by that session.
    if (running_) return true;
    link_.CommOperation = 2;
    if (!link_.OpenRecordPort(LanguageId)) {
        link_.CommOperation = 0;
        return false;
    }
    Run([this] {
        // When nothing was sent there is no reply to wait for, so the session has to be ended
        // here.
        if (!Digi_Send_Comm_Str()) EndRecordSession(true);
    });
    return true;
}

void RecordSession::Send(std::span<const Byte> frame, Integer replyLength, const TimedReads& reads) {
    // Noted on sending, and in this one place, because both NextRecordStep and SendFrom can send
    // this frame.
    if (link_.CommOperation == 1 && std::ranges::equal(frame, kRecordingCommand)) playbackTold_ = true;
    guard_.Send(frame, replyLength, reads);
}

void RecordSession::RecordReceiveLoop() {
    link_.RunTimedReplyLoop([this] { DispatchRecordReply(); });
}

// Chooses how a session without an answer ends. In a list download, silence to the first "PROGRAM"
// gives the read-failed text, while silence at the state or row step gives the
// communication-failed text.
void RecordSession::GiveUp() {
    if (link_.CommOperation == 1) {
        // Once the radio answered the count, a download asked again from it did not fail at the start.
        const Integer step = link_.CommStep;
        if ((step == kStepProgram || step == kStepCount || step == kStepText) && !answersTaken_) {
            EndRecordSession(false);
        } else if (link_.CommStep == kStepDone) {
            // The list is already built when "recording" goes out, so a missing answer to it still
            // counts as a completed read.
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
        // For a play session this call shows no message of its own, which is why the notice comes
        // before it; it only resets the state.
        EndRecordSession(false);
        return;
    }
    link_.CloseComm();
}

void RecordSession::EndRecordSession(bool ok) {
    if (link_.CommHandle != 0) link_.CloseComm();
    link_.RecordLinkActive = false;
    // Kept before the reset because the branches below depend on it. The hooks then see a closed
    // port and cleared state, but running_ stays true until Run finishes, so OpenList called from
    // a hook returns false.
    const Integer operation = link_.CommOperation;
    link_.CommStep = 0;
    link_.CommOperation = 0;
    if (ok) {
        if (operation == 1) {
            // The radio was told to enter playback mode: the list button offers to leave it, whether
            // or not its answer was taken.
            if (playbackTold_ && hooks_.SetListCaption) hooks_.SetListCaption(Text(QuitPlayModeText));
            if (hooks_.RecordShowGrid) hooks_.RecordShowGrid();
            link_.Services().notifier.Show(Text(ReadCompletedText));
        } else if (operation == 2 && LastPlayCommand == "End") {
            // LastPlayCommand still says "End" here, because the fetch from the empty queue that
            // ends the session does not overwrite it.
            if (hooks_.ShowQuitPlayMode) hooks_.ShowQuitPlayMode();
        }
    } else if (operation == 1) {
        link_.Services().notifier.Show(Text(ReadFailedText));
    }
}

bool RecordSession::LastSent(std::span<const Byte> frame) const { return std::ranges::equal(link_.TxFrame, frame); }

// The acknowledgement does not say what it acknowledges, so the action is read back from the frame
// sent: byte 5, after 'Z' and the four index bytes.
int RecordSession::GetSentPlayAction() const {
    if (link_.TxFrame.size() != 8 || link_.TxFrame[0] != 'Z') return -1;
    return link_.TxFrame[5];
}

// Gathers one reply and routes it. List answers go to the guard, except the two one-byte ones,
// which are handled below together with the answers of a play session.
void RecordSession::DispatchRecordReply() {
    // What the link read away before a frame went again is accounted for first.
    if (!guard_.LateBytesAccountedFor()) return;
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

    // A copy of everything in the buffer, judged from EchoLength() onwards, whereas reply is
    // judged from its first byte.
    const std::vector<Byte> received(gathered.begin(), gathered.end());
    const bool program = IsProgramReply(received);
    const bool again = IsOneByteAnswer(reply, kAgainAnswer);
    if (Guarded() && !again && !IsOneByteAnswer(reply, kPlayingAnswer)) {
        TakeListAnswer(reply);
        return;
    }
    if (again) {
        guard_.AgainCame();
        return;
    }
    // Emptied before NextRecordStep sends again, so the next reply does not start behind this one.
    link_.RxCount = 0;
    if (program) {
        if (LastSent(kEndCommand) && hooks_.SetListCaption) hooks_.SetListCaption(Text(GetFileListText));
        NextRecordStep();
        return;
    }
    if (link_.IsAckReply(received)) {
        // Read before NextRecordStep, whose next frame replaces the one being acknowledged.
        const int action = GetSentPlayAction();
        if ((action == 0 || action == 1) && hooks_.PlayAcknowledged) hooks_.PlayAcknowledged(action);
        NextRecordStep();
        return;
    }
    if (IsOneByteAnswer(reply, kPlayingAnswer)) {
        link_.Services().notifier.Show(kPlayingText);
        // In a list download this also shows the read-failed text; in a play session the commands
        // still waiting stay in the queue.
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

// Outside a list download the step is treated as 0, so play replies are not guarded. kStepBuilt is
// left out because no request is outstanding while the list is built.
bool RecordSession::Guarded() const {
    switch (link_.CommOperation == 1 ? link_.CommStep : 0) {
        case kStepProgram:
        case kStepState:
        case kStepCount:
        case kStepText:
        case kStepRows:
        case kStepDone: return true;
        default: return false;
    }
}

// Only rows have a position; 0 elsewhere makes two checkpoints of the same step compare equal.
RecordSession::Checkpoint RecordSession::Here() const {
    return {link_.CommStep, link_.CommStep == kStepRows ? ListEntryIndex : 0};
}

// The reply is parsed once up front. The first callback decides whether it answers a given
// checkpoint and the second stores it, so the second may dereference a parsed value only because
// the first accepted it for that step.
void RecordSession::TakeListAnswer(std::span<const Byte> reply) {
    // The echo, one whole answer (or an answer set aside as another frame's), nothing else.
    const std::optional<Long> count = ListCountOf(reply);
    const std::optional<Long> index = ListInfoIndexOf(reply);
    const std::optional<Byte> state = RecordStateOf(reply);
    guard_.TakeNamed(
        reply,
        [&](const Checkpoint& at) {
            switch (at.step) {
                case kStepProgram:
                case kStepDone: return IsProgramAnswer(reply, 0);
                case kStepState: return state.has_value();
                case kStepCount: return count.has_value();
                case kStepText: return IsTextReply(reply);
                default:
                    // The row must be the one asked for and lie inside ListInfoRows, which keeps
                    // the copy below within bounds.
                    return index && *index == ListEntryIndex && *index >= 0 && *index < static_cast<Long>(ListInfoRows.size());
            }
        },
        link_.CommStep == kStepRows ? kRowNamingBytes : 0,
        [&](const Checkpoint& at) {
            if (at.step == kStepState) {
                RecordStateFlag = *state;
            } else if (at.step == kStepCount) {
                ListEntryCount = *count;
                // From here on, a download that goes back to an early step and gets no answer is
                // reported as a communication failure, not a failed read.
                answersTaken_ = true;
            } else if (at.step == kStepText) {
                RecordProbeText.assign(reply.begin() + 1, reply.begin() + 1 + kRecordTextBytes);
            } else if (at.step == kStepRows) {
                std::copy_n(reply.begin() + kRowNamingBytes, kListInfoBytes,
                            ListInfoRows[static_cast<std::size_t>(*index)].Data.begin());
            }
        },
        [this] { NextRecordStep(); });
}

// The guard is consulted first in a guarded step; the link resends only if the guard has not dealt
// with the silence itself.
LinkSession::Silence RecordSession::OnSilence() {
    if (!Guarded()) return LinkSession::Silence::Resend;
    if (guard_.SilenceInDoubt()) return LinkSession::Silence::Handled;
    return LinkSession::Silence::Resend;
}

// Moves the download back, not just the frame: later answers are judged at this step and
// NextRecordStep goes on from it. From row 5, ListEntryIndex becomes 5 again and row 6 follows.
void RecordSession::SendFrom(const Checkpoint& where) {
    link_.CommStep = where.step;
    switch (where.step) {
        case kStepProgram: Send(kProgramCommand, kProgramReplyLength, kProgramReads); break;
        case kStepState: Send(kKindRecordCommand, kStateReplyLength); break;
        case kStepCount: Send(MakeListCountReq(), kListCountReplyLength); break;
        case kStepText: Send(MakeTextReq(), kTextReplyLength); break;
        case kStepDone: Send(kRecordingCommand, kProgramReplyLength); break;
        default: SendListInfoReq(where.at); break;
    }
}

bool RecordSession::IsWholeReply(std::span<const Byte> r) const {
    if (IsAnyStepReply(r) || ListCountOf(r)) return true;
    const std::optional<Long> index = ListInfoIndexOf(r);
    // A row that IsAnyStepReply does not accept is whole only while its index is the one being
    // asked for.
    return index && *index == ListEntryIndex;
}

bool RecordSession::IsProgramReply(std::span<const Byte> received) {
    return IsProgramAnswer(received, link_.EchoLength());
}

// A negative index means the next row. With 3 recordings, -1 after row 2 moves ListEntryIndex to
// 3, which is past the end, so nothing is sent and false tells the caller the rows are complete.
bool RecordSession::SendListInfoReq(Long index) {
    ListEntryIndex = index < 0 ? ListEntryIndex + 1 : index;
    if (ListEntryIndex >= ListEntryCount) return false;
    Send(MakeListInfoReq(static_cast<std::uint32_t>(ListEntryIndex)), kListInfoReplyLength);
    return true;
}

// Called once the current step is finished: each case names the step just done and starts the
// next. A case that sends returns to wait for the answer; one that has nothing to send continues
// into the next case.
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
                if (ListEntryCount > kMaxRecords) {
                    // A count the radio cannot hold: nothing is allocated for it. One whose bytes
                    // could also be a count broken off and sent again is asked again.
                    if (!guard_.NothingInDoubt()) {
                        guard_.InDoubt("a count beyond the records the radio holds", 0);
                        return;
                    }
                    EndRecordSession(false);
                    return;
                }
                if (ListEntryCount <= 0) {
                    // On false the step is left unchanged, so the next call comes back to this
                    // case.
                    if (!guard_.EndsClean(false)) return;
                    link_.CommStep = kStepDone;
                    EndRecordSession(true);
                    return;
                }
                // Sized before any row is asked for, since TakeListAnswer checks the index against
                // it. If the count is asked again, the rows gathered so far are discarded.
                ListInfoRows.assign(static_cast<std::size_t>(ListEntryCount), RecordInfoData{});
                for (std::size_t i = 0; i < ListInfoRows.size(); ++i) ListInfoRows[i].Index = static_cast<Long>(i);
                link_.CommStep = kStepText;
                // Only state 1 has a text to fetch; otherwise the loop passes straight through
                // kStepText to the first row.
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
                // Only an answer that reads two ways can have its rest still on the way.
                if (!guard_.EndsClean(false)) return;
                link_.CommStep = kStepDone;
                // Without the hook the result is 0, which ends the session well but leaves
                // "recording" unsent, just as an empty list does.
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

// Equal head and tail mean empty, so the old strings can stay in their slots.
void RecordSession::InitCommPlayQueue() {
    PlayQueueHead = 0;
    PlayQueueTail = 0;
    CurrentPlayCommand.clear();
}

// One slot is kept free so that a full ring differs from an empty one. With head 0 and tail 9,
// next is (9 + 1) % 10 = 0, which equals the head, and the command is refused.
bool RecordSession::AddPlayCommand(std::string_view command) {
    const Integer next = static_cast<Integer>((PlayQueueTail + 1) % kQueueSlots);
    if (next == PlayQueueHead) return false;
    PlayQueue[static_cast<std::size_t>(PlayQueueTail)] = std::string(command);
    PlayQueueTail = next;
    link_.CommOperation = 2;
    return true;
}

// An empty string means that nothing waits, so an empty command in the queue would be taken for
// its end. LastPlayCommand changes only when a command is taken.
std::string RecordSession::GetPlayCommand() {
    if (PlayQueueHead == PlayQueueTail) return {};
    std::string command = PlayQueue[static_cast<std::size_t>(PlayQueueHead)];
    PlayQueueHead = static_cast<Integer>((PlayQueueHead + 1) % kQueueSlots);
    LastPlayCommand = command;
    return command;
}

// The index goes out high byte first. Index 258 with action 1 gives 5A 00 00 01 02 01, whose sum
// is 5E, so the frame ends in 5E 06.
std::array<Byte, 8> RecordSession::MakePlayFrame(Long index, Byte action) {
    const auto i = static_cast<std::uint32_t>(index);
    std::array<Byte, 8> frame = {'Z', static_cast<Byte>(i >> 24), static_cast<Byte>(i >> 16), static_cast<Byte>(i >> 8),
                                 static_cast<Byte>(i), action, 0, kAck};
    unsigned sum = 0;
    for (std::size_t k = 0; k < 6; ++k) sum += frame[k];
    frame[6] = static_cast<Byte>(sum & 0xFF);
    return frame;
}

// False covers both an empty queue and an unknown command, and the callers end the session as
// successful on either. The unknown command is already off the queue by then; those behind it
// remain.
bool RecordSession::Digi_Send_Comm_Str() {
    CurrentPlayCommand = GetPlayCommand();
    if (CurrentPlayCommand.empty()) return false;
    if (CurrentPlayCommand == "Play" || CurrentPlayCommand == "Stop") {
        // The selection is read when the command is sent, not when it was queued, so changing
        // SelectedInfoIndex in between changes the recording named. One reply byte is expected,
        // the acknowledgement.
        Send(MakePlayFrame(SelectedInfoIndex, CurrentPlayCommand == "Play" ? 1 : 0), 1);
        return true;
    }
    if (CurrentPlayCommand == "End") {
        // Unlike a 'Z' frame, this expects an answer of the length "PROGRAM" gets, which
        // DispatchRecordReply recognises through IsProgramReply.
        Send(kEndCommand, kProgramReplyLength);
        return true;
    }
    link_.Services().notifier.Show("Digi_Send_Comm_Str Error:" + CurrentPlayCommand);
    return false;
}

}  // namespace k230r

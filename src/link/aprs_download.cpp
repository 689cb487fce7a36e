// The download, top down: the steps it asks in order (NextAprsReadStep); one turn of its receive
// loop (DispatchAprsReply) and how each answer is taken (TakePiece, TakeIndexAnswer); asking again
// (SendFrom); its frames (Send). What a piece's answer names, and what the download makes of it, is
// judged apart, in aprs_pieces.cpp.
#include "link/aprs_download.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "link/list_frames.h"
#include "link/program_frames.h"

namespace k230r {

namespace {

// What names the answer to a count: 'X', and 0x80 for the second list.
constexpr std::size_t kCountNamingBytes = 1;
constexpr std::size_t kCountNamingBytesEx = 2;

}  // namespace

const std::array<std::string, 3> AprsDownload::CommFailedText{"", "Communication failed!", "通信失败！"};
const std::array<std::string, 3> AprsDownload::ReadFailedText{"", "Read Failed.", "读取失败。"};

AprsDownload::AprsDownload(LinkSession& link, const RadioTextCodec& codec, AprsInfoTable& list,
                           AprsInfoExTable& listEx, std::function<void(AprsShowTables&&)> succeeded)
    : link_(link),
      codec_(codec),
      list_(list),
      listEx_(listEx),
      succeeded_(std::move(succeeded)),
      guard_(link,
             {.here = [this] { return Here(); },
              .guarded = [this] { return Guarded(); },
              .answersFrameSent = [this](std::span<const Byte> r) { return IsWholeReply(r); },
              .answerOfItsFrames = &IsListAnswerShape,
              .dataUnderHeader = &AprsDownload::DataUnderHeader,
              .sendFrom = [this](const Checkpoint& where) { SendFrom(where); },
              .mayAskAgain =
                  [this](const Checkpoint& from, std::size_t bytes) {
                      // Where the radio's answers name no piece, a whole answer more than the
                      // requests shows a radio that answers what was not asked: nothing tells
                      // which of its answers to trust.
                      if (!from.headers.namesNone || bytes < static_cast<std::size_t>(kListDataReplyLength)) return true;
                      guard_.OutOfStep("an answer more than the requests, and the radio's answers name no piece");
                      return false;
                  },
              .giveUp = [this] { GiveUp(); }},
             kListCleanAfterMs, "APRS: ") {}

AprsDownload::~AprsDownload() = default;

const std::string& AprsDownload::LinkText(const std::array<std::string, 3>& texts) const {
    return link_.LanguageId == 2 ? texts[2] : texts[1];
}

bool AprsDownload::Open() {
    link_.CommOperation = 1;
    if (link_.OpenRecordPort()) return true;
    link_.CommOperation = 0;
    return false;
}

void AprsDownload::Run() {
    if (link_.CommHandle == 0 || link_.CommOperation != 1) return;
    Rows = AprsListRows{};
    converted_.reset();
    headers_ = {};
    dataList_ = -1;
    guard_.Start();
    answersTaken_ = false;
    previous_ = link_.Protocol();
    link_.SetProtocol(this);
    link_.AprsLinkActive = true;
    link_.CommStep = kStepMode;
    link_.StartReplyBound(kReplyBoundMs);
    Send(kAprsModeCommand, kProgramReplyLength, kModeReads);
    // The port closes at every end; whatever left the loop, leave nothing open behind.
    if (link_.CommHandle != 0) link_.CloseComm();
    link_.AprsLinkActive = false;
    link_.SetProtocol(previous_);
}

// ---- The steps --------------------------------------------------------------------------------------

void AprsDownload::NextAprsReadStep() {
    if (link_.CommOperation != 1) return;
    for (;;) {
        switch (link_.CommStep) {
            case kStepMode:
                link_.CommStep = kStepCount;
                // The answers are guarded from here on.
                guard_.Start();
                SendListCountReq(false);
                return;
            case kStepCount: link_.CommStep = kStepCountTaken; continue;
            // Each list's index rows, the first once its count was taken.
            case kStepCountTaken: if (AskRow(false, true)) return; continue;
            case kStepRows: if (AskRow(false, false)) return; continue;
            case kStepRowsAsked:
                link_.CommStep = kStepCountEx;
                SendListCountReq(true);
                return;
            case kStepCountEx: link_.CommStep = kStepCountExTaken; continue;
            case kStepCountExTaken: if (AskRow(true, true)) return; continue;
            case kStepRowsEx: if (AskRow(true, false)) return; continue;
            case kStepRowsExAsked:
                link_.CommStep = kStepBuilt;
                MakeAprsInfoRecords(Rows, codec_, list_, listEx_);
                continue;
            // Each list's pieces, the first list's once the records were built, the second's after.
            case kStepBuilt: if (AskPiece(0, true)) return; continue;
            case kStepPieces: if (AskPiece(0, false)) return; continue;
            case kStepPiecesAsked: if (AskPiece(1, true)) return; continue;
            case kStepPiecesEx: if (AskPiece(1, false)) return; continue;
            case kStepPiecesExAsked:
                // A download without pieces ends with its index answers: watched where a byte gives cause.
                if (dataList_ < 0 && !guard_.EndsClean(SuspectLeft())) return;
                dataList_ = -1;
                link_.CommStep = kStepConverted;
                converted_ = ConvertAprsInfoData(Rows, list_, listEx_, codec_);
                continue;
            case kStepConverted: {
                if (succeeded_ && converted_) succeeded_(std::move(*converted_));
                converted_.reset();
                link_.WriteComm(kEndCommand);
                link_.AprsLinkActive = false;
                link_.CloseComm();
                link_.CommStep = 0;
                link_.CommOperation = 0;
                link_.Services().notifier.Show(kSuccessText);
                return;
            }
            default: return;
        }
    }
}

bool AprsDownload::AskRow(bool second, bool first) {
    link_.CommStep = second ? kStepRowsEx : kStepRows;
    if (SendListInfoReq(first ? 0 : -1, second)) return true;
    link_.CommStep = second ? kStepRowsExAsked : kStepRowsAsked;
    return false;
}

bool AprsDownload::AskPiece(int list, bool first) {
    const bool second = list == 1;
    const Integer asked = second ? kStepPiecesExAsked : kStepPiecesAsked;
    if (first) {
        if ((second ? Rows.ListInfoRowsEx : Rows.ListInfoRows).empty()) {
            link_.CommStep = asked;
            return false;
        }
        link_.CommStep = second ? kStepPiecesEx : kStepPieces;
        StartList(list);
        if (SendListDataReq(0, second)) return true;
    } else if (SendListDataReq(-1, second) || !ListEndsQuiet()) {
        return true;
    }
    link_.CommStep = asked;
    return false;
}

bool AprsDownload::ListEndsQuiet() {
    // An answer more than the requests shows after the last one. After the download's last list
    // the line is watched until every piece taken stands clean, where a byte gives cause: the rest
    // of an answer cut short may come as long as a read would wait for it, and bytes taken could be
    // part of one (they read two ways, or an answer named another piece), or the line showed doubt
    // before. Else the download ends with its last answer.
    const bool lastList = dataList_ == 1 || Rows.ListInfoRowsEx.empty();
    if (!guard_.EndsQuiet(lastList, SuspectLeft())) return false;
    // No answer came after the one like a copy to tell whether the radio names its pieces: it is
    // asked again.
    PieceHeaders& headers = HeadersOfPhase();
    if (headers.suspect && headers.suspect->likeACopy && !headers.namesNone) {
        headers.askedAgain = std::exchange(headers.suspect, std::nullopt);
        // A radio that has named its pieces may misread that request again.
        headers.askedAgain->sameToCome = ShownNaming(headers) ? 2 : 1;
        AskPiecesAgainFrom(headers.askedAgain->piece, "the list's last answer named another piece");
        return false;
    }
    guard_.Stands(lastList);
    return true;
}

bool AprsDownload::Guarded() const {
    switch (link_.CommStep) {
        case kStepCount:
        case kStepRows:
        case kStepCountEx:
        case kStepRowsEx:
        case kStepPieces:
        case kStepPiecesEx: return true;
        default: return false;
    }
}

void AprsDownload::GiveUp() {
    link_.AprsLinkActive = false;
    // Once the radio answered a count, a download asked again from it did not fail at the start.
    if (link_.CommStep >= kStepMode && link_.CommStep <= kStepCountTaken && !answersTaken_) {
        EndRecordSession(false);
        return;
    }
    link_.CloseComm();
    link_.CommOperation = 0;
    link_.Services().notifier.Show(link_.NoAnswerText(LinkText(CommFailedText)));
}

void AprsDownload::EndRecordSession(bool success) {
    if (link_.CommHandle != 0) link_.CloseComm();
    link_.RecordLinkActive = false;
    if (!success && link_.CommOperation == 1 && !LinkText(ReadFailedText).empty()) {
        link_.Services().notifier.Show(link_.NoAnswerText(LinkText(ReadFailedText)));
    }
    link_.CommStep = 0;
    link_.CommOperation = 0;
}

Long AprsDownload::Asked(Long count) { return std::clamp<Long>(count, 0, kAprsShowRows); }

// ---- One turn of the receive loop -------------------------------------------------------------------

void AprsDownload::AprsReceiveLoop() {
    link_.RunTimedReplyLoop([this] { DispatchAprsReply(); });
}

void AprsDownload::DispatchAprsReply() {
    // What the link read away before a frame went again is accounted for first.
    if (!guard_.LateBytesAccountedFor()) return;
    const std::optional<std::vector<Byte>> got = link_.GatherTimedReply(
        [this] { GiveUp(); }, [this](std::span<const Byte> r) { return IsWholeReply(r); },
        [this] { return OnSilence(); });
    if (!got) return;
    const std::vector<Byte>& reply = *got;
    if (held_ && dataList_ >= 0 && link_.LineWentQuiet() && reply.empty()) {
        TakeHeldAnswer();
        return;
    }
    const bool again = IsOneByteAnswer(reply, kAgainAnswer);
    const bool playing = IsOneByteAnswer(reply, kPlayingAnswer);
    if (!link_.MayJudge(again || playing)) return;
    // An answer came after the one held: that one was another frame's (a copy of an answer taken).
    if (held_ && !reply.empty()) {
        held_.reset();
        guard_.HeldWasAnother();
    }
    const std::span<const Byte> gathered(link_.RxBuffer.data(),
                                         static_cast<std::size_t>(std::min(link_.RxCount, link_.RxExpected[1])));

    const bool program = IsProgramReply(gathered);
    if (again) {
        guard_.AgainCame();
        return;
    }
    if (!Guarded() && (program || link_.IsAckReply(gathered))) {
        link_.RxCount = 0;
        NextAprsReadStep();
        return;
    }
    if (playing) {
        link_.RxCount = 0;
        link_.Services().notifier.Show(kPlayingText);
        link_.AprsLinkActive = false;
        EndRecordSession(false);
        return;
    }
    if (dataList_ >= 0) {
        TakePiece(reply);
        return;
    }
    if (Guarded()) {
        TakeIndexAnswer(reply);
        return;
    }
    // The one frame of a step not guarded is "kaprs": beside the radio's program-mode answer (above),
    // a record state answers it. Anything else is dropped; the read after it times out and the frame
    // goes again.
    link_.RxCount = 0;
    if (RecordStateOf(reply)) NextAprsReadStep();
}

LinkSession::Silence AprsDownload::OnSilence() {
    if (!Guarded()) return LinkSession::Silence::Resend;
    if (guard_.SilenceInDoubt()) return LinkSession::Silence::Handled;
    if (dataList_ < 0) return LinkSession::Silence::Resend;
    PieceHeaders& headers = HeadersOfPhase();
    if (headers.namesNone) {
        if (link_.Services().log.LogEnabled) {
            link_.Services().log.WriteLog("APRS: a piece's answer is late and the radio's answers name no piece");
        }
        return LinkSession::Silence::GiveUp;
    }
    // A send met by an answer set aside counts as answered: where the radio names none, that
    // answer was its own, and the same answer to the frame sent again shows it.
    if (!headers.stranger || headers.stranger->send != link_.ResendCount) headers.timedOut = true;
    return LinkSession::Silence::Resend;
}

// ---- Taking an answer -------------------------------------------------------------------------------

// A piece's answer: every byte on the line is accounted for (the echo, one whole answer or an answer
// set aside as another frame's, nothing else), and what it names is judged (JudgePiece) before it is
// taken. A piece taken is a reply taken: the bound runs from here, over the look behind it and over
// the watch after the last list. Bytes right behind the answer: it may have been cut from a longer
// run of them. Where the answer did not name the piece asked, or the line showed doubt, a copy of an
// answer set right before the next one looks no different from it: the download looks on for one
// byte time.
void AprsDownload::TakePiece(std::span<const Byte> reply) {
    const std::optional<Checkpoint> comes = guard_.AnswerComes();
    if (!comes) return;
    const Checkpoint& before = *comes;
    switch (JudgePiece(reply)) {
        case Piece::Stored: {
            const bool named = !HeadersOfPhase().namesNone && PieceNamed(reply) == before.at;
            const std::span<const Byte> request(link_.TxFrame);
            guard_.Take(before, reply, named, named ? request.first(kNamingBytes) : std::span<const Byte>{},
                        AnswerGuard<Checkpoint>::Keep::UntilClean, {}, [this] { NextAprsReadStep(); });
            return;
        }
        case Piece::SetAside:
        case Piece::AskedAgain:
        case Piece::GivenUp: return;
        case Piece::NotAPiece: guard_.InDoubt("bytes that are no answer to a piece", 0); return;
    }
}

// The answer held (Hold) met a quiet line. Bytes came behind it that made no answer of this frame
// (the link dropped them as bytes before an echo): it may have been cut from a longer run of them.
// Else it was the answer to this frame, naming another piece.
void AprsDownload::TakeHeldAnswer() {
    const std::vector<Byte> held = std::move(*held_);
    held_.reset();
    if (!guard_.BehindAccountedFor(link_.BytesBeforeEcho().subspan(heldBeforeEcho_), held, "bytes right after an answer held")) {
        return;
    }
    const Checkpoint before = Here();
    if (NamesAnother(held, HeadersOfPhase(), true) == Piece::Stored) guard_.TakeHeld(before, held, [this] { NextAprsReadStep(); });
}

// A count or an index row, in the guarded steps: as a piece's answer, the echo, one whole answer (or
// an answer set aside as another frame's), nothing else. It names what it answers: the one asked is
// taken (see AnswerGuard::TakeNamed) and stored.
void AprsDownload::TakeIndexAnswer(std::span<const Byte> reply) {
    const Checkpoint here = Here();
    guard_.TakeNamed(
        reply, [&](const Checkpoint& at) { return IsIndexAnswerAsked(reply, at); },
        IsCountStep(here.step) ? (IsSecondListStep(here.step) ? kCountNamingBytesEx : kCountNamingBytes) : kRowNamingBytes,
        [&](const Checkpoint& at) {
            StoreIndexAnswer(reply, at);
            answersTaken_ = true;
        },
        [this] { NextAprsReadStep(); });
}

bool AprsDownload::IsCountStep(Integer step) { return step == kStepCount || step == kStepCountEx; }

bool AprsDownload::IsSecondListStep(Integer step) { return step == kStepCountEx || step == kStepRowsEx; }

bool AprsDownload::IsIndexAnswerAsked(std::span<const Byte> reply, const Checkpoint& at) const {
    const bool second = IsSecondListStep(at.step);
    if (IsCountStep(at.step)) return ListCountOf(reply, second).has_value();
    const std::optional<Long> index = ListInfoIndexOf(reply, second);
    return index && *index == (second ? ListEntryIndexEx : ListEntryIndex);
}

void AprsDownload::StoreIndexAnswer(std::span<const Byte> reply, const Checkpoint& at) {
    const bool second = IsSecondListStep(at.step);
    auto& rows = second ? Rows.ListInfoRowsEx : Rows.ListInfoRows;
    if (IsCountStep(at.step)) {
        const Long count = *ListCountOf(reply, second);
        (second ? Rows.ListInfoCountEx : Rows.ListInfoCount) = count;
        rows.assign(static_cast<std::size_t>(Asked(count)), ListInfoRow{});
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Index = static_cast<Long>(i);
        return;
    }
    // The row's payload follows 'V' and the index, the bytes that name it.
    const auto index = static_cast<std::size_t>(second ? ListEntryIndexEx : ListEntryIndex);
    std::copy_n(reply.begin() + kRowNamingBytes, kListInfoBytes, rows[index].Info.begin());
}

// ---- Asking again -----------------------------------------------------------------------------------

AprsDownload::Checkpoint AprsDownload::Here() const {
    switch (link_.CommStep) {
        case kStepRows: return {kStepRows, ListEntryIndex, {}};
        case kStepRowsEx: return {kStepRowsEx, ListEntryIndexEx, {}};
        case kStepPieces:
        case kStepPiecesEx: return {link_.CommStep, PieceAsked(), headers_[link_.CommStep == kStepPiecesEx ? 1 : 0]};
        default: return {link_.CommStep, 0, {}};
    }
}

bool AprsDownload::AskPiecesAgainFrom(Long piece, const char* why) {
    return guard_.AskAgainFrom({link_.CommStep, piece, HeadersOfPhase()}, why);
}

void AprsDownload::SendFrom(const Checkpoint& where) {
    // A list whose piece's answer did not come within its time-out keeps that known.
    const bool timedOut = dataList_ >= 0 && HeadersOfPhase().timedOut;
    if (where.List() < 0) {
        // A count or an index row: everything after it is asked again, the pieces from the first.
        if (link_.Services().log.LogEnabled) link_.Services().log.WriteLog("APRS: the index rows are asked again");
        for (PieceHeaders& headers : headers_) {
            const bool listTimedOut = headers.timedOut || timedOut;
            headers = PieceHeaders{};
            headers.timedOut = listTimedOut;
        }
        dataList_ = -1;
        link_.CommStep = where.step;
        switch (where.step) {
            case kStepCount: SendListCountReq(false); break;
            case kStepRows: SendListInfoReq(where.at, false); break;
            case kStepCountEx: SendListCountReq(true); break;
            default: SendListInfoReq(where.at, true); break;
        }
        return;
    }
    if (where.List() != dataList_) {
        // The line was last seen clean in the list before: it is asked again from there, and this
        // one after it.
        if (link_.Services().log.LogEnabled) link_.Services().log.WriteLog("APRS: the list before is asked again");
        if (dataList_ >= 0) headers_[static_cast<std::size_t>(dataList_)] = PieceHeaders{};
        dataList_ = where.List();
        link_.CommStep = where.step;
    }
    PieceHeaders& headers = HeadersOfPhase();
    headers = where.headers;
    headers.timedOut = headers.timedOut || timedOut;
    ListDataOffset = PieceOffset(where.at) - kPieceStep;
    SendListDataReq(PieceEntry(where.at), dataList_ == 1);
}

// ---- The frames -------------------------------------------------------------------------------------

void AprsDownload::Send(std::span<const Byte> frame, Integer replyLength, const TimedReads& reads) {
    held_.reset();
    for (PieceHeaders& headers : headers_) headers.stranger.reset();
    guard_.Send(frame, replyLength, reads);
}

void AprsDownload::StartList(int list) {
    dataList_ = list;
    ListDataOffset = -kPieceStep;
}

void AprsDownload::SendListCountReq(bool second) { Send(MakeListCountReq(second), kListCountReplyLength); }

bool AprsDownload::SendListInfoReq(Long index, bool second) {
    Long& asked = second ? ListEntryIndexEx : ListEntryIndex;
    asked = index < 0 ? asked + 1 : index;
    if (asked >= static_cast<Long>((second ? Rows.ListInfoRowsEx : Rows.ListInfoRows).size())) return false;
    Send(MakeListInfoReq(static_cast<std::uint32_t>(asked), second), kListInfoReplyLength);
    return true;
}

bool AprsDownload::SendListDataReq(Long index, bool second) {
    if (index >= 0) ListEntryIndex = index;
    ListDataOffset += kPieceStep;
    if (ListDataOffset > kLastPieceOffset) {
        ListDataOffset = 0;
        ++ListEntryIndex;
    }
    const auto& rows = second ? Rows.ListInfoRowsEx : Rows.ListInfoRows;
    if (ListEntryIndex >= static_cast<Long>(rows.size())) return false;
    const auto frame =
        MakeListDataReq(static_cast<std::uint32_t>(ListEntryIndex), static_cast<std::uint32_t>(ListDataOffset), second);
    Send(frame, kListDataReplyLength);
    return true;
}

// ---- Whole replies ----------------------------------------------------------------------------------

bool AprsDownload::IsWholeReply(std::span<const Byte> r) const {
    if (IsAnyStepReply(r) || IsAnswerShaped(r, 'X', kListCountReplyLength) || IsPieceAnswer(r)) return true;
    const bool second = r.size() > 1 && r[1] == kSecondList;
    const std::optional<Long> index = ListInfoIndexOf(r, second);
    return index && *index == (second ? ListEntryIndexEx : ListEntryIndex);
}

bool AprsDownload::IsPieceAnswer(std::span<const Byte> r) {
    return IsAnswerShaped(r, 'M', kListDataReplyLength);
}

std::span<const Byte> AprsDownload::DataUnderHeader(std::span<const Byte> reply) {
    return IsPieceAnswer(reply) ? reply.subspan(kPieceDataOffset, kPieceDataBytes) : std::span<const Byte>{};
}

bool AprsDownload::IsProgramReply(std::span<const Byte> received) {
    return IsProgramAnswer(received, link_.EchoLength());
}

}  // namespace k230r

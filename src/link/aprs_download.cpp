#include "link/aprs_download.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "link/list_frames.h"
#include "link/program_frames.h"

namespace k230r {

namespace {


Long BigEndian(std::span<const Byte> bytes) {
    std::uint32_t v = 0;
    for (const Byte b : bytes) v = v << 8 | b;
    return static_cast<Long>(v);
}

void PutBigEndian(std::uint32_t v, std::span<Byte> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<Byte>(v >> (8 * (out.size() - 1 - i)));
}

// The bytes that name the piece an answer carries: 'M', then the list byte, the entry and the
// offset (bytes 1 to 8, as PieceNamed reads them). The header's last byte names nothing. Where the
// radio names its pieces, an answer to the piece asked, sent again, repeats them (ReadsTwoWays);
// an answer from a radio that names none repeats its letter only.
constexpr std::size_t kNamingBytes = 9;
// What names the answer to a count: 'X', and 0x80 for the second list.
constexpr std::size_t kCountNamingBytes = 1;
constexpr std::size_t kCountNamingBytesEx = 2;

}  // namespace

const std::array<std::string, 3> AprsDownload::CommFailedText{"", "Communication failed!", "通信失败！"};
const std::array<std::string, 3> AprsDownload::ReadFailedText{"", "Read Failed.", "读取失败。"};
const std::array<std::string, 3> AprsDownload::IdErrorText{"", "ID Error!", "ID错误！"};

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
              .dataUnderHeader = &AprsDownload::DataUnderHeader,
              .askFrom = [this](const Checkpoint& where) { AskFrom(where); },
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

Long AprsDownload::Asked(Long count) { return std::clamp<Long>(count, 0, kAprsShowRows); }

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
    Send(kAprsModeCommand, kProgramReplyLength);
    // The port closes at every end; whatever left the loop, leave nothing open behind.
    if (link_.CommHandle != 0) link_.CloseComm();
    link_.AprsLinkActive = false;
    link_.SetProtocol(previous_);
}

void AprsDownload::Send(std::span<const Byte> frame, Integer replyLength) {
    held_.reset();
    for (PieceHeaders& headers : headers_) headers.stranger.reset();
    guard_.Send(frame, replyLength, true);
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

// A piece's answer carries, before its data, a list byte and eight header bytes that the radio
// may fill as it likes. Many radios repeat there the entry and offset of the request they answer,
// and so name their pieces; others write constant bytes, repeat the request only in part (the
// entry alone, the offset in another form), or repeat it for a while and then write something
// else. Such a header may equal a request now and then by chance: zeros name the first piece of
// the first entry, the entry with a zero offset the first piece of every entry.
//
// 'M', 44 bytes and 0x06 last do not make one whole answer: an answer broken off and sent again,
// or stray bytes before one, put those marks around bytes of two answers, and the data of a
// report hold any byte. So every byte on the line is accounted for. A piece's exchange is the
// echo of its request (on a cable that echoes), one whole answer, and nothing else until the next
// request's echo or answer. Bytes before an echo, right behind an answer taken, bytes that make
// no whole answer, or any bytes in the quiet read after a list's last answer, show that some
// answer since the list last stood confirmed was no answer of its own; the list is then asked
// again from there (the guard's InDoubt). Pieces stand confirmed up to the one asked when nothing
// stood before its echo, and when the line fell quiet with nothing but the echo on it.
//
// The pieces are asked in order, and a piece is asked only once the one before was stored, so an
// answer that names a piece asked before can be checked against the data stored for it. For each
// list apart, from its first piece:
// - An answer naming the piece asked is stored there.
// - An answer naming a piece asked before, with that piece's data, is that piece's answer again
//   (sent twice, late, or to a request the radio misread as that piece): it is set aside and the
//   wait goes on for the piece asked, within the resend rule; the same answer to the frame sent
//   again shows a radio that names none (whose pieces may hold the same data); once the radio has
//   named, each as asked, pieces of two entries and at two offsets, only the same answer to both
//   sends again does (one may have misread the request again).
// - An answer naming a piece not asked yet may answer a request the radio misread: it is set
//   aside, and the frame goes again when no answer of its own comes; the same answer to the frame
//   sent again shows a radio that names none, as above.
// - Any other answer shows that the radio's answers name no piece of the list (or no longer do):
//   it names no piece of the list, or a piece asked before with other data than stored (which no
//   copy or misread gives: they carry the piece's own data). The piece is stored where it
//   was asked, unless a piece's answer in the list already failed to come within its time-out:
//   then an answer set aside before may have been the one to store, and the download is given up.
// - From then on each piece is stored where it was asked. Once a piece's answer does not come
//   within its time-out, or a whole answer more than the requests comes after the list stood
//   confirmed as naming none, the download is given up rather than store a piece where it may not
//   belong.
// A request misread as a piece not asked yet cannot be told from its answer where the header
// names no piece: that answer is stored where it was asked.

AprsDownload::PieceAnswer AprsDownload::PieceAnswer::Of(std::span<const Byte> reply) {
    static_assert(1 + std::tuple_size_v<decltype(name)> == kNamingBytes);
    PieceAnswer answer;
    std::copy_n(reply.begin() + 1, answer.name.size(), answer.name.begin());
    const std::span<const Byte> data = DataUnderHeader(reply);
    std::copy(data.begin(), data.end(), answer.data.begin());
    return answer;
}

AprsDownload::PieceHeaders& AprsDownload::HeadersOfPhase() { return headers_[dataList_ == 1 ? 1 : 0]; }

bool AprsDownload::ShownNaming(const PieceHeaders& headers) const {
    const auto& rows = dataList_ == 1 ? Rows.ListInfoRowsEx : Rows.ListInfoRows;
    return headers.offsetsNamed && (headers.entriesNamed || rows.size() == 1);
}

Long AprsDownload::PieceAsked() const { return ListEntryIndex * 8 + ListDataOffset / 32; }

std::optional<Long> AprsDownload::PieceNamed(std::span<const Byte> reply) const {
    const bool second = dataList_ == 1;
    const Long entry = second ? BigEndian(reply.subspan(2, 3)) : BigEndian(reply.subspan(1, 4));
    const Long offset = BigEndian(reply.subspan(5, 4));
    const auto& rows = second ? Rows.ListInfoRowsEx : Rows.ListInfoRows;
    if (entry < 0 || entry >= static_cast<Long>(rows.size()) || offset < 0 || offset > 224 || offset % 32 != 0) {
        return std::nullopt;
    }
    return entry * 8 + offset / 32;
}

std::span<const Byte> AprsDownload::DataStored(Long piece) const {
    const auto entry = static_cast<std::size_t>(piece / 8);
    const auto& data = dataList_ == 1 ? listEx_[entry].Data : list_[entry].Data;
    return std::span<const Byte>(data).subspan(static_cast<std::size_t>(piece % 8) * 32, 32);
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

void AprsDownload::StartList(int list) {
    dataList_ = list;
    ListDataOffset = -32;
}

AprsDownload::Checkpoint AprsDownload::Here() const {
    switch (link_.CommStep) {
        case kStepRows: return {kStepRows, ListEntryIndex, {}};
        case kStepRowsEx: return {kStepRowsEx, ListEntryIndexEx, {}};
        case kStepPieces:
        case kStepPiecesEx: return {link_.CommStep, PieceAsked(), headers_[link_.CommStep == kStepPiecesEx ? 1 : 0]};
        default: return {link_.CommStep, 0, {}};
    }
}

void AprsDownload::AskFrom(const Checkpoint& where) {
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
            case kStepRows: SendListInfoReq(where.at); break;
            case kStepCountEx: SendListCountReq(true); break;
            default: SendListInfoReqEx(where.at); break;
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
    ListDataOffset = where.at % 8 * 32 - 32;
    SendListDataReq(where.at / 8, dataList_ == 1);
}

bool AprsDownload::SuspectLeft() const {
    return std::ranges::any_of(headers_, [](const PieceHeaders& headers) { return headers.suspect.has_value(); });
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
        AskAgainFrom(headers.askedAgain->piece, "the list's last answer named another piece");
        return false;
    }
    guard_.Stands(lastList);
    return true;
}

void AprsDownload::AprsReceiveLoop() {
    link_.RunTimedReplyLoop([this] { DispatchAprsReply(); });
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
    link_.Services().notifier.Show(LinkText(CommFailedText));
}

void AprsDownload::EndRecordSession(bool success) {
    if (link_.CommHandle != 0) link_.CloseComm();
    link_.RecordLinkActive = false;
    if (!success && link_.CommOperation == 1 && !LinkText(ReadFailedText).empty()) {
        link_.Services().notifier.Show(LinkText(ReadFailedText));
    }
    link_.CommStep = 0;
    link_.CommOperation = 0;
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
        const std::vector<Byte> held = std::move(*held_);
        held_.reset();
        // Bytes came behind the answer held that made no answer of this frame (the link dropped
        // them as bytes before an echo): it may have been cut from a longer run of them.
        if (!guard_.BehindAccountedFor(link_.BytesBeforeEcho().subspan(heldBeforeEcho_), held,
                                       "bytes right after an answer held")) {
            return;
        }
        // Nothing came behind the answer held: it was the answer to this frame, naming another piece.
        const Checkpoint before = Here();
        switch (NamesAnother(held, HeadersOfPhase(), true)) {
            case Piece::Stored:
                link_.ReplyTaken();
                guard_.Took(before, held, {}, AnswerGuard<Checkpoint>::Keep::UntilClean);
                link_.RxCount = 0;
                NextAprsReadStep();
                return;
            default: return;
        }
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
        // Every byte on the line is accounted for: the echo, one whole answer (or an answer set
        // aside as another frame's), nothing else.
        const std::optional<Checkpoint> comes = guard_.AnswerComes();
        if (!comes) return;
        const Checkpoint& before = *comes;
        switch (TakeListData(reply)) {
            case Piece::Stored: {
                // A piece taken is a reply taken: the bound runs from here, over the look behind
                // it and over the watch after the last list.
                link_.ReplyTaken();
                // Bytes right behind the answer: it may have been cut from a longer run of them.
                // Where the answer did not name the piece asked, or the line showed doubt, a copy of
                // an answer set right before the next one looks no different from it: the download
                // looks on for one byte time.
                const PieceHeaders& headers = HeadersOfPhase();
                const bool named = !headers.namesNone && PieceNamed(reply) == before.at;
                if (!guard_.NothingBehind(reply, named)) return;
                const std::span<const Byte> request(link_.TxFrame);
                guard_.Took(before, reply, named ? request.first(kNamingBytes) : std::span<const Byte>{},
                            AnswerGuard<Checkpoint>::Keep::UntilClean);
                link_.RxCount = 0;
                NextAprsReadStep();
                return;
            }
            case Piece::SetAside:
            case Piece::AskedAgain:
            case Piece::GivenUp: return;
            case Piece::NotAPiece: guard_.InDoubt("bytes that are no answer to a piece", 0); return;
        }
    }
    if (Guarded()) {
        TakeIndexAnswer(reply);
        return;
    }
    link_.RxCount = 0;
    const std::optional<Byte> recordState = RecordStateOf(reply);
    const bool state = recordState.has_value();
    if (state) RecordStateFlag = *recordState == 1;
    const bool text = IsTextReply(reply);
    if (state || IsListCountReply(reply) || IsListCountReplyEx(reply) || text || IsListInfoReply(reply, false) ||
        IsListInfoReply(reply, true)) {
        NextAprsReadStep();
        return;
    }
    // Anything else is dropped; the read after it times out and the frame goes again.
}

std::span<const Byte> AprsDownload::DataUnderHeader(std::span<const Byte> reply) {
    return IsPieceAnswer(reply) ? reply.subspan(kPieceDataOffset, kPieceDataBytes) : std::span<const Byte>{};
}

void AprsDownload::TakeIndexAnswer(std::span<const Byte> reply) {
    // As a piece's answer: the echo, one whole answer (or an answer set aside as another frame's),
    // nothing else.
    const auto second = [](const Checkpoint& at) { return at.step == kStepCountEx || at.step == kStepRowsEx; };
    const auto count = [](const Checkpoint& at) { return at.step == kStepCount || at.step == kStepCountEx; };
    const Checkpoint here = Here();
    guard_.TakeNamed(
        reply,
        [&](const Checkpoint& at) {
            const bool shaped = count(at) ? IsAnswerShaped(reply, 'X', kListCountReplyLength)
                                          : IsAnswerShaped(reply, 'V', kListInfoReplyLength);
            // Bit 7 of a first-list answer's byte 1 is clear; a second list's byte 1 is 0x80.
            const bool ofList = shaped && (second(at) ? reply[1] == kSecondList : (reply[1] & 0x80) == 0);
            return ofList && (count(at) || IsWholeReply(reply));
        },
        count(here) ? (second(here) ? kCountNamingBytesEx : kCountNamingBytes) : kRowNamingBytes,
        [&](const Checkpoint& at) {
            if (!count(at)) {
                IsListInfoReply(reply, second(at));
            } else if (second(at)) {
                IsListCountReplyEx(reply);
            } else {
                IsListCountReply(reply);
            }
            answersTaken_ = true;
        },
        [this] { NextAprsReadStep(); });
}

bool AprsDownload::IsPieceAnswer(std::span<const Byte> r) {
    return IsAnswerShaped(r, 'M', kListDataReplyLength);
}

bool AprsDownload::IsWholeReply(std::span<const Byte> r) const {
    if (IsAnyStepReply(r)) return true;
    if (r.size() < 2 || r.back() != kAck) return false;
    const bool second = r[1] == kSecondList;
    switch (r[0]) {
        case 'X': return r.size() == static_cast<std::size_t>(kListCountReplyLength);
        case 'V': {
            if (r.size() != static_cast<std::size_t>(kListInfoReplyLength)) return false;
            const Long index = second ? BigEndian(r.subspan(2, 3)) : BigEndian(r.subspan(1, 4));
            return index == (second ? ListEntryIndexEx : ListEntryIndex);
        }
        case 'M': return IsPieceAnswer(r);
        default: return false;
    }
}

bool AprsDownload::IsProgramReply(std::span<const Byte> received) {
    return IsProgramAnswer(received, link_.EchoLength());
}

bool AprsDownload::IsListCountReply(std::span<const Byte> r) {
    const std::optional<Long> count = ListCountOf(r);
    if (!count || link_.CommStep != kStepCount) return false;
    Rows.ListInfoCount = *count;
    Rows.ListInfoRows.assign(static_cast<std::size_t>(Asked(Rows.ListInfoCount)), ListInfoRow{});
    for (std::size_t i = 0; i < Rows.ListInfoRows.size(); ++i) Rows.ListInfoRows[i].Index = static_cast<Long>(i);
    return true;
}

bool AprsDownload::IsListCountReplyEx(std::span<const Byte> r) {
    if (!IsAnswerShaped(r, 'X', kListCountReplyLength) || r[1] != kSecondList || link_.CommStep != kStepCountEx) return false;
    Rows.ListInfoCountEx = BigEndian(r.subspan(2, 3));
    Rows.ListInfoRowsEx.assign(static_cast<std::size_t>(Asked(Rows.ListInfoCountEx)), ListInfoRow{});
    for (std::size_t i = 0; i < Rows.ListInfoRowsEx.size(); ++i) Rows.ListInfoRowsEx[i].Index = static_cast<Long>(i);
    return true;
}

bool AprsDownload::IsListInfoReply(std::span<const Byte> r, bool second) {
    if (!IsAnswerShaped(r, 'V', kListInfoReplyLength)) return false;
    if (second ? r[1] != kSecondList : (r[1] & 0x80) != 0) return false;
    if (link_.CommStep != (second ? kStepRowsEx : kStepRows)) return false;
    auto& rows = second ? Rows.ListInfoRowsEx : Rows.ListInfoRows;
    const Long asked = second ? ListEntryIndexEx : ListEntryIndex;
    const Long index = second ? BigEndian(r.subspan(2, 3)) : BigEndian(r.subspan(1, 4));
    if (index < 0 || index >= static_cast<Long>(rows.size()) || index != asked) {
        if (link_.Services().log.LogEnabled) {
            char line[64];
            std::snprintf(line, sizeof line, "%X--%zu", static_cast<unsigned>(index), rows.size());
            link_.Services().log.WriteLog(LinkText(IdErrorText) + " " + line);
        }
        return false;
    }
    // The row's payload follows 'V' and the index, the bytes that name it.
    std::copy_n(r.begin() + kRowNamingBytes, kListInfoBytes, rows[static_cast<std::size_t>(index)].Info.begin());
    return true;
}

AprsDownload::Piece AprsDownload::TakeListData(std::span<const Byte> r) {
    if (dataList_ < 0 || !IsPieceAnswer(r)) return Piece::NotAPiece;
    const bool second = dataList_ == 1;
    if (ListEntryIndex < 0 || ListEntryIndex >= kAprsShowRows || ListDataOffset < 0 || ListDataOffset > 224) {
        return Piece::NotAPiece;
    }
    PieceHeaders& headers = HeadersOfPhase();
    // An answer of the other list answers another frame (one sent before the list began). While
    // pieces of the list before are not yet confirmed, it may be the answer one of them was taken
    // for: they are asked again.
    if (second ? r[1] != kSecondList : r[1] == kSecondList) {
        if (!guard_.NothingInDoubt() && guard_.FirstInDoubt().List() == (second ? 0 : 1)) {
            guard_.AllInDoubt("an answer of the list before", r.size());
            return Piece::AskedAgain;
        }
        return SetAside(r) ? Piece::SetAside : Piece::GivenUp;
    }
    if (headers.namesNone) {
        Store(r);
        std::optional<PieceHeaders::Verdict>& verdict = headers.verdict;
        const Long asked = PieceAsked();
        if (!verdict || PieceNamed(r) != asked) return Piece::Stored;
        if (!verdict->firstNamed) verdict->firstNamed = asked;
        verdict->entriesNamed = verdict->entriesNamed || *verdict->firstNamed / 8 != asked / 8;
        verdict->offsetsNamed = verdict->offsetsNamed || *verdict->firstNamed % 8 != asked % 8;
        // No header that names no piece equals the request at two offsets.
        if (!verdict->offsetsNamed) return Piece::Stored;
        // The radio names its pieces after all: the piece stored on the verdict is asked again.
        const Long misjudged = verdict->piece;
        headers.namesNone = false;
        verdict.reset();
        return AskAgainFrom(misjudged, "the radio names its pieces after all") ? Piece::AskedAgain : Piece::GivenUp;
    }
    const Long asked = PieceAsked();
    const std::optional<Long> named = PieceNamed(r);
    if (named == asked) {
        if (!headers.firstNamed) headers.firstNamed = asked;
        headers.entriesNamed = headers.entriesNamed || *headers.firstNamed / 8 != asked / 8;
        headers.offsetsNamed = headers.offsetsNamed || *headers.firstNamed % 8 != asked % 8;
        headers.askedAgain.reset();
        Store(r);
        // The radio named this piece right after an answer that named none: that one's header was
        // damaged (its data are the piece's), or the radio misread its request as the piece it
        // named, whose data it then carried: that piece is asked again.
        const std::optional<PieceHeaders::Suspect> suspect = std::exchange(headers.suspect, std::nullopt);
        if (suspect && suspect->likeACopy) {
            // The radio has just named a piece: it may misread that request again, so it takes
            // the same answer to two sends.
            headers.askedAgain = suspect;
            headers.askedAgain->sameToCome = 2;
            return AskAgainFrom(suspect->piece, "the piece before named its piece") ? Piece::AskedAgain : Piece::GivenUp;
        }
        return Piece::Stored;
    }
    // A piece asked before, with its data: that piece's answer again (sent twice, late, or to a
    // request misread as that piece), or the answer of a radio that names none to a piece holding
    // the same data (a blank report).
    const bool again = named && *named < asked && CarriesData(r, DataStored(*named), &AprsDownload::DataUnderHeader);
    // A piece not asked yet: the answer to a request the radio misread.
    const bool notAskedYet = named && *named > asked;
    // Any other answer names no piece of the list, or a piece asked before with other data than
    // stored (which no copy and no misread gives: they carry the piece's own data). Were it no
    // whole answer but bytes cut from a longer run of them, the bytes left over show it (InDoubt).
    if (!again && !notAskedYet) return NamesAnother(r, headers, false);
    if (again) {
        // The same answer to the piece asked again: the radio names none.
        if (headers.askedAgain && headers.askedAgain->piece == asked && headers.askedAgain->answer == PieceAnswer::Of(r)) {
            if (--headers.askedAgain->sameToCome > 0) {
                return AskAgainFrom(asked, "the same answer to the piece asked again") ? Piece::AskedAgain
                                                                                       : Piece::GivenUp;
            }
            headers.askedAgain.reset();
            return NamesNone(r, headers);
        }
        return Hold(r);
    }
    // A radio whose header names no piece answers as one that misread the request would, where
    // the header names a piece not asked yet: the same answer to the frame sent again tells it.
    // Where the radio has named pieces of two entries and at two offsets, each as asked, it may
    // have misread the request again: only the same answer to both sends again tells it.
    const bool sameAgain = headers.stranger && headers.stranger->send < link_.ResendCount &&
                           headers.stranger->answer == PieceAnswer::Of(r);
    if (sameAgain && ++headers.stranger->repeated >= (ShownNaming(headers) ? 2 : 1)) return NamesNone(r, headers);
    if (sameAgain) {
        headers.stranger->send = link_.ResendCount;
    } else {
        headers.stranger = PieceHeaders::Aside{PieceAnswer::Of(r), link_.ResendCount};
    }
    return SetAside(r) ? Piece::SetAside : Piece::GivenUp;
}

AprsDownload::Piece AprsDownload::Hold(std::span<const Byte> r) {
    if (!guard_.Hold()) return Piece::GivenUp;
    held_.emplace(r.begin(), r.end());
    heldBeforeEcho_ = link_.BytesBeforeEcho().size();
    link_.ReadOnUntilQuiet();
    return Piece::SetAside;
}

AprsDownload::Piece AprsDownload::NamesAnother(std::span<const Byte> r, PieceHeaders& headers, bool likeACopy) {
    const Long asked = PieceAsked();
    const std::optional<Long> named = PieceNamed(r);
    if (!headers.suspect) {
        headers.suspect = PieceHeaders::Suspect{asked, named, likeACopy, PieceAnswer::Of(r)};
        if (link_.Services().log.LogEnabled) link_.Services().log.WriteLog("APRS: an answer names another piece");
        // The radio may name no piece: the list's answers still in doubt that named the piece asked
        // may have done so by chance, and trouble on the line from now on could hide them.
        guard_.NamedNothing(OfThisList());
        Store(r);
        return Piece::Stored;
    }
    // The evidence repeats: the answer right after names what that one named (no piece, or the
    // same one), as a radio whose header names no piece writes it again and again.
    const PieceHeaders::Suspect suspect = *std::exchange(headers.suspect, std::nullopt);
    if (suspect.piece + 1 == asked && suspect.named == named) return NamesNone(r, headers);
    // Two answers in a row that name other pieces, each another: at least one answered what was
    // not asked.
    return AskAgainFrom(suspect.piece, "two answers in a row name other pieces") ? Piece::AskedAgain : Piece::GivenUp;
}

std::function<bool(const AprsDownload::Checkpoint&)> AprsDownload::OfThisList() const {
    return [list = dataList_](const Checkpoint& place) { return place.List() == list; };
}

bool AprsDownload::AskAgainFrom(Long piece, const char* why) {
    return guard_.AskAgainFrom({link_.CommStep, piece, HeadersOfPhase()}, why);
}

AprsDownload::Piece AprsDownload::NamesNone(std::span<const Byte> r, PieceHeaders& headers) {
    if (headers.timedOut) {
        guard_.OutOfStep("a piece's answer after a late one, and the radio's answers name no piece");
        return Piece::GivenUp;
    }
    if (link_.Services().log.LogEnabled) link_.Services().log.WriteLog("APRS: the radio's answers name no piece");
    headers.namesNone = true;
    // The list's answers still in doubt that named the piece asked did so by chance: a request
    // misread under such a header looks no different. Where the line showed trouble since one was
    // taken, the list is asked again from it, on the verdict.
    const std::optional<Checkpoint> hidden = guard_.NamedNothing(OfThisList());
    if (hidden) {
        return guard_.AskAgainFrom(*hidden, "the radio's answers name no piece, and the line showed trouble since")
                   ? Piece::AskedAgain
                   : Piece::GivenUp;
    }
    PieceHeaders::Verdict verdict;
    verdict.piece = PieceAsked();
    headers.verdict = verdict;
    Store(r);
    return Piece::Stored;
}

void AprsDownload::Store(std::span<const Byte> r) {
    auto& data = dataList_ == 1 ? listEx_[static_cast<std::size_t>(ListEntryIndex)].Data
                                      : list_[static_cast<std::size_t>(ListEntryIndex)].Data;
    std::copy_n(r.begin() + kPieceDataOffset, kPieceDataBytes, data.begin() + ListDataOffset);
}

bool AprsDownload::SetAside(std::span<const Byte> r) {
    char line[96] = "";
    if (link_.Services().log.LogEnabled) {
        std::snprintf(line, sizeof line, "set aside an answer naming piece %02X %02X%02X%02X%02X %02X%02X%02X%02X", r[1], r[2],
                      r[3], r[4], r[5], r[6], r[7], r[8], r[9]);
    }
    // A frame meets at most the late answers to the few sends before it; more is a radio that
    // talks past the download.
    return guard_.SetAside(line);
}

void AprsDownload::SendListCountReq(bool second) {
    std::array<Byte, 6> frame = MakeListCountReq();
    if (second) frame[1] = kSecondList;
    Send(frame, kListCountReplyLength);
}

bool AprsDownload::SendListInfoReq(Long index) {
    ListEntryIndex = index < 0 ? ListEntryIndex + 1 : index;
    if (ListEntryIndex >= static_cast<Long>(Rows.ListInfoRows.size())) return false;
    Send(MakeListInfoReq(static_cast<std::uint32_t>(ListEntryIndex)), kListInfoReplyLength);
    return true;
}

bool AprsDownload::SendListInfoReqEx(Long index) {
    ListEntryIndexEx = index < 0 ? ListEntryIndexEx + 1 : index;
    if (ListEntryIndexEx >= static_cast<Long>(Rows.ListInfoRowsEx.size())) return false;
    std::array<Byte, 6> frame = {'V', kSecondList, 0, 0, 0, kAck};
    PutBigEndian(static_cast<std::uint32_t>(ListEntryIndexEx), std::span<Byte>(frame).subspan(2, 3));
    Send(frame, kListInfoReplyLength);
    return true;
}

bool AprsDownload::SendListDataReq(Long index, bool second) {
    if (index >= 0) ListEntryIndex = index;
    ListDataOffset += 32;
    if (ListDataOffset > 224) {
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
            case kStepCountTaken:
                link_.CommStep = kStepRows;
                if (SendListInfoReq(0)) return;
                link_.CommStep = kStepRowsAsked;
                continue;
            case kStepRows:
                if (SendListInfoReq(-1)) return;
                link_.CommStep = kStepRowsAsked;
                continue;
            case kStepRowsAsked:
                link_.CommStep = kStepCountEx;
                SendListCountReq(true);
                return;
            case kStepCountEx: link_.CommStep = kStepCountExTaken; continue;
            case kStepCountExTaken:
                link_.CommStep = kStepRowsEx;
                if (SendListInfoReqEx(0)) return;
                link_.CommStep = kStepRowsExAsked;
                continue;
            case kStepRowsEx:
                if (SendListInfoReqEx(-1)) return;
                link_.CommStep = kStepRowsExAsked;
                continue;
            case kStepRowsExAsked:
                link_.CommStep = kStepBuilt;
                MakeAprsInfoRecords(Rows, codec_, list_, listEx_);
                continue;
            case kStepBuilt:
                if (Rows.ListInfoRows.empty()) {
                    link_.CommStep = kStepPiecesAsked;
                    continue;
                }
                link_.CommStep = kStepPieces;
                StartList(0);
                if (SendListDataReq(0, false)) return;
                link_.CommStep = kStepPiecesAsked;
                continue;
            case kStepPieces:
                if (SendListDataReq(-1, false) || !ListEndsQuiet()) return;
                link_.CommStep = kStepPiecesAsked;
                continue;
            case kStepPiecesAsked:
                if (Rows.ListInfoRowsEx.empty()) {
                    link_.CommStep = kStepPiecesExAsked;
                    continue;
                }
                link_.CommStep = kStepPiecesEx;
                StartList(1);
                if (SendListDataReq(0, true)) return;
                link_.CommStep = kStepPiecesExAsked;
                continue;
            case kStepPiecesEx:
                if (SendListDataReq(-1, true) || !ListEndsQuiet()) return;
                link_.CommStep = kStepPiecesExAsked;
                continue;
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

}  // namespace k230r

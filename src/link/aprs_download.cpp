#include "link/aprs_download.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "link/list_frames.h"
#include "link/program_frames.h"

namespace k230r {

namespace {

constexpr std::array<Byte, 5> kAprsModeCommand = {'k', 'a', 'p', 'r', 's'};
constexpr Integer kCountReplyLength = 6;
constexpr Integer kInfoReplyLength = 38;
constexpr Integer kDataReplyLength = 44;
constexpr std::size_t kDataFrameLength = 10;  // 'M', index, offset, 0x20
constexpr Byte kAgain = kAgainAnswer;
constexpr Byte kPlaying = kPlayingAnswer;
constexpr Byte kSecondList = 0x80;
// Answers to other pieces that one frame may meet while it waits for its own.
constexpr int kSetAsideLimit = 8;

Long BigEndian(std::span<const Byte> bytes) {
    std::uint32_t v = 0;
    for (const Byte b : bytes) v = v << 8 | b;
    return static_cast<Long>(v);
}

void PutBigEndian(std::uint32_t v, std::span<Byte> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<Byte>(v >> (8 * (out.size() - 1 - i)));
}

}  // namespace

const std::array<std::string, 3> AprsDownload::CommFailedText{"", "Communication failed!", "通信失败！"};
const std::array<std::string, 3> AprsDownload::ReadFailedText{"", "Read Failed.", "读取失败。"};
const std::array<std::string, 3> AprsDownload::IdErrorText{"", "ID Error!", "ID错误！"};

AprsDownload::AprsDownload(LinkSession& link, const RadioTextCodec& codec, AprsInfoTable& list,
                           AprsInfoExTable& listEx, std::function<void(AprsShowTables&&)> succeeded)
    : link_(link), codec_(codec), list_(list), listEx_(listEx), succeeded_(std::move(succeeded)) {}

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
    repeatAnswers_ = 0;
    headers_ = {};
    setAside_ = 0;
    previous_ = link_.Protocol();
    link_.SetProtocol(this);
    link_.AprsLinkActive = true;
    link_.CommStep = 1;
    Send(kAprsModeCommand, kProgramReplyLength, true);
    // The port closes at every end; whatever left the loop, leave nothing open behind.
    if (link_.CommHandle != 0) link_.CloseComm();
    link_.AprsLinkActive = false;
    link_.SetProtocol(previous_);
}

void AprsDownload::Send(std::span<const Byte> frame, Integer replyLength, bool longTimeout) {
    setAside_ = 0;
    if (frame.size() == kDataFrameLength && frame[0] == 'M') ++HeadersOfPhase().unanswered[NameIn(frame)];
    link_.SendFrameTimed(frame, replyLength, false, longTimeout);
}

// A piece's answer carries, before its data, a list byte and eight header bytes that the radio
// may fill as it likes. Many radios repeat there the entry and offset of the request they answer,
// and so name their pieces; others write constant bytes, or repeat the request only in part (the
// entry alone, the offset in another form), and such a header equals a request now and then by
// chance: zeros name the first piece of the first entry, the entry with a zero offset the first
// piece of every entry. So a radio names its pieces only once its answers have named, each the
// piece asked, pieces of two entries and pieces at two offsets (a list of one entry shows no
// second entry); this is learned for each list apart. Then:
// - Where the radio names its pieces, an answer that names another piece is an answer to another
//   frame (a late one, or a second one to a frame sent again): it is set aside and the wait goes
//   on for the piece asked, within the resend rule.
// - Until it is learned, an answer naming the piece asked is stored there. One naming another
//   piece, while no piece's answer has been late, is the one answer on the line to the piece
//   asked: it is stored there, and the radio names none. Once a piece's answer did not come within
//   its time-out, such an answer may be that late one: it is set aside while it names a piece sent
//   more often than answered, and else the radio names none and the download is given up.
// - Where the answers name nothing, nothing tells a late answer from the answer to the next
//   piece: once a piece's answer did not come within its time-out, the download is given up
//   rather than store a piece where it may not belong.
bool AprsDownload::AsksPiece() const { return link_.TxFrame.size() == kDataFrameLength && link_.TxFrame[0] == 'M'; }

AprsDownload::PieceName AprsDownload::NameIn(std::span<const Byte> frameOrReply) {
    PieceName name{};
    std::copy_n(frameOrReply.begin() + 1, name.size(), name.begin());
    return name;
}

AprsDownload::PieceHeaders& AprsDownload::HeadersOfPhase() { return headers_[link_.CommStep == 13 ? 1 : 0]; }

void AprsDownload::Learn(PieceHeaders& headers) {
    if (!headers.firstNamed) {
        headers.firstNamed = {ListEntryIndex, ListDataOffset};
    } else {
        headers.entriesNamed = headers.entriesNamed || headers.firstNamed->first != ListEntryIndex;
        headers.offsetsNamed = headers.offsetsNamed || headers.firstNamed->second != ListDataOffset;
    }
    const auto& rows = link_.CommStep == 13 ? Rows.ListInfoRowsEx : Rows.ListInfoRows;
    headers.named = !headers.unnamedStored && headers.offsetsNamed && (headers.entriesNamed || rows.size() == 1);
}

bool AprsDownload::MayResendAfterSilence() {
    if (!AsksPiece()) return true;
    PieceHeaders& headers = HeadersOfPhase();
    if (headers.unnamedStored) {
        if (link_.Services().log.LogEnabled) {
            link_.Services().log.WriteLog("APRS: a piece's answer is late and the radio's answers name no piece");
        }
        return false;
    }
    headers.timedOut = true;
    ++headers.unanswered[NameIn(link_.TxFrame)];
    return true;
}

void AprsDownload::OutOfStep(const char* what) {
    if (link_.Services().log.LogEnabled) link_.Services().log.WriteLog(std::string("APRS: ") + what);
    GiveUp();
}

void AprsDownload::AprsReceiveLoop() {
    link_.RunTimedReplyLoop([this] { DispatchAprsReply(); });
}

void AprsDownload::GiveUp() {
    link_.AprsLinkActive = false;
    if (link_.CommStep >= 1 && link_.CommStep <= 3) {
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
    const std::optional<std::vector<Byte>> got = link_.GatherTimedReply(
        [this] { GiveUp(); }, [this](std::span<const Byte> r) { return IsWholeReply(r); },
        [this] { return MayResendAfterSilence(); });
    if (!got) return;
    const std::vector<Byte>& reply = *got;
    const std::span<const Byte> gathered(link_.RxBuffer.data(),
                                         static_cast<std::size_t>(std::min(link_.RxCount, link_.RxExpected[1])));
    // The radio's one-byte answers (again, busy) are whole replies of their own, but only when
    // nothing follows them: the same byte may open the data of an answer still arriving.
    const bool oneByteAnswer = reply.size() == 1 && (reply[0] == kAgain || reply[0] == kPlaying);
    if (link_.RxCount < link_.RxExpected[1]) {
        if (oneByteAnswer && !link_.LineWentQuiet()) link_.ReadOnUntilQuiet();
        if (!oneByteAnswer || !link_.LineWentQuiet()) return;
    }

    const bool program = IsProgramReply(gathered);
    if (reply.size() == 1 && reply[0] == kAgain) {
        link_.RxCount = 0;
        if (!link_.ResendAfterAgain(repeatAnswers_, kRepeatLimit)) GiveUp();
        return;
    }
    repeatAnswers_ = 0;
    if (program || link_.IsAckReply(gathered)) {
        link_.RxCount = 0;
        NextAprsReadStep();
        return;
    }
    if (reply.size() == 1 && reply[0] == kPlaying) {
        link_.RxCount = 0;
        link_.Services().notifier.Show(kPlayingText);
        link_.AprsLinkActive = false;
        EndRecordSession(false);
        return;
    }
    switch (TakeListData(reply)) {
        case Piece::Stored:
            link_.RxCount = 0;
            NextAprsReadStep();
            return;
        case Piece::SetAside:
        case Piece::GivenUp: return;
        case Piece::NotAPiece: break;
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

bool AprsDownload::IsWholeReply(std::span<const Byte> r) const {
    if (IsAnyStepReply(r)) return true;
    if (r.size() < 2 || r.back() != kAck) return false;
    const bool second = r[1] == kSecondList;
    switch (r[0]) {
        case 'X': return r.size() == static_cast<std::size_t>(kCountReplyLength);
        case 'V': {
            if (r.size() != static_cast<std::size_t>(kInfoReplyLength)) return false;
            const Long index = second ? BigEndian(r.subspan(2, 3)) : BigEndian(r.subspan(1, 4));
            return index == (second ? ListEntryIndexEx : ListEntryIndex);
        }
        case 'M': return r.size() == static_cast<std::size_t>(kDataReplyLength);
        default: return false;
    }
}

bool AprsDownload::IsProgramReply(std::span<const Byte> received) {
    return IsProgramAnswer(received, static_cast<std::size_t>(std::max<Integer>(link_.RxExpected[0], 0)));
}

bool AprsDownload::IsListCountReply(std::span<const Byte> r) {
    if (r.size() != 6 || r[0] != 'X' || r[5] != kAck || (r[1] & 0x80) != 0 || link_.CommStep != 2) return false;
    Rows.ListInfoCount = BigEndian(r.subspan(1, 4));
    Rows.ListInfoRows.assign(static_cast<std::size_t>(Asked(Rows.ListInfoCount)), ListInfoRow{});
    for (std::size_t i = 0; i < Rows.ListInfoRows.size(); ++i) Rows.ListInfoRows[i].Index = static_cast<Long>(i);
    return true;
}

bool AprsDownload::IsListCountReplyEx(std::span<const Byte> r) {
    if (r.size() != 6 || r[0] != 'X' || r[1] != kSecondList || r[5] != kAck || link_.CommStep != 6) return false;
    Rows.ListInfoCountEx = BigEndian(r.subspan(2, 3));
    Rows.ListInfoRowsEx.assign(static_cast<std::size_t>(Asked(Rows.ListInfoCountEx)), ListInfoRow{});
    for (std::size_t i = 0; i < Rows.ListInfoRowsEx.size(); ++i) Rows.ListInfoRowsEx[i].Index = static_cast<Long>(i);
    return true;
}

bool AprsDownload::IsListInfoReply(std::span<const Byte> r, bool second) {
    if (r.size() != 38 || r[0] != 'V' || r[37] != kAck) return false;
    if (second ? r[1] != kSecondList : (r[1] & 0x80) != 0) return false;
    if (link_.CommStep != (second ? 8 : 4)) return false;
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
    std::copy_n(r.begin() + 5, 32, rows[static_cast<std::size_t>(index)].Info.begin());
    return true;
}

AprsDownload::Piece AprsDownload::TakeListData(std::span<const Byte> r) {
    const bool dataPhase = link_.CommStep == 11 || link_.CommStep == 13;
    if (!dataPhase || r.size() != static_cast<std::size_t>(kDataReplyLength) || r[0] != 'M' || r[43] != kAck) {
        return Piece::NotAPiece;
    }
    const bool second = link_.CommStep == 13;
    if (ListEntryIndex < 0 || ListEntryIndex >= kAprsShowRows || ListDataOffset < 0 || ListDataOffset > 224) {
        return Piece::NotAPiece;
    }
    PieceHeaders& headers = HeadersOfPhase();
    const PieceName name = NameIn(r);
    if (name == NameIn(link_.TxFrame)) {
        if (int& sent = headers.unanswered[name]; sent > 0) --sent;
        Learn(headers);
    } else if (headers.named) {
        return SetAside(r, headers) ? Piece::SetAside : Piece::GivenUp;
    } else if (second ? r[1] != kSecondList : r[1] == kSecondList) {
        return Piece::NotAPiece;
    } else if (headers.timedOut) {
        const auto sent = headers.unanswered.find(name);
        if (sent == headers.unanswered.end() || sent->second <= 0) {
            OutOfStep("a piece's answer after a late one, and the radio's answers name no piece");
            return Piece::GivenUp;
        }
        return SetAside(r, headers) ? Piece::SetAside : Piece::GivenUp;
    } else {
        headers.unnamedStored = true;
    }
    auto& data = second ? listEx_[static_cast<std::size_t>(ListEntryIndex)].Data
                        : list_[static_cast<std::size_t>(ListEntryIndex)].Data;
    std::copy_n(r.begin() + 10, 32, data.begin() + ListDataOffset);
    return Piece::Stored;
}

bool AprsDownload::SetAside(std::span<const Byte> r, PieceHeaders& headers) {
    if (link_.Services().log.LogEnabled) {
        char line[96];
        std::snprintf(line, sizeof line, "APRS: set aside an answer naming piece %02X %02X%02X%02X%02X %02X%02X%02X%02X", r[1],
                      r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]);
        link_.Services().log.WriteLog(line);
    }
    // A frame meets at most the late answers to the few sends before it; more is a radio that
    // talks past the download.
    if (++setAside_ > kSetAsideLimit) {
        OutOfStep("more answers to other pieces than frames were sent");
        return false;
    }
    if (const auto sent = headers.unanswered.find(NameIn(r)); sent != headers.unanswered.end() && sent->second > 0) {
        --sent->second;
    }
    link_.SetAsideReply();
    return true;
}

void AprsDownload::SendListCountReq(bool second) {
    std::array<Byte, 6> frame = MakeListCountReq();
    if (second) frame[1] = kSecondList;
    Send(frame, kCountReplyLength);
}

bool AprsDownload::SendListInfoReq(Long index) {
    ListEntryIndex = index < 0 ? ListEntryIndex + 1 : index;
    if (ListEntryIndex >= static_cast<Long>(Rows.ListInfoRows.size())) return false;
    Send(MakeListInfoReq(static_cast<std::uint32_t>(ListEntryIndex)), kInfoReplyLength);
    return true;
}

bool AprsDownload::SendListInfoReqEx(Long index) {
    ListEntryIndexEx = index < 0 ? ListEntryIndexEx + 1 : index;
    if (ListEntryIndexEx >= static_cast<Long>(Rows.ListInfoRowsEx.size())) return false;
    std::array<Byte, 6> frame = {'V', kSecondList, 0, 0, 0, kAck};
    PutBigEndian(static_cast<std::uint32_t>(ListEntryIndexEx), std::span<Byte>(frame).subspan(2, 3));
    Send(frame, kInfoReplyLength);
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
    std::array<Byte, kDataFrameLength> frame = {'M', 0, 0, 0, 0, 0, 0, 0, 0, 0x20};
    PutBigEndian(static_cast<std::uint32_t>(ListEntryIndex), std::span<Byte>(frame).subspan(1, 4));
    if (second) frame[1] = kSecondList;
    PutBigEndian(static_cast<std::uint32_t>(ListDataOffset), std::span<Byte>(frame).subspan(5, 4));
    Send(frame, kDataReplyLength);
    return true;
}

void AprsDownload::NextAprsReadStep() {
    if (link_.CommOperation != 1) return;
    for (;;) {
        switch (link_.CommStep) {
            case 1:
                link_.CommStep = 2;
                SendListCountReq(false);
                return;
            case 2: link_.CommStep = 3; continue;
            case 3:
                link_.CommStep = 4;
                if (SendListInfoReq(0)) return;
                link_.CommStep = 5;
                continue;
            case 4:
                if (SendListInfoReq(-1)) return;
                link_.CommStep = 5;
                continue;
            case 5:
                link_.CommStep = 6;
                SendListCountReq(true);
                return;
            case 6: link_.CommStep = 7; continue;
            case 7:
                link_.CommStep = 8;
                if (SendListInfoReqEx(0)) return;
                link_.CommStep = 9;
                continue;
            case 8:
                if (SendListInfoReqEx(-1)) return;
                link_.CommStep = 9;
                continue;
            case 9:
                link_.CommStep = 10;
                MakeAprsInfoRecords(Rows, codec_, list_, listEx_);
                continue;
            case 10:
                if (Rows.ListInfoRows.empty()) {
                    link_.CommStep = 12;
                    continue;
                }
                link_.CommStep = 11;
                ListDataOffset = -32;
                if (SendListDataReq(0, false)) return;
                link_.CommStep = 12;
                continue;
            case 11:
                if (SendListDataReq(-1, false)) return;
                link_.CommStep = 12;
                continue;
            case 12:
                if (Rows.ListInfoRowsEx.empty()) {
                    link_.CommStep = 14;
                    continue;
                }
                link_.CommStep = 13;
                ListDataOffset = -32;
                if (SendListDataReq(0, true)) return;
                link_.CommStep = 14;
                continue;
            case 13:
                if (SendListDataReq(-1, true)) return;
                link_.CommStep = 14;
                continue;
            case 14:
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

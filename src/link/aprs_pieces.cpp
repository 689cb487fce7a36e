// What a piece's answer names, and what the report download makes of it: stored where it was asked,
// set aside or held as another piece's, the pieces asked again, or the download given up.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "link/aprs_download.h"
#include "link/list_frames.h"

namespace k230r {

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

Long AprsDownload::PieceAsked() const { return PiecePlace(ListEntryIndex, ListDataOffset); }

std::optional<Long> AprsDownload::PieceNamed(std::span<const Byte> reply) const {
    const bool second = dataList_ == 1;
    const Long entry = ListEntryOf(reply, second);
    const auto offset = static_cast<Long>(BigEndian(reply.subspan(5, 4)));
    const auto& rows = second ? Rows.ListInfoRowsEx : Rows.ListInfoRows;
    if (entry < 0 || entry >= static_cast<Long>(rows.size()) || !IsPieceOffset(offset)) return std::nullopt;
    return PiecePlace(entry, offset);
}

std::span<const Byte> AprsDownload::DataStored(Long piece) const {
    const auto entry = static_cast<std::size_t>(PieceEntry(piece));
    const auto& data = dataList_ == 1 ? listEx_[entry].Data : list_[entry].Data;
    return std::span<const Byte>(data).subspan(static_cast<std::size_t>(PieceOffset(piece)), kPieceDataBytes);
}

AprsDownload::Piece AprsDownload::JudgePiece(std::span<const Byte> r) {
    if (dataList_ < 0 || !IsPieceAnswer(r)) return Piece::NotAPiece;
    const bool second = dataList_ == 1;
    if (ListEntryIndex < 0 || ListEntryIndex >= kAprsShowRows || !IsPieceOffset(ListDataOffset)) return Piece::NotAPiece;
    PieceHeaders& headers = HeadersOfPhase();
    // An answer of the other list answers another frame (one sent before the list began). While
    // pieces of the list before are not yet confirmed, it may be the answer one of them was taken
    // for: they are asked again.
    if (!IsPieceOfList(r, second)) {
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
        verdict->entriesNamed = verdict->entriesNamed || PieceEntry(*verdict->firstNamed) != PieceEntry(asked);
        verdict->offsetsNamed = verdict->offsetsNamed || PieceOffset(*verdict->firstNamed) != PieceOffset(asked);
        // No header that names no piece equals the request at two offsets.
        if (!verdict->offsetsNamed) return Piece::Stored;
        // The radio names its pieces after all: the piece stored on the verdict is asked again.
        const Long misjudged = verdict->piece;
        headers.namesNone = false;
        verdict.reset();
        return AskPiecesAgainFrom(misjudged, "the radio names its pieces after all") ? Piece::AskedAgain : Piece::GivenUp;
    }
    const Long asked = PieceAsked();
    const std::optional<Long> named = PieceNamed(r);
    if (named == asked) {
        if (!headers.firstNamed) headers.firstNamed = asked;
        headers.entriesNamed = headers.entriesNamed || PieceEntry(*headers.firstNamed) != PieceEntry(asked);
        headers.offsetsNamed = headers.offsetsNamed || PieceOffset(*headers.firstNamed) != PieceOffset(asked);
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
            return AskPiecesAgainFrom(suspect->piece, "the piece before named its piece") ? Piece::AskedAgain : Piece::GivenUp;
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
                return AskPiecesAgainFrom(asked, "the same answer to the piece asked again") ? Piece::AskedAgain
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
    return AskPiecesAgainFrom(suspect.piece, "two answers in a row name other pieces") ? Piece::AskedAgain : Piece::GivenUp;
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

std::function<bool(const AprsDownload::Checkpoint&)> AprsDownload::OfThisList() const {
    return [list = dataList_](const Checkpoint& place) { return place.List() == list; };
}

bool AprsDownload::SuspectLeft() const {
    return std::ranges::any_of(headers_, [](const PieceHeaders& headers) { return headers.suspect.has_value(); });
}

}  // namespace k230r

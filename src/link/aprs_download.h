// The download of the APRS reports the radio has received: "kaprs", then for each of its two
// lists the entry count ('X') and one index row per entry ('V'), then the 256 data bytes of every
// entry in 32-byte pieces ('M'), then "END". It runs as the link's protocol for its duration, in
// a receive loop of its own, and hands fresh display tables over only when it succeeded.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "aprs/aprs_records.h"
#include "link/answer_watch.h"
#include "link/link_session.h"
#include "link/list_frames.h"
#include "link/program_frames.h"

namespace k230r {

class AprsDownload final : public CommProtocol {
public:
    // Steps of the download (CommStep): "kaprs" sent; a list's count asked and taken; its index
    // rows asked and all asked; the records built; a list's pieces asked and all asked; the
    // reports converted.
    static constexpr Integer kStepMode = 1;
    static constexpr Integer kStepCount = 2;
    static constexpr Integer kStepCountTaken = 3;
    static constexpr Integer kStepRows = 4;
    static constexpr Integer kStepRowsAsked = 5;
    static constexpr Integer kStepCountEx = 6;
    static constexpr Integer kStepCountExTaken = 7;
    static constexpr Integer kStepRowsEx = 8;
    static constexpr Integer kStepRowsExAsked = 9;
    static constexpr Integer kStepBuilt = 10;
    static constexpr Integer kStepPieces = 11;
    static constexpr Integer kStepPiecesAsked = 12;
    static constexpr Integer kStepPiecesEx = 13;
    static constexpr Integer kStepPiecesExAsked = 14;
    static constexpr Integer kStepConverted = 68;
    // "kaprs" waits the long read time-out on its first send, the short one on its sends again.
    static constexpr TimedReads kModeReads{kLongReadMs, kShortReadMs};
    // The bound on the wait for one reply (see LongestReplyWaitMs): a data piece's answer, or the
    // answer to "kaprs".
    static constexpr long kReplyBoundMs = std::max(LongestReplyWaitMs(kListDataReplyLength, TimedReads{}),
                                                   LongestReplyWaitMs(kProgramReplyLength, kModeReads)) +
                                          LinkSession::kReplyBoundMarginMs;

    // `succeeded` receives the converted tables at the last step, before "END" is sent.
    AprsDownload(LinkSession& link, const RadioTextCodec& codec, AprsInfoTable& list, AprsInfoExTable& listEx,
                 std::function<void(AprsShowTables&&)> succeeded);
    ~AprsDownload() override;

    // Opens ToolComPort; false (the cause shown by the opener) when it does not open.
    bool Open();
    // Runs the whole download on the open port; returns when the port is closed. The link's
    // previous protocol is put back at the end.
    void Run();

    // ---- State, under the names the rest of the link uses --------------------------------------
    AprsListRows Rows;
    Long ListEntryIndex = 0;
    Long ListEntryIndexEx = 0;
    Long ListDataOffset = 0;

    // Texts by LanguageId (1 English, 2 Chinese).
    static const std::array<std::string, 3> CommFailedText;
    static const std::array<std::string, 3> ReadFailedText;
    static constexpr const char* kSuccessText = "Read Aprs Information Success!";
    static constexpr const char* kPlayingText = "Is Playing!";

    // ---- CommProtocol -------------------------------------------------------------------------
    bool IsProgramReply(std::span<const Byte> received) override;
    bool DispatchDataReply(std::span<const Byte>) override { return false; }
    void NextCommStep() override { NextAprsReadStep(); }
    void RestartCommSession() override {}
    void CommEnd(bool success) override { EndRecordSession(success); }
    void AprsReceiveLoop() override;

    void DispatchAprsReply();
    void NextAprsReadStep();
    // Closes the port and leaves the session; on failure of a read tells the user.
    void EndRecordSession(bool success);

private:
    // What names the piece a piece's answer carries: 'M', then the list byte, the entry and the
    // offset (bytes 1 to 8, as PieceNamed reads them). The header's last byte names nothing. Where the
    // radio names its pieces, an answer to the piece asked, sent again, repeats them (ReadsTwoWays);
    // an answer from a radio that names none repeats its letter only.
    static constexpr std::size_t kNamingBytes = 9;
    // A request of the guarded steps (see below).
    struct Checkpoint;

    // ---- The steps ----------------------------------------------------------------------------
    // The steps whose answers are guarded: the counts, the index rows and the data pieces.
    bool Guarded() const;
    // The list's first index row, or the next: true when one was asked, else the step goes past
    // its rows.
    bool AskRow(bool second, bool first);
    // The list's first piece (the list starts), or the next (after its last, the list ends quiet):
    // true when one was asked or the download went otherwise (asked again, given up), else the step
    // goes past its pieces.
    bool AskPiece(int list, bool first);
    // One quiet read after a list's last answer, and after the last list the watch where a byte
    // gives cause; false when bytes came (and the guard asked again) or the download was given up.
    bool ListEndsQuiet();
    void GiveUp();
    // Entries asked of a list: its count, at most 256.
    static Long Asked(Long count);
    const std::string& LinkText(const std::array<std::string, 3>& texts) const;

    // ---- One turn of the receive loop, and taking an answer -----------------------------------
    // A read timed out: the frame goes again, the download gives up, or it asks from where the
    // list stands confirmed.
    LinkSession::Silence OnSilence();
    // A piece's answer: judged (JudgePiece), then taken, set aside or in doubt.
    void TakePiece(std::span<const Byte> reply);
    // The answer held while the line was watched met a quiet line (see Hold).
    void TakeHeldAnswer();
    // An answer to a count or an index row (`reply`), in the guarded steps: taken, set aside (an
    // answer to another frame) or in doubt.
    void TakeIndexAnswer(std::span<const Byte> reply);
    static bool IsCountStep(Integer step);
    static bool IsSecondListStep(Integer step);
    // The count or the index row asked at `at`, by what it names; and where it is kept.
    bool IsIndexAnswerAsked(std::span<const Byte> reply, const Checkpoint& at) const;
    void StoreIndexAnswer(std::span<const Byte> reply, const Checkpoint& at);

    // ---- What a piece's answer names (aprs_pieces.cpp) -----------------------------------------
    // What became of a data piece's answer.
    enum class Piece { NotAPiece, Stored, SetAside, AskedAgain, GivenUp };
    // What tells one piece's answer from another: the list byte, entry and offset its header names
    // (bytes 1 to 8) and its data. Two answers alike in these are the same answer again.
    struct PieceAnswer {
        std::array<Byte, 8> name{};
        std::array<Byte, kPieceDataBytes> data{};
        static PieceAnswer Of(std::span<const Byte> reply);
        bool operator==(const PieceAnswer&) const = default;
    };
    // What one list's piece answers have shown of the radio (see aprs_pieces.cpp).
    struct PieceHeaders {
        std::optional<Long> firstNamed;  // the first piece an answer named as the piece asked
        bool entriesNamed = false;       // answers named, each as asked, pieces of two entries
        bool offsetsNamed = false;       // answers named, each as asked, pieces at two offsets
        bool namesNone = false;          // the radio's answers do not name this list's pieces
        // Since the radio was taken to name none: the piece stored then, and the pieces its answers
        // named as asked after it (a radio that misread one request the same way twice names them
        // after all, at two offsets).
        struct Verdict {
            Long piece = 0;
            std::optional<Long> firstNamed;
            bool entriesNamed = false;
            bool offsetsNamed = false;
        };
        std::optional<Verdict> verdict;
        bool timedOut = false;           // a send of a piece had no answer within its time-out
        // The frame sent waits for its own answer; the answer set aside meanwhile (its
        // name and data) and the last send of the frame it came to (ResendCount).
        struct Aside {
            PieceAnswer answer;
            Integer send = 0;
            int repeated = 0;  // sends again that brought the same answer
        };
        std::optional<Aside> stranger;  // the last answer set aside that named another piece
        // An answer that did not name the piece asked, stored there for now: one such answer is no
        // proof that the radio names no piece (its header may be damaged, or the radio misread
        // the request as the piece it named); the next answer tells.
        struct Suspect {
            Long piece = 0;                // where it was stored
            std::optional<Long> named;     // the piece its header named, if one of the list
            bool likeACopy = false;        // it carried the data of the piece it named
            PieceAnswer answer;
            // Asked again: the same answers still to come before the radio is taken to name none.
            int sameToCome = 1;
        };
        std::optional<Suspect> suspect;
        // A suspect like a copy, asked again once the next answer named its piece: the same answer
        // to the frame sent again shows a radio that names none.
        std::optional<Suspect> askedAgain;
    };
    // A piece's answer to the piece asked, judged by what it names and what the list's answers
    // showed before it: stored where it was asked, set aside or held, the pieces asked again, or the
    // download given up.
    Piece JudgePiece(std::span<const Byte> r);
    PieceHeaders& HeadersOfPhase();
    // The radio has named the list's pieces beyond chance: pieces of two entries and at two offsets
    // (a list of one entry has no second entry to show).
    bool ShownNaming(const PieceHeaders& headers) const;
    // The piece asked, by its place in its list's order (PiecePlace).
    Long PieceAsked() const;
    // The piece the header of an answer names, by the same place, when it names one of the list's.
    std::optional<Long> PieceNamed(std::span<const Byte> reply) const;
    // The data stored for a piece asked before.
    std::span<const Byte> DataStored(Long piece) const;
    // An answer to another piece: dropped, the wait going on; false gives the download up.
    bool SetAside(std::span<const Byte> r);
    // The answer shows that the radio's answers name no piece of the list.
    Piece NamesNone(std::span<const Byte> r, PieceHeaders& headers);
    // An answer that names no piece of the list, or another piece than asked (`likeACopy`: with
    // that piece's data), and nothing came behind it: stored for now, or proof repeated.
    Piece NamesAnother(std::span<const Byte> r, PieceHeaders& headers, bool likeACopy);
    // The answer names a piece asked before, with its data: it is held while the line is watched
    // for one read interval (an answer right behind it shows it was a copy).
    Piece Hold(std::span<const Byte> r);
    void Store(std::span<const Byte> r);
    // An answer that named another piece and that no answer after it explained (a damaged header,
    // or stray bytes before the answer) is doubt of its own: the line is watched at the end.
    bool SuspectLeft() const;

    // ---- Asking again ---------------------------------------------------------------------------
    // A request of the guarded steps: the step that asks it (a count, the index rows, the pieces)
    // and its row or piece; for a piece, the headers of its list as they stood before it. Step 0:
    // none yet. They come in the order of their steps, and of rows and pieces in a step.
    struct Checkpoint {
        Integer step = 0;
        Long at = 0;
        PieceHeaders headers;
        // The list whose pieces it asks; -1 for a count or an index row.
        int List() const { return step == kStepPieces ? 0 : step == kStepPiecesEx ? 1 : -1; }
        bool operator<(const Checkpoint& other) const { return std::pair(step, at) < std::pair(other.step, other.at); }
    };
    // The request asked now.
    Checkpoint Here() const;
    // Picks the places of the list whose pieces are asked now.
    std::function<bool(const Checkpoint&)> OfThisList() const;
    // What the pieces' answers showed has the download ask the list's pieces again from `piece` on:
    // the guard reads the line away and has the download send them (false: it was given up).
    bool AskPiecesAgainFrom(Long piece, const char* why);
    // The guard asks again: the download sends the request at `where` (a count, an index row or a
    // piece), and everything after it is asked again. A list whose piece's answer timed out keeps
    // that known.
    void SendFrom(const Checkpoint& where);

    // ---- The frames ------------------------------------------------------------------------------
    // Every frame goes through the guard (see AnswerGuard::Send, also for where a send re-enters).
    void Send(std::span<const Byte> frame, Integer replyLength, const TimedReads& reads = {});
    // The pieces of the first list (0) or the second (1) are asked from the first on.
    void StartList(int list);
    void SendListCountReq(bool second);
    // The index row of the list's entry (< 0: the next), or false when all were asked.
    bool SendListInfoReq(Long index, bool second);
    bool SendListDataReq(Long index, bool second);

    // ---- Whole replies ---------------------------------------------------------------------------
    // A whole reply of a shape the download takes, acting on nothing (where an echo ends).
    bool IsWholeReply(std::span<const Byte> reply) const;
    // An answer to a data piece's request: 44 bytes, 'M' first, 0x06 last. Whether it is one whole
    // answer the bytes around it tell (see aprs_pieces.cpp).
    static bool IsPieceAnswer(std::span<const Byte> r);
    // The data a piece's answer carries under a header the radio may write otherwise on each send
    // (where it names its pieces, its header may name them otherwise by now); none for the other
    // answers. Two answers to one request carry the same (see IsTwinOf).
    static std::span<const Byte> DataUnderHeader(std::span<const Byte> reply);

    LinkSession& link_;
    const RadioTextCodec& codec_;
    AprsInfoTable& list_;
    AprsInfoExTable& listEx_;
    std::function<void(AprsShowTables&&)> succeeded_;
    std::optional<AprsShowTables> converted_;
    std::array<PieceHeaders, 2> headers_;  // of the first list and the second
    int dataList_ = -1;                    // the list whose pieces are asked: 0, 1; -1 none
    std::optional<std::vector<Byte>> held_;  // an answer held while the line is watched (Hold)
    std::size_t heldBeforeEcho_ = 0;         // the link's bytes before the echo when it was held
    bool answersTaken_ = false;              // the radio has answered a count
    CommProtocol* previous_ = nullptr;
    // Every answer of the guarded steps, and what the line carries around them: a piece taken
    // stands clean only once the line has carried nothing in doubt for as long as a read waits for
    // the rest of a piece's answer, across the end of its list or phase too; a count or a row that
    // names what it answers stands at once unless its bytes read two ways.
    AnswerGuard<Checkpoint> guard_;
};

}  // namespace k230r

// The download of the APRS reports the radio has received: "kaprs", then for each of its two
// lists the entry count ('X') and one index row per entry ('V'), then the 256 data bytes of every
// entry in 32-byte pieces ('M'), then "END". It runs as the link's protocol for its duration, in
// a receive loop of its own, and hands fresh display tables over only when it succeeded.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "aprs/aprs_records.h"
#include "link/link_session.h"

namespace k230r {

class AprsDownload final : public CommProtocol {
public:
    // Steps of the download (CommStep).
    static constexpr Integer kStepConverted = 68;
    // How many 0x0A answers ("again") in a row, each standing for one 100 ms read, the radio may
    // give before the download gives up (two seconds of them).
    static constexpr int kRepeatLimit = 20;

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
    bool RecordStateFlag = false;

    // Texts by LanguageId (1 English, 2 Chinese).
    static const std::array<std::string, 3> CommFailedText;
    static const std::array<std::string, 3> ReadFailedText;
    static const std::array<std::string, 3> IdErrorText;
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
    const std::string& LinkText(const std::array<std::string, 3>& texts) const;
    void Send(std::span<const Byte> frame, Integer replyLength, bool longTimeout = false);
    void SendListCountReq(bool second);
    bool SendListInfoReq(Long index);
    bool SendListInfoReqEx(Long index);
    bool SendListDataReq(Long index, bool second);
    void GiveUp();
    void OutOfStep(const char* what);
    // A whole reply of a shape the download takes, acting on nothing (where an echo ends).
    bool IsWholeReply(std::span<const Byte> reply) const;
    // A read timed out: whether the frame may go again; false gives the download up.
    bool MayResendAfterSilence();
    // The frame sent last asks a data piece.
    bool AsksPiece() const;
    // The list byte, entry and offset of a piece's request or of the header of its answer.
    using PieceName = std::array<Byte, 8>;
    static PieceName NameIn(std::span<const Byte> frameOrReply);
    // What one list's piece answers have shown of the radio (see aprs_download.cpp).
    struct PieceHeaders {
        std::optional<std::pair<Long, Long>> firstNamed;  // entry and offset of the first piece named
        bool entriesNamed = false;  // answers named pieces of two entries
        bool offsetsNamed = false;  // answers named pieces at two offsets
        bool named = false;          // the radio names this list's pieces
        bool unnamedStored = false;  // a piece was stored from an answer that did not name it
        bool timedOut = false;       // a piece's answer did not come within its time-out
        std::map<PieceName, int> unanswered;  // sends of each piece not answered yet
    };
    PieceHeaders& HeadersOfPhase();
    void Learn(PieceHeaders& headers);
    bool SetAside(std::span<const Byte> r, PieceHeaders& headers);
    // Entries asked of a list: its count, at most 256.
    static Long Asked(Long count);

    bool IsListCountReply(std::span<const Byte> r);
    bool IsListCountReplyEx(std::span<const Byte> r);
    bool IsListInfoReply(std::span<const Byte> r, bool second);
    // What became of a data piece's answer.
    enum class Piece { NotAPiece, Stored, SetAside, GivenUp };
    Piece TakeListData(std::span<const Byte> r);

    LinkSession& link_;
    const RadioTextCodec& codec_;
    AprsInfoTable& list_;
    AprsInfoExTable& listEx_;
    std::function<void(AprsShowTables&&)> succeeded_;
    std::optional<AprsShowTables> converted_;
    int repeatAnswers_ = 0;  // 0x0A answers since the last other reply
    std::array<PieceHeaders, 2> headers_;  // of the first list and the second
    int setAside_ = 0;                     // answers set aside while the frame sent waits for its own
    CommProtocol* previous_ = nullptr;
};

}  // namespace k230r

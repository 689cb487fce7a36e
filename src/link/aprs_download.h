// The download of the APRS reports the radio has received: "kaprs", then for each of its two
// lists the entry count ('X') and one index row per entry ('V'), then the 256 data bytes of every
// entry in 32-byte pieces ('M'), then "END". It runs as the link's protocol for its duration, in
// a receive loop of its own, and hands fresh display tables over only when it succeeded.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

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
    // The guard of the data phases (see aprs_download.cpp): a piece's reply may be taken for
    // another's while an overdue answer may be about.
    bool Guarded() const;
    // The frame sent is owed another answer: it went more often than it was answered.
    bool Owed() const;
    void OutOfStep(const char* what);
    // Counts a whole reply to the frame sent; false (the download given up) when a guarded piece
    // had more replies than sends.
    bool CountReply();
    // After the last reply: false (the download given up) when, guarded, an answer no send is
    // owed comes while the line is waited out.
    bool NothingOwedCame();
    // The step after a reply taken; guarded, first nothing may wait on the line that no send of
    // the piece is owed.
    void Proceed();
    // Entries asked of a list: its count, at most 256.
    static Long Asked(Long count);

    bool IsListCountReply(std::span<const Byte> r);
    bool IsListCountReplyEx(std::span<const Byte> r);
    bool IsListInfoReply(std::span<const Byte> r, bool second);
    bool IsListDataReply(std::span<const Byte> r, bool second);

    LinkSession& link_;
    const RadioTextCodec& codec_;
    AprsInfoTable& list_;
    AprsInfoExTable& listEx_;
    std::function<void(AprsShowTables&&)> succeeded_;
    std::optional<AprsShowTables> converted_;
    int repeatAnswers_ = 0;  // 0x0A answers since the last other reply
    // Whole replies (and one-byte answers) read since the frame was first sent: never more than
    // the times it went, or an answer was taken for another frame's.
    int repliesToFrame_ = 0;
    // Some send went unanswered within its time-out: its answer may still come.
    bool answerOverdue_ = false;
    CommProtocol* previous_ = nullptr;
};

}  // namespace k230r

// The voice-record sessions with the radio. The list download: "PROGRAM", "kindrecord" (the
// record state), the count ('X'), for state 1 a 16-byte text ('h'), one index row per recording
// ('V'), and, when the list built from the rows holds records, "recording", which puts the radio
// into playback mode. The play session: the queued commands, each a 'Z' frame (play or stop one
// recording) or "END" (leave playback mode), one per acknowledgement. Both run as the link's
// protocol for their duration, in a receive loop of their own, and put the previous protocol back
// at their end; the window that starts them learns what happened through the hooks (the link does
// not know the record list).
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/answer_watch.h"
#include "link/link_session.h"
#include "link/program_frames.h"
#include "link/list_frames.h"

namespace k230r {

// One downloaded index row: its position in the radio's list and the 32 bytes of its 'V' reply.
struct RecordInfoData {
    Long Index = 0;
    std::array<Byte, kListInfoBytes> Data{};
};

struct RecordSessionHooks {
    // Builds the record list from the rows, the record state and the 'H' text; the number of
    // records the list holds.
    std::function<Long(const std::vector<RecordInfoData>& rows, Integer fileMode, const std::string& probeText)>
        MakeRecordList;
    // A list session ended well: show the list (empty when the radio had none).
    std::function<void()> RecordShowGrid;
    // The session that sent "END" ended: playback mode is over.
    std::function<void()> ShowQuitPlayMode;
    // The list button's caption, as the radio enters or leaves playback mode.
    std::function<void(const std::string&)> SetListCaption;
    // The radio acknowledged a 'Z' frame: 1 it plays, 0 it stopped.
    std::function<void(int action)> PlayAcknowledged;
};

class RecordSession final : public CommProtocol {
public:
    // More recordings than this in the radio's answer are taken for a garbled count.
    static constexpr Long kMaxRecords = 20000;
    // "PROGRAM" waits the long read time-out on every send.
    static constexpr TimedReads kProgramReads{kLongReadMs, kLongReadMs};
    // The bound on the wait for one reply (see LongestReplyWaitMs): the answer to "PROGRAM", or an
    // index row's.
    static constexpr long kReplyBoundMs = std::max(LongestReplyWaitMs(kProgramReplyLength, kProgramReads),
                                                   LongestReplyWaitMs(kListInfoReplyLength, TimedReads{})) +
                                          LinkSession::kReplyBoundMarginMs;
    static constexpr int kQueueSlots = 10;
    // Steps of the list download (CommStep): "PROGRAM" sent, the record state, the count, the
    // text, the rows asked; the list built; "recording" sent.
    static constexpr Integer kStepProgram = 1;
    static constexpr Integer kStepState = 11;
    static constexpr Integer kStepCount = 2;
    static constexpr Integer kStepText = 3;
    static constexpr Integer kStepRows = 4;
    static constexpr Integer kStepBuilt = 68;
    static constexpr Integer kStepDone = 69;

    RecordSession(LinkSession& link, RecordSessionHooks hooks);
    ~RecordSession() override;

    // The language of the window and of this session's messages (1 English, 2 Chinese).
    Integer LanguageId = 1;

    // ---- Texts by language (index 1 English, 2 Chinese) --------------------------------------
    static const std::array<std::string, 3> CommFailedText;
    static const std::array<std::string, 3> ReadCompletedText;
    static const std::array<std::string, 3> ReadFailedText;
    static const std::array<std::string, 3> GetFileListText;
    static const std::array<std::string, 3> QuitPlayModeText;
    static constexpr const char* kPlayingText = "Is Playing!";
    const std::string& Text(const std::array<std::string, 3>& texts) const;

    // ---- List download -------------------------------------------------------------------------
    // CommOperation 1 and ToolComPort opened; false (the cause shown) when it did not open.
    bool OpenList();
    // Runs the download on the open port; returns when the port is closed.
    void RunList();

    Integer RecordStateFlag = 0;
    Long ListEntryCount = 0;
    Long ListEntryIndex = 0;
    std::vector<RecordInfoData> ListInfoRows;
    std::string RecordProbeText;

    // ---- Play commands -------------------------------------------------------------------------
    void InitCommPlayQueue();
    // False when nine commands already wait; else queued, and CommOperation becomes 2.
    bool AddPlayCommand(std::string_view command);
    std::string GetPlayCommand();
    // Opens ToolComPort and sends the next queued command; returns when the session has ended.
    // False when the port did not open (CommOperation is then 0).
    bool RunPlay();
    // Sends the next queued command; false when it sent nothing.
    bool Digi_Send_Comm_Str();
    // The recording the 'Z' frames name (its InfoIndex).
    Long SelectedInfoIndex = 0;

    std::array<std::string, kQueueSlots> PlayQueue;
    Integer PlayQueueHead = 0;
    Integer PlayQueueTail = 0;
    std::string CurrentPlayCommand;
    std::string LastPlayCommand;

    // 'Z', index, action, sum of bytes 0 to 5, 0x06.
    static std::array<Byte, 8> MakePlayFrame(Long index, Byte action);

    // ---- CommProtocol -------------------------------------------------------------------------
    bool IsProgramReply(std::span<const Byte> received) override;
    bool DispatchDataReply(std::span<const Byte>) override { return false; }
    void NextCommStep() override { NextRecordStep(); }
    void RestartCommSession() override {}
    void CommEnd(bool success) override { EndRecordSession(success); }
    void RecordReceiveLoop() override;

    void DispatchRecordReply();
    void NextRecordStep();
    // Closes the port and leaves the session; tells the user how a list download ended.
    void EndRecordSession(bool ok);

private:
    void Run(const std::function<void()>& first);
    // Every frame of the sessions goes through the guard (see AnswerGuard::Send).
    void Send(std::span<const Byte> frame, Integer replyLength, const TimedReads& reads = {});
    bool SendListInfoReq(Long index);
    void GiveUp();
    // The action of the last frame sent when it is a 'Z' frame; -1 otherwise.
    int GetSentPlayAction() const;
    bool LastSent(std::span<const Byte> frame) const;
    // A whole reply of a shape the session takes (where an echo ends; see GatherTimedReply).
    bool IsWholeReply(std::span<const Byte> reply) const;

    // ---- Every byte accounted for (every answer of a list download) ----------------------------
    // A request of the guarded steps: "PROGRAM", the record state, the count, the text, a row (and
    // its index) or "recording", in the order the download asks them. Step 0: none yet.
    struct Checkpoint {
        Integer step = 0;
        Long at = 0;
        bool operator<(const Checkpoint& other) const;
    };
    bool Guarded() const;
    Checkpoint Here() const;
    // An answer in the guarded steps: taken, set aside (an answer to another frame) or in doubt.
    void TakeListAnswer(std::span<const Byte> reply);
    // A read timed out in a guarded step: bytes that made no whole answer are in doubt.
    LinkSession::Silence OnSilence();
    // Sends the request at `where` again (the guard asks again from there).
    void SendFrom(const Checkpoint& where);

    bool answersTaken_ = false;   // the radio answered the count
    bool playbackTold_ = false;   // "recording" went to the radio

    LinkSession& link_;
    RecordSessionHooks hooks_;
    CommProtocol* previous_ = nullptr;
    bool running_ = false;
    // Every answer of the list download up to the answer to "recording": one that names what it
    // answers stands at once unless its bytes read two ways; the line is watched before the list
    // is built where one does.
    AnswerGuard<Checkpoint> guard_;
};

}  // namespace k230r

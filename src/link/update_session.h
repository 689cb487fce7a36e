// The firmware update session: a package sent page by page to the radio's boot loader.
//
// "PROGRAM" (packages of the short "V100" header) or "UPDATE" and the boot loader's
// identification open the transfer; then every 32-byte page goes out in a frame of its flash
// address, its bytes and a 16-bit sum, which the boot loader acknowledges (0x06) or refuses
// (0x15, sent again at once); CAN (0x18) closes it. The session is the link's protocol while it
// runs, and puts back the protocol it found (the programming session) when it is destroyed.
//
// Every end of a session goes through CloseUpdateSession: the port and the progress window
// close, and a write that stopped after a page went out says that the firmware is incomplete.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "link/answer_watch.h"
#include "link/link_session.h"
#include "link/program_frames.h"

namespace k230r {

inline constexpr std::size_t kUpdatePageBytes = 32;
inline constexpr std::size_t kPageFrameLength = 40;

// The pages of the package, in the order they are sent.
class UpdatePageSource {
public:
    virtual ~UpdatePageSource() = default;
    virtual Long PageCount() const = 0;
    // The radio address of page p and its 32 bytes (zeros after the last byte of its block);
    // false when no block holds p.
    virtual bool ReadPage(Long p, std::uint32_t& address, std::span<Byte, kUpdatePageBytes> data) const = 0;
};

// The progress window the session runs in.
class UpdateSessionUi {
public:
    virtual ~UpdateSessionUi() = default;
    // The bar and "n%".
    virtual void SetProgressValue(Long percent) = 0;
    // The session ended: the window closes.
    virtual void CloseProgress() = 0;
};

struct UpdatePackageInfo {
    std::string PackageVersion;  // "V100" opens with "PROGRAM", anything else with "UPDATE"
    std::string PackageModel;    // the header's Model, trimmed; empty: any boot loader takes it
};

class UpdateSession final : public CommProtocol {
public:
    static constexpr Integer kStepHandshake = 1;
    static constexpr Integer kStepIdentify = 2;
    static constexpr Integer kStepPages = 3;
    static constexpr Integer kStepCancel = 69;
    // A boot loader that refuses one frame this often is given up like a silent one. Refusals
    // do not start the bound again: every send of a page, refused or not, falls within it.
    static constexpr int kMaxNaks = 20;
    // The bound on the wait for one reply (see LongestReplyWaitMs): the boot loader's
    // 16-byte identification under the port's 300 ms read time-outs.
    static constexpr long kReplyBoundMs =
        LongestReplyWaitMs(kIdentifyReplyLength, LinkSession::kPortTimeoutMs, LinkSession::kPortTimeoutMs) +
        LinkSession::kReplyBoundMarginMs;
    // The identification stands clean once the line carried nothing in doubt for as long as its
    // reads wait for its rest (5.1 s).
    static constexpr long kCleanAfterMs = ReadWaitMs(kIdentifyReplyLength, LinkSession::kPortTimeoutMs);
    static constexpr std::string_view kIncompleteText =
        "The firmware was not written completely.\r\n"
        "Keep the radio in update mode and press Write again.";

    UpdateSession(LinkSession& link, UpdateSessionUi& ui, const UpdatePageSource& pages, UpdatePackageInfo package);
    ~UpdateSession() override;
    UpdateSession(const UpdateSession&) = delete;
    UpdateSession& operator=(const UpdateSession&) = delete;

    Integer UpdateWriteStep = 0;
    Integer UpdateReadStep = 0;
    // What the boot loader's identification named.
    std::string ModelName;
    std::string RadioVersionText;

    // The progress window's timer: the handshake, and the whole session inside this call. A
    // session that stops without having ended (a send that failed) is ended here as failed.
    // True when the package was written.
    bool Run();
    bool Succeeded() const { return succeeded_; }

    void StartUpdateSession();
    void NextUpdateStep();
    void NextWritePage();
    void SendPageData(Long page);
    void EndUpdatePages();
    void ShowUpdateProgress();
    void AskLinkRetry();
    bool CheckUpdateIdentify(std::span<const Byte> received);
    bool CheckUpdateModel();
    void CloseUpdateSession(bool ok);
    void ResetUpdateState();

    // The frame of page p (address with its low byte first, the 32 bytes, their 16-bit sum, 0x06).
    std::array<Byte, kPageFrameLength> PageFrame(Long page) const;

    // CommProtocol: the receive path of this session, and its end.
    void UpdateReceive() override;
    void CommEnd(bool success) override { CloseUpdateSession(success); }
    bool IsProgramReply(std::span<const Byte>) override { return false; }
    bool DispatchDataReply(std::span<const Byte>) override { return false; }
    void NextCommStep() override { NextUpdateStep(); }
    void RestartCommSession() override { StartUpdateSession(); }

private:
    void Send(std::span<const Byte> frame, Integer replyLength);
    void NoUpdateReply();
    void GiveUp();
    // The identification just accepted is the boot loader's own (true), or it was asked again or
    // the session gave up.
    bool IdentificationStands(std::span<const Byte> identification);
    // Asks the boot loader for its identification.
    void Identify();

    LinkSession& link_;
    UpdateSessionUi& ui_;
    const UpdatePageSource& pages_;
    UpdatePackageInfo package_;
    CommProtocol* previous_;
    int naks_ = 0;
    bool pageSent_ = false;
    bool ended_ = false;
    bool succeeded_ = false;
    // The identification, which no sum covers: where the session stands is the write step that
    // asks it.
    AnswerGuard<Integer> guard_;
};

}  // namespace k230r

#include "link/update_session.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "link/program_frames.h"

namespace k230r {

namespace {

constexpr std::array<Byte, 6> kUpdateCommand = {'U', 'P', 'D', 'A', 'T', 'E'};
constexpr Byte kPageCommand = 0x01;
constexpr Byte kCancelCommand = 0x18;
constexpr Integer kReplyLengthAck = 1;
constexpr Integer kWrite = 2;

// The boot loader's identification, by its shape: 'I', 14 bytes, 0x06.
bool IsIdentification(std::span<const Byte> r) { return IsAnswerShaped(r, kIdentifyReplyTag, kIdentifyReplyLength); }

}  // namespace

UpdateSession::UpdateSession(LinkSession& link, UpdateSessionUi& ui, const UpdatePageSource& pages,
                             UpdatePackageInfo package)
    : link_(link),
      ui_(ui),
      pages_(pages),
      package_(std::move(package)),
      previous_(link.Protocol()),
      guard_(link,
             {.here = [this] { return UpdateWriteStep; },
              .guarded = [this] { return UpdateWriteStep == kStepIdentify; },
              .answersFrameSent = &IsIdentification,
              .sendFrom = [this](const Integer&) { Identify(); },
              .giveUp = [this] { GiveUp(); }},
             kCleanAfterMs, "Update: ") {
    link_.SetProtocol(this);
}

UpdateSession::~UpdateSession() { link_.SetProtocol(previous_); }

bool UpdateSession::Run() {
    ended_ = false;
    succeeded_ = false;
    pageSent_ = false;
    guard_.Start();
    link_.StartReplyBound(kReplyBoundMs);
    try {
        StartUpdateSession();
    } catch (const std::exception&) {
    }
    // The first send returns when the port closed; a session still open by then did not end.
    if (!ended_) CloseUpdateSession(false);
    return succeeded_;
}

void UpdateSession::Send(std::span<const Byte> frame, Integer replyLength) {
    naks_ = 0;
    guard_.Send(frame, replyLength, std::nullopt);
}

void UpdateSession::StartUpdateSession() {
    switch (link_.UpdateOperation) {
        case 1:
            UpdateReadStep = 1;
            UpdateWriteStep = 0;
            break;
        case kWrite:
            UpdateWriteStep = kStepHandshake;
            UpdateReadStep = 0;
            break;
        default: UpdateWriteStep = UpdateReadStep = 0; link_.UpdateOperation = 0;
    }
    if (package_.PackageVersion == "V100") {
        Send(kProgramCommand, kReplyLengthAck);
    } else {
        Send(kUpdateCommand, kReplyLengthAck);
    }
}

void UpdateSession::UpdateReceive() {
    link_.ReplyPending = false;
    // What the link read away before a frame went again is accounted for first.
    if (!guard_.LateBytesAccountedFor()) return;
    link_.Services().events.ProcessEvents();
    const std::size_t n = link_.ReadComm();
    if (n == 0) {
        if (link_.PastReplyBound()) {
            // Resending helps nothing past the bound: as after the last resend.
            GiveUp();
            return;
        }
        NoUpdateReply();
        return;
    }
    if (link_.KeptTalking(n)) {
        // Resending to a line that never falls quiet helps nothing: as after the last resend.
        link_.RxCount = 0;
        GiveUp();
        return;
    }
    if (link_.RxCount < 0 || link_.RxCount + n > LinkSession::kRxBufferSize - 1) link_.RxCount = 0;
    std::copy_n(link_.RxChunk.begin(), n, link_.RxBuffer.begin() + link_.RxCount);
    link_.RxCount = static_cast<Integer>(link_.RxCount + n);
    if (link_.RxCount < link_.RxExpected[1]) {
        link_.ReplyPending = true;
        return;
    }
    const std::span<const Byte> reply(link_.RxBuffer.data(), static_cast<std::size_t>(link_.RxCount));
    link_.RxCount = 0;
    const std::size_t echo = link_.EchoLength();
    if (link_.IsAckReply(reply)) {
        NextUpdateStep();
    } else if (reply.size() > echo && reply[echo] == kNak) {
        // A refusal sends the page again at once, within the bound that runs since the last reply
        // that took the session on: a device that keeps sending 0x15 cannot hold it open.
        if (++naks_ >= kMaxNaks) {
            GiveUp();
        } else {
            const std::vector<Byte> frame = link_.TxFrame;
            link_.SendFrame(frame, link_.ReplyLength, true);
        }
    } else if (CheckUpdateIdentify(reply)) {
        if (IdentificationStands(reply.subspan(echo))) NextUpdateStep();
    } else {
        NoUpdateReply();
    }
}

void UpdateSession::NoUpdateReply() {
    if (link_.ResendCount < LinkSession::kMaxResends) {
        link_.ResendLastFrame();
        return;
    }
    GiveUp();
}

void UpdateSession::GiveUp() {
    if (UpdateWriteStep >= kStepHandshake && UpdateWriteStep <= kStepPages) {
        AskLinkRetry();
    } else if (UpdateWriteStep == kStepCancel) {
        // A boot loader that took every page but never answers CAN has the firmware.
        CloseUpdateSession(true);
    } else {
        link_.CloseComm();
        link_.Services().notifier.Show(link_.NoAnswerText("Communication Error!"));
        link_.UpdateLinkActive = false;
        CloseUpdateSession(false);
    }
}

void UpdateSession::AskLinkRetry() {
    // The question of the echoing cable asks Retry or Cancel, as the programming session's does.
    const bool echoed = link_.OnlyEchoCameBack();
    const MsgAnswer answer = link_.Services().notifier.Show(
        link_.NoAnswerText("Check Link.Check whether the current serial port settings are correct，Retry or cancel?", true),
        echoed ? MsgButtons::RetryCancel : MsgButtons::OkCancel, MsgIcon::Question);
    if (answer != (echoed ? MsgAnswer::Retry : MsgAnswer::Ok)) {
        CloseUpdateSession(false);
        return;
    }
    link_.UpdatePageIndex = -1;
    link_.ShownPercent = 0;
    ui_.SetProgressValue(0);
    StartUpdateSession();
}

bool UpdateSession::CheckUpdateIdentify(std::span<const Byte> received) {
    // An identification after the frame's echo, and only its echo.
    const std::size_t echo = link_.EchoLength();
    if (received.size() < echo || !link_.IsEchoOfFrame(received.first(echo)) || !IsIdentification(received.subspan(echo))) {
        return false;
    }
    const std::span<const Byte> r = received.subspan(echo);
    ModelName.clear();
    for (std::size_t i = 1; i <= 7 && r[i] != 0x00 && r[i] != 0xFF; ++i) ModelName.push_back(static_cast<char>(r[i]));
    RadioVersionText.clear();
    for (std::size_t i = 9; i <= 12; ++i) {
        if (r[i] != 0x00 && r[i] != 0xFF) RadioVersionText.push_back(static_cast<char>(r[i]));
    }
    return true;
}

bool UpdateSession::IdentificationStands(std::span<const Byte> identification) {
    // No sum covers it: bytes right behind it, or, where its bytes could also be an answer broken
    // off and the start of it sent again, any byte until it stands clean, show it was no answer of
    // its own. It is asked again before a page goes.
    const std::optional<Integer> before = guard_.AnswerComes();
    if (!before || !guard_.NothingBehind(identification, true)) return false;
    guard_.Took(*before, identification, {}, AnswerGuard<Integer>::Keep::WhereItReadsTwoWays);
    return guard_.EndsClean(false);
}

void UpdateSession::Identify() {
    ModelName.clear();
    RadioVersionText.clear();
    Send(std::span<const Byte>(&kIdentifyCommand, 1), static_cast<Integer>(kIdentifyReplyLength));
}

bool UpdateSession::CheckUpdateModel() {
    // Another model's firmware must never reach this radio. Boot loaders report versions of
    // their own, so the version is not compared.
    const auto trim = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    const std::string wanted = trim(package_.PackageModel);
    if (wanted.empty() || wanted == trim(ModelName)) return true;
    link_.Services().notifier.Show("Model Error.\r\nRadio:" + ModelName);
    return false;
}

void UpdateSession::NextUpdateStep() {
    if (link_.UpdateOperation != kWrite) {
        // The read-back has no reply the boot loader is known to give: it is not offered.
        CloseUpdateSession(false);
        return;
    }
    switch (UpdateWriteStep) {
        case kStepHandshake:
            if (package_.PackageVersion == "V100") {
                UpdateWriteStep = kStepPages;
                NextWritePage();
            } else {
                UpdateWriteStep = kStepIdentify;
                Identify();
            }
            break;
        case kStepIdentify:
            if (CheckUpdateModel()) {
                UpdateWriteStep = kStepPages;
                NextWritePage();
            } else {
                CloseUpdateSession(false);
            }
            break;
        case kStepPages: NextWritePage(); break;
        case kStepCancel: CloseUpdateSession(true); break;
        default: CloseUpdateSession(false);
    }
}

void UpdateSession::NextWritePage() {
    link_.UpdatePageIndex += 1;
    if (link_.UpdatePageIndex >= pages_.PageCount()) {
        EndUpdatePages();
    } else {
        SendPageData(link_.UpdatePageIndex);
    }
}

std::array<Byte, kPageFrameLength> UpdateSession::PageFrame(Long page) const {
    std::array<Byte, kPageFrameLength> frame{};
    std::uint32_t address = 0;
    std::array<Byte, kUpdatePageBytes> data{};
    if (!pages_.ReadPage(page, address, data)) {
        address = 0;
        data.fill(0);
    }
    frame[0] = kPageCommand;
    for (std::size_t i = 0; i < 4; ++i) frame[1 + i] = static_cast<Byte>(address >> (8 * i));
    std::copy(data.begin(), data.end(), frame.begin() + 5);
    unsigned sum = 0;
    for (std::size_t i = 1; i <= 36; ++i) sum += frame[i];
    frame[37] = static_cast<Byte>(sum & 0xFF);
    frame[38] = static_cast<Byte>((sum >> 8) & 0xFF);
    frame[39] = kAck;
    return frame;
}

void UpdateSession::SendPageData(Long page) {
    const auto frame = PageFrame(page);
    ShowUpdateProgress();
    pageSent_ = true;
    Send(frame, kReplyLengthAck);
}

void UpdateSession::EndUpdatePages() {
    if (link_.UpdateOperation == kWrite) {
        UpdateWriteStep = kStepCancel;
    } else if (link_.UpdateOperation == 1) {
        UpdateReadStep = kStepCancel;
    } else {
        CloseUpdateSession(false);
        return;
    }
    Send(std::span<const Byte>(&kCancelCommand, 1), kReplyLengthAck);
}

void UpdateSession::ShowUpdateProgress() {
    const double exact = (static_cast<double>(link_.UpdatePageIndex) * 100.0 + 100.0) /
                         (static_cast<double>(pages_.PageCount()) + 1.0);
    const auto percent = static_cast<Long>(std::nearbyint(exact));
    if (percent - link_.ShownPercent < 1) return;
    link_.ShownPercent = static_cast<Integer>(percent);
    ui_.SetProgressValue(percent);
}

void UpdateSession::CloseUpdateSession(bool ok) {
    if (ended_) return;
    ended_ = true;
    succeeded_ = ok && link_.UpdateOperation == kWrite;
    const Integer operation = link_.UpdateOperation;
    link_.CloseComm();
    ui_.CloseProgress();
    Notifier& notifier = link_.Services().notifier;
    if (ok && operation == kWrite) {
        notifier.Show("Write Complete!");
    } else if (!ok && pageSent_) {
        notifier.Show(kIncompleteText);
    }
    ResetUpdateState();
}

void UpdateSession::ResetUpdateState() {
    link_.UpdateOperation = 0;
    UpdateReadStep = 0;
    UpdateWriteStep = 0;
}

}  // namespace k230r

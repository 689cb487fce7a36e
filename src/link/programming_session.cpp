/*
 * Runs one session with the radio as a state machine driven by replies. Run opens the port, plans
 * the blocks and sends "PROGRAM"; the reply checks compare what came back, and Step picks the next
 * frame by CommStep. TransferPass counts down from 3 and CommAddress walks the blocks of a pass: a
 * read fetches in all three, a write fetches in two, encodes, then sends. CommEnd closes the port,
 * takes over the result, tells the user and clears CommOperation, which marks the session as over.
 */
#include "link/programming_session.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "core/model/bands.h"
#include "core/model/file_side_copy.h"
#include "core/model/new_data.h"
#include "core/text/numbers.h"
#include "image/memory_map.h"
#include "link/embedded_info.h"
#include "link/program_frames.h"

namespace k230r {

namespace {

constexpr Integer kRead = TransferPlanner::kRead;
constexpr Integer kWrite = TransferPlanner::kWrite;
constexpr Integer kEmbeddedInfo = TransferPlanner::kEmbeddedInfo;
constexpr Integer kPictureRead = 7;
constexpr Integer kPictureWrite = 8;

constexpr Integer kReplyLengthAck = 1;

bool IsProgramming(Integer operation) {
    return (operation >= kRead && operation <= kEmbeddedInfo) || operation == kPictureRead ||
           operation == kPictureWrite;
}

// The band and its limits, put back when a read is not taken.
struct BandState {
    Integer BandCode;
    std::string BandText;
    std::array<Double, 3> RxFreqLow, RxFreqHigh, TxFreqLow, TxFreqHigh;

    static BandState Of(const Configuration& cfg) {
        return {cfg.BandCode, cfg.BandText, cfg.RxFreqLow, cfg.RxFreqHigh, cfg.TxFreqLow, cfg.TxFreqHigh};
    }
    void RestoreTo(Configuration& cfg) const {
        cfg.BandCode = BandCode;
        cfg.BandText = BandText;
        cfg.RxFreqLow = RxFreqLow;
        cfg.RxFreqHigh = RxFreqHigh;
        cfg.TxFreqLow = TxFreqLow;
        cfg.TxFreqHigh = TxFreqHigh;
    }
};

}  // namespace

// The link is given a pointer to this object here and the destructor takes it back, so the link
// must outlive the session.
ProgrammingSession::ProgrammingSession(SessionServices services) : s_(services), plan_(services.image) {
    InitEmbeddedInfo(EmbeddedInfo, Today());
    s_.link.SetProtocol(this);
}

ProgrammingSession::~ProgrammingSession() { s_.link.SetProtocol(nullptr); }

std::size_t ProgrammingSession::Echo() const { return s_.link.EchoLength(); }

std::u16string ProgrammingSession::SystemText(std::span<const Byte> bytes) const {
    return s_.text.ansi().Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Returns false when the step threw. The exception ends here, with the session closed unless it
// was over already, so callers up the chain go on normally.
template <class F>
bool ProgrammingSession::Guarded(F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        // A step that fails must not leave the session half open: the port, the progress
        // window and the session state all end here.
        if (s_.link.CommOperation != 0 || s_.link.CommHandle != 0) CommEnd(false);
        return false;
    }
}

// ---- Starting a session ---------------------------------------------------------------------

bool ProgrammingSession::OpenSession(Integer operation) {
    succeeded_ = false;
    // Set before the open, and taken back when it fails, so that a failed start does not count as
    // a running session.
    s_.link.CommOperation = operation;
    if (!s_.link.OpenCommPort()) {
        s_.link.CommOperation = 0;
        return false;
    }
    if (operation == kRead || operation == kWrite) s_.image.ClearCommImage();
    InitTransferMap(operation);
    return true;
}

void ProgrammingSession::RunSession() {
    Guarded([&] { SendProgram(); });
    // The first send returns when the port closed. A session that did not end by then (a
    // send failed, or nothing more was sent) ends as failed.
    if (s_.link.CommOperation != 0) CommEnd(false);
}

bool ProgrammingSession::Run(Integer operation) {
    if (!OpenSession(operation)) return false;
    RunSession();
    return succeeded_;
}

// ---- Frames ---------------------------------------------------------------------------------

void ProgrammingSession::SendProgram() {
    s_.link.CommStep = kStepProgram;
    if (s_.link.Services().log.LogEnabled) s_.link.Services().log.WriteLog("发送联机指令");
    s_.link.SendFrame(kProgramCommand, static_cast<Integer>(kProgramReplyLength), false);
}

void ProgrammingSession::SendIdentify() {
    s_.link.SendFrame(std::span<const Byte>(&kIdentifyCommand, 1), static_cast<Integer>(kIdentifyReplyLength), false);
}

void ProgrammingSession::SendNextRead() {
    const Integer operation = s_.link.CommOperation;
    // CommAddress starts at -16, so the first search begins at address 0; within a pass each
    // search goes on after the block just handled.
    CommAddress = plan_.GetNextTransferAddr(CommAddress + 16, TransferPass);
    if (CommAddress >= 0) {
        if (IsProgressPass(operation)) StepTransferProgress();
        s_.link.SendFrame(MakeReadFrame(static_cast<std::uint32_t>(CommAddress)), static_cast<Integer>(kBlockFrameLength),
                          false);
        return;
    }
    if (!NextTransferPass(operation)) {
        EndCommSession(true);
        return;
    }
    // TransferPass was just lowered, so 1 means that the fetching passes 3 and 2 are done and
    // EncodeForWrite has run.
    if (operation == kWrite && TransferPass == 1) {
        // The image was just encoded: the blocks it marked are sent next.
        if (!encodeOk_) {
            // The radio is in programming mode by now, so a failed encoding still ends with "END".
            EndCommSession(false);
            return;
        }
        s_.link.CommStep = static_cast<Integer>(s_.link.CommStep + 1);
    }
    NextCommStep();
}

void ProgrammingSession::SendNextWrite() {
    const Integer operation = s_.link.CommOperation;
    CommAddress = plan_.GetNextTransferAddr(CommAddress + 16, TransferPass);
    if (CommAddress >= 0) {
        if (IsProgressPass(operation)) StepTransferProgress();
        Block16 data{};
        s_.image.Image.Read(static_cast<std::uint32_t>(CommAddress), data);
        s_.link.SendFrame(MakeBlockFrame(static_cast<std::uint32_t>(CommAddress), data), kReplyLengthAck, false);
        return;
    }
    if (NextTransferPass(operation)) {
        NextCommStep();
    } else {
        EndCommSession(true);
    }
}

void ProgrammingSession::SendEnd() {
    // The radio wants a moment between the last block and "END".
    std::this_thread::sleep_for(s_.link.Services().timing.Ms(1));
    s_.link.SendFrame(kEndCommand, kReplyLengthAck, false);
}

void ProgrammingSession::EndCommSession(bool success) {
    // The step is chosen before "END" goes out, because its acknowledge leads to the case that
    // closes with this result.
    s_.link.CommStep = success ? LinkSession::kStepEndAfterSuccess : LinkSession::kStepEndAfterFailure;
    SendEnd();
}

// ---- Reply checks -----------------------------------------------------------------------------

bool ProgrammingSession::IsProgramReply(std::span<const Byte> received) {
    const std::size_t echo = Echo();
    if (s_.link.RxCount != static_cast<Integer>(echo + kProgramReplyLength)) return false;
    if (!IsProgramAnswer(received, echo)) return false;
    // On an echoing cable "PROGRAM" comes back before the answer.
    return echo == 0 || (echo == kProgramCommand.size() &&
                         std::equal(kProgramCommand.begin(), kProgramCommand.end(), received.begin()));
}

// Offers the reply to each check in turn; the first that knows its shape keeps the data and moves
// the session on. taken is set ahead of the step, so a recognised reply counts as taken whatever
// the step does.
bool ProgrammingSession::DispatchDataReply(std::span<const Byte> received) {
    bool taken = false;
    const bool stepped = Guarded([&] {
        if (CheckIdentifyReply(received)) {
            taken = true;
            if (CheckRadioModel()) {
                Step();
            } else {
                // A radio this program may not serve: its programming mode is left alone.
                CommEnd(false);
            }
            return;
        }
        if (pictures_ != nullptr && pictures_->Check_Pic_Read_Reply(received)) {
            taken = true;
            SetCommDataByReply(received);
            Step();
            return;
        }
        if (CheckReadReply(received)) {
            taken = true;
            SetCommDataByReply(received);
            // The block is stored already, but the next one is not asked for until its password is
            // accepted.
            if (FrameAddress(received.subspan(Echo())) == mem::kPasswordBlock) {
                PasswordStep(received);
            } else {
                Step();
            }
        }
    });
    // A failed step ended the session; the reply must not be sent for again.
    return taken || !stepped;
}

bool ProgrammingSession::IsAnswerToAnotherFrame(std::span<const Byte> received) {
    return pictures_ != nullptr && pictures_->Is_Pic_Other_Block(received);
}

bool ProgrammingSession::CheckIdentifyReply(std::span<const Byte> received) {
    const std::size_t echo = Echo();
    if (received.size() < echo) return false;
    const std::span<const Byte> reply = received.subspan(echo);
    if (!IsAnswerShaped(reply, kIdentifyReplyTag, kIdentifyReplyLength)) return false;

    std::vector<Byte> model;
    // The two texts treat filler differently: the model ends at the first 0x00 or 0xFF, the
    // version skips them. The bytes 41 00 42 would give "A" as a model and "AB" as a version.
    for (std::size_t i = 1; i <= 7 && reply[i] != 0x00 && reply[i] != 0xFF; ++i) model.push_back(reply[i]);
    Radio.RadioModelText = Utf16ToUtf8(SystemText(model));
    Radio.RadioBandCode = reply[8];
    Radio.RadioBandText = GetBandText(Radio.RadioBandCode);
    std::vector<Byte> version;
    for (std::size_t i = 9; i <= 12; ++i) {
        if (reply[i] != 0x00 && reply[i] != 0xFF) version.push_back(reply[i]);
    }
    Radio.RadioVersionText = Utf16ToUtf8(SystemText(version));
    return true;
}

// Shows a message for what does not fit: model or version, and for a write the band as well. The
// version is compared only when the model matched, so at most two messages appear.
bool ProgrammingSession::CheckRadioModel() {
    const auto& texts = s_.link.Services().texts;
    Notifier& notifier = s_.link.Services().notifier;
    bool accepted = true;
    if (Radio.RadioModelText != kModelText) {
        notifier.Show(texts.GetLangText(99107, "OTHER"));
        accepted = false;
    } else if (Radio.RadioVersionText != kVersionText) {
        notifier.Show(texts.GetLangText(99110, "OTHER"));
        accepted = false;
    }
    // A read may bring another band, which DecodeAll takes up or refuses; a write must match cfg
    // as it is.
    if (s_.link.CommOperation == kWrite && Radio.RadioBandCode != s_.cfg.BandCode) {
        notifier.Show(texts.GetLangText(99111, "OTHER"));
        accepted = false;
    }
    return accepted;
}

bool ProgrammingSession::CheckReadReply(std::span<const Byte> received) const {
    const std::size_t echo = Echo();
    if (received.size() != echo + kBlockFrameLength) return false;
    const std::span<const Byte> reply = received.subspan(echo);
    // The address must be the one asked for, so an answer to another block is not taken. The
    // checksum defaults count from the end: with a 6-byte echo, 30 bytes arrive, bytes 7 to 27 are
    // summed and byte 28 is compared.
    return reply[0] == kWriteCommand && static_cast<Long>(FrameAddress(reply)) == CommAddress && reply[5] == kBlockBytes &&
           IsSum8OK(received, echo + 1) && reply[kBlockFrameLength - 1] == kAck;
}

void ProgrammingSession::SetCommDataByReply(std::span<const Byte> received) {
    const std::size_t echo = Echo();
    if (received.size() < echo + kBlockDataOffset) return;
    // Byte 5 gives the length, as picture replies come through here too. With 16 there and 18
    // bytes after the header, 16 are stored, which leaves out the checksum and 0x06.
    const std::span<const Byte> reply = received.subspan(echo);
    const std::uint32_t address = FrameAddress(reply);
    if (address >= CommImage::kSize) return;
    // Bytes past the end of the radio's memory are dropped.
    std::size_t count = std::min<std::size_t>(reply[5], reply.size() - kBlockDataOffset);
    count = std::min<std::size_t>(count, CommImage::kSize - address);
    s_.image.Image.Write(address, reply.subspan(kBlockDataOffset, count));
}

bool ProgrammingSession::IsPassWordOK(std::span<const Byte> received) const {
    // Bytes 14 to 17 of the reply. A 0x00 or 0xFF ends the password early, so 31 32 FF FF reads
    // "12", and a field of filler reads as empty, which counts as no password set.
    const std::size_t first = Echo() + kPasswordFrameOffset;
    std::vector<Byte> bytes;
    for (std::size_t i = first; i < first + kPasswordBytes && i < received.size(); ++i) {
        if (received[i] == 0x00 || received[i] == 0xFF) break;
        bytes.push_back(received[i]);
    }
    const std::u16string password = TrimFixedString(SystemText(bytes));
    return password.empty() || password == EnteredPassword;
}

void ProgrammingSession::PasswordStep(std::span<const Byte> received) {
    // A password entered earlier is tried first, so the user is asked only when it does not fit,
    // and just once per reply.
    if (IsPassWordOK(received)) {
        Step();
        return;
    }
    const std::optional<std::u16string> typed = s_.ui.AskPassword(EnteredPassword);
    if (typed) EnteredPassword = TrimFixedString(*typed);
    if (typed && IsPassWordOK(received)) {
        Step();
    } else {
        // "END" is not sent: the radio was never unlocked.
        CommEnd(false);
    }
}

// ---- Steps ------------------------------------------------------------------------------------

void ProgrammingSession::NextCommStep() {
    Guarded([&] { Step(); });
}

// CommStep names the frame just answered, and the cases move on from it: a write walks program,
// identify, read, write, end. A new step is set before a frame goes out, since the answer is
// judged by it.
void ProgrammingSession::Step() {
    const Integer operation = s_.link.CommOperation;
    switch (s_.link.CommStep) {
        case kStepProgram:
            s_.link.CommStep = kStepIdentify;
            if (operation == kRead || operation == kWrite) ShowProgress(0);
            if (IsProgramming(operation)) SendIdentify();
            break;
        case kStepIdentify:
            s_.link.CommStep = kStepRead;
            [[fallthrough]];
        case kStepRead:
            // A write comes through here as well: it reads the blocks of passes 3 and 2 before it
            // encodes and sends.
            if (operation >= kRead && operation <= kEmbeddedInfo) {
                SendNextRead();
            } else if (operation == kPictureRead && pictures_ != nullptr) {
                pictures_->Send_Pic_Read_Frame();
            } else if (operation == kPictureWrite && pictures_ != nullptr) {
                pictures_->Send_Pic_Write_Frame();
            }
            break;
        case kStepWrite:
            if (operation == kWrite) SendNextWrite();
            break;
        case LinkSession::kStepEndAfterFailure:
            CommEnd(false);
            s_.link.Services().notifier.Show(s_.link.Services().texts.GetLangText(99005, "OTHER"));
            break;
        case LinkSession::kStepEndAfterSuccess: CommEnd(true); break;
        default: break;
    }
}

void ProgrammingSession::RestartCommSession() {
    Guarded([&] {
        InitTransferMap(s_.link.CommOperation);
        if (pictures_ != nullptr && (s_.link.CommOperation == kPictureRead || s_.link.CommOperation == kPictureWrite)) {
            pictures_->Reset_Pic_Address();
        }
        SendProgram();
    });
}

// The windows and the port are closed before the result is decoded or a message shows. Errors in
// between are caught, so that the clean-up at the end still runs and Guarded can call this from
// its own handler.
void ProgrammingSession::CommEnd(bool success) {
    const auto& texts = s_.link.Services().texts;
    Notifier& notifier = s_.link.Services().notifier;
    succeeded_ = false;
    try {
        s_.ui.CloseProgress();
        s_.ui.HidePictureProgress();
        s_.link.CloseComm();
        const Integer operation = s_.link.CommOperation;
        switch (operation) {
            // For a read, a complete transfer is not enough: the image must decode as well, or the
            // user gets the failure text 2006.
            case kRead: succeeded_ = success && FinishRead(); break;
            case kWrite:
                if (success && s_.link.Services().log.LogEnabled) s_.link.Services().log.Save_Log();
                succeeded_ = success;
                break;
            case kEmbeddedInfo:
                if (success) GetEMGFromCommData(s_.image.Image, s_.text.ansi(), EmbeddedInfo);
                succeeded_ = success;
                break;
            case kPictureRead:
                if (success && pictures_ != nullptr) pictures_->PictureReadDone();
                succeeded_ = success;
                break;
            case kPictureWrite: succeeded_ = success; break;
            default: break;
        }
        if (operation == kRead || operation == kPictureRead) {
            notifier.Show(succeeded_ ? texts.GetLangText(2004, "OTHER") : texts.GetLangText(2006, "OTHER"));
        } else if (operation == kWrite && succeeded_ && !s_.image.ChangedTexts().empty()) {
            // The radio took some names otherwise than the configuration holds them: the user
            // learns which, and how the radio has them now.
            ListedMessage told = DescribeChangedTexts(s_.image.ChangedTexts(), texts);
            told.text = texts.GetLangText(2005, "OTHER") + "\r\n\r\n" + told.text;
            ShowListed(notifier, told, MsgButtons::Ok, MsgIcon::Warning);
        } else if (operation == kWrite || operation == kPictureWrite) {
            notifier.Show(succeeded_ ? texts.GetLangText(2005, "OTHER") : texts.GetLangText(2007, "OTHER"));
        } else if (operation == kEmbeddedInfo) {
            if (succeeded_) {
                s_.ui.ShowEmbeddedInfo(EmbeddedInfo, Radio);
            } else {
                notifier.Show(texts.GetLangText(2008, "OTHER"));
            }
        }
    } catch (const std::exception&) {
        notifier.Show("CommEnd_Error");
    }
    // Even after an error the session is over: nothing may think it still runs.
    if (s_.link.CommHandle != 0) s_.link.CloseComm();
    // RunSession and Guarded take a CommOperation other than 0 as a session still to be ended, and
    // would call CommEnd again.
    s_.link.CommStep = 0;
    s_.link.CommOperation = 0;
}

bool ProgrammingSession::FinishRead() {
    Configuration& cfg = s_.cfg;
    // Decoding fills a copy, so a read that fails halfway leaves cfg.work untouched.
    auto staging = NewDataSet(cfg.work);
    // DecodeAll changes the band in cfg itself, not in staging, so it needs its own way back.
    const BandState band = BandState::Of(cfg);
    bool decoded = false;
    try {
        // Non-zero means good to DecodeAll; starting there keeps a failed earlier read from
        // counting against this one.
        s_.image.GetCommDataOK = -1;
        decoded = s_.conversion.DecodeAll(cfg, Radio, s_.image, s_.link.CommObjectSelection, *staging);
    } catch (const std::exception&) {
        decoded = false;
    }
    if (s_.link.Services().log.LogEnabled) s_.link.Services().log.Save_Log();
    if (!decoded) {
        band.RestoreTo(cfg);
        return false;
    }
    cfg.work = std::move(*staging);
    staging.reset();
    cfg.ModelName = Radio.RadioModelText;
    cfg.IsUntitled = -1;
    cfg.CurFileName = "new.rdt";
    GetCurAllData(cfg);
    s_.ui.RefreshMainWindow();
    return true;
}

// ---- Plan and progress --------------------------------------------------------------------------

void ProgrammingSession::InitTransferMap(Integer operation) {
    plan_.InitTransferMap(operation, s_.link.CommObjectSelection);
    // Passes run 3, 2, 1; NextTransferPass prepares each later one as the one before it ends.
    TransferPass = 3;
    CommAddress = -16;
}

// Catches for itself instead of leaving it to Guarded, which would close the port without "END"; a
// false result lets SendNextRead end the session in order.
bool ProgrammingSession::EncodeForWrite() {
    try {
        s_.image.SetCommDataOK = -1;
        return s_.conversion.EncodeAll(s_.cfg, s_.image, s_.link.CommObjectSelection, s_.ui);
    } catch (const std::exception&) {
        return false;
    }
}

// Moves to the next pass and prepares it. From 3 to 2 the second set of blocks is marked; from 2
// to 1 a read marks its last set, while a write encodes, which marks the blocks to send. From 1 it
// drops to 0 and returns false: nothing is left.
bool ProgrammingSession::NextTransferPass(Integer operation) {
    const Integer pass = TransferPass;
    TransferPass = static_cast<Integer>(pass - 1);
    if (pass < 2) return false;
    if (operation == kWrite && pass == 2) {
        encodeOk_ = EncodeForWrite();
    } else if (pass == 3) {
        plan_.MarkPass2Blocks(operation, s_.link.CommObjectSelection);
    } else if (operation == kRead && pass == 2) {
        plan_.MarkPass1Blocks(s_.link.CommObjectSelection);
    }
    if (IsProgressPass(operation)) CountPassBlocks();
    return true;
}

bool ProgrammingSession::IsProgressPass(Integer operation) const {
    // The bar covers passes 2 and 1 of a read, each counted from 0, and of a write the sending
    // pass alone.
    return ((operation == kRead || operation == kWrite) && TransferPass == 1) || (operation == kRead && TransferPass == 2);
}

void ProgrammingSession::ShowProgress(Long percent) {
    // Each 0 starts a new count, so that a pass whose first step reaches 100 after a pass that
    // ended at 100 still shows it.
    s_.link.ShownPercent = static_cast<Integer>(percent);
    s_.ui.SetProgressValue(percent);
}

void ProgrammingSession::CountPassBlocks() {
    PassBlockTotal = static_cast<Long>(plan_.CountBlocks(TransferPass));
    PassBlockCount = 0;
    ShowProgress(0);
}

void ProgrammingSession::StepTransferProgress() {
    // Counted as the block is requested or sent, before its answer. Only a new whole percent
    // reaches the window: with 1000 blocks, about one step in ten.
    ++PassBlockCount;
    const auto percent = static_cast<Long>(RoundedPercent(PassBlockCount, PassBlockTotal));
    if (percent != s_.link.ShownPercent) ShowProgress(percent);
}

}  // namespace k230r

// The programming session: reads a whole radio into the data set, writes the data set to a
// radio, reads the radio's embedded information, and carries the boot-picture transfers.
//
// "PROGRAM" enters the radio's programming mode, the identify reply names model, band and
// version, pass 3 reads the password block (and asks for the password the radio holds), the
// passes 3, 2 and 1 move the planned blocks, "END" leaves programming mode, and CommEnd decodes
// what was read or reports what was written. Every step sends one frame; the link's receive
// loop hands each reply to DispatchDataReply, and an accepted reply leads to NextCommStep.
//
// What the session cannot do itself it asks through seams, so that the windows and the
// conversion of the whole data set stay outside: SessionUi (progress, password, the windows it
// opens), ImageConversion (the whole data set into the image and back) and PictureFrames (the
// boot-picture tool's frames).
//
// A read never changes the data set unless it succeeded as a whole: the image is decoded into a
// staging copy, and the working data, the file side, the band and the model take the radio's
// only when every decoder succeeded.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/configuration.h"
#include "core/text/radio_text.h"
#include "core/model/records.h"
#include "image/radio_image.h"
#include "link/link_session.h"
#include "link/transfer_plan.h"

namespace k230r {

// Who the radio said it is, by its last identify reply.
struct RadioIdentification {
    std::string RadioModelText;             // the model text (UTF-8)
    Integer RadioBandCode = 0;
    std::string RadioBandText;              // the band table's text of the code
    std::string RadioVersionText = "V100";  // until a radio identifies itself
};

// What a session asks of the windows. The progress window's bar and the two steps of preparing
// a large contact database for a write come from WriteProgress.
class SessionUi : public WriteProgress {
public:
    // The session ended: the progress window closes, the picture tool hides its progress bar.
    virtual void CloseProgress() = 0;
    virtual void HidePictureProgress() = 0;
    // The password dialog, its box filled with `lastTyped`: the text confirmed, or nothing on
    // Cancel.
    virtual std::optional<std::u16string> AskPassword(std::u16string_view lastTyped) = 0;
    // The embedded-information window, shown modally.
    virtual void ShowEmbeddedInfo(const EmbeddedInfoData& info, const RadioIdentification& radio) = 0;
    // The main window draws its caption and every grid again.
    virtual void RefreshMainWindow() = 0;
};

// The conversion of the whole data set into the image and back.
class ImageConversion {
public:
    virtual ~ImageConversion() = default;
    // Encodes the working data of the chosen objects into the image, marking every block an
    // encoder writes in image.TransferPassMap (the write's pass 1). False when an encoder
    // failed; it told the user.
    virtual bool EncodeAll(Configuration& cfg, RadioImage& image, const std::array<Integer, 2>& selection,
                           SessionUi& progress) = 0;
    // cfg takes the radio's band (code, text and limits), then the image is decoded into
    // `staging`, a copy of the working data, for the chosen objects. False when the band or a
    // decoder failed; it told the user. The session swaps `staging` in only on success and
    // puts the band back otherwise.
    virtual bool DecodeAll(Configuration& cfg, const RadioIdentification& radio, RadioImage& image,
                           const std::array<Integer, 2>& selection, DataSet& staging) = 0;
};

// The boot-picture tool's side of a session (operations 7 and 8).
class PictureFrames {
public:
    virtual ~PictureFrames() = default;
    // The next frame of the picture, or EndCommSession(true) after the last.
    virtual void Send_Pic_Read_Frame() = 0;
    virtual void Send_Pic_Write_Frame() = 0;
    // The reply to the picture block asked for (echo included).
    virtual bool Check_Pic_Read_Reply(std::span<const Byte> received) = 0;
    // A whole picture block of another address than the one asked: the answer to an earlier frame.
    virtual bool Is_Pic_Other_Block(std::span<const Byte> /*received*/) const { return false; }
    // A restarted session sends the picture from its first block again.
    virtual void Reset_Pic_Address() = 0;
    // A picture read ended well: the picture is taken from the image and drawn again.
    virtual void PictureReadDone() = 0;
};

struct SessionServices {
    LinkSession& link;
    Configuration& cfg;
    RadioImage& image;
    SessionUi& ui;
    ImageConversion& conversion;
    // Its system code page reads the radio's model, version and password and the embedded
    // information.
    const RadioTextCodec& text;
};

class ProgrammingSession final : public CommProtocol {
public:
    // CommStep values.
    static constexpr Integer kStepProgram = 1;
    static constexpr Integer kStepIdentify = 2;
    static constexpr Integer kStepRead = 3;
    static constexpr Integer kStepWrite = 4;

    explicit ProgrammingSession(SessionServices services);
    ~ProgrammingSession() override;
    ProgrammingSession(const ProgrammingSession&) = delete;
    ProgrammingSession& operator=(const ProgrammingSession&) = delete;

    void SetPictureFrames(PictureFrames* frames) { pictures_ = frames; }

    // ---- Session state ------------------------------------------------------------------------
    Long CommAddress = -16;  // the block being moved; -16 between passes
    Integer TransferPass = 0;
    Long PassBlockTotal = 0;
    Long PassBlockCount = 0;
    RadioIdentification Radio;
    // The password last typed; kept for the run, so a second session with the radio asks nothing.
    std::u16string EnteredPassword;
    EmbeddedInfoData EmbeddedInfo{};

    // ---- Starting a session --------------------------------------------------------------------
    // What the radio commands do before the progress window: CommOperation := operation, the
    // port opened (a failure is told and gives false), for a read or a write the image cleared,
    // and pass 3 planned.
    bool OpenSession(Integer operation);
    // The progress window's timer: "PROGRAM", and the whole session inside this call. A session
    // that stops without having ended (a send that failed) is ended here as failed.
    void RunSession();
    // Both; true when the session ended well.
    bool Run(Integer operation);
    bool LastSessionSucceeded() const { return succeeded_; }

    // ---- Frames --------------------------------------------------------------------------------
    void SendProgram();
    void SendIdentify();
    void SendNextRead();
    void SendNextWrite();
    void SendEnd();
    // CommStep := 69 (success) or 68, then "END".
    void EndCommSession(bool success);

    // ---- Reply checks (received bytes, echo included) --------------------------------------------
    bool IsProgramReply(std::span<const Byte> received) override;
    // Identify, picture block, memory block, in this order.
    bool DispatchDataReply(std::span<const Byte> received) override;
    bool IsAnswerToAnotherFrame(std::span<const Byte> received) override;
    bool CheckIdentifyReply(std::span<const Byte> received);
    // Model "K230R", version "V101", and for a write the data set's band; each refusal is told.
    bool CheckRadioModel();
    bool CheckReadReply(std::span<const Byte> received) const;
    void SetCommDataByReply(std::span<const Byte> received);
    // The radio has no password, or the one typed last is it.
    bool IsPassWordOK(std::span<const Byte> received) const;

    // ---- Steps -----------------------------------------------------------------------------------
    // Each traps its own errors: a step that fails ends the session as failed.
    void NextCommStep() override;
    void RestartCommSession() override;
    void CommEnd(bool success) override;

    // ---- Plan and progress ----------------------------------------------------------------------
    void InitTransferMap(Integer operation);
    // Ends the current pass and plans the next (a write encodes the data set when pass 2 ends);
    // false when no pass is left.
    bool NextTransferPass(Integer operation);
    bool IsProgressPass(Integer operation) const;
    void CountPassBlocks();
    void StepTransferProgress();
    const TransferPlanner& Plan() const { return plan_; }

private:
    // Runs a step; false when it failed, which ended the session.
    template <class F>
    bool Guarded(F&& step);
    void Step();
    void PasswordStep(std::span<const Byte> received);
    bool EncodeForWrite();
    // The decode steps of a successful read; false when the data set stays as it was.
    bool FinishRead();
    void ShowProgress(Long percent);
    std::size_t Echo() const;
    std::u16string SystemText(std::span<const Byte> bytes) const;

    SessionServices s_;
    TransferPlanner plan_;
    PictureFrames* pictures_ = nullptr;
    bool encodeOk_ = true;
    bool succeeded_ = false;
};

}  // namespace k230r

// The boot picture's transfer: the picture's steps inside the programming session's operations 7
// (read a slot into the picture) and 8 (write the picture into a slot).
//
// A slot is 40960 bytes moved in 2560 blocks of 16, from its first byte up. Each step moves the
// offset on by 16, shows the progress and sends the block's frame; after the last block the
// session ends with "END". A resend repeats the frame as it was and shows nothing new.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "image/comm_image.h"
#include "link/link_session.h"
#include "link/programming_session.h"
#include "tools/picture/pic_buffer.h"

namespace k230r {

inline constexpr Integer kPictureReadOperation = 7;
inline constexpr Integer kPictureWriteOperation = 8;

// The radio's address of each picture slot: the boot picture and the two standby backgrounds.
inline constexpr std::array<std::uint32_t, 3> kPicSlotBases = {0x2AC0000, 0x2B00000, 0x2B80000};
// The base of a slot; a slot other than 0 and 1 is the second standby background.
std::uint32_t PicSlotBase(Integer slot);

// What the picture dialog shows of a transfer, while it is open.
class PictureView {
public:
    virtual ~PictureView() = default;
    virtual void SetProgressValue(Long percent) = 0;
    // The picture changed under the dialog (a read ended well): draw it again.
    virtual void ReShowBin_Pic() = 0;
    // The transfer ended: the progress bar goes until the dialog opens again.
    virtual void HideProgress() {}
};

class PicFrames final : public PictureFrames {
public:
    PicFrames(PictureState& pic, LinkSession& link, ProgrammingSession& session, const CommImage& image)
        : pic_(pic), link_(link), session_(session), image_(image) {}

    // The offset in the slot of the block in transfer; -16 before the first.
    Long PicAddress = -16;
    // The percentage last shown; kept from one transfer to the next.
    Long PicLastPercent = 0;

    // The dialog that shows the progress and the picture, or null when it is closed.
    void SetView(PictureView* view) { view_ = view; }
    PictureView* View() const { return view_; }

    void Send_Pic_Read_Frame() override;
    void Send_Pic_Write_Frame() override;
    // Exactly 24 bytes after the echo: 'W', the address of the block asked for, 16, a good sum,
    // 0x06. Only while a picture is read.
    bool Check_Pic_Read_Reply(std::span<const Byte> received) override;
    // The same whole block, of another address (or length) than the one asked.
    bool Is_Pic_Other_Block(std::span<const Byte> received) const override;
    void Reset_Pic_Address() override { PicAddress = -16; }
    // GetPicFromCommData, then the dialog draws the picture.
    void PictureReadDone() override;

    bool Is_Pic_Reply_Address(std::int64_t address, std::int64_t length) const;
    void Show_Pic_Progress();
    // The slot out of the image into PicBuffer.
    void GetPicFromCommData();

private:
    // A whole block reply while a picture is read (24 bytes after the echo: 'W', address,
    // length, a good sum, 0x06): its address and length; none for anything else.
    struct BlockReply {
        std::int64_t address;
        std::int64_t length;
    };
    std::optional<BlockReply> WholeBlockReply(std::span<const Byte> received) const;
    // Moves to the next block; false after the last one, when the session ends with "END".
    bool NextBlock();
    std::uint32_t BlockAddress() const { return PicSlotBase(pic_.PicSlot) + static_cast<std::uint32_t>(PicAddress); }

    PictureState& pic_;
    LinkSession& link_;
    ProgrammingSession& session_;
    const CommImage& image_;
    PictureView* view_ = nullptr;
};

// The boot picture tool's state for the whole run: the picture and the session's picture steps,
// handed to the session while the tool lives.
class PictureTool {
public:
    PictureTool(ProgrammingSession& session, LinkSession& link, const CommImage& image)
        : session_(session), frames(pic, link, session, image) {
        session_.SetPictureFrames(&frames);
    }
    ~PictureTool() { session_.SetPictureFrames(nullptr); }
    PictureTool(const PictureTool&) = delete;
    PictureTool& operator=(const PictureTool&) = delete;

private:
    ProgrammingSession& session_;

public:
    PictureState pic;
    PicFrames frames;
};

}  // namespace k230r

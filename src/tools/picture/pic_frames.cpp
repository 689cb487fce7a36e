/*
 * Supplies the picture steps of a programming session. Each send step first advances the shared
 * offset PicAddress, and the slot's base plus that offset gives the radio address that is sent and
 * later expected in the reply. Once a read is complete, the slot is copied out of the
 * communication image into the picture and redrawn. The offset must be reset before each transfer.
 */
#include "tools/picture/pic_frames.h"

#include <cmath>

#include "link/program_frames.h"

namespace k230r {

namespace {

constexpr std::size_t kReadReplyLength = kBlockFrameLength;
constexpr Integer kWriteReplyLength = 1;

}  // namespace

std::uint32_t PicSlotBase(Integer slot) {
    if (slot == 0) return kPicSlotBases[0];
    if (slot == 1) return kPicSlotBases[1];
    return kPicSlotBases[2];
}

// From -16 the first call gives offset 0 and the 2560th gives 40944, the last block. The call
// after that reaches 40960 and ends the session, so the callers must send nothing on false.
bool PicFrames::NextBlock() {
    PicAddress += static_cast<Long>(kBlockBytes);
    if (PicAddress >= static_cast<Long>(kPicBufferBytes)) {
        session_.EndCommSession(true);
        return false;
    }
    Show_Pic_Progress();
    return true;
}

void PicFrames::Send_Pic_Read_Frame() {
    if (!NextBlock()) return;
    link_.SendFrame(MakeReadFrame(BlockAddress()), static_cast<Integer>(kReadReplyLength), false);
}

void PicFrames::Send_Pic_Write_Frame() {
    if (!NextBlock()) return;
    // NextBlock has left the offset between 0 and 40944, so 16 bytes remain in the buffer even for
    // the last block.
    const auto data = std::span<const Byte>(pic_.PicBuffer).subspan(static_cast<std::size_t>(PicAddress)).first<kBlockBytes>();
    link_.SendFrame(MakeBlockFrame(BlockAddress(), data), kWriteReplyLength, false);
}

std::optional<PicFrames::BlockReply> PicFrames::WholeBlockReply(std::span<const Byte> received) const {
    // A memory block of a configuration read is not a picture block, whatever its address.
    if (link_.CommOperation != kPictureReadOperation) return std::nullopt;
    const std::size_t echo = link_.EchoLength();
    // subspan needs an offset within the data, so a reply shorter than the echo is turned away
    // first.
    if (received.size() < echo) return std::nullopt;
    const std::span<const Byte> reply = received.subspan(echo);
    // The sum's positions count from the start of received, hence the added echo. Bytes 1 to 21 of
    // the reply are address, length and data, and byte 22 is the sum.
    if (!IsAnswerShaped(reply, kWriteCommand, kReadReplyLength) || !IsSum8OK(received, echo + 1, echo + 21, echo + 22)) {
        return std::nullopt;
    }
    return BlockReply{FrameAddress(reply), reply[5]};
}

bool PicFrames::Check_Pic_Read_Reply(std::span<const Byte> received) {
    const auto block = WholeBlockReply(received);
    return block && Is_Pic_Reply_Address(block->address, block->length);
}

// Not the plain opposite of Check_Pic_Read_Reply: for a damaged or incomplete reply both return
// false.
bool PicFrames::Is_Pic_Other_Block(std::span<const Byte> received) const {
    const auto block = WholeBlockReply(received);
    return block && !Is_Pic_Reply_Address(block->address, block->length);
}

bool PicFrames::Is_Pic_Reply_Address(std::int64_t address, std::int64_t length) const {
    // Compared in 64 bits, so that the unsigned base and the signed offset cannot wrap. Slot 1 at
    // offset 32 expects 0x2B00020.
    return address == std::int64_t{PicSlotBase(pic_.PicSlot)} + PicAddress && length == static_cast<std::int64_t>(kBlockBytes);
}

void PicFrames::Show_Pic_Progress() {
    // Halves go to the even percentage: offset 1024 shows 2.
    double percent = std::nearbyint(static_cast<double>(PicAddress) / static_cast<double>(kPicBufferBytes) * 100.0);
    if (percent > 100) percent = 100;
    const auto value = static_cast<Long>(percent);
    // One block is about 0.04 percent, so some 25 blocks in a row give the same value and the view
    // is called only when it changes.
    if (value == PicLastPercent) return;
    PicLastPercent = value;
    if (view_ != nullptr) view_->SetProgressValue(value);
}

void PicFrames::GetPicFromCommData() {
    PicBytes slot{};
    // PicSlot is read again here, so it must still be the slot the transfer began with.
    image_.Read(PicSlotBase(pic_.PicSlot), slot);
    pic_.PicBuffer = slot;
}

void PicFrames::PictureReadDone() {
    GetPicFromCommData();
    pic_.Set_Bitmap_From_Pic();
    if (view_ != nullptr) view_->ReShowBin_Pic();
}

}  // namespace k230r

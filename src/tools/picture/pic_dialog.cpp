/*
 * Carries out the picture dialog's commands on the shared picture state. A file command takes a
 * path from the file dialog, loads or saves the 40960 picture bytes and reports the outcome
 * through the notifier. Read and Write only prepare a transfer: they open the session and rewind
 * the picture's block offset, and the blocks move later, when the timer runs the session.
 */
#include "tools/picture/pic_dialog.h"

#include <fstream>

#include "core/platform/atomic_file.h"

namespace k230r {

namespace {

constexpr long kCannotUseFile = 99113;

}  // namespace

bool LoadPicBin(PictureState& pic, std::span<const Byte> bytes) {
    if (bytes.size() < kPicBufferBytes) return false;
    std::copy_n(bytes.begin(), kPicBufferBytes, pic.PicBuffer.begin());
    // The display pixels are derived from PicBuffer, so they are rebuilt after the copy. This also
    // sets PicLoaded, which Write requires.
    pic.Set_Bitmap_From_Pic();
    return true;
}

long PicDialog::CaptionText(Integer slot) {
    if (slot == 0) return 30500;
    if (slot == 1) return 30506;
    return 30507;
}

std::string PicDialog::Caption() const { return Text(CaptionText(s_.tool.pic.PicSlot)); }

// at() throws std::out_of_range for a button number of 5 or more.
std::string PicDialog::ButtonText(std::size_t button) const { return Text(kButtonTexts.at(button)); }

bool PicDialog::OpenPicture() {
    const auto path = s_.files.ShowOpen(Text(30510) + " (*.bmp;*.jpg)|*.bmp;*.jpg");
    return path && OpenImage_Pic(*path);
}

bool PicDialog::OpenBin() {
    const auto path = s_.files.ShowOpen(Text(30511) + " (*.bin)|*.bin");
    return path && OpenBin_Pic(*path);
}

void PicDialog::SaveBin() {
    const auto path = s_.files.ShowSave(Text(30512) + " (*.bin)|*.bin", {});
    if (path) SaveBin_Pic(*path);
}

bool PicDialog::OpenImage_Pic(const std::filesystem::path& path) {
    std::optional<DecodedPicture> picture;
    try {
        picture = s_.decoder.Decode(path);
    } catch (const std::exception&) {
        // A decoder that throws is treated like one that returns nothing, so both end in the same
        // message.
        picture.reset();
    }
    // Source() only views the bytes that picture owns, so picture has to stay alive until the
    // scaling is done.
    if (!picture || !s_.tool.pic.Set_Pic_From_Bitmap(picture->Source())) {
        s_.notifier.Show(Text(kCannotUseFile));
        return false;
    }
    s_.notifier.Show("Open Picture OK");
    return true;
}

bool PicDialog::OpenBin_Pic(const std::filesystem::path& path) {
    // Only the picture's bytes are read, however long the file is.
    std::vector<Byte> bytes(kPicBufferBytes);
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    // With an error code, a missing path gives false instead of an exception.
    const bool regular = std::filesystem::is_regular_file(path, error);
    // A file shorter than 40960 bytes makes read() set the stream's fail state, so the test below
    // stops before LoadPicBin touches the picture.
    if (regular && in) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!regular || !in || !LoadPicBin(s_.tool.pic, bytes)) {
        s_.notifier.Show(Text(kCannotUseFile));
        return false;
    }
    s_.notifier.Show("Open Bin OK");
    return true;
}

bool PicDialog::SaveBin_Pic(const std::filesystem::path& path) {
    // The file becomes exactly the picture: a longer one loses its tail, and a failed write leaves
    // it as it was.
    const auto& buffer = s_.tool.pic.PicBuffer;
    if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()))) {
        s_.notifier.Show(Text(kCannotUseFile));
        return false;
    }
    s_.notifier.Show("Save Bin OK");
    return true;
}

void PicDialog::ResetProgress() {
    if (PictureView* view = s_.tool.frames.View()) view->SetProgressValue(0);
}

bool PicDialog::StartTransfer(Integer operation, long question) {
    if (Busy()) return false;
    ResetProgress();
    if (s_.notifier.Show(Text(question), MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok) return false;
    // The session tells the user when the port does not open, and leaves CommOperation at 0.
    if (!s_.session.OpenSession(operation)) return false;
    // Back to -16, so that the first step lands on offset 0. After a complete transfer the offset
    // stands at 40960, and the next one would end at once without this.
    s_.tool.frames.Reset_Pic_Address();
    return true;
}

bool PicDialog::Read() { return StartTransfer(kPictureReadOperation, StandbySlot() ? 30523 : 30513); }

bool PicDialog::Write() {
    // Tested before PicLoaded, so that a call during a transfer returns silently instead of
    // showing the message about a missing picture.
    if (Busy()) return false;
    if (!s_.tool.pic.PicLoaded) {
        s_.notifier.Show(Text(StandbySlot() ? 30525 : 30515));
        return false;
    }
    return StartTransfer(kPictureWriteOperation, StandbySlot() ? 30524 : 30514);
}

}  // namespace k230r

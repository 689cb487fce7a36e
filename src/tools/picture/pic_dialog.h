// The rules of the boot picture dialog: its texts by slot, opening a picture or a `.bin` file,
// saving the picture as a `.bin` file, and starting a read or a write of the slot. The window only
// shows what these say; the transfer itself runs when its timer calls RunTransfer.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/platform/file_dialogs.h"
#include "core/platform/notifier.h"
#include "core/text/lang_text.h"
#include "link/link_session.h"
#include "link/programming_session.h"
#include "tools/picture/pic_frames.h"

namespace k230r {

// A picture file as its loader decoded it: 4 bytes a pixel, blue, green, red, fourth.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::size_t bytesPerRow = 0;
    std::vector<Byte> bits;
    PicSource Source() const { return {width, height, bytesPerRow, bits}; }
};

// Reads BMP and JPEG files; nothing for a file it cannot decode.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    virtual std::optional<DecodedPicture> Decode(const std::filesystem::path& path) = 0;
};

// The first 40960 bytes of a `.bin` file into the picture and the display; false (nothing changed)
// when there are fewer.
bool LoadPicBin(PictureState& pic, std::span<const Byte> bytes);

struct PicDialogServices {
    PictureTool& tool;
    ProgrammingSession& session;
    LinkSession& link;
    Notifier& notifier;
    const LanguageTexts& texts;
    FileDialogs& files;
    PictureDecoder& decoder;
};

class PicDialog {
public:
    // Texts of section "OTHER".
    static constexpr std::array<long, 5> kButtonTexts = {30501, 30502, 30503, 30504, 30505};
    static long CaptionText(Integer slot);

    explicit PicDialog(PicDialogServices services) : s_(services) {}

    std::string Caption() const;
    std::string ButtonText(std::size_t button) const;
    PictureState& pic() { return s_.tool.pic; }

    // The commands: each true when the picture changed, so the window draws it again. A cancelled
    // file dialog does nothing.
    bool OpenPicture();
    bool OpenBin();
    void SaveBin();
    // The same for a chosen file, with their messages.
    bool OpenImage_Pic(const std::filesystem::path& path);
    bool OpenBin_Pic(const std::filesystem::path& path);
    bool SaveBin_Pic(const std::filesystem::path& path);

    // Read and Write ask first; true when the port is open and the window's timer must start the
    // transfer. The progress goes back to 0 before the question.
    bool Read();
    bool Write();
    // The timer's tick: the whole transfer.
    void RunTransfer() { s_.session.RunSession(); }

    // A transfer is under way: the window's buttons are off and it does not close.
    bool Busy() const { return s_.link.CommOperation != 0; }

private:
    std::string Text(long id) const { return s_.texts.GetLangText(id, "OTHER"); }
    bool StandbySlot() const { return s_.tool.pic.PicSlot != 0; }
    bool StartTransfer(Integer operation, long question);
    void ResetProgress();

    PicDialogServices s_;
};

}  // namespace k230r

// A picture tool over the simulated radio in virtual time: the link, a programming session with
// nothing to convert, the tool, and a view that records what the dialog would show.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/link_fixture.h"
#include "link/programming_session.h"
#include "core/text/radio_text.h"
#include "image/radio_image.h"
#include "support/queued_file_dialogs.h"
#include "support/shared_data_sets.h"
#include "tools/picture/pic_dialog.h"
#include "tools/picture/pic_frames.h"

namespace k230r {

// A picture transfer converts no data set; a call here is a fault.
class NoConversion final : public ImageConversion {
public:
    int calls = 0;
    bool EncodeAll(Configuration&, RadioImage&, const std::array<Integer, 2>&, SessionUi&) override {
        ++calls;
        return false;
    }
    bool DecodeAll(Configuration&, const RadioIdentification&, RadioImage&, const std::array<Integer, 2>&,
                   DataSet&) override {
        ++calls;
        return false;
    }
};

class RecordingPictureUi final : public SessionUi {
public:
    int pictureBarHidden = 0;
    void SetProgressValue(Long) override {}
    void ReadDataToWrite(bool) override {}
    void OrderDataToWrite(bool) override {}
    void CloseProgress() override {}
    void HidePictureProgress() override { ++pictureBarHidden; }
    std::optional<std::u16string> AskPassword(std::u16string_view) override { return std::nullopt; }
    void ShowEmbeddedInfo(const EmbeddedInfoData&, const RadioIdentification&) override {}
    void RefreshMainWindow() override {}
};

// What the dialog was shown: each percentage with the offset of the block it came before.
class RecordingPictureView final : public PictureView {
public:
    explicit RecordingPictureView(const PicFrames& frames) : frames_(frames) {}
    std::vector<std::pair<Long, Long>> progress;
    int reshown = 0;
    void SetProgressValue(Long percent) override { progress.emplace_back(percent, frames_.PicAddress); }
    void ReShowBin_Pic() override { ++reshown; }

private:
    const PicFrames& frames_;
};

// The slot's bytes as a pattern of its own for each slot and salt.
inline PicBytes SlotPattern(Integer slot, Byte salt) {
    PicBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<Byte>(i * 31 + i / 256 * 7 + slot * 50 + salt);
    return bytes;
}

// Pictures by file name; any other file does not decode.
class FakePictureDecoder final : public PictureDecoder {
public:
    std::map<std::filesystem::path, DecodedPicture> pictures;
    std::optional<DecodedPicture> Decode(const std::filesystem::path& path) override {
        const auto it = pictures.find(path);
        if (it == pictures.end()) return std::nullopt;
        return it->second;
    }
};

// A picture of one colour at its own size.
inline DecodedPicture PlainPicture(int width, int height, std::array<Byte, 4> colour) {
    DecodedPicture p{width, height, static_cast<std::size_t>(width) * 4, {}};
    for (int i = 0; i < width * height; ++i) p.bits.insert(p.bits.end(), colour.begin(), colour.end());
    return p;
}

// The dialog's texts, as "text N".
inline void AddPictureTexts(const std::filesystem::path& root) {
    std::ofstream ini(root / "language" / "english.ini", std::ios::app);
    for (long id : {30500L, 30501L, 30502L, 30503L, 30504L, 30505L, 30506L, 30507L, 30510L, 30511L, 30512L, 30513L,
                    30514L, 30515L, 30523L, 30524L, 30525L, 99113L}) {
        ini << id << "=text " << id << "\n";
    }
}

struct PictureWorld {
    // sessionUi: the windows the session reports to (the recording one when null).
    explicit PictureWorld(radiosim::RadioOptions options = {}, SessionUi* sessionUi = nullptr)
        : lw(std::move(options), nullptr, {}, false),
          session(SessionServices{lw.link, SharedConfiguration(), image, sessionUi != nullptr ? *sessionUi : ui,
                                  conversion, text}),
          tool(session, lw.link, image.Image),
          view(tool.frames),
          dialog(PicDialogServices{tool, session, lw.link, lw.notifier, lw.texts, files, decoder}) {
        tool.frames.SetView(&view);
        AddPictureTexts(lw.folder.path());
    }

    void LoadSlot(Integer slot, const PicBytes& bytes) {
        const std::uint32_t base = PicSlotBase(slot);
        for (std::size_t i = 0; i < bytes.size(); i += 16) {
            radiosim::Block block;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i), 16, block.begin());
            lw.radio.SetBlock(base + static_cast<std::uint32_t>(i), block);
        }
    }
    PicBytes SlotInRadio(Integer slot) const {
        PicBytes bytes{};
        const std::uint32_t base = PicSlotBase(slot);
        for (std::size_t i = 0; i < bytes.size(); i += 16) {
            const auto block = lw.radio.ReadBlock(base + static_cast<std::uint32_t>(i));
            std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return bytes;
    }

    // What the dialog's OK does, then its timer: true when the session ended well.
    bool Transfer(Integer operation) {
        if (!session.OpenSession(operation)) return false;
        tool.frames.Reset_Pic_Address();
        session.RunSession();
        return session.LastSessionSucceeded();
    }

    std::vector<std::string> Texts() const { return lw.notifier.texts(); }

    // The block frames the radio received: their kind letter and slot offset, in order.
    std::vector<std::uint32_t> BlockAddresses(radiosim::FrameKind kind) const {
        std::vector<std::uint32_t> addresses;
        for (const auto& entry : lw.radio.Transcript()) {
            if (entry.kind == kind) addresses.push_back(entry.address);
        }
        return addresses;
    }

    LinkWorld lw;
    RadioImage image;
    RadioTextCodec text{LocaleInputs{"409", 10, ""}};
    RecordingPictureUi ui;
    NoConversion conversion;
    ProgrammingSession session;
    PictureTool tool;
    RecordingPictureView view;
    testing::QueuedFileDialogs files;
    FakePictureDecoder decoder;
    PicDialog dialog;
};

}  // namespace k230r

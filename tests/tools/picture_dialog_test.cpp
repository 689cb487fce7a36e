// The boot picture dialog's rules: its texts by slot, the files it opens and saves, and the reads
// and writes it starts, with the questions before them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/picture_fixture.h"

namespace k230r {
namespace {

using radiosim::FrameKind;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any old content. The stream is a temporary and closes at the end of the statement, so
// the bytes are in the file before the next line reads it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The length is passed explicitly because the buffer may contain zero bytes, which would end a
// plain C string.
std::string BufferBytes(const PicBytes& buffer) { return {reinterpret_cast<const char*>(buffer.data()), buffer.size()}; }

TEST(PictureDialog, TextsFollowTheSlot) {
    PictureWorld w;
    // Slot 7 gets the caption of slot 2, so an unexpected number still yields a text.
    const std::pair<Integer, std::string> captions[] = {{0, "text 30500"}, {1, "text 30506"}, {2, "text 30507"}, {7, "text 30507"}};
    for (const auto& [slot, caption] : captions) {
        w.tool.pic.PicSlot = slot;
        EXPECT_EQ(w.dialog.Caption(), caption);
    }
    for (std::size_t b = 0; b < 5; ++b) EXPECT_EQ(w.dialog.ButtonText(b), "text " + std::to_string(30501 + b));
}

TEST(PictureDialog, OpensAPicture) {
    PictureWorld w;
    const auto file = w.lw.folder.path() / "sunset.jpg";
    // The decoder is given this one path; any other file, such as notes.jpg below, counts as no
    // picture. With no answer queued, the file question acts as cancelled.
    w.decoder.pictures[file] = PlainPicture(320, 240, {255, 255, 255, 0});

    // Cancelled: nothing at all.
    EXPECT_FALSE(w.dialog.OpenPicture());
    EXPECT_EQ(w.files.filters, std::vector<std::string>{"text 30510 (*.bmp;*.jpg)|*.bmp;*.jpg"});
    EXPECT_TRUE(w.Texts().empty());
    EXPECT_FALSE(w.tool.pic.PicLoaded);

    // A file that is no picture: told, nothing changes.
    w.files.answers.push_back(w.lw.folder.path() / "notes.jpg");
    EXPECT_FALSE(w.dialog.OpenPicture());
    EXPECT_EQ(w.Texts(), std::vector<std::string>{"text 99113"});
    EXPECT_FALSE(w.tool.pic.PicLoaded);
    // The picture is still the zeroed one of a new dialog, so the failed decoding wrote nothing
    // into it.
    EXPECT_EQ(w.tool.pic.PicBuffer, PicBytes{});

    w.lw.notifier.clear();
    w.files.answers.push_back(file);
    EXPECT_TRUE(w.dialog.OpenPicture());
    EXPECT_EQ(w.Texts(), std::vector<std::string>{"Open Picture OK"});
    EXPECT_TRUE(w.tool.pic.PicLoaded);
    PicBytes white;
    // White packs to 0xFFFF, so both bytes of each pixel are 0xFF.
    white.fill(0xFF);
    EXPECT_EQ(w.tool.pic.PicBuffer, white);
}

TEST(PictureDialog, OpensBinFilesOfAtLeastAPicture) {
    // A picture is 160 * 128 pixels of 2 bytes, 40960 bytes. The cases lie one byte below that
    // size, on it and above it.
    const std::string picture = BufferBytes(SlotPattern(1, 2));
    struct Case {
        std::string name;
        std::optional<std::string> content;  // nothing: no such file
        bool accepted;
    };
    const Case cases[] = {
        {"a byte short", picture.substr(0, 40959), false},
        {"exactly a picture", picture, true},
        {"longer: its first 40960 bytes", picture + std::string(50000 - 40960, '\x77'), true},
        {"empty", std::string(), false},
        {"missing", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureWorld w;
        // A marker unlike zero and unlike the file's padding, so a refused file that had already
        // been copied in part would show.
        w.tool.pic.PicBuffer.fill(0x11);
        const auto file = w.lw.folder.path() / "slot.bin";
        if (c.content) WriteFile(file, *c.content);
        w.files.answers.push_back(file);
        EXPECT_EQ(w.dialog.OpenBin(), c.accepted);
        EXPECT_EQ(w.files.filters, std::vector<std::string>{"text 30511 (*.bin)|*.bin"});
        EXPECT_EQ(w.Texts(), std::vector<std::string>{c.accepted ? "Open Bin OK" : "text 99113"});
        EXPECT_EQ(w.tool.pic.PicLoaded, c.accepted);
        EXPECT_EQ(BufferBytes(w.tool.pic.PicBuffer), c.accepted ? picture : std::string(kPicBufferBytes, '\x11'));
    }
    // A folder is not a picture file either.
    PictureWorld w;
    // The path exists but cannot be read as a file; it must end in the same message as a file that
    // is too short.
    w.files.answers.push_back(w.lw.folder.path());
    EXPECT_FALSE(w.dialog.OpenBin());
    EXPECT_EQ(w.Texts(), std::vector<std::string>{"text 99113"});
}

TEST(PictureDialog, SavesExactlyThePicture) {
    PictureWorld w;
    const auto file = w.lw.folder.path() / "out.bin";

    w.dialog.SaveBin();  // cancelled
    EXPECT_EQ(w.files.filters, std::vector<std::string>{"text 30512 (*.bin)|*.bin"});
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(w.Texts().empty());

    // No picture yet: a black one.
    w.files.answers.push_back(file);
    w.dialog.SaveBin();
    // Saving does not require a loaded picture: the untouched buffer is all zeros, which is black.
    EXPECT_EQ(ReadFile(file), std::string(kPicBufferBytes, '\0'));
    EXPECT_EQ(w.Texts(), std::vector<std::string>{"Save Bin OK"});

    // Over a longer file: exactly the picture, no tail of the old one.
    WriteFile(file, std::string(60000, 'x'));
    w.tool.pic.PicBuffer = SlotPattern(0, 4);
    ASSERT_TRUE(w.dialog.SaveBin_Pic(file));
    EXPECT_EQ(ReadFile(file), BufferBytes(SlotPattern(0, 4)));

    // Where nothing can be written: told, the old file stays.
    w.lw.notifier.clear();
    // out.bin is a regular file, so nothing can be created beneath it. The write fails and the
    // file itself must stay as it was.
    const auto blocked = w.lw.folder.path() / "out.bin" / "inside.bin";
    EXPECT_FALSE(w.dialog.SaveBin_Pic(blocked));
    EXPECT_EQ(w.Texts(), std::vector<std::string>{"text 99113"});
    EXPECT_EQ(ReadFile(file), BufferBytes(SlotPattern(0, 4)));
}

TEST(PictureDialog, ReadAsksFirstAndWorksWithoutAPicture) {
    for (const Integer slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        PictureWorld w;
        // Puts a pattern that depends on the slot into the simulated radio, so reading the wrong
        // slot would bring other bytes.
        w.LoadSlot(slot, SlotPattern(slot, 8));
        w.tool.pic.PicSlot = slot;
        const std::string question = slot == 0 ? "text 30513" : "text 30523";

        // Cancel: nothing sent, no operation left behind.
        w.view.progress.clear();
        w.lw.notifier.queueAnswer(MsgAnswer::Cancel);
        EXPECT_FALSE(w.dialog.Read());
        EXPECT_EQ(w.lw.notifier.shown().back(), (ShownMessage{question, MsgButtons::OkCancel, MsgIcon::Question, ""}));
        EXPECT_EQ(w.lw.link.CommOperation, 0);
        EXPECT_TRUE(w.lw.radio.Transcript().empty());
        // The bar is reset even when the user then cancels.
        EXPECT_EQ(w.view.progress.front().first, 0);  // the bar went back to 0 before the question

        w.lw.notifier.clear();
        // Starts the transfer without carrying it out; the dialog stays busy until RunTransfer has
        // brought it to its end.
        ASSERT_TRUE(w.dialog.Read());
        EXPECT_TRUE(w.dialog.Busy());
        // Refused without a text of its own, as the list of messages below shows.
        EXPECT_FALSE(w.dialog.Read());  // a second transfer does not start beside it
        w.dialog.RunTransfer();
        EXPECT_FALSE(w.dialog.Busy());
        EXPECT_EQ(w.Texts(), (std::vector<std::string>{question, "text 2004"}));
        EXPECT_EQ(w.tool.pic.PicBuffer, SlotPattern(slot, 8));

        // What was read may be written back.
        w.lw.radio.ClearRecords();
        w.lw.notifier.clear();
        // PicLoaded is not set by the test: the finished read has to do that, or this write would
        // be refused.
        ASSERT_TRUE(w.dialog.Write());
        w.dialog.RunTransfer();
        EXPECT_EQ(w.Texts(), (std::vector<std::string>{slot == 0 ? "text 30514" : "text 30524", "text 2005"}));
        // 40960 bytes in 2560 blocks make 16 bytes a block.
        EXPECT_EQ(w.BlockAddresses(FrameKind::Write).size(), 2560u);
    }
}

TEST(PictureDialog, WriteNeedsAPicture) {
    for (const Integer slot : {0, 1, 2}) {
        PictureWorld w;
        w.tool.pic.PicSlot = slot;
        EXPECT_FALSE(w.dialog.Write());
        // Without a picture a notice takes the place of the question, and the write ends before
        // the progress bar is touched.
        EXPECT_EQ(w.Texts(), std::vector<std::string>{slot == 0 ? "text 30515" : "text 30525"});
        EXPECT_EQ(w.lw.link.CommOperation, 0);
        EXPECT_TRUE(w.lw.radio.Transcript().empty());
        EXPECT_TRUE(w.view.progress.empty());

        // Cancelled question: nothing sent.
        w.tool.pic.PicLoaded = true;
        // Now a picture counts as loaded, so the question is reached; its cancelling must leave
        // the link without an operation.
        w.lw.notifier.queueAnswer(MsgAnswer::Cancel);
        EXPECT_FALSE(w.dialog.Write());
        EXPECT_EQ(w.lw.link.CommOperation, 0);
        EXPECT_TRUE(w.lw.radio.Transcript().empty());
    }
}

TEST(PictureDialog, APictureOpenedForOneSlotIsWrittenToAnother) {
    PictureWorld w;
    const auto file = w.lw.folder.path() / "logo.bmp";
    w.decoder.pictures[file] = PlainPicture(160, 128, {0, 0, 255, 0});
    w.tool.pic.PicSlot = 0;
    ASSERT_TRUE(w.dialog.OpenImage_Pic(file));
    // The dialog closes; the standby background's entry opens it again.
    w.tool.pic.PicSlot = 1;
    // The target is the slot set at this moment, not the one for which the picture was opened.
    ASSERT_TRUE(w.dialog.Write());
    w.dialog.RunTransfer();
    PicBytes red{};
    // Full red packs to 0xF800, so the high byte is 0xF8 and the low byte stays 0.
    for (std::size_t i = 0; i < red.size(); i += 2) red[i] = 0xF8;
    EXPECT_EQ(w.SlotInRadio(1), red);
    EXPECT_EQ(w.BlockAddresses(FrameKind::Write).front(), PicSlotBase(1));
}

TEST(PictureDialog, APortThatDoesNotOpenLeavesNoOperation) {
    PictureWorld w;
    // The one device on offer is not the one the link is set to, so opening the port fails after
    // the question.
    w.lw.simulatedPort.devices = {"/dev/other"};
    EXPECT_FALSE(w.dialog.Read());
    // An operation left standing here would make later transfers look as if one were still
    // running.
    EXPECT_EQ(w.lw.link.CommOperation, 0);
    ASSERT_EQ(w.Texts().size(), 2u);
    // rfind with position 0 tests for a beginning, which leaves room for further text after the
    // message.
    EXPECT_EQ(w.Texts()[1].rfind("text 2002", 0), 0u);
}

}  // namespace
}  // namespace k230r

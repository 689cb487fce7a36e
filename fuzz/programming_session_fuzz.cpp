// Replies to a programming session, any bytes, cut into any reads: the identify reply, the
// password block, the blocks of every pass. Whatever the radio answers, the session ends, closes
// the port and leaves no session state behind.
//
// Input: one byte of flags (bits 0-1: the operation, read, write or embedded information;
// bit 2: the cable echoes; bits 3-4: the objects chosen), then reads: a length byte followed by
// that many bytes (length 0: a read that timed out).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/model/bands.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/platform/trace_log.h"
#include "fuzz_link.h"
#include "link/link_session.h"
#include "link/programming_session.h"

namespace k230r {
namespace {

class FuzzUi final : public SessionUi {
public:
    void SetProgressValue(Long percent) override {
        if (percent < 0 || percent > 100) __builtin_trap();
    }
    void ReadDataToWrite(bool) override {}
    void OrderDataToWrite(bool) override {}
    void CloseProgress() override {}
    void HidePictureProgress() override {}
    std::optional<std::u16string> AskPassword(std::u16string_view) override { return u"1234"; }
    void ShowEmbeddedInfo(const EmbeddedInfoData&, const RadioIdentification&) override {}
    void RefreshMainWindow() override {}
};

// The data set is not what is tried here: the write marks a few blocks, the read takes nothing.
class FuzzConversion final : public ImageConversion {
public:
    bool EncodeAll(Configuration&, RadioImage& image, const std::array<Integer, 2>&, SessionUi&) override {
        image.Image.Write(0x800000, std::vector<Byte>(64, 0x11));
        image.MarkCommBlocks(0x800000, 64);
        return true;
    }
    bool DecodeAll(Configuration&, const RadioIdentification&, RadioImage&, const std::array<Integer, 2>&, DataSet&) override {
        return false;
    }
};

}  // namespace
}  // namespace k230r

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    if (size == 0) return 0;
    static FuzzLinkServices services;
    static const auto cfg = [] {
        auto c = std::make_unique<Configuration>();
        c->BandText = GetBandText(0);
        return c;
    }();
    static const auto image = std::make_unique<RadioImage>();
    static const RadioTextCodec text(LocaleInputs{"804", 10, ""});
    static FuzzUi ui;
    static FuzzConversion conversion;
    static FuzzPort port;
    // Timing scaled down: the session's pause before "END" must not slow the search.
    static LinkSession link(port, services.For(LinkTiming{Micros(0)}));
    static ProgrammingSession session(SessionServices{link, *cfg, *image, ui, conversion, text});
    services.Reset(false);
    session.EnteredPassword.clear();
    session.Radio = {};

    port.TakeReads(data, size);
    link.ComPort = "/dev/fuzz";
    link.NoEchoLink = (data[0] & 4) == 0;
    link.CommObjectSelection = {static_cast<Integer>((data[0] >> 3) & 1), static_cast<Integer>((data[0] >> 4) & 1)};
    static constexpr Integer kOperations[] = {1, 2, 3, 3};
    session.Run(kOperations[data[0] & 3]);
    if (link.CommHandle != 0 || link.CommStep != 0 || link.CommOperation != 0) __builtin_trap();
    return 0;
}

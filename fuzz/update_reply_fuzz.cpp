// Replies of a boot loader as they come off the line during a firmware update: any bytes, cut
// into any reads, with time-outs between them. Every session ends: the port closed, the progress
// window closed once, the programming session's protocol back, and the package untouched.
//
// Input: one byte of flags (bit 0: the cable echoes, bit 1: a "V100" package, bit 2: the package
// names a model), then reads: a length byte followed by that many bytes (0: a read that timed out).
#include <cstddef>
#include <cstdint>

#include "fuzz_link.h"
#include "link/update_session.h"
#include "tools/firmware/page_table.h"

namespace k230r {
namespace {

// Retries a silent boot loader twice, then cancels.
class RetryTwice final : public Notifier {
public:
    int retries = 0;
    MsgAnswer Show(std::string_view, MsgButtons buttons, MsgIcon) override {
        if (buttons == MsgButtons::OkCancel) return ++retries <= 2 ? MsgAnswer::Ok : MsgAnswer::Cancel;
        return MsgAnswer::Ok;
    }
};

class CountingProgress final : public UpdateSessionUi {
public:
    int closed = 0;
    void SetProgressValue(Long percent) override {
        if (percent < 0 || percent > 100) __builtin_trap();
    }
    void CloseProgress() override { ++closed; }
};

}  // namespace
}  // namespace k230r

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    if (size == 0) return 0;
    static FuzzLinkServices services;
    services.Reset(false);
    RetryTwice notifier;
    LinkServices linkServices = services.For();
    LinkServices withNotifier{notifier, linkServices.events, linkServices.texts, linkServices.log, {}, {}};

    static FirmwarePackage package = [] {
        FirmwarePackage p;
        p.UpdateHeader.PageSize = kPackagePageSize;
        p.UpdateHeader.BlockCount = 2;
        p.UpdateHeader.DataLength = 100;
        PackageBlockData a;
        a.LoadAddress = 0x1000;
        a.Length = 70;
        PackageBlockData b;
        b.LoadAddress = 0x2000;
        b.Length = 30;
        b.DataOffset = 70;
        p.UpdateBlocks = {a, b};
        for (int i = 0; i < 100; ++i) p.UpdateData.push_back(static_cast<Byte>(i));
        return p;
    }();
    const std::vector<Byte> dataBefore = package.UpdateData;
    static FirmwarePageTable table = [] {
        FirmwarePageTable t(package);
        RetryTwice quiet;
        if (!t.Check_Block_Pages(quiet)) __builtin_trap();
        return t;
    }();

    FuzzPort port;
    port.TakeReads(data, size);
    LinkSession link(port, withNotifier);
    link.ToolComPort = "/dev/fuzz";
    link.ToolBaudText = "115200";
    link.NoEchoLink = (data[0] & 1) == 0;
    link.UpdateLinkActive = true;
    link.UpdateOperation = 2;
    IdleProtocol programming;
    link.SetProtocol(&programming);
    if (!link.OpenUpdatePort()) return 0;
    CountingProgress progress;
    {
        UpdateSession session(link, progress, table,
                              {(data[0] & 2) != 0 ? "V100" : "V200", (data[0] & 4) != 0 ? "K230R" : ""});
        session.Run();
    }
    if (link.CommHandle != 0 || progress.closed != 1 || link.Protocol() != &programming || link.UpdateOperation != 0 ||
        package.UpdateData != dataBefore) {
        __builtin_trap();
    }
    return 0;
}

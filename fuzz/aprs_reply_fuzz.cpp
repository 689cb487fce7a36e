// Replies of a radio as they come off the line during a download of its received APRS reports:
// any bytes, cut into any reads, with time-outs between them. Every download ends with the port
// closed, the link's previous protocol back and its state reset; one that says it succeeded hands
// over tables of at most 256 rows each, and one that failed hands over nothing.
//
// Input: one byte of flags (bit 0: the cable echoes), then reads: a length byte followed by that
// many bytes (0: a read that timed out).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_link.h"
#include "link/aprs_download.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    if (size == 0) return 0;
    static FuzzLinkServices services;
    static const RadioTextCodec codec{LocaleInputs{}};
    static auto list = std::make_unique<AprsInfoTable>();
    static auto listEx = std::make_unique<AprsInfoExTable>();
    services.Reset(false);
    FuzzSideLink line(services, data, size);
    LinkSession& link = line.link;

    int handedOver = 0;
    AprsDownload download(link, codec, *list, *listEx, [&](AprsShowTables&& tables) {
        ++handedOver;
        if (tables.AprsShowCount < 0 || tables.AprsShowCount > kAprsShowRows || tables.AprsWeatherShowCount < 0 ||
            tables.AprsWeatherShowCount > kAprsShowRows) {
            __builtin_trap();
        }
    });
    if (!download.Open()) return 0;
    download.Run();
    if (link.CommHandle != 0 || link.AprsLinkActive || link.CommOperation != 0 || link.Protocol() != &line.programming) {
        __builtin_trap();
    }
    const bool succeeded = services.notifier.last == AprsDownload::kSuccessText;
    if (handedOver != (succeeded ? 1 : 0)) __builtin_trap();
    return 0;
}

// The K230AX data file's body is outside bytes. Whatever its blocks hold, and whichever version
// the file claims, the reader ends with the tables or its one message, never a crash; what it read
// makes a tree.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "fuzz_files.h"
#include "siblings/k230ax/body.h"
#include "siblings/k230ax/to_standard.h"

using namespace k230r;

// Byte 0: the version tag, V1220 to V1305. Byte 1: every block in order (0) or block n alone.
// The rest: the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const CodePageConverter ansi(kCodePageWestern);
    static auto* cfg = [] {
        auto* c = new Configuration();
        c->RxFreqLow = {400.0, 136.0, Configuration::kUnsetLimit};
        c->RxFreqHigh = {480.0, 174.0, Configuration::kUnsetLimit};
        return c;
    }();
    const int version = 1220 + data[0] % 86;
    const auto all = K230AXBlocks();
    const std::size_t pick = data[1] % (all.size() + 1);
    const auto blocks = pick == 0 ? all : all.subspan(pick - 1, 1);
    auto tables = std::make_unique<K230AXTables>();
    CountingNotifier notifier;
    const bool read = Get_FileData_Ver_K230AX(std::span<const Byte>(data + 2, size - 2), "V" + std::to_string(version),
                                              *tables, *cfg, ansi, notifier, blocks);
    if (notifier.shown != (read ? 0 : 1)) std::abort();
    if (!read) return 0;
    StandardTree tree;
    K230AX_Data_TO_Standard(*tables, tree);
    if (tree.StandardNodeCount() == 0) std::abort();
    return 0;
}

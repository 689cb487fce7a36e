// The body of a data file is outside bytes. Whatever it holds, and whichever version it claims,
// the reader ends with the data or its one message, never a crash; it allocates nothing beyond
// the texts it decodes; and whatever it read, the writer can store again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "files/body_reader.h"
#include "files/body_writer.h"

namespace {

using namespace k230r;

class QuietNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // One staging set for the whole run: the reader resets every table it reads.
    static auto* staging = new DataSet();
    static const CodePageConverter ansi(kCodePageSimplifiedChinese);
    const int version = kFirstFileVersion + data[0] % (kFileVersion - kFirstFileVersion + 1);
    QuietNotifier notifier;
    const BodyReadContext readCtx{notifier, ansi};
    if (!Get_FileData_Ver(std::span<const Byte>(data + 1, size - 1), "V" + std::to_string(version), *staging, readCtx)) {
        return 0;
    }
    const BodyWriteContext writeCtx{ansi, "Soft_German"};
    if (!Set_FileData_Ver(*staging, writeCtx).ok()) std::abort();
    return 0;
}

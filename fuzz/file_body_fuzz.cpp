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
#include "files/stored_entries.h"

namespace {

using namespace k230r;

class QuietNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // One staging set for the whole run: the reader resets every table it reads, the contact
    // database only up to where the records the last inputs used end.
    static auto* staging = new DataSet();
    static Long databaseUnusedFrom = kDigitalContacts;
    static long inputs = 0;
    static const CodePageConverter ansi(kCodePageSimplifiedChinese);
    const int version = kFirstFileVersion + data[0] % (kFileVersion - kFirstFileVersion + 1);
    const std::span<const Byte> body(data + 1, size - 1);
    const std::string tag = "V" + std::to_string(version);
    QuietNotifier notifier;
    // Every 256th input is also read the whole way, into a copy of the set as it was: the two
    // must agree, so a record left out of the reset shows.
    DataSetPtr whole;
    if (++inputs % 256 == 0) whole = NewDataSet(*staging);
    BodyReadContext readCtx{notifier, ansi};
    readCtx.databaseUnusedFrom = &databaseUnusedFrom;
    const bool read = Get_FileData_Ver(body, tag, *staging, readCtx);
    if (whole) {
        const BodyReadContext wholeCtx{notifier, ansi};
        if (Get_FileData_Ver(body, tag, *whole, wholeCtx) != read || !(*whole == *staging)) std::abort();
        for (long i = databaseUnusedFrom; i < kDigitalContacts; ++i) {
            ContactData reset = staging->DigitalContactList[static_cast<std::size_t>(i)];
            ResetContactSlot(reset, static_cast<int>(i));
            if (!(reset == staging->DigitalContactList[static_cast<std::size_t>(i)]) ||
                reset.MyFriend != 0) {
                std::abort();
            }
        }
    }
    if (!read) return 0;
    const BodyWriteContext writeCtx{ansi, "Soft_German"};
    if (!Set_FileData_Ver(*staging, writeCtx).ok()) std::abort();
    return 0;
}

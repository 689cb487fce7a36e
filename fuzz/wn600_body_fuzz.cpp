// The WN600 data file's body is outside bytes. Whatever it holds, and whichever version the file
// claims (V998 to V1030, around the ones the model reads), the reader ends with the tables or its
// one refusal, never a crash; what it read makes a tree.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "fuzz_files.h"
#include "siblings/wn600/wn600.h"

using namespace k230r;

// Byte 0: the version tag. The rest: the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const CodePageConverter ansi(kCodePageWestern);
    static const auto* cfg = new Configuration();
    const int version = 998 + data[0] % 33;
    // One import's tables for every run, made fresh in place (a new allocation each run would spend
    // the run on the allocator).
    static auto* import = new WN600Import();
    WN600Tables& t = import->tables();
    t.~WN600Tables();
    new (&t) WN600Tables();
    ImportNotes notes;
    try {
        BodyStream in(std::span<const Byte>(data + 1, size - 1), "V" + std::to_string(version), ansi);
        import->ReadBody(in, *cfg, notes);
        if (in.remaining() != 0) return 0;
    } catch (const FileReadError&) {
        return 0;
    }
    if (t.DigitalContactList.size() > static_cast<std::size_t>(kDigitalContacts)) std::abort();
    if (t.DroppedContacts > kWN600Contacts - kDigitalContacts) std::abort();
    StandardTree tree;
    import->ToStandard(tree);
    if (tree.StandardNodeCount() == 0) std::abort();
    return 0;
}

// Builds the body of a versioned data file from a data set.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/text/code_page.h"
#include "core/model/configuration.h"
#include "files/body_gates.h"
#include "files/file_body.h"
#include "core/rules/two_level_progress.h"

namespace k230r {

struct BodyWriteContext {
    const CodePageConverter& ansi;    // the code page the texts are written in, where `codePages` is none
    std::string_view editionWord;     // "Soft_English" stores the talk groups packed
    TwoLevelProgress* progress = nullptr;  // one step per packed contact written
    // The versions of the values whose first version is not the same in every model's files.
    const BodyGates* gates = nullptr;      // this program's when none
    // The code pages of the program's files: the texts go out in the system's where it holds them
    // all, else in the one ChooseWritingCodePage chooses, else in the one that lacks a character of
    // the fewest (FewestLacking).
    const FileCodePageSet* codePages = nullptr;
};

struct BodyWriteResult {
    std::vector<Byte> body;            // empty when refused
    std::optional<BodyPlace> refused;  // what the file cannot hold
    // The numbers the file holds only as the nearest value its bytes give, in file order.
    std::vector<BodyPlace> held;
    // The texts the file keeps only in part (a character the code page lacks, a cut), in file order.
    std::vector<LostText> lost;
    int codePage = 0;  // the texts' code page
    bool ok() const { return !refused.has_value(); }
};

// The body of a "V1299" file. A number wider than its place (a GPS radius above 65535 m, a
// repeater offset above 167.77215 MHz, a negative number where the file keeps none, a member
// count beyond its list, ...) is written as the nearest value the place holds and named in
// `held`; a channel's contact index keeps its low 16 bits, named there too when it had more.
// One-byte settings are stored as GetByteValue gives them, whatever they hold. What no nearest
// value can stand for (a packed contact stream over 16,777,215 bytes, more than 65535 friends)
// refuses the whole body and names the place.
BodyWriteResult Set_FileData_Ver(const DataSet& data, const BodyWriteContext& ctx);

// The body as a file of an older version (1231..1299) holds it; tests write older files with it.
BodyWriteResult WriteFileBody(const DataSet& data, int version, const BodyWriteContext& ctx);

}  // namespace k230r

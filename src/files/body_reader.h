// Reads the body of a versioned data file of any accepted version into a staging data set.
#pragma once

#include <span>
#include <string_view>

#include "core/code_page.h"
#include "core/configuration.h"
#include "core/notifier.h"
#include "files/file_body.h"
#include "core/two_level_progress.h"

namespace k230r {

struct BodyReadContext {
    Notifier& notifier;
    const CodePageConverter& ansi;  // the system's ANSI code page (AnsiCodePageFor)
    TwoLevelProgress* progress = nullptr;  // one step per packed contact read
};

inline constexpr const char* kBodyReadErrorText = "Get_FileData_Ver_Error";

// The version number of a tag "V1231" .. "V1299"; 0 for anything else.
int FileVersionNumber(std::string_view versionTag);

// Reads a body written with the given version tag into `staging`, which the caller starts as a
// copy of the file-side data set: every table the body holds is reset and refilled, and every
// place a version lacks gets its default or keeps the staging value. Nothing outside `staging`
// changes. A packed contact cut by the end of its stream is dropped with "Open file RX_Contact
// Error!" (once) and the read goes on. Bytes that do not make a body of that version (an index
// outside its table, a member count beyond its list, a read past the end, bytes left over) show
// "Get_FileData_Ver_Error" once and give false; `staging` then holds part of the file.
bool Get_FileData_Ver(std::span<const Byte> body, std::string_view versionTag, DataSet& staging,
                      const BodyReadContext& ctx);

}  // namespace k230r

// The production-frequency file (.EPM) that production equipment reads: the channel rows of the
// export, the block map of the categories chosen and the whole radio image, one value a line.
#pragma once

#include <string_view>

#include "core/platform/atomic_file.h"
#include "core/text/code_page.h"
#include "core/rules/two_level_progress.h"
#include "image/radio_image.h"

namespace k230r {

// Lines ended by CR LF: "<rows>,10"; then the ten cells of every row, each in double quotes, in
// the code page given; then 0x800000 lines of 0 or 1, one per 16-byte block of the map; then
// 0x8000000 lines of 0 to 255, one per image byte. False as soon as the sink refuses a piece.
// With a progress, one stage for the rows and the map and one step for each MiB of the image.
bool SaveAutoTestFile(const RadioImage& image, ByteSink& sink, const CodePageConverter& codePage,
                      TwoLevelProgress* progress = nullptr, std::string_view progressCaption = {});

}  // namespace k230r

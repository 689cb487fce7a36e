// The extended-column options: five bytes of the extended options that show the optional text
// fields of digital contacts (City, CallSign, State, Country, Remarks) in the talk-group grid,
// the contact editor and the list-file export.
#pragma once

#include <array>
#include <span>

#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "lists/extended_flags.h"

namespace k230r {

inline constexpr int kExtendedColumnBoxes = 5;  // bytes kExtendedCity to kExtendedRemarks
using ExtendedColumnBoxes = std::array<bool, kExtendedColumnBoxes>;

// What the dialog shows ticked: a byte that is not 0.
ExtendedColumnBoxes ReadExtendedColumnBoxes(const ExtendedFlagBytes& flags);

// The dialog's OK: the five bytes become 1 or 0, the others stay, and Init.EXT is written. False
// when it could not be written; the user has been told, and the options hold for the run.
bool StoreExtendedColumns(ExtendedFlagsStore& store, const ExtendedColumnBoxes& boxes, Notifier& notifier,
                          const LanguageTexts& texts);

// The same for any run of check boxes: byte firstByte + i becomes 1 or 0 for box i, Init.EXT is
// written, and a failed write is told to the user (text 98002 and the reason).
bool StoreExtendedFlagBoxes(ExtendedFlagsStore& store, int firstByte, std::span<const bool> boxes, Notifier& notifier,
                            const LanguageTexts& texts);

}  // namespace k230r

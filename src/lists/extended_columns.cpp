/*
 * Moves check-box states to and from the extended option bytes. Reading treats a non-zero byte as
 * ticked; storing changes the bytes in memory first, then saves the file, and shows a message if
 * that fails.
 */
#include "lists/extended_columns.h"

#include <string>

namespace k230r {

ExtendedColumnBoxes ReadExtendedColumnBoxes(const ExtendedFlagBytes& flags) {
    ExtendedColumnBoxes boxes{};
    for (int i = 0; i < kExtendedColumnBoxes; ++i) boxes[static_cast<std::size_t>(i)] = flags[static_cast<std::size_t>(kExtendedCity + i)] != 0;
    return boxes;
}

bool StoreExtendedColumns(ExtendedFlagsStore& store, const ExtendedColumnBoxes& boxes, Notifier& notifier,
                          const LanguageTexts& texts) {
    return StoreExtendedFlagBoxes(store, kExtendedCity, boxes, notifier, texts);
}

bool StoreExtendedFlagBoxes(ExtendedFlagsStore& store, int firstByte, std::span<const bool> boxes, Notifier& notifier,
                            const LanguageTexts& texts) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::size_t byte = static_cast<std::size_t>(firstByte) + i;
        // A box whose byte would lie past the end of the options is skipped.
        if (byte < store.ExtendedFlags.size()) store.ExtendedFlags[byte] = boxes[i] ? 1 : 0;
    }
    std::string error;
    if (store.SaveExtendedFlags(&error)) return true;
    std::string message = texts.GetLangText(98002, "OTHER");
    // The reason goes on a line of its own, and is left out when the save gave none.
    if (!error.empty()) message += "\n" + error;
    notifier.Show(message, MsgButtons::Ok, MsgIcon::Error);
    return false;
}

}  // namespace k230r

/*
 * Copies six consecutive extended flags into boxes at construction and writes them back together
 * on OK.
 */
#include "settings/annex/annex_settings.h"

#include "lists/extended_columns.h"

namespace k230r {

AnnexModel::AnnexModel(ExtendedFlagsStore& store, Notifier& notifier, const LanguageTexts& texts)
    : store_(store), notifier_(notifier), texts_(texts) {
    // Box i holds flag kAccessoryGps + i, the order Ok stores them in.
    for (int i = 0; i < kAnnexBoxes; ++i) boxes_[static_cast<std::size_t>(i)] = store_.IsOn(kAccessoryGps + i);
}

void AnnexModel::Ok() {
    StoreExtendedFlagBoxes(store_, kAccessoryGps, boxes_, notifier_, texts_);
    AnnexChanged = true;
}

}  // namespace k230r

// The rules of the model dialog: the user picks the variant (UHF, VHF, LHF, MHF) and the band of
// the radio the configuration is made for. Channels and defaults hang on the band limits, so a
// confirmed change of band starts a new configuration.
#pragma once

#include <functional>
#include <string>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/rules/two_column_combo.h"

namespace k230r {

class ModelBandChoice {
public:
    // newCurData builds the new configuration and refreshes what shows it; the opener passes it.
    ModelBandChoice(Configuration& cfg, Notifier& notifier, const LanguageTexts& texts, std::function<void()> newCurData);

    // Fills the variant list and shows the configuration's model and band.
    void Load();
    // The user picked a variant: the band list is filled anew and keeps, where it can, the band
    // chosen before the last change of variant.
    void VariantChanged(int index);
    void BandChanged(int index);

    enum class Outcome { Unchanged, Changed, Cancelled };
    // An unchanged band closes with nothing changed. Another band asks first (unsaved changes are
    // lost); on OK it becomes the configuration's band and newCurData runs.
    Outcome Ok();

    const PlainCombo& Variants() const { return variants_; }
    const PlainCombo& Bands() const { return bands_; }
    // The display text of the chosen band; two lines for the split VHF bands.
    const std::string& BandShowText() const { return bandShowText_; }
    // Variant index x 32 + band index.
    int ChosenCode() const { return variants_.CurrentIndex() * 32 + bands_.CurrentIndex(); }

    // How many bands each variant offers.
    static int BandCount(int variant);

private:
    void FillBands(int variant);

    Configuration& cfg_;
    Notifier& notifier_;
    const LanguageTexts& texts_;
    std::function<void()> newCurData_;

    PlainCombo variants_;
    PlainCombo bands_;
    std::string bandShowText_;
    bool loading_ = false;
    int previousVariant_ = -1;
    int savedCode_ = 0;
};

}  // namespace k230r

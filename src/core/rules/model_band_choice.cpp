/*
 * Holds the dialog's choice of variant and band in two combos and writes it to the configuration
 * only when confirmed. A code packs both as variant * 32 + band, so 34 is variant 1, band 2. Load
 * must run first: it fills the lists and sets the code from which the first change of variant
 * takes its band.
 */
#include "core/rules/model_band_choice.h"

#include "core/model/bands.h"

namespace k230r {

namespace {

constexpr int kVariants = 4;
constexpr int kBandsPerVariant[kVariants] = {12, 5, 1, 5};  // UHF, VHF, LHF, MHF

}  // namespace

ModelBandChoice::ModelBandChoice(Configuration& cfg, Notifier& notifier, const LanguageTexts& texts,
                                 std::function<void()> newCurData)
    : cfg_(cfg), notifier_(notifier), texts_(texts), newCurData_(std::move(newCurData)) {}

int ModelBandChoice::BandCount(int variant) { return variant >= 0 && variant < kVariants ? kBandsPerVariant[variant] : 0; }

void ModelBandChoice::FillBands(int variant) {
    bands_.Clear();
    for (int i = 0; i < BandCount(variant); ++i) bands_.AddEntry("Band " + std::to_string(i + 1), i);
}

void ModelBandChoice::Load() {
    loading_ = true;
    variants_.Clear();
    for (int v = 0; v < kVariants; ++v) variants_.AddEntry(GetModelShowName(kModelText, v * 32), v);

    // No variant has the number -1, so a second Load fills the band list again even for the same
    // variant.
    previousVariant_ = -1;
    const std::string shown = FindComboText(variants_, GetModelShowName(cfg_.ModelName, cfg_.BandCode), {});
    for (int v = 0; v < variants_.Count(); ++v) {
        if (variants_.ListText(v) == shown) {
            VariantChanged(v);
            break;
        }
    }
    const int band = cfg_.BandCode % 32;
    const std::string bandText = GetComboListText(bands_, band);
    for (int b = 0; b < bands_.Count(); ++b) {
        if (bands_.ListText(b) == bandText) {
            BandChanged(b);
            break;
        }
    }
    savedCode_ = cfg_.BandCode;
    loading_ = false;
}

void ModelBandChoice::VariantChanged(int index) {
    variants_.SetCurrentIndex(index);
    const int variant = variants_.CurrentIndex();
    if (variant == previousVariant_) return;
    // Read before FillBands, whose Clear drops the choice.
    const int bandBefore = bands_.Count() == 0 ? -1 : bands_.CurrentIndex();
    FillBands(variant);
    if (!loading_) {
        // From variant 0, band 7 (code 7), a change to variant 1 finds 5 bands, takes band 0 and
        // saves 7; changing back finds band 7 again. savedCode_ must therefore be read before it
        // is overwritten.
        const int wanted = savedCode_ % 32;
        BandChanged(wanted >= 0 && wanted < bands_.Count() ? wanted : 0);
        savedCode_ = previousVariant_ * 32 + bandBefore;
    }
    previousVariant_ = variant;
}

void ModelBandChoice::BandChanged(int index) {
    bands_.SetCurrentIndex(index);
    bandShowText_ = GetBandShowText(ChosenCode());
}

ModelBandChoice::Outcome ModelBandChoice::Ok() {
    const int chosen = ChosenCode();
    if (chosen == cfg_.BandCode) return Outcome::Unchanged;
    // A variant or band that is not chosen gives no band of the table.
    if (variants_.CurrentIndex() < 0 || bands_.CurrentIndex() < 0) return Outcome::Cancelled;
    const std::string text = texts_.GetLangText(99117, "OTHER");
    const std::string title = texts_.GetLangText(99118, "OTHER");
    if (notifier_.ShowTitled(title, text, MsgButtons::OkCancel, MsgIcon::Warning) != MsgAnswer::Ok) {
        return Outcome::Cancelled;
    }
    // The new code and text must be in place before ParseBandString and newCurData_ run; a cancel
    // has returned above with the configuration untouched.
    cfg_.BandCode = static_cast<Integer>(chosen);
    cfg_.BandText = GetBandText(chosen);
    ParseBandString(cfg_, notifier_);
    if (newCurData_) newCurData_();
    return Outcome::Changed;
}

}  // namespace k230r

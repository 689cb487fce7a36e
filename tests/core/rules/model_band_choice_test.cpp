/*
 * Walks a choice of model variant and band through loading, switching and cancelling, against a
 * Configuration, scripted answers and the shipped texts. Load comes first, as the later checks
 * read the lists it leaves. The steps share one choice object, so each expected row depends on the
 * rows before it.
 */
#include "core/rules/model_band_choice.h"

#include <gtest/gtest.h>

#include "core/model/bands.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

TEST(ModelBandChoice, AVariantChangeKeepsTheBandChosenBefore) {
    Configuration cfg;
    cfg.BandCode = 7;  // UHF, band 8
    ScriptedNotifier notifier;
    LanguageTexts texts(ShippedTexts());
    int rebuilt = 0;
    ModelBandChoice choice(cfg, notifier, texts, [&] { ++rebuilt; });
    choice.Load();
    EXPECT_EQ(choice.Variants().Text(), "K230R-UHF");
    EXPECT_EQ(choice.Bands().Text(), "Band 8");
    EXPECT_EQ(choice.Bands().Count(), 12);

    struct Step {
        bool variant;
        int index;
        const char* variantText;
        const char* bandText;
        int bands;
    };
    // Band codes count from 0 and the texts from 1: code 7 shows as Band 8. LHF has one band, so 7
    // cannot show there, yet returning to UHF brings it back. Picking index 2 then replaces it
    // with Band 3, which outlives the visit to VHF.
    const Step steps[] = {
        {true, 2, "K230R-LHF", "Band 1", 1},   // one band only
        {true, 0, "K230R-UHF", "Band 8", 12},  // band 8 comes back
        {false, 2, "K230R-UHF", "Band 3", 12},
        {true, 1, "K230R-VHF", "Band 1", 5},   // the band kept from LHF
        {true, 0, "K230R-UHF", "Band 3", 12},  // the band picked before the change
        {true, 0, "K230R-UHF", "Band 3", 12},  // the same variant again changes nothing
    };
    for (const Step& s : steps) {
        s.variant ? choice.VariantChanged(s.index) : choice.BandChanged(s.index);
        EXPECT_EQ(choice.Variants().Text(), s.variantText);
        EXPECT_EQ(choice.Bands().Text(), s.bandText);
        EXPECT_EQ(choice.Bands().Count(), s.bands);
        EXPECT_EQ(choice.BandShowText(), GetBandShowText(choice.ChosenCode()));
    }
    EXPECT_EQ(choice.ChosenCode(), 2);

    // Queued before Ok, which asks the question and takes this answer. Cancelling leaves BandCode
    // at 7 although 2 was chosen, and the rebuild callback is not run.
    notifier.queueAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(choice.Ok(), ModelBandChoice::Outcome::Cancelled);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0], (ShownMessage{texts.GetLangText(99117, "OTHER"), MsgButtons::OkCancel,
                                                 MsgIcon::Warning, texts.GetLangText(99118, "OTHER")}));
    EXPECT_NE(notifier.shown()[0].text.find("unsaved"), std::string::npos) << "says that unsaved changes are lost";
    EXPECT_EQ(cfg.BandCode, 7);
    EXPECT_EQ(rebuilt, 0);
}

TEST(ModelBandChoice, AModelOfNoVariantShowsTheFirst) {
    Configuration cfg;
    cfg.ModelName = "K410AX";
    cfg.BandCode = 33;
    ScriptedNotifier notifier;
    LanguageTexts texts(ShippedTexts());
    // Load has to work without a rebuild callback here.
    ModelBandChoice choice(cfg, notifier, texts, nullptr);
    choice.Load();
    EXPECT_EQ(choice.Variants().Text(), "K230R-UHF");
    EXPECT_EQ(choice.Bands().Text(), "Band 2");
}

}  // namespace
}  // namespace k230r

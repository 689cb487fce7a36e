// The GPS zone-switch editor (list 7: 32 entries): on or off, the zone the radio switches to, the
// centre of the area in degrees and minutes (tab 0) or in decimal degrees (tab 1), and its radius
// in metres or feet. Nothing is refused: boxes are held to their limits as they are left, and
// every save step holds them so, whichever button starts it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editors/item_editor_model.h"

namespace k230r {

// ---- Conversions of the boxes --------------------------------------------------------------------

// A minute box as it is left: "00.00" at the top degree (90 or 180) or for a text that is no
// number or is negative; else the minutes as "#00.00", at most 59.99 once rounded.
std::u16string NormalizeGpsMinutes(std::u16string_view text, bool topDegree);
// A decimal box as it is left: the degrees held to 0..limit as "#0.00000"; "0.00000" for a text
// that is no number.
std::u16string NormalizeGpsDecimal(std::u16string_view text, double limit);
// Degrees and a minute text to decimal degrees ("#0.00000"); a minute text that is no number
// counts as 0.
std::u16string GpsDecimalText(int degrees, std::u16string_view minutes);
// Decimal degrees to whole degrees and minutes "#00.00"; minutes that would read "60.00" carry
// into the degrees.
struct GpsDegreesMinutes {
    int degrees;
    std::u16string minutes;
};
GpsDegreesMinutes GpsDegreesMinutesOf(std::u16string_view decimal);

// The radius box of a stored radius in metres: feet when feetUnit (rounded, halves to even).
std::u16string GpsRadiusText(Long metres, bool feetUnit);
// The radius box as it is left: in metres above 100000 gives 100000, 8 or less gives 10; in feet
// the same limits of the metre value, as 328084 and 33. An empty box stays empty.
std::u16string LimitGpsRadiusText(std::u16string_view text, bool feetUnit);
// The radius a box stores, in metres; an empty box (or one that is no number) keeps the stored one.
Long GpsRadiusOf(std::u16string_view text, bool feetUnit, Long stored);

class GpsZoneModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListGpsZones;
    enum Control {
        kOnOff,
        kTarget,
        kRadius,
        // tab 0
        kLatDegree,
        kLatMinutes,
        kLatKind,
        kLonDegree,
        kLonMinutes,
        kLonKind,
        // tab 1
        kLatDecimal,
        kLatKind1,
        kLonDecimal,
        kLonKind1,
    };
    static constexpr Byte kTargetOff = 255;

    explicit GpsZoneModel(EditorServices services);

    // The radius is shown in feet: the ranging display unit of the radio's settings.
    bool feetUnit() const;
    // The zone index each entry of the target list stands for.
    const std::vector<int>& targetZones() const { return targets_; }

private:
    void LoadItem() override;
    void CommitItem(int c) override;
    void ChoiceItem(int c) override;
    void PageItem(int from, int to) override;
    SaveResult SaveItem() override;

    // The losing-focus steps of the coordinate boxes, and the conversions between the tabs.
    void MinuteStep(bool latitude);
    void DecimalStep(bool latitude);
    void ToDecimal();
    void ToMinutes();

    std::vector<int> targets_;
};

}  // namespace k230r

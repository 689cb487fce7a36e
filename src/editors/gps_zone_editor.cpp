/*
 * Edits one GPS zone entry whose centre is shown twice, as degrees and minutes on tab 0 and as
 * decimal degrees on tab 1. The free functions convert and limit the box texts; GpsZoneModel
 * applies them when a box is committed, when the tab changes and before saving. MinuteStep and
 * DecimalStep tidy one coordinate of their tab and then recompute the other tab, so the tab being
 * edited is the source. SaveItem reads the coordinates from the tab 0 controls, which is why edits
 * on tab 1 have to be converted first. The radius is stored in metres whatever unit the box shows.
 */
#include "editors/gps_zone_editor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/model/item_numbers.h"
#include "core/text/fixed_text.h"
#include "core/text/numbers.h"

namespace k230r {

namespace {

constexpr double kFeetPerMetre = 3.2808399;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMinuteLimit = 59.99;
constexpr int kLatitudeTop = 90;
constexpr int kLongitudeTop = 180;
constexpr long kRadiusHigh = 100000;
constexpr long kRadiusLow = 8;  // this or less becomes kRadiusLowStored
constexpr long kRadiusLowStored = 10;

std::optional<double> NumberOf(std::u16string_view text) { return ParseDouble(Utf16ToUtf8(text)); }

// "#00.00": at least two digits before the point.
std::u16string MinutesText(double minutes) {
    // The sign is set aside so that the padding counts digits only: 5.25 gives "05.25" and -5.25
    // gives "-05.25". A small negative that rounds to zero gets no sign.
    std::string text = FormatFixed(std::abs(minutes), 2);
    if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
    if (minutes < 0 && text != "00.00") text.insert(0, 1, '-');
    return Utf8ToUtf16(text);
}

std::u16string DecimalText(double degrees) { return Utf8ToUtf16(FormatFixed(degrees, 5)); }

Long ClampToLong(double value) {
    // Converting a double outside the range of the integer type is undefined in C++, so the value
    // is clamped before the cast.
    return static_cast<Long>(std::clamp<double>(value, std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max()));
}

}  // namespace

std::u16string NormalizeGpsMinutes(std::u16string_view text, bool topDegree) {
    // Minutes on top of 90 or 180 degrees would pass the pole or the 180th meridian, so whatever
    // was typed gives way to zero.
    if (topDegree) return u"00.00";
    // A negative number counts as 0: the radio stores minutes without a sign.
    const double minutes = std::max(NumberOf(text).value_or(0.0), 0.0);
    std::u16string shown = MinutesText(minutes);
    // Held after rounding, so that 59.996 does not read 60.00.
    if (NumberOf(shown).value_or(0.0) >= 60.0) shown = MinutesText(kMinuteLimit);
    return shown;
}

std::u16string NormalizeGpsDecimal(std::u16string_view text, double limit) {
    // With limit 90, "91.2" becomes "90.00000" and "-3" becomes "0.00000". The hemisphere is a
    // separate choice, so no sign is needed.
    return DecimalText(std::clamp(NumberOf(text).value_or(0.0), 0.0, limit));
}

std::u16string GpsDecimalText(int degrees, std::u16string_view minutes) {
    // 60 minutes make a degree: 48 and "30.00" give "48.50000".
    return DecimalText(degrees + NumberOf(minutes).value_or(0.0) / 60.0);
}

GpsDegreesMinutes GpsDegreesMinutesOf(std::u16string_view decimal) {
    // Text that is no number and negative values both count as 0, so the floor below splits a
    // value of at least 0.
    double value = std::max(NumberOf(decimal).value_or(0.0), 0.0);
    double whole = std::floor(value);
    std::u16string minutes = MinutesText((value - whole) * 60.0);
    // Compares the rounded text, since the number itself may still lie below 60: 12.99999 leaves
    // 59.9994 minutes, which reads "60.00" and so becomes 13 degrees "00.00".
    if (minutes == u"60.00") {
        whole += 1;
        minutes = u"00.00";
    }
    // The bound keeps a huge typed number within int for the cast; it is no limit for a
    // coordinate, which ToMinutes applies.
    return {static_cast<int>(std::min(whole, 1e6)), minutes};
}

std::u16string GpsRadiusText(Long metres, bool feetUnit) {
    if (!feetUnit) return Utf8ToUtf16(FormatInteger(metres));
    // Rounds to whole feet: 10 m is 32.8 and shows 33, 100000 m shows 328084.
    return Utf8ToUtf16(FormatInteger(static_cast<long long>(std::nearbyint(metres * kFeetPerMetre))));
}

std::u16string LimitGpsRadiusText(std::u16string_view text, bool feetUnit) {
    const std::optional<double> typed = NumberOf(text);
    if (!typed) return std::u16string(text);
    // Feet are rounded to whole metres before the limits are tested, so the limit texts pass
    // unchanged when checked again: 328084 ft is 100000.003 m and counts as 100000. At the low end
    // 28 ft rounds to 9 m and stays, while 27 ft rounds to 8 m and becomes 33 ft.
    const double metres = feetUnit ? std::nearbyint(*typed * kMetresPerFoot) : *typed;
    if (metres > kRadiusHigh) return GpsRadiusText(kRadiusHigh, feetUnit);
    if (metres <= kRadiusLow) return GpsRadiusText(kRadiusLowStored, feetUnit);
    return std::u16string(text);
}

Long GpsRadiusOf(std::u16string_view text, bool feetUnit, Long stored) {
    const std::optional<double> typed = NumberOf(text);
    if (!typed) return stored;
    // Whole metres up to 100000 survive the way through feet, because rounding to a foot shifts
    // the value by about 0.15 m at most: 500 m shows 1640 ft, which is 499.87 m and stores 500.
    return ClampToLong(std::nearbyint(feetUnit ? *typed * kMetresPerFoot : *typed));
}

// Adds the controls in the order of enum Control, because the other methods address them by those
// values; a control inserted here needs its enumerator at the same place. Page -1 marks the three
// controls that belong to neither tab, 0 and 1 the coordinate controls of each. load() comes last,
// as LoadItem writes into controls that must exist by then.
GpsZoneModel::GpsZoneModel(EditorServices services) : ItemEditorModel(services, kListType) {
    pages_ = {u"ddd.mm.mm", u"ddd.ddddd"};
    const std::vector<std::u16string> latitudeKinds{text(22040), text(22041)};
    const std::vector<std::u16string> longitudeKinds{text(22042), text(22043)};
    const std::u16string unit = text(feetUnit() ? 2999734 : 2999735);
    const auto choice = [](const char* name, const char* label, long textId, std::vector<std::u16string> items,
                           const char* help, int page) {
        return EditorControl{.kind = ControlKind::Choice,
                             .name = name,
                             .labelName = label,
                             .labelTextId = textId,
                             .page = page,
                             .helpKey = help,
                             .items = std::move(items)};
    };
    const auto box = [](const char* name, const char* label, long textId, int length, const char* help, int page) {
        return EditorControl{.name = name,
                             .labelName = label,
                             .labelTextId = textId,
                             .maxLength = length,
                             .page = page,
                             .helpKey = help};
    };
    EditorControl onOff = choice("ComboBox1(0)", "Label1(0)", 22000, {text(299978), text(299979)}, "On/Off", -1);
    onOff.typed = true;
    addControl(std::move(onOff));
    // The list starts empty; LoadItem builds it from the zone names.
    EditorControl target = choice("ComboBox1(1)", "Label1(1)", 22001, {}, "Zone", -1);
    target.typed = true;
    addControl(std::move(target));
    EditorControl radius = box("txtText1(6)", "Label1(10)", 22010, 6, "Radius", -1);
    radius.filter = KeyFilterKind::Digits;
    radius.label = text(22010) + u"(" + unit + u")";
    addControl(std::move(radius));
    // The items run from 0 to 90, so the list index is the degree itself; load and save use it
    // without conversion. The longitude list works likewise up to 180.
    addControl(choice("ComboBox1(9)", "Label3(9)", 22002, NumberItems(0, kLatitudeTop), "LatiDegree", 0));
    addControl(box("TextBox1(7)", "Label1(14)", 22003, 5, "LatiMinlnt", 0));
    addControl(choice("ComboBox1(10)", "Label3(10)", 22005, latitudeKinds, "LatiKind", 0));
    addControl(choice("ComboBox1(11)", "Label3(11)", 22006, NumberItems(0, kLongitudeTop), "LongtiDegree", 0));
    addControl(box("TextBox1(8)", "Label1(13)", 22007, 5, "LongtiMinlnt", 0));
    addControl(choice("ComboBox1(12)", "Label3(12)", 22009, longitudeKinds, "LongtiKind", 0));
    addControl(box("TextBox1(1)", "Label1(16)", 22002, 9, "LatiMinMark", 1));
    addControl(choice("ComboBox1(5)", "Label3(1)", 22005, latitudeKinds, "LatiKind", 1));
    addControl(box("TextBox1(0)", "Label1(15)", 22006, 9, "LongtiMinMark", 1));
    addControl(choice("ComboBox1(4)", "Label3(0)", 22009, longitudeKinds, "LongtiKind", 1));
    load();
}

bool GpsZoneModel::feetUnit() const { return IsFeetUnit(data().RadioSettings.Optional); }

void GpsZoneModel::LoadItem() {
    const GpsZoneData& g = data().GpsZoneList[static_cast<std::size_t>(entryIndex())];
    // A stored value outside a list shows the list's first entry.
    const auto position = [](int value, int count) { return value >= 0 && value < count ? value : 0; };

    edit(kOnOff).index = position(g.GpsEnable, 2);

    // Named zones, in zone order, then "Off". A target that is none of them shows no entry.
    targets_.clear();
    // target.items and targets_ grow in step, so that an entry's position gives its zone index.
    // With only zones 0 and 3 named, targets_ is {0, 3, 255}, and a stored target of 3 shows entry
    // 1.
    EditorControl& target = edit(kTarget);
    target.items.clear();
    for (int z = 0; z < kZones; ++z) {
        std::u16string name = TrimFixedString(data().ZoneList[static_cast<std::size_t>(z)].ZoneName);
        if (name.empty()) continue;
        target.items.push_back(std::move(name));
        targets_.push_back(z);
    }
    target.items.push_back(u"Off");
    targets_.push_back(kTargetOff);
    const auto shown = std::ranges::find(targets_, static_cast<int>(g.TargetZone));
    target.index = shown == targets_.end() ? -1 : static_cast<int>(shown - targets_.begin());

    edit(kLatKind).index = edit(kLatKind1).index = position(g.LatiKind, 2);
    edit(kLonKind).index = edit(kLonKind1).index = position(g.LongtiKind, 2);
    edit(kLatDegree).index = position(g.LatiDegree, kLatitudeTop + 1);
    edit(kLonDegree).index = position(g.LongtiDegree, kLongitudeTop + 1);
    // Minutes are stored as a whole part and hundredths: 30 and 5 make 30.05.
    edit(kLatMinutes).text = MinutesText(g.LatiMinInt + g.LatiMinMark / 100.0);
    edit(kLonMinutes).text = MinutesText(g.LongtiMinInt + g.LongtiMinMark / 100.0);
    // Needs the degrees and minutes set above; the decimal boxes are derived from them.
    ToDecimal();
    edit(kRadius).text = GpsRadiusText(g.Radius, feetUnit());
}

void GpsZoneModel::MinuteStep(bool latitude) {
    const int degree = latitude ? kLatDegree : kLonDegree;
    const int minutes = latitude ? kLatMinutes : kLonMinutes;
    const bool top = control(degree).index == (latitude ? kLatitudeTop : kLongitudeTop);
    // The degree list decides whether minutes are allowed at all, so its index is read before the
    // box is tidied.
    edit(minutes).text = NormalizeGpsMinutes(control(minutes).text, top);
    ToDecimal();
}

void GpsZoneModel::DecimalStep(bool latitude) {
    const int decimal = latitude ? kLatDecimal : kLonDecimal;
    edit(decimal).text = NormalizeGpsDecimal(control(decimal).text, latitude ? kLatitudeTop : kLongitudeTop);
    // Rewrites the tab 0 degrees and minutes of both coordinates, so that SaveItem finds the
    // decimal entry there.
    ToMinutes();
}

// Five decimals are fine enough for the way back: 30.05 minutes is 0.50083 degrees, which gives
// 30.0498 and reads 30.05 again.
void GpsZoneModel::ToDecimal() {
    edit(kLatDecimal).text = GpsDecimalText(control(kLatDegree).index, control(kLatMinutes).text);
    edit(kLonDecimal).text = GpsDecimalText(control(kLonDegree).index, control(kLonMinutes).text);
}

void GpsZoneModel::ToMinutes() {
    for (const bool latitude : {true, false}) {
        const GpsDegreesMinutes dm = GpsDegreesMinutesOf(control(latitude ? kLatDecimal : kLonDecimal).text);
        const int top = latitude ? kLatitudeTop : kLongitudeTop;
        // The clamp keeps the index inside the degree list even while the other decimal box has
        // not been through its own DecimalStep.
        edit(latitude ? kLatDegree : kLonDegree).index = std::clamp(dm.degrees, 0, top);
        edit(latitude ? kLatMinutes : kLonMinutes).text = dm.minutes;
    }
}

void GpsZoneModel::CommitItem(int c) {
    switch (c) {
        case kLatMinutes: MinuteStep(true); break;
        case kLonMinutes: MinuteStep(false); break;
        case kLatDecimal: DecimalStep(true); break;
        case kLonDecimal: DecimalStep(false); break;
        case kRadius: edit(kRadius).text = LimitGpsRadiusText(control(kRadius).text, feetUnit()); break;
        default: break;
    }
}

// SaveItem reads the hemispheres from kLatKind and kLonKind, so a choice made on tab 1 has to be
// copied there. A new degree needs no case here: the next MinuteStep carries it into the decimal
// boxes.
void GpsZoneModel::ChoiceItem(int c) {
    // The hemisphere lists of the two tabs are one choice.
    switch (c) {
        case kLatKind: edit(kLatKind1).index = control(kLatKind).index; break;
        case kLatKind1: edit(kLatKind).index = control(kLatKind1).index; break;
        case kLonKind: edit(kLonKind1).index = control(kLonKind).index; break;
        case kLonKind1: edit(kLonKind).index = control(kLonKind1).index; break;
        default: break;
    }
}

void GpsZoneModel::PageItem(int from, int to) {
    static_cast<void>(to);
    // The tab being left holds the latest input, so it is tidied and converted into the other one.
    // The first step also converts the second coordinate before that one is tidied; the second
    // step converts it again.
    if (from == 0) {
        MinuteStep(true);
        MinuteStep(false);
    } else {
        DecimalStep(true);
        DecimalStep(false);
    }
}

SaveResult GpsZoneModel::SaveItem() {
    // The boxes of the tab shown are held to their limits whichever button saves, so that no
    // stored minute or degree lies outside what the radio takes.
    if (page() == 0) {
        MinuteStep(true);
        MinuteStep(false);
    } else {
        DecimalStep(false);
        DecimalStep(true);
    }
    GpsZoneData& g = data().GpsZoneList[static_cast<std::size_t>(entryIndex())];
    g.GpsEnable = static_cast<Byte>(std::clamp(control(kOnOff).index, 0, 1));
    const int target = control(kTarget).index;
    // With no entry shown, a stored index below kZones stays as it is, so a target zone without a
    // name survives a save.
    if (target >= 0 && target < static_cast<int>(targets_.size())) {
        g.TargetZone = static_cast<Byte>(targets_[static_cast<std::size_t>(target)]);
    } else if (g.TargetZone >= kZones) {
        g.TargetZone = kTargetOff;  // no zone has that index
    }
    g.LatiDegree = static_cast<Integer>(control(kLatDegree).index);
    g.LongtiDegree = static_cast<Integer>(control(kLonDegree).index);
    g.LatiKind = static_cast<Integer>(control(kLatKind).index);
    g.LongtiKind = static_cast<Integer>(control(kLonKind).index);
    const auto storeMinutes = [](std::u16string_view box, Integer& whole, Integer& hundredths) {
        // The box is limited once more to 0..59.99, so text that is no number stores 0 and the
        // whole part stays below 60.
        const double minutes = std::clamp(NumberOf(box).value_or(0.0), 0.0, kMinuteLimit);
        const double w = std::trunc(minutes);
        whole = static_cast<Integer>(w);
        // Rounds rather than cuts, because the binary fraction of a value such as 12.29 can come
        // out just under 29 hundredths; the clamp keeps the result within two digits.
        hundredths = static_cast<Integer>(std::clamp(std::nearbyint((minutes - w) * 100.0), 0.0, 99.0));
    };
    storeMinutes(control(kLatMinutes).text, g.LatiMinInt, g.LatiMinMark);
    storeMinutes(control(kLonMinutes).text, g.LongtiMinInt, g.LongtiMinMark);
    // Passes the stored radius along, so an empty box leaves it unchanged.
    g.Radius = GpsRadiusOf(control(kRadius).text, feetUnit(), g.Radius);
    return {};
}

}  // namespace k230r

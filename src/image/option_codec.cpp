/*
 * Moves the optional settings, power-on lines, GPS template, talker alias, APRS settings and
 * roaming lists between the DataSet and the radio image. Writing encodes four settings blocks,
 * decides once whether category 4 is marked, and hands that decision on to the APRS and roaming
 * part. Reading goes through the same areas with the same layout templates and gathers the repairs
 * of all its decoders in one list, traced at the end.
 */
#include "image/option_codec.h"

#include <array>
#include <exception>

namespace k230r {

namespace {

constexpr std::string_view kEncoderError = "SetCommDataByOptionError";

// Channel index 10 lies at 0x1040000 + 32 * 10 = 0x1040140; the 250 slots end at 0x1041F40, below
// the used bitmap at 0x1042000.
constexpr std::uint32_t RoamingChannelSlot(int i) {
    return mem::kRoamingChannelSlots + mem::kRoamingChannelSlotSize * static_cast<std::uint32_t>(i);
}
constexpr std::uint32_t RoamingZoneSlot(int z) {
    return mem::kRoamingZoneSlots + mem::kRoamingZoneSlotSize * static_cast<std::uint32_t>(z);
}
constexpr std::uint32_t AprsFilterSlot(int k) {
    return mem::kAprsFilters + mem::kAprsFilterSize * static_cast<std::uint32_t>(k);
}

// Without the GPS accessory the radio sends the fixed location beacon whatever the setting.
bool FixedBeaconForced(const ImageContext& ctx) { return !ctx.ExtendedFlagOn(kAccessoryGps); }

void ZeroBytes(RadioImage& image, std::uint32_t address, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) image.Image.WriteByte(address + i, 0x00);
}

void SetCommDataByAprsAndRoaming(RadioImage& image, const ImageContext& ctx, const DataSet& data, bool mark) {
    // A copy, so the forced beacon setting goes into the image and leaves the DataSet untouched.
    AprsSettingsData a = data.AprsSettings;
    if (FixedBeaconForced(ctx)) a.FixPoinsion = 1;
    SlotEncoder aprs(image, mem::kAprsSettings, ctx.text, WindowPlace(tree_node::Aprs));
    AprsSettingsLayout(aprs, a);
    for (int k = 0; k < static_cast<int>(a.RxFilter.size()); ++k) {
        SlotEncoder filter(image, AprsFilterSlot(k), ctx.text, WindowPlace(tree_node::Aprs));
        AprsFilterLayout(filter, a.RxFilter[static_cast<std::size_t>(k)]);
    }
    SlotEncoder text(image, mem::kAprsText, ctx.text, WindowPlace(tree_node::Aprs));
    AprsTextLayout(text, a);

    // The loop sets bits and clears none, so without this a channel that is no longer used would
    // keep a bit set earlier.
    ZeroBytes(image, mem::kRoamingChannelBitmap, mem::kRoamingChannelBitmapSize);
    for (int i = 0; i < kRoamingChannels; ++i) {
        const RoamingChannelData& r = data.RoamingChannelList[static_cast<std::size_t>(i)];
        if (r.Valid <= 0) continue;  // the record bytes of an unused channel stay as they are
        image.SetBitmapBit(mem::kRoamingChannelBitmap, i, true);
        SlotEncoder encoder(image, RoamingChannelSlot(i), ctx.text, EntryOfList(ListRoamingChannels, i));
        RoamingChannelLayout(encoder, r);
        if (mark) image.MarkCommBlocks(RoamingChannelSlot(i), mem::kRoamingChannelSlotSize);
    }
    // Cleared for the same reason; its 8 bytes hold 64 bits, one for each zone slot.
    ZeroBytes(image, mem::kRoamingZoneBitmap, mem::kRoamingZoneBitmapSize);
    for (int z = 0; z < kRoamingZones; ++z) {
        const RoamingZoneData& zone = data.RoamingZoneList[static_cast<std::size_t>(z)];
        if (zone.Valid <= 0) continue;
        image.SetBitmapBit(mem::kRoamingZoneBitmap, z, true);
        SlotEncoder encoder(image, RoamingZoneSlot(z), ctx.text, EntryOfList(ListRoamingZones, z));
        RoamingZoneLayout(encoder, zone);
        if (mark) image.MarkCommBlocks(RoamingZoneSlot(z), mem::kRoamingZoneSlotSize);
    }
    // These areas are marked whichever entries are used, because a bitmap that lost bits must be
    // covered even if no slot is marked.
    if (mark) {
        image.MarkCommBlocks(mem::kAprsSettings, mem::kAprsSettingsMarked);
        image.MarkCommBlocks(mem::kAprsText, mem::kAprsTextMarked);
        image.MarkCommBlocks(mem::kRoamingChannelBitmap, mem::kRoamingChannelBitmapSize);
        image.MarkCommBlocks(mem::kRoamingZoneBitmap, mem::kRoamingZoneBitmapSize);
        image.MarkCommBlocks(mem::kAprsFilters, mem::kAprsFiltersMarked);
    }
}

}  // namespace

void SetCommDataByOption(RadioImage& image, const ImageContext& ctx, const DataSet& data, const ZoneABCheck* check) {
    try {
        // The check may change the settings before encoding, so it works on a copy. The same copy
        // later feeds the power-on lines, so ApplyTo has to run before both layouts.
        OptionalSettingsData o = data.RadioSettings.Optional;
        if (check != nullptr) check->ApplyTo(o);
        SlotEncoder optional(image, mem::kOptionalSettings, ctx.text, WindowPlace(tree_node::OptionalSettings));
        OptionalSettingsLayout(optional, o, data.OptionalSettingsEx, data.RadioSettings.Dtmf.Speed, data.AlertToneList);
        SlotEncoder extra(image, mem::kExtraOptions, ctx.text, WindowPlace(tree_node::TalkerAlias));
        // The five alert tones are split: the block at 0x2500000 holds tones 1 to 3, this one
        // tones 4 and 5, at 0x2501400 + 0x46 = 0x2501446.
        ExtraOptionsLayout(extra, data.TalkerAliasSettings, data.OptionalSettingsEx, data.AlertToneList);
        SlotEncoder lines(image, mem::kPowerOnLines, ctx.text, WindowPlace(tree_node::OptionalSettings));
        PowerOnLinesLayout(lines, o);
        SlotEncoder gps(image, mem::kGpsTemplate, ctx.text, WindowPlace(tree_node::Aprs));
        GpsTemplateLayout(gps, data.GpsTemplateText);

        // Marking waits until the four blocks are encoded, so a value that fails in one of them
        // leaves none of them marked here.
        const bool mark = image.IsMarkCommBlock(image.CategoryWriteFlags[4]);
        if (mark) {
            image.MarkCommBlocks(mem::kOptionalSettings, mem::kOptionalSettingsMarked);
            image.MarkCommBlocks(mem::kPowerOnLines, mem::kPowerOnLinesMarked);
            image.MarkCommBlocks(mem::kGpsTemplate, mem::kGpsTemplateMarked);
            image.MarkCommBlocks(mem::kExtraOptions, mem::kExtraOptionsMarked);
            // No layout here writes the GPS zone entries; what the image holds there is marked as
            // it stands.
            image.MarkCommBlocks(mem::kGpsZoneSlots, mem::kGpsZonesMarked);
        }
        SetCommDataByAprsAndRoaming(image, ctx, data, mark);
    } catch (const std::exception&) {
        image.EncoderFailed(ctx.notifier, kEncoderError);
    }
}

void GetOptionFromCommData(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    if (image.GetCommDataOK == 0) return;
    // Declared outside the try, so repairs noted before a failure are still traced at the end.
    RepairNotes repairs;
    auto decoder = [&](std::uint32_t base) {
        SlotDecoder d(image, base, ctx.text);
        d.noteRepairsIn(repairs);
        return d;
    };
    try {
        auto optional = decoder(mem::kOptionalSettings);
        OptionalSettingsLayout(optional, data.RadioSettings.Optional, data.OptionalSettingsEx, data.RadioSettings.Dtmf.Speed,
                               data.AlertToneList);
        auto extra = decoder(mem::kExtraOptions);
        ExtraOptionsLayout(extra, data.TalkerAliasSettings, data.OptionalSettingsEx, data.AlertToneList);
        auto lines = decoder(mem::kPowerOnLines);
        PowerOnLinesLayout(lines, data.RadioSettings.Optional);
        auto gps = decoder(mem::kGpsTemplate);
        GpsTemplateLayout(gps, data.GpsTemplateText);

        AprsSettingsData& a = data.AprsSettings;
        auto aprs = decoder(mem::kAprsSettings);
        AprsSettingsLayout(aprs, a);
        // Has to follow the layout, which would replace the 1 with the stored value.
        if (FixedBeaconForced(ctx)) a.FixPoinsion = 1;
        for (int k = 0; k < static_cast<int>(a.RxFilter.size()); ++k) {
            auto filter = decoder(AprsFilterSlot(k));
            AprsFilterLayout(filter, a.RxFilter[static_cast<std::size_t>(k)]);
        }
        auto text = decoder(mem::kAprsText);
        AprsTextLayout(text, a);

        for (int i = 0; i < kRoamingChannels; ++i) {
            RoamingChannelData& r = data.RoamingChannelList[static_cast<std::size_t>(i)];
            r.Valid = image.GetBitmapBit(mem::kRoamingChannelBitmap, i) ? 1 : 0;
            if (r.Valid == 0) continue;
            auto channel = decoder(RoamingChannelSlot(i));
            RoamingChannelLayout(channel, r);
        }
        for (int z = 0; z < kRoamingZones; ++z) {
            RoamingZoneData& zone = data.RoamingZoneList[static_cast<std::size_t>(z)];
            // Set for unused zones as well, from the position: index 0 gets ID 1, index 63 gets ID
            // 64.
            zone.ID = static_cast<Integer>(z + 1);
            zone.Valid = image.GetBitmapBit(mem::kRoamingZoneBitmap, z) ? 1 : 0;
            if (zone.Valid == 0) continue;
            auto slot = decoder(RoamingZoneSlot(z));
            RoamingZoneLayout(slot, zone);
        }
    } catch (const std::exception&) {
        // Blocks decoded before the failure stay in data; nothing is rolled back here.
        image.DecoderFailedWithText(ctx.notifier, GetOptionFromCommDataReport(image));
    }
    // Reached after a caught failure too, when the lists may be partly read.
    NoteListEdited(data, ListRoamingChannels);
    NoteListEdited(data, ListRoamingZones);
    TraceRepairs(ctx, "GetOptionFromCommData", repairs);
}

// The dump shows the 240 bytes of the optional settings, whichever block the failure came from.
std::string GetOptionFromCommDataReport(const RadioImage& image) {
    return "GetOptionFromCommData_Error:---\r\n" +
           image.GetDumpPartsText({{mem::kOptionalSettings, mem::kOptionalSettingsMarked}});
}

}  // namespace k230r

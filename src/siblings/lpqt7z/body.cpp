// The LPQT7Z body: the K230AX's blocks where the layout is the same, the LPQT7Z's own where it
// differs.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "siblings/common/field_rows.h"
#include "siblings/k230ax/alarm_aprs.h"
#include "siblings/k230ax/body.h"
#include "siblings/k230ax/channel_blocks.h"
#include "siblings/lpqt7z/lpqt7z.h"

namespace k230r {

namespace {

using enum FieldCode;

// A channel ends after roam_forbid with these bytes, each under its own version.
using CH = K230AXChannelData;
constexpr FieldRow<CH> kChannelTail[] = {
    {"set_tdma_item_en", Field<&CH::set_tdma_item_en>, B, 0, Since(1270)},
    {"NormalEmgCode", Field<&CH::NormalEmgCode>, B, 0, Since(1271)},
    {"rec_only", Field<&CH::rec_only>, B, 0, Since(1273)},
};

void ReadChannels(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    ReadK230AXChannelsEndingWith(s, t, cfg, kChannelTail);
}

// The APRS settings end at AnaAprsBusy in every version.
void ReadAprsLate(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    ReadK230AXAprsLateThroughBusy(s, t, cfg);
}

// After AutoRepFreq7: the same settings as the K230AX's, arriving at versions of their own; the
// K230AX's later ones never come. Then the talker alias.
using OX = K230AXOptionalSettingsEx;
constexpr FieldRow<OX> kOptionalTail[] = {
    {"DialGroupHold", Field<&OX::DialGroupHold>, B, 0, Since(1268)},
    {"DialPrivateHold", Field<&OX::DialPrivateHold>, B, 0, Since(1268)},
    {"ChanNameColourB", Field<&OX::ChanNameColourB>, B, 0, Since(1271)},
    {"EncryptType", Field<&OX::EncryptType>, B, 0, Since(1271)},
    {"StandbyCharColour", Field<&OX::StandbyCharColour>, B, 0, Since(1272)},
    {"bkpic", Field<&OX::bkpic>, B, 0, Since(1272)},
    {"TotPredict", Field<&OX::TotPredict>, B, 0, Since(1272)},
    {"TxPowerAgc", Field<&OX::TxPowerAgc>, B, 0, Since(1272)},
    {"ZoneNameColourA", Field<&OX::ZoneNameColourA>, B, 0, Since(1274)},
};

void ReadOptionalTail(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    ReadK230AXOptionalTailThroughV1267(s, t, cfg);
    ReadRows(s, t.OptionalEx, kOptionalTail, cfg);
    ReadK230AXTalkerAlias(s, t, cfg);
}

// The 255 AES keys in every version, their texts 64 bytes from V1269 (32 kept); from V1268 the
// first 16 GPS zones.
using AK = K230AXAesKeyData;
constexpr FieldRow<AK> kAesKey[] = {
    {"Key", Field<&AK::Key>, T, 32, Until(1268), {Absent::Keep}},
    {"Key", Field<&AK::Key>, T, 64, Since(1269), {Absent::Keep}},
    {"AesKeyId", Field<&AK::AesKeyId>, B},
    {"AesKeyExtra", Field<&AK::AesKeyExtra>, B},
};
constexpr std::size_t kGpsZones = 16;

void ReadKeyLists(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    for (auto& k : t.AesKeyList) ReadRows(s, k, kAesKey, cfg);
    for (std::size_t i = 0; i < kGpsZones; ++i) {
        auto& zone = t.GpsZoneList[i];
        if (s.From(1268)) {
            ReadK230AXGpsZone(s, zone, cfg);
            continue;
        }
        // No target zone, no position; the switch byte stays.
        zone.Zone[1] = 255;
        std::fill(zone.Zone.begin() + 2, zone.Zone.end(), Byte{0});
        zone.Radius = 0;
    }
}

// Where the LPQT7Z's blocks stand in for the K230AX's.
constexpr std::pair<K230AXBlockReader, K230AXBlockReader> kOwnBlocks[] = {
    {&ReadK230AXChannels, &ReadChannels},
    {&ReadK230AXAprsLate, &ReadAprsLate},
    {&ReadK230AXOptionalTail, &ReadOptionalTail},
    {&ReadK230AXKeyLists, &ReadKeyLists},
};

}  // namespace

// The K230AX's blocks in their order, four of them the LPQT7Z's own.
std::span<const K230AXBlockReader> LPQT7ZBlocks() {
    static const std::vector<K230AXBlockReader> blocks = [] {
        const auto shared = K230AXBlocks();
        std::vector<K230AXBlockReader> b(shared.begin(), shared.end());
        for (const auto& [k230ax, own] : kOwnBlocks) {
            const auto at = std::find(b.begin(), b.end(), k230ax);
            if (at == b.end()) std::abort();  // the K230AX's list lost a block this one replaces
            *at = own;
        }
        return b;
    }();
    return blocks;
}

}  // namespace k230r

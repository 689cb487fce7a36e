// An LPQT7Z data set for tests: the K230AX's tables with the model's own head, and the bytes an
// LPQT7Z data file of any version tag holds, written with the K230AX's block writers where the two
// layouts agree and from the LPQT7Z's own tables where they differ (the channels' last bytes, the
// APRS settings' end, the optional settings' tail after AutoRepFreq7, the key lists). Nothing here
// goes through the reader under test.
#pragma once

#include <memory>
#include <vector>

#include "siblings/support/k230ax_model.h"

namespace k230r::testing {

// The channel bytes after Offset_Fre_Ex (two bytes, from V1245).
inline constexpr K230AXChannelByte kLPQT7ZChannelBytesAfterOffset[] = {
    {1250, &KCH::CurRoamZone},      {1252, &KCH::Response},      {1258, &KCH::roam_forbid},
    {1270, &KCH::set_tdma_item_en}, {1271, &KCH::NormalEmgCode}, {1273, &KCH::rec_only},
};

// The optional settings' tail: the K230AX's fields up to AutoRepFreq7 (V1267), then these.
using LOX = K230AXOptionalSettingsEx;
inline constexpr K230AXModel::TailField kLPQT7ZTailAfterV1267[] = {
    {1268, &LOX::DialGroupHold, nullptr, 0},     {1268, &LOX::DialPrivateHold, nullptr, 0},
    {1271, &LOX::ChanNameColourB, nullptr, 0},   {1271, &LOX::EncryptType, nullptr, 0},
    {1272, &LOX::StandbyCharColour, nullptr, 0}, {1272, &LOX::bkpic, nullptr, 0},
    {1272, &LOX::TotPredict, nullptr, 0},        {1272, &LOX::TxPowerAgc, nullptr, 0},
    {1274, &LOX::ZoneNameColourA, nullptr, 0},
};
inline std::vector<K230AXModel::TailField> LPQT7ZTail() {
    std::vector<K230AXModel::TailField> tail;
    for (const auto& row : K230AXModel::kTail) {
        if (row.since > 1267) break;
        tail.push_back(row);
    }
    tail.insert(tail.end(), std::begin(kLPQT7ZTailAfterV1267), std::end(kLPQT7ZTailAfterV1267));
    return tail;
}

inline constexpr std::size_t kLPQT7ZGpsZones = 16;

// Seeded content of every field, the model's head and the channels' own last bytes among it.
inline std::unique_ptr<K230AXTables> RichLPQT7Z(std::uint32_t seed) {
    auto t = RichK230AX(seed);
    SetFixedText(t->Header.Model, "LPQT7Z");
    SeededFiller f(seed + 7);
    for (auto& c : t->ChannelList) {
        if (c.Valid == 0) continue;
        f.AnyByte(c.set_tdma_item_en);
        f.AnyByte(c.rec_only);
    }
    return t;
}

// The model's stream, block by block, with the K230AX writers' marks and "AES keys", "GPS zones".
class LPQT7ZModel {
public:
    LPQT7ZModel(StreamBuilder& s, int version) : s_(s), version_(version) {}

    bool From(int v) const { return version_ >= v; }

    void Settings(const K230AXTables& t) {
        K230AXModel settings(s_, version_);
        settings.Header(t.Header);
        settings.FiveTone(t.FiveTone);
        settings.Dtmf(t.Dtmf);
        settings.TwoTone(t.TwoTone);
        settings.Optional(t.Optional);
        K230AXAprsWriter aprs(s_, version_);
        aprs.Alarm(t.Alarm);
        aprs.OneKey(t.OneKey);
        K230AXChannelModel(s_, version_, kLPQT7ZChannelBytesAfterOffset).Lists(t);
        K230AXDatabaseModel(s_, version_).Blocks(t);
        aprs.Aprs(t);
        aprs.Roaming(t);
        aprs.AprsLateThroughBusy(t.Aprs);
        settings.OptionalTail(t.OptionalEx, t.TalkerAlias, LPQT7ZTail());
        KeyLists(t);
    }

    // 255 AES keys in every version (texts of 64 bytes from V1269), 16 GPS zones from V1268.
    void KeyLists(const K230AXTables& t) {
        s_.Mark("AES keys");
        for (const auto& k : t.AesKeyList) s_.T(From(1269) ? 64 : 32, k.Key).B(k.AesKeyId).B(k.AesKeyExtra);
        s_.Mark("GPS zones");
        for (std::size_t i = 0; i < kLPQT7ZGpsZones && From(1268); ++i) {
            for (auto b : t.GpsZoneList[i].Zone) s_.B(b);
            s_.N(2, t.GpsZoneList[i].Radius);
        }
    }

private:
    StreamBuilder& s_;
    int version_;
};

inline StreamBuilder LPQT7ZSettingsStream(const K230AXTables& t, int version, const CodePageConverter& ansi) {
    StreamBuilder s(ansi);
    LPQT7ZModel(s, version).Settings(t);
    return s;
}

// What a reader of `version` makes of the content: the K230AX's expectation where the layouts
// agree; the channels' own last bytes, the optional tail's own versions, no trailing APRS field,
// the AES keys always, 16 GPS zones from V1268 (before, each with no target zone and no position)
// and no ARC4 key.
inline std::unique_ptr<K230AXTables> ExpectedLPQT7Z(const K230AXTables& content, int version,
                                                    const Configuration& cfg) {
    auto t = ExpectedK230AX(content, version, cfg);
    const auto lacks = [version](int v) { return version < v; };
    for (std::size_t i = 0; i < t->ChannelList.size(); ++i) {
        auto& c = t->ChannelList[i];
        for (const auto& b : kK230AXChannelBytesAfterOffset) c.*b.field = 0;
        for (const auto& b : kLPQT7ZChannelBytesAfterOffset) {
            c.*b.field = lacks(b.since) ? 0 : content.ChannelList[i].*b.field;
        }
    }
    auto& x = t->OptionalEx;
    for (const auto& row : K230AXModel::kTail) {
        if (row.since > 1267 && row.byte != nullptr) x.*row.byte = 0;
    }
    for (const auto& row : kLPQT7ZTailAfterV1267) {
        if (!lacks(row.since)) x.*row.byte = content.OptionalEx.*row.byte;
    }
    auto& p = t->Aprs;
    p.AprsExValue1268 = p.AprsExByte1268 = 0;
    p.DigiUpTg.fill(0);
    p.DigiUpCallType.fill(0);
    p.AprsRxFilterList.fill(AprsFilterData{});  // never read: as fresh tables hold them
    p.GateAddEx = {};
    t->AesKeyList = content.AesKeyList;
    for (std::size_t i = 0; i < kLPQT7ZGpsZones; ++i) {
        auto& z = t->GpsZoneList[i];
        if (!lacks(1268)) {
            z = content.GpsZoneList[i];
            continue;
        }
        z = K230AXGpsZoneData{};
        z.Zone[1] = 255;
    }
    return t;
}

}  // namespace k230r::testing

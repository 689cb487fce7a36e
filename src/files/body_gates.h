// The versions that bring the values of a data-file body whose first version is not the same in
// every model's files of this layout.
#pragma once

#include <array>
#include <cstddef>

namespace k230r {

// The values whose first version differs between this program's files and the sibling models'
// files that share the layout. Their versions come from a table the visitor holds (BodyGates).
enum class GateKey : int {
    None,
    FiveToneEncodeCheck2,
    ChannelAutoScan,
    ChannelAnaAprsMute,
    ChannelTalkAlias,
    ChannelSpareFlag,
    ChannelAnaAprsTxPath,
    ChannelArc4,  // the last two bytes of a channel
    ZoneHide,
    ContactLength4,  // the contact stream's length takes four bytes instead of three
    AlertTones45,
    AprsRxKinds,
    AprsAnaTx,
    AprsAltitudeUnit,
    AprsAnaTxFreq,
    ExtChanInfo,
    ExtTxPowAgc2,
    ExtTxPowAgc3,
    GpsZones,
    GpsZones32,
    Arc4Keys,
    Count
};
inline constexpr int kGateKeys = static_cast<int>(GateKey::Count);

// A version no file reaches: the value is never there.
inline constexpr int kNeverVersion = 1 << 30;

// The first version of each keyed value.
struct BodyGates {
    std::array<int, kGateKeys> since{};
    constexpr int operator[](GateKey key) const { return since[static_cast<std::size_t>(key)]; }
};

// This program's own files.
inline constexpr BodyGates kOwnBodyGates{{
    0,             // None
    1294,          // FiveToneEncodeCheck2
    1288,          // ChannelAutoScan
    1289,          // ChannelAnaAprsMute
    1291,          // ChannelTalkAlias
    1292,          // ChannelSpareFlag
    1293,          // ChannelAnaAprsTxPath
    1297,          // ChannelArc4
    1291,          // ZoneHide
    kNeverVersion, // ContactLength4
    1295,          // AlertTones45
    1287,          // AprsRxKinds
    1288,          // AprsAnaTx
    1290,          // AprsAltitudeUnit
    1293,          // AprsAnaTxFreq
    1288,          // ExtChanInfo
    1291,          // ExtTxPowAgc2
    1299,          // ExtTxPowAgc3
    1291,          // GpsZones
    1294,          // GpsZones32
    1297,          // Arc4Keys
}};

}  // namespace k230r

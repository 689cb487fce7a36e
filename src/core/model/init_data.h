// Constructors of the record tables and settings records: the defaults of a new data set.
//
// Each resets its table or record in `data` (the working set) and touches nothing else. Fields a
// constructor does not name keep what they held, so they carry over from the previous data set.
#pragma once

#include <array>

#include "core/model/configuration.h"

namespace k230r {

void InitRadioIdData(DataSet& data);
void InitZoneData(DataSet& data);
void InitAddressBookData(DataSet& data);

void InitContactData(DataSet& data);
// The talk groups, and the contact database unless `database` is false.
void InitContactData(DataSet& data, bool database);
// The contact database's slots alone, as InitContactData leaves them.
void InitContactDatabase(DataSet& data);
void InitSmsData(DataSet& data);
void InitFmData(DataSet& data);
// Record `number` (1-based) becomes a used FM channel on `frequency` with the given scan flag.
void SetFmChannelData(DataSet& data, int number, Double frequency, Integer scan);
void InitEmgCode1Data(DataSet& data);
void InitEmgCodeData(DataSet& data);
void InitArc4Data(DataSet& data);
void InitAutoRepFreqData(DataSet& data);
void InitGpsZoneData(DataSet& data);

// The tone frequencies of the user-defined 5-tone standard in a new data set, in 0.1 Hz, for the
// digits 0..F.
inline constexpr std::array<Integer, 16> kDefaultDefineTS = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                                                             20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};

void InitFiveToneData(DataSet& data);
void InitDtmfData(DataSet& data);
void InitTwoToneData(DataSet& data);
void InitAlarmData(DataSet& data);
void InitOneKeyData(DataSet& data);
void InitRxGroupData(DataSet& data);
// Writes the scan settings defaults into the scan list with that 0-based index.
void InitScanListSettings(DataSet& data, int index);
void InitScanListData(DataSet& data);

// Defaults of the optional settings, extended options, talker alias, alert tones, GPS template
// text, APRS settings and roaming tables of cfg.work (or of `data`). Needs the band limits.
void InitOptionalData(Configuration& cfg);
void InitOptionalData(const Configuration& cfg, DataSet& data);

}  // namespace k230r

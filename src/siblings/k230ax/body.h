// The body of a K230AX data file (version tags "V1231" to "V1298"): one stream of blocks in a
// fixed order, each field present from the version that brought it and at a fixed value before.
//
// Each block has its own reader, which takes the block's bytes at the stream's cursor; the body
// reader runs them in file order and succeeds only when the last one ends on the body's last
// byte. A read past the end or a stored entry number outside its list stops it.
#pragma once

#include <span>
#include <string_view>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "siblings/common/body_stream.h"
#include "siblings/k230ax/k230ax.h"
#include "siblings/k230ax/tables.h"

namespace k230r {

// The head: model text, band code, model version and, from V1253, the talk groups' packing (1
// before).
void ReadK230AXHeader(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// 5-tone: settings, the 16 decode IDs, the start and end codes, the 100 codes and two late bytes.
void ReadK230AXFiveTone(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// DTMF: the 16 codes, the start, end, kill and stun codes and the settings.
void ReadK230AXDtmf(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// 2-tone: the settings and the 24 codes.
void ReadK230AXTwoTone(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The optional settings every version holds and those that came up to V1238.
void ReadK230AXOptional(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The optional settings of the tail (from V1241), the talker alias last. A file before V1241 has
// the repeater limits of the working band's receive limits: part 1's low and high, then part 0's.
void ReadK230AXOptionalTail(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// Its two parts: the settings, then the talker alias (a K410AX file has runs of its own between).
void ReadK230AXOptionalTailFields(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The part of that tail which families sharing the layout read alike: AutoRepeaterB (V1241)
// through AutoRepFreq7 (V1267), the repeater limits of older files as above.
void ReadK230AXOptionalTailThroughV1267(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXTalkerAlias(BodyStream& s, K230AXTables& t, const Configuration& cfg);

// Runs the blocks over the stream from its start; FileReadError when one fails or bytes are left.
void ReadK230AXBody(BodyStream& s, K230AXTables& t, const Configuration& cfg,
                    std::span<const K230AXBlockReader> blocks = K230AXBlocks());

// The body reader: true when the blocks end exactly at the body's end; otherwise false after the
// message "Get_FileData_Ver_Error", once. The tables hold what was read up to a failure. The
// blocks read their fields' gates in `gateColumn` (the K410AX's is 1).
bool Get_FileData_Ver_K230AX(std::span<const Byte> body, std::string_view versionTag, K230AXTables& t,
                             const Configuration& cfg, const CodePageConverter& ansi, Notifier& notifier,
                             std::span<const K230AXBlockReader> blocks = K230AXBlocks(), int gateColumn = 0);

}  // namespace k230r

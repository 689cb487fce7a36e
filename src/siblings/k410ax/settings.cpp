// The K410AX's checks and the settings blocks whose layout is its own: the runs of its option
// tail and the blocks after the talker alias that no node carries.
#include "siblings/common/field_rows.h"
#include "siblings/k230ax/body.h"
#include "siblings/k410ax/k410ax.h"

namespace k230r {

namespace {

// A run of bytes of the option tail that no node carries, from the version that brought it.
struct OptionRun {
    int since;
    int bytes;
};
// The runs before bkpic, then those after it: bkpic came with V1018, after the runs of V1015 to
// V1017 that follow it.
constexpr OptionRun kRunsBeforeBkpic[] = {
    {1001, 4}, {1005, 1}, {1007, 1}, {1008, 2}, {1009, 4}, {1010, 1}, {1011, 4},
};
constexpr OptionRun kRunsAfterBkpic[] = {
    {1015, 2}, {1016, 1}, {1017, 1}, {1019, 1}, {1020, 1}, {1022, 1}, {1023, 1},
    {1024, 3}, {1026, 1}, {1028, 2}, {1034, 1}, {1037, 5}, {1040, 10}, {1041, 1},
    {1043, 2}, {1044, 2}, {1046, 5}, {1047, 1}, {1049, 2}, {1050, 2}, {1052, 1},
};

using OX = K230AXOptionalSettingsEx;
constexpr FieldRow<OX> kBkpic[] = {{"bkpic", Field<&OX::bkpic>, FieldCode::B, 0, Never(), {}, Since(1018)}};

void PassRuns(BodyStream& s, std::span<const OptionRun> runs) {
    for (const auto& run : runs) {
        if (s.From(run.since)) s.Take(static_cast<std::size_t>(run.bytes));
    }
}

constexpr long kTailListEntries = 101;  // entries 0 to 100
constexpr std::size_t kTailListNameBytes = 16;

}  // namespace

bool K410AX_AcceptsTag(int tagNumber) {
    return kK410AXTraits.AcceptsTag(tagNumber);
}

int CheckFileHeader_K410AX(const FixedText<8>& model, const FixedText<4>& version) {
    return CheckFileHeader_K230AX(model, version, kK410AXTraits);
}

int IsFileData_Ver_K410AX(std::string_view versionTag, Notifier& notifier) {
    return IsFileData_Ver_K230AX(versionTag, notifier, kK410AXTraits);
}

std::unique_ptr<SiblingTables> NewK410AXTables() { return std::make_unique<K230AXImport>(kK410AXTraits); }

void ReadK410AXOptionalTail(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    ReadK230AXOptionalTailFields(s, t, cfg);
    PassRuns(s, kRunsBeforeBkpic);
    ReadRows(s, t.OptionalEx, kBkpic, cfg);
    PassRuns(s, kRunsAfterBkpic);
    ReadK230AXTalkerAlias(s, t, cfg);
}

void ReadK410AXTailExtra(BodyStream& s, K230AXTables&, const Configuration&) {
    if (s.From(1002)) s.Take(5);
}

// A count, then per entry its number (0 to 100), a byte and a frequency (2 bytes, 4 from V1032);
// from V1032 a 16-byte name per entry after them all.
void ReadK410AXTailList(BodyStream& s, K230AXTables&, const Configuration&) {
    if (!s.From(1028)) return;
    const bool named = s.From(1032);
    const long count = s.B();
    for (long k = 0; k < count; ++k) {
        s.Index(NumberCode::B, 0, kTailListEntries - 1);
        s.Take(named ? 5 : 3);
    }
    if (named) s.Take(static_cast<std::size_t>(count) * kTailListNameBytes);
}

}  // namespace k230r

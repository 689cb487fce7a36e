// The index rows ('V' payloads) and data pieces ('M' payloads) of received APRS reports are
// outside bytes. The input gives the two counts, the rows and the data; conversion and the grids
// must hold whatever they say, with at most 256 rows per table.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "aprs/aprs_grids.h"
#include "aprs/aprs_records.h"

namespace {

using namespace k230r;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    void Bytes(std::uint8_t* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out[i] = Byte();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const RadioTextCodec codec([] {
        LocaleInputs in;
        in.SysLcidHex = "804";
        return in;
    }());
    static auto list = std::make_unique<AprsInfoTable>();
    static auto listEx = std::make_unique<AprsInfoExTable>();
    Input in(data, size);
    AprsListRows rows;
    // Counts of any size, the rows there are fewer or as many.
    rows.ListInfoCount = static_cast<Long>(in.Byte() | in.Byte() << 8 | in.Byte() << 16 | (in.Byte() & 0x80) << 24);
    rows.ListInfoCountEx = static_cast<Long>(in.Byte() | in.Byte() << 8);
    rows.ListInfoRows.resize(in.Byte() % 8);
    rows.ListInfoRowsEx.resize(in.Byte() % 8);
    for (auto& r : rows.ListInfoRows) in.Bytes(r.Info.data(), r.Info.size());
    for (auto& r : rows.ListInfoRowsEx) in.Bytes(r.Info.data(), r.Info.size());
    MakeAprsInfoRecords(rows, codec, *list, *listEx);
    for (std::size_t i = 0; i < rows.ListInfoRows.size(); ++i) in.Bytes((*list)[i].Data.data(), 256);
    for (std::size_t i = 0; i < rows.ListInfoRowsEx.size(); ++i) in.Bytes((*listEx)[i].Data.data(), 256);
    const AprsShowTables t = ConvertAprsInfoData(rows, *list, *listEx, codec);
    if (t.AprsShowCount < 0 || t.AprsShowCount > 256 || t.AprsWeatherShowCount < 0 || t.AprsWeatherShowCount > 256) {
        std::abort();
    }
    const AprsGrids g = BuildAprsGrids(t, {});
    if (g.Grid[0].Rows + g.Grid[1].Rows > t.AprsShowCount + 4) std::abort();
    return 0;
}

#include "link/embedded_info.h"

#include <string>

#include "image/memory_map.h"

namespace k230r {

namespace {

class InfoReader {
public:
    InfoReader(const CommImage& image, const CodePageConverter& codePage) : image_(image), codePage_(codePage) {}

    // A variable-length text of at most `max` bytes: it ends at its first 0x00 or 0xFF.
    template <std::size_t N>
    void VariableText(std::uint32_t offset, std::size_t max, FixedText<N>& field) const {
        Store(Bytes(offset, max, true), field);
    }
    // A fixed text of N bytes: it ends at its first 0x00 only, for 0xFF is a letter of some code
    // pages (the Cyrillic 'я'). A field the radio never wrote is held erased, all 0xFF, and shows
    // empty.
    template <std::size_t N>
    void Text(std::uint32_t offset, FixedText<N>& field) const {
        std::string bytes = Bytes(offset, N, false);
        if (bytes.find_first_not_of('\xFF') == std::string::npos) bytes.clear();
        Store(bytes, field);
    }

private:
    std::string Bytes(std::uint32_t offset, std::size_t max, bool ffEnds) const {
        std::string bytes;
        for (std::size_t i = 0; i < max; ++i) {
            const Byte b = image_.ReadByte(mem::kEmbeddedInfo + offset + static_cast<std::uint32_t>(i));
            if (b == 0x00 || (ffEnds && b == 0xFF)) break;
            bytes.push_back(static_cast<char>(b));
        }
        return bytes;
    }
    template <std::size_t N>
    void Store(const std::string& bytes, FixedText<N>& field) const {
        SetFixedText(field, std::u16string_view(TrimFixedString(codePage_.Decode(bytes))));
    }

    const CommImage& image_;
    const CodePageConverter& codePage_;
};

}  // namespace

void GetEMGFromCommData(const CommImage& image, const CodePageConverter& systemCodePage, EmbeddedInfoData& info) {
    const InfoReader read(image, systemCodePage);
    // Offsets from the start of the block; the password sits between them, at 0x28 to 0x2B.
    read.VariableText(0x10, 7, info.RadioType);
    read.VariableText(0x2C, 4, info.AreaCode);
    read.Text(0x30, info.SerialNumber);
    read.Text(0x40, info.ProductedDate);
    read.Text(0x50, info.ManufactureCode);
    read.Text(0x60, info.MaintainedDate);
    read.Text(0x70, info.DealerCode);
    read.Text(0x80, info.StockDate);
    read.Text(0x90, info.SellDate);
    read.Text(0xA0, info.Seller);
    read.Text(0xB0, info.MaintainedReason);
}

}  // namespace k230r

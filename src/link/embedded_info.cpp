#include "link/embedded_info.h"

#include <string>

#include "image/memory_map.h"

namespace k230r {

namespace {

class InfoReader {
public:
    InfoReader(const CommImage& image, const CodePageConverter& codePage) : image_(image), codePage_(codePage) {}

    // A short text that ends at the first 0x00 or 0xFF, or after `max` bytes.
    template <std::size_t N>
    void StopText(std::uint32_t offset, std::size_t max, FixedText<N>& field) const {
        std::string bytes;
        for (std::size_t i = 0; i < max; ++i) {
            const Byte b = image_.ReadByte(mem::kEmbeddedInfo + offset + static_cast<std::uint32_t>(i));
            if (b == 0x00 || b == 0xFF) break;
            bytes.push_back(static_cast<char>(b));
        }
        SetFixedText(field, std::u16string_view(TrimFixedString(codePage_.Decode(bytes))));
    }

    // A field of N characters: the bytes up to the first 0x00 in an N-byte buffer that is
    // otherwise 0x00 (a 0xFF is taken as a character).
    template <std::size_t N>
    void Fixed(std::uint32_t offset, FixedText<N>& field) const {
        std::string buffer(N, '\0');
        for (std::size_t i = 0; i < N; ++i) {
            const Byte b = image_.ReadByte(mem::kEmbeddedInfo + offset + static_cast<std::uint32_t>(i));
            if (b == 0x00) break;
            buffer[i] = static_cast<char>(b);
        }
        SetFixedText(field, std::u16string_view(TrimFixedString(codePage_.Decode(buffer))));
    }

private:
    const CommImage& image_;
    const CodePageConverter& codePage_;
};

}  // namespace

void GetEMGFromCommData(const CommImage& image, const CodePageConverter& systemCodePage, EmbeddedInfoData& info) {
    const InfoReader read(image, systemCodePage);
    // Offsets from the start of the block; the password sits between them, at 0x28 to 0x2B.
    read.StopText(0x10, 7, info.RadioType);
    read.StopText(0x2C, 4, info.AreaCode);
    read.Fixed(0x30, info.SerialNumber);
    read.Fixed(0x40, info.ProductedDate);
    read.Fixed(0x50, info.ManufactureCode);
    read.Fixed(0x60, info.MaintainedDate);
    read.Fixed(0x70, info.DealerCode);
    read.Fixed(0x80, info.StockDate);
    read.Fixed(0x90, info.SellDate);
    read.Fixed(0xA0, info.Seller);
    read.Fixed(0xB0, info.MaintainedReason);
}

}  // namespace k230r

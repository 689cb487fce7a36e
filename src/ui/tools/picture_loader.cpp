#include "ui/tools/picture_loader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace k230r {

std::optional<DecodedPicture> DecodePicture(QIODevice& device, int allocationLimitMb) {
    QImageReader reader(&device);
    reader.setAllocationLimit(allocationLimitMb);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;

    // Format_RGB32 holds 0xFFRRGGBB per pixel: in memory blue, green, red, 0xFF on this machine.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the pixel bytes are taken in little-endian order");
    DecodedPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.bytesPerRow = static_cast<std::size_t>(picture.width) * kPicPixelBytes;
    // Row by row into memory not cleared first: a camera's picture is tens of megabytes.
    picture.bits.reserve(picture.bytesPerRow * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const Byte*>(image.constScanLine(y));
        picture.bits.insert(picture.bits.end(), row, row + picture.bytesPerRow);
    }
    return picture;
}

std::optional<DecodedPicture> PictureLoader::Decode(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return DecodePicture(file, kAllocationLimitMb);
}

}  // namespace k230r

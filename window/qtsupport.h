#pragma once

// Two small conversions the window's files share.

#include "pictures/pictures.h"

#include <QImage>
#include <QString>

#include <string_view>

namespace vantrelle {

/// The layout table and the Calculate commands speak UTF-8.
inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A painted raster as an image of its own. Where every pixel is opaque,
/// `QImage::Format_RGB32` spares the painter blending it.
inline QImage toImage(const pictures::Raster& raster, QImage::Format format)
{
    return QImage(reinterpret_cast<const uchar*>(raster.pixels.data()), raster.width,
                  raster.height, raster.width * 4, format)
        .copy();
}

} // namespace vantrelle

#pragma once

// Two small conversions the window's files share.

#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <string_view>

namespace vantrelle {

/// The layout table and the Calculate commands speak UTF-8.
inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// Reads an embedded picture whose format is known. Left to guess, the reader
/// would first load every image format plugin to ask whether it knows the file.
inline QPixmap readPicture(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace vantrelle

#pragma once
// Pictures as a board stores them: data URLs, kept small because the whole board lives in
// the key-value store. SVG files are drawn by Qt's SVG renderer (no scripts, nothing
// fetched from elsewhere) and stored as PNG pictures.
#include <QByteArray>
#include <QString>
#include <optional>

namespace board {

inline constexpr qint64 kPictureLimit = 512 * 1024;

// A file above the limit is scaled by √(limit ÷ size) (never enlarged) and re-encoded as
// JPEG at quality 70; a smaller one is stored as read. nullopt when it is no picture.
std::optional<QString> pictureDataUrl(const QByteArray &bytes, const QString &fileName);

} // namespace board

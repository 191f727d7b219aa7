#pragma once
// Slides of a presentation file (PPTX) in the deck's model. Everything from the file is
// untrusted: the container and its parts are read under caps, relationships never leave
// the package and nothing is fetched; only pictures that slides show are read.
#include "suite/common/zip/zip_archive.h"
#include "suite/deck/model/deck_content.h"

namespace deck {

struct PptxLimits
{
    // Videos and sounds count in the declared total although they are never read.
    zipfile::Limits zip{.maxTotalBytes = qint64(2) * 1024 * 1024 * 1024};
    static constexpr qint64 kMaxFileBytes = 512 * 1024 * 1024;
    int maxSlides = 2000;
    qint64 maxPictureBytes = 32 * 1024 * 1024;
    int maxGroupDepth = 32;
};

struct PptxImport
{
    QList<DeckSlide> slides; // one blank white slide for a presentation without any
    QString error;           // why the file cannot be read, in a few words; empty on success

    bool ok() const { return error.isEmpty(); }
};

// The slide is fitted into the 960 × 540 frame by its real size (centred when its shape
// differs); sizes of text and lines follow the same scale.
PptxImport readPptx(const QByteArray &bytes, const PptxLimits &limits = {});

} // namespace deck

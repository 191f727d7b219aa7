/*
 * Reads a whole presentation or nothing: it opens the package, takes the slide parts in order and
 * converts them one by one, and any error drops the slides gathered so far.
 */
#include "pptx_import.h"

#include "pptx_slide.h"
#include "suite/deck/model/deck_factories.h"

namespace deck {

PptxImport readPptx(const QByteArray &bytes, const PptxLimits &limits)
{
    pptx::Package package(bytes, limits);
    PptxImport result;
    const QStringList parts = package.error().isEmpty() ? package.slideParts() : QStringList();
    for (const QString &part : parts) {
        // Checked before the first slide too, because slideParts sets the error for too many
        // slides and still returns its list.
        if (!package.error().isEmpty())
            break;
        if (!package.xml(part)) {
            if (package.error().isEmpty())
                result.error = QStringLiteral("its slide %1 is missing").arg(part);
            break;
        }
        result.slides.append(pptx::readSlide(package, part));
    }
    if (!package.error().isEmpty())
        result.error = package.error();
    if (!result.ok()) {
        result.slides.clear();
        return result;
    }
    if (result.slides.isEmpty()) {
        DeckSlide blank;
        blank.id = newDeckId();
        result.slides.append(blank);
    }
    return result;
}

} // namespace deck

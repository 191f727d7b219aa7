#pragma once
// The parts of a presentation package: XML parts parsed once, relationships resolved inside
// the package, pictures as data URLs under a size cap.
#include "pptx_colour.h"
#include "pptx_import.h"

#include "suite/common/zip/xml_part.h"

#include <QHash>
#include <memory>

namespace deck::pptx {

struct Relationship
{
    QString type;   // the last segment of the relationship type: "image", "slideLayout"…
    QString target; // the part's name in the package; empty for outside targets
};
using Relationships = QHash<QString, Relationship>; // by Id

// The theme's typefaces for headings and body text ("+mj-lt", "+mn-lt").
struct ThemeFonts
{
    QString major;
    QString minor;
};

// EMU of the presentation's slide to units of the 960 × 540 frame.
struct SlideScale
{
    double perEmu = 960.0 / 9144000;
    double left = 0;
    double top = 0;

    static SlideScale fitting(double widthEmu, double heightEmu);
    double x(double emu) const { return emu * perEmu + left; }
    double y(double emu) const { return emu * perEmu + top; }
    double length(double emu) const { return emu * perEmu; }
    // Units of the frame per typographic point (12,700 EMU).
    double perPoint() const { return 12700 * perEmu; }
};

class Package
{
public:
    Package(const QByteArray &bytes, const PptxLimits &limits);

    // Empty while everything read so far could be read.
    const QString &error() const { return m_error; }
    const PptxLimits &limits() const { return m_limits; }
    // The parsed part, null when missing; a refused part sets error().
    const pugi::xml_document *xml(const QString &part);
    Relationships relationships(const QString &part);
    // The first relationship of that type, or empty.
    static QString targetOf(const Relationships &rels, QStringView type);

    // The slide parts in the order the presentation shows them.
    QStringList slideParts();
    const ThemeColours &theme() const { return m_theme; }
    const ThemeFonts &fonts() const { return m_fonts; }
    const SlideScale &scale() const { return m_scale; }
    // A data URL of a picture part, empty when it is missing, too large or not a picture.
    QString picture(const QString &part);

private:
    zipfile::Reader m_zip;
    PptxLimits m_limits;
    QString m_error;
    QHash<QString, std::shared_ptr<pugi::xml_document>> m_parts;
    QHash<QString, QString> m_pictures;
    ThemeColours m_theme;
    ThemeFonts m_fonts;
    SlideScale m_scale;
};

} // namespace deck::pptx

/*
 * Opens the zip container of a presentation and serves its parts by name. Construction parses the
 * presentation part, the slide scale and the theme; after that slideParts lists what to read,
 * relationships turns a part's ids into part names, and xml and picture fetch content and cache
 * it. The first refusal stays in m_error while later calls still return something, so callers
 * check error() between steps. Pointers from xml belong to the cache and last as long as the
 * package.
 */
#include "pptx_package.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace deck::pptx {

namespace {

const QString kPresentation = QStringLiteral("ppt/presentation.xml");

// The folder of a part, for targets written relative to it.
QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString relationshipsPart(const QString &part)
{
    // "ppt/slides/slide1.xml" gives "ppt/slides/_rels/slide1.xml.rels".
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(folderOf(part).size()) + QStringLiteral(".rels");
}

// A target inside the package, or empty for one that climbs out of it.
QString resolved(const QString &from, const QString &target)
{
    // From "ppt/slides/slide1.xml", "../media/a.png" becomes "ppt/media/a.png", while
    // "../../../a.png" cleans to "../a.png" and is refused below. The check has to follow
    // cleanPath, as the climbing may sit in the middle of the joined path.
    const QString joined = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folderOf(from) + target;
    const QString clean = QDir::cleanPath(joined);
    if (clean.isEmpty() || clean.startsWith(QLatin1String("..")) || clean.startsWith(QLatin1Char('/')))
        return {};
    return clean;
}

// Parts named prefix + digits + ".xml", by that number.
QStringList numbered(const QStringList &names, const QString &prefix)
{
    static const QRegularExpression digits(QStringLiteral("^(\\d+)\\.xml$"), QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<qint64, QString>> found;
    for (const QString &name : names) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QRegularExpressionMatch m = digits.match(QStringView(name).mid(prefix.size()));
        // Sorting by value puts slide10 after slide2, which sorting by name would not. Twelve
        // digits always fit a qint64, so a very long number cannot overflow; equal numbers fall
        // back to the name.
        if (m.hasMatch())
            found.append({m.captured(1).left(12).toLongLong(), name});
    }
    std::sort(found.begin(), found.end());
    QStringList parts;
    for (const auto &entry : found)
        parts.append(entry.second);
    return parts;
}

QString pictureType(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("image/gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral("image/bmp");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    if (bytes.startsWith("II*") || bytes.startsWith("MM\0*"))
        return QStringLiteral("image/tiff");
    return {};
}

} // namespace

SlideScale SlideScale::fitting(double widthEmu, double heightEmu)
{
    SlideScale s;
    // Written as a negation so that NaN also ends here and keeps the default scale.
    if (!(widthEmu > 0 && heightEmu > 0))
        return s;
    // The smaller ratio fits both sides. A 4:3 slide of 9144000 × 6858000 EMU is limited by its
    // height: 720 units wide and 540 high, so left is 120 and top is 0.
    s.perEmu = std::min(960 / widthEmu, 540 / heightEmu);
    s.left = (960 - widthEmu * s.perEmu) / 2;
    s.top = (540 - heightEmu * s.perEmu) / 2;
    return s;
}

Package::Package(const QByteArray &bytes, const PptxLimits &limits) : m_zip(bytes, limits.zip), m_limits(limits)
{
    if (!m_zip.ok()) {
        m_error = m_zip.refusal();
        return;
    }
    const pugi::xml_document *presentation = xml(kPresentation);
    if (!presentation) {
        // A refused part has already set its own reason; null without one means the part is
        // missing.
        if (m_error.isEmpty())
            m_error = QStringLiteral("it is not a presentation (it has no ppt/presentation.xml)");
        return;
    }
    const xml_node size = path(*presentation, {"presentation", "sldSz"});
    // The default is the 16:9 frame of ten inches; a real size of 4:3 or any other shape fits in it.
    m_scale = SlideScale::fitting(number(size, "cx", 9144000), number(size, "cy", 5143500));
    const QStringList themes = numbered(m_zip.names(), QStringLiteral("ppt/theme/theme"));
    if (!themes.isEmpty()) {
        // Loaded from the archive directly and not through xml(), which would record a refused
        // theme as an error and so fail the import.
        pugi::xml_document theme;
        // An unreadable theme only loses its colours.
        if (zipfile::loadXml(m_zip, themes.first(), theme).ok()) {
            m_theme = readThemeColours(theme);
            const xml_node fonts = path(theme, {"theme", "themeElements", "fontScheme"});
            m_fonts = {attr(path(fonts, {"majorFont", "latin"}), "typeface"), attr(path(fonts, {"minorFont", "latin"}), "typeface")};
        }
        else if (!m_zip.ok())
            m_error = m_zip.refusal();
    }
}

const pugi::xml_document *Package::xml(const QString &part)
{
    if (part.isEmpty())
        return nullptr;
    if (const auto hit = m_parts.constFind(part); hit != m_parts.cend())
        return hit->get();
    auto doc = std::make_shared<pugi::xml_document>();
    const zipfile::XmlPart read = zipfile::loadXml(m_zip, part, *doc);
    if (read.state == zipfile::XmlPart::State::Refused && m_error.isEmpty())
        m_error = read.why;
    if (!read.ok())
        doc.reset();
    // Null is stored as well, so a missing or refused part is not tried again. The document sits
    // behind a shared pointer, so its address holds when the hash grows.
    m_parts.insert(part, doc);
    return doc.get();
}

Relationships Package::relationships(const QString &part)
{
    Relationships rels;
    const pugi::xml_document *doc = xml(relationshipsPart(part));
    if (!doc)
        return rels;
    forChildren(child(*doc, "Relationships"), "Relationship", [&](const xml_node &rel) {
        const QString type = attr(rel, "Type");
        Relationship r;
        // With no slash lastIndexOf gives -1, and the whole string is kept.
        r.type = type.mid(type.lastIndexOf(QLatin1Char('/')) + 1);
        // Outside targets (web addresses, files beside the presentation) are never followed.
        if (attr(rel, "TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) != 0)
            r.target = resolved(part, attr(rel, "Target"));
        rels.insert(attr(rel, "Id"), r);
    });
    return rels;
}

QString Package::targetOf(const Relationships &rels, QStringView type)
{
    // An outside relationship keeps its type but has an empty target, so it is passed over here.
    for (const Relationship &r : rels)
        if (r.type == type && !r.target.isEmpty())
            return r.target;
    return {};
}

QStringList Package::slideParts()
{
    QStringList parts;
    if (const pugi::xml_document *presentation = xml(kPresentation)) {
        const Relationships rels = relationships(kPresentation);
        forChildren(path(*presentation, {"presentation", "sldIdLst"}), "sldId", [&](const xml_node &id) {
            const Relationship r = rels.value(relationshipId(id, "id"));
            // An entry counts when its part exists in the container, and a part listed twice is
            // read once, at its first place.
            if (r.type == QLatin1String("slide") && !r.target.isEmpty() && m_zip.contains(r.target) && !parts.contains(r.target))
                parts.append(r.target);
        });
    }
    // Without a usable list the slides' own numbers give the order.
    if (parts.isEmpty())
        parts = numbered(m_zip.names(), QStringLiteral("ppt/slides/slide"));
    if (parts.size() > m_limits.maxSlides && m_error.isEmpty())
        m_error = QStringLiteral("it holds %1 slides, more than %2").arg(parts.size()).arg(m_limits.maxSlides);
    return parts;
}

QString Package::picture(const QString &part)
{
    if (part.isEmpty())
        return {};
    if (const auto hit = m_pictures.constFind(part); hit != m_pictures.cend())
        return *hit;
    QString url;
    // A picture past its cap is left out; the rest of the slide stays.
    const std::optional<QByteArray> bytes = m_zip.readUpTo(part, m_limits.maxPictureBytes);
    if (bytes) {
        // The type comes from the leading bytes, not from the part's name; unknown bytes leave the
        // URL empty.
        const QString type = pictureType(*bytes);
        if (!type.isEmpty())
            url = QStringLiteral("data:%1;base64,%2").arg(type, QString::fromLatin1(bytes->toBase64()));
    }
    if (!m_zip.ok() && m_error.isEmpty())
        m_error = m_zip.refusal();
    // An empty result is cached too, so a picture used on many slides is read and encoded once at
    // most.
    m_pictures.insert(part, url);
    return url;
}

} // namespace deck::pptx

/*
 * Reads one part through the Reader and parses it into the caller's document.
 */
#include "xml_part.h"

namespace zipfile {

XmlPart loadXml(Reader &zip, const QString &name, pugi::xml_document &doc)
{
    const std::optional<QByteArray> bytes = zip.read(name);
    // A reader that is still ok means the part was just not found; otherwise its refusal is passed
    // on.
    if (!bytes)
        return zip.ok() ? XmlPart{} : XmlPart{XmlPart::State::Refused, zip.refusal()};
    // Searches the raw bytes before parsing, so a match inside a comment refuses the part too.
    if (bytes->contains("<!DOCTYPE") || bytes->contains("<!ENTITY"))
        return {XmlPart::State::Refused, QStringLiteral("its part %1 declares a document type").arg(name)};
    if (!doc.load_buffer(bytes->constData(), size_t(bytes->size()), pugi::parse_default & ~pugi::parse_doctype))
        return {XmlPart::State::Refused, QStringLiteral("its part %1 is not well-formed XML").arg(name)};
    return {XmlPart::State::Read, {}};
}

} // namespace zipfile

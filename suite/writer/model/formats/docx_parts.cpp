/*
 * Recognises pictures by their first bytes, reads pixel sizes straight from PNG, GIF and JPEG
 * headers without decoding the image, and builds the styles XML of a DOCX file. The size reader
 * relies on the type test to choose which header layout to follow.
 */
#include "docx_parts.h"

namespace writer::docx {
namespace {

// The caller must make sure that at + bytes stays within the array, and bytes may be at most 4 to
// fit the result. The bytes 01 02 give 1 * 256 + 2 = 258.
quint32 bigEndian(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | uchar(b.at(at + i));
    return v;
}

} // namespace

QString imageMime(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("image/gif");
    // RIFF is a container for other kinds of file too, so the form name at offset 8 decides. On
    // short input mid() returns fewer bytes and the comparison fails.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    if (bytes.startsWith("BM"))
        return QStringLiteral("image/bmp");
    return {};
}

// WebP and BMP are known to imageMime but not measured here, so they give an empty size, as do
// headers that are cut short.
QSize imageSize(const QByteArray &b)
{
    const QString mime = imageMime(b);
    // The width follows the 8-byte signature and the length and name of the first chunk, hence
    // offset 16, with the height at 20.
    if (mime == QLatin1String("image/png") && b.size() >= 24)
        return QSize(int(bigEndian(b, 16, 4)), int(bigEndian(b, 20, 4)));
    // GIF stores the low byte first: 40 01 in hex is 64 + 256 = 320.
    if (mime == QLatin1String("image/gif") && b.size() >= 10)
        return QSize(uchar(b[6]) | uchar(b[7]) << 8, uchar(b[8]) | uchar(b[9]) << 8);
    if (mime == QLatin1String("image/jpeg")) {
        // The first start-of-frame segment holds the size.
        qsizetype at = 2;
        // Starts after the two-byte start marker. The bound covers the furthest byte read below,
        // at + 8.
        while (at + 9 < b.size()) {
            if (uchar(b[at]) != 0xff)
                return {};
            const uchar marker = uchar(b[at + 1]);
            const quint32 length = bigEndian(b, at + 2, 2);
            // C4, C8 and CC lie within the range but are not frame headers. In a frame the height
            // comes before the width, so the width is read from the later offset.
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
                return QSize(int(bigEndian(b, at + 7, 2)), int(bigEndian(b, at + 5, 2)));
            // The length counts its own two bytes but not the marker's: a segment of length 16 at
            // offset 2 leads to offset 20.
            at += 2 + length;
        }
    }
    return {};
}

// Font sizes are in half-points and spacing in twentieths of a point: the default text is 11 pt
// with 8 pt after each paragraph. An automatic line value of 276 is 1.15 lines, as 240 is a single
// one.
QByteArray stylesPart()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:styles xmlns:w=\"";
    xml += docx::kWordNs;
    xml += "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\" w:cs=\"Calibri\"/>"
           "<w:sz w:val=\"22\"/><w:lang w:val=\"fr-FR\"/></w:rPr></w:rPrDefault>"
           "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"276\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/></w:style>";
    // Half-points for levels 1 to 6, from 16 pt down to 10 pt.
    static const int sizes[6] = {32, 26, 24, 22, 22, 20};
    for (int level = 1; level <= 6; ++level) {
        const QByteArray n = QByteArray::number(level);
        // Outline levels count from 0, so Heading1 gets 0. keepNext holds a heading on the same
        // page as the paragraph after it.
        xml += "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + n + "\"><w:name w:val=\"heading " + n
               + "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
                 "<w:pPr><w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\""
               + QByteArray::number(level - 1) + "\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"" + QByteArray::number(sizes[level - 1])
               + "\"/></w:rPr></w:style>";
    }
    // Code has no space after it, so successive code paragraphs close up into one block;
    // contextualSpacing does the same between list items of the same style. The table style shades
    // and bolds its first row.
    xml += "<w:style w:type=\"paragraph\" w:styleId=\"Quote\"><w:name w:val=\"Quote\"/><w:basedOn w:val=\"Normal\"/><w:qFormat/>"
           "<w:pPr><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"EFF6FF\"/><w:ind w:left=\"720\"/></w:pPr>"
           "<w:rPr><w:i/><w:color w:val=\"64748B\"/></w:rPr></w:style>"
           "<w:style w:type=\"paragraph\" w:styleId=\"Code\"><w:name w:val=\"Code\"/><w:basedOn w:val=\"Normal\"/>"
           "<w:pPr><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"F1F5F9\"/><w:spacing w:after=\"0\"/></w:pPr>"
           "<w:rPr><w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\" w:cs=\"Courier New\"/><w:sz w:val=\"18\"/></w:rPr></w:style>"
           "<w:style w:type=\"paragraph\" w:styleId=\"ListParagraph\"><w:name w:val=\"List Paragraph\"/><w:basedOn w:val=\"Normal\"/>"
           "<w:pPr><w:contextualSpacing/></w:pPr></w:style>"
           "<w:style w:type=\"paragraph\" w:styleId=\"Caption\"><w:name w:val=\"caption\"/><w:basedOn w:val=\"Normal\"/>"
           "<w:rPr><w:i/><w:sz w:val=\"18\"/></w:rPr></w:style>"
           "<w:style w:type=\"paragraph\" w:styleId=\"FootnoteText\"><w:name w:val=\"footnote text\"/><w:basedOn w:val=\"Normal\"/>"
           "<w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:rPr><w:sz w:val=\"20\"/></w:rPr></w:style>"
           "<w:style w:type=\"character\" w:styleId=\"FootnoteReference\"><w:name w:val=\"footnote reference\"/>"
           "<w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr></w:style>"
           "<w:style w:type=\"character\" w:styleId=\"Hyperlink\"><w:name w:val=\"Hyperlink\"/>"
           "<w:rPr><w:color w:val=\"2563EB\"/><w:u w:val=\"single\"/></w:rPr></w:style>"
           "<w:style w:type=\"character\" w:styleId=\"InlineCode\"><w:name w:val=\"Inline Code\"/>"
           "<w:rPr><w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\" w:cs=\"Courier New\"/>"
           "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"F1F5F9\"/></w:rPr></w:style>"
           "<w:style w:type=\"table\" w:styleId=\"TableGrid\"><w:name w:val=\"Table Grid\"/>"
           "<w:tblPr><w:tblCellMar><w:left w:w=\"108\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>"
           "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/></w:rPr><w:tcPr><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"F8FAFC\"/></w:tcPr>"
           "</w:tblStylePr></w:style>"
           "</w:styles>";
    return xml;
}

} // namespace writer::docx

/*
 * Converts cell formats between the suite's CellFormat records and the styles XML of an XLSX file,
 * in both directions. Reading gathers the fonts, fills, borders and number format codes into
 * lists, then resolves each cell style's ids against them. Writing goes through StyleTable:
 * styleFor turns a record into XML fragments, stores each distinct fragment once and returns the
 * index of the resulting cell style. stylesXml then joins the stored fragments, so it has to run
 * after the last styleFor call whose index is used in the file.
 */
#include "xlsx_styles.h"

#include <QJsonDocument>
#include <QStringList>
#include <pugixml.hpp>

#include <cmath>

namespace sheets::xlsx {
namespace {

// Points in a file, pixels in the suite (96 dpi).
constexpr double kPointsPerPixel = 0.75;
// Pixels of left padding for one indent level, used in both directions.
constexpr int kIndentPx = 16;

// Gives "#rrggbb" in lower case, or an empty string when there is no usable rgb value. A missing
// colour element ends up there too, since pugixml reads attributes of a null node as empty.
QString colourOf(const pugi::xml_node &node)
{
    // Only explicit colours: theme and indexed ones depend on the other program's palette.
    const QString rgb = QString::fromLatin1(node.attribute("rgb").value());
    // Eight digits are alpha first, and the alpha is dropped: "FF1A2B3C" becomes "#1a2b3c".
    if (rgb.size() == 8)
        return u'#' + rgb.mid(2).toLower();
    if (rgb.size() == 6)
        return u'#' + rgb.toLower();
    return {};
}

// Looks for a day or year letter outside quoted text and square brackets, so the d of "[Red]0" or
// of a quoted "day" does not count. A code with neither letter, such as "hh:mm", gives false.
bool isDateCode(const QString &code)
{
    bool quoted = false;
    int bracket = 0;
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            ++bracket;
        else if (!quoted && c == u']')
            bracket = std::max(0, bracket - 1);
        else if (!quoted && !bracket && (c == u'd' || c == u'D' || c == u'y' || c == u'Y'))
            return true;
    }
    return false;
}

// The tests run from the most specific kind to the least. "#,##0.00 €" also contains "#,##0", so
// currency must be tested before number. Ids below 164 are built in and are judged by number;
// custom ids need their code. An empty result means no kind applies.
QString numberFormatOf(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 164 && isDateCode(code)))
        return QStringLiteral("date");
    if (id == 9 || id == 10 || code.contains(u'%'))
        return QStringLiteral("percent");
    if ((id >= 5 && id <= 8) || (id >= 37 && id <= 44) || code.contains(u'€') || code.contains(u'$') || code.contains(u'£'))
        return QStringLiteral("currency");
    if (id == 3 || id == 4 || code.contains(QLatin1String("#,##0")))
        return QStringLiteral("number");
    return {};
}

// Builds a CSS-like border such as "2px solid #ff0000", the form borderSide parses when writing;
// empty when the side has no line.
QString borderOf(const pugi::xml_node &side)
{
    const std::string_view style = side.attribute("style").value();
    if (style.empty() || style == "none")
        return {};
    // The fallback for thin lines and for every style not named below. The exact "medium" is
    // tested before the prefix, so only its dashed variants, such as "mediumDashed", reach the
    // last branch.
    QString stroke = QStringLiteral("1px solid");
    if (style == "medium")
        stroke = QStringLiteral("2px solid");
    else if (style == "thick")
        stroke = QStringLiteral("3px solid");
    else if (style == "double")
        stroke = QStringLiteral("3px double");
    else if (style == "dotted")
        stroke = QStringLiteral("1px dotted");
    else if (style == "dashed" || style == "dashDot" || style == "dashDotDot")
        stroke = QStringLiteral("1px dashed");
    else if (style.starts_with("medium"))
        stroke = QStringLiteral("2px dashed");
    // A line whose colour is absent or not explicit is drawn black.
    const QString colour = colourOf(side.child("color"));
    return stroke + u' ' + (colour.isEmpty() ? QStringLiteral("#000000") : colour);
}

// A font as the file states it. An unset optional means the element was absent, which differs from
// an explicit false until readStyles merges the two.
struct Font
{
    std::optional<bool> bold, italic, underline, strike, superscript, subscript;
    std::optional<double> sizePt;
    QString name, colour;
};

Font readFont(const pugi::xml_node &node)
{
    Font f;
    // The element's presence alone switches the flag on: "<b/>" is true, "<b val="0"/>" is false
    // and no element is unset. "none" is the off value of underline.
    auto flag = [&](const char *name) -> std::optional<bool> {
        const pugi::xml_node child = node.child(name);
        if (!child)
            return std::nullopt;
        const std::string_view val = child.attribute("val").value();
        return !(val == "0" || val == "false" || val == "none");
    };
    f.bold = flag("b");
    f.italic = flag("i");
    f.underline = flag("u");
    f.strike = flag("strike");
    const std::string_view script = node.child("vertAlign").attribute("val").value();
    if (script == "superscript")
        f.superscript = true;
    else if (script == "subscript")
        f.subscript = true;
    if (const pugi::xml_attribute size = node.child("sz").attribute("val"))
        f.sizePt = size.as_double();
    f.name = QString::fromUtf8(node.child("name").attribute("val").value());
    f.colour = colourOf(node.child("color"));
    return f;
}

} // namespace

// Cells refer to styles by position, so the result has exactly one entry per xf, in file order.
// Absent sections simply give empty lists, because pugixml iterates over nothing on a null node.
std::vector<std::shared_ptr<const CellFormat>> readStyles(const pugi::xml_document &styles)
{
    const pugi::xml_node sheet = styles.child("styleSheet");
    QHash<int, QString> codes;
    for (const pugi::xml_node &fmt : sheet.child("numFmts").children("numFmt"))
        codes.insert(fmt.attribute("numFmtId").as_int(), QString::fromUtf8(fmt.attribute("formatCode").value()));
    std::vector<Font> fonts;
    for (const pugi::xml_node &font : sheet.child("fonts").children("font"))
        fonts.push_back(readFont(font));
    // Each fill adds an entry, even one that is not solid, because fillId counts all of them.
    // Skipping one would shift the colours of those after it.
    std::vector<QString> fills;
    for (const pugi::xml_node &fill : sheet.child("fills").children("fill")) {
        const pugi::xml_node pattern = fill.child("patternFill");
        fills.push_back(std::string_view(pattern.attribute("patternType").value()) == "solid" ? colourOf(pattern.child("fgColor"))
                                                                                            : QString());
    }
    // Top, right, bottom, left: the same order is relied on where the indexes 0 to 3 are copied
    // into the format.
    std::vector<std::array<QString, 4>> borders;
    for (const pugi::xml_node &border : sheet.child("borders").children("border"))
        borders.push_back({borderOf(border.child("top")), borderOf(border.child("right")), borderOf(border.child("bottom")),
                           borderOf(border.child("left"))});
    // The first font serves as the workbook's default. Sizes and names equal to it are left unset
    // below, so ordinary cells do not carry an explicit font.
    const Font base = fonts.empty() ? Font() : fonts.front();

    std::vector<std::shared_ptr<const CellFormat>> result;
    for (const pugi::xml_node &xf : sheet.child("cellXfs").children("xf")) {
        CellFormat f;
        const size_t fontId = xf.attribute("fontId").as_uint();
        if (fontId < fonts.size()) {
            const Font &font = fonts[fontId];
            // Turns an explicit false into unset, so a font that merely says "not bold" does not
            // make the format count as non-empty.
            auto on = [](const std::optional<bool> &v) { return v && *v ? v : std::nullopt; };
            f.bold = on(font.bold);
            f.italic = on(font.italic);
            f.underline = on(font.underline);
            f.strikethrough = on(font.strike);
            f.superscript = font.superscript;
            f.subscript = font.subscript;
            // Kept only when it differs from the default size and lies between 0 and 410 points,
            // both excluded. A 12 pt font over an 11 pt default becomes 12 / 0.75 = 16 pixels.
            if (font.sizePt && base.sizePt && std::abs(*font.sizePt - *base.sizePt) > 0.01 && *font.sizePt > 0 && *font.sizePt < 410)
                f.fontSize = std::round(*font.sizePt / kPointsPerPixel);
            if (!font.name.isEmpty() && font.name != base.name)
                f.fontFamily = font.name;
            // Black counts as the default text colour and is left unset.
            if (!font.colour.isEmpty() && font.colour != QLatin1String("#000000"))
                f.color = font.colour;
        }
        const size_t fillId = xf.attribute("fillId").as_uint();
        if (fillId < fills.size() && !fills[fillId].isEmpty())
            f.bgColor = fills[fillId];
        const size_t borderId = xf.attribute("borderId").as_uint();
        if (borderId < borders.size()) {
            f.borderTop = borders[borderId][0];
            f.borderRight = borders[borderId][1];
            f.borderBottom = borders[borderId][2];
            f.borderLeft = borders[borderId][3];
            for (QString *side : {&f.borderTop, &f.borderRight, &f.borderBottom, &f.borderLeft})
                if (side->isEmpty())
                    *side = QString();
        }
        const int numFmtId = xf.attribute("numFmtId").as_int();
        if (const QString kind = numberFormatOf(numFmtId, codes.value(numFmtId)); !kind.isEmpty())
            f.numberFormat = kind;
        if (const pugi::xml_node align = xf.child("alignment")) {
            const std::string_view horizontal = align.attribute("horizontal").value();
            if (horizontal == "left" || horizontal == "center" || horizontal == "right" || horizontal == "justify")
                f.align = QString::fromLatin1(horizontal.data(), qsizetype(horizontal.size()));
            if (align.attribute("wrapText").as_bool())
                f.wrap = true;
            const int rotation = align.attribute("textRotation").as_int();
            // The file stores downward angles as 90 plus the angle, so 135 becomes -45 and 180
            // becomes -90. Angles other than 45 and 90 degrees either way are then ignored.
            const int degrees = rotation > 90 && rotation <= 180 ? 90 - rotation : rotation;
            if (degrees == 45 || degrees == 90 || degrees == -45 || degrees == -90)
                f.rotate = degrees;
            // Capped at 96 pixels, which is reached at six levels.
            if (const int indent = align.attribute("indent").as_int(); indent > 0)
                f.paddingLeft = std::min(96, indent * kIndentPx);
        }
        // A style without any setting still takes its place in the list, as null, to keep the
        // indexes aligned.
        result.push_back(f.isEmpty() ? nullptr : std::make_shared<const CellFormat>(std::move(f)));
    }
    return result;
}

namespace {

// Writes opaque upper-case ARGB: "#1a2b3c" becomes "FF1A2B3C". Text that is not a hexadecimal
// number, a colour name for instance, becomes black. Padding restores the leading zeros that the
// number conversion loses.
QByteArray argb(const QString &css)
{
    bool ok = false;
    const uint value = QStringView(css).sliced(css.startsWith(u'#') ? 1 : 0).toUInt(&ok, 16);
    return "FF" + QByteArray::number(ok ? value & 0xffffff : 0, 16).rightJustified(6, '0').toUpper();
}

// The reverse of borderOf. The parts of the border text may come in any order, and those left out
// default to 1 pixel, solid and black. An empty text, "none" or a width of zero gives a bare
// element such as "<left/>".
QByteArray borderSide(const char *side, const QString &css)
{
    double width = 1;
    QString style = QStringLiteral("solid"), colour = QStringLiteral("#000000");
    for (const QString &part : css.split(u' ', Qt::SkipEmptyParts)) {
        if (part.endsWith(QLatin1String("px")))
            width = part.chopped(2).toDouble();
        else if (part.startsWith(u'#'))
            colour = part;
        else
            style = part;
    }
    const QByteArray open = QByteArray("<") + side;
    if (css.trimmed().isEmpty() || style == QLatin1String("none") || width <= 0)
        return open + "/>";
    // Width picks the kind of a solid line, then the style may replace it. "3px double" is first
    // "thick" and ends as "double"; "2px dashed" ends as "mediumDashed".
    QByteArray kind = width >= 3 ? "thick" : width >= 2 ? "medium" : "thin";
    if (style == QLatin1String("dashed"))
        kind = width >= 2 ? "mediumDashed" : "dashed";
    else if (style == QLatin1String("dotted"))
        kind = "dotted";
    else if (style == QLatin1String("double"))
        kind = "double";
    return open + " style=\"" + kind + "\"><color rgb=\"" + argb(colour) + "\"/></" + side + ">";
}

// The file holds one font name, not a fallback list: "'Open Sans', serif" gives Open Sans, without
// its quotes and ready for an XML attribute.
QByteArray firstFamily(const QString &stack)
{
    QString family = stack.section(u',', 0, 0).trimmed();
    if (family.size() > 1 && (family.startsWith(u'\'') || family.startsWith(u'"')))
        family = family.mid(1, family.size() - 2);
    return escaped(family);
}

// Font 0 of each written file. It must stay byte for byte what styleFor builds for a format
// without font settings; otherwise plain cells would get a second, identical font and an applyFont
// flag.
const QByteArray kDefaultFont = "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>";

} // namespace

// Works on UTF-8 bytes. The cast to uchar matters where char is signed: bytes of multi-byte
// characters would otherwise compare below 0x20 and be dropped. Apostrophes are not escaped, so
// attributes built with this need double quotes.
QByteArray escaped(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            if (uchar(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
    return out;
}

// Seeds the lists so that index 0 is the default in each of them. The format reserves the first
// two fills, none and gray125, so the first colour used gets fill 2. The border and xf entries
// match the text styleFor produces for an empty format, which therefore resolves to style 0.
StyleTable::StyleTable()
    : m_fonts{kDefaultFont}
    , m_fills{"<fill><patternFill patternType=\"none\"/></fill>", "<fill><patternFill patternType=\"gray125\"/></fill>"}
    , m_borders{"<border><left/><right/><top/><bottom/><diagonal/></border>"}
    , m_xfs{"<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"}
{
}

// Entries are only ever appended, so an index handed out earlier stays valid. The search compares
// whole XML fragments, so equal looks must be written with identical text.
int StyleTable::indexOf(QList<QByteArray> &list, const QByteArray &entry)
{
    const qsizetype at = list.indexOf(entry);
    if (at >= 0)
        return int(at);
    list.append(entry);
    return int(list.size() - 1);
}

// Looks up by address first, which avoids building JSON for a record seen before, then by content,
// so equal records share a style. As the address stands for the content, a record must stay alive
// and unchanged as long as the table is in use.
int StyleTable::styleFor(const CellFormat *format)
{
    if (!format)
        return 0;
    if (const auto found = m_byRecord.constFind(format); found != m_byRecord.cend())
        return *found;
    const QByteArray key = QJsonDocument(format->toJson()).toJson(QJsonDocument::Compact);
    if (const auto found = m_byContent.constFind(key); found != m_byContent.cend()) {
        m_byRecord.insert(format, *found);
        return *found;
    }
    const CellFormat &f = *format;
    QByteArray font = "<font>";
    if (f.bold.value_or(false))
        font += "<b/>";
    if (f.italic.value_or(false))
        font += "<i/>";
    if (f.strikethrough.value_or(false))
        font += "<strike/>";
    if (f.underline.value_or(false))
        font += "<u/>";
    // The two exclude each other in the file; superscript wins when both are set.
    if (f.superscript.value_or(false))
        font += "<vertAlign val=\"superscript\"/>";
    else if (f.subscript.value_or(false))
        font += "<vertAlign val=\"subscript\"/>";
    // Pixels back to points: 16 becomes 12. An unset, zero or negative size falls back to 11, as
    // in the default font.
    font += "<sz val=\"" + QByteArray::number(f.fontSize && *f.fontSize > 0 ? *f.fontSize * kPointsPerPixel : 11.0) + "\"/>";
    if (!f.color.isEmpty())
        font += "<color rgb=\"" + argb(f.color) + "\"/>";
    font += "<name val=\"" + (f.fontFamily.isEmpty() ? QByteArray("Calibri") : firstFamily(f.fontFamily)) + "\"/><family val=\"2\"/></font>";
    const int fontId = indexOf(m_fonts, font);
    const int fillId = f.bgColor.isEmpty() ? 0
                                           : indexOf(m_fills, "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + argb(f.bgColor)
                                                                  + "\"/><bgColor indexed=\"64\"/></patternFill></fill>");
    // Left, right, top, bottom is the order the file format prescribes, unlike the order used in
    // readStyles.
    const QByteArray border = "<border>" + borderSide("left", f.borderLeft) + borderSide("right", f.borderRight)
                              + borderSide("top", f.borderTop) + borderSide("bottom", f.borderBottom) + "<diagonal/></border>";
    const int borderId = indexOf(m_borders, border);
    int numFmtId = 0;
    // Held already escaped, since stylesXml puts it into an attribute as it is. Each code is one
    // that numberFormatOf maps back to the same kind.
    QByteArray code;
    if (f.numberFormat == QLatin1String("currency"))
        code = "#,##0.00 &quot;€&quot;";
    else if (f.numberFormat == QLatin1String("percent"))
        code = "0.00%";
    else if (f.numberFormat == QLatin1String("number"))
        code = "#,##0.###";
    else if (f.numberFormat == QLatin1String("date"))
        code = "dd/mm/yyyy";
    // Custom number formats start at id 164. stylesXml numbers the list from the same base, so the
    // two must change together.
    if (!code.isEmpty())
        numFmtId = 164 + indexOf(m_numFmts, code);
    QByteArray alignment;
    if (f.align == QLatin1String("left") || f.align == QLatin1String("center") || f.align == QLatin1String("right")
        || f.align == QLatin1String("justify"))
        alignment += " horizontal=\"" + f.align.toLatin1() + "\"";
    if (f.wrap.value_or(false))
        alignment += " wrapText=\"1\"";
    // Downward angles go back to the file's form: -45 is written as 90 + 45 = 135.
    if (f.rotate && (*f.rotate == 45 || *f.rotate == 90 || *f.rotate == -45 || *f.rotate == -90))
        alignment += " textRotation=\"" + QByteArray::number(*f.rotate > 0 ? int(*f.rotate) : 90 - int(*f.rotate)) + "\"";
    // Whole levels only, rounded to the nearest: 32 pixels give an indent of 2.
    if (f.paddingLeft && *f.paddingLeft > 0)
        alignment += " indent=\"" + QByteArray::number(std::lround(*f.paddingLeft / kIndentPx)) + "\"";
    QByteArray xf = "<xf numFmtId=\"" + QByteArray::number(numFmtId) + "\" fontId=\"" + QByteArray::number(fontId) + "\" fillId=\""
                    + QByteArray::number(fillId) + "\" borderId=\"" + QByteArray::number(borderId) + "\" xfId=\"0\"";
    if (numFmtId)
        xf += " applyNumberFormat=\"1\"";
    if (fontId)
        xf += " applyFont=\"1\"";
    if (fillId)
        xf += " applyFill=\"1\"";
    if (borderId)
        xf += " applyBorder=\"1\"";
    xf += alignment.isEmpty() ? QByteArray("/>") : " applyAlignment=\"1\"><alignment" + alignment + "/></xf>";
    // Records with different JSON can still produce the same xf, for instance when one holds an
    // explicit false; they then share its index.
    const int style = indexOf(m_xfs, xf);
    m_byContent.insert(key, style);
    m_byRecord.insert(format, style);
    return style;
}

// The sections follow the order the file format requires. dxfs is inserted as given, so it must be
// a complete element or empty.
QByteArray StyleTable::stylesXml(const QByteArray &dxfs) const
{
    auto list = [](const char *name, const QList<QByteArray> &items) {
        return QByteArray("<") + name + " count=\"" + QByteArray::number(items.size()) + "\">" + items.join() + "</" + name + ">";
    };
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // Left out altogether when no custom format was used, rather than written with a count of 0.
    if (!m_numFmts.isEmpty()) {
        QList<QByteArray> formats;
        for (qsizetype i = 0; i < m_numFmts.size(); ++i)
            formats.append("<numFmt numFmtId=\"" + QByteArray::number(164 + i) + "\" formatCode=\"" + m_numFmts[i] + "\"/>");
        out += list("numFmts", formats);
    }
    out += list("fonts", m_fonts) + list("fills", m_fills) + list("borders", m_borders);
    // The single base style that xfId="0" refers to in each cell style and in the "Normal" entry
    // below.
    out += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    out += list("cellXfs", m_xfs);
    out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>" + dxfs + "</styleSheet>";
    return out;
}

} // namespace sheets::xlsx

#include "xlsx_styles.h"

#include <QJsonDocument>
#include <QStringList>
#include <pugixml.hpp>
#include <xlsxwriter.h>

#include <cmath>

namespace sheets::xlsx {
namespace {

// Points in a file, pixels in the suite (96 dpi).
constexpr double kPointsPerPixel = 0.75;
constexpr int kIndentPx = 16;

QString colourOf(const pugi::xml_node &node)
{
    // Only explicit colours: theme and indexed ones depend on the other program's palette.
    const QString rgb = QString::fromLatin1(node.attribute("rgb").value());
    if (rgb.size() == 8)
        return u'#' + rgb.mid(2).toLower();
    if (rgb.size() == 6)
        return u'#' + rgb.toLower();
    return {};
}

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

QString borderOf(const pugi::xml_node &side)
{
    const std::string_view style = side.attribute("style").value();
    if (style.empty() || style == "none")
        return {};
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
    const QString colour = colourOf(side.child("color"));
    return stroke + u' ' + (colour.isEmpty() ? QStringLiteral("#000000") : colour);
}

struct Font
{
    std::optional<bool> bold, italic, underline, strike, superscript, subscript;
    std::optional<double> sizePt;
    QString name, colour;
};

Font readFont(const pugi::xml_node &node)
{
    Font f;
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

std::vector<std::shared_ptr<const CellFormat>> readStyles(const pugi::xml_document &styles)
{
    const pugi::xml_node sheet = styles.child("styleSheet");
    QHash<int, QString> codes;
    for (const pugi::xml_node &fmt : sheet.child("numFmts").children("numFmt"))
        codes.insert(fmt.attribute("numFmtId").as_int(), QString::fromUtf8(fmt.attribute("formatCode").value()));
    std::vector<Font> fonts;
    for (const pugi::xml_node &font : sheet.child("fonts").children("font"))
        fonts.push_back(readFont(font));
    std::vector<QString> fills;
    for (const pugi::xml_node &fill : sheet.child("fills").children("fill")) {
        const pugi::xml_node pattern = fill.child("patternFill");
        fills.push_back(std::string_view(pattern.attribute("patternType").value()) == "solid" ? colourOf(pattern.child("fgColor"))
                                                                                            : QString());
    }
    std::vector<std::array<QString, 4>> borders;
    for (const pugi::xml_node &border : sheet.child("borders").children("border"))
        borders.push_back({borderOf(border.child("top")), borderOf(border.child("right")), borderOf(border.child("bottom")),
                           borderOf(border.child("left"))});
    const Font base = fonts.empty() ? Font() : fonts.front();

    std::vector<std::shared_ptr<const CellFormat>> result;
    for (const pugi::xml_node &xf : sheet.child("cellXfs").children("xf")) {
        CellFormat f;
        const size_t fontId = xf.attribute("fontId").as_uint();
        if (fontId < fonts.size()) {
            const Font &font = fonts[fontId];
            auto on = [](const std::optional<bool> &v) { return v && *v ? v : std::nullopt; };
            f.bold = on(font.bold);
            f.italic = on(font.italic);
            f.underline = on(font.underline);
            f.strikethrough = on(font.strike);
            f.superscript = font.superscript;
            f.subscript = font.subscript;
            if (font.sizePt && base.sizePt && std::abs(*font.sizePt - *base.sizePt) > 0.01 && *font.sizePt > 0 && *font.sizePt < 410)
                f.fontSize = std::round(*font.sizePt / kPointsPerPixel);
            if (!font.name.isEmpty() && font.name != base.name)
                f.fontFamily = font.name;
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
            const int degrees = rotation > 90 && rotation <= 180 ? 90 - rotation : rotation;
            if (degrees == 45 || degrees == 90 || degrees == -45 || degrees == -90)
                f.rotate = degrees;
            if (const int indent = align.attribute("indent").as_int(); indent > 0)
                f.paddingLeft = std::min(96, indent * kIndentPx);
        }
        result.push_back(f.isEmpty() ? nullptr : std::make_shared<const CellFormat>(std::move(f)));
    }
    return result;
}

namespace {

lxw_color_t colourValue(const QString &css)
{
    bool ok = false;
    const uint value = QStringView(css).sliced(css.startsWith(u'#') ? 1 : 0).toUInt(&ok, 16);
    return ok ? lxw_color_t(value & 0xffffff) : lxw_color_t(LXW_COLOR_BLACK);
}

struct Stroke
{
    uint8_t style = LXW_BORDER_NONE;
    lxw_color_t colour = LXW_COLOR_BLACK;
};

Stroke strokeOf(const QString &css)
{
    Stroke s;
    double width = 1;
    QString style = QStringLiteral("solid");
    for (const QString &part : css.split(u' ', Qt::SkipEmptyParts)) {
        if (part.endsWith(QLatin1String("px")))
            width = part.chopped(2).toDouble();
        else if (part.startsWith(u'#'))
            s.colour = colourValue(part);
        else
            style = part;
    }
    if (style == QLatin1String("none") || css.trimmed().isEmpty() || width <= 0)
        return s;
    if (style == QLatin1String("dashed"))
        s.style = width >= 2 ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    else if (style == QLatin1String("dotted"))
        s.style = LXW_BORDER_DOTTED;
    else if (style == QLatin1String("double"))
        s.style = LXW_BORDER_DOUBLE;
    else
        s.style = width >= 3 ? LXW_BORDER_THICK : width >= 2 ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN;
    return s;
}

QByteArray firstFamily(const QString &stack)
{
    QString family = stack.section(u',', 0, 0).trimmed();
    if (family.size() > 1 && (family.startsWith(u'\'') || family.startsWith(u'"')))
        family = family.mid(1, family.size() - 2);
    return family.toUtf8();
}

} // namespace

lxw_format *FormatTable::formatFor(const CellFormat *format)
{
    if (!format)
        return nullptr;
    if (const auto found = m_byRecord.constFind(format); found != m_byRecord.cend())
        return *found;
    const QByteArray key = QJsonDocument(format->toJson()).toJson(QJsonDocument::Compact);
    if (const auto found = m_byContent.constFind(key); found != m_byContent.cend()) {
        m_byRecord.insert(format, *found);
        return *found;
    }
    lxw_format *out = workbook_add_format(m_workbook);
    const CellFormat &f = *format;
    if (f.bold.value_or(false))
        format_set_bold(out);
    if (f.italic.value_or(false))
        format_set_italic(out);
    if (f.underline.value_or(false))
        format_set_underline(out, LXW_UNDERLINE_SINGLE);
    if (f.strikethrough.value_or(false))
        format_set_font_strikeout(out);
    if (f.superscript.value_or(false))
        format_set_font_script(out, LXW_FONT_SUPERSCRIPT);
    else if (f.subscript.value_or(false))
        format_set_font_script(out, LXW_FONT_SUBSCRIPT);
    if (f.fontSize && *f.fontSize > 0)
        format_set_font_size(out, *f.fontSize * kPointsPerPixel);
    if (!f.fontFamily.isEmpty())
        format_set_font_name(out, firstFamily(f.fontFamily).constData());
    if (!f.color.isEmpty())
        format_set_font_color(out, colourValue(f.color));
    if (!f.bgColor.isEmpty()) {
        format_set_pattern(out, LXW_PATTERN_SOLID);
        format_set_bg_color(out, colourValue(f.bgColor));
    }
    if (f.align == QLatin1String("left"))
        format_set_align(out, LXW_ALIGN_LEFT);
    else if (f.align == QLatin1String("center"))
        format_set_align(out, LXW_ALIGN_CENTER);
    else if (f.align == QLatin1String("right"))
        format_set_align(out, LXW_ALIGN_RIGHT);
    else if (f.align == QLatin1String("justify"))
        format_set_align(out, LXW_ALIGN_JUSTIFY);
    if (f.wrap.value_or(false))
        format_set_text_wrap(out);
    if (f.rotate && (*f.rotate == 45 || *f.rotate == 90 || *f.rotate == -45 || *f.rotate == -90))
        format_set_rotation(out, int16_t(*f.rotate));
    if (f.paddingLeft && *f.paddingLeft > 0)
        format_set_indent(out, uint8_t(std::lround(*f.paddingLeft / kIndentPx)));
    if (f.numberFormat == QLatin1String("currency"))
        format_set_num_format(out, "#,##0.00 \"€\"");
    else if (f.numberFormat == QLatin1String("percent"))
        format_set_num_format(out, "0.00%");
    else if (f.numberFormat == QLatin1String("number"))
        format_set_num_format(out, "#,##0.###");
    else if (f.numberFormat == QLatin1String("date"))
        format_set_num_format(out, "dd/mm/yyyy");
    const Stroke top = strokeOf(f.borderTop), right = strokeOf(f.borderRight), bottom = strokeOf(f.borderBottom),
                 left = strokeOf(f.borderLeft);
    if (top.style) {
        format_set_top(out, top.style);
        format_set_top_color(out, top.colour);
    }
    if (right.style) {
        format_set_right(out, right.style);
        format_set_right_color(out, right.colour);
    }
    if (bottom.style) {
        format_set_bottom(out, bottom.style);
        format_set_bottom_color(out, bottom.colour);
    }
    if (left.style) {
        format_set_left(out, left.style);
        format_set_left_color(out, left.colour);
    }
    m_byContent.insert(key, out);
    m_byRecord.insert(format, out);
    return out;
}

} // namespace sheets::xlsx

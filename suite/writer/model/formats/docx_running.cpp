/*
 * Builds the XML of a header or footer line and of the footnotes as plain strings, and reads a
 * header or footer back from a parsed tree. On the way out, "{{page}}" turns into PAGE and
 * NUMPAGES fields. On the way back, collect() walks the nodes and leaves character 1 or 2 where
 * such a field stood and 3 where its stored result begins; runningText() then folds these markers
 * into "{{page}}" again. Both directions must agree on the wording "Page n / m".
 */
#include "docx_running.h"
#include "docx_parts.h"

#include <pugixml.hpp>

#include <string_view>

namespace writer::docx {
namespace {

QByteArray escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

QByteArray textRun(const QString &text)
{
    // Empty text gives no run at all. The preserve attribute keeps edge spaces, as in " / ", which
    // readers may otherwise trim.
    return text.isEmpty() ? QByteArray() : "<w:r><w:t xml:space=\"preserve\">" + escaped(text) + "</w:t></w:r>";
}

// Both arguments go into the XML unescaped, so they must be plain literals. The second is what
// shows until the reading program updates the field.
QByteArray field(const char *instruction, const char *shown)
{
    return QByteArray("<w:fldSimple w:instr=\" ") + instruction + " \"><w:r><w:t>" + shown + "</w:t></w:r></w:fldSimple>";
}

std::string_view localName(const char *name)
{
    const std::string_view full(name);
    const size_t colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// The text of a paragraph with page fields as markers.
void collect(const pugi::xml_node &node, QString &out)
{
    for (pugi::xml_node part : node.children()) {
        const std::string_view name = localName(part.name());
        if (name == "t") {
            out += QString::fromUtf8(part.text().get());
        } else if (name == "tab") {
            out += QLatin1Char('\t');
        } else if (name == "fldSimple") {
            // Only the first word counts, so a field with switches such as " PAGE \* MERGEFORMAT "
            // still gives PAGE.
            const QString instruction = QString::fromUtf8(part.attribute("w:instr").value()).trimmed().section(u' ', 0, 0);
            if (instruction == QLatin1String("PAGE"))
                out += QChar(1);
            else if (instruction == QLatin1String("NUMPAGES"))
                out += QChar(2);
            else
                collect(part, out);
        } else if (name == "instrText") {
            const QString instruction = QString::fromUtf8(part.text().get()).trimmed().section(u' ', 0, 0);
            if (instruction == QLatin1String("PAGE"))
                out += QChar(1);
            else if (instruction == QLatin1String("NUMPAGES"))
                out += QChar(2);
        } else if (name == "fldChar") {
            // What a complex field shows until "end" is its last result: skipped for the page fields.
            const std::string_view type = part.attribute("w:fldCharType").value();
            // For a PAGE field the text ends in 1, then 1 3 at "separate", then 1 3 7 with the
            // stored result, and "end" cuts it back to 1. Other fields set no 3, so their result
            // stays as text.
            if (type == "separate" && !out.isEmpty() && (out.back() == QChar(1) || out.back() == QChar(2)))
                out += QChar(3);
            else if (type == "end" && out.contains(QChar(3)))
                out.truncate(out.lastIndexOf(QChar(3)));
        } else if (name != "rPr" && name != "pPr") {
            collect(part, out);
        }
    }
}

} // namespace

QByteArray runningPart(const char *rootName, const QString &text)
{
    QByteArray line;
    const qsizetype at = text.indexOf(QLatin1String("{{page}}"));
    if (at < 0) {
        line = textRun(text);
    } else {
        line = textRun(text.left(at) + QStringLiteral("Page ")) + field("PAGE", "1") + textRun(QStringLiteral(" / "))
               + field("NUMPAGES", "1") + textRun(text.mid(at + 8));
    }
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:") + rootName + " xmlns:w=\"" + kWordNs
           + "\"><w:p>" + line + "</w:p></w:" + rootName + ">";
}

QString runningText(const pugi::xml_node &root)
{
    QStringList lines;
    for (pugi::xml_node p : root.children())
        if (localName(p.name()) == "p") {
            QString line;
            collect(p, line);
            line.remove(QChar(3));
            // The whole phrase must go first: were the lone marker replaced before it, "Page " and
            // the slash would come back as text and be doubled on the next save.
            line.replace(QStringLiteral("Page \x01 / \x02"), QStringLiteral("{{page}}"));
            line.replace(QChar(1), QStringLiteral("{{page}}"));
            line.remove(QChar(2));
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
    return lines.join(QLatin1Char(' '));
}

QByteArray footnotesPart(const QList<FootnoteEntry> &notes)
{
    QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:footnotes xmlns:w=\"") + kWordNs
                     + "\"><w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
                       "<w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>";
    // Ids start at 1 because the separators hold -1 and 0. DocxWriter numbers its references by
    // the same list order.
    for (qsizetype i = 0; i < notes.size(); ++i)
        xml += "<w:footnote w:id=\"" + QByteArray::number(i + 1) + "\"><w:p><w:pPr><w:pStyle w:val=\"FootnoteText\"/></w:pPr>"
               "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteRef/></w:r>"
               + textRun(QLatin1Char(' ') + notes[i].text) + "</w:p></w:footnote>";
    xml += "</w:footnotes>";
    return xml;
}

} // namespace writer::docx

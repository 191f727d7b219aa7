/*
 * Turns a rich-text document into an HTML string. documentHtml() walks the blocks in order and
 * hands ordinary ones to blockHtml() and tables to tableHtml(), while list entries are written in
 * the walk itself; all three paths use runs() for the character formatting. The walk carries two
 * pieces of state, the list still open and the last table written, which decide when list tags
 * open or close and when a table's blocks are skipped. The document itself is not changed.
 */
#include "body_html.h"

#include "suite/common/richtext/editor/text_properties.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace mail {
namespace {

// Pixel sizes back to the classic HTML sizes 1–7.
int htmlSize(qreal pixels)
{
    static constexpr int sizes[] = {10, 13, 16, 18, 24, 32, 48};
    int best = 3;
    for (int i = 0; i < 7; ++i)
        if (std::abs(sizes[i] - pixels) < std::abs(sizes[best - 1] - pixels))
            best = i + 1;
    return best;
}

// Renders the text fragments of one block, without the block's own tag. With heading set, bold and
// font size are left out, since the heading tag already implies them.
QString runs(const QTextBlock &block, bool heading)
{
    QString out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat f = fragment.charFormat();
        // Escaping comes first; done after the replacements below, it would turn the inserted <br>
        // and &nbsp; into visible text.
        QString text = fragment.text().toHtmlEscaped();
        text.replace(QChar::LineSeparator, QLatin1String("<br>"));
        text.replace(QChar(0x00A0), QLatin1String("&nbsp;"));
        QStringList open, close;
        // Opening tags are appended and closing tags prepended, so the pairs nest: bold italic "x"
        // becomes <b><i>x</i></b>.
        auto wrap = [&](const QString &tag, const QString &attributes = {}) {
            open.append(u'<' + tag + attributes + u'>');
            close.prepend(QStringLiteral("</") + tag + u'>');
        };
        if (f.isAnchor() && !f.anchorHref().isEmpty())
            wrap(QStringLiteral("a"), QStringLiteral(" href=\"%1\"").arg(f.anchorHref().toHtmlEscaped()));
        if (!heading && f.fontWeight() >= QFont::Bold)
            wrap(QStringLiteral("b"));
        if (f.fontItalic())
            wrap(QStringLiteral("i"));
        // Links are skipped because browsers underline them anyway.
        if (f.fontUnderline() && !f.isAnchor())
            wrap(QStringLiteral("u"));
        if (f.fontStrikeOut())
            wrap(QStringLiteral("s"));
        QString font;
        if (!f.fontFamilies().toStringList().isEmpty())
            font += QStringLiteral(" face=\"%1\"").arg(f.fontFamilies().toStringList().first().toHtmlEscaped());
        // Size 3 is the HTML default, so 16 pixels adds no size attribute.
        if (!heading && f.hasProperty(QTextFormat::FontPixelSize) && htmlSize(f.intProperty(QTextFormat::FontPixelSize)) != 3)
            font += QStringLiteral(" size=\"%1\"").arg(htmlSize(f.intProperty(QTextFormat::FontPixelSize)));
        if (!font.isEmpty())
            wrap(QStringLiteral("font"), font);
        out += open.join(QString()) + text + close.join(QString());
    }
    return out;
}

QString blockAttributes(const QTextBlockFormat &f)
{
    QString attributes;
    // Left alignment writes nothing, being the default. Right alignment is left out for
    // right-to-left blocks, where dir="rtl" already puts the text on that side. dir="ltr" is
    // written just where the block sets its direction explicitly.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        attributes += QStringLiteral(" align=\"center\"");
    else if (a & Qt::AlignJustify)
        attributes += QStringLiteral(" align=\"justify\"");
    else if ((a & Qt::AlignRight) && f.layoutDirection() != Qt::RightToLeft)
        attributes += QStringLiteral(" align=\"right\"");
    if (f.layoutDirection() == Qt::RightToLeft)
        attributes += QStringLiteral(" dir=\"rtl\"");
    else if (f.hasProperty(QTextFormat::LayoutDirection) && f.layoutDirection() == Qt::LeftToRight)
        attributes += QStringLiteral(" dir=\"ltr\"");
    return attributes;
}

QString blockHtml(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    const int heading = f.headingLevel();
    const QString tag = heading >= 1 && heading <= 6 ? QStringLiteral("h%1").arg(heading) : QStringLiteral("p");
    QString content = runs(block, heading > 0);
    // Browsers collapse an empty paragraph, so a line break keeps the blank line visible.
    if (content.isEmpty())
        content = QStringLiteral("<br>");
    QString html = u'<' + tag + blockAttributes(f) + u'>' + content + QStringLiteral("</") + tag + u'>';
    // Indents as nested quotations, the one indent the sanitised HTML keeps.
    for (int i = 0; i < f.indent(); ++i)
        html = QStringLiteral("<blockquote>") + html + QStringLiteral("</blockquote>");
    return html;
}

QString tableHtml(QTextTable *table)
{
    QString html = QStringLiteral("<br><table width=\"100%\" border=\"1\" cellpadding=\"6\" cellspacing=\"0\">");
    for (int r = 0; r < table->rows(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            QString content;
            // A cell's iterator also visits child frames, for which currentBlock() is invalid;
            // those are passed over.
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                if (it.currentBlock().isValid())
                    content += runs(it.currentBlock(), false);
            html += QStringLiteral("<td>") + (content.isEmpty() ? QStringLiteral("&nbsp;") : content) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table><br>");
}

} // namespace

QString documentHtml(const QTextDocument &document)
{
    QString html;
    QTextList *openList = nullptr;
    QTextTable *doneTable = nullptr;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor at(block);
        if (QTextTable *table = at.currentTable()) {
            // The first block met inside a table writes the whole table, so its remaining blocks
            // are skipped. An open list has to be closed first, or the table would land inside it.
            if (table != doneTable) {
                if (openList) {
                    html += openList->format().style() == QTextListFormat::ListDecimal ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
                    openList = nullptr;
                }
                html += tableHtml(table);
                doneTable = table;
            }
            continue;
        }
        // Filler the editor keeps around tables is no part of the text.
        if (block.blockFormat().property(richtext::props::BlockType).toString() == richtext::props::gapType())
            continue;
        QTextList *list = block.textList();
        // Comparing list objects rather than styles keeps two neighbouring lists of the same kind
        // apart. A plain block has a null list, which closes the one open before it.
        if (list != openList) {
            if (openList)
                html += openList->format().style() == QTextListFormat::ListDecimal ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
            if (list)
                html += list->format().style() == QTextListFormat::ListDecimal ? QStringLiteral("<ol>") : QStringLiteral("<ul>");
            openList = list;
        }
        if (list) {
            QString content = runs(block, false);
            html += QStringLiteral("<li") + blockAttributes(block.blockFormat()) + u'>' + content + QStringLiteral("</li>");
        } else {
            html += blockHtml(block);
        }
    }
    // A document ending in a list has no following block to close it.
    if (openList)
        html += openList->format().style() == QTextListFormat::ListDecimal ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
    return html;
}

} // namespace mail

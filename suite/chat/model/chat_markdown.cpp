/*
 * Turns an answer's text into a list of Rich and Code blocks in one pass over its lines. Lines
 * outside fences gather as HTML in one running string, which a fence or the end of the answer
 * turns into a Rich block. List items share an open list until another kind of line ends it. The
 * text placed between the block tags goes through chatInlineHtml, which escapes it.
 */
#include "chat_markdown.h"

#include <QRegularExpression>

namespace chat {

namespace {

bool isFence(const QString &line) { return line.trimmed().startsWith(QLatin1String("```")); }

// The text after a "1. " marker, or null.
QString numberedItem(const QString &line)
{
    // The marker needs a space after the dot, so "1.5 km" stays text; "1. " alone gives an empty
    // but non-null string, which still counts as an item.
    static const QRegularExpression marker(QStringLiteral("^\\s*\\d+\\. "));
    const QRegularExpressionMatch match = marker.match(line);
    return match.hasMatch() ? line.mid(match.capturedLength()) : QString();
}

} // namespace

QString chatInlineHtml(const QString &line, const ChatInk &ink)
{
    QString html;
    qsizetype i = 0;
    while (i < line.size()) {
        struct Form
        {
            QLatin1StringView mark;
            const char *open;
            const char *close;
        };
        const QString codeOpen = QStringLiteral("<code style=\"background-color:%1;\">&nbsp;").arg(ink.inlineCodeBackground);
        // The double star must be tried before the single one, or bold would never be recognised.
        const Form forms[] = {{QLatin1StringView("**"), "<b>", "</b>"},
                              {QLatin1StringView("*"), "<i>", "</i>"},
                              {QLatin1StringView("`"), nullptr, "&nbsp;</code>"}};
        bool matched = false;
        for (const Form &form : forms) {
            if (!QStringView(line).sliced(i).startsWith(form.mark))
                continue;
            const qsizetype start = i + form.mark.size();
            // Example: "**a*" has no closing double star, so its first star is printed and the
            // scan goes on from the second, giving a star and then an italic a.
            const qsizetype end = line.indexOf(form.mark, start);
            if (end <= start)
                break; // not closed (or empty): the mark is text
            html += form.open ? QString::fromLatin1(form.open) : codeOpen;
            html += line.mid(start, end - start).toHtmlEscaped();
            html += QLatin1String(form.close);
            i = end + form.mark.size();
            matched = true;
            break;
        }
        if (!matched) {
            html += QString(line[i]).toHtmlEscaped();
            ++i;
        }
    }
    return html;
}

QList<ChatBlock> chatBlocks(const QString &answer, const ChatInk &ink)
{
    QList<ChatBlock> blocks;
    QString rich;
    QString openList; // "ul", "ol" or empty
    const auto closeList = [&] {
        if (!openList.isEmpty())
            rich += QStringLiteral("</%1>").arg(openList);
        openList.clear();
    };
    // The list is closed first so that each Rich block holds balanced tags; with nothing gathered
    // no block is added.
    const auto flushRich = [&] {
        closeList();
        if (!rich.isEmpty())
            blocks.append({ChatBlock::Rich, rich, {}, {}});
        rich.clear();
    };
    const auto item = [&](const QString &kind, const QString &text) {
        if (openList != kind) {
            closeList();
            rich += QStringLiteral("<%1 style=\"margin-top:2px;margin-bottom:2px;\">").arg(kind);
            openList = kind;
        }
        rich += QStringLiteral("<li>") + chatInlineHtml(text, ink) + QStringLiteral("</li>");
    };

    const QStringList lines = answer.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (isFence(line)) {
            flushRich();
            ChatBlock code{ChatBlock::Code, {}, line.trimmed().mid(3).trimmed(), {}};
            QStringList body;
            // Stops on the closing fence, which the outer loop then steps over. A fence not closed
            // yet, as in a half-streamed answer, takes all the remaining lines.
            while (++i < lines.size() && !isFence(lines[i]))
                body.append(lines[i]);
            code.code = body.join(QLatin1Char('\n'));
            blocks.append(code);
            continue;
        }
        // Indentation is kept here, so an indented "- " is a plain paragraph while an indented "1.
        // " is still an item.
        const QString left = line.trimmed().isEmpty() ? QString() : line;
        if (left.startsWith(QLatin1String("- ")) || left.startsWith(QLatin1String("* "))) {
            item(QStringLiteral("ul"), left.mid(2));
            continue;
        }
        if (const QString text = numberedItem(left); !text.isNull()) {
            item(QStringLiteral("ol"), text);
            continue;
        }
        closeList();
        if (left.isEmpty())
            rich += QStringLiteral("<p style=\"margin:0;font-size:5px;\">&nbsp;</p>");
        else if (left.startsWith(QLatin1String("## ")))
            rich += QStringLiteral("<h3 style=\"margin-top:6px;margin-bottom:2px;\">") + chatInlineHtml(left.mid(3), ink) + QStringLiteral("</h3>");
        else if (left.startsWith(QLatin1String("# ")))
            rich += QStringLiteral("<h2 style=\"margin-top:8px;margin-bottom:4px;\">") + chatInlineHtml(left.mid(2), ink) + QStringLiteral("</h2>");
        else
            rich += QStringLiteral("<p style=\"margin:0;\">") + chatInlineHtml(left, ink) + QStringLiteral("</p>");
    }
    flushRich();
    return blocks;
}

} // namespace chat

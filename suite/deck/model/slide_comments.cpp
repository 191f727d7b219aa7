/*
 * Edits the optional comment list held in a slide and turns timestamps into short ages. Listing
 * and counting filter on slideId, whereas replying, resolving and removing look a comment up by
 * its own id alone. Adding and replying take the time as a parameter instead of reading a clock,
 * and the editing functions return whether they changed anything.
 */
#include "slide_comments.h"

#include "deck_factories.h"
#include "suite/common/relative_time.h"

#include <QDateTime>
#include <QLocale>

namespace deck {

namespace commentops {

namespace {

// Returns a pointer into the slide's own list, so edits through it land in the slide; it must not
// be kept across an append or a removal.
SlideComment *find(DeckSlide &slide, const QString &id)
{
    if (!slide.comments)
        return nullptr;
    for (SlideComment &c : *slide.comments)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace

QList<SlideComment> commentsOf(const DeckSlide &slide)
{
    QList<SlideComment> out;
    if (slide.comments)
        for (const SlideComment &c : *slide.comments)
            if (c.slideId == slide.id)
                out.append(c);
    return out;
}

int openCount(const DeckSlide &slide)
{
    int open = 0;
    // Counting through commentsOf keeps the number in line with the comments that are listed.
    for (const SlideComment &c : commentsOf(slide))
        open += c.resolved ? 0 : 1;
    return open;
}

int openCount(const DeckContent &content)
{
    int open = 0;
    for (const DeckSlide &slide : content.slides)
        open += openCount(slide);
    return open;
}

bool add(DeckSlide &slide, const QString &text, qint64 nowMs)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    SlideComment comment;
    comment.id = newDeckId();
    comment.slideId = slide.id;
    comment.text = trimmed;
    comment.date = nowMs;
    // The list is created with the first comment, so a slide that never had one keeps the optional
    // unset.
    if (!slide.comments)
        slide.comments = QList<SlideComment>{};
    slide.comments->append(comment);
    return true;
}

bool reply(DeckSlide &slide, const QString &commentId, const QString &text, qint64 nowMs)
{
    SlideComment *comment = find(slide, commentId);
    const QString trimmed = text.trimmed();
    if (!comment || trimmed.isEmpty())
        return false;
    CommentReply answer;
    answer.id = newDeckId();
    answer.text = trimmed;
    answer.date = nowMs;
    comment->replies.append(answer);
    return true;
}

bool toggleResolved(DeckSlide &slide, const QString &commentId)
{
    SlideComment *comment = find(slide, commentId);
    if (!comment)
        return false;
    comment->resolved = !comment->resolved;
    return true;
}

bool remove(DeckSlide &slide, const QString &commentId)
{
    // The test of the optional comes first because removeIf may only run on an existing list; a
    // count of 0 means the id was not found.
    return slide.comments && slide.comments->removeIf([&](const SlideComment &c) { return c.id == commentId; }) > 0;
}

QString commentAge(qint64 whenMs, qint64 nowMs, QStringView lang)
{
    // A time in the future counts as 0 seconds. The divisions below round down: 119 s gives 1 min
    // and 7199 s gives 1 h.
    const qint64 seconds = std::max<qint64>(0, (nowMs - whenMs) / 1000);
    const bool english = lang == u"en";
    if (seconds < 60)
        return english ? QStringLiteral("a few seconds ago") : QStringLiteral("il y a quelques secondes");
    if (seconds < 3600)
        return (english ? QStringLiteral("%1 min ago") : QStringLiteral("il y a %1 min")).arg(seconds / 60);
    if (seconds < 86400)
        return (english ? QStringLiteral("%1 h ago") : QStringLiteral("il y a %1 h")).arg(seconds / 3600);
    const QDate date = QDateTime::fromMSecsSinceEpoch(whenMs).toLocalTime().date();
    if (english)
        return QLocale(QLocale::English).toString(date, QStringLiteral("MMM dd"));
    // The day is padded here, 3 becoming "03"; section drops what precedes the first space of the
    // French date and keeps the rest.
    return QStringLiteral("%1 %2").arg(date.day(), 2, 10, QLatin1Char('0')).arg(frenchShortDate(date, false).section(QLatin1Char(' '), 1));
}

} // namespace commentops

} // namespace deck

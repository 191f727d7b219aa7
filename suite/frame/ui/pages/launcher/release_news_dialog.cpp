/*
 * Lays a dimmed backdrop over the whole parent widget, with a centred card that shows the first of
 * the chosen releases in full and folds the others behind a link. The constructor builds all the
 * content once from releases::shownFor(); later only the fold, its link text and the geometry
 * change. The cross, the confirm button and a press on the backdrop all end in dismiss(), which
 * records the current version for the user and emits closed(). An event filter on the parent keeps
 * the backdrop at the parent's size.
 */
#include "release_news_dialog.h"

#include "release_news.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/releases/seen_releases.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace frame {

namespace {

// The first column must match ReleaseChange::kind exactly, since the comparison is case-sensitive;
// the second is a step name for theme::step().
const char *kinds[][2] = {{"new", "emerald-500"}, {"improved", "blue-500"}, {"fixed", "amber-500"}, {"removed", "red-500"}};

// Searches the table row by row, so "fixed" gives "amber-500". A kind without a row falls back to
// a neutral slate and still gets a badge.
QString kindColour(const QString &kind)
{
    for (const auto &entry : kinds)
        if (kind == QLatin1String(entry[0]))
            return QLatin1String(entry[1]);
    return QStringLiteral("slate-500");
}

// Derives the pale fill from the text colour by lowering its alpha to 40 of 255, about 16 %:
// #3b82f6 becomes rgba(59,130,246,40) behind solid #3b82f6 text.
QLabel *badge(const QString &text, const QColor &colour, const QString &name = {})
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    QColor fill = colour;
    fill.setAlpha(40);
    label->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4); color: %5; border-radius: 8px; padding: 1px 8px;"
                                        " font-size: 11px; font-weight: 700;")
                             .arg(fill.red()).arg(fill.green()).arg(fill.blue()).arg(fill.alpha()).arg(colour.name()));
    // Maximum keeps the badge as narrow as its text; otherwise the row layout could stretch the
    // coloured pill.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return label;
}

} // namespace

// The parent must not be null: its rectangle and event filter are used at once. Widgets created
// here without a parent, m_card included, get their owner when a layout installed on a widget
// takes them.
ReleaseNewsDialog::ReleaseNewsDialog(FrameContext &frame, const QString &userId, const std::optional<QString> &lastSeen, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_userId(userId), m_card(new QFrame)
{
    setObjectName(QStringLiteral("releaseNews"));
    setAttribute(Qt::WA_NoSystemBackground);
    parent->installEventFilter(this);
    setGeometry(parent->rect());

    m_card->setObjectName(QStringLiteral("releaseNewsCard"));
    m_card->setProperty("role", "card");
    m_card->setFixedWidth(480);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    auto *party = new QLabel(QStringLiteral("🎉"));
    party->setStyleSheet(QStringLiteral("font-size: 26px; background: transparent;"));
    top->addWidget(party);
    auto *title = new QLabel(frame.tr(u"updates", u"newsTitle"));
    title->setObjectName(QStringLiteral("newsTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 750; background: transparent;"));
    top->addWidget(title, 1);
    auto *cross = new QToolButton;
    cross->setObjectName(QStringLiteral("newsClose"));
    cross->setIcon(icons::icon(QStringLiteral("x"), theme::mutedText()));
    cross->setAutoRaise(true);
    cross->setCursor(Qt::PointingHandCursor);
    connect(cross, &QToolButton::clicked, this, &ReleaseNewsDialog::dismiss);
    top->addWidget(cross, 0, Qt::AlignTop);
    column->addLayout(top);

    // These are indices into releases::table(), and the list must hold at least one, because
    // first() is read unconditionally. With {0, 1, 2}, entry 0 becomes the full block,
    // m_olderCount is 2, and entries 1 and 2 go into the fold. With a single entry, m_toggle and
    // m_older stay null.
    const QList<int> shown = releases::shownFor(lastSeen);
    column->addWidget(releaseBlock(releases::table()[shown.first()], true));
    m_olderCount = int(shown.size()) - 1;
    if (m_olderCount > 0) {
        m_toggle = new QPushButton;
        m_toggle->setObjectName(QStringLiteral("newsToggle"));
        m_toggle->setProperty("role", "link");
        m_toggle->setCursor(Qt::PointingHandCursor);
        connect(m_toggle, &QPushButton::clicked, this, &ReleaseNewsDialog::toggleOlder);
        column->addWidget(m_toggle, 0, Qt::AlignLeft);
        m_older = new QWidget;
        m_older->setObjectName(QStringLiteral("newsOlder"));
        auto *older = new QVBoxLayout(m_older);
        older->setContentsMargins(0, 0, 0, 0);
        for (qsizetype i = 1; i < shown.size(); ++i)
            older->addWidget(releaseBlock(releases::table()[shown[i]], false));
        // The explicit hide() matters even though the dialog is not on screen yet: toggleOlder()
        // reads this state to decide which way the first click goes.
        m_older->hide();
        column->addWidget(m_older);
        m_toggle->setText(frame.tr(u"updates", u"seeAlso", {{QStringLiteral("n"), m_olderCount}}));
    }

    auto *footer = new QHBoxLayout;
    auto *changelog = new QPushButton(frame.tr(u"updates", u"fullChangelog"));
    changelog->setObjectName(QStringLiteral("newsChangelog"));
    changelog->setProperty("role", "link");
    changelog->setCursor(Qt::PointingHandCursor);
    connect(changelog, &QPushButton::clicked, this, [this] { m_frame.links.open(QUrl(QStringLiteral("https://nimbeo.eu/changelog"))); });
    auto *gotIt = new QPushButton(frame.tr(u"updates", u"gotIt"));
    gotIt->setObjectName(QStringLiteral("newsGotIt"));
    gotIt->setProperty("role", "primary");
    gotIt->setCursor(Qt::PointingHandCursor);
    connect(gotIt, &QPushButton::clicked, this, &ReleaseNewsDialog::dismiss);
    footer->addWidget(changelog);
    footer->addStretch();
    footer->addWidget(gotIt);
    column->addLayout(footer);
    // Puts the backdrop above the siblings that already exist in the parent, so that it covers
    // them.
    raise();
}

// Builds one release as a widget without a parent; the layout that receives it takes ownership.
// Only the first block carries the summary and the fixed object names, so a lookup by
// "newsVersion" or "newsDate" finds a single widget.
QWidget *ReleaseNewsDialog::releaseBlock(const Release &release, bool first)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("release-") + release.version);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, first ? 0 : 8, 0, 0);
    column->setSpacing(6);
    auto *line = new QHBoxLayout;
    line->addWidget(badge(QStringLiteral("v") + release.version, theme::step("blue-500"), first ? QStringLiteral("newsVersion") : QString()));
    auto *date = new QLabel(releases::longDate(m_frame.tr.lang(), release.date));
    date->setObjectName(first ? QStringLiteral("newsDate") : QString());
    date->setProperty("role", "muted");
    line->addWidget(date);
    line->addStretch();
    column->addLayout(line);
    if (first) {
        auto *summary = new QLabel(releases::summary(m_frame.tr, release));
        summary->setObjectName(QStringLiteral("newsSummary"));
        summary->setWordWrap(true);
        column->addWidget(summary);
    }
    for (const ReleaseChange &change : releases::changes(m_frame.tr, release)) {
        auto *row = new QHBoxLayout;
        row->addWidget(badge(m_frame.tr.mapEntry(u"updates", u"kinds", change.kind), theme::step(kindColour(change.kind))), 0, Qt::AlignTop);
        auto *text = new QLabel(change.text);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    return block;
}

void ReleaseNewsDialog::toggleOlder()
{
    // isVisibleTo(this) asks whether the fold would show if the dialog did, so the answer does not
    // depend on the dialog or its window being on screen.
    const bool open = !m_older->isVisibleTo(this);
    m_older->setVisible(open);
    m_toggle->setText(open ? m_frame.tr(u"updates", u"collapse")
                           : m_frame.tr(u"updates", u"seeAlso", {{QStringLiteral("n"), m_olderCount}}));
}

// deleteLater() only schedules the deletion for the event loop, so the members remain usable in
// the lines after it and the button whose click led here survives its own signal. closed() comes
// last, so its receivers run after markSeen() has been called.
void ReleaseNewsDialog::dismiss()
{
    hide();
    parentWidget()->removeEventFilter(this);
    deleteLater();
    m_frame.seenReleases.markSeen(m_userId, releases::currentVersion());
    Q_EMIT closed();
}

void ReleaseNewsDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Alpha 120 of 255 covers the parent at roughly 47 %, leaving the page behind visible but
    // dimmed.
    painter.fillRect(rect(), QColor(15, 23, 42, 120));
}

// Presses that the card's labels do not handle travel up to this widget too, hence the test
// against the card's geometry: only a press outside it closes the dialog.
void ReleaseNewsDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint()))
        dismiss();
}

// Follows the parent's resizes, which would otherwise leave the backdrop at its old size. The
// event is observed and not consumed: the base class returns false, so the parent still handles
// it.
bool ReleaseNewsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace frame

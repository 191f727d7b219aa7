#include "mail_shortcuts.h"

#include "mail_ui_common.h"
#include "suite/common/autosave/autosave_clock.h"
#include "suite/frame/ui/widgets/typing_field.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace mail {

namespace {

const QHash<QString, QString> &singleKeys()
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("j"), QStringLiteral("next")},      {QStringLiteral("k"), QStringLiteral("previous")},
        {QStringLiteral("e"), QStringLiteral("archive")},   {QStringLiteral("#"), QStringLiteral("delete")},
        {QStringLiteral("r"), QStringLiteral("reply")},     {QStringLiteral("f"), QStringLiteral("forward")},
        {QStringLiteral("u"), QStringLiteral("unread")},    {QStringLiteral("s"), QStringLiteral("star")},
        {QStringLiteral("c"), QStringLiteral("compose")},   {QStringLiteral("?"), QStringLiteral("help")},
    };
    return keys;
}

const QHash<QString, QString> &chordKeys()
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("i"), QStringLiteral("inbox")}, {QStringLiteral("s"), QStringLiteral("starred")},
        {QStringLiteral("t"), QStringLiteral("sent")},  {QStringLiteral("d"), QStringLiteral("drafts")},
        {QStringLiteral("a"), QStringLiteral("archive")}, {QStringLiteral("b"), QStringLiteral("trash")},
        {QStringLiteral("p"), QStringLiteral("spam")},
    };
    return keys;
}

} // namespace

QString ShortcutReader::press(const QString &key, qint64 nowMs)
{
    const std::optional<qint64> chordStart = std::exchange(m_chordStart, std::nullopt);
    if (chordStart && nowMs - *chordStart <= kChordMs) {
        // Within the window the key is read as a folder, never as its own action.
        const QString folder = chordKeys().value(key);
        return folder.isEmpty() ? QString() : QStringLiteral("folder:") + folder;
    }
    if (key == QLatin1String("g")) {
        m_chordStart = nowMs;
        return {};
    }
    return singleKeys().value(key);
}

MailShortcuts::MailShortcuts(QWidget &page, std::function<bool()> enabled, std::function<void(const QString &)> run)
    : QObject(&page), m_page(page), m_enabled(std::move(enabled)), m_run(std::move(run))
{
    qApp->installEventFilter(this);
}

bool MailShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Keys reach the page from its own widgets, or from its window while nothing has the focus.
    if (!m_page.isVisible() || widget->window() != m_page.window() || (widget != &m_page && !m_page.isAncestorOf(widget) && widget != m_page.window()))
        return false;
    if (QApplication::activeModalWidget() || frame::isTypingField(widget) || frame::isTypingField(QApplication::focusWidget()) || !m_enabled())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || key->text().size() != 1)
        return false;
    const QString text = key->text();
    const QString action = m_reader.press(text, AutosaveClock::current().nowMs());
    if (action.isEmpty())
        return text == QLatin1String("g");
    m_run(action);
    return true;
}

ShortcutsHelpDialog::ShortcutsHelpDialog(const Text &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("mailShortcutsHelp"));
    setWindowTitle(text(u"shortcutsTitle"));
    struct Entry
    {
        const char *keys;
        const char16_t *label;
    };
    struct Section
    {
        const char16_t *title;
        QList<Entry> entries;
    };
    const QList<Section> sections{
        {u"shortcutsNavigation",
         {{"j", u"keyNext"}, {"k", u"keyPrevious"}, {"g i", u"keyGoInbox"}, {"g s", u"keyGoStarred"}, {"g t", u"keyGoSent"},
          {"g d", u"keyGoDrafts"}, {"g a", u"keyGoArchive"}}},
        {u"shortcutsActions", {{"e", u"keyArchive"}, {"#", u"keyDelete"}, {"u", u"keyUnread"}, {"s", u"keyStar"}}},
        {u"shortcutsComposition", {{"c", u"keyCompose"}, {"r", u"keyReply"}, {"f", u"keyForward"}}},
        {u"shortcutsInterface", {{"?", u"keyHelp"}}},
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    auto *title = new QLabel(text(u"shortcutsTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    layout->addWidget(title);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(18);
    int column = 0;
    for (const Section &section : sections) {
        auto *box = new QVBoxLayout;
        box->setSpacing(6);
        auto *heading = new QLabel(text(section.title));
        heading->setStyleSheet(QStringLiteral("font-weight: 600; color: palette(placeholder-text);"));
        box->addWidget(heading);
        for (const Entry &entry : section.entries) {
            auto *row = new QHBoxLayout;
            auto *label = new QLabel(text(entry.label));
            row->addWidget(label, 1);
            for (const QString &cap : QString::fromLatin1(entry.keys).split(u' ')) {
                auto *keyCap = new QLabel(cap);
                keyCap->setObjectName(QStringLiteral("keyCap"));
                keyCap->setAlignment(Qt::AlignCenter);
                keyCap->setMinimumWidth(24);
                keyCap->setStyleSheet(QStringLiteral("QLabel#keyCap { border: 1px solid palette(mid); border-radius: 4px; padding: 1px 6px;"
                                                     " font-family: monospace; background: palette(alternate-base); }"));
                row->addWidget(keyCap);
            }
            box->addLayout(row);
        }
        box->addStretch(1);
        grid->addLayout(box, column / 2, column % 2);
        ++column;
    }
    layout->addLayout(grid);
    auto *footer = new QLabel(text(u"shortcutsFooter"));
    footer->setObjectName(QStringLiteral("shortcutsFooter"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(QStringLiteral("color: palette(placeholder-text);"));
    layout->addWidget(footer);
    resize(620, sizeHint().height());
}

void ShortcutsHelpDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String("?"))
        close();
    else
        QDialog::keyPressEvent(event);
}

} // namespace mail

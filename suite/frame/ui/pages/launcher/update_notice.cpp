/*
 * Shows the state of an UpdateCycle as a small card in the lower right corner of its parent. The
 * cycle's changed signal leads to refresh(), which sets the visibility, calls rebuild() when the
 * status differs from the one last built, updates the download figures and finally calls place().
 * The buttons never alter the card themselves; they call the cycle, and the card reacts to the
 * next change. m_builtStatus ties the widgets to a status, so progress steps move the existing bar
 * instead of recreating it.
 */
#include "update_notice.h"

#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/updater/update_cycle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace frame {

using Status = updater::UpdateCycle::Status;

// The vertical layout installed here stays for the life of the card; rebuild() only empties and
// refills it.
UpdateNotice::UpdateNotice(FrameContext &frame, updater::UpdateCycle &cycle, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_cycle(cycle)
{
    setObjectName(QStringLiteral("updateNotice"));
    setProperty("role", "card");
    setFixedWidth(kWidth);
    new QVBoxLayout(this);
    layout()->setContentsMargins(16, 14, 16, 14);
    layout()->setSpacing(8);
    connect(&cycle, &updater::UpdateCycle::changed, this, &UpdateNotice::refresh);
    connect(&frame.language, &PersistedStoreBase::changed, this, [this] {
        // Status values alone would not reveal a language change, so -1 marks the content as
        // outdated. If the card is hidden at that moment, the mark remains and the rebuild happens
        // the next time it is shown.
        m_builtStatus = -1;
        refresh();
    });
    refresh();
}

// The size is adjusted first because the position depends on the height. In a 1280 by 800 parent,
// a card 120 high goes to x = 1280 - 320 - 20 = 940 and y = 800 - 64 - 120 = 616. This class does
// not watch the parent's size, so whoever handles its resizing must call this again.
void UpdateNotice::place()
{
    if (QWidget *host = parentWidget()) {
        adjustSize();
        move(host->width() - kWidth - kRight, host->height() - kBottom - height());
        raise();
    }
}

void UpdateNotice::refresh()
{
    const Status status = m_cycle.status();
    setVisible(status != Status::Idle && status != Status::Checking);
    // Tested relative to the parent, since during construction the parent may not be on screen yet
    // and isVisible() would then be false for a card that has to be built.
    if (!isVisibleTo(parentWidget()))
        return;
    if (int(status) != m_builtStatus)
        rebuild();
    // m_progressText and m_bar are set exactly while the built status is Downloading, so they can
    // be used here unchecked. This also fills the text that rebuild() leaves empty.
    if (status == Status::Downloading) {
        m_progressText->setText(m_frame.tr(u"updates", u"downloading", {{QStringLiteral("progress"), m_cycle.progress()}}));
        m_bar->setValue(m_cycle.progress());
    }
    place();
}

// The background rule is appended directly to the style, so a non-empty style has to end with a
// semicolon.
QLabel *UpdateNotice::label(const QString &name, const QString &text, const QString &style)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setStyleSheet(style + QStringLiteral("background: transparent;"));
    return label;
}

// Used for the offer and the failure only; the download and installation cards have no header and
// therefore no close button. An empty version leaves out the version label.
QWidget *UpdateNotice::header(const QString &title, const QString &version)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel;
    icon->setPixmap(icons::pixmap(QStringLiteral("download"), 18, theme::step("blue-500")));
    layout->addWidget(icon);
    layout->addWidget(label(QStringLiteral("updateTitle"), title, QStringLiteral("font-weight: 700;")), 1);
    if (!version.isEmpty())
        layout->addWidget(label(QStringLiteral("updateVersion"), version, QStringLiteral("color: %1; font-weight: 600;").arg(theme::step("blue-500").name())));
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("updateDismiss"));
    close->setIcon(icons::icon(QStringLiteral("x"), theme::mutedText()));
    close->setToolTip(m_frame.tr(u"updates", u"close"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, &m_cycle, &updater::UpdateCycle::dismiss);
    layout->addWidget(close);
    return row;
}

void UpdateNotice::rebuild()
{
    clearLayout(layout());
    // Both point at widgets of the content just cleared, and only the Downloading branch sets them
    // again.
    m_progressText = nullptr;
    m_bar = nullptr;
    const Status status = m_cycle.status();
    m_builtStatus = int(status);
    // Valid because the constructor installs a QVBoxLayout and nothing here replaces it.
    auto *column = static_cast<QVBoxLayout *>(layout());
    auto bar = [this](int value) {
        auto *progress = new QProgressBar;
        progress->setObjectName(QStringLiteral("updateProgress"));
        progress->setRange(0, 100);
        progress->setValue(value);
        progress->setTextVisible(false);
        progress->setFixedHeight(6);
        return progress;
    };

    // This branch dereferences m_cycle.update(), so the cycle must hold an update whenever its
    // status is Available.
    if (status == Status::Available) {
        column->addWidget(header(m_frame.tr(u"updates", u"available"), QStringLiteral("v") + m_cycle.update()->version));
        QLabel *notes = label(QStringLiteral("updateNotes"), m_cycle.update()->notes, QStringLiteral("font-size: 12px;"));
        notes->setWordWrap(true);
        // With a line spacing of 15 pixels the limit is 15 * 3 + 2 = 47; longer notes are cut off
        // there.
        notes->setMaximumHeight(notes->fontMetrics().lineSpacing() * 3 + 2); // at most three lines
        notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        notes->setVisible(!m_cycle.update()->notes.isEmpty());
        column->addWidget(notes);
        auto *buttons = new QHBoxLayout;
        auto *later = new QPushButton(m_frame.tr(u"updates", u"later"));
        later->setObjectName(QStringLiteral("updateLater"));
        connect(later, &QPushButton::clicked, &m_cycle, &updater::UpdateCycle::dismiss);
        auto *install = new QPushButton(m_frame.tr(u"updates", u"install"));
        install->setObjectName(QStringLiteral("updateInstall"));
        install->setProperty("role", "primary");
        connect(install, &QPushButton::clicked, &m_cycle, &updater::UpdateCycle::install);
        buttons->addWidget(later);
        buttons->addWidget(install);
        column->addLayout(buttons);
        QLabel *restart = label(QStringLiteral("updateRestartNote"), m_frame.tr(u"updates", u"autoRestart"), QStringLiteral("font-size: 11px;"));
        restart->setProperty("role", "muted");
        column->addWidget(restart);
    } else if (status == Status::Downloading) {
        m_progressText = label(QStringLiteral("updateProgressText"), QString(), QStringLiteral("font-weight: 600;"));
        column->addWidget(m_progressText);
        m_bar = bar(m_cycle.progress());
        column->addWidget(m_bar);
    } else if (status == Status::Installing) {
        column->addWidget(label(QStringLiteral("updateProgressText"), m_frame.tr(u"updates", u"installing"), QStringLiteral("font-weight: 600;")));
        // The full bar is not kept in m_bar, as nothing moves it during installation.
        column->addWidget(bar(100));
        QLabel *restart = label(QStringLiteral("updateRestartNote"), m_frame.tr(u"updates", u"restarting"), QStringLiteral("font-size: 11px;"));
        restart->setProperty("role", "muted");
        column->addWidget(restart);
    } else if (status == Status::Error) {
        column->addWidget(header(m_frame.tr(u"updates", u"failed"), QString()));
        // The label is created empty because its own font metrics are needed to shorten the
        // message. The limit is 320 - 40 = 280 pixels, a little under the 288 left between the
        // 16-pixel side margins.
        QLabel *error = label(QStringLiteral("updateError"), QString(), QStringLiteral("font-size: 12px; color: %1;").arg(theme::step("red-500").name()));
        // One line: the full text stays in the tooltip.
        error->setText(error->fontMetrics().elidedText(m_cycle.error(), Qt::ElideRight, kWidth - 40));
        error->setToolTip(m_cycle.error());
        column->addWidget(error);
    }
}

} // namespace frame

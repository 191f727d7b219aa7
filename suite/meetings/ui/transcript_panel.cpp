/*
 * Shows a meeting's transcript and lets the user start, stop, copy and clear it. refresh() redraws
 * the text from two sources: the finished segments in the store and the phrase in progress held by
 * the Transcription. Buttons act on one of these two, and their change signals bring the result
 * back to refresh(). Where speech recognition is unavailable the constructor stops after a notice,
 * and the null m_groups then tells refresh() that there is nothing to draw.
 */
#include "transcript_panel.h"

#include "meeting_panels.h"
#include "video_texts.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/meetings/model/meeting_texts.h"
#include "suite/meetings/model/meetings_store.h"
#include "suite/meetings/model/transcription.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace meetings {

TranscriptPanel::TranscriptPanel(frame::FrameContext &frame, MeetingsStore &store, Transcription &transcription, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store), m_transcription(transcription)
{
    setObjectName(QStringLiteral("transcriptPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panelHeading(videoText(frame, u"transcriptTitle"), this, "closeTranscript"));
    // Returning here also skips every connection below, so such a panel never reacts to the store
    // or the transcription.
    if (!transcription.isAvailable()) {
        auto *unsupported = new QLabel(videoText(frame, u"speechUnsupported"));
        unsupported->setObjectName(QStringLiteral("speechUnsupported"));
        unsupported->setWordWrap(true);
        unsupported->setAlignment(Qt::AlignCenter);
        unsupported->setContentsMargins(20, 0, 20, 0);
        column->addWidget(unsupported, 1);
        return;
    }

    auto *controls = new QHBoxLayout;
    controls->setContentsMargins(12, 0, 12, 8);
    m_language = new QComboBox;
    m_language->setObjectName(QStringLiteral("transcriptLanguage"));
    for (const RecognitionLanguage &language : recognitionLanguages())
        m_language->addItem(QString::fromUtf8(language.label), QLatin1String(language.code));
    // activated is emitted for a choice made by the user, not for an index set in code. The
    // language code comes from the item's data, since the visible label is only for reading.
    connect(m_language, &QComboBox::activated, this,
            [this](int index) { m_transcription.setLanguage(m_language->itemData(index).toString()); });
    controls->addWidget(m_language, 1);
    m_live = new QLabel(QStringLiteral("● ") + videoText(frame, u"live"));
    m_live->setObjectName(QStringLiteral("transcriptLive"));
    controls->addWidget(m_live);
    column->addLayout(controls);

    m_toggle = new QPushButton;
    m_toggle->setObjectName(QStringLiteral("transcriptToggle"));
    m_toggle->setProperty("role", "primary");
    // The state is asked for at the moment of the click. The button's text is not touched here; it
    // follows when runningChanged leads to refresh().
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        if (m_transcription.isRunning())
            m_transcription.stop();
        else
            m_transcription.start();
    });
    auto *toggleRow = new QHBoxLayout;
    toggleRow->setContentsMargins(12, 0, 12, 8);
    toggleRow->addWidget(m_toggle);
    column->addLayout(toggleRow);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("transcriptLines"));
    m_groups = new QVBoxLayout(content);
    m_groups->setContentsMargins(16, 4, 16, 8);
    m_groups->setSpacing(12);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(12, 8, 12, 12);
    m_copy = new QPushButton(videoText(frame, u"copy"));
    actions->addWidget(m_copy);
    m_clear = new QPushButton(videoText(frame, u"clear"));
    m_clear->setObjectName(QStringLiteral("transcriptClear"));
    actions->addWidget(m_clear);
    column->addLayout(actions);
    m_copy->setObjectName(QStringLiteral("transcriptCopy"));
    // Only finished segments are copied, so a phrase still being spoken is left out. The button is
    // the timer's context, which cancels the reset if the button is destroyed within the 2000 ms.
    connect(m_copy, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(transcriptCopyText(m_store.state().transcriptSegments));
        m_copy->setText(videoText(m_frame, u"copied"));
        QTimer::singleShot(kCopiedMs, m_copy, [this] { m_copy->setText(videoText(m_frame, u"copy")); });
    });
    connect(m_clear, &QPushButton::clicked, &store, &MeetingsStore::clearTranscript);

    connect(&transcription, &Transcription::runningChanged, this, &TranscriptPanel::refresh);
    connect(&transcription, &Transcription::interimChanged, this, &TranscriptPanel::refresh);
    // A hidden panel skips store changes and so avoids rebuilding its labels for nothing. It keeps
    // what was last drawn until the next refresh(), whereas the two transcription signals above
    // redraw it even while hidden.
    connect(&store, &frame::PersistedStoreBase::changed, this, [this] {
        if (isVisible())
            refresh();
    });
    refresh();
}

void TranscriptPanel::refresh()
{
    if (!m_groups)
        return;
    const bool running = m_transcription.isRunning();
    m_toggle->setText(videoText(m_frame, running ? u"stopTranscription" : u"startTranscription"));
    m_live->setVisible(running);
    const QList<TranscriptSegment> &segments = m_store.state().transcriptSegments;
    m_copy->setEnabled(!segments.isEmpty());
    m_clear->setEnabled(!segments.isEmpty());
    // The whole list is rebuilt each time. The closing stretch has no widget, and deleting its
    // null pointer does nothing.
    while (QLayoutItem *item = m_groups->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Both strings are inserted as rich text without escaping, so callers must escape names and
    // spoken text beforehand.
    auto addGroup = [this](const QString &heading, const QString &body, const char *name) {
        auto *label = new QLabel(heading + QStringLiteral("<br>") + body);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_groups->addWidget(label);
    };
    // Each group becomes one label under a single heading. Texts "Hi" and "a < b" from one speaker
    // give the body "Hi<br>a &lt; b".
    for (const TranscriptGroup &group : groupedTranscript(segments)) {
        QStringList texts;
        for (const QString &text : group.texts)
            texts.append(text.toHtmlEscaped());
        // Both values go into one arg() call, so a speaker's name that contains "%2" is not filled
        // in by the time.
        addGroup(QStringLiteral("<b>%1</b> <span style='color:gray'>%2</span>").arg(group.speaker.toHtmlEscaped(), hourMinute(group.timestamp)),
                 texts.join(QStringLiteral("<br>")), "transcriptGroup");
    }
    // The unfinished phrase gets its own label after the groups, in italics, even if the last
    // group has the same speaker. Without a signed-in name it is headed "Vous".
    if (!m_transcription.interim().isEmpty()) {
        const QString speaker = m_frame.session.user() && !m_frame.session.user()->name.isEmpty() ? m_frame.session.user()->name
                                                                                                  : QStringLiteral("Vous");
        addGroup(QStringLiteral("<b>%1</b> <span style='color:gray'>%2</span>").arg(speaker.toHtmlEscaped(), videoText(m_frame, u"inProgress")),
                 QStringLiteral("<i>%1</i>").arg(m_transcription.interim().toHtmlEscaped()), "transcriptInterim");
    }
    // The notice needs both sources to be empty, so it gives way as soon as the first phrase is
    // being spoken.
    if (segments.isEmpty() && m_transcription.interim().isEmpty()) {
        auto *empty = new QLabel(videoText(m_frame, u"transcriptEmpty"));
        empty->setObjectName(QStringLiteral("transcriptEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        m_groups->addWidget(empty);
    }
    m_groups->addStretch();
}

} // namespace meetings

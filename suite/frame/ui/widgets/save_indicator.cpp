/*
 * Shows a writer's save status as a coloured, translated label. Both a status change and a change
 * of the language store lead to refresh(), which reads the current status again and sets text and
 * colour together.
 */
#include "save_indicator.h"

#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"

namespace frame {

SaveIndicator::SaveIndicator(FrameContext &frame, RecordWriter &writer, QWidget *parent)
    : QLabel(parent), m_frame(frame), m_writer(writer)
{
    connect(&writer, &RecordWriter::statusChanged, this, &SaveIndicator::refresh);
    connect(&frame.language, &PersistedStoreBase::changed, this, &SaveIndicator::refresh);
    // The signals report later changes only, so the first text has to be set here.
    refresh();
}

void SaveIndicator::refresh()
{
    // There is no default branch: a status added to the enum would leave the previous text
    // standing until it gets a case here.
    switch (m_writer.status()) {
    case autosave::SaveStatus::Saved:
        setText(m_frame.tr(u"common", u"saved"));
        setStyleSheet(QStringLiteral("color: #10b981;"));
        break;
    case autosave::SaveStatus::Pending:
        setText(m_frame.tr(u"common", u"saving"));
        setStyleSheet(QStringLiteral("color: #94a3b8;"));
        break;
    case autosave::SaveStatus::Failed:
    case autosave::SaveStatus::Missing:
        setText(m_frame.tr(u"common", u"notSaved"));
        setStyleSheet(QStringLiteral("color: #ef4444;"));
        break;
    }
}

} // namespace frame

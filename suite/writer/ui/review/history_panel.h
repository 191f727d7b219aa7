#pragma once
// "Historique": the document's versions, newest first, each with its badge, title, age and
// word count, and buttons to restore or delete it; "Sauvegarder" saves one now. The page
// asks before restoring; the restored version shows "Restauré" for 3 s.
#include "review_panel.h"

#include <QTimer>

namespace writer {

class VersionsStore;
struct WriterVersion;

class HistoryPanel : public ReviewPanel
{
    Q_OBJECT
public:
    static constexpr int kRestoredMs = 3000;

    HistoryPanel(VersionsStore &store, QString documentId, QWidget *parent = nullptr);

    void markRestored(const QString &versionId);
    // The age shown for a version, as the confirmation quotes it.
    static QString ageOf(const WriterVersion &version);

Q_SIGNALS:
    void saveRequested();
    void restoreRequested(const writer::WriterVersion &version);

protected:
    void refresh() override;

private:
    QWidget *card(const WriterVersion &version);

    VersionsStore &m_store;
    QString m_documentId;
    QString m_restoredId;
    QTimer m_restoredTimer;
};

} // namespace writer

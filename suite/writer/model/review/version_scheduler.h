#pragma once
// Automatic versions of the open document: a check every 60 s saves an "auto" version when
// the text has words, differs from the document's newest version, and no automatic version
// was made here in the last 240 s. The first check after opening may save at once. A title
// change starts the period again, so an automatic title that follows the first line being
// typed holds the checks back until it settles. Runs on the autosave clock.
#include "suite/common/autosave/autosave_clock.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace writer {

class VersionsStore;

class VersionScheduler
{
public:
    static constexpr qint64 kPeriodMs = 60'000;
    static constexpr qint64 kMinGapMs = 240'000;

    struct Snapshot
    {
        QString title;
        QJsonObject content;
        int wordCount = 0;
    };

    // Starts the first period now. `snapshot` is read only when a check runs.
    VersionScheduler(VersionsStore &store, QString documentId, std::function<Snapshot()> snapshot,
                     autosave::AutosaveClock *clock = nullptr);

    void titleChanged() { restartPeriod(); }
    // Whether a check now saves, and if so saves.
    bool check();

private:
    void restartPeriod();

    VersionsStore &m_store;
    QString m_documentId;
    std::function<Snapshot()> m_snapshot;
    autosave::AutosaveClock &m_clock;
    std::optional<qint64> m_lastAutoMs;
    std::unique_ptr<autosave::AutosaveClock::Alarm> m_alarm;
};

} // namespace writer

#pragma once
// /analytics: the dashboards over every application's data. A side bar of sections with
// their badges, the period chooser and the report export above the section's cards,
// charts and lists. Everything is read from the sources and nothing is changed there;
// a change in a watched store redraws the open section once the event loop is free, at most
// once a second while the changes keep coming.
#include "suite/analytics/model/sources.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace frame { struct FrameContext; class PersistedStoreBase; }
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace analytics {

class AnalyticsStore;
struct CsvTable;

class AnalyticsPage : public QWidget
{
    Q_OBJECT
public:
    AnalyticsPage(frame::FrameContext &frame, AnalyticsStore &store, const Sources &sources,
                  const QList<frame::PersistedStoreBase *> &watched, QWidget *parent = nullptr);

    // Where a CSV file is saved (empty: cancelled); tests answer it.
    using SaveChooser = std::function<QString(QWidget *parent, const QString &defaultName)>;
    static SaveChooser &saveChooser();
    // The moment the figures are computed for; the system clock by default.
    void setClock(std::function<QDateTime()> clock);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSideBar();
    QWidget *buildHeader();
    void sourceChanged();
    void scheduleRefresh();
    void refresh();
    void applyLook();
    void refreshSideBar();
    void refreshHeader();
    void exportCsv(const CsvTable &table);
    QString t(QStringView key) const;

    frame::FrameContext &m_frame;
    AnalyticsStore &m_store;
    Sources m_sources;
    std::function<QDateTime()> m_clock;
    QButtonGroup *m_sections = nullptr;
    QList<QLabel *> m_badges;
    QList<QLabel *> m_sectionGlyphs;
    QList<QLabel *> m_sectionNames;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QButtonGroup *m_ranges = nullptr;
    QToolButton *m_darkToggle = nullptr;
    QPushButton *m_export = nullptr;
    QLabel *m_appName = nullptr;
    QLabel *m_appTagline = nullptr;
    QScrollArea *m_scroll = nullptr;
    static constexpr qint64 kSourcePauseMs = 1000;
    QTimer m_sourcePause;
    QElapsedTimer m_lastSourceRefresh;
    bool m_stale = true;
    bool m_pending = false;
};

} // namespace analytics

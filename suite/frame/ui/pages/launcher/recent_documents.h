#pragma once
// The launcher's lower half: "Documents récents" beside "Accès rapide", or "Pour
// commencer" while the library is empty.
#include <QHash>
#include <QWidget>
#include <utility>

class QLabel;

namespace frame {

struct FrameContext;
struct LibraryChange;
struct SuiteDocument;

class LibrarySections : public QWidget
{
    Q_OBJECT
public:
    LibrarySections(FrameContext &frame, QWidget *parent = nullptr);

    // Shows one change of the library in place; false when the sections must be built again.
    bool follow(const LibraryChange &change);

private:
    QWidget *recentCard();
    QWidget *quickAccessCard(bool empty);
    QString shownTitle(const SuiteDocument &doc) const;
    QString age(const SuiteDocument &doc, const QDateTime &now) const;

    FrameContext &m_frame;
    QHash<QString, std::pair<QLabel *, QLabel *>> m_recent; // shown record → its title and age
};

} // namespace frame

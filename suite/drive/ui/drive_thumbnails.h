#pragma once
// Small pictures of uploaded images for the grid, the quick-access row and the details
// panel: decoded off the interface thread through Qt's image readers, scaled down, and kept
// for the page's life by content key.
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>

namespace drive {

class ContentStore;

class DriveThumbnails : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSide = 320; // longest side kept
    // Pictures larger than this are shown by their icon.
    static constexpr qint64 kMaxBytes = 40LL * 1024 * 1024;

    explicit DriveThumbnails(const ContentStore *contents, QObject *parent = nullptr);

    // The picture when decoded; otherwise starts decoding it and answers a null image.
    QImage picture(const QString &key, qint64 size);

Q_SIGNALS:
    void ready(const QString &key);

private:
    void startNext();

    const ContentStore *m_contents;
    QHash<QString, QImage> m_done; // a null image: not decodable
    QStringList m_waiting;
    QSet<QString> m_asked;
    QFutureWatcher<QImage> m_watcher;
    QString m_decoding;
};

} // namespace drive

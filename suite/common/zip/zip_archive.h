#pragma once
// ZIP containers (DOCX, XLSX, PPTX) read from memory under caps, and written in memory.
// A file from elsewhere is never trusted: the entry count, the total and per-entry
// inflated sizes and the compression ratio are capped (on what is really inflated, not
// on what the directory claims), entry names that would climb out of the archive are
// refused, and names are only looked up, never turned into paths on disk.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

typedef struct zip zip_t;

namespace zipfile {

struct Limits
{
    int maxEntries = 10000;
    qint64 maxEntryBytes = 256 * 1024 * 1024;
    qint64 maxTotalBytes = 512 * 1024 * 1024;
    // Inflated size over stored size, for entries past 8 MiB inflated: real documents stay
    // far below (repetitive text reaches about 120), a bomb is near deflate's limit of 1,032.
    int maxRatio = 300;
    qint64 ratioCheckedFrom = 8 * 1024 * 1024;
};

class Reader
{
public:
    // data must outlive the reader: entries are read from it, not from a copy.
    explicit Reader(const QByteArray &data, const Limits &limits = {});
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Empty when the archive can be read; else why not, in a few words for the user.
    const QString &refusal() const { return m_refusal; }
    bool ok() const { return m_refusal.isEmpty(); }
    QStringList names() const { return m_names; }
    bool contains(const QString &name) const;

    // The inflated entry (names compared without case), nullopt when it is missing or
    // breaks a cap; refusal() then says which cap.
    std::optional<QByteArray> read(const QString &name);
    // The same, but an entry that inflates past `maxBytes` is left unread: nullopt, and the
    // reader stays usable (a picture too large to show is dropped, not the whole file).
    std::optional<QByteArray> readUpTo(const QString &name, qint64 maxBytes);

private:
    zip_t *m_zip = nullptr;
    Limits m_limits;
    QStringList m_names;
    qint64 m_inflated = 0;
    QString m_refusal;
};

// Entries are deflated in the order they are added.
class Writer
{
public:
    void add(const QString &name, const QByteArray &data) { m_entries.append({name, data}); }
    // The archive's bytes, nullopt when libzip fails.
    std::optional<QByteArray> finish() const;

private:
    QList<std::pair<QString, QByteArray>> m_entries;
};

} // namespace zipfile

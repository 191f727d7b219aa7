#pragma once
// Read-only access to the parts of a ZIP container from outside (XLSX), under limits:
// the number of entries, the inflated size of one part and of all parts read, and the
// compression ratio of large parts. A part past a limit is refused, never half-read.
#include <QByteArray>
#include <QString>
#include <optional>

struct zip;

namespace table {

struct ZipLimits
{
    qint64 maxPartBytes = 200 * 1024 * 1024;
    qint64 maxTotalBytes = qint64(800) * 1024 * 1024;
    qint64 maxEntries = 10000;
    // Parts over 1 MiB inflated may not grow more than this from their compressed size.
    qint64 maxRatio = 1000;
};

class ZipArchive
{
public:
    // data must outlive the archive.
    ZipArchive(const QByteArray &data, const ZipLimits &limits = {});
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // False for bytes that are no ZIP archive, or one with too many entries.
    bool isOpen() const { return m_zip; }
    bool tooLarge() const { return m_tooLarge; }
    // nullopt when the part is missing or unreadable; tooLarge() then says whether a
    // limit refused it. Names are matched without regard to case.
    std::optional<QByteArray> read(const QString &name);

private:
    zip *m_zip = nullptr;
    ZipLimits m_limits;
    qint64 m_totalRead = 0;
    bool m_tooLarge = false;
};

} // namespace table

/*
 * Opens a ZIP container over the caller's bytes and inflates parts by name under the limits. The
 * constructor opens it and checks the entry count; read first tests the declared sizes, then
 * measures what really comes out. The running total of successful reads shrinks the room left for
 * later ones.
 */
#include "zip_archive.h"

#include <zip.h>

namespace table {

ZipArchive::ZipArchive(const QByteArray &data, const ZipLimits &limits) : m_limits(limits)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &error);
    if (source) {
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        // libzip takes over the source only when opening succeeds; on failure it must be freed
        // here.
        if (!m_zip)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    if (m_zip && zip_get_num_entries(m_zip, 0) > m_limits.maxEntries) {
        m_tooLarge = true;
        zip_discard(m_zip);
        m_zip = nullptr;
    }
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

std::optional<QByteArray> ZipArchive::read(const QString &name)
{
    if (!m_zip)
        return std::nullopt;
    const QByteArray path = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_zip, path.constData(), ZIP_FL_NOCASE, &stat) != 0)
        return std::nullopt;
    // With the default limits and 700 MiB already read, the cap is 100 MiB and not 200.
    const qint64 cap = std::min(m_limits.maxPartBytes, m_limits.maxTotalBytes - m_totalRead);
    if (stat.valid & ZIP_STAT_SIZE) {
        // A part of 50 MiB from 10 KiB has a ratio of 5120 and is refused.
        const bool bomb = (stat.valid & ZIP_STAT_COMP_SIZE) && stat.size > (1 << 20)
                          && stat.size / std::max<zip_uint64_t>(1, stat.comp_size) > zip_uint64_t(m_limits.maxRatio);
        // A negative cap would become huge once unsigned.
        if (stat.size > zip_uint64_t(std::max<qint64>(0, cap)) || bomb) {
            m_tooLarge = true;
            return std::nullopt;
        }
    }
    zip_file_t *file = zip_fopen(m_zip, path.constData(), ZIP_FL_NOCASE);
    if (!file)
        return std::nullopt;
    QByteArray out;
    if (stat.valid & ZIP_STAT_SIZE)
        out.reserve(qsizetype(stat.size));
    char buffer[65536];
    zip_int64_t n;
    // The declared size may lie; the cap holds on what is really inflated.
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        out.append(buffer, qsizetype(n));
        if (out.size() > cap) {
            m_tooLarge = true;
            zip_fclose(file);
            return std::nullopt;
        }
    }
    zip_fclose(file);
    if (n < 0)
        return std::nullopt;
    m_totalRead += out.size();
    return out;
}

} // namespace table

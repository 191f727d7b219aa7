/*
 * Reads entries from a ZIP container in memory and builds new containers in memory, both through
 * libzip. The Reader's constructor examines the whole directory first, and reading then measures
 * the bytes as they inflate. The refusal text is the Reader's state: once it is set, ok() is false
 * and all later reads return nullopt. The Writer just collects entries until finish builds the
 * archive in one go.
 */
#include "zip_archive.h"

#include <zip.h>

namespace zipfile {
namespace {

// An entry name that a careless extractor would write outside its folder.
bool climbsOut(const QString &name)
{
    // The second-character test catches drive prefixes such as "C:".
    if (name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u'\\') || (name.size() > 1 && name[1] == u':'))
        return true;
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
    for (const QStringView part : QStringView(name).split(u'/'))
        if (part == u"..")
            return true;
    return false;
}

} // namespace

Reader::Reader(const QByteArray &data, const Limits &limits) : m_limits(limits)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &error);
    if (source) {
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!m_zip)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    if (!m_zip) {
        m_refusal = QStringLiteral("it is not a ZIP container");
        return;
    }
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    if (count > m_limits.maxEntries) {
        m_refusal = QStringLiteral("it holds %1 entries, more than %2").arg(count).arg(m_limits.maxEntries);
        return;
    }
    // An early check on the sizes the directory declares; entries without one are not counted.
    // readUpTo counts the real bytes again.
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            m_refusal = QStringLiteral("its directory is damaged");
            return;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (climbsOut(name)) {
            m_refusal = QStringLiteral("it holds an entry named \"%1\" that points outside the container").arg(name);
            return;
        }
        if (stat.valid & ZIP_STAT_SIZE)
            declared += qint64(stat.size);
        m_names.append(name);
    }
    if (declared > m_limits.maxTotalBytes)
        m_refusal = QStringLiteral("it would inflate to more than %1 MB").arg(m_limits.maxTotalBytes / (1024 * 1024));
}

Reader::~Reader()
{
    if (m_zip)
        zip_discard(m_zip);
}

// Looks in the names gathered by the constructor, a list that is cut short if it refused the
// container midway.
bool Reader::contains(const QString &name) const { return m_names.contains(name, Qt::CaseInsensitive); }

// A negative maximum means no limit from the caller; the archive's own caps still hold.
std::optional<QByteArray> Reader::read(const QString &name) { return readUpTo(name, -1); }

std::optional<QByteArray> Reader::readUpTo(const QString &name, qint64 maxBytes)
{
    if (!ok())
        return std::nullopt;
    const QByteArray path = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A missing entry sets no refusal, so callers can tell it from a broken cap through ok().
    if (zip_stat(m_zip, path.constData(), ZIP_FL_NOCASE, &stat) != 0)
        return std::nullopt;
    const qint64 stored = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : 0;
    zip_file_t *file = zip_fopen(m_zip, path.constData(), ZIP_FL_NOCASE);
    if (!file)
        return std::nullopt;
    QByteArray out;
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        out.append(buffer, qsizetype(n));
        // Counts the bytes of each read, including entries read twice or abandoned, so repeated
        // reads use up the total as well.
        m_inflated += n;
        // Tested before the archive's caps and without setting a refusal, so when one chunk passes
        // both, the entry is dropped and the reader stays usable.
        if (maxBytes >= 0 && out.size() > maxBytes) {
            zip_fclose(file);
            return std::nullopt;
        }
        // The ratio is taken on real output: 10 MiB from 20 KiB stored is 512 times, over the
        // default 300. An unknown or zero stored size counts as 1 byte.
        const char *broken = nullptr;
        if (out.size() > m_limits.maxEntryBytes)
            broken = "one of its entries inflates past the size allowed";
        else if (m_inflated > m_limits.maxTotalBytes)
            broken = "it inflates past the size allowed";
        else if (out.size() > m_limits.ratioCheckedFrom && out.size() > qMax<qint64>(stored, 1) * m_limits.maxRatio)
            broken = "one of its entries is compressed beyond any real document (a ZIP bomb)";
        if (broken) {
            m_refusal = QString::fromLatin1(broken);
            zip_fclose(file);
            return std::nullopt;
        }
    }
    zip_fclose(file);
    if (n < 0) {
        m_refusal = QStringLiteral("the entry %1 is damaged").arg(name);
        return std::nullopt;
    }
    return out;
}

std::optional<QByteArray> Writer::finish() const
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty source that libzip grows as it writes, so no file on disk is involved.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return std::nullopt;
    zip_error_init(&error);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(buffer);
        return std::nullopt;
    }
    // The archive owns the source it was opened on and releases it when closed. This extra
    // reference keeps the finished bytes alive, and each path below must free it.
    zip_source_keep(buffer); // read back after zip_close
    bool added = true;
    for (const auto &[name, data] : m_entries) {
        // libzip reads the bytes at zip_close, while m_entries still holds them.
        zip_source_t *entry = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        // Adding a name twice keeps the later data. libzip takes over the entry source only on
        // success, hence the free on failure.
        if (!entry || zip_file_add(archive, name.toUtf8().constData(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (entry)
                zip_source_free(entry);
            added = false;
            break;
        }
    }
    // A failed zip_close leaves the archive open, so it has to be discarded in that case too.
    if (!added || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    }
    std::optional<QByteArray> out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        // The buffer starts uninitialised, so it is handed out only when the full size was read.
        if (zip_source_read(buffer, bytes.data(), stat.size) == zip_int64_t(stat.size))
            out = bytes;
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

} // namespace zipfile

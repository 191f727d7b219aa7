/*
 * Writes contacts as a CSV table and reads them from vCard or table files. On import,
 * readEntriesFile picks a reader by file suffix, applies the size and row caps, and passes table
 * rows to entriesFromTable, which matches header cells against a fixed alias list. The export's
 * headers for the text fields are in that list, so those columns can be read again. Tags, groups,
 * source, the e-mail count and custom fields are written out but not read back from a table.
 */
#include "contact_files.h"

#include "vcard.h"
#include "suite/common/table/table_writer.h"

#include <QFile>
#include <QFileInfo>

namespace contacts {
namespace {

// The names are stored in headerKey form and in order of preference.
struct Alias
{
    ContactField field;
    QStringList names;
};

// Removes all white space and lowers case, so "Site Web" and "siteweb" give the same key. Accents
// stay, which is why the alias table lists both "prénom" and "prenom".
QString headerKey(const QString &header)
{
    QString key;
    for (const QChar c : header)
        if (!c.isSpace())
            key += c.toLower();
    return key;
}

// Built once, on the first call. Each alias passes through headerKey because file headers are
// compared in that form: "given name" is stored as "givenname". A field without a row here, such
// as Linkedin, is never filled from a table.
const QList<Alias> &aliases()
{
    static const QList<Alias> list = [] {
        const QList<QPair<ContactField, const char *>> table = {
            {ContactField::FirstName, "prénom|firstname|prenom|given name"},
            {ContactField::LastName, "nom|lastname|surname|family name"},
            {ContactField::Email, "email|e-mail|courriel"},
            {ContactField::EmailAlt, "email2|email 2|emailalt"},
            {ContactField::Phone, "téléphone|telephone|phone|tel|mobile"},
            {ContactField::PhoneAlt, "tél. 2|tel2|phone2"},
            {ContactField::Company, "entreprise|company|organisation|organization"},
            {ContactField::JobTitle, "poste|jobtitle|title|fonction"},
            {ContactField::Website, "site web|website|url"},
            {ContactField::Address, "adresse|address"},
            {ContactField::Birthday, "anniversaire|birthday|birthdate"},
            {ContactField::Notes, "notes|note|remarques"},
        };
        QList<Alias> out;
        for (const auto &[field, names] : table) {
            QStringList keys;
            for (const QString &name : QString::fromUtf8(names).split(u'|'))
                keys.append(headerKey(name));
            out.append({field, keys});
        }
        return out;
    }();
    return list;
}

// Names follow the order of the contact's ids; an id with no matching group adds nothing.
QString joinNames(const QStringList &ids, const QList<ContactGroup> &groups)
{
    QStringList names;
    for (const QString &id : ids)
        for (const ContactGroup &g : groups)
            if (g.id == id)
                names.append(g.name);
    return names.join(QLatin1String(", "));
}

} // namespace

QByteArray writeCsv(const QList<Contact> &contacts, const QList<ContactGroup> &groups,
                    const QList<CustomFieldDef> &fieldDefs)
{
    QStringList header = {QStringLiteral("Prénom"),       QStringLiteral("Nom"),       QStringLiteral("Email"),
                          QStringLiteral("Email 2"),      QStringLiteral("Téléphone"), QStringLiteral("Tél. 2"),
                          QStringLiteral("Entreprise"),   QStringLiteral("Poste"),     QStringLiteral("Site web"),
                          QStringLiteral("Adresse"),      QStringLiteral("Anniversaire"), QStringLiteral("Tags"),
                          QStringLiteral("Groupes"),      QStringLiteral("Source"),    QStringLiteral("Emails échangés")};
    // Labels are typed by users, so they are guarded like cells. The custom columns must keep the
    // order of fieldDefs, which the rows below follow too.
    for (const CustomFieldDef &def : fieldDefs)
        header.append(table::formulaSafe(def.label));
    QList<QStringList> rows = {header};
    for (const Contact &c : contacts) {
        // These cells pair with the fixed headers by position, so a column added in one list needs
        // the same place in the other.
        QStringList row = {c.firstName, c.lastName, c.email,   c.emailAlt, c.phone,    c.phoneAlt,
                           c.company,   c.jobTitle, c.website, c.address,  c.birthday, c.tags.join(QLatin1String(", ")),
                           joinNames(c.groupIds, groups), c.source, QString::number(c.sentCount)};
        // A contact without a value gets an empty cell, which keeps later columns under their
        // headers.
        for (const CustomFieldDef &def : fieldDefs)
            row.append(c.customFields.value(def.id));
        // Runs after the custom fields are appended, so that they are guarded as well.
        for (QString &cell : row)
            cell = table::formulaSafe(cell);
        rows.append(row);
    }
    return table::writeCsv(rows);
}

QList<Contact> entriesFromTable(const QList<QStringList> &rows)
{
    QList<Contact> entries;
    if (rows.isEmpty())
        return entries;
    QStringList headers;
    for (const QString &h : rows.first())
        headers.append(headerKey(h));
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        Contact c;
        for (const Alias &alias : aliases()) {
            // The first matching header, in alias order, that holds a value.
            QString value;
            for (const QString &name : alias.names) {
                // An empty cell does not end the search. With headers "Tel" and "Mobile" and
                // nothing under "Tel", the phone comes from "Mobile"; of two columns with the same
                // header, the leftmost filled one wins. A row shorter than the header yields empty
                // text for its absent cells.
                for (qsizetype col = 0; col < headers.size() && value.isEmpty(); ++col)
                    if (headers.at(col) == name)
                        value = table::formulaUnguarded(row.value(col).trimmed());
                if (!value.isEmpty())
                    break;
            }
            c.setField(alias.field, value);
        }
        // A row with just a first name and a phone is skipped, and is not counted in droppedRows.
        if (!c.email.isEmpty() || (!c.firstName.isEmpty() && !c.lastName.isEmpty()))
            entries.append(c);
    }
    return entries;
}

bool isImportFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0 || table::isTableFile(path);
}

FileEntries readEntriesFile(const QString &path)
{
    FileEntries result;
    if (!isImportFile(path)) {
        result.error = FileError::Unsupported;
        return result;
    }
    if (QFileInfo(path).suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = FileError::Unreadable;
            return result;
        }
        // Checked before readAll, so an oversized file is not loaded into memory.
        if (file.size() > kMaxImportBytes) {
            result.error = FileError::TooLarge;
            return result;
        }
        result.entries = vcard::read(file.readAll());
        // The cap applies after parsing: 50010 cards leave 50000 entries and 10 dropped. The count
        // must be taken before the resize.
        if (result.entries.size() > kMaxImportRows) {
            result.droppedRows = int(result.entries.size() - kMaxImportRows);
            result.entries.resize(kMaxImportRows);
        }
        return result;
    }
    table::Limits limits;
    limits.maxFileBytes = kMaxImportBytes;
    limits.maxRows = kMaxImportRows + 1; // plus the header row
    const table::ReadResult read = table::readFile(path, limits);
    // Each error returns here with no entries, so rows are converted only after a successful read.
    switch (read.error) {
    case table::ReadError::None: break;
    case table::ReadError::UnsupportedFormat: result.error = FileError::Unsupported; return result;
    case table::ReadError::TooLarge: result.error = FileError::TooLarge; return result;
    case table::ReadError::Unreadable: result.error = FileError::Unreadable; return result;
    }
    result.entries = entriesFromTable(read.table.rows);
    result.droppedRows = read.table.droppedRows;
    return result;
}

} // namespace contacts

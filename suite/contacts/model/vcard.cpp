/*
 * Converts contacts to vCard text and back. write() emits one card per contact, escaping text
 * values before appendFolded() breaks the line into octet-limited pieces. read() goes the other
 * way: it cuts the text at each BEGIN:VCARD, unfold() joins the physical lines, parseLine() splits
 * name, parameters and raw value, and readCard() decodes, splits and unescapes that value into a
 * Contact. The order matters, since separators can only be told from escaped characters while the
 * backslashes are still there.
 */
#include "vcard.h"

#include "contact_derived.h"

#include <QRegularExpression>

namespace vcard {
namespace {

QString escaped(QString value)
{
    // Backslashes go first; done later, this step would double the ones added for the other
    // characters.
    value.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    value.replace(QLatin1String(";"), QLatin1String("\\;"));
    value.replace(QLatin1String(","), QLatin1String("\\,"));
    // CRLF goes before its single characters, or one line break would become two.
    value.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    value.replace(QLatin1String("\n"), QLatin1String("\\n"));
    value.replace(QLatin1String("\r"), QLatin1String("\\n"));
    return value;
}

// Lines longer than 75 octets continue on lines starting with a space; a UTF-8
// sequence is never cut.
void appendFolded(QByteArray &out, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype start = 0;
    int limit = 75;
    while (bytes.size() - start > limit) {
        // More than limit bytes remain here, so bytes.at(end) exists. A continuation byte there
        // means the cut falls inside a character, and end moves back to its first byte: a two-byte
        // é at offsets 74 and 75 moves the cut to 74.
        qsizetype end = start + limit;
        while (end > start && (static_cast<unsigned char>(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        out.append(bytes.mid(start, end - start)).append("\r\n ");
        start = end;
        // The space that opens a continuation line counts towards its 75 octets.
        limit = 74;
    }
    out.append(bytes.mid(start)).append("\r\n");
}

// Splits at separators that are not escaped and leaves the escapes in the parts, so the caller
// must run unescaped() on each part afterwards. "a\;b;c" gives "a\;b" and "c"; an empty value
// still gives one empty part.
QStringList splitUnescaped(const QString &value, QChar separator)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            current += c;
            current += value.at(++i);
        } else if (c == separator) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}

// Scans once from left to right, so an escaped backslash followed by n stays a backslash and an n,
// which chained replacements could turn into a line break. A lone backslash at the end is kept.
QString unescaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            out += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else {
            out += c;
        }
    }
    return out;
}

// Works on bytes, because one character may span several escapes: "=C3=A9" becomes two bytes that
// only together decode to é. An "=" whose next two characters do not parse as hex is copied as it
// stands.
QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in.at(i) == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(byte));
                i += 2;
                continue;
            }
        }
        out.append(in.at(i));
    }
    return out;
}

struct Property
{
    QString name;       // upper case, without group
    QStringList params; // "TYPE=twitter", "ENCODING=QUOTED-PRINTABLE" …
    QString value;      // raw, still escaped
    bool hasParam(QStringView key, QStringView value) const
    {
        for (const QString &p : params) {
            const qsizetype eq = p.indexOf(u'=');
            // Older cards write a bare parameter, as in "TEL;CELL", which counts here as
            // TYPE=CELL.
            const QStringView k = eq < 0 ? QStringView(u"TYPE") : QStringView(p).left(eq);
            const QStringView v = eq < 0 ? QStringView(p) : QStringView(p).mid(eq + 1);
            if (k.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            for (const QStringView item : v.split(u','))
                if (item.trimmed().compare(value, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    }
    bool hasParamKey(QStringView key) const
    {
        for (const QString &p : params)
            if (p.section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

// Cut at the first ":" outside double quotes.
std::optional<Property> parseLine(const QString &line)
{
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'"')
            quoted = !quoted;
        else if (line.at(i) == u':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return std::nullopt;
    Property p;
    p.value = line.mid(colon + 1);
    // A blank property counts as absent, so an empty EMAIL line neither clears a value nor uses up
    // the first e-mail slot in readCard().
    if (p.value.trimmed().isEmpty())
        return std::nullopt;
    QStringList head = line.left(colon).split(u';');
    QString name = head.takeFirst().trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    p.name = name.toUpper();
    for (QString &param : head) {
        param = param.trimmed();
        param.remove(u'"');
    }
    p.params = head;
    return p;
}

// Lines of one card, unfolded; quoted-printable soft breaks joined.
QStringList unfold(const QString &card)
{
    QStringList lines;
    const QStringList raw = card.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &line : raw) {
        if ((line.startsWith(u' ') || line.startsWith(u'\t')) && !lines.isEmpty()) {
            // Only the first white space character belongs to the fold; further ones are part of
            // the value.
            lines.last() += line.mid(1);
            continue;
        }
        // A trailing "=" continues the line only in quoted-printable; elsewhere it may be real
        // data, such as base64 padding.
        if (!lines.isEmpty() && lines.last().endsWith(u'=')
            && lines.last().contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive)) {
            lines.last().chop(1);
            lines.last() += line;
            continue;
        }
        lines.append(line);
    }
    return lines;
}

// The TYPE test catches a bare QUOTED-PRINTABLE parameter, which hasParam() files under TYPE. The
// result still carries its backslash escapes.
QString decodedValue(const Property &p)
{
    if (p.hasParam(u"ENCODING", u"QUOTED-PRINTABLE") || p.hasParam(u"TYPE", u"QUOTED-PRINTABLE"))
        return QString::fromUtf8(decodeQuotedPrintable(p.value.toUtf8()));
    return p.value;
}

// Returns a data URL for a picture embedded in the card, or an empty string for a plain link or an
// oversized picture. With ENCODING=b and TYPE=PNG the result starts with "data:image/png;base64,".
QString photoUrl(const Property &p)
{
    const QString value = p.value.trimmed();
    if (value.startsWith(QLatin1String("data:")))
        return value.size() <= 400000 ? value : QString();
    if (!p.hasParam(u"ENCODING", u"b") && !p.hasParam(u"ENCODING", u"BASE64"))
        return {};
    // Photos are kept small; a huge embedded picture is left out rather than stored.
    if (value.size() > 400000)
        return {};
    QString type = QStringLiteral("jpeg");
    if (p.hasParam(u"TYPE", u"PNG"))
        type = QStringLiteral("png");
    else if (p.hasParam(u"TYPE", u"GIF"))
        type = QStringLiteral("gif");
    QString clean = value;
    clean.remove(u' ');
    return QStringLiteral("data:image/%1;base64,").arg(type) + clean;
}

Contact readCard(const QString &card)
{
    Contact c;
    // Set once FN has supplied that part, so a later N line only fills what is missing: FN:Marie
    // followed by N:Curie;Anne gives Marie Curie.
    bool fnFirst = false, fnLast = false;
    int emails = 0, phones = 0;
    for (const QString &line : unfold(card)) {
        const std::optional<Property> p = parseLine(line);
        if (!p)
            continue;
        const QString &name = p->name;
        const QString value = decodedValue(*p);
        if (name == QLatin1String("FN")) {
            const QString full = unescaped(value).simplified();
            // Everything after the first space goes to the last name: "Marie Salomea Curie" gives
            // "Marie" and "Salomea Curie".
            const qsizetype space = full.indexOf(u' ');
            c.firstName = space < 0 ? full : full.left(space);
            c.lastName = space < 0 ? QString() : full.mid(space + 1);
            fnFirst = !c.firstName.isEmpty();
            fnLast = !c.lastName.isEmpty();
        } else if (name == QLatin1String("N")) {
            const QStringList parts = splitUnescaped(value, u';');
            if (!fnLast && !parts.value(0).trimmed().isEmpty())
                c.lastName = unescaped(parts.value(0)).trimmed();
            if (!fnFirst && !parts.value(1).trimmed().isEmpty())
                c.firstName = unescaped(parts.value(1)).trimmed();
        } else if (name == QLatin1String("EMAIL")) {
            const QString email = unescaped(value).trimmed();
            // Slots are filled in order of appearance and a third address is dropped; TYPE is not
            // consulted.
            if (emails == 0)
                c.email = email;
            else if (emails == 1)
                c.emailAlt = email;
            ++emails;
        } else if (name == QLatin1String("TEL")) {
            const QString phone = unescaped(value).trimmed();
            if (phones == 0)
                c.phone = phone;
            else if (phones == 1)
                c.phoneAlt = phone;
            ++phones;
        } else if (name == QLatin1String("ORG")) {
            c.company = unescaped(splitUnescaped(value, u';').value(0)).trimmed();
        } else if (name == QLatin1String("TITLE")) {
            c.jobTitle = unescaped(value).trimmed();
        } else if (name == QLatin1String("URL")) {
            c.website = unescaped(value).trimmed();
        } else if (name == QLatin1String("NOTE")) {
            c.notes = unescaped(value);
        } else if (name == QLatin1String("ADR")) {
            QStringList parts;
            // Empty components vanish: ";;1 rue Pasteur;Lyon;;69007;" becomes "1 rue Pasteur,
            // Lyon, 69007". An address from write() sits in one component and comes back whole.
            for (const QString &part : splitUnescaped(value, u';')) {
                const QString text = unescaped(part).trimmed();
                if (!text.isEmpty())
                    parts.append(text);
            }
            c.address = parts.join(QLatin1String(", "));
        } else if (name == QLatin1String("BDAY")) {
            // Accepts dates with or without hyphens and drops a time: 1867-11-07T00:00:00Z becomes
            // 18671107, then 1867-11-07. Anything but eight digits, such as a date without a year,
            // leaves the birthday unset.
            QString digits = unescaped(value).trimmed().section(u'T', 0, 0);
            digits.remove(u'-');
            static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
            if (eight.match(digits).hasMatch())
                c.birthday = digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2);
        } else if (name == QLatin1String("X-SOCIALPROFILE")) {
            const QString url = unescaped(value).trimmed();
            if (p->hasParam(u"TYPE", u"twitter") || p->hasParam(u"TYPE", u"x"))
                c.twitter = url;
            else if (p->hasParam(u"TYPE", u"linkedin") || !p->hasParamKey(u"TYPE"))
                c.linkedin = url;
        } else if (name == QLatin1String("X-TWITTER")) {
            c.twitter = unescaped(value).trimmed();
        } else if (name == QLatin1String("X-LINKEDIN")) {
            c.linkedin = unescaped(value).trimmed();
        } else if (name == QLatin1String("PHOTO")) {
            c.avatar = photoUrl(*p);
        }
    }
    return c;
}

} // namespace

QByteArray write(const QList<Contact> &contacts)
{
    QByteArray out;
    bool first = true;
    for (const Contact &c : contacts) {
        // A blank line separates the cards, with none before the first.
        if (!first)
            out.append("\r\n");
        first = false;
        auto line = [&out](const QString &text) { appendFolded(out, text); };
        auto optional = [&line](const char *prefix, const QString &value) {
            if (!value.isEmpty())
                line(QLatin1String(prefix) + escaped(value));
        };
        line(QStringLiteral("BEGIN:VCARD"));
        line(QStringLiteral("VERSION:3.0"));
        // Version 3.0 requires FN and N, so both are written even when empty; the other contact
        // fields appear only when set.
        line(QStringLiteral("FN:") + escaped(contacts::displayName(c)));
        line(QStringLiteral("N:") + escaped(c.lastName) + u';' + escaped(c.firstName) + QStringLiteral(";;;"));
        optional("EMAIL;TYPE=INTERNET:", c.email);
        optional("EMAIL;TYPE=INTERNET:", c.emailAlt);
        optional("TEL;TYPE=CELL:", c.phone);
        optional("TEL;TYPE=WORK:", c.phoneAlt);
        optional("ORG:", c.company);
        optional("TITLE:", c.jobTitle);
        optional("URL:", c.website);
        // The whole address goes into the street component, the third of seven, and escaping its
        // commas and semicolons keeps it in one piece.
        if (!c.address.isEmpty())
            line(QStringLiteral("ADR:;;") + escaped(c.address) + QStringLiteral(";;;;"));
        if (!c.birthday.isEmpty())
            line(QStringLiteral("BDAY:") + QString(c.birthday).remove(u'-'));
        optional("NOTE:", c.notes);
        optional("X-SOCIALPROFILE;TYPE=linkedin:", c.linkedin);
        optional("X-SOCIALPROFILE;TYPE=twitter:", c.twitter);
        line(QStringLiteral("END:VCARD"));
    }
    return out;
}

QList<Contact> read(const QByteArray &data)
{
    QString text = QString::fromUtf8(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    static const QRegularExpression begin(QStringLiteral("BEGIN:VCARD"), QRegularExpression::CaseInsensitiveOption);
    QList<Contact> cards;
    const QStringList pieces = text.split(begin);
    // The piece before the first BEGIN:VCARD holds no card, so the loop starts at 1; input without
    // that marker gives an empty list.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const Contact c = readCard(pieces.at(i));
        if (!c.email.isEmpty() || (!c.firstName.isEmpty() && !c.lastName.isEmpty()))
            cards.append(c);
    }
    return cards;
}

QString fileNameFor(const Contact &contact)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // The name suggests a file in the chosen folder; it never names another folder.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]"));
    // "AC/DC Live" becomes "AC_DC_Live" before the extension is added.
    QString name = contacts::displayName(contact).replace(spaces, QStringLiteral("_")).replace(unsafe, QStringLiteral("_"));
    // An empty name still yields "_.vcf". A leading dot, which would hide the file on Unix, no
    // longer comes first: ".profile" becomes "_.profile.vcf".
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u'_');
    return name + QStringLiteral(".vcf");
}

} // namespace vcard

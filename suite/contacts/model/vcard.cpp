/*
 * Converts between contacts and vCard text: write() produces version 3.0 cards, and read() accepts
 * cards in differing encodings and character sets. For reading, the bytes are cut into cards,
 * unfold() restores whole lines, parseLine() splits each into a Property, and readCard() maps the
 * properties it knows onto a Contact. Values stay raw bytes until they are used, since each line
 * can name its own encoding; structured values are split while still escaped, and their pieces
 * unescaped afterwards. Extra e-mails and phones travel as custom fields, keyed by label when read
 * and by field id when written.
 */
#include "vcard.h"

#include "contact_derived.h"

#include "suite/common/table/table_reader.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace contacts {

namespace vcard {
namespace {

QString escaped(QString value)
{
    // Backslashes go first; later they would double the ones added for the other characters.
    // Likewise "\r\n" goes before its single halves, so that one line break gives one "\n" and not
    // two.
    value.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    value.replace(QLatin1String(";"), QLatin1String("\\;"));
    value.replace(QLatin1String(","), QLatin1String("\\,"));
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
    // The limit falls to 74 after the first piece because the leading space counts as an octet of
    // the next line. A line of 200 ASCII bytes is cut into 75, 74 and 51.
    int limit = 75;
    while (bytes.size() - start > limit) {
        qsizetype end = start + limit;
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so the cut moves back to the byte
        // that starts the character. That is at most three steps, which leaves every piece
        // non-empty.
        while (end > start && (static_cast<unsigned char>(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        out.append(bytes.mid(start, end - start)).append("\r\n ");
        start = end;
        limit = 74;
    }
    out.append(bytes.mid(start)).append("\r\n");
}

// Escapes are copied unchanged, so each part still has to go through unescaped(). With ";" as
// separator, "a\;b;c" gives "a\;b" and "c". An empty value gives one empty part, not an empty
// list.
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

// One pass from left to right, because separate replacements would misread an escaped backslash
// followed by "n" as a line break. An unknown escape loses its backslash, and a lone backslash at
// the end is kept.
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

// Yields bytes, not characters: "=C3=A9" becomes the two bytes C3 A9, which the caller then
// decodes by character set. An "=" without two hex digits after it is copied as it stands.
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

// One content line of a card. Parameters keep the case they were written in, so the lookups below
// compare without regard to case.
struct Property
{
    QString name;       // upper case, without group
    QStringList params; // "TYPE=twitter", "ENCODING=QUOTED-PRINTABLE", "CHARSET=Windows-1252" …
    QByteArray value;   // raw bytes, still encoded and escaped

    // A bare parameter ("TEL;WORK;VOICE" in older cards) is a TYPE.
    bool hasParam(QStringView key, QStringView wanted) const
    {
        for (const QString &p : params) {
            const qsizetype eq = p.indexOf(u'=');
            const QStringView k = eq < 0 ? QStringView(u"TYPE") : QStringView(p).left(eq);
            const QStringView v = eq < 0 ? QStringView(p) : QStringView(p).mid(eq + 1);
            if (k.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            // One parameter can list several values: "TYPE=CELL,VOICE" matches both CELL and
            // VOICE.
            for (const QStringView item : v.split(u','))
                if (item.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    }
    // Gives the text after "=" of the first parameter with this key. A missing key and an empty
    // value both give an empty string; hasParamKey() tells them apart. Unlike in hasParam(), a
    // bare parameter is not read as a TYPE here.
    QString param(QStringView key) const
    {
        for (const QString &p : params)
            if (p.section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                return p.section(u'=', 1);
        return {};
    }
    bool hasParamKey(QStringView key) const
    {
        for (const QString &p : params)
            if (p.section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // The value as text: quoted-printable undone, then read in the card's character set,
    // else as UTF-8, else as Windows-1252 (what older cards without a set use).
    QString text() const
    {
        // The second test catches the bare form "NOTE;QUOTED-PRINTABLE:", which hasParam() sees as
        // a TYPE.
        const QByteArray bytes = hasParam(u"ENCODING", u"QUOTED-PRINTABLE") || hasParam(u"TYPE", u"QUOTED-PRINTABLE")
                                     ? decodeQuotedPrintable(value)
                                     : value;
        const QString charset = param(u"CHARSET");
        if (!charset.isEmpty()) {
            QStringDecoder decoder(charset.toLatin1().constData());
            if (decoder.isValid()) {
                const QString decoded = decoder.decode(bytes);
                // An unknown character set or bytes that do not fit the named one fall through to
                // the guess below, so a wrong label does not lose the value.
                if (!decoder.hasError())
                    return decoded;
            }
        }
        return table::decodeText(bytes);
    }
};

// Cut at the first ":" outside double quotes.
std::optional<Property> parseLine(const QByteArray &line)
{
    // A colon inside quotes belongs to a parameter value and must not end the head of the line.
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return std::nullopt;
    Property p;
    p.value = line.mid(colon + 1);
    // Lines with a blank value are dropped like lines without a colon, so an empty property cannot
    // overwrite one read earlier in the card.
    if (p.value.trimmed().isEmpty())
        return std::nullopt;
    QStringList head = QString::fromLatin1(line.left(colon)).split(u';');
    QString name = head.takeFirst().trimmed();
    // Removes a group prefix: "item1.EMAIL" becomes "EMAIL".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    p.name = name.toUpper();
    for (QString &param : head) {
        param = param.trimmed();
        // Without its quotes, TYPE="twitter" compares equal to TYPE=twitter.
        param.remove(u'"');
    }
    p.params = head;
    return p;
}

// Lines of one card, unfolded; quoted-printable soft breaks joined.
QList<QByteArray> unfold(const QByteArray &card)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // The end of the data closes a line just as a line break does, so a last line without one is
    // kept. "\r\n", "\n" and "\r" each count as one break.
    while (start <= card.size()) {
        qsizetype end = start;
        while (end < card.size() && card.at(end) != '\r' && card.at(end) != '\n')
            ++end;
        const QByteArray line = card.mid(start, end - start);
        start = end + (end + 1 < card.size() && card.at(end) == '\r' && card.at(end + 1) == '\n' ? 2 : 1);
        // Only one leading blank is the fold mark; further ones belong to the value. A folded line
        // is tested before the soft break below.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !lines.isEmpty()) {
            lines.last() += line.mid(1);
            continue;
        }
        // The encoding has to be named in the line, because base64 data such as a photo can also
        // end in "=" and must not swallow the next property.
        if (!lines.isEmpty() && lines.last().endsWith('=')
            && lines.last().toUpper().contains("QUOTED-PRINTABLE")) {
            lines.last().chop(1);
            lines.last() += line;
            continue;
        }
        lines.append(line);
    }
    return lines;
}

QString photoUrl(const Property &p)
{
    const QString value = QString::fromLatin1(p.value.trimmed());
    // A value that is already a data URL is taken as written, within the size limit. Otherwise
    // only embedded base64 is turned into one, so a photo given as a web link yields an empty
    // string.
    if (value.startsWith(QLatin1String("data:")))
        return value.size() <= 400000 ? value : QString();
    if (!p.hasParam(u"ENCODING", u"b") && !p.hasParam(u"ENCODING", u"BASE64"))
        return {};
    // Photos are kept small; a huge embedded picture is left out rather than stored.
    if (value.size() > 400000)
        return {};
    // JPEG is assumed unless the card names PNG or GIF.
    QString type = QStringLiteral("jpeg");
    if (p.hasParam(u"TYPE", u"PNG"))
        type = QStringLiteral("png");
    else if (p.hasParam(u"TYPE", u"GIF"))
        type = QStringLiteral("gif");
    QString clean = value;
    // Unfolding removes one blank per line, so deeper indentation leaves spaces inside the base64
    // text.
    clean.remove(u' ');
    return QStringLiteral("data:image/%1;base64,").arg(type) + clean;
}

// "1815-12-10", "18151210" (a time after it is ignored); "--04-15" or "--0415" without a
// year, as is a year an address book marks as standing for none.
QString birthdayFrom(const Property &p)
{
    // The part from "T" on is the time: "1815-12-10T00:00:00" leaves "1815-12-10".
    QString value = unescaped(p.text()).trimmed().section(u'T', 0, 0);
    static const QRegularExpression noYear(QStringLiteral("^--(\\d\\d)-?(\\d\\d)$"));
    if (const QRegularExpressionMatch m = noYear.match(value); m.hasMatch())
        return QStringLiteral("--") + m.captured(1) + u'-' + m.captured(2);
    // Without dashes both full forms become eight digits, and the parts can be taken by position.
    // Anything else gives an empty birthday.
    value.remove(u'-');
    static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
    if (!eight.match(value).hasMatch())
        return {};
    const QString omittedYear = p.param(u"X-APPLE-OMIT-YEAR");
    // With the parameter set to 1604, "1604-04-15" becomes "--04-15"; any other year in the value
    // is kept.
    if (!omittedYear.isEmpty() && value.startsWith(omittedYear))
        return QStringLiteral("--") + value.mid(4, 2) + u'-' + value.mid(6, 2);
    return value.left(4) + u'-' + value.mid(4, 2) + u'-' + value.mid(6, 2);
}

// E-mails, phones and categories accumulate over repeated lines, while for the other properties a
// later line replaces the earlier. Names, e-mails and phones are assigned after the loop, when all
// lines are known, so the order of lines does not decide between FN and N.
Contact readCard(const QByteArray &card)
{
    Contact c;
    QString fullName;
    QStringList nameParts;
    QStringList emails, phones;
    for (const QByteArray &line : unfold(card)) {
        const std::optional<Property> p = parseLine(line);
        if (!p)
            continue;
        const QString &name = p->name;
        if (name == QLatin1String("FN")) {
            fullName = unescaped(p->text()).simplified();
        } else if (name == QLatin1String("N")) {
            nameParts.clear();
            // Split first, unescape second: an escaped ";" inside a name must not start a new
            // part.
            for (const QString &part : splitUnescaped(p->text(), u';'))
                nameParts.append(unescaped(part).simplified());
        } else if (name == QLatin1String("EMAIL")) {
            if (const QString email = unescaped(p->text()).trimmed(); !email.isEmpty())
                emails.append(email);
        } else if (name == QLatin1String("TEL")) {
            if (const QString phone = unescaped(p->text()).trimmed(); !phone.isEmpty())
                phones.append(phone);
        } else if (name == QLatin1String("ORG")) {
            // Only the first component is the company: "Acme;Sales" gives "Acme".
            c.company = unescaped(splitUnescaped(p->text(), u';').value(0)).trimmed();
        } else if (name == QLatin1String("TITLE")) {
            c.jobTitle = unescaped(p->text()).trimmed();
        } else if (name == QLatin1String("URL")) {
            c.website = unescaped(p->text()).trimmed();
        } else if (name == QLatin1String("NOTE")) {
            c.notes = unescaped(p->text()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        } else if (name == QLatin1String("ADR")) {
            // Empty components vanish: ";;1 Main St;Paris;;75001;France" becomes "1 Main St,
            // Paris, 75001, France". An address from write() sits in a single component and so
            // comes back undivided.
            QStringList parts;
            for (const QString &part : splitUnescaped(p->text(), u';')) {
                const QString text = unescaped(part).trimmed();
                if (!text.isEmpty())
                    parts.append(text);
            }
            c.address = parts.join(QLatin1String(", "));
        } else if (name == QLatin1String("BDAY")) {
            c.birthday = birthdayFrom(*p);
        } else if (name == QLatin1String("CATEGORIES")) {
            for (const QString &part : splitUnescaped(p->text(), u',')) {
                const QString tag = unescaped(part).trimmed();
                if (!tag.isEmpty() && !c.tags.contains(tag))
                    c.tags.append(tag);
            }
        } else if (name == QLatin1String("X-SOCIALPROFILE")) {
            const QString url = unescaped(p->text()).trimmed();
            if (p->hasParam(u"TYPE", u"twitter") || p->hasParam(u"TYPE", u"x"))
                c.twitter = url;
            else if (p->hasParam(u"TYPE", u"linkedin") || !p->hasParamKey(u"TYPE"))
                c.linkedin = url;
        } else if (name == QLatin1String("X-TWITTER")) {
            c.twitter = unescaped(p->text()).trimmed();
        } else if (name == QLatin1String("X-LINKEDIN")) {
            c.linkedin = unescaped(p->text()).trimmed();
        } else if (name == QLatin1String("PHOTO")) {
            c.avatar = photoUrl(*p);
        }
    }
    // The structured name says which words are the given and the family name; the
    // formatted one is split at its first space only when the card has no other.
    if (!nameParts.value(0).isEmpty() || !nameParts.value(1).isEmpty()) {
        // N lists family, given, middle, prefix and suffix in that order, the same as write()
        // uses. value() gives an empty string for parts the card leaves out.
        c.lastName = nameParts.value(0);
        c.firstName = nameParts.value(1);
        c.middleName = nameParts.value(2);
        c.namePrefix = nameParts.value(3);
        c.nameSuffix = nameParts.value(4);
    } else {
        const qsizetype space = fullName.indexOf(u' ');
        c.firstName = space < 0 ? fullName : fullName.left(space);
        c.lastName = space < 0 ? QString() : fullName.mid(space + 1);
    }
    c.email = emails.value(0);
    c.emailAlt = emails.value(1);
    c.phone = phones.value(0);
    c.phoneAlt = phones.value(1);
    // The first two have fields of their own; index 2 is the third e-mail and gets the label
    // "Email 3". The keys are labels, not field ids, and importContacts() resolves them.
    for (qsizetype i = 2; i < emails.size(); ++i)
        c.customFields.insert(extraEmailLabel(int(i + 1)), emails.at(i));
    for (qsizetype i = 2; i < phones.size(); ++i)
        c.customFields.insert(extraPhoneLabel(int(i + 1)), phones.at(i));
    return c;
}

} // namespace

// importContacts() gives labels that start with "Email" the type "email", and write() exports by
// that type, so the prefix must stay in step with both.
QString extraEmailLabel(int n) { return QStringLiteral("Email %1").arg(n); }
QString extraPhoneLabel(int n) { return QStringLiteral("Téléphone %1").arg(n); }

// Extra phones have no field type of their own, so the label is the only sign. The pattern has to
// match what extraPhoneLabel() builds.
bool isExtraPhoneField(const CustomFieldDef &def)
{
    static const QRegularExpression label(QStringLiteral("^Téléphone \\d+$"));
    return label.match(def.label).hasMatch();
}

// Cards are separated by a blank line. Custom fields other than the extra e-mails and phones are
// not exported.
QByteArray write(const QList<Contact> &contacts, const QList<CustomFieldDef> &fieldDefs)
{
    QByteArray out;
    bool first = true;
    for (const Contact &c : contacts) {
        if (!first)
            out.append("\r\n");
        first = false;
        auto line = [&out](const QString &text) { appendFolded(out, text); };
        auto optional = [&line](const char *prefix, const QString &value) {
            // The prefix goes out as given and only the value is escaped, so the separators in the
            // prefix keep their meaning.
            if (!value.isEmpty())
                line(QLatin1String(prefix) + escaped(value));
        };
        line(QStringLiteral("BEGIN:VCARD"));
        line(QStringLiteral("VERSION:3.0"));
        line(QStringLiteral("FN:") + escaped(contacts::displayName(c)));
        line(QStringLiteral("N:") + escaped(c.lastName) + u';' + escaped(c.firstName) + u';' + escaped(c.middleName)
             + u';' + escaped(c.namePrefix) + u';' + escaped(c.nameSuffix));
        optional("EMAIL;TYPE=INTERNET:", c.email);
        optional("EMAIL;TYPE=INTERNET:", c.emailAlt);
        // The main addresses come first because readCard() assigns e-mails by position.
        for (const CustomFieldDef &def : fieldDefs)
            if (def.type == QLatin1String("email"))
                optional("EMAIL;TYPE=INTERNET:", c.customFields.value(def.id));
        optional("TEL;TYPE=CELL:", c.phone);
        optional("TEL;TYPE=WORK:", c.phoneAlt);
        for (const CustomFieldDef &def : fieldDefs)
            if (isExtraPhoneField(def))
                optional("TEL;TYPE=VOICE:", c.customFields.value(def.id));
        optional("ORG:", c.company);
        optional("TITLE:", c.jobTitle);
        optional("URL:", c.website);
        // The whole address goes into the third component, the street, since the contact stores it
        // as one text.
        if (!c.address.isEmpty())
            line(QStringLiteral("ADR:;;") + escaped(c.address) + QStringLiteral(";;;;"));
        // The leading "--" must survive while the other dashes go: "--04-15" is written as
        // "--0415" and "1815-12-10" as "18151210". birthdayFrom() reads both.
        if (c.birthday.startsWith(QLatin1String("--")))
            line(QStringLiteral("BDAY:--") + c.birthday.mid(2).remove(u'-'));
        else if (!c.birthday.isEmpty())
            line(QStringLiteral("BDAY:") + QString(c.birthday).remove(u'-'));
        optional("NOTE:", c.notes);
        optional("X-SOCIALPROFILE;TYPE=linkedin:", c.linkedin);
        optional("X-SOCIALPROFILE;TYPE=twitter:", c.twitter);
        if (!c.tags.isEmpty()) {
            QStringList tags;
            // Tags are escaped one by one before joining, so a comma within a tag differs from the
            // commas between tags.
            for (const QString &tag : c.tags)
                tags.append(escaped(tag));
            line(QStringLiteral("CATEGORIES:") + tags.join(u','));
        }
        // Only embedded pictures of these three types are written; any other avatar is left out of
        // the card.
        static const QRegularExpression picture(QStringLiteral("^data:image/(jpeg|png|gif);base64,(.+)$"));
        if (const QRegularExpressionMatch m = picture.match(c.avatar); m.hasMatch())
            line(QStringLiteral("PHOTO;ENCODING=b;TYPE=") + m.captured(1).toUpper() + u':' + m.captured(2));
        line(QStringLiteral("END:VCARD"));
    }
    return out;
}

// The upper-case copy serves only to find the markers in any case. QByteArray::toUpper() changes
// ASCII letters alone and keeps the length, so positions in it also hold for the original data.
QList<Contact> read(const QByteArray &data)
{
    // Cards are cut on the bytes: each property says its own character set.
    const QByteArray upper = data.toUpper();
    QList<Contact> cards;
    qsizetype at = upper.indexOf("BEGIN:VCARD");
    while (at >= 0) {
        const qsizetype next = upper.indexOf("BEGIN:VCARD", at + 11);
        // 11 is the length of "BEGIN:VCARD", and a length of -1 takes everything to the end. A
        // card runs up to the next marker, so a missing END:VCARD does no harm.
        const Contact c = readCard(data.mid(at + 11, next < 0 ? -1 : next - at - 11));
        // A card needs an e-mail, or else both a first and a last name; others are dropped.
        if (!c.email.isEmpty() || (!c.firstName.isEmpty() && !c.lastName.isEmpty()))
            cards.append(c);
        at = next;
    }
    return cards;
}

QString fileNameFor(const Contact &contact)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // The name suggests a file in the chosen folder; it never names another folder.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]"));
    // A run of spaces becomes one underscore, each reserved character one of its own: "Ada
    // King/Home" gives "Ada_King_Home".
    QString name = contacts::displayName(contact).replace(spaces, QStringLiteral("_")).replace(unsafe, QStringLiteral("_"));
    // The underscore gives an empty name some text and keeps a leading dot from making a hidden
    // file on Unix: ".ada" becomes "_.ada.vcf".
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u'_');
    return name + QStringLiteral(".vcf");
}

} // namespace vcard

} // namespace contacts

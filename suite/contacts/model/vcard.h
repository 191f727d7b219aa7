#pragma once
// vCard 3.0 exchange. Writing escapes text values (backslash, semicolon, comma, line
// breaks) and folds lines at 75 octets; reading unfolds, unescapes, ignores property
// groups ("item1.EMAIL") and decodes quoted-printable values of older cards.
#include "contact.h"

namespace vcard {

QByteArray write(const QList<Contact> &contacts);
// Cards with an e-mail, or with both a first and a last name, as import entries.
QList<Contact> read(const QByteArray &data);

// "Marie_Curie.vcf": the display name with runs of white space as "_".
QString fileNameFor(const Contact &contact);

} // namespace vcard

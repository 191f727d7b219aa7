#pragma once
// vCard 3.0 exchange. Writing escapes text values (backslash, semicolon, comma, line
// breaks) and folds lines at 75 octets; reading unfolds, unescapes, ignores property
// groups ("item1.EMAIL"), decodes quoted-printable values and CHARSET parameters of older
// cards, and takes names from the structured N property when a card has one.
#include "contact.h"

namespace contacts {

namespace vcard {

// Addresses and numbers past the second come back as custom fields with these labels
// ("Email 3", "Téléphone 3"…), which the writer sends out as EMAIL and TEL again.
QString extraEmailLabel(int n);
QString extraPhoneLabel(int n);
bool isExtraPhoneField(const CustomFieldDef &def);

// fieldDefs: the custom fields that go out as extra EMAIL (type email) and TEL lines.
QByteArray write(const QList<Contact> &contacts, const QList<CustomFieldDef> &fieldDefs = {});
// Cards with an e-mail, or with both a first and a last name, as import entries; their
// custom fields are keyed by label.
QList<Contact> read(const QByteArray &data);

// "Marie_Curie.vcf": the display name with runs of white space as "_".
QString fileNameFor(const Contact &contact);

} // namespace vcard

} // namespace contacts

#pragma once
// The JSON form of a form's structure, for export and import. Reading is strict about
// types: a file from elsewhere cannot smuggle other values into the store.
#include "form_records.h"

#include <QByteArray>

namespace forms {

// Two-space indented JSON of the form without id, share token, times and versions.
QByteArray formStructure(const Form &form);
// Unknown field types are dropped, images kept only as data: URLs; a wrong value type or
// text that does not parse gives nullopt. The result still needs its ids (the store gives them).
std::optional<Form> formFromStructure(const QByteArray &text);

} // namespace forms

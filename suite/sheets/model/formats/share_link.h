#pragma once
// One sheet carried in a link: the page address, "#share=" and the Base64 of the
// URI-encoded JSON of the sheet's name, cells, sizes and merges.
#include "suite/sheets/model/sheet.h"

#include <QString>
#include <optional>

namespace sheets {

inline constexpr qsizetype kMaxShareLinkLength = 8000;

// The address a link of the document opens: the suite's own scheme and the page's route.
QString sheetPageAddress(const QString &documentId);
QString shareLink(const QString &pageAddress, const Sheet &sheet);
// The fragment's payload (after "#share=") as a sheet with a new id, or nullopt when it is
// not one: bad Base64, bad encoding, not JSON of the expected types, or past the limit.
std::optional<Sheet> decodeSharedSheet(QStringView payload);
// The payload of a link or route ("…#share=payload"); empty when it has none.
QString sharePayload(QStringView linkOrRoute);

} // namespace sheets

#pragma once
// Pieces the Drive page's files share.
#include "suite/drive/model/content_store.h"

#include <QFutureWatcher>
#include <QPair>
#include <QString>

namespace frame {
class Translator;
}

namespace drive {

// The title and line of an empty listing.
QPair<QString, QString> emptyTexts(const frame::Translator &tr, const QString &section, const QString &search);

} // namespace drive

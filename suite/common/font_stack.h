#pragma once
// The families of a CSS font stack ("'Open Sans', sans-serif"), quotes taken off and the
// generic names mapped to fonts this system installs.
#include <QString>
#include <QStringList>

namespace fontstack {

QStringList families(const QString &css);

} // namespace fontstack

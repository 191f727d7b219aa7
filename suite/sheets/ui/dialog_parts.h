#pragma once
// Pieces the Sheets dialogs share: a field's title with a muted hint, and the row of
// choice buttons whose checked one takes the accent.
#include <QString>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace sheets {

QLabel *fieldTitle(const QString &title, const QString &hint = QString());
QPushButton *choiceButton(const QString &label, const QString &objectName, QButtonGroup *group, int id,
                          QHBoxLayout *row);

} // namespace sheets

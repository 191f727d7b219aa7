/*
 * Keeps one program-wide pair of file choosers, built around Qt's file dialogs on the first call
 * and returned by reference, so a function assigned to it is what later callers get.
 */
#include "file_choosers.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace frame {

FileChoosers &fileChoosers()
{
    static FileChoosers choosers{
        [](QWidget *parent, const QString &suggestedName) {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            return QFileDialog::getSaveFileName(parent, QString(), folder + u'/' + suggestedName);
        },
        [](QWidget *parent, const QString &filter) {
            return QFileDialog::getOpenFileName(parent, QString(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
        },
    };
    return choosers;
}

} // namespace frame

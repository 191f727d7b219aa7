#include "nimbeo_application.h"

#include "suite/frame/model/store/key_value_store.h"

#include <QLoggingCategory>
#include <QMessageBox>

bool NimbeoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const StorageError &error) {
        qWarning("A change could not be saved: %s", error.what());
        QMessageBox::warning(activeWindow(), QStringLiteral("Nimbeo"),
                             QStringLiteral("Vos dernières modifications n'ont pas pu être enregistrées : l'espace de stockage est plein ou en lecture seule."));
        return false;
    }
}

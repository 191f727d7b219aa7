#pragma once
// Tells the user when the storage does not keep their changes: a dialog when the run starts
// without its storage file, or set one aside, or when writes start being refused; and a bar
// at the top of the window for as long as it lasts. Texts in the interface language; each
// dialog's text also goes to the diagnostic console.
#include "suite/frame/model/store/storage_opening.h"

#include <QObject>

namespace frame {
class WatchedStorage;
}

class SuiteRun;

class StorageAlerts : public QObject
{
    Q_OBJECT
public:
    StorageAlerts(SuiteRun &run, frame::WatchedStorage &storage, const frame::OpenedStorage &opened, QObject *parent = nullptr);

    // The dialog about how the storage was opened, when anything went wrong.
    void showOpening();

private:
    QString text(QStringView key) const;
    void showDialog(const QString &message);
    void refreshNotice();
    void followLanguage();

    SuiteRun &m_run;
    frame::WatchedStorage &m_storage;
    frame::OpenedStorage::Trouble m_trouble;
    QString m_folder;
    QString m_file;
    QString m_setAside;
    QString m_detail;
};

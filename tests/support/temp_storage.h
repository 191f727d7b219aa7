#pragma once
// A data directory of its own for each test, removed afterwards.
#include "suite/frame/model/store/key_value_store.h"

#include <QTemporaryDir>
#include <memory>

class TempStorage
{
public:
    TempStorage();
    const QString &path() const { return m_path; }
    frame::SqliteKeyValueStore &store();
    // Closes and opens the file again, as a new start of the program would.
    frame::SqliteKeyValueStore &reopen();
    // Closes the file, as the end of a run would.
    void close() { m_store.reset(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<frame::SqliteKeyValueStore> m_store;
};

/*
 * Opens the store at first use and keeps it; reopen() closes the old one before making the next.
 */
#include "temp_storage.h"

TempStorage::TempStorage()
    : m_path(m_dir.path())
{
}

frame::SqliteKeyValueStore &TempStorage::store()
{
    if (!m_store)
        m_store = std::make_unique<frame::SqliteKeyValueStore>(m_path);
    return *m_store;
}

frame::SqliteKeyValueStore &TempStorage::reopen()
{
    m_store.reset();
    return store();
}

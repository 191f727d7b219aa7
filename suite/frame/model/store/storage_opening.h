#pragma once
// Opens the suite's storage in its data folder, and still gives the suite a storage when
// that fails: a file that is not ours or is damaged is set aside under a dated name (never
// deleted) and a new one is started; a folder that cannot be written, or a full disk, is
// read into memory so the documents show, and nothing is kept after the run.
#include "key_value_store.h"

#include <QString>
#include <memory>

namespace frame {

struct OpenedStorage
{
    enum class Trouble {
        None,
        Unusable,   // the folder cannot be made or is not a folder: an empty storage in memory
        ReadOnly,   // in memory, from what the folder holds
        Full,       // in memory, from what the folder holds
        SetAside,   // the unreadable file is now `setAside`; a new file was started
    };

    std::unique_ptr<KeyValueStore> store; // never null
    Trouble trouble = Trouble::None;
    QString folder;   // the data folder, absolute
    QString file;     // the storage file
    QString setAside; // SetAside: where the unreadable file went
    QString detail;   // what the system or SQLite said

    bool inMemory() const { return trouble == Trouble::Unusable || trouble == Trouble::ReadOnly || trouble == Trouble::Full; }
};

// minFreeBytes: below this much room on the folder's disk, the disk counts as full.
OpenedStorage openStorage(const QString &dataFolder, qint64 minFreeBytes = 1024 * 1024);

} // namespace frame

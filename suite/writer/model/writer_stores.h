#pragma once
// The stores a Writer page uses besides the document library. The suite owns them.
namespace writer {

class CitationsStore;
class CommentsStore;
class RecoveryJournal;
class VersionsStore;

struct WriterStores
{
    CommentsStore &comments;
    VersionsStore &versions;
    RecoveryJournal &journal;
    CitationsStore &citations; // shared by every document
};

} // namespace writer

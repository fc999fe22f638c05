#pragma once

namespace Zorun {

// How the module's SQLite connections cross a fork. They open their files through a VFS
// of the module's over the system's unix VFS, one for each fork generation, that knows
// which process opened each file. Every fork holds SQLite's static mutexes and waits
// until no thread is inside the unix VFS's lock calls (which take its mutexes of each
// file), so that the child finds SQLite's records of its files whole.
//
// In a child, the files of the connections it inherited are let go before it opens one
// of its own: their shared-memory locks are undone and their descriptors closed in the
// child, so that SQLite there keeps no record of the parent's locks, and a connection
// of the child to the same file waits only for the parent's real locks on it. An
// inherited connection's own calls of its files (made, say, when a signal handler forks
// inside a wait on the file) are refused, reads and writes alike, as are its opens and
// deletes of files: nothing of the parent's files is written, truncated or removed.
class SQLiteFork {
public:
    // The name of the VFS of a connection opened now, in the calling process's
    // generation (registered with SQLite at its first use there).
    static const char* vfsName();
};

}  // namespace Zorun

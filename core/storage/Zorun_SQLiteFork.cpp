#include "core/storage/Zorun_SQLiteFork.h"

#include "core/foundation/Zorun_ForkGeneration.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace Zorun {

namespace {

// Lets a fork wait until no thread is inside a lock call of the unix VFS, and keeps
// new ones out until the fork is over. Those calls take the VFS's mutexes of each file
// (not SQLite's static ones), which a child would otherwise find held for ever.
class ForkFileGate {
public:
    void enter() noexcept {
        std::uint32_t seen = word_.load(std::memory_order_relaxed);
        for (;;) {
            if ((seen & Forking) != 0) {
                word_.wait(seen, std::memory_order_relaxed);
                seen = word_.load(std::memory_order_relaxed);
            } else if (word_.compare_exchange_weak(seen, seen + 1, std::memory_order_acquire,
                                                   std::memory_order_relaxed)) {
                return;
            }
        }
    }
    void leave() noexcept {
        if (word_.fetch_sub(1, std::memory_order_release) - 1 == Forking) word_.notify_all();
    }
    // The forking thread's, before the fork and after it.
    void close() noexcept {
        std::uint32_t seen = word_.fetch_or(Forking, std::memory_order_acquire) | Forking;
        while (seen != Forking) {
            word_.wait(seen, std::memory_order_acquire);
            seen = word_.load(std::memory_order_acquire);
        }
    }
    void open() noexcept {
        word_.fetch_and(~Forking, std::memory_order_release);
        word_.notify_all();
    }

private:
    static constexpr std::uint32_t Forking = 1u << 31;
    // The threads inside, and Forking while a fork holds the gate.
    std::atomic<std::uint32_t> word_{0};
};

// Inside the gate for its lifetime.
class ForkFileGateScope {
public:
    explicit ForkFileGateScope(ForkFileGate& gate) noexcept : gate_(gate) { gate_.enter(); }
    ~ForkFileGateScope() { gate_.leave(); }
    ForkFileGateScope(const ForkFileGateScope&) = delete;
    ForkFileGateScope& operator=(const ForkFileGateScope&) = delete;

private:
    ForkFileGate& gate_;
};

// A file open through the module's VFS: the unix VFS's file follows it in the memory
// SQLite gives (szOsFile).
struct ForkFile {
    sqlite3_file base;
    const sqlite3_io_methods* real;
    // The generation of the process that opened it.
    std::uint64_t generation;
    // In the list of open files.
    ForkFile* previous;
    ForkFile* next;
    // Let go in a forked child: the unix file is closed.
    bool letGo;
};

constexpr std::size_t ForkRealFileOffset = (sizeof(ForkFile) + alignof(std::max_align_t) - 1) /
                                           alignof(std::max_align_t) * alignof(std::max_align_t);

sqlite3_file* realFile(ForkFile* file) noexcept {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + ForkRealFileOffset);
}

ForkFile* forkFile(sqlite3_file* file) noexcept { return reinterpret_cast<ForkFile*>(file); }

// The module's VFS of one generation.
struct ForkVfs {
    sqlite3_vfs vfs;
    std::uint64_t generation;
    std::string name;
};

// What the module's VFSs share: the unix VFS, the open files, each generation's VFS.
// Made as the library loads (no thread of it runs then, and no fork can come), never
// destroyed.
struct ForkFiles {
    // The unix VFS.
    sqlite3_vfs* base = nullptr;
    ForkFileGate gate;
    // Guards the list, the VFS of the generation and the letting go.
    std::mutex mutex;
    ForkFile* first = nullptr;
    ForkVfs* current = nullptr;
    // The last generation whose inherited files were let go.
    std::atomic<std::uint64_t> letGoGeneration{0};
};

ForkFiles& forkFiles() noexcept {
    static ForkFiles* const files = new ForkFiles;
    return *files;
}

bool isOwnFile(const ForkFile* file) noexcept { return file->generation == ForkGeneration::current(); }

void linkFile(ForkFile* file) noexcept {
    ForkFiles& files = forkFiles();
    file->previous = nullptr;
    file->next = files.first;
    if (files.first != nullptr) files.first->previous = file;
    files.first = file;
}

void unlinkFile(ForkFile* file) noexcept {
    ForkFiles& files = forkFiles();
    if (file->previous != nullptr) {
        file->previous->next = file->next;
    } else if (files.first == file) {
        files.first = file->next;
    }
    if (file->next != nullptr) file->next->previous = file->previous;
    file->previous = nullptr;
    file->next = nullptr;
}

// Undoes an inherited file's records in the unix VFS: its shared memory, unmapped and
// never deleted, and the file itself, its locks let go (the unlocking calls of the
// child touch only the child's own locks, of which it has none) and its descriptor
// closed. Once every inherited file of one file is let go, the VFS forgets that file
// and its locking state. Nothing is written. Inside the gate, the mutex held.
void letGoOfFile(ForkFile* file) noexcept {
    if (file->letGo) return;
    file->letGo = true;
    sqlite3_file* const real = realFile(file);
    if (file->real->iVersion >= 2 && file->real->xShmUnmap != nullptr) file->real->xShmUnmap(real, 0);
    file->real->xClose(real);
    unlinkFile(file);
}

// Lets go of every file of an earlier generation, once in each generation, before the
// process opens a file of its own.
void letGoOfInheritedFiles() noexcept {
    ForkFiles& files = forkFiles();
    const std::uint64_t generation = ForkGeneration::current();
    if (files.letGoGeneration.load(std::memory_order_acquire) == generation) [[likely]] {
        return;
    }
    const ForkFileGateScope inside(files.gate);
    const std::lock_guard lock(files.mutex);
    if (files.letGoGeneration.load(std::memory_order_relaxed) == generation) return;
    for (ForkFile* file = files.first; file != nullptr;) {
        ForkFile* const next = file->next;
        if (file->generation != generation) letGoOfFile(file);
        file = next;
    }
    files.letGoGeneration.store(generation, std::memory_order_release);
}

// The methods of the module's files: those of the unix file for a file of this
// process's; for an inherited one, refusals that touch neither the file nor the unix
// VFS's records, a close letting it go.

int forkClose(sqlite3_file* file) {
    ForkFile* const own = forkFile(file);
    ForkFiles& files = forkFiles();
    const ForkFileGateScope inside(files.gate);
    if (!isOwnFile(own)) {
        const std::lock_guard lock(files.mutex);
        letGoOfFile(own);
        return SQLITE_OK;
    }
    {
        const std::lock_guard lock(files.mutex);
        unlinkFile(own);
    }
    return own->real->xClose(realFile(own));
}

int forkRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_IOERR_READ;
    return own->real->xRead(realFile(own), buffer, amount, offset);
}

int forkWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_IOERR_WRITE;
    return own->real->xWrite(realFile(own), buffer, amount, offset);
}

int forkTruncate(sqlite3_file* file, sqlite3_int64 size) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_IOERR_TRUNCATE;
    return own->real->xTruncate(realFile(own), size);
}

int forkSync(sqlite3_file* file, int flags) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_IOERR_FSYNC;
    return own->real->xSync(realFile(own), flags);
}

int forkFileSize(sqlite3_file* file, sqlite3_int64* size) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_IOERR_FSTAT;
    return own->real->xFileSize(realFile(own), size);
}

int forkLock(sqlite3_file* file, int level) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_IOERR_LOCK;
    const ForkFileGateScope inside(forkFiles().gate);
    return own->real->xLock(realFile(own), level);
}

int forkUnlock(sqlite3_file* file, int level) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_OK;
    const ForkFileGateScope inside(forkFiles().gate);
    return own->real->xUnlock(realFile(own), level);
}

int forkCheckReservedLock(sqlite3_file* file, int* reserved) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) {
        *reserved = 0;
        return SQLITE_IOERR_CHECKRESERVEDLOCK;
    }
    const ForkFileGateScope inside(forkFiles().gate);
    return own->real->xCheckReservedLock(realFile(own), reserved);
}

int forkFileControl(sqlite3_file* file, int operation, void* argument) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_NOTFOUND;
    const ForkFileGateScope inside(forkFiles().gate);
    return own->real->xFileControl(realFile(own), operation, argument);
}

int forkSectorSize(sqlite3_file* file) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return 4096;
    return own->real->xSectorSize(realFile(own));
}

int forkDeviceCharacteristics(sqlite3_file* file) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return 0;
    return own->real->xDeviceCharacteristics(realFile(own));
}

int forkShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) {
        *memory = nullptr;
        return SQLITE_IOERR_SHMMAP;
    }
    const ForkFileGateScope inside(forkFiles().gate);
    return own->real->xShmMap(realFile(own), region, size, extend, memory);
}

int forkShmLock(sqlite3_file* file, int offset, int count, int flags) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return (flags & SQLITE_SHM_UNLOCK) != 0 ? SQLITE_OK : SQLITE_IOERR_SHMLOCK;
    const ForkFileGateScope inside(forkFiles().gate);
    return own->real->xShmLock(realFile(own), offset, count, flags);
}

void forkShmBarrier(sqlite3_file* file) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        return;
    }
    own->real->xShmBarrier(realFile(own));
}

int forkShmUnmap(sqlite3_file* file, int deleteFlag) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_OK;
    const ForkFileGateScope inside(forkFiles().gate);
    return own->real->xShmUnmap(realFile(own), deleteFlag);
}

int forkFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** memory) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) {
        *memory = nullptr;
        return SQLITE_OK;
    }
    return own->real->xFetch(realFile(own), offset, amount, memory);
}

int forkUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* memory) {
    ForkFile* const own = forkFile(file);
    if (!isOwnFile(own)) return SQLITE_OK;
    return own->real->xUnfetch(realFile(own), offset, memory);
}

// For a file with shared memory (a database's), and for one without (a journal's),
// which SQLite tells apart by xShmMap.
constexpr sqlite3_io_methods ForkFileMethods = {
    .iVersion = 3,
    .xClose = &forkClose,
    .xRead = &forkRead,
    .xWrite = &forkWrite,
    .xTruncate = &forkTruncate,
    .xSync = &forkSync,
    .xFileSize = &forkFileSize,
    .xLock = &forkLock,
    .xUnlock = &forkUnlock,
    .xCheckReservedLock = &forkCheckReservedLock,
    .xFileControl = &forkFileControl,
    .xSectorSize = &forkSectorSize,
    .xDeviceCharacteristics = &forkDeviceCharacteristics,
    .xShmMap = &forkShmMap,
    .xShmLock = &forkShmLock,
    .xShmBarrier = &forkShmBarrier,
    .xShmUnmap = &forkShmUnmap,
    .xFetch = &forkFetch,
    .xUnfetch = &forkUnfetch,
};
constexpr sqlite3_io_methods ForkFileMethodsWithoutSharedMemory = [] {
    sqlite3_io_methods methods = ForkFileMethods;
    methods.xShmMap = nullptr;
    return methods;
}();

// The methods of the module's VFS: the unix VFS's, but for an earlier generation's VFS
// (an inherited connection's), which opens and deletes nothing.

std::uint64_t vfsGeneration(sqlite3_vfs* vfs) noexcept { return static_cast<ForkVfs*>(vfs->pAppData)->generation; }

sqlite3_vfs* unixVfs() noexcept { return forkFiles().base; }

int forkOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    if (ForkGeneration::inherited(vfsGeneration(vfs))) return SQLITE_CANTOPEN;
    letGoOfInheritedFiles();
    ForkFile* const own = forkFile(file);
    sqlite3_file* const real = realFile(own);
    ForkFiles& files = forkFiles();
    // Open and listed inside the gate: a fork finds the file open only once it is listed.
    const ForkFileGateScope inside(files.gate);
    const int status = files.base->xOpen(files.base, name, real, flags, outFlags);
    if (real->pMethods == nullptr) return status;
    own->real = real->pMethods;
    own->generation = vfsGeneration(vfs);
    own->letGo = false;
    own->base.pMethods = own->real->iVersion >= 2 && own->real->xShmMap != nullptr
                             ? &ForkFileMethods
                             : &ForkFileMethodsWithoutSharedMemory;
    const std::lock_guard lock(files.mutex);
    linkFile(own);
    return status;
}

int forkDelete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    if (ForkGeneration::inherited(vfsGeneration(vfs))) return SQLITE_IOERR_DELETE;
    return unixVfs()->xDelete(unixVfs(), name, syncDirectory);
}

int forkAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    return unixVfs()->xAccess(unixVfs(), name, flags, result);
}

int forkFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return unixVfs()->xFullPathname(unixVfs(), name, size, out);
}

void* forkDlOpen(sqlite3_vfs*, const char* name) { return unixVfs()->xDlOpen(unixVfs(), name); }

void forkDlError(sqlite3_vfs*, int size, char* out) { unixVfs()->xDlError(unixVfs(), size, out); }

void (*forkDlSym(sqlite3_vfs*, void* library, const char* symbol))(void) {
    return unixVfs()->xDlSym(unixVfs(), library, symbol);
}

void forkDlClose(sqlite3_vfs*, void* library) { unixVfs()->xDlClose(unixVfs(), library); }

int forkRandomness(sqlite3_vfs*, int size, char* out) { return unixVfs()->xRandomness(unixVfs(), size, out); }

int forkSleep(sqlite3_vfs*, int microseconds) { return unixVfs()->xSleep(unixVfs(), microseconds); }

int forkCurrentTime(sqlite3_vfs*, double* now) { return unixVfs()->xCurrentTime(unixVfs(), now); }

int forkGetLastError(sqlite3_vfs*, int size, char* out) { return unixVfs()->xGetLastError(unixVfs(), size, out); }

int forkCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return unixVfs()->xCurrentTimeInt64(unixVfs(), now);
}

int forkSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return unixVfs()->xSetSystemCall(unixVfs(), name, call);
}

sqlite3_syscall_ptr forkGetSystemCall(sqlite3_vfs*, const char* name) {
    return unixVfs()->xGetSystemCall(unixVfs(), name);
}

const char* forkNextSystemCall(sqlite3_vfs*, const char* name) {
    return unixVfs()->xNextSystemCall(unixVfs(), name);
}

// SQLite's static mutexes but the shared-cache list's, in the order in which its code
// takes one inside another: the unix VFS's (around the random number generator, which
// takes the main one at its first use), the application's, then the page cache's and
// the memory allocator's innermost.
constexpr int ForkStaticMutexes[] = {
    SQLITE_MUTEX_STATIC_VFS1, SQLITE_MUTEX_STATIC_VFS2, SQLITE_MUTEX_STATIC_VFS3, SQLITE_MUTEX_STATIC_PRNG,
    SQLITE_MUTEX_STATIC_MAIN, SQLITE_MUTEX_STATIC_APP1, SQLITE_MUTEX_STATIC_APP2, SQLITE_MUTEX_STATIC_APP3,
    SQLITE_MUTEX_STATIC_LRU,  SQLITE_MUTEX_STATIC_PMEM, SQLITE_MUTEX_STATIC_MEM,
};

// Before a fork: the shared-cache list's mutex, then the gate (a thread that holds that
// mutex opens files through it), the module's own list, then the other static mutexes.
void holdSQLiteForFork() noexcept {
    ForkFiles& files = forkFiles();
    sqlite3_mutex_enter(sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_OPEN));
    files.gate.close();
    files.mutex.lock();
    for (const int mutex : ForkStaticMutexes) sqlite3_mutex_enter(sqlite3_mutex_alloc(mutex));
}

void releaseSQLiteAfterFork() noexcept {
    ForkFiles& files = forkFiles();
    for (std::size_t i = std::size(ForkStaticMutexes); i-- > 0;) {
        sqlite3_mutex_leave(sqlite3_mutex_alloc(ForkStaticMutexes[i]));
    }
    files.mutex.unlock();
    files.gate.open();
    sqlite3_mutex_leave(sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_OPEN));
}

const bool forkVfsInstalled = [] {
    // SQLite set up before any thread of the library may use it or a fork may come.
    sqlite3_initialize();
    forkFiles().base = sqlite3_vfs_find(nullptr);
    ForkGeneration::holdAcrossForks(ForkGeneration::HoldRank::SQLite, &holdSQLiteForFork, &releaseSQLiteAfterFork);
    return true;
}();

}  // namespace

const char* SQLiteFork::vfsName() {
    ForkFiles& files = forkFiles();
    const std::uint64_t generation = ForkGeneration::current();
    const std::lock_guard lock(files.mutex);
    if (files.current == nullptr || files.current->generation != generation) {
        // Never freed: an inherited connection keeps the VFS of its generation.
        auto* const made = new ForkVfs;
        made->generation = generation;
        made->name = "zlzorun-" + std::to_string(generation);
        sqlite3_vfs& vfs = made->vfs;
        const sqlite3_vfs& base = *files.base;
        vfs = sqlite3_vfs{};
        vfs.iVersion = 3;
        vfs.szOsFile = static_cast<int>(ForkRealFileOffset) + base.szOsFile;
        vfs.mxPathname = base.mxPathname;
        vfs.zName = made->name.c_str();
        vfs.pAppData = made;
        vfs.xOpen = &forkOpen;
        vfs.xDelete = &forkDelete;
        vfs.xAccess = &forkAccess;
        vfs.xFullPathname = &forkFullPathname;
        vfs.xDlOpen = &forkDlOpen;
        vfs.xDlError = &forkDlError;
        vfs.xDlSym = &forkDlSym;
        vfs.xDlClose = &forkDlClose;
        vfs.xRandomness = &forkRandomness;
        vfs.xSleep = &forkSleep;
        vfs.xCurrentTime = &forkCurrentTime;
        vfs.xGetLastError = &forkGetLastError;
        vfs.xCurrentTimeInt64 = &forkCurrentTimeInt64;
        vfs.xSetSystemCall = &forkSetSystemCall;
        vfs.xGetSystemCall = &forkGetSystemCall;
        vfs.xNextSystemCall = &forkNextSystemCall;
        sqlite3_vfs_register(&vfs, 0);
        files.current = made;
    }
    return files.current->name.c_str();
}

}  // namespace Zorun

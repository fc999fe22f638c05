# SQLite, compiled from the amalgamation that scripts/setup.sh builds from Debian's
# source package. The limits are raised so that the blob table can hold blobs of up
# to 2147483645 bytes and a database can reach SQLite's largest page count.
if(NOT EXISTS "${ZORUN_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR
    "No SQLite amalgamation in ${ZORUN_SQLITE_DIR}: run scripts/setup.sh first "
    "(or set ZORUN_SQLITE_DIR).")
endif()

add_library(zorun_sqlite OBJECT "${ZORUN_SQLITE_DIR}/sqlite3.c")
set_target_properties(zorun_sqlite PROPERTIES UNITY_BUILD OFF)
target_include_directories(zorun_sqlite SYSTEM PUBLIC "${ZORUN_SQLITE_DIR}")
target_compile_definitions(zorun_sqlite PUBLIC
    SQLITE_MAX_LENGTH=2147483645
    SQLITE_MAX_PAGE_COUNT=4294967294
    SQLITE_THREADSAFE=1)
# Without HAVE_USLEEP the amalgamation's busy handler and sleep work in whole seconds,
# so that any wait for another connection's lock stalls for a second or more.
# Without HAVE_PREAD and HAVE_PWRITE every page read or written costs a seek and a read
# or write, two system calls where one does. Without HAVE_FDATASYNC every sync is an
# fsync, which also writes the file's times through the file system's journal; fdatasync
# writes the data and the size that reading it back needs, all SQLite relies on (and
# what the system's own SQLite library calls). The library's memory statistics, which no
# caller reads, would take a mutex on every allocation.
target_compile_definitions(zorun_sqlite PRIVATE
    HAVE_USLEEP=1 HAVE_PREAD=1 HAVE_PWRITE=1 HAVE_FDATASYNC=1 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(zorun_sqlite PRIVATE -w)
target_link_libraries(zorun_sqlite PUBLIC Threads::Threads ${CMAKE_DL_LIBS} m)

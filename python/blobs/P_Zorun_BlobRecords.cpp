// The read-only blob records that the databases hand out: zlzorun.BlobInfo,
// zlzorun.BlobStatistics, zlzorun.BlobData and zlzorun.BlobStream. Each shares its core
// record and answers its fields as new Python objects; none can be made from Python.
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace P_ZorunBlobRecords {

// The getters of each record: class, method name, doc summary, and the result made
// from `record`, the core record.
#define P_ZORUN_BLOB_INFO_GETTERS(X)                                                                     \
    X(BlobInfo, blob_id, "Return the identifier.", P_Zorun::encodeBlobId(record.blobId()))              \
    X(BlobInfo, blob_layout, "Return the layout.", P_Zorun_BlobLayout_new(record.blobLayout()))          \
    X(BlobInfo, size, "Return the size.", P_Zorun::encodeUInt64(record.size()))                           \
    X(BlobInfo, chunked, "Return True if the blob is greater than 2GB and requires the BlobIO API.",     \
      P_Zorun::encodeBool(record.chunked()))                                                             \
    X(BlobInfo, row_id, "Return the SQLite3 rowid.", P_Zorun::encodeInt64(record.rowId()))

// In these getter lists X is a macro applied once to each getter, and the last argument is an
// expression that names `record`. That name exists only inside the function body
// P_ZORUN_BLOB_RECORD_GETTER makes, so the expression cannot be used elsewhere. Each list is
// expanded twice, once into functions and once into method table entries, where the expression is
// dropped. A getter added to a list therefore gets both its function and its entry, and the two
// cannot drift apart.
#define P_ZORUN_BLOB_STATISTICS_GETTERS(X)                                                                    \
    X(BlobStatistics, count, "Return the number of blobs.", P_Zorun::encodeUInt64(record.count()))           \
    X(BlobStatistics, total_size, "Return the total size in bytes.", P_Zorun::encodeUInt64(record.totalSize())) \
    X(BlobStatistics, min_size, "Return the size of the smallest blob in bytes.",                              \
      P_Zorun::encodeUInt64(record.minSize()))                                                                \
    X(BlobStatistics, max_size, "Return the size of the biggest blob in bytes.",                               \
      P_Zorun::encodeUInt64(record.maxSize()))

// blob() hands out a copy of the record's bytes, a new blob on every call.
#define P_ZORUN_BLOB_DATA_GETTERS(X)                                                                     \
    X(BlobData, blob_id, "Return the identifier the blob.", P_Zorun::encodeBlobId(record.blobId()))     \
    X(BlobData, blob_layout, "Return the layout of the blob.", P_Zorun_BlobLayout_new(record.blobLayout())) \
    X(BlobData, blob, "Return the blob.", P_Zorun::encodeBlob(Zorun::Blob(record.blob())))              \
    X(BlobData, size, "Return the size of the blob.", P_Zorun::encodeSize(record.blob().size()))

// blob_id() raises while the stream is open.
#define P_ZORUN_BLOB_STREAM_GETTERS(X)                                                                       \
    X(BlobStream, blob_id, "Return the identifier of the blob.", P_Zorun::encodeBlobId(record.blobId()))    \
    X(BlobStream, offset, "Return the current offset.", P_Zorun::encodeUInt64(record.offset()))             \
    X(BlobStream, remaining, "Return the remaining bytes count to fill the blob.",                          \
      P_Zorun::encodeUInt64(record.remaining()))                                                            \
    X(BlobStream, is_closed, "Return True if the stream is closed.", P_Zorun::encodeBool(record.isClosed()))

// The records: class, class doc, getters.
#define P_ZORUN_BLOB_RECORDS(X)                                                                        \
    X(BlobInfo,                                                                                        \
      "A class used to represent various information of a blob in the persistence\nlayer.\n\n"      \
      "Note: Not directly instantiable.\n",                                                            \
      P_ZORUN_BLOB_INFO_GETTERS)                                                                       \
    X(BlobStatistics, "A class used to represent the statistics about blobs.\n\nNote: Not directly instantiable.\n", \
      P_ZORUN_BLOB_STATISTICS_GETTERS)                                                                 \
    X(BlobData,                                                                                        \
      "A class used to represent the data associated with a blob during the\n"                        \
      "synchronization of two databases.\n\nNote: Not directly instantiable.\n",                       \
      P_ZORUN_BLOB_DATA_GETTERS)                                                                       \
    X(BlobStream,                                                                                      \
      "A class used to copy a huge blob (> 2GB) to a database. Use the method\n"                      \
      "database.blob_stream_create(blob_layout, size) to create a BlobStream, then the\n"             \
      "method database.blob_stream_append(...) to incrementally fill the content and\n"               \
      "finally the method database.blob_stream_close(...) to get the blob_id computed\n"              \
      "from the immutable content of the blob and its layout.\n\nNote: Not directly instantiable.\n", \
      P_ZORUN_BLOB_STREAM_GETTERS)

// First use of the record list: it declares a traits struct and a class alias for each record. For
// BlobInfo this gives BlobInfoTraits, with the Python name "zlzorun.BlobInfo" built by turning the
// record's name into a string, and BlobInfoClass. The record's name must therefore be the same in
// the core namespace, in Python and in the functions made further down. Getters is not used here;
// it is a parameter because every macro given to the list receives the same three arguments.
#define P_ZORUN_BLOB_RECORD_CLASS(Record, Doc, Getters)                        \
    struct Record##Traits {                                                    \
        using Held = std::shared_ptr<Zorun::Record>;                           \
        static constexpr const char* name = "zlzorun." #Record;                \
        static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;   \
        static constexpr const char* doc = Doc;                                \
        static void addSlots(std::vector<PyType_Slot>& slots);                 \
    };                                                                         \
    using Record##Class = P_Zorun::Class<Record##Traits>;
// This expansion must come before the next two. The getter bodies call held() on the class aliases
// made here, and the slot expansion defines the addSlots that the traits only declare. The names
// also link those two: for BlobInfo and blob_id the first makes the function BlobInfo_blob_id, and
// the second puts that function in the table under "blob_id". Each table entry brings its own
// comma, so the closing null entry follows the last one directly.
P_ZORUN_BLOB_RECORDS(P_ZORUN_BLOB_RECORD_CLASS)
#undef P_ZORUN_BLOB_RECORD_CLASS

#define P_ZORUN_BLOB_RECORD_GETTER(Record, Name, Summary, Result)           \
    PyObject* Record##_##Name(PyObject* self, PyObject*) {                  \
        return P_Zorun::guardObject([&] {                                   \
            const Zorun::Record& record = *Record##Class::held(self);       \
            return Result;                                                  \
        });                                                                 \
    }
#define P_ZORUN_BLOB_RECORD_GETTERS(Record, Doc, Getters) Getters(P_ZORUN_BLOB_RECORD_GETTER)
P_ZORUN_BLOB_RECORDS(P_ZORUN_BLOB_RECORD_GETTERS)
#undef P_ZORUN_BLOB_RECORD_GETTERS
#undef P_ZORUN_BLOB_RECORD_GETTER

#define P_ZORUN_BLOB_RECORD_ENTRY(Record, Name, Summary, Result) P_ZORUN_BLOB_GETTER(Name, Record##_##Name, Summary),
#define P_ZORUN_BLOB_RECORD_SLOTS(Record, Doc, Getters)                           \
    void Record##Traits::addSlots(std::vector<PyType_Slot>& slots) {              \
        static PyMethodDef methods[] = {Getters(P_ZORUN_BLOB_RECORD_ENTRY){nullptr, nullptr, 0, nullptr}}; \
        slots.push_back({Py_tp_methods, methods});                                \
    }
P_ZORUN_BLOB_RECORDS(P_ZORUN_BLOB_RECORD_SLOTS)
#undef P_ZORUN_BLOB_RECORD_SLOTS
#undef P_ZORUN_BLOB_RECORD_ENTRY

}  // namespace P_ZorunBlobRecords

// Makes the free functions through which other bindings create and register a record class, for
// example P_Zorun_BlobInfo_new and P_Zorun_BlobInfo_register. They stand outside the namespace,
// hence the qualified class names. As the classes cannot be instantiated from Python, the _new
// function is how a core record becomes a Python object. std::move is needed because a named
// rvalue reference is itself an lvalue and would otherwise be copied.
#define P_ZORUN_BLOB_RECORD_FUNCTIONS(Record, Doc, Getters)                                                     \
    PyObject* P_Zorun_##Record##_new(std::shared_ptr<Zorun::Record>&& record) {                                 \
        return P_ZorunBlobRecords::Record##Class::wrap(std::move(record));                                      \
    }                                                                                                           \
    int P_Zorun_##Record##_register(PyObject* module) { return P_ZorunBlobRecords::Record##Class::registerIn(module); }
// Four records with two functions each give eight functions. The type, check and held functions
// after this are written by hand, as they exist here just for BlobData and BlobStream.
P_ZORUN_BLOB_RECORDS(P_ZORUN_BLOB_RECORD_FUNCTIONS)
#undef P_ZORUN_BLOB_RECORD_FUNCTIONS

int P_Zorun_BlobData_check(PyObject* object) { return P_ZorunBlobRecords::BlobDataClass::check(object); }

// Makes no type test of its own; P_Zorun_BlobData_check answers that question beforehand. The
// result shares ownership of the core record, so it stays valid after the Python object is gone.
std::shared_ptr<Zorun::BlobData> P_Zorun_BlobData_held(PyObject* object) {
    return P_ZorunBlobRecords::BlobDataClass::held(object);
}

// The type object can be given to an "O!" parse, which then refuses arguments of other types
// before the held function is called.
PyTypeObject* P_Zorun_BlobStream_type() noexcept { return P_ZorunBlobRecords::BlobStreamClass::type(); }

int P_Zorun_BlobStream_check(PyObject* object) { return P_ZorunBlobRecords::BlobStreamClass::check(object); }

// Returns a shared pointer to the very stream the Python object holds, so offset() and remaining()
// called from Python report on the same stream the caller works with.
std::shared_ptr<Zorun::BlobStream> P_Zorun_BlobStream_held(PyObject* object) {
    return P_ZorunBlobRecords::BlobStreamClass::held(object);
}

// Returns 1 when every class was adopted and 0 at the first failure. Classes adopted before a
// failure are not undone here.
int P_Zorun_BlobClasses_adopt(PyObject* module) {
    // The layout and getting classes go first. The || stops at the first one that fails, so the
    // second call is not made after a failed first.
    if (!P_Zorun_BlobLayout_adopt(module) || !P_Zorun_BlobGetting_adopt(module)) {
        return 0;
    }
// The macro expands to an if statement whose return leaves the enclosing function, so it only
// works inside a function that can return 0.
#define P_ZORUN_BLOB_RECORD_ADOPT(Record, Doc, Getters) \
    if (!P_ZorunBlobRecords::Record##Class::adoptFrom(module)) return 0;
    // Expands to four tests in list order: BlobInfo, BlobStatistics, BlobData, BlobStream. If
    // BlobData fails, BlobStream is not tried. A record added to the list is adopted here with no
    // further change.
    P_ZORUN_BLOB_RECORDS(P_ZORUN_BLOB_RECORD_ADOPT)
#undef P_ZORUN_BLOB_RECORD_ADOPT
    return 1;
}

#undef P_ZORUN_BLOB_RECORDS
#undef P_ZORUN_BLOB_STREAM_GETTERS
#undef P_ZORUN_BLOB_DATA_GETTERS
#undef P_ZORUN_BLOB_STATISTICS_GETTERS
#undef P_ZORUN_BLOB_INFO_GETTERS

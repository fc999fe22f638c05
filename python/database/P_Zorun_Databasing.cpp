// zlzorun.Databasing: the driver of a document database (SQLite or remote), one method
// per driver operation, with the driver's own arguments: stream ids, explicit offsets
// and blob ids given by the caller.
#include "python/database/P_Zorun_DatabaseMethods.h"
#include "python/database/P_Zorun_DriverMethods.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassConstants.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {

// The instance holds the interface and not a concrete driver, so one Python class serves whichever
// driver is passed to P_Zorun_Databasing_new.
struct DatabasingTraits {
    using Held = std::shared_ptr<Zorun::Databasing>;
    static constexpr const char* name = "zlzorun.Databasing";
    // Python code cannot call this class to make an instance. It gets one from a database object,
    // for example from the databasing method of zlzorun.DatabaseSQLite.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to abstract the implementation of the persistence layer for a\nCRUD like database.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
    static int addConstants(PyObject* type);
};

using DatabasingClass = P_Zorun::Class<DatabasingTraits>;
using DatabasingShared = P_Zorun::DatabaseMethods<DatabasingClass>;

using DatabasingDriver = P_Zorun::DriverMethods<DatabasingClass>;

// Builds the table from two sources. Entries given as a name and a text come from DatabaseMethods,
// which supplies the function for the name, while the others name their DriverMethods function
// directly. The pieces are joined in the order written here.
void DatabasingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // CPython calls a function with these flags as (self, args, kwargs). The flags must match the
    // function's signature: a three-parameter function listed as METH_NOARGS would be called with
    // too few arguments.
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    std::vector<PyMethodDef> methods = DatabasingShared::methods({
        {"close", "Close the database."},
        {"is_closed", "Return True if the database is closed."},
        {"begin_transaction", "Begin a transaction where the mode is 'Deferred', 'Immediate' or\n'Exclusive'."},
        {"commit", "Commit the transaction."},
        {"rollback", "Roll back the transaction."},
        {"in_transaction", "Return True if a transaction is running."},
    });
    // Copies the entries, which are plain structs of pointers and flags. The names and texts
    // themselves are not copied, so they must outlive the type, as string literals do.
    const auto append = [&](std::vector<PyMethodDef>&& more) { methods.insert(methods.end(), more.begin(), more.end()); };
    // Takes no Python arguments, so it is listed with METH_NOARGS and needs no withKeywords.
    // CPython passes null as its second parameter.
    methods.push_back({"data_version", DatabasingDriver::dataVersion, METH_NOARGS,
                       "data_version($self)\n--\n\nReturn the data version."});
    append(DatabasingShared::methods({
             {"path", "Return the path."},
             {"codec_name", "Return the name of the codec."},
             {"uuid", "Return the uuid."},
             {"documentation", "Return the documentation."},
             {"definitions", "Return the definitions."},
             {"extend_definitions", "Extend the definitions.", "extend_definitions_other"},
             {"definitions_hexdigest", "Return the definitions."},
             {"blob_statistics", "Return the statistics for blobs."},
             {"blob_ids", "Return the set of blob_id of all blobs."},
             {"blob_info", "Return the information for the blob or None."},
             {"blob_infos", "Return a list of BlobInfo."},
             {"blob", "Return a blob or None."},
             {"create_blob", "Create the blob and return the blob_id."},
         }));
    // These operations leave the bookkeeping to the caller. blob_stream_create returns the uuid
    // that the write, close and delete calls expect as stream_id, and blob_stream_close also takes
    // the blob_id. create_zero_blob, write_blob and freeze_blob work without a stream and name the
    // blob by its blob_id throughout.
    append({
        {"blob_stream_create", P_Zorun::withKeywords(DatabasingDriver::blobStreamCreate), keywordFlags,
         "blob_stream_create($self, blob_layout, size)\n--\n\nReturn the uuid of the stream."},
        {"blob_stream_write", P_Zorun::withKeywords(DatabasingDriver::blobStreamWrite), keywordFlags,
         "blob_stream_write($self, stream_id, blob, offset)\n--\n\nwrite a region of the blob."},
        {"blob_stream_close", P_Zorun::withKeywords(DatabasingDriver::blobStreamClose), keywordFlags,
         "blob_stream_close($self, stream_id, blob_id)\n--\n\nClose the stream."},
        {"blob_stream_delete", P_Zorun::withKeywords(DatabasingDriver::blobStreamDelete), keywordFlags,
         "blob_stream_delete($self, stream_id)\n--\n\nDelete the stream."},
        {"create_zero_blob", P_Zorun::withKeywords(DatabasingDriver::createZeroBlob), keywordFlags,
         "create_zero_blob($self, blob_id, blob_layout, size)\n--\n\nReturn the True if the blob was created."},
        {"write_blob", P_Zorun::withKeywords(DatabasingDriver::writeBlob), keywordFlags,
         "write_blob($self, blob_id, blob, offset)\n--\n\nWrite a region of the blob at offset."},
        {"freeze_blob", P_Zorun::withKeywords(DatabasingDriver::freezeBlob), keywordFlags,
         "freeze_blob($self, blob_id)\n--\n\nReturn True if the blob was frozen."},
    });
    append(DatabasingShared::methods({
             {"read_blob", "Return the blob at offset."},
             {"del_blob", "Return True if the blob was deleted."},
             {"keys", "Return the set of all keys."},
             {"has", "Return True if a value is present for the key."},
             {"get", "Return an optional<document_type> associated with the key."},
             {"set", "Assigns the value to the key."},
             {"delete", "Return True if the value was deleted."},
         }));
    // The table must stay in place while the type exists, so its storage is handed over here. The
    // vector must not be used after this call.
    P_Zorun::addMethodTable(slots, std::move(methods));
}

// Puts the transaction modes on the class, so that Databasing.TRANSACTION_IMMEDIATE is the str
// "Immediate". The values are the mode names given in the text of begin_transaction, and the two
// must stay the same.
int DatabasingTraits::addConstants(PyObject* type) {
    static const std::pair<const char*, const char*> constants[] = {
        {"TRANSACTION_DEFERRED", "Deferred"}, {"TRANSACTION_IMMEDIATE", "Immediate"}, {"TRANSACTION_EXCLUSIVE", "Exclusive"}};
    return P_Zorun::addStringConstants(type, constants);
}

}  // namespace

// Takes over the caller's pointer. The database object and the new Python object can hold the same
// driver, which lives until the last owner lets go.
PyObject* P_Zorun_Databasing_new(std::shared_ptr<Zorun::Databasing>&& databasing) {
    return DatabasingClass::wrap(std::move(databasing));
}

// The result has three states, as for zlzorun.Error: 1, 0, or -1 when the test raises. Compare it
// with a number, since -1 also counts as true in a plain condition.
int P_Zorun_Databasing_check(PyObject* object) { return DatabasingClass::check(object); }

int P_Zorun_Databasing_register(PyObject* module) { return DatabasingClass::registerIn(module); }

// zlzorun.Database: a document-and-blob database (an SQLite file or memory) through the
// core facade: transactions, documents, blobs written whole, from buffers or through
// streams, metadata and definitions, and the interfaces it hands out.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/database/P_Zorun_DatabaseMethods.h"
#include "python/rpc/P_Zorun_RemoteFactories.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_ZorunError.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/blobs/Zorun_BlobGetting.h"
#include "core/blobs/Zorun_BlobStream.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_ForcedUnwind.h"

namespace {

// Held is a shared pointer, so an instance is one owner among several: the interfaces made by
// attachment_getting and blob_getting share the same core object.
struct DatabaseTraits {
    using Held = std::shared_ptr<Zorun::Database>;
    static constexpr const char* name = "zlzorun.Database";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A Database is a CRUD like transactional database. Use the static factory method\n"
        "create_in_memory(), create(...), open(...), connect(...) or\nconnect_local(...).\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DatabaseClass = P_Zorun::Class<DatabaseTraits>;
using DatabaseShared = P_Zorun::DatabaseMethods<DatabaseClass>;

// Dereferences the held pointer without a null test, so self must be an instance with its database
// set. The reference is good while self keeps that pointer.
Zorun::Database& databaseOf(PyObject* self) { return *DatabaseClass::held(self); }

PyObject* databaseInMemory(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(databaseOf(self).inMemory()); });
}

// One stream over the whole buffer as raw bytes ("uchar-1"). Every core error becomes
// ZorunError, whatever its code.
PyObject* databaseCreateBlobFromBuffer(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"buffer", nullptr};
    PyObject* object = nullptr;
    Py_buffer buffer;
    // The buffer is acquired last. If parsing or acquiring fails, a Python error is pending and
    // there is no buffer to release, so a plain return is enough.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:create_blob_from_buffer", const_cast<char**>(keywords),
                                     &object) ||
        !P_Zorun::contiguousBuffer(object, buffer)) {
        return nullptr;
    }
    // Buffers of zero or one dimension pass. A 3 by 4 array of 8-byte numbers is refused with "got
    // (ndim=2, len=96)", although its bytes are contiguous.
    if (buffer.ndim >= 2) {
        // Both numbers are copied out first because the view must not be read after
        // PyBuffer_Release.
        const int dimensions = buffer.ndim;
        const long long length = static_cast<long long>(buffer.len);
        PyBuffer_Release(&buffer);
        return PyErr_Format(PyExc_ValueError, "require a contiguous buffer, got (ndim=%d, len=%lld)", dimensions,
                            length);
    }
    // Declared outside the try so that the id survives until the buffer has been released; it is
    // encoded only after that.
    std::optional<Zorun::BlobId> blobId;
    try {
        // The export is held for the whole core call, which keeps an exporter such as a bytearray
        // from being resized while its bytes are read.
        blobId = P_Zorun::bufferBlobId(databaseOf(self), buffer);
    } catch (const Zorun::Error& error) {
        PyBuffer_Release(&buffer);
        // The class may come back null; RuntimeError then carries the core's text instead.
        // PyErr_Format returns null, which is the method's error result.
        PyObject* const errorClass = P_Zorun::zorunErrorClass();
        return PyErr_Format(errorClass != nullptr ? errorClass : PyExc_RuntimeError, "%s", error.what());
    } catch (...) {
        // A thread that the ending interpreter ends goes on unwinding, as in guardObject.
        if (Zorun::handlingForcedUnwind()) throw;
        // Released before the Python error is set, since the exporter's release hook may run code
        // that should not start with an error pending.
        PyBuffer_Release(&buffer);
        P_Zorun::setErrorFromCurrentException();
        return nullptr;
    }
    PyBuffer_Release(&buffer);
    // blobId is set here, as each catch branch has left the function. Encoding has its own guard
    // because it runs outside the try above.
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBlobId(*blobId); });
}

PyObject* databaseDatabasing(PyObject* self, PyObject*) {
    // The core's databasing() supplies the object, and the explicit conversion brings its pointer
    // to the type that the factory takes.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_Databasing_new(std::shared_ptr<Zorun::Databasing>(databaseOf(self).databasing())); });
}

PyObject* databaseAttachmentGetting(PyObject* self, PyObject*) {
    // The database itself serves as the AttachmentGetting: the held pointer is converted to the
    // base type and shares ownership. The core object thus stays alive after the Python Database
    // is gone, as long as this interface is.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_AttachmentGetting_new(std::shared_ptr<Zorun::AttachmentGetting>(DatabaseClass::held(self))); });
}

PyObject* databaseBlobGetting(PyObject* self, PyObject*) {
    // As with attachment_getting, this is another view of the same core object, not a copy, so
    // both see the same state.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_BlobGetting_new(std::shared_ptr<Zorun::BlobGetting>(DatabaseClass::held(self))); });
}

void DatabaseTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // The factories receive P_Zorun_Database_new as a template argument, so what create, open and
    // create_in_memory return is wrapped as this class.
    std::vector<PyMethodDef> methods = P_Zorun::DatabaseFactories<Zorun::Database, P_Zorun_Database_new>::methods(
        "is_compatible($module, file_path)\n--\n\nReturn True if the SQL schema contains required tables.");
    // Copies the entries, which are plain pointers. The doc strings behind them must therefore be
    // literals or live in static storage, as those of DatabaseShared::methods do.
    const auto append = [&](std::vector<PyMethodDef>&& more) { methods.insert(methods.end(), more.begin(), more.end()); };
    append(P_Zorun::DatabaseRemoteFactories<Zorun::Database, P_Zorun_Database_new>::methods());
    // Each name is looked up in the shared table, and its signature is taken from there; only the
    // summary is given here.
    append(DatabaseShared::methods({{"close", "Close the database."}, {"is_closed", "Return True if the database is closed."}}));
    methods.push_back(P_Zorun::noArgumentMethod("in_memory", databaseInMemory,
                                                "in_memory($self)\n--\n\nReturn True if the database is in memory."));
    append(DatabaseShared::methods({
        {"path", "Return the path."},
        {"codec_name", "Return the name of the codec."},
        {"uuid", "Return the uuid."},
        {"documentation", "Return the documentation."},
        {"definitions", "Return the definitions."},
        {"extend_definitions", "Extend the definitions."},
        {"definitions_hexdigest", "Return the hexdigest of the definitions."},
        {"begin_transaction", "Begin a transaction where the mode is 'Deferred', 'Immediate' or\n'Exclusive'."},
        {"commit", "Commit the transaction."},
        {"rollback", "Roll back the transaction."},
        {"in_transaction", "Return True if a transaction is running."},
        {"keys", "Return the set of all keys."},
        {"has", "Return True if a document is present for the key."},
        {"get", "Return and optional<document_type> associated with the key."},
        {"set", "Assigns the value to the key."},
        {"delete", "Return True if the value was deleted."},
        {"blob_statistics", "Return the statistics for blobs."},
        {"blob_ids", "Return the set of blob_id."},
        {"blob_info", "Return the information for the blob or None."},
        {"blob_infos", "Return a list of BlobInfo."},
        {"blob", "Return a blob or None."},
        {"create_blob", "Create the blob and return the blob_id."},
    }));
    // Not in the shared table, so the doc carries its full signature and "--" marker, which
    // DatabaseShared::methods otherwise puts in.
    append({{"create_blob_from_buffer", P_Zorun::withKeywords(databaseCreateBlobFromBuffer), keywordFlags,
             "create_blob_from_buffer($self, buffer)\n--\n\n"
             "Compute and return the blob_id for a object implementing protocol buffer."}});
    append(DatabaseShared::methods({
        {"blob_stream_create", "Return a stream to fill a blob."},
        {"blob_stream_append", "Append a blob to the stream."},
        {"blob_stream_close", "Return the computed blob_id and close the stream."},
    }));
    append(DatabaseShared::methods({{"read_blob", "Return the blob at offset."},
                            {"del_blob", "Return True if the blob was deleted."}}));
    append({P_Zorun::noArgumentMethod("databasing", databaseDatabasing,
                                      "databasing($self)\n--\n\nReturn the Databasing interface."),
            P_Zorun::noArgumentMethod("attachment_getting", databaseAttachmentGetting,
                                      "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface."),
            P_Zorun::noArgumentMethod("blob_getting", databaseBlobGetting,
                                      "blob_getting($self)\n--\n\nReturn the BlobGetting interface.")});
    // CPython goes on pointing into a type's method table after the type is made, so the vector is
    // handed over rather than referred to as a local.
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace

// The signature must stay exactly this: the function is the Wrap argument of the factory templates
// used in addSlots, which take the pointer as an rvalue.
PyObject* P_Zorun_Database_new(std::shared_ptr<Zorun::Database>&& database) {
    return DatabaseClass::wrap(std::move(database));
}

int P_Zorun_Database_check(PyObject* object) { return DatabaseClass::check(object); }

int P_Zorun_Database_register(PyObject* module) { return DatabaseClass::registerIn(module); }

// zlzorun.CommitDatabasing: the driver of a commit database (SQLite or remote), one
// method per driver operation, with the driver's own arguments and records.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/database/P_Zorun_DatabaseMethods.h"
#include "python/database/P_Zorun_DriverMethods.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/blobs/Zorun_BlobData.h"
#include "core/commits/Zorun_CommitSyncData.h"

// Hands the operations of one commit database driver to Python as methods of a type that Python
// cannot instantiate. A call first turns its Python arguments into core values, returning null
// with the Python error set if that fails. It then enters a guard that calls the driver held by
// the instance, encodes the answer as a new Python object and translates a C++ exception into a
// Python one. Methods taking one id or one set of ids are stamped from a single template, so their
// own code is just the driver call and the encoding. The method table merges these with entries
// from two class templates for database and driver methods.
PyObject* P_Zorun_CommitSyncData_new(std::shared_ptr<Zorun::CommitSyncData>&& record);

namespace {
namespace commitDatabasingFile {

// The policy that P_Zorun::Class is instantiated with. Held is a shared pointer, so a Python
// instance owns a share of the driver and keeps it alive for as long as the instance lives.
struct CommitDatabasingTraits {
    using Held = std::shared_ptr<Zorun::CommitDatabasing>;
    static constexpr const char* name = "zlzorun.CommitDatabasing";
    // With this flag, calling the type from Python raises TypeError, so an instance has to be
    // wrapped around an existing driver by C++ code.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to abstract the implementation of the persistence layer for a\nCommit database. This is a "
        "low-level interface (a driver) and requires a deep\nunderstanding of Commit to be used correctly.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitDatabasingClass = P_Zorun::Class<CommitDatabasingTraits>;
using CommitDatabasingShared = P_Zorun::DatabaseMethods<CommitDatabasingClass>;
using CommitDatabasingDriver = P_Zorun::DriverMethods<CommitDatabasingClass>;
using Driver = Zorun::CommitDatabasing;

// The reference adds no ownership: it is valid because self keeps its share of the driver for the
// length of the call, so it must not be stored beyond that.
Driver& driverOf(PyObject* self) { return *CommitDatabasingClass::held(self); }

// Py_RETURN_NONE expands to a return statement, so it needs a function of its own before None can
// be used inside an expression, as in the conditional of commitDataOrNone.
PyObject* none() { Py_RETURN_NONE; }

// A method of one argument under Keyword and Format, converted by Convert into a Value;
// Body makes the result of the driver and the value.
template <typename Value, auto Convert, const char* Keyword, const char* Format, auto Body>
PyObject* oneArgument(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The null entry ends the list. CPython's signature takes char** here, hence the const_cast at
    // the call, although the names are not written to.
    static const char* keywords[] = {Keyword, nullptr};
    Value value{};
    // "O&" consumes two variadic arguments, the converter and the address it fills. The address
    // travels as void*, so the compiler cannot check that Value is the type Convert writes; each
    // alias below has to pair them correctly.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Format, const_cast<char**>(keywords), Convert, &value)) {
        return nullptr;
    }
    // driverOf is called inside the guard as well, so an exception from reaching the held driver
    // is translated just like one from the driver operation.
    return P_Zorun::guardObject([&] { return Body(driverOf(self), value); });
}

// The converter of a set argument ("O&"): the decoder's ids.
template <auto Decode>
int setArgument(PyObject* object, void* target) {
    using Ids = decltype(Decode(object));
    // The "O&" protocol expects 1 for success and 0 for failure with the Python error set. Decode
    // reports bad input by throwing, so the guard translates that, and whatever number it returns
    // other than 1 is folded to 0.
    return P_Zorun::guardNumber<int>([&] {
               *static_cast<Ids*>(target) = Decode(object);
               return 1;
           }) == 1
               ? 1
               : 0;
}

// Named arrays rather than literals, because a string literal cannot be a template argument while
// the address of an object with static storage can.
constexpr char commitIdKeyword[] = "commit_id";
constexpr char commitIdsKeyword[] = "commit_ids";
constexpr char blobIdsKeyword[] = "blob_ids";
constexpr char commitDataKeyword[] = "commit_data";

// Holds a pointer to one instance of oneArgument. For example withCommitId<existsFormat,
// commitExists> parses commit_id under "O&:commit_exists", then returns commitExists(driver, id)
// from inside the guard. Body must take the driver and the id and return a new reference, or null
// with the Python error set.
template <const char* Format, auto Body>
constexpr auto withCommitId =
    &oneArgument<Zorun::CommitId, P_Zorun::commitIdArgument, commitIdKeyword, Format, Body>;
// The value is a std::set, so the driver receives the ids ordered and without duplicates. Its type
// has to equal the return type of checkCommitIdSet, since setArgument assigns through a void*.
template <const char* Format, auto Body>
constexpr auto withCommitIds =
    &oneArgument<std::set<Zorun::CommitId>, setArgument<P_Zorun::checkCommitIdSet>, commitIdsKeyword, Format, Body>;
template <const char* Format, auto Body>
constexpr auto withBlobIds =
    &oneArgument<std::set<Zorun::BlobId>, setArgument<P_Zorun::checkBlobIdSet>, blobIdsKeyword, Format, Body>;

// A null record means there is nothing to return and is not an error, so it becomes None without a
// Python exception.
PyObject* commitDataOrNone(std::shared_ptr<Zorun::CommitData> record) {
    return record ? P_Zorun_CommitData_new(std::move(record)) : none();
}
PyObject* commitDataList(const std::vector<std::shared_ptr<Zorun::CommitData>>& records) {
    // The explicit shared_ptr makes a copy to hand over, since the vector is const and its
    // elements cannot be moved out. List element and vector share the same record.
    return P_Zorun::encodeList(records, [](const auto& record) { return P_Zorun_CommitData_new(std::shared_ptr(record)); });
}

PyObject* commitDatabasingCreateBlob(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_id", "blob_layout", "blob", nullptr};
    Zorun::BlobId blobId;
    Zorun::BlobLayout layout;
    std::shared_ptr<Zorun::ValueBlob> blob;
    // The converter and target pairs must follow the order of the keywords array, because each
    // "O&" in the format takes the next pair: id, then layout, then blob.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O&:create_blob", const_cast<char**>(keywords),
                                     P_Zorun::blobIdArgument, &blobId, P_Zorun::blobLayoutArgument, &layout,
                                     P_Zorun::blobArgument, &blob)) {
        return nullptr;
    }
    // The local blob pointer keeps the wrapper alive while the driver reads the content returned
    // by blob->blob().
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBool(driverOf(self).createBlob(blobId, layout, blob->blob())); });
}

// Every element must be a zlzorun.BlobData before the driver is called.
PyObject* commitDatabasingCreateBlobs(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_datas", nullptr};
    PyObject* sequence = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:create_blobs", const_cast<char**>(keywords), &sequence)) {
        return nullptr;
    }
    // An iterable is not enough: a set or a generator is refused here because neither supports
    // access by index. A non-empty str passes this test but fails at element 0 below.
    if (!PySequence_Check(sequence)) {
        PyErr_SetString(PyExc_TypeError, "blob_datas is not a seq");
        return nullptr;
    }
    // A negative length means that the object's own length method raised, so the Python error is
    // already set and null is enough.
    const Py_ssize_t length = PySequence_Size(sequence);
    if (length < 0) {
        return nullptr;
    }
    std::vector<std::shared_ptr<Zorun::BlobData>> blobDatas;
    for (Py_ssize_t index = 0; index < length; ++index) {
        // PySequence_GetItem returns a new reference, which element owns so that the early returns
        // of the loop do not leak it. It is null when the lookup raises, for instance if the
        // sequence became shorter during the loop.
        const P_Zorun::PyRef element(PySequence_GetItem(sequence, index));
        if (!element) {
            return nullptr;
        }
        // The check has three outcomes: negative is a failure with the error already set, zero is
        // a wrong type, and anything above zero is a match.
        const int answer = P_Zorun_BlobData_check(element.get());
        if (answer < 0) {
            return nullptr;
        }
        // For [blobData, 3] the message is "element at index 1 must be a BlobData, not int".
        // PyErr_Format itself returns null, so its result can be returned directly. The cast makes
        // the index match %ld on platforms where Py_ssize_t is not a long.
        if (answer == 0) {
            return PyErr_Format(PyExc_TypeError, "element at index %ld must be a BlobData, not %s",
                                static_cast<long>(index), Py_TYPE(element.get())->tp_name);
        }
        // Collecting the core pointers gives the vector its own share of each record, so the
        // driver call no longer depends on the Python elements, which are released at the end of
        // each turn.
        blobDatas.push_back(P_Zorun_BlobData_held(element.get()));
    }
    // An empty sequence skips the loop and still reaches the driver, with an empty vector.
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBlobIdSet(driverOf(self).createBlobs(blobDatas)); });
}

PyObject* commitDatabasingCreateCommitData(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {commitDataKeyword, nullptr};
    // Static storage is what allows the address of this local array to be a template argument of
    // heldArgument below.
    static constexpr char CommitDataClassName[] = "zlzorun.CommitData";
    std::shared_ptr<Zorun::CommitData> record;
    if (!PyArg_ParseTupleAndKeywords(
            args, kwargs, "O&:create_commit_data", const_cast<char**>(keywords),
            &P_Zorun::heldArgument<P_Zorun_CommitData_check, P_Zorun_CommitData_held, CommitDataClassName>, &record)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(driverOf(self).createCommitData(record)); });
}

// Every record without an argument; with one, whatever it is, the records of its ids.
PyObject* commitDatabasingCommitDatas(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {commitIdsKeyword, nullptr};
    PyObject* ids = nullptr;
    // The bar makes the argument optional, and ids stays null only if it is omitted. The "O"
    // format gives a borrowed reference, which the caller's arguments keep alive, so nothing is
    // released here.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O:commit_datas", const_cast<char**>(keywords), &ids)) {
        return nullptr;
    }
    // checkCommitIdSet is called directly here instead of through setArgument, so it has to run
    // inside this guard for its exceptions to become Python errors.
    return P_Zorun::guardObject([&] {
        return commitDataList(ids == nullptr ? driverOf(self).commitDatas()
                                             : driverOf(self).commitDatas(P_Zorun::checkCommitIdSet(ids)));
    });
}

// The text after the colon is the function name CPython puts in its argument errors, so each
// string must agree with the name in the method table. They are named arrays because they serve as
// template arguments, like the keywords above.
constexpr char unknownBlobIdsFormat[] = "O&:unknown_blob_ids";
constexpr char blobDatasFormat[] = "O&:blob_datas";
constexpr char childrenFormat[] = "O&:children_commit_ids";
constexpr char nephewFormat[] = "O&:nephew_commit_ids";
constexpr char existsFormat[] = "O&:commit_exists";
constexpr char headerFormat[] = "O&:commit_header";
constexpr char commitDataFormat[] = "O&:commit_data";
constexpr char deleteCommitFormat[] = "O&:delete_commit";
constexpr char syncDataFormat[] = "O&:sync_data";

// This function and those after it, down to syncData, are bodies for the one-argument templates:
// they run inside the guard with an already converted value and may therefore let driver
// exceptions pass through.
PyObject* unknownBlobIds(Driver& driver, const std::set<Zorun::BlobId>& ids) {
    return P_Zorun::encodeBlobIdSet(driver.unknownBlobIds(ids));
}
PyObject* blobDatas(Driver& driver, const std::set<Zorun::BlobId>& ids) {
    return P_Zorun::encodeList(driver.blobDatas(ids),
                               [](const auto& blobData) { return P_Zorun_BlobData_new(std::shared_ptr(blobData)); });
}
PyObject* childrenCommitIds(Driver& driver, const Zorun::CommitId& id) {
    return P_Zorun::encodeCommitIdSet(driver.childrenCommitIds(id));
}
PyObject* nephewCommitIds(Driver& driver, const Zorun::CommitId& id) {
    return P_Zorun::encodeCommitIdSet(driver.nephewCommitIds(id));
}
PyObject* commitExists(Driver& driver, const Zorun::CommitId& id) { return P_Zorun::encodeBool(driver.commitExists(id)); }
PyObject* commitHeader(Driver& driver, const Zorun::CommitId& id) {
    std::shared_ptr<Zorun::CommitHeader> header = driver.commitHeader(id);
    // A null header from the driver is passed on as None, in the same way as a null record in
    // commitDataOrNone.
    return header ? P_Zorun_CommitHeader_new(std::move(header)) : none();
}
PyObject* commitData(Driver& driver, const Zorun::CommitId& id) { return commitDataOrNone(driver.commitData(id)); }
// There is no result to report, so a failure can reach Python only as an exception from the
// driver; otherwise the method returns None.
PyObject* deleteCommit(Driver& driver, const Zorun::CommitId& id) {
    driver.deleteCommit(id);
    return none();
}
PyObject* syncData(Driver& driver, const std::set<Zorun::CommitId>& ids) {
    return P_Zorun_CommitSyncData_new(driver.syncData(ids));
}

// The counterpart of oneArgument for methods without arguments. The unnamed second parameter is
// there to fit the C function signature, and Body receives only the driver.
template <auto Body>
PyObject* noArguments(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return Body(driverOf(self)); });
}
PyObject* commitIds(Driver& driver) { return P_Zorun::encodeCommitIdSet(driver.commitIds()); }
PyObject* headCommitIds(Driver& driver) { return P_Zorun::encodeCommitIdSet(driver.headCommitIds()); }
// Uses the optional encoder, as does lastCommitId, so that the absence of an id can be returned as
// None.
PyObject* firstCommitId(Driver& driver) { return P_Zorun::encodeOptionalCommitId(driver.firstCommitId()); }
PyObject* lastCommitId(Driver& driver) { return P_Zorun::encodeOptionalCommitId(driver.lastCommitId()); }
PyObject* resetCommits(Driver& driver) {
    driver.resetCommits();
    return none();
}

// The table is assembled in groups because its entries come from different sources. A new method
// taking keywords needs its function wrapped in withKeywords, both keyword flags, and a docstring
// whose first line is the signature.
void CommitDatabasingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    using P_Zorun::withKeywords;
    // Both flags are needed together: they tell CPython to pass the keyword dictionary as a third
    // argument, which the functions wrapped by withKeywords expect.
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    std::vector<PyMethodDef> methods = CommitDatabasingShared::methods({
        {"close", "Close the connection."},
        {"is_closed", "Return True is the connection to the database is closed."},
        {"begin_transaction", "Begin a transaction where the mode is 'Deferred', 'Immediate' or\n'Exclusive'."},
        {"commit", "Commit the transaction."},
        {"rollback", "Roll back the transaction."},
        {"in_transaction", "Return True if a transaction is running."},
    });
    // Entries are copied, which is cheap because a PyMethodDef holds only pointers and flags.
    const auto append = [&](std::vector<PyMethodDef>&& more) { methods.insert(methods.end(), more.begin(), more.end()); };
    // A docstring of the form name($self) followed by a line with two dashes is split by CPython:
    // the first part becomes __text_signature__ and the rest __doc__.
    append({noArgumentMethod("data_version", CommitDatabasingDriver::dataVersion,
                             "data_version($self)\n--\n\nReturn the data version.")});
    append(CommitDatabasingShared::methods({
        {"path", "Return the path."},
        {"codec_name", "Return the name of the codec."},
        {"uuid", "Return the uuid."},
        {"documentation", "Return the documentation."},
        {"definitions", "Return the definitions."},
        {"extend_definitions", "Extend the definitions.", "extend_definitions_other"},
        {"definitions_hexdigest", "Return the hexdigest of the definitions."},
        {"blob_statistics", "Return the statistics for blobs."},
        {"blob_ids", "Return a set of blob_id for all available blobs."},
        {"blob_info", "Return the information of a blob."},
        {"blob_infos", "Return a list of BlobInfo."},
        {"blob", "Return a blob or None."},
    }));
    append({
        {"create_blob", withKeywords(commitDatabasingCreateBlob), keywordFlags,
         "create_blob($self, blob_id, blob_layout, blob)\n--\n\nCreate a blob."},
        {"blob_stream_create", withKeywords(CommitDatabasingDriver::blobStreamCreate), keywordFlags,
         "blob_stream_create($self, blob_layout, size)\n--\n\nReturn the uuid of the stream."},
        {"blob_stream_write", withKeywords(CommitDatabasingDriver::blobStreamWrite), keywordFlags,
         "blob_stream_write($self, stream_id, blob, offset)\n--\n\nWrite a region of the blob."},
        {"blob_stream_close", withKeywords(CommitDatabasingDriver::blobStreamClose), keywordFlags,
         "blob_stream_close($self, stream_id, blob_id)\n--\n\nClose the stream."},
        {"blob_stream_delete", withKeywords(CommitDatabasingDriver::blobStreamDelete), keywordFlags,
         "blob_stream_delete($self, stream_id)\n--\n\nDelete the stream."},
        {"create_zero_blob", withKeywords(CommitDatabasingDriver::createZeroBlob), keywordFlags,
         "create_zero_blob($self, blob_id, blob_layout, size)\n--\n\nReturn the True if the blob was created."},
        {"write_blob", withKeywords(CommitDatabasingDriver::writeBlob), keywordFlags,
         "write_blob($self, blob_id, blob, offset)\n--\n\nWrite a blob at offset."},
        {"freeze_blob", withKeywords(CommitDatabasingDriver::freezeBlob), keywordFlags,
         "freeze_blob($self, blob_id)\n--\n\nReturn True if the blob was frozen."},
    });
    append(CommitDatabasingShared::methods({{"read_blob", "Return the blob at offset."}}));
    append({
        {"unknown_blob_ids", withKeywords(withBlobIds<unknownBlobIdsFormat, unknownBlobIds>), keywordFlags,
         "unknown_blob_ids($self, blob_ids)\n--\n\nReturn a set of blob_id for all unknown blobId found in blob_ids."},
        {"blob_datas", withKeywords(withBlobIds<blobDatasFormat, blobDatas>), keywordFlags,
         "blob_datas($self, blob_ids)\n--\n\nReturn a list of BlobData."},
        {"create_blobs", withKeywords(commitDatabasingCreateBlobs), keywordFlags,
         "create_blobs($self, blob_datas)\n--\n\nCreate blobs from a list of BlobDatas and return a set of blob_id."},
        noArgumentMethod("commit_ids", noArguments<commitIds>, "commit_ids($self)\n--\n\nReturn the set of commit_ids."),
        noArgumentMethod("head_commit_ids", noArguments<headCommitIds>,
                         "head_commit_ids($self)\n--\n\nReturn the set of commit_id for the heads."),
        {"children_commit_ids", withKeywords(withCommitId<childrenFormat, childrenCommitIds>), keywordFlags,
         "children_commit_ids($self, commit_id)\n--\n\nReturn the set of commit_id for the children of the commit."},
        {"nephew_commit_ids", withKeywords(withCommitId<nephewFormat, nephewCommitIds>), keywordFlags,
         "nephew_commit_ids($self, commit_id)\n--\n\nReturn the set of commit_id for the nephew of the commit."},
        noArgumentMethod("first_commit_id", noArguments<firstCommitId>,
                         "first_commit_id($self)\n--\n\nReturn the commit_id of the first commit or None."),
        noArgumentMethod("last_commit_id", noArguments<lastCommitId>,
                         "last_commit_id($self)\n--\n\nReturn the commit_id of the last commit or None."),
        {"commit_exists", withKeywords(withCommitId<existsFormat, commitExists>), keywordFlags,
         "commit_exists($self, commit_id)\n--\n\nReturn True if the commit exists."},
        {"commit_header", withKeywords(withCommitId<headerFormat, commitHeader>), keywordFlags,
         "commit_header($self, commit_id)\n--\n\nReturn the header of the commit associated with the commit_id."},
        {"create_commit_data", withKeywords(commitDatabasingCreateCommitData), keywordFlags,
         "create_commit_data($self, commit_data)\n--\n\nCreate a commit if not present or return False."},
        {"commit_data", withKeywords(withCommitId<commitDataFormat, commitData>), keywordFlags,
         "commit_data($self, commit_id)\n--\n\nReturn a CommitData or None."},
        {"commit_datas", withKeywords(commitDatabasingCommitDatas), keywordFlags,
         "commit_datas($self, commit_ids=None)\n--\n\nReturn the list of CommitData."},
        {"delete_commit", withKeywords(withCommitId<deleteCommitFormat, deleteCommit>), keywordFlags,
         "delete_commit($self, commit_id)\n--\n\nDelete a commit.\n\nWARNING: It's not a feature!, it's a trick used "
         "during interactive\npresentation."},
        noArgumentMethod("reset_commits", noArguments<resetCommits>,
                         "reset_commits($self)\n--\n\nRemove all commits except the first one.\n\nWARNING: It's not a "
                         "feature!, it's a trick used during interactive\npresentation."),
        {"sync_data", withKeywords(withCommitIds<syncDataFormat, syncData>), keywordFlags,
         "sync_data($self, commit_ids)\n--\n\nReturn a CommitSyncData."},
    });
    // CPython keeps pointers to the method entries for the life of the type, which this local
    // vector would not outlast, so the vector is moved to addMethodTable instead of being lent.
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace commitDatabasingFile

using commitDatabasingFile::CommitDatabasingClass;

}  // namespace

// Expanded outside the unnamed namespace so that the functions it defines for this class can be
// linked from other source files.
P_ZORUN_HELD_CLASS_FUNCTIONS(CommitDatabasing, CommitDatabasingClass)

int P_Zorun_CommitDatabasing_register(PyObject* module) { return CommitDatabasingClass::registerIn(module); }

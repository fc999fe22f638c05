// zlzorun.CommitDatabase: a commit database through the core facade: its factories,
// metadata and definitions, commits, the history and states, and blobs.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/database/P_Zorun_DatabaseMethods.h"
#include "python/rpc/P_Zorun_RemoteFactories.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/blobs/Zorun_BlobStream.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"

#include <algorithm>
#include <cstddef>

namespace {
namespace commitDatabaseFile {

struct CommitDatabaseTraits {
    using Held = std::shared_ptr<Zorun::CommitDatabase>;
    static constexpr const char* name = "zlzorun.CommitDatabase";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "CommitDatabase(commit_databasing)\n--\n\nA Commit database keeps the history of mutations in a DAG of "
        "commit.\n\nUse the static factory method create_in_memory(), create(...),\nopen(...), connect(...) or "
        "connect_local(...).";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitDatabaseClass = P_Zorun::Class<CommitDatabaseTraits>;
using CommitDatabaseShared = P_Zorun::DatabaseMethods<CommitDatabaseClass>;
using Facade = Zorun::CommitDatabase;
using P_Zorun::commitIdArgument;

Facade& databaseOf(PyObject* self) { return *CommitDatabaseClass::held(self); }

// A text as a template argument: a method's argument format or keyword.
template <std::size_t Size>
struct Text {
    constexpr Text(const char (&text)[Size]) { std::copy_n(text, Size, value); }
    char value[Size];
};

PyObject* commitDatabaseNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"commit_databasing", nullptr};
    std::shared_ptr<Zorun::CommitDatabasing> driver;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:CommitDatabase", const_cast<char**>(keywords),
                                     P_Zorun::commitDatabasingArgument, &driver)) {
        return nullptr;
    }
    return CommitDatabaseClass::construct(type, [&] { return Facade::make(std::move(driver)); });
}

// A method without arguments: what Body makes of the facade.
template <auto Body>
PyObject* noArguments(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return Body(databaseOf(self)); });
}

// A method of one commit id, keyword "commit_id", parsed under Format.
template <Text Format, auto Body>
PyObject* oneCommitId(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"commit_id", nullptr};
    Zorun::CommitId commitId;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Format.value, const_cast<char**>(keywords), commitIdArgument,
                                     &commitId)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return Body(databaseOf(self), commitId); });
}

// A method of two commit ids under the keywords First and Second.
template <Text Format, Text First, Text Second, auto Body>
PyObject* twoCommitIds(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {First.value, Second.value, nullptr};
    Zorun::CommitId first;
    Zorun::CommitId second;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Format.value, const_cast<char**>(keywords), commitIdArgument,
                                     &first, commitIdArgument, &second)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return Body(databaseOf(self), first, second); });
}

// A commit of the target on the parent: label, parent_commit_id, then the target under
// the keyword Target.
template <Text Format, Text Target, Zorun::CommitId (Facade::*Make)(const std::string&, const Zorun::CommitId&,
                                                                      const Zorun::CommitId&)>
PyObject* targetCommit(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"label", "parent_commit_id", Target.value, nullptr};
    const char* label = nullptr;
    Zorun::CommitId parent;
    Zorun::CommitId target;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Format.value, const_cast<char**>(keywords), &label,
                                     commitIdArgument, &parent, commitIdArgument, &target)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeCommitId((databaseOf(self).*Make)(label, parent, target)); });
}

PyObject* commitDatabaseCommitMutations(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"label", "commit_mutable_state", nullptr};
    const char* label = nullptr;
    std::shared_ptr<Zorun::CommitMutableState> mutableState;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO&:commit_mutations", const_cast<char**>(keywords), &label,
                                     P_Zorun::commitMutableStateArgument, &mutableState)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeCommitId(databaseOf(self).commitMutations(label, mutableState)); });
}

// One "uchar-1" stream over the whole C-contiguous buffer, of one dimension.
PyObject* commitDatabaseCreateBlobFromBuffer(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"buffer", nullptr};
    PyObject* object = nullptr;
    Py_buffer buffer;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:create_blob_from_buffer", const_cast<char**>(keywords),
                                     &object) ||
        !P_Zorun::contiguousBuffer(object, buffer)) {
        return nullptr;
    }
    const struct Release {
        Py_buffer& buffer;
        ~Release() { PyBuffer_Release(&buffer); }
    } release{buffer};
    if (buffer.ndim > 1) {
        return PyErr_Format(PyExc_ValueError, "require a contiguous buffer, got (ndim=%d, len=%lld)", buffer.ndim,
                            static_cast<long long>(buffer.len));
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBlobId(P_Zorun::bufferBlobId(databaseOf(self), buffer)); });
}

PyObject* none() { Py_RETURN_NONE; }

// The bodies of the methods, each given the facade (and its parsed ids).
PyObject* commitDatabasing(Facade& database) {
    return P_Zorun_CommitDatabasing_new(std::shared_ptr(database.commitDatabasing()));
}
PyObject* inMemory(Facade& database) { return P_Zorun::encodeBool(database.inMemory()); }
PyObject* streamCodecInstancing(Facade& database) {
    return P_Zorun_StreamCodecInstancing_new(std::shared_ptr(database.streamCodecInstancing()));
}
PyObject* reduceHeads(Facade& database) { return P_Zorun::encodeOptionalCommitId(database.reduceHeads()); }
PyObject* deleteCommit(Facade& database, const Zorun::CommitId& commitId) {
    database.deleteCommit(commitId);
    return none();
}
PyObject* resetCommits(Facade& database) {
    database.resetCommits();
    return none();
}
PyObject* commitIds(Facade& database) { return P_Zorun::encodeCommitIdSet(database.commitIds()); }
PyObject* headCommitIds(Facade& database) { return P_Zorun::encodeCommitIdSet(database.headCommitIds()); }
PyObject* childrenCommitIds(Facade& database, const Zorun::CommitId& commitId) {
    return P_Zorun::encodeCommitIdSet(database.childrenCommitIds(commitId));
}
PyObject* nephewCommitIds(Facade& database, const Zorun::CommitId& commitId) {
    return P_Zorun::encodeCommitIdSet(database.nephewCommitIds(commitId));
}
PyObject* firstCommitId(Facade& database) { return P_Zorun::encodeOptionalCommitId(database.firstCommitId()); }
PyObject* lastCommitId(Facade& database) { return P_Zorun::encodeOptionalCommitId(database.lastCommitId()); }
PyObject* forward(Facade& database, const Zorun::CommitId& commitId) {
    return P_Zorun::encodeCommitId(database.forward(commitId));
}
PyObject* fastForward(Facade& database, const Zorun::CommitId& commitId) {
    return P_Zorun::encodeCommitId(database.fastForward(commitId));
}
PyObject* commitExists(Facade& database, const Zorun::CommitId& commitId) {
    return P_Zorun::encodeBool(database.commitExists(commitId));
}
PyObject* commitHeader(Facade& database, const Zorun::CommitId& commitId) {
    return P_Zorun_CommitHeader_new(database.commitHeader(commitId));
}
PyObject* commit(Facade& database, const Zorun::CommitId& commitId) {
    return P_Zorun_Commit_new(database.commit(commitId));
}
PyObject* initialState(Facade& database) { return P_Zorun_CommitState_new(database.initialState()); }
PyObject* state(Facade& database, const Zorun::CommitId& commitId) {
    return P_Zorun_CommitState_new(database.state(commitId));
}
PyObject* isAncestor(Facade& database, const Zorun::CommitId& commitId, const Zorun::CommitId& descendantId) {
    return P_Zorun::encodeBool(database.isAncestor(commitId, descendantId));
}
PyObject* isMergeable(Facade& database, const Zorun::CommitId& parentId, const Zorun::CommitId& mergedId) {
    return P_Zorun::encodeBool(database.isMergeable(parentId, mergedId));
}
PyObject* enabledByCommitId(Facade& database, const Zorun::CommitId& commitId) {
    const Facade::EnabledMap enabled = database.enabledByCommitId(commitId);
    P_Zorun::PyRef dict(PyDict_New());
    if (!dict) {
        return nullptr;
    }
    for (const auto& [id, flag] : enabled) {
        const P_Zorun::PyRef key(P_Zorun::encodeCommitId(id));
        if (!key || PyDict_SetItem(dict.get(), key.get(), flag ? Py_True : Py_False) != 0) {
            return nullptr;
        }
    }
    return dict.release();
}

PyObject* commitDatabaseBlobGetting(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun_BlobGetting_new(std::shared_ptr<Zorun::BlobGetting>(CommitDatabaseClass::held(self))); });
}

void CommitDatabaseTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    using P_Zorun::withKeywords;
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&commitDatabaseNew)});
    std::vector<PyMethodDef> methods =
        P_Zorun::DatabaseFactories<Facade, P_Zorun_CommitDatabase_new>::methods(
            "is_compatible($module, file_path)\n--\n\nReturn True if the SQL schema contains the required tables.",
            "create_in_memory($module)\n--\n\nCreate a database in memory.",
            "create($module, file_path, *, documentation=None)\n--\n\nCreate a database.",
            "open($module, file_path, readonly=False)\n--\n\nOpen a database.");
    const auto append = [&](std::vector<PyMethodDef>&& more) { methods.insert(methods.end(), more.begin(), more.end()); };
    append(P_Zorun::CommitDatabaseRemoteFactories<Facade, P_Zorun_CommitDatabase_new>::methods(
        "connect_local($module, socket_path)\n--\n\nConnect to a socket located at socket_path."));
    append({noArgumentMethod("commit_databasing", noArguments<commitDatabasing>,
                             "commit_databasing($self)\n--\n\nReturn the CommitDatabasing interface."),
            noArgumentMethod("in_memory", noArguments<inMemory>,
                             "in_memory($self)\n--\n\nReturn True if the database is in memory.")});
    append(CommitDatabaseShared::methods({
        {"close", "Close the database."},
        {"is_closed", "Return True is the database is closed."},
        {"path", "Return the path."},
        {"codec_name", "Return the name of the codec."},
        {"uuid", "Return the uuid."},
        {"documentation", "Return the documentation."},
    }));
    append({noArgumentMethod("stream_codec_instancing", noArguments<streamCodecInstancing>,
                             "stream_codec_instancing($self)\n--\n\n"
                             "Return the StreamCodecInstancing interface used to encode the binary\ndata.")});
    append(CommitDatabaseShared::methods({
        {"definitions", "Return the definitions."},
        {"extend_definitions", "Extend the definitions.", "extend_definitions_other"},
        {"definitions_hexdigest", "Return the hexdigest of the definitions."},
    }));
    append({
        {"commit_mutations", withKeywords(commitDatabaseCommitMutations), keywordFlags,
         "commit_mutations($self, label, commit_mutable_state)\n--\n\nCreate a new commit and return the commit_id."},
        {"merge_commit", withKeywords(targetCommit<"sO&O&:merge_commit", "merged_commit_id", &Facade::mergeCommit>),
         keywordFlags,
         "merge_commit($self, label, parent_commit_id, merged_commit_id)\n--\n\n"
         "Return the commit_id of the new commit that merges another commit."},
        {"enable_commit",
         withKeywords(targetCommit<"sO&O&:enable_commit", "enabled_commit_id", &Facade::enableCommit>), keywordFlags,
         "enable_commit($self, label, parent_commit_id, enabled_commit_id)\n--\n\n"
         "Return the commit_id of the new commit that enables another commit."},
        {"disable_commit",
         withKeywords(targetCommit<"sO&O&:disable_commit", "disabled_commit_id", &Facade::disableCommit>),
         keywordFlags,
         "disable_commit($self, label, parent_commit_id, disabled_commit_id)\n--\n\n"
         "Return the commit_id of a new commit that disables another commit."},
        noArgumentMethod("reduce_heads", noArguments<reduceHeads>,
                         "reduce_heads($self)\n--\n\nReduce to a single head by iteratively merging heads, starting "
                         "from the\nlast_commit_id and return the new commit_id or None."),
        {"delete_commit", withKeywords(oneCommitId<"O&:delete_commit", deleteCommit>), keywordFlags,
         "delete_commit($self, commit_id)\n--\n\nDelete a commit.\n\nWARNING: It's not a feature!, it's a trick used "
         "during interactive\npresentation."},
        noArgumentMethod("reset_commits", noArguments<resetCommits>,
                         "reset_commits($self)\n--\n\nRemove all commits except the first one.\n\nWARNING: It's not a "
                         "feature!, it's a trick used during interactive\npresentation."),
        noArgumentMethod("commit_ids", noArguments<commitIds>,
                         "commit_ids($self)\n--\n\nReturn a set of commit_id for all available commits."),
        noArgumentMethod("head_commit_ids", noArguments<headCommitIds>,
                         "head_commit_ids($self)\n--\n\nReturn a set of commit_id for the available heads."),
        {"children_commit_ids", withKeywords(oneCommitId<"O&:children_commit_ids", childrenCommitIds>), keywordFlags,
         "children_commit_ids($self, commit_id)\n--\n\nReturn a set of commit_id for the children of the commit."},
        {"nephew_commit_ids", withKeywords(oneCommitId<"O&:nephew_commit_ids", nephewCommitIds>), keywordFlags,
         "nephew_commit_ids($self, commit_id)\n--\n\nReturn a set of commit_id for the nephew of the commit."},
        noArgumentMethod("first_commit_id", noArguments<firstCommitId>,
                         "first_commit_id($self)\n--\n\nReturn the commit_id of the first commit or None."),
        noArgumentMethod("last_commit_id", noArguments<lastCommitId>,
                         "last_commit_id($self)\n--\n\nReturn the commit_id of the last commit or None."),
        {"forward", withKeywords(oneCommitId<"O&:forward", forward>), keywordFlags,
         "forward($self, commit_id)\n--\n\nReturn the commit_id of the uniq head or fast_forward."},
        {"fast_forward", withKeywords(oneCommitId<"O&:fast_forward", fastForward>), keywordFlags,
         "fast_forward($self, commit_id)\n--\n\nReturn the commit_id of the most plausible head."},
        {"commit_exists", withKeywords(oneCommitId<"O&:commit_exists", commitExists>), keywordFlags,
         "commit_exists($self, commit_id)\n--\n\nReturn True if the commit exists."},
        {"commit_header", withKeywords(oneCommitId<"O&:commit_header", commitHeader>), keywordFlags,
         "commit_header($self, commit_id)\n--\n\nReturn the header associated with the commit."},
        {"commit", withKeywords(oneCommitId<"O&:commit", commit>), keywordFlags,
         "commit($self, commit_id)\n--\n\nReturn the commit."},
        noArgumentMethod("initial_state", noArguments<initialState>,
                         "initial_state($self)\n--\n\nReturn the initial state without any mutations."),
        {"state", withKeywords(oneCommitId<"O&:state", state>), keywordFlags,
         "state($self, commit_id)\n--\n\nReturn a new state for a commit."},
        {"is_ancestor", withKeywords(twoCommitIds<"O&O&:is_ancestor", "commit_id", "descendant_id", isAncestor>),
         keywordFlags,
         "is_ancestor($self, commit_id, descendant_id)\n--\n\n"
         "Return True if commit_id is descendant_id or is reached from it through parents and merged commits."},
        {"is_mergeable",
         withKeywords(twoCommitIds<"O&O&:is_mergeable", "parent_commit_id", "merged_commit_id", isMergeable>),
         keywordFlags, "is_mergeable($self, parent_commit_id, merged_commit_id)\n--\n\nReturn True if a merge is valid."},
        {"enabled_by_commit_id", withKeywords(oneCommitId<"O&:enabled_by_commit_id", enabledByCommitId>), keywordFlags,
         "enabled_by_commit_id($self, commit_id)\n--\n\nReturn a dict[ValueCommitId, bool]."},
        noArgumentMethod("blob_getting", commitDatabaseBlobGetting,
                         "blob_getting($self)\n--\n\nReturn the BlobGetting interface."),
    });
    append(CommitDatabaseShared::methods({
        {"blob_statistics", "Return the statistics for blobs."},
        {"blob_ids", "Return the set of blob_id of all available blobs."},
        {"blob", "Return a blob or None."},
        {"blob_info", "Return the information of the blob."},
        {"blob_infos", "Return a list of BlobInfo."},
        {"create_blob", "Compute and return the blob_id for a blob and the layout."},
    }));
    append({{"create_blob_from_buffer", withKeywords(commitDatabaseCreateBlobFromBuffer), keywordFlags,
             "create_blob_from_buffer($self, buffer)\n--\n\n"
             "Compute and return the blob_id for a object implementing the buffer protocol."}});
    append(CommitDatabaseShared::methods({
        {"blob_stream_create", "Return a stream to fill a blob."},
        {"blob_stream_append", "Append the blob to the stream."},
        {"blob_stream_close", "Return the computed blob_id and close the stream."},
        {"read_blob", "Return a region of the blob."},
    }));
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace commitDatabaseFile

using commitDatabaseFile::CommitDatabaseClass;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(CommitDatabase, CommitDatabaseClass)

int P_Zorun_CommitDatabase_register(PyObject* module) { return CommitDatabaseClass::registerIn(module); }

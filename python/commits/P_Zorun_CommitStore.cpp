// zlzorun.CommitStore: the application store over one commit database: its current
// state, undo and redo, and its notifications.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/attachments/P_Zorun_StorageArguments.h"
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/foundation/P_Zorun_Error.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_InterpreterEnd.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/commits/Zorun_CommitStore.h"
#include "core/commits/Zorun_CommitStoreErrors.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/paths/Zorun_Path.h"

namespace {
namespace commitStoreFile {

// Connects Python to the commit store, which keeps a current database and state, undo and redo,
// and a notifier. Most methods are made from four templates that parse the arguments, call the
// store inside guardObject and return a value or None. The larger ones are written out: dispatch
// runs a Python callable on a mutable state and commits the result, and the other dispatch methods
// check their values against a type before the store sees them. A store comes from the
// constructor, from the shared instance or from C++ code. At the interpreter's end the shared one
// is closed by a callback set during registration.
struct CommitStoreTraits {
    using Held = std::shared_ptr<Zorun::CommitStore>;
    static constexpr const char* name = "zlzorun.CommitStore";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "A high-level application class used to implement the store, dispatch,\nundo/redo and notification concepts "
        "inspired by the redux approach.\n\nThe implementation used a Commit database for the persistence layer.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitStoreClass = P_Zorun::Class<CommitStoreTraits>;
using Store = Zorun::CommitStore;

// The reference is good only while self holds the store, so it must not be kept beyond the call.
Store& storeOf(PyObject* self) { return *CommitStoreClass::held(self); }

// Py_RETURN_NONE contains a return statement, so it can't stand in a conditional expression or end
// a lambda as a value; this function can.
PyObject* none() { Py_RETURN_NONE; }

// CommitStore(): a new independent store; arguments are ignored.
PyObject* commitStoreNew(PyTypeObject* type, PyObject*, PyObject*) {
    return CommitStoreClass::construct(type, [] { return Store::make(); });
}

PyObject* instance(PyObject*, PyObject*) {
    // Copies the pointer, so the singleton stays held by the store class. Objects from
    // CommitStore() never share this store.
    return P_Zorun::guardObject([] { return CommitStoreClass::wrap(std::shared_ptr(Store::instance())); });
}

// A method without arguments: what Body makes of the store.
template <auto Body>
PyObject* noArguments(PyObject* self, PyObject*) {
    // Body decides the result itself, unlike in oneArgument and operation, where the result is
    // None.
    return P_Zorun::guardObject([&] { return Body(storeOf(self)); });
}

// A method of one argument, converted into a Value under Keyword and Format.
template <typename Value, auto Convert, const char* Keyword, const char* Format, auto Body>
PyObject* oneArgument(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {Keyword, nullptr};
    // Starts out empty, as a null pointer for the shared_ptr types used here, until Convert fills
    // it.
    Value value{};
    // Value and Convert have to agree: the address goes through varargs, so the compiler won't
    // notice a converter that writes another type. Format must hold exactly one converted
    // argument, to match the single keyword.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Format, const_cast<char**>(keywords), Convert, &value)) {
        return nullptr;
    }
    // Begins only after the arguments are parsed, so a wrong argument never reaches the store.
    return P_Zorun::guardObject([&] {
        Body(storeOf(self), value);
        return none();
    });
}

// The store operation on a commit id, keyword "commit_id".
template <const char* Format, void (Store::*Operation)(const Zorun::CommitId&)>
PyObject* onCommitId(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"commit_id", nullptr};
    Zorun::CommitId commitId;
    // commitIdArgument writes into commitId by address. The id is only parsed here; whether the
    // store knows it is for the operation to find out.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Format, const_cast<char**>(keywords), P_Zorun::commitIdArgument,
                                     &commitId)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        (storeOf(self).*Operation)(commitId);
        return none();
    });
}

// A store operation without arguments and result.
template <void (Store::*Operation)()>
PyObject* operation(PyObject* self, PyObject*) {
    // Operation is a template argument, so each store method gets a function of its own with the
    // two-parameter signature that METH_NOARGS needs.
    return P_Zorun::guardObject([&] {
        (storeOf(self).*Operation)();
        return none();
    });
}

constexpr char CommitStoreNotifyingClassName[] = "zlzorun.CommitStoreNotifying";
constexpr auto databaseArgument = P_Zorun::commitDatabaseArgument;
// Accepts a Python object by way of the check and held functions of CommitStoreNotifying; the
// class name is passed as a static array, since a literal can't be a template argument.
constexpr auto notifierArgument = &P_Zorun::heldArgument<P_Zorun_CommitStoreNotifying_check,
                                                         P_Zorun_CommitStoreNotifying_held, CommitStoreNotifyingClassName>;

// These are arrays with static storage because oneArgument and onCommitId take their addresses as
// template arguments. In the formats, the text after the colon is the function name CPython puts
// into its argument errors, so it should stay the same as the name in the method table.
constexpr char commitDatabaseKeyword[] = "commit_database";
constexpr char commitStateKeyword[] = "commit_state";
constexpr char notifierKeyword[] = "notifier";
constexpr char definitionsKeyword[] = "definitions";
constexpr char useFormat[] = "O&:use";
constexpr char setDatabaseFormat[] = "O&:set_database";
constexpr char setStateFormat[] = "O&:set_state";
constexpr char setNotifierFormat[] = "O&:set_notifier";
constexpr char useCommitFormat[] = "O&:use_commit";
constexpr char disableFormat[] = "O&:disable_commit";
constexpr char enableFormat[] = "O&:enable_commit";
constexpr char mergeFormat[] = "O&:merge_commit";
constexpr char deleteFormat[] = "O&:delete_commit";

using DatabaseHeld = std::shared_ptr<Zorun::CommitDatabase>;
using StateHeld = std::shared_ptr<Zorun::CommitState>;
using NotifierHeld = std::shared_ptr<Zorun::CommitStoreNotifying>;

// Plain functions around the store's methods, because oneArgument calls Body(store, value), a form
// that a pointer to a member function doesn't allow.
void use(Store& store, const DatabaseHeld& database) { store.use(database); }
void setDatabase(Store& store, const DatabaseHeld& database) { store.setDatabase(database); }
void setState(Store& store, const StateHeld& state) { store.setState(state); }
void setNotifier(Store& store, const NotifierHeld& notifier) { store.setNotifier(notifier); }

// From here on come the bodies for noArguments: each takes the store and returns a new Python
// object, or nullptr with the error set.
PyObject* canUndo(Store& store) { return P_Zorun::encodeBool(store.canUndo()); }
PyObject* canRedo(Store& store) { return P_Zorun::encodeBool(store.canRedo()); }
PyObject* notifier(Store& store) {
    return store.notifier() ? P_Zorun_CommitStoreNotifying_new(std::shared_ptr(store.notifier())) : none();
}
PyObject* undo(Store& store) {
    // With nothing to undo the call does nothing and still returns None, so Python code needs no
    // test beforehand. A caller that has to know the difference asks can_undo first.
    if (store.canUndo()) {
        store.undo();
    }
    return none();
}
PyObject* redo(Store& store) {
    // The same rule as for undo: an empty redo is silently a no-op.
    if (store.canRedo()) {
        store.redo();
    }
    return none();
}
PyObject* undoStackIds(Store& store) {
    // ids is the list of commits in the stack, and current is an optional number, encoded as an
    // integer and not as a commit id.
    const auto [ids, current] = store.undoStack().ids();
    const P_Zorun::PyRef list(P_Zorun::encodeCommitIds(ids));
    // Skipped when the list failed, so no Python call is made with an error pending, and testing
    // position alone is enough below.
    const P_Zorun::PyRef position(list ? P_Zorun::encodeOptionalUInt64(current) : nullptr);
    // PyTuple_Pack takes its own references, so both PyRefs may release theirs on return.
    return position ? PyTuple_Pack(2, list.get(), position.get()) : nullptr;
}
PyObject* database(Store& store) { return P_Zorun_CommitDatabase_new(std::shared_ptr(store.database())); }
PyObject* hasDatabase(Store& store) { return P_Zorun::encodeBool(store.hasDatabase()); }
PyObject* definitions(Store& store) { return P_Zorun_DefinitionsConst_new(store.definitions()); }
PyObject* state(Store& store) {
    // Read once: another thread may close the store between two reads.
    std::shared_ptr<Zorun::CommitState> current = store.state();
    // The local is moved into the wrapper, so the Python object keeps this state even after the
    // store moves on to another one.
    return current ? P_Zorun_CommitState_new(std::move(current)) : none();
}
PyObject* hasState(Store& store) { return P_Zorun::encodeBool(store.hasState()); }
PyObject* attachmentGetting(Store& store) { return P_Zorun_AttachmentGetting_new(store.attachmentGetting()); }
// First step of the manual way to change documents: take a mutable state, edit it, then give it to
// commit_mutations with a label. dispatch does these steps around a callable.
PyObject* mutableState(Store& store) { return P_Zorun_CommitMutableState_new(store.mutableState()); }

PyObject* extendDefinitions(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {definitionsKeyword, nullptr};
    Zorun::DefinitionsConst definitions;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:extend_definitions", const_cast<char**>(keywords),
                                     P_Zorun::definitionsConstArgument, &definitions)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The store reports what the extension did, and that report is the method's result, where
        // most of the changing methods return None.
        Zorun::DefinitionsExtendInfo info = storeOf(self).extendDefinitions(definitions);
        return P_Zorun_DefinitionsExtendInfo_new(info);
    });
}

PyObject* commitMutations(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"label", "commit_mutable_state", nullptr};
    // Points into the buffer of the Python str, which the argument tuple or dict keeps alive for
    // the length of the call; it must not be stored.
    const char* label = nullptr;
    std::shared_ptr<Zorun::CommitMutableState> mutableState;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO&:commit_mutations", const_cast<char**>(keywords), &label,
                                     P_Zorun::commitMutableStateArgument, &mutableState)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Commits the state it is given, whichever way it was obtained. No lock is taken here
        // around the earlier editing, whereas dispatch holds the store's lock from the making of
        // the state to the commit.
        storeOf(self).commitMutations(label, mutableState);
        return none();
    });
}

constexpr char ErrorClassName[] = "zlzorun.Error";

PyObject* notifyDispatchError(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"error", nullptr};
    // A borrowed reference: borrowedObject hands back the argument itself, so there is nothing to
    // release here.
    PyObject* error = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:notify_dispatch_error", const_cast<char**>(keywords),
                                     &P_Zorun::heldArgument<P_Zorun_Error_check, P_Zorun::borrowedObject, ErrorClassName>,
                                     &error)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The C++ error is taken out of the Python object here, after the converter has checked
        // its class.
        storeOf(self).notifyDispatchError(P_Zorun_Error_held(error));
        return none();
    });
}

// The text of the pending Python error, which it clears; "unknown error" when it has
// none that converts.
std::string pendingErrorText() {
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    // Fetching clears the pending error and passes on three references, any of which may be null;
    // the PyRefs below make sure that they are released.
    PyErr_Fetch(&type, &value, &traceback);
    const P_Zorun::PyRef ownedType(type), ownedValue(value), ownedTraceback(traceback);
    std::string message = "unknown error";
    if (value != nullptr) {
        // Only the text of the value is used, not the name of its type: ValueError("bad id") gives
        // "bad id", and ValueError() gives an empty message. The default stays when there is no
        // value or its text can't be converted.
        const P_Zorun::PyRef text(PyObject_Str(value));
        const char* const utf8 = text ? PyUnicode_AsUTF8(text.get()) : nullptr;
        if (utf8 != nullptr) {
            message = utf8;
        }
        // str() on the exception runs Python code that can fail, and so can the UTF-8 conversion.
        // Either would leave a new error pending, while the callers of this function count on
        // none.
        PyErr_Clear();
    }
    return message;
}

// dispatch(label, callable, *args, **kwargs): the callable on a new mutable state of
// the current state, committed when it returns; an Exception it raises goes to the
// notifier (KeyboardInterrupt, SystemExit and other BaseExceptions propagate).
// Without a current state the store's error is raised before the callable runs.
PyObject* dispatch(PyObject* self, PyObject* args, PyObject* kwargs) {
    // label and callable are read from the positional arguments only. Keywords are left alone, as
    // they belong to the callable, so even a keyword named label goes to it.
    if (PyTuple_GET_SIZE(args) < 2) {
        PyErr_SetString(PyExc_ValueError, "require label and callable arguments.");
        return nullptr;
    }
    PyObject* const label = PyTuple_GET_ITEM(args, 0);
    PyObject* const callable = PyTuple_GET_ITEM(args, 1);
    if (!PyUnicode_Check(label)) {
        return PyErr_Format(PyExc_TypeError, "the first argument must be a str, got %s.", Py_TYPE(label)->tp_name);
    }
    if (!PyCallable_Check(callable)) {
        return PyErr_Format(PyExc_TypeError, "the second argument must be a callable, got %s.",
                            Py_TYPE(callable)->tp_name);
    }
    // The UTF-8 text is cached inside the str object, and args keeps that object alive until the
    // commit at the end. Null means the str can't be encoded, for instance because of a lone
    // surrogate, and the error is already set.
    const char* const labelText = PyUnicode_AsUTF8(label);
    if (labelText == nullptr) {
        return nullptr;
    }
    // Stays valid through the callable, since the running call keeps self alive.
    Store& store = storeOf(self);
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The store's lock is held across the callable's run and the commit, so that no
        // other thread's operation on the store comes between them; no database lock is
        // held while the callable runs.
        const Zorun::CallLock::Scope held(store.callLock());
        // With a state, the edits start from exactly that state. Without one, store.mutableState()
        // is called for the error it raises, so the callable never sees a missing state.
        std::shared_ptr<Zorun::CommitMutableState> mutableState =
            store.hasState() ? Zorun::CommitMutableState::make(store.state()) : store.mutableState();
        // Kept through the callable, which may close the store or give it another
        // database: the mutations are then committed nowhere.
        const std::shared_ptr<Zorun::CommitDatabase> database = store.hasDatabase() ? store.database() : nullptr;
        // The label goes, the callable goes and the mutating interface comes in, hence one less
        // than args. dispatch("move", f, a, b) has four arguments and calls f(mutating, a, b) with
        // three.
        const Py_ssize_t count = PyTuple_GET_SIZE(args) - 1;
        const P_Zorun::PyRef arguments(PyTuple_New(count));
        if (!arguments) {
            return nullptr;
        }
        // Shares ownership with mutableState, so what the callable writes through this interface
        // is what gets committed below. It isn't put into a PyRef because the tuple takes the
        // reference over.
        PyObject* const mutating =
            P_Zorun_AttachmentMutating_new(std::shared_ptr<Zorun::AttachmentMutating>(mutableState));
        if (mutating == nullptr) {
            return nullptr;
        }
        PyTuple_SET_ITEM(arguments.get(), 0, mutating);
        // Copies the extra arguments one place to the left: index 2 goes to slot 1, index 3 to
        // slot 2. With only a label and a callable the loop doesn't run.
        for (Py_ssize_t index = 2; index < PyTuple_GET_SIZE(args); ++index) {
            PyObject* const argument = PyTuple_GET_ITEM(args, index);
            // PyTuple_GET_ITEM lends its reference and PyTuple_SET_ITEM takes one over, so without
            // this the argument would be released once too often.
            Py_INCREF(argument);
            PyTuple_SET_ITEM(arguments.get(), index - 1, argument);
        }
        // kwargs is passed on unchanged and may be null, which PyObject_Call accepts as no
        // keywords.
        P_Zorun::PyRef result(PyObject_Call(callable, arguments.get(), kwargs));
        if (!result && !PyErr_ExceptionMatches(PyExc_Exception)) {
            // Not an error of the dispatch (KeyboardInterrupt from Ctrl-C, SystemExit):
            // it ends the dispatch, nothing committed, as it ends any other call.
            return nullptr;
        }
        if (!result) {
            // The mutable state is dropped uncommitted. Reading the text also clears the Python
            // error, which is necessary because returning None with an error still set makes
            // CPython raise SystemError. The caller of dispatch therefore sees None, and the
            // failure reaches only the notifier.
            store.notifyDispatchError(Zorun::GeneralErrors::error("Zorun.CommitStore", pendingErrorText()));
            Py_RETURN_NONE;
        }
        // Compares the objects, not their contents. If the callable switched from database A to B,
        // the pointers differ and the throw keeps edits based on A out of B. The copy held since
        // before the call also stops a new database from reusing A's address and passing as A.
        // With no database at all the test is false and commitMutations runs.
        if (store.hasDatabase() && store.database() != database) {
            throw Zorun::CommitStoreErrors::noDatabase("Zorun.CommitStore", "commitMutations");
        }
        // Reached only when the callable returned normally, and still under the lock taken at the
        // start.
        store.commitMutations(labelText, mutableState);
        // The callable's own return value becomes the result of dispatch.
        return result.release();
    });
}

// The label, attachment, key and value of dispatch_set and dispatch_diff; the value
// decoded against the document type.
PyObject* dispatchDocument(PyObject* self, PyObject* args, PyObject* kwargs, bool diff) {
    // Each list must have as many names as its format has units, or CPython rejects the call with
    // SystemError: five for diff, four for set.
    static const char* diffKeywords[] = {"label", "attachment", "key", "value", "recursive", nullptr};
    static const char* setKeywords[] = {"label", "attachment", "key", "value", nullptr};
    const char* label = nullptr;
    std::shared_ptr<Zorun::Attachment> attachment;
    std::shared_ptr<Zorun::ValueKey> key;
    PyObject* value = nullptr;
    int recursive = 0;
    // In the diff format the bar makes what follows optional and the dollar sign makes it
    // keyword-only, so recursive=True works while a fifth positional argument raises TypeError.
    // The set format has no unit for recursive; its address is then passed but not read, and the
    // value stays 0.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, diff ? "sO&O&O|$p:dispatch_diff" : "sO&O&O:dispatch_set",
                                     const_cast<char**>(diff ? diffKeywords : setKeywords), &label,
                                     P_Zorun::attachmentArgument, &attachment,
                                     P_Zorun::keyArgument, &key, &value, &recursive)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Must come after the parse, because the type to decode against belongs to the attachment.
        // It also comes before the dispatch, so a value that doesn't fit leaves the store
        // untouched.
        const std::shared_ptr<Zorun::Value> decoded = P_Zorun::checkValue(value, attachment->documentType());
        if (diff) {
            storeOf(self).dispatchDiff(label, attachment, key, decoded, recursive != 0);
        } else {
            storeOf(self).dispatchSet(label, attachment, key, decoded);
        }
        return none();
    });
}
PyObject* dispatchSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    return dispatchDocument(self, args, kwargs, false);
}
PyObject* dispatchDiff(PyObject* self, PyObject* args, PyObject* kwargs) {
    return dispatchDocument(self, args, kwargs, true);
}

PyObject* dispatchUpdate(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"label", "attachment", "key", "path", "value", nullptr};
    const char* label = nullptr;
    std::shared_ptr<Zorun::Attachment> attachment;
    std::shared_ptr<Zorun::ValueKey> key;
    std::shared_ptr<Zorun::Path> path;
    PyObject* value = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO&O&O&O:dispatch_update", const_cast<char**>(keywords), &label,
                                     P_Zorun::attachmentArgument, &attachment, P_Zorun::keyArgument, &key,
                                     P_Zorun::pathConstArgument, &path, &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The value replaces only what lies at the path, so it is checked against the type the
        // path leads to inside the document type, not against the document type itself. checkType
        // is given the method's name as well.
        const std::shared_ptr<Zorun::Type> type = path->checkType("dispatch_update", attachment->documentType());
        storeOf(self).dispatchUpdate(label, attachment, key, path, P_Zorun::checkValue(value, type));
        return none();
    });
}

PyObject* dispatchEnableCommit(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"commit_id", "enabled", nullptr};
    Zorun::CommitId commitId;
    // The p unit stores the truth of any Python object as an int, so 1 or a non-empty list also
    // counts as enabled.
    int enabled = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&p:dispatch_enable_commit", const_cast<char**>(keywords),
                                     P_Zorun::commitIdArgument, &commitId, &enabled)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        storeOf(self).dispatchEnableCommit(commitId, enabled != 0);
        return none();
    });
}

constexpr const char* WarningText = "\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation.";

void CommitStoreTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    using P_Zorun::withKeywords;
    // Tells CPython to call with self, args and kwargs, so it has to go with functions of that
    // signature; the methods without arguments use noArgumentMethod instead.
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // Static because the method table keeps only the pointer from c_str(), and the text has to
    // last as long as the type that shows it.
    static const std::string resetDoc = std::string("reset($self)\n--\n\nRemove all commits except the first one.") + WarningText;
    static const std::string deleteDoc = std::string("delete_commit($self, commit_id)\n--\n\nDelete a commit.") + WarningText;
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&commitStoreNew)});
    // instance is marked METH_STATIC and is called on the class. For each other entry the
    // function's parameters, its flags and the signature in its docstring have to agree; a new
    // argument means changing the keywords, the format and the docstring together.
    P_Zorun::addMethodTable(
        slots,
        {{"instance", instance, METH_NOARGS | METH_STATIC, "instance($module)\n--\n\nReturn the singleton."},
         noArgumentMethod("can_undo", noArguments<canUndo>, "can_undo($self)\n--\n\nReturn True if the store can undo."),
         noArgumentMethod("can_redo", noArguments<canRedo>, "can_redo($self)\n--\n\nReturn True if the store can redo."),
         noArgumentMethod("notifier", noArguments<notifier>, "notifier($self)\n--\n\nReturn the notifier or None."),
         {"set_notifier",
          withKeywords(oneArgument<NotifierHeld, notifierArgument, notifierKeyword, setNotifierFormat, setNotifier>),
          keywordFlags, "set_notifier($self, notifier)\n--\n\nSet the notifier."},
         {"use", withKeywords(oneArgument<DatabaseHeld, databaseArgument, commitDatabaseKeyword, useFormat, use>),
          keywordFlags, "use($self, commit_database)\n--\n\nUse a Commit database."},
         noArgumentMethod("close", operation<&Store::close>, "close($self)\n--\n\nClose the database."),
         noArgumentMethod("reset", operation<&Store::reset>, resetDoc.c_str()),
         {"dispatch", withKeywords(dispatch), keywordFlags,
          "dispatch($self, label, callable, *args)\n--\n\nDispatch a callable."},
         {"dispatch_set", withKeywords(dispatchSet), keywordFlags,
          "dispatch_set($self, label, attachment, key, value)\n--\n\nDispatch a mutating set(...)."},
         {"dispatch_diff", withKeywords(dispatchDiff), keywordFlags,
          "dispatch_diff($self, label, attachment, key, value, *, recursive=False)\n--\n\n"
          "Dispatch a mutating diff(...)."},
         {"dispatch_update", withKeywords(dispatchUpdate), keywordFlags,
          "dispatch_update($self, label, attachment, key, path, value)\n--\n\nDispatch a mutating update(...)."},
         {"dispatch_enable_commit", withKeywords(dispatchEnableCommit), keywordFlags,
          "dispatch_enable_commit($self, commit_id, enabled)\n--\n\nDispatch the act of enabling/disabling a "
          "commit."},
         noArgumentMethod("undo", noArguments<undo>, "undo($self)\n--\n\nImplement the undo idiom for a Commit database."),
         noArgumentMethod("redo", noArguments<redo>, "redo($self)\n--\n\nImplement the undo idiom for a Commit database."),
         noArgumentMethod("undo_stack_ids", noArguments<undoStackIds>,
                          "undo_stack_ids($self)\n--\n\nReturn (commit_ids, current_commit_id)."),
         noArgumentMethod("clear_undo_redo", operation<&Store::clearUndoRedo>,
                          "clear_undo_redo($self)\n--\n\nclear the undo redo stack."),
         noArgumentMethod("reset_undo_redo", operation<&Store::resetUndoRedo>,
                          "reset_undo_redo($self)\n--\n\nReset the undo redo stack."),
         {"set_database",
          withKeywords(
              oneArgument<DatabaseHeld, databaseArgument, commitDatabaseKeyword, setDatabaseFormat, setDatabase>),
          keywordFlags, "set_database($self, commit_database)\n--\n\nset the database."},
         noArgumentMethod("database", noArguments<database>, "database($self)\n--\n\nReturn the database or raise."),
         noArgumentMethod("has_database", noArguments<hasDatabase>,
                          "has_database($self)\n--\n\nReturn true there is a database."),
         noArgumentMethod("definitions", noArguments<definitions>, "definitions($self)\n--\n\nReturn the definitions."),
         {"extend_definitions", withKeywords(extendDefinitions), keywordFlags,
          "extend_definitions($self, definitions)\n--\n\nExtend the database definitions and notify."},
         {"set_state",
          withKeywords(
              oneArgument<StateHeld, P_Zorun::commitStateArgument, commitStateKeyword, setStateFormat, setState>),
          keywordFlags, "set_state($self, commit_state)\n--\n\nset the state."},
         noArgumentMethod("state", noArguments<state>, "state($self)\n--\n\nReturn the current state or None."),
         noArgumentMethod("has_state", noArguments<hasState>, "has_state($self)\n--\n\nReturn true there is a state."),
         noArgumentMethod("attachment_getting", noArguments<attachmentGetting>,
                          "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface of the current state "
                          "or raise."),
         noArgumentMethod("mutable_state", noArguments<mutableState>,
                          "mutable_state($self)\n--\n\nReturn a new mutable state for the current state."),
         noArgumentMethod("forward", operation<&Store::forward>, "forward($self)\n--\n\nMove to the most plausible head."),
         noArgumentMethod("reduce_heads", operation<&Store::reduceHeads>,
                          "reduce_heads($self)\n--\n\nReduce to a single head by iteratively merging heads, starting "
                          "from\nthe last_commit_id."),
         {"use_commit", withKeywords(onCommitId<useCommitFormat, &Store::useCommit>), keywordFlags,
          "use_commit($self, commit_id)\n--\n\nUse a commit."},
         {"commit_mutations", withKeywords(commitMutations), keywordFlags,
          "commit_mutations($self, label, commit_mutable_state)\n--\n\nCommit the mutations tracked by the mutable "
          "state."},
         {"disable_commit", withKeywords(onCommitId<disableFormat, &Store::disableCommit>), keywordFlags,
          "disable_commit($self, commit_id)\n--\n\nDisable a commit."},
         {"enable_commit", withKeywords(onCommitId<enableFormat, &Store::enableCommit>), keywordFlags,
          "enable_commit($self, commit_id)\n--\n\nEnable a commit."},
         {"merge_commit", withKeywords(onCommitId<mergeFormat, &Store::mergeCommit>), keywordFlags,
          "merge_commit($self, commit_id)\n--\n\nMerge a commit."},
         {"delete_commit", withKeywords(onCommitId<deleteFormat, &Store::deleteCommit>), keywordFlags,
          deleteDoc.c_str()},
         noArgumentMethod("notify_database_did_open", operation<&Store::notifyDatabaseDidOpen>,
                          "notify_database_did_open($self)\n--\n\nSend a notification to inform that the database was "
                          "opened."),
         noArgumentMethod("notify_database_did_close", operation<&Store::notifyDatabaseDidClose>,
                          "notify_database_did_close($self)\n--\n\nSend a notification to inform that the database was "
                          "closed."),
         noArgumentMethod("notify_state_did_change", operation<&Store::notifyStateDidChange>,
                          "notify_state_did_change($self)\n--\n\nSend a notification to inform that the current state "
                          "has changed."),
         noArgumentMethod("notify_definitions_did_change", operation<&Store::notifyDefinitionsDidChange>,
                          "notify_definitions_did_change($self)\n--\n\nSend a notification to inform that the "
                          "definitions has changed."),
         {"notify_dispatch_error", withKeywords(notifyDispatchError), keywordFlags,
          "notify_dispatch_error($self, error)\n--\n\nSend a notification to inform that an error occurred during a "
          "dispatch."},
         noArgumentMethod("notify_stop_live", operation<&Store::notifyStopLive>,
                          "notify_stop_live($self)\n--\n\nSend a notification to stop the live mode."),
         noArgumentMethod("notify_reset_database", operation<&Store::notifyResetDatabase>,
                          "notify_reset_database($self)\n--\n\nSend a notification to reset the database."),
         noArgumentMethod("notify_database_will_reset", operation<&Store::notifyDatabaseWillReset>,
                          "notify_database_will_reset($self)\n--\n\nSend a notification to inform that the database "
                          "will reset."),
         noArgumentMethod("notify_database_did_reset", operation<&Store::notifyDatabaseDidReset>,
                          "notify_database_did_reset($self)\n--\n\nSend a notification to inform that the database did "
                          "reset.")});
}

}  // namespace commitStoreFile

using commitStoreFile::CommitStoreClass;

}  // namespace

// For C++ code that already has a store; the Python object takes over the pointer given to it.
PyObject* P_Zorun_CommitStore_new(std::shared_ptr<Zorun::CommitStore>&& store) {
    return CommitStoreClass::wrap(std::move(store));
}

namespace {
// The process-wide store lets go of its database at the interpreter's end, which
// closes a database that it alone kept (its journal's file goes with it), as the end
// lets go of the stores the program made.
void closeInstanceAtEnd() noexcept {
    // The function is noexcept, so an exception leaving it would end the process through
    // std::terminate; an error while closing is dropped here.
    try {
        Zorun::CommitStore::closeInstanceAtEnd();
    } catch (const std::exception&) {
        // Left open, as the process's end leaves it.
    }
}
}  // namespace

int P_Zorun_CommitStore_register(PyObject* module) {
    // Set up at registration, so the callback is in place even if Python never asks for the
    // instance. It concerns only the shared store; those made with CommitStore() are let go with
    // their Python objects.
    P_Zorun::runAsInterpreterClears("zlzorun.CommitStore.instance", &closeInstanceAtEnd);
    return CommitStoreClass::registerIn(module);
}

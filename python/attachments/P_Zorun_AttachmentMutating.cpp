// zlzorun.AttachmentMutating: the mutation interface of a document store, with the read
// methods of zlzorun.AttachmentGetting. Each mutation decodes its Python value against
// the type that the attachment's document type, followed along the path, demands.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/attachments/P_Zorun_AttachmentReading.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"

#include "core/paths/Zorun_Path.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueSet.h"

namespace {

// Turns Python calls into operations on a shared AttachmentMutating. Each method parses its
// arguments into shared pointers, then decodes the value and calls the interface inside
// guardObject. Whole documents are decoded against the attachment's document type, while values at
// a path go through decodeAtPath. The decoding is an argument of the operation, so a value that is
// refused by an exception stops the call before the store is touched. The plain path mutations
// come from one macro list, expanded once into functions and once into method entries.
struct AttachmentMutatingTraits {
    using Held = std::shared_ptr<Zorun::AttachmentMutating>;
    static constexpr const char* name = "zlzorun.AttachmentMutating";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to express fine-grained mutations of a value.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using AttachmentMutatingClass = P_Zorun::Class<AttachmentMutatingTraits>;

// Not const, since the operations change the store. The reference is valid as long as self holds
// its pointer, so use it within the call only.
Zorun::AttachmentMutating& mutatingOf(PyObject* self) { return *AttachmentMutatingClass::held(self); }

// What the value of a path mutation is decoded as, from the type at the path.
enum class PathValue { AtPath, Set, Map, MapKeys, XArrayElement };

// The value decoded against the type that the kind derives from the type at the path.
// Past an any or a variant no type is known: the value must be a value of the module,
// which a set or map kind must further be of that kind.
std::shared_ptr<Zorun::Value> decodeAtPath(PathValue kind, const std::shared_ptr<Zorun::Attachment>& attachment,
                                           const std::shared_ptr<Zorun::Path>& path, PyObject* object,
                                           const char* context) {
    // The path is followed from the document type, not from a stored document. An empty result is
    // a normal outcome here, not a failure. The context is the Python name of the calling method.
    const std::shared_ptr<Zorun::Type> type = path->checkType(context, attachment->documentType());
    if (!type) {
        std::shared_ptr<Zorun::Value> value = P_Zorun::unwrapValue(object);
        if (!value) {
            // PythonErrorRaised carries no message of its own: it leaves the guarded lambda and
            // relies on the Python error that unwrapValue has set.
            throw P_Zorun::PythonErrorRaised{};
        }
        // Only the container kind can be asked for here, since there is no type to compare keys or
        // elements with. MapKeys wants a set, because the keys to subtract arrive as one. Values
        // for AtPath and XArrayElement pass on as they are.
        switch (kind) {
        case PathValue::Set:
        case PathValue::MapKeys:
            return Zorun::ValueSet::cast(value);
        case PathValue::Map:
            return Zorun::ValueMap::cast(value);
        default:
            return value;
        }
    }
    // Each kind reads the type at the path as the container its operation works on, then derives
    // the type of the value from it. For Set and Map the value has the same type as the container
    // itself.
    switch (kind) {
    case PathValue::Set:
        return P_Zorun::checkValueSet(object, Zorun::TypeSet::cast(type));
    case PathValue::Map:
        return P_Zorun::checkValueMap(object, Zorun::TypeMap::cast(type));
    case PathValue::MapKeys:
        // The path leads to a map but the value is a set of its keys, so a set type is made from
        // the key type. For a map from strings to integers, subtract_in_map takes a set of
        // strings.
        return P_Zorun::checkValueSet(object, Zorun::TypeSet::make(Zorun::TypeMap::cast(type)->keyType()));
    case PathValue::XArrayElement:
        // The path names the whole array while the value is a single element, so the element type
        // is used. The position is not part of the path: it travels as a separate argument.
        return P_Zorun::checkValue(object, Zorun::TypeXArray::cast(type)->elementType());
    default:
        return P_Zorun::checkValue(object, type);
    }
}

PyObject* attachmentMutatingSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"attachment", "key", "value", nullptr};
    std::shared_ptr<Zorun::Attachment> attachment;
    std::shared_ptr<Zorun::ValueKey> key;
    PyObject* value = nullptr;
    // Each "O&" consumes two C arguments, a converter and the address it fills, and the plain "O"
    // only one, so the list must follow the format exactly. The value is a borrowed reference that
    // the arguments keep alive, so it is never released here.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O:set", const_cast<char**>(keywords),
                                     P_Zorun::attachmentArgument, &attachment, P_Zorun::keyArgument, &key, &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // There is no path here, so the value has to be a whole document of the attachment's type.
        mutatingOf(self).set(attachment, key, P_Zorun::checkValue(value, attachment->documentType()));
        Py_RETURN_NONE;
    });
}

PyObject* attachmentMutatingDiff(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"attachment", "key", "value", "recursive", nullptr};
    std::shared_ptr<Zorun::Attachment> attachment;
    std::shared_ptr<Zorun::ValueKey> key;
    PyObject* value = nullptr;
    // An optional argument that is not given leaves its variable untouched, so this start value is
    // the default, False.
    int recursive = 0;
    // What follows "|" is optional and what follows "$" can be given by keyword only, so a fourth
    // positional argument raises TypeError. "p" accepts any object and stores its truth value as 0
    // or 1.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O|$p:diff", const_cast<char**>(keywords),
                                     P_Zorun::attachmentArgument, &attachment, P_Zorun::keyArgument, &key, &value,
                                     &recursive)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        mutatingOf(self).diff(attachment, key, P_Zorun::checkValue(value, attachment->documentType()), recursive != 0);
        Py_RETURN_NONE;
    });
}

// The mutations of (attachment, key, path, value): name, what the value is decoded as,
// the interface operation and the doc summary.
#define P_ZORUN_PATH_MUTATIONS(X)                                                                                   \
    X(update, AtPath, update, "Update the value located at path in the document associated with the key.")       \
    X(union_in_set, Set, unionInSet,                                                                               \
      "Form the union between the set at path in the document associated\nwith key and the value.")               \
    X(subtract_in_set, Set, subtractInSet,                                                                         \
      "Form the subtraction between the set at path in the document associated\nwith the key and the value.")      \
    X(union_in_map, Map, unionInMap,                                                                               \
      "Form the union between the map located at path in the document\nassociated with the key and the value.")    \
    X(subtract_in_map, MapKeys, subtractInMap,                                                                     \
      "Form the subtraction between the map located at path in the document\nassociated with the key and the "     \
      "value.")                                                                                                    \
    X(update_in_map, Map, updateInMap,                                                                             \
      "Replace the values of the keys of the map located at path in the document\nassociated with the key by "    \
      "those of the value.")

// Makes the binding function of one row of the list. Name serves as the suffix of the function,
// the name in parse errors and the context of decodeAtPath. The row subtract_in_map, for instance,
// gives attachmentMutating_subtract_in_map, decodes its value as PathValue::MapKeys and calls
// subtractInMap. Doc is not used here, but must stay a parameter because the rows pass four
// columns to both expansions.
#define P_ZORUN_PATH_MUTATION(Name, Kind, Operation, Doc)                                                         \
    PyObject* attachmentMutating_##Name(PyObject* self, PyObject* args, PyObject* kwargs) {                       \
        static const char* keywords[] = {"attachment", "key", "path", "value", nullptr};                          \
        std::shared_ptr<Zorun::Attachment> attachment;                                                            \
        std::shared_ptr<Zorun::ValueKey> key;                                                                     \
        std::shared_ptr<Zorun::Path> path;                                                                        \
        PyObject* value = nullptr;                                                                                \
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O&O:" #Name, const_cast<char**>(keywords),           \
                                         P_Zorun::attachmentArgument, &attachment, P_Zorun::keyArgument, &key,    \
                                         P_Zorun::pathConstArgument, &path, &value)) {                            \
            return nullptr;                                                                                       \
        }                                                                                                         \
        return P_Zorun::guardObject([&]() -> PyObject* {                                                          \
            mutatingOf(self).Operation(attachment, key, path,                                                     \
                                       decodeAtPath(PathValue::Kind, attachment, path, value, #Name));            \
            Py_RETURN_NONE;                                                                                       \
        });                                                                                                       \
    }
// Defines one function per row. Only the row macro is undefined afterwards, as the list itself is
// needed again in addSlots.
P_ZORUN_PATH_MUTATIONS(P_ZORUN_PATH_MUTATION)
#undef P_ZORUN_PATH_MUTATION

PyObject* attachmentMutatingInsertInXArray(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The names are matched to the format units by position and the list must end with nullptr.
    // Here six names face five "O&" units and one "O".
    static const char* keywords[] = {"attachment", "key", "path", "before_position", "new_position", "value", nullptr};
    std::shared_ptr<Zorun::Attachment> attachment;
    std::shared_ptr<Zorun::ValueKey> key;
    std::shared_ptr<Zorun::Path> path;
    // The positions are plain values, not shared pointers: the converter writes the identifier
    // straight into them.
    Zorun::UUId beforePosition;
    Zorun::UUId newPosition;
    PyObject* value = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O&O&O&O:insert_in_xarray", const_cast<char**>(keywords),
                                     P_Zorun::attachmentArgument, &attachment, P_Zorun::keyArgument, &key,
                                     P_Zorun::pathConstArgument, &path, P_Zorun::uuidArgument, &beforePosition,
                                     P_Zorun::uuidArgument, &newPosition, &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Both positions come from the caller, and no identifier is generated here. The caller
        // thus knows new_position already and can pass it to update_in_xarray or remove_in_xarray
        // later.
        mutatingOf(self).insertInXArray(
            attachment, key, path, beforePosition, newPosition,
            decodeAtPath(PathValue::XArrayElement, attachment, path, value, "insert_in_xarray"));
        Py_RETURN_NONE;
    });
}

PyObject* attachmentMutatingUpdateInXArray(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"attachment", "key", "path", "position", "value", nullptr};
    std::shared_ptr<Zorun::Attachment> attachment;
    std::shared_ptr<Zorun::ValueKey> key;
    std::shared_ptr<Zorun::Path> path;
    Zorun::UUId position;
    PyObject* value = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O&O&O:update_in_xarray", const_cast<char**>(keywords),
                                     P_Zorun::attachmentArgument, &attachment, P_Zorun::keyArgument, &key,
                                     P_Zorun::pathConstArgument, &path, P_Zorun::uuidArgument, &position, &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The value replaces one element, so it is decoded like the value of an insertion, against
        // the element type of the array at the path.
        mutatingOf(self).updateInXArray(
            attachment, key, path, position,
            decodeAtPath(PathValue::XArrayElement, attachment, path, value, "update_in_xarray"));
        Py_RETURN_NONE;
    });
}

PyObject* attachmentMutatingRemoveInXArray(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"attachment", "key", "path", "position", nullptr};
    std::shared_ptr<Zorun::Attachment> attachment;
    std::shared_ptr<Zorun::ValueKey> key;
    std::shared_ptr<Zorun::Path> path;
    Zorun::UUId position;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O&O&:remove_in_xarray", const_cast<char**>(keywords),
                                     P_Zorun::attachmentArgument, &attachment, P_Zorun::keyArgument, &key,
                                     P_Zorun::pathConstArgument, &path, P_Zorun::uuidArgument, &position)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // There is no value to decode, so this binding does not check the path against the
        // document type. The interface receives the path and position as parsed.
        mutatingOf(self).removeInXArray(attachment, key, path, position);
        Py_RETURN_NONE;
    });
}

// Expands to a statement that uses the local names methods and keywordFlags, so it works only
// where both are in scope. The signature and Doc are joined as adjacent string literals, so Doc
// has to be a literal too. CPython takes the part before "--" as the text signature and the rest
// as the doc string.
#define P_ZORUN_PATH_MUTATION_ENTRY(Name, Kind, Operation, Doc)                                  \
    methods.push_back({#Name, P_Zorun::withKeywords(attachmentMutating_##Name), keywordFlags,    \
                       #Name "($self, attachment, key, path, value)\n--\n\n" Doc});

void AttachmentMutatingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // The reading methods are instantiated for this class, so they run on the store that a
    // mutating object holds. They come first, and the mutations are appended to the same vector.
    // The doc strings are matched by position.
    std::vector<PyMethodDef> methods = P_Zorun::AttachmentReading<AttachmentMutatingClass>::methods(
        {"Return the definition.", "Return all keys.", "Return True if a document is associated with the key.",
         "Return an optional<document_type> associated with the key.", "Return the list (key, document).",
         "Return the attachment or raise."});
    methods.push_back({"set", P_Zorun::withKeywords(attachmentMutatingSet), keywordFlags,
                       "set($self, attachment, key, value)\n--\n\nAssociate the document with the key."});
    // The "*" in the signature mirrors the "$" in the parse format of attachmentMutatingDiff, so
    // the two have to change together.
    methods.push_back(
        {"diff", P_Zorun::withKeywords(attachmentMutatingDiff), keywordFlags,
         "diff($self, attachment, key, value, *, recursive=False)\n--\n\n"
         "Applies the mutation opcodes from the calculation of the difference\nbetween the value passed in parameter "
         "and the current value in the state.\nIf recursive is True, the difference is recursively computed by "
         "structure's\nfield."});
    // Each row brings its own semicolon, so none follows here. A row added to the list gains its
    // function and its method entry together, with no other edit in this code.
    P_ZORUN_PATH_MUTATIONS(P_ZORUN_PATH_MUTATION_ENTRY)
    methods.push_back({"insert_in_xarray", P_Zorun::withKeywords(attachmentMutatingInsertInXArray), keywordFlags,
                       "insert_in_xarray($self, attachment, key, path, before_position, new_position, value)\n--\n\n"
                       "Insert a value by creating a new_position before before_position."});
    methods.push_back({"update_in_xarray", P_Zorun::withKeywords(attachmentMutatingUpdateInXArray), keywordFlags,
                       "update_in_xarray($self, attachment, key, path, position, value)\n--\n\n"
                       "Update the value at position."});
    methods.push_back({"remove_in_xarray", P_Zorun::withKeywords(attachmentMutatingRemoveInXArray), keywordFlags,
                       "remove_in_xarray($self, attachment, key, path, position)\n--\n\nRemove the position."});
    // The vector is moved from here, so every method must have been appended before this call.
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace

// Takes over the caller's pointer by moving it, so the count of owners does not change on the way
// in.
PyObject* P_Zorun_AttachmentMutating_new(std::shared_ptr<Zorun::AttachmentMutating>&& mutating) {
    return AttachmentMutatingClass::wrap(std::move(mutating));
}

int P_Zorun_AttachmentMutating_check(PyObject* object) { return AttachmentMutatingClass::check(object); }

// The result is a shared pointer by value, so a caller such as GettingKind::state keeps the store
// alive even if the Python object goes away during its work.
std::shared_ptr<Zorun::AttachmentMutating> P_Zorun_AttachmentMutating_held(PyObject* object) {
    return AttachmentMutatingClass::held(object);
}

int P_Zorun_AttachmentMutating_register(PyObject* module) { return AttachmentMutatingClass::registerIn(module); }

int P_Zorun_AttachmentMutating_adopt(PyObject* module) { return AttachmentMutatingClass::adoptFrom(module); }

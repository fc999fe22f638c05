// The identifier classes zlzorun.ValueBlobId, ValueCommitId and ValueUUId: each holds
// one immutable id and has INVALID, is_valid, try_parse and encoded. A blob id is only
// made from a layout and a blob (its content address); the other two from text.
#include "python/blobs/P_Zorun_BlobLayout.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"
#include "python/values/P_Zorun_ValueUUId.h"

namespace P_ZorunValueIds {

// What the three classes share: INVALID, is_valid, try_parse and encoded.
template <typename Self, typename CoreValue>
struct IdTraits : P_Zorun::ValueClassTraits<Self, CoreValue> {
    // An id class has no natural first value, so its default is the invalid one, from the same
    // factory that INVALID uses.
    static std::shared_ptr<CoreValue> defaultValue() { return CoreValue::invalidValue(); }

    // INVALID is an instance of the very class it is stored on, so it can be made only once the
    // type object exists. The factory is passed, not a finished value.
    static int addConstants(PyObject* type) {
        return P_Zorun::setValueConstant<Self>(type, "INVALID", &CoreValue::invalidValue);
    }

    // This runs outside guardObject, so nothing called here may throw: an exception would pass
    // through Python's C frames untranslated.
    static PyObject* isValid(PyObject* self, PyObject*) {
        return PyBool_FromLong(P_Zorun::Class<Self>::held(self)->id().isValid() ? 1 : 0);
    }

    // The constructor and the methods: the common ones, is_valid, try_parse, encoded,
    // then the extra one when given.
    static void addIdSlots(std::vector<PyType_Slot>& slots, newfunc constructor,
                           const std::optional<PyMethodDef>& extra = std::nullopt) {
        // The docs come from Self, which is still incomplete when this base is instantiated. That
        // works because the body is compiled only once it is used, when Self is complete. A new id
        // class must therefore supply isValidDoc, tryParseDoc and encodedDoc, besides its own
        // parse and encode.
        const PyMethodDef isValidEntry = {"is_valid", isValid, METH_NOARGS, Self::isValidDoc};
        const PyMethodDef tryParseEntry = P_Zorun::tryParseEntry<Self>(Self::tryParseDoc);
        const PyMethodDef encodedEntry = P_Zorun::encodedEntry<Self>(Self::encodedDoc);
        // The length of a braced list is fixed when it is written, so the optional fourth entry
        // needs a call of its own.
        if (extra) {
            P_Zorun::addStandardSlots<Self>(slots, constructor, {isValidEntry, tryParseEntry, encodedEntry, *extra});
        } else {
            P_Zorun::addStandardSlots<Self>(slots, constructor, {isValidEntry, tryParseEntry, encodedEntry});
        }
    }
};

// Unlike the commit id and the uuid, this class has no decoder for an initial value: its
// constructor computes the id from a layout and a blob. Text is accepted only through parse, which
// serves try_parse.
struct ValueBlobIdTraits : IdTraits<ValueBlobIdTraits, Zorun::ValueBlobId> {
    static constexpr const char* name = "zlzorun.ValueBlobId";
    static constexpr const char* doc =
        "ValueBlobId(blob_layout, blob)\n--\n\nA class used to represent a value of type blob_id.\n"
        "The uniq identifier is computed from the immutable content of the blob\nand the layout.";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a blob_id or raise.";
    static constexpr const char* isValidDoc = "is_valid($self)\n--\n\nReturn True if the value is not INVALID.";
    static constexpr const char* tryParseDoc = "try_parse($self, string)\n--\n\nReturn a blob_id or None.";
    static constexpr const char* encodedDoc = "encoded($self)\n--\n\nReturn a blob_id.";

    static std::shared_ptr<Zorun::ValueBlobId> parse(const std::string& text) {
        return P_Zorun::madeFrom<Zorun::ValueBlobId>(Zorun::BlobId::tryParse(text));
    }
    // The encoded form of a blob id is again a ValueBlobId, in a new Python object around a new
    // core value, where the other two classes return a str.
    static PyObject* encode(const Zorun::ValueBlobId& value) {
        return P_Zorun::Class<ValueBlobIdTraits>::wrap(Zorun::ValueBlobId::make(value.id()));
    }
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueBlobIdClass = P_Zorun::Class<ValueBlobIdTraits>;

// The content address of the blob under the layout.
PyObject* blobIdConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_layout", "blob", nullptr};
    // The class is fetched before parsing because the "O!" format below needs its type object. The
    // lookup happens on each call, so ValueBlob has to be registered before the first
    // construction, not before this class is registered.
    PyTypeObject* const blobClass = P_Zorun_ValueBlob_type();
    if (blobClass == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.ValueBlob is not registered");
        return nullptr;
    }
    PyObject* layout = nullptr;
    PyObject* blob = nullptr;
    // The parser itself checks blob against blobClass, which must stand right before &blob in the
    // arguments. The layout is checked only afterwards, so when both are wrong the error is about
    // the blob.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO!:ValueBlobId", const_cast<char**>(keywords), &layout,
                                     blobClass, &blob) ||
        !P_Zorun::requireInstance(layout, P_Zorun_BlobLayout_check, "zlzorun.BlobLayout", "ValueBlobId",
                                  "blob_layout")) {
        return nullptr;
    }
    // The id depends on both inputs: the same blob under two different layouts is addressed
    // separately, while repeating the call with equal layout and content leads to the same id.
    return ValueBlobIdClass::construct(type, [&] {
        return Zorun::ValueBlobId::make(
            Zorun::BlobId::fromContent(P_Zorun_BlobLayout_held(layout), P_Zorun_ValueBlob_held(blob)->blob()));
    });
}

// It is defined down here and not in the struct because it needs blobIdConstruct, which needs
// ValueBlobIdClass, which in turn needs the finished traits.
void ValueBlobIdTraits::addOwnSlots(std::vector<PyType_Slot>& slots) { addIdSlots(slots, blobIdConstruct); }

// A commit id is made from an initial value by the shared decoding constructor or from text by
// try_parse. The first raises on input it cannot use, the second answers None.
struct ValueCommitIdTraits : IdTraits<ValueCommitIdTraits, Zorun::ValueCommitId> {
    P_ZORUN_DECODING_VALUE_CLASS_NAMES(CommitId, "initial_value")
    static constexpr const char* doc =
        "ValueCommitId(initial_value=None)\n--\n\nA class used to represent a value of type commit_id.\n"
        "Use the static factory method try_parse(...).\n\nOr use Value.create(Type.COMMIT_ID [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a commit_id or raise.";
    static constexpr const char* isValidDoc = "is_valid($self)\n--\n\nReturn True if the CommitId is not INVALID.";
    static constexpr const char* tryParseDoc = "try_parse($self, string)\n--\n\nReturn a commit_id or None.";
    static constexpr const char* encodedDoc = "encoded($self)\n--\n\nReturn a Python str.";

    static constexpr auto decode = &P_ZorunDecoder::decodeCommitId;
    static std::shared_ptr<Zorun::ValueCommitId> parse(const std::string& text) {
        return P_Zorun::madeFrom<Zorun::ValueCommitId>(Zorun::CommitId::tryParse(text));
    }
    // The str is the id's representation(); the uuid class uses toString() for the same purpose.
    static PyObject* encode(const Zorun::ValueCommitId& value) {
        return P_Zorun::encodeString(value.id().representation());
    }
    // This can be defined inside the struct because its constructor is a template over the traits,
    // so no function written after the struct is needed.
    static void addOwnSlots(std::vector<PyType_Slot>& slots) {
        addIdSlots(slots, &P_Zorun::decodingConstructor<ValueCommitIdTraits>);
    }
};

using ValueCommitIdClass = P_Zorun::Class<ValueCommitIdTraits>;

// Works like the commit id class, with one addition: the static method create, which can also
// generate an id. That extra method is why addOwnSlots is only declared here and defined after
// uuidCreate.
struct ValueUUIdTraits : IdTraits<ValueUUIdTraits, Zorun::ValueUUId> {
    P_ZORUN_DECODING_VALUE_CLASS_NAMES(UUId, "initial_value")
    static constexpr const char* doc =
        "ValueUUId(initial_value=None)\n--\n\nA class used to represent a value of type uuid.\n"
        "Use the static factory method create(...) or try_parse(...).\n\n"
        "Or use Value.create(Type.UUID [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn an uuid or raise.";
    static constexpr const char* isValidDoc = "is_valid($self)\n--\n\nReturn True if the value is not INVALID.";
    static constexpr const char* tryParseDoc = "try_parse($self, string)\n--\n\nReturn an uuid or None.";
    static constexpr const char* encodedDoc = "encoded($self)\n--\n\nReturn a Python str.";

    static constexpr auto decode = &P_ZorunDecoder::decodeUUId;
    // The core function is named parse here and tryParse for the other two ids, but its result
    // goes through the same madeFrom.
    static std::shared_ptr<Zorun::ValueUUId> parse(const std::string& text) {
        return P_Zorun::madeFrom<Zorun::ValueUUId>(Zorun::UUId::parse(text));
    }
    static PyObject* encode(const Zorun::ValueUUId& value) { return P_Zorun::encodeString(value.id().toString()); }
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueUUIdClass = P_Zorun::Class<ValueUUIdTraits>;

// A fresh id when no argument is given at all; else the argument decoded as a uuid
// (None is refused like any other object that is not one).
PyObject* uuidCreate(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"uuid_string", nullptr};
    // The null start value carries meaning: the parser leaves text untouched when the argument is
    // missing, and that is how create() is told apart from create(None), where text is Py_None.
    PyObject* text = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O:create", const_cast<char**>(keywords), &text)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        if (text == nullptr) {
            return ValueUUIdClass::wrap(Zorun::ValueUUId::create());
        }
        // checkValue decodes against the uuid type but returns a general value, so cast narrows it
        // to the ValueUUId that wrap takes. Failures on the way are translated by guardObject.
        return ValueUUIdClass::wrap(Zorun::ValueUUId::cast(P_Zorun::checkValue(text, Zorun::TypeUUId::instance())));
    });
}

// The fourth entry goes through the optional parameter of addIdSlots. It is marked static, so
// create is called on the class and uuidCreate ignores its first parameter.
void ValueUUIdTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    addIdSlots(slots, &P_Zorun::decodingConstructor<ValueUUIdTraits>,
               PyMethodDef{"create", P_Zorun::withKeywords(uuidCreate), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
                           "create($module, uuid_string=None)\n--\n\n"
                           "Return an uuid from uuid_string if specified otherwise a generated one."});
}

}  // namespace P_ZorunValueIds

// These stand outside the namespace because the _new, _check and _held functions declared in
// P_Zorun_ValueClasses.h are global.
P_ZORUN_HELD_CLASS_FUNCTIONS(ValueBlobId, P_ZorunValueIds::ValueBlobIdClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(ValueCommitId, P_ZorunValueIds::ValueCommitIdClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(ValueUUId, P_ZorunValueIds::ValueUUIdClass)

PyTypeObject* P_Zorun_ValueUUId_type() noexcept { return P_ZorunValueIds::ValueUUIdClass::type(); }

// Each class is registered by its own call, and a class that has not been registered yet cannot
// wrap a value.
int P_Zorun_ValueBlobId_register(PyObject* module) { return P_ZorunValueIds::ValueBlobIdClass::registerIn(module); }
int P_Zorun_ValueCommitId_register(PyObject* module) { return P_ZorunValueIds::ValueCommitIdClass::registerIn(module); }
int P_Zorun_ValueUUId_register(PyObject* module) { return P_ZorunValueIds::ValueUUIdClass::registerIn(module); }

// zlzorun.BlobLayout: the layout of one element of a blob (a data type and a count of
// components), held by value. Ordered by data type, then components; unhashable.
#include "python/blobs/P_Zorun_BlobLayout.h"

#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace P_ZorunBlobLayout {

// Describes one blob element to Python as a data type and a number of components. The record is
// held by value, so an instance has no ties to the blob or encoder it came from. Instances come
// from the constructor, from parse or from the wrapping function at the end; getters and repr read
// the record, and comparison works on two records directly. The functions after the namespace let
// the other blob classes make, test and unpack layouts without seeing the class itself.
struct BlobLayoutTraits {
    using Held = Zorun::BlobLayout;
    static constexpr const char* name = "zlzorun.BlobLayout";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "BlobLayout(data_type='uchar', components=1)\n--\n\n"
        "A class used to describe the layout of the element in a blob.\n"
        "data_type is 'uchar', 'ushort', 'uint', 'ulong', 'char', 'short',\n"
        "'int', 'long', 'half', 'float' or 'double', and components is limited\n"
        "to 255.\n"
        "The default layout is 'uchar-1' (aka a BLOB).";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobLayoutClass = P_Zorun::Class<BlobLayoutTraits>;

// Refers to the record inside the Python object, so it is valid just as long as self is.
const Zorun::BlobLayout& layoutOf(PyObject* self) noexcept { return BlobLayoutClass::held(self); }

// The components are checked before the word.
PyObject* layoutConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"data_type", "components", nullptr};
    const char* dataType = "uchar";
    int components = 1;
    // The bar makes both arguments optional, and the parser leaves the defaults alone when they
    // are omitted: BlobLayout() is 'uchar' with 1 component.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|si:BlobLayout", const_cast<char**>(keywords), &dataType,
                                     &components)) {
        return nullptr;
    }
    // One unsigned comparison covers both ends: 0 wraps to 4294967295 and is refused, 255 gives
    // 254 and passes, 256 gives 255 and is refused. It must run before the narrowing to 8 bits
    // below, where 256 would turn into 0 and 257 into 1.
    if (static_cast<unsigned>(components) - 1u > 254u) {
        PyErr_SetString(PyExc_ValueError, "components must be in range [1-255]");
        return nullptr;
    }
    return BlobLayoutClass::construct(
        type, [&] { return Zorun::BlobLayout::make(dataType, static_cast<std::uint8_t>(components)); });
}

PyObject* layoutDataType(PyObject* self, PyObject*) {
    // The answer is the numeric code and not the word the constructor takes, so it cannot be
    // passed back as data_type; data_type_representation gives the text.
    return P_Zorun::guardObject([&] { return P_Zorun::encodeInt32(layoutOf(self).dataType); });
}

PyObject* layoutComponents(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt8(layoutOf(self).components); });
}

PyObject* layoutByteCount(PyObject* self, PyObject*) {
    // Covers the whole element, where data_type_byte_count covers one component: 'float-3' has 12
    // bytes against 4.
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(layoutOf(self).byteCount()); });
}

PyObject* layoutDataTypeByteCount(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(layoutOf(self).dataTypeByteCount()); });
}

PyObject* layoutRepresentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(layoutOf(self).representation()); });
}

PyObject* layoutDataTypeRepresentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(layoutOf(self).dataTypeRepresentation()); });
}

PyObject* layoutParse(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"representation", nullptr};
    const char* text = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:parse", const_cast<char**>(keywords), &text)) {
        return nullptr;
    }
    // As a static method it gets no instance, so the result is wrapped as a new object. Parsing
    // runs inside the guard, which turns a throw for a malformed string into a Python error.
    return P_Zorun::guardObject([&] { return BlobLayoutClass::wrap(Zorun::BlobLayout::parse(text)); });
}

PyObject* layoutRepr(PyObject* self) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(P_Zorun::quotedLayout(layoutOf(self))); });
}

PyObject* layoutCompare(PyObject* self, PyObject* other, int operation) {
    if (BlobLayoutClass::check(other) == 0) {
        // NotImplemented lets Python try the other operand and then fall back to its default:
        // comparing a layout with 5 gives False for == and a TypeError for <.
        Py_RETURN_NOTIMPLEMENTED;
    }
    const Zorun::BlobLayout& left = layoutOf(self);
    const Zorun::BlobLayout& right = layoutOf(other);
    bool answer = false;
    // The six answers are built from the record's < and == alone, with the operands swapped for
    // the greater cases, so they cannot disagree with the core's order. Data type 0 with 4
    // components is less than data type 1 with 1 component, because the data type decides first.
    switch (operation) {
        case Py_LT: answer = left < right; break;
        case Py_LE: answer = left < right || left == right; break;
        case Py_EQ: answer = left == right; break;
        case Py_NE: answer = !(left == right); break;
        case Py_GT: answer = right < left; break;
        case Py_GE: answer = right < left || left == right; break;
        default: Py_RETURN_NOTIMPLEMENTED;
    }
    return P_Zorun::encodeBool(answer);
}

void BlobLayoutTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        P_ZORUN_BLOB_GETTER(data_type, layoutDataType, "Return the data type."),
        P_ZORUN_BLOB_GETTER(components, layoutComponents, "Return the number of packed values in an element."),
        P_ZORUN_BLOB_GETTER(byte_count, layoutByteCount, "Return the size of an element in bytes."),
        P_ZORUN_BLOB_GETTER(data_type_byte_count, layoutDataTypeByteCount, "Return the size of the data type in bytes."),
        P_ZORUN_BLOB_GETTER(representation, layoutRepresentation, "Return a string representation."),
        P_ZORUN_BLOB_GETTER(data_type_representation, layoutDataTypeRepresentation,
                            "Return the data_type representation."),
        {"parse", P_Zorun::withKeywords(layoutParse), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "parse($module, representation)\n--\n\n"
         "Return a BlobLayout by parsing the string '<data_type>-<components>'\n"
         "ex: 'uchar-1', 'float-2', 'float-3', 'half-4', 'double-16'."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&layoutConstruct)});
    slots.push_back({Py_tp_methods, methods});
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&layoutRepr)});
    // A class that sets this slot without a hash slot does not inherit one from object, which is
    // why layouts cannot be dictionary keys or set members.
    slots.push_back({Py_tp_richcompare, reinterpret_cast<void*>(&layoutCompare)});
}

}  // namespace P_ZorunBlobLayout

using P_ZorunBlobLayout::BlobLayoutClass;

int P_Zorun_BlobLayout_register(PyObject* module) { return BlobLayoutClass::registerIn(module); }

int P_Zorun_BlobLayout_adopt(PyObject* module) { return BlobLayoutClass::adoptFrom(module); }

// Callers must allow for null here; the BlobEncoder constructor passes the result through
// requiredClass before it parses.
PyTypeObject* P_Zorun_BlobLayout_type() noexcept { return BlobLayoutClass::type(); }

PyObject* P_Zorun_BlobLayout_new(const Zorun::BlobLayout& blobLayout) { return BlobLayoutClass::wrap(blobLayout); }

int P_Zorun_BlobLayout_check(PyObject* object) { return BlobLayoutClass::check(object); }

// Meant for an object whose class is already established, as in the BlobEncoder constructor, where
// the parser's "O!" has tested it.
Zorun::BlobLayout P_Zorun_BlobLayout_held(PyObject* object) { return BlobLayoutClass::held(object); }

// zlzorun.TypeVec and zlzorun.TypeMat: the fixed-size numeric vector and matrix types,
// built from a numeric element type and their counts.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/types/P_Zorun_TypeProtocol.h"

#include "core/types/Zorun_TypeHelper.h"

#include <cstdint>

namespace {

namespace VecMatProtocol = P_Zorun::TypeProtocol;

// The numeric element type of the object; null with RuntimeError for an object that is
// no type, or with TypeError (the message with the type's representation) for a type
// that is not numeric.
std::shared_ptr<Zorun::Type> vecMatNumericElement(PyObject* object, const char* message) {
    // A null type falls through to the last return, so the error unwrapType set reaches the caller
    // unchanged. The null test must stay first in the condition, since typeCode() is called
    // through the same pointer.
    std::shared_ptr<Zorun::Type> type = P_Zorun::unwrapType(object);
    if (type && !Zorun::TypeHelper::isNumeric(type->typeCode())) {
        // The string returned by representation() is a temporary that lives until the end of this
        // statement, which is long enough because PyErr_Format copies the text into the exception.
        PyErr_Format(PyExc_TypeError, message, type->representation().c_str());
        return nullptr;
    }
    return type;
}

// The parser's converter of a mat count: an int from 0 to 2^64 - 1. A negative or
// larger number raises OverflowError rather than being taken modulo 2^64, which would
// silently name another matrix.
int vecMatCountArgument(PyObject* object, void* target) {
    // PyLong_Check also accepts subclasses of int, so True passes and counts as 1, while 3.0 is
    // refused here. Returning 0 is how a converter tells the parser to stop with the error already
    // set.
    if (!PyLong_Check(object)) {
        PyErr_Format(PyExc_TypeError, "an integer is required (got type %s)", Py_TYPE(object)->tp_name);
        return 0;
    }
    // The all-ones result is ambiguous: it is the error marker and also the valid count 2^64 - 1.
    // Only a pending Python error tells them apart, so 18446744073709551615 is accepted while
    // 18446744073709551616 and -1 are refused.
    const unsigned long long count = PyLong_AsUnsignedLongLong(object);
    if (count == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        return 0;
    }
    *static_cast<std::uint64_t*>(target) = count;
    // Any non-zero result means success to the parser. The target is written only on this path, so
    // a refused argument leaves the caller's variable as it was.
    return 1;
}

// The member function is a template argument, not a run-time one, so each count gets its own plain
// function with the signature that a method table entry needs.
template <typename Kind, auto Accessor>
PyObject* vecMatCountResult(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(std::invoke(Accessor, *Kind::core(self))); });
}

// The part before the "--" line is the signature CPython takes out of a docstring for
// introspection, so that layout has to be kept. Both classes' tables share these two texts.
constexpr const char* VecMatElementTypeDoc = "element_type($self)\n--\n\nReturn the element type.";
constexpr const char* VecMatElementsTypeDoc = "elements_type($self)\n--\n\nReturn the type for elements.";

struct TypeVecTraits : VecMatProtocol::HeldKind<TypeVecTraits, Zorun::TypeVec> {
    static constexpr const char* name = "zlzorun.TypeVec";
    static constexpr const char* doc =
        "TypeVec(element_type, size)\n--\n\nA class used to represent a vec<element_type, size> type.";

    // Runs as the class's tp_new. Parsing uses only the C API and stays outside guardObject; the
    // steps that run C++ code which may throw are inside it. The element is checked before the
    // size, so a non-numeric type given with size 0 raises the TypeError.
    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"element_type", "size", nullptr};
        PyObject* object = nullptr;
        int size = 0;
        // The "i" format limits the size to a C int and raises OverflowError beyond it. The object
        // is a borrowed reference, so no path here releases it.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "Oi", const_cast<char**>(keywords), &object, &size)) {
            return nullptr;
        }
        return P_Zorun::guardObject([&]() -> PyObject* {
            std::shared_ptr<Zorun::Type> element =
                vecMatNumericElement(object, "expected a numeric type for element_type, not %s");
            if (!element) {
                return nullptr;
            }
            if (size <= 0) {
                PyErr_SetString(PyExc_ValueError, "the size must be greater than 1");
                return nullptr;
            }
            // The size is positive by now, so widening it to 64 unsigned bits keeps its value; a
            // -1 let through would become 2^64 - 1. The element is moved into the new type and
            // must not be used after this call.
            return P_Zorun::Class<TypeVecTraits>::construct(
                type, [&] { return Zorun::TypeVec::make(std::move(element), static_cast<std::uint64_t>(size)); });
        });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        // Static because CPython's method descriptors point into the table instead of copying its
        // entries, so it has to outlive the class.
        static std::vector<PyMethodDef> methods = VecMatProtocol::methodTable({
            VecMatProtocol::protocolMethods<TypeVecTraits>(),
            {
                VecMatProtocol::memberTypeMethod<TypeVecTraits, &Zorun::TypeVec::elementType>("element_type",
                                                                                             VecMatElementTypeDoc),
                {"size", vecMatCountResult<TypeVecTraits, &Zorun::TypeVec::size>, METH_NOARGS,
                 "size($self)\n--\n\nReturn the number of elements."},
                VecMatProtocol::memberTypeMethod<TypeVecTraits, &Zorun::TypeVec::elementsType>("elements_type",
                                                                                              VecMatElementsTypeDoc),
                VecMatProtocol::castMethod<TypeVecTraits>("cast($self, type)\n--\n\nReturn a vec<N, size> or raise."),
            },
        });
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        VecMatProtocol::addTypeSlots<TypeVecTraits>(slots, methods);
    }
};

// Differs from the vec traits in taking both counts through vecMatCountArgument, which gives them
// the full unsigned 64-bit range instead of that of a C int.
struct TypeMatTraits : VecMatProtocol::HeldKind<TypeMatTraits, Zorun::TypeMat> {
    static constexpr const char* name = "zlzorun.TypeMat";
    static constexpr const char* doc = "TypeMat(numeric_type, columns, rows)\n--\n\nA class used to represent a "
                                       "mat<numeric_type, columns, rows> type.";

    static PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"element_type", "columns", "rows", nullptr};
        PyObject* object = nullptr;
        std::uint64_t columns = 0;
        std::uint64_t rows = 0;
        // Each "O&" consumes two C arguments, the converter and then its target, so their order
        // must follow the format. Counts are converted during parsing, before the element type is
        // looked at: a non-numeric type with columns of -1 raises OverflowError, not TypeError.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO&O&", const_cast<char**>(keywords), &object,
                                         &vecMatCountArgument, &columns, &vecMatCountArgument, &rows)) {
            return nullptr;
        }
        return P_Zorun::guardObject([&]() -> PyObject* {
            std::shared_ptr<Zorun::Type> element =
                vecMatNumericElement(object, "expected numeric element_type, not %s");
            if (!element) {
                return nullptr;
            }
            return P_Zorun::Class<TypeMatTraits>::construct(
                type, [&] { return Zorun::TypeMat::make(std::move(element), columns, rows); });
        });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        // A separate table from the vec one, since its entries are instantiated for this class's
        // traits.
        static std::vector<PyMethodDef> methods = VecMatProtocol::methodTable({
            VecMatProtocol::protocolMethods<TypeMatTraits>(),
            {
                VecMatProtocol::memberTypeMethod<TypeMatTraits, &Zorun::TypeMat::elementType>("element_type",
                                                                                             VecMatElementTypeDoc),
                {"columns", vecMatCountResult<TypeMatTraits, &Zorun::TypeMat::columns>, METH_NOARGS,
                 "columns($self)\n--\n\nReturn the number of columns."},
                {"rows", vecMatCountResult<TypeMatTraits, &Zorun::TypeMat::rows>, METH_NOARGS,
                 "rows($self)\n--\n\nReturn the number of rows."},
                VecMatProtocol::memberTypeMethod<TypeMatTraits, &Zorun::TypeMat::elementsType>("elements_type",
                                                                                              VecMatElementsTypeDoc),
                VecMatProtocol::castMethod<TypeMatTraits>(
                    "cast($self, type)\n--\n\nReturn the type mat<N, columns, rows> or raise."),
            },
        });
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        VecMatProtocol::addTypeSlots<TypeMatTraits>(slots, methods);
    }
};

using TypeVecClass = P_Zorun::Class<TypeVecTraits>;
using TypeMatClass = P_Zorun::Class<TypeMatTraits>;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(TypeVec, TypeVecClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeVec, TypeVecClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeMat, TypeMatClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeMat, TypeMatClass)

int P_Zorun_TypeVec_register(PyObject* module) { return TypeVecClass::registerIn(module); }
int P_Zorun_TypeMat_register(PyObject* module) { return TypeMatClass::registerIn(module); }

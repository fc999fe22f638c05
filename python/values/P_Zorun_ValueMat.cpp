// zlzorun.ValueMat: a grid of numbers of one numeric type with fixed dimensions,
// addressed by (column, row), read and written by element or by whole column.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueContainers.h"

#include <string>

namespace P_ZorunValueMat {

// Exposes a matrix to Python through a box that holds a shared core mat, so a write through one
// holder is seen by the others. Nothing is cached here: type, dimensions and size are asked of the
// core mat on each call. Element access comes as the named methods set and at and as subscripts,
// and both lead to the core mat's own set and at. Incoming objects are converted against the
// element type before the mat is touched, and the work on the mat runs inside guards that stand
// between C++ exceptions and Python. addOwnSlots ties the functions to the Python type.
struct ValueMatTraits : P_Zorun::ValueClassTraits<ValueMatTraits, Zorun::ValueMat> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Mat, "type_mat")
    static constexpr const char* doc =
        "ValueMat(type_mat [, initial_value])\n--\n\n"
        "A class used to represent a value of type mat<element_type, columns, rows>.\n"
        "Seamless with a Python seq[seq[int|float]].\n\nOr use Value.create(type_mat [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a mat or raise.";
    // Defined below the functions it points to. ValueClassTraits::addSlots calls it after the
    // shared hash, repr and comparison slots have been added.
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueMatClass = P_Zorun::Class<ValueMatTraits>;

// The reference points into the box of self, so it is good only while self is alive; the functions
// here use it within one call and do not store it.
const std::shared_ptr<Zorun::ValueMat>& valueMatOf(PyObject* self) noexcept { return ValueMatClass::held(self); }

// Used by both subscript directions: a tuple key of the wrong length is a ValueError on reading
// and a TypeError on assignment.
const char* const valueMatKeyMessage = "the key must be (column, row)";

PyObject* valueMatTypeMat(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        std::shared_ptr<Zorun::TypeMat> type = valueMatOf(self)->typeMat();
        return P_Zorun_TypeMat_new(std::move(type));
    });
}

PyObject* valueMatColumns(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(valueMatOf(self)->typeMat()->columns()); });
}

PyObject* valueMatRows(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(valueMatOf(self)->typeMat()->rows()); });
}

PyObject* valueMatSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(valueMatOf(self)->size()); });
}

// The element type comes from the mat itself, so set and item assignment accept exactly the same
// objects.
std::shared_ptr<Zorun::Value> valueMatElementOf(const Zorun::ValueMat& mat, PyObject* object) {
    return P_Zorun::checkValue(object, mat.typeMat()->elementType());
}

// Column and row are ints taken modulo 2^64, so a negative one fails the range check.
PyObject* valueMatSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"column", "row", "value", nullptr};
    unsigned long long column = 0;
    unsigned long long row = 0;
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "KKO:set", const_cast<char**>(keywords), &column, &row,
                                     &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueMat>& mat = valueMatOf(self);
        // The element is converted while the arguments are evaluated, so a conversion that throws
        // leaves the mat as it was.
        mat->set(column, row, valueMatElementOf(*mat, object));
        Py_RETURN_NONE;
    });
}

PyObject* valueMatAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"column", "row", "encoded", nullptr};
    unsigned long long column = 0;
    unsigned long long row = 0;
    int encoded = 1;
    // The $ makes encoded keyword-only: at(1, 0, encoded=False) is accepted, at(1, 0, False) is a
    // TypeError.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "KK|$p:at", const_cast<char**>(keywords), &column, &row,
                                     &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::wrapOrEncodeValue(valueMatOf(self)->at(column, row), encoded != 0); });
}

PyObject* valueMatToTuple(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeTupleMat(*valueMatOf(self)); });
}

Py_ssize_t valueMatLength(PyObject* self) {
    return P_Zorun::guardNumber<Py_ssize_t>([&] {
        const std::uint64_t size = valueMatOf(self)->size();
        // The comparison must come before the cast. With a 64-bit Py_ssize_t a size of 2^63 would
        // turn negative, and Python takes a negative length for a failure.
        if (size > static_cast<std::uint64_t>(PY_SSIZE_T_MAX)) {
            PyErr_SetString(PyExc_OverflowError, "the mat has more elements than a length can count");
            // The lambda returns a number and has no null to signal with, so the error just set is
            // carried to the guard by this exception.
            throw P_Zorun::PythonErrorRaised{};
        }
        return static_cast<Py_ssize_t>(size);
    });
}

// m[column, row] is one element; m[column] the numbers of the column.
PyObject* valueMatSubscript(PyObject* self, PyObject* key) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueMat>& mat = valueMatOf(self);
        // Python packs m[1, 0] into the tuple (1, 0), so the key's being a tuple is what tells an
        // element from a column.
        if (PyTuple_Check(key)) {
            if (PyTuple_GET_SIZE(key) != 2) {
                PyErr_SetString(PyExc_ValueError, valueMatKeyMessage);
                return nullptr;
            }
            const std::uint64_t column = P_Zorun::checkUInt64(PyTuple_GET_ITEM(key, 0));
            const std::uint64_t row = P_Zorun::checkUInt64(PyTuple_GET_ITEM(key, 1));
            return P_Zorun::encodeOrWrapValue(mat->at(column, row));
        }
        const std::uint64_t column = P_Zorun::checkUInt64(key);
        // encodeTupleMatColumn is reached only with an existing column: in a mat of 3 columns m[2]
        // passes and m[3] is an IndexError.
        if (column >= mat->typeMat()->columns()) {
            PyErr_SetString(PyExc_IndexError, "Mat column out of range");
            return nullptr;
        }
        return P_Zorun::encodeTupleMatColumn(*mat, column);
    });
}

// m[column] = values: a vector of exactly rows numbers, stored row by row.
void valueMatAssignColumn(Zorun::ValueMat& mat, PyObject* key, PyObject* values) {
    const std::uint64_t column = P_Zorun::checkUInt64(key);
    // The whole right-hand side is converted before the first write, so one bad number in it
    // cannot leave the column half replaced.
    const std::shared_ptr<Zorun::ValueVector> vector =
        P_Zorun::checkValueVector(values, Zorun::TypeVector::make(mat.typeMat()->elementType()));
    const std::uint64_t rows = mat.typeMat()->rows();
    // The length is checked before the loop for the same reason. With 2 rows, m[0] = [1, 2, 3]
    // stops here with "expected 2 elements, got 3" and writes nothing.
    if (vector->size() != rows) {
        const std::string message = "expected " + std::to_string(rows) + " elements, got " +
                                    std::to_string(vector->size());
        PyErr_SetString(PyExc_TypeError, message.c_str());
        throw P_Zorun::PythonErrorRaised{};
    }
    for (std::uint64_t row = 0; row < rows; ++row) {
        mat.set(column, row, vector->at(row));
    }
}

int valueMatAssign(PyObject* self, PyObject* key, PyObject* value) {
    // Python uses one slot for assignment and deletion, and a null value means del m[key]. A mat
    // has fixed dimensions, so no element can be taken out.
    if (value == nullptr) {
        PyErr_SetString(PyExc_TypeError, "object doesn't support item deletion");
        return -1;
    }
    return P_Zorun::guardNumber<int>([&] {
        const std::shared_ptr<Zorun::ValueMat>& mat = valueMatOf(self);
        // A key that is not a tuple selects a whole column, mirroring valueMatSubscript; zero is
        // the slot's answer for success and -1 for failure.
        if (!PyTuple_Check(key)) {
            valueMatAssignColumn(*mat, key, value);
            return 0;
        }
        if (PyTuple_GET_SIZE(key) != 2) {
            PyErr_SetString(PyExc_TypeError, valueMatKeyMessage);
            throw P_Zorun::PythonErrorRaised{};
        }
        const std::uint64_t column = P_Zorun::checkUInt64(PyTuple_GET_ITEM(key, 0));
        const std::uint64_t row = P_Zorun::checkUInt64(PyTuple_GET_ITEM(key, 1));
        mat->set(column, row, valueMatElementOf(*mat, value));
        return 0;
    });
}

void ValueMatTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // The Python type keeps pointers into this table for as long as it lives, so the vector is
    // static and must not be changed after its data has been handed out.
    static std::vector<PyMethodDef> methods = P_Zorun::containerMethodTable<ValueMatTraits>(
        true,
        {
            {"type_mat", valueMatTypeMat, METH_NOARGS,
             "type_mat($self)\n--\n\nReturn the type mat<element_type, columns, rows>."},
            {"columns", valueMatColumns, METH_NOARGS, "columns($self)\n--\n\nReturn the number of columns."},
            {"rows", valueMatRows, METH_NOARGS, "rows($self)\n--\n\nReturn the number of rows."},
        },
        {
            {"size", valueMatSize, METH_NOARGS, "size($self)\n--\n\nReturn the number of elements."},
            {"set", P_Zorun::withKeywords(valueMatSet), METH_VARARGS | METH_KEYWORDS,
             "set($self, column, row, value)\n--\n\nSet the value at column, row."},
            {"at", P_Zorun::withKeywords(valueMatAt), METH_VARARGS | METH_KEYWORDS,
             "at($self, column, row, *, encoded=True)\n--\n\nReturn the value at column and row."},
            {"to_tuple", valueMatToTuple, METH_NOARGS, "to_tuple($self)\n--\n\nReturn a tuple."},
        });
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&P_Zorun::typedConstructor<ValueMatTraits>)});
    slots.push_back({Py_tp_methods, methods.data()});
    // Only mapping slots are filled, so Python does not add the length to a negative index: m[-1]
    // reaches checkUInt64 as -1. This length also decides the truth value, as no nb_bool is added
    // here.
    slots.push_back({Py_mp_length, reinterpret_cast<void*>(&valueMatLength)});
    slots.push_back({Py_mp_subscript, reinterpret_cast<void*>(&valueMatSubscript)});
    slots.push_back({Py_mp_ass_subscript, reinterpret_cast<void*>(&valueMatAssign)});
}

}  // namespace P_ZorunValueMat

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueMat, P_ZorunValueMat::ValueMatClass)

int P_Zorun_ValueMat_register(PyObject* module) { return P_ZorunValueMat::ValueMatClass::registerIn(module); }

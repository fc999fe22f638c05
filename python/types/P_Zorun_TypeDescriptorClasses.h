#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/types/Zorun_TypeEnumerationCase.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeStructureField.h"

#include <memory>
#include <vector>

// What other classes need of the descriptor classes zlzorun.TypeEnumerationDescriptor
// and zlzorun.TypeStructureDescriptor (the registry's create_enumeration and
// create_structure check their argument against the class and read the held
// descriptor) and of the record classes zlzorun.TypeEnumerationCase and
// zlzorun.TypeStructureField. The _type functions give the registered class, or null
// while it is not registered.
PyTypeObject* P_Zorun_TypeEnumerationDescriptor_type() noexcept;
std::shared_ptr<Zorun::TypeEnumerationDescriptor> P_Zorun_TypeEnumerationDescriptor_held(PyObject* object);
PyTypeObject* P_Zorun_TypeStructureDescriptor_type() noexcept;
std::shared_ptr<Zorun::TypeStructureDescriptor> P_Zorun_TypeStructureDescriptor_held(PyObject* object);

// A new object sharing the record (moved in), or null with the Python error set when
// the object cannot be made.
PyObject* P_Zorun_TypeEnumerationCase_new(std::shared_ptr<Zorun::TypeEnumerationCase>&& enumerationCase);
PyObject* P_Zorun_TypeStructureField_new(std::shared_ptr<Zorun::TypeStructureField>&& field);

namespace P_Zorun {

// A new list of the objects that make (one of the two functions above) gives for each
// record, in order; null with the Python error set, after releasing what was built,
// when an object or the list cannot be made.
template <typename Record>
PyObject* encodeTypeRecords(const std::vector<std::shared_ptr<Record>>& records,
                            PyObject* (*make)(std::shared_ptr<Record>&&)) {
    PyObject* const list = PyList_New(static_cast<Py_ssize_t>(records.size()));
    if (list == nullptr) {
        return nullptr;
    }
    for (std::size_t index = 0; index < records.size(); ++index) {
        PyObject* const item = make(std::shared_ptr<Record>(records[index]));
        if (item == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(index), item);
    }
    return list;
}

// The object that make gives for the record, or None when there is none.
template <typename Record>
PyObject* encodeOptionalTypeRecord(std::shared_ptr<Record>&& record, PyObject* (*make)(std::shared_ptr<Record>&&)) {
    if (!record) {
        Py_RETURN_NONE;
    }
    return make(std::move(record));
}

}  // namespace P_Zorun

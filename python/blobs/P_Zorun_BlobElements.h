#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/blobs/Zorun_BlobLayout.h"

#include <cstdint>
#include <vector>

// The flat array of data values over a byte range of a blob, shared by zlzorun.BlobArray
// and zlzorun.BlobPackRegion: item access by index, item assignment and the writable
// buffer export. The values are in host byte order; "half" is its raw 16-bit pattern.
namespace P_Zorun {

// A byte range of a blob read as values of one data type (one of the codes 0 to 10).
struct BlobDataRange {
    std::uint8_t* first;        // the range's first byte
    std::uint64_t byteCount;    // the range's bytes
    std::uint64_t dataCount;    // byteCount divided by the data type's bytes
    Zorun::BlobLayout::DataType dataType;
};

// The data value at the index as a Python int or float; IndexError with the message
// when the index is negative or not below the data count. Null with the error set.
PyObject* blobDataItem(const BlobDataRange& range, Py_ssize_t index, const char* indexMessage);

// Stores the Python object converted to the data type at the index: TypeError "object
// doesn't support item deletion" for a null value, IndexError with the message outside
// the data count, the converter's decode error (ZorunError) for a value that does not
// convert, each leaving the bytes unchanged. 0, or -1 with the error set.
int blobDataAssignItem(const BlobDataRange& range, Py_ssize_t index, PyObject* value, const char* indexMessage);

// Fills the buffer structure with the range, writable whatever the flags ask, one
// dimension, the data type's bytes as item size, the format character only when the
// flags ask for it, no shape or strides; the exporter is kept alive by the view.
// ValueError "NULL view in getbuffer" for a null view. 0, or -1 with the error set.
int blobDataGetBuffer(PyObject* exporter, const BlobDataRange& range, Py_buffer* view, int flags);

// The slots of a class whose instances are such a range (RangeOf gives an instance's
// range): the length is the data count; items, item assignment and the buffer as above,
// the index errors with IndexMessage.
template <BlobDataRange (*RangeOf)(PyObject*) noexcept, const char* IndexMessage>
struct BlobDataSlots {
    static Py_ssize_t length(PyObject* self) noexcept { return static_cast<Py_ssize_t>(RangeOf(self).dataCount); }
    static PyObject* item(PyObject* self, Py_ssize_t index) { return blobDataItem(RangeOf(self), index, IndexMessage); }
    static int assignItem(PyObject* self, Py_ssize_t index, PyObject* value) {
        return blobDataAssignItem(RangeOf(self), index, value, IndexMessage);
    }
    static int getBuffer(PyObject* self, Py_buffer* view, int flags) {
        return blobDataGetBuffer(self, RangeOf(self), view, flags);
    }

    static void add(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_sq_length, reinterpret_cast<void*>(&length)});
        slots.push_back({Py_sq_item, reinterpret_cast<void*>(&item)});
        slots.push_back({Py_sq_ass_item, reinterpret_cast<void*>(&assignItem)});
        slots.push_back({Py_bf_getbuffer, reinterpret_cast<void*>(&getBuffer)});
    }
};

}  // namespace P_Zorun

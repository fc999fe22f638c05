// The flat array of data values over a byte range of a blob (BlobArray, BlobPackRegion).
#include "python/blobs/P_Zorun_BlobElements.h"

#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"

#include "core/foundation/Zorun_PanicErrors.h"

#include <cstring>

namespace P_Zorun {

namespace {

// Per data type: code, the number type in the bytes, the encoder of a read value and
// the converter of a written one.
#define P_ZORUN_BLOB_DATA_TYPES(X)                                      \
    X(0, std::uint8_t, encodeUInt8, P_ZorunDecoder::asUInt8)           \
    X(1, std::uint16_t, encodeUInt16, P_ZorunDecoder::asUInt16)        \
    X(2, std::uint32_t, encodeUInt32, P_ZorunDecoder::asUInt32)        \
    X(3, std::uint64_t, encodeUInt64, P_ZorunDecoder::asUInt64)        \
    X(4, std::int8_t, encodeInt8, P_ZorunDecoder::asInt8)              \
    X(5, std::int16_t, encodeInt16, P_ZorunDecoder::asInt16)           \
    X(6, std::int32_t, encodeInt32, P_ZorunDecoder::asInt32)           \
    X(7, std::int64_t, encodeInt64, P_ZorunDecoder::asInt64)           \
    X(8, std::uint16_t, encodeUInt16, P_ZorunDecoder::asUInt16)        \
    X(9, float, encodeFloat, P_ZorunDecoder::asFloat)                  \
    X(10, double, encodeDouble, P_ZorunDecoder::asDouble)

// Reads, writes and exports the bytes of a blob as a flat array of numbers. One macro list ties a
// data type code to its number type, encoder and converter, and the item read, the item write and
// the buffer export expand it into a switch of their own, so a row added there reaches all three.
// Item access checks the index first and then runs the switch inside a guard, which turns a throw
// into the failed result Python expects. A code outside the list ends in the panic built here.
Zorun::Error unhandledDataType(const char* context) {
    return Zorun::PanicErrors::panic("P_Zorun", context, "unhandled DataType");
}

// With a data count of 4, indexes 0 to 3 pass while -1 and 4 raise IndexError; an empty range
// refuses any index. As the slots include a length, Python adds it to a negative index before the
// call, so -1 from a script arrives as 3 and -5 arrives as -1.
bool indexInRange(const BlobDataRange& range, Py_ssize_t index, const char* indexMessage) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= range.dataCount) {
        PyErr_SetString(PyExc_IndexError, indexMessage);
        return false;
    }
    return true;
}

// The bytes are copied rather than read through a cast pointer, because a range may start at an
// address that is not aligned for the number type.
template <typename Number>
Number load(const std::uint8_t* at) noexcept {
    Number number;
    std::memcpy(&number, at, sizeof number);
    return number;
}

template <typename Number>
void store(std::uint8_t* at, Number number) noexcept {
    std::memcpy(at, &number, sizeof number);
}

}  // namespace

PyObject* blobDataItem(const BlobDataRange& range, Py_ssize_t index, const char* indexMessage) {
    if (!indexInRange(range, index, indexMessage)) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        const auto position = static_cast<std::uint64_t>(index);
        switch (range.dataType) {
// Data type 5 at index 3 reads the two bytes at offset 6. The product stays inside the range
// because the index is below byteCount divided by the same size.
#define P_ZORUN_BLOB_DATA_READ(Code, Number, Encode, Convert) \
    case Code: return Encode(load<Number>(range.first + position * sizeof(Number)));
            P_ZORUN_BLOB_DATA_TYPES(P_ZORUN_BLOB_DATA_READ)
#undef P_ZORUN_BLOB_DATA_READ
            default: throw unhandledDataType("sq_item");
        }
    });
}

int blobDataAssignItem(const BlobDataRange& range, Py_ssize_t index, PyObject* value, const char* indexMessage) {
    // Python calls this slot with a null value for "del". The test precedes the index check, so a
    // deletion at a bad index is a TypeError and not an IndexError.
    if (value == nullptr) {
        PyErr_SetString(PyExc_TypeError, "object doesn't support item deletion");
        return -1;
    }
    if (!indexInRange(range, index, indexMessage)) {
        return -1;
    }
    return guardNumber<int>([&] {
        const P_ZorunDecoder::Path path{"sq_ass_item"};
        const auto position = static_cast<std::uint64_t>(index);
        switch (range.dataType) {
// The conversion is an argument of the store, so it has finished before a byte is touched; a throw
// from it skips the write.
#define P_ZORUN_BLOB_DATA_WRITE(Code, Number, Encode, Convert)                          \
    case Code:                                                                          \
        store<Number>(range.first + position * sizeof(Number), Convert(path, value));   \
        return 0;
            P_ZORUN_BLOB_DATA_TYPES(P_ZORUN_BLOB_DATA_WRITE)
#undef P_ZORUN_BLOB_DATA_WRITE
            default: throw unhandledDataType("sq_ass_item");
        }
    });
}

int blobDataGetBuffer(PyObject* exporter, const BlobDataRange& range, Py_buffer* view, int flags) {
    // The address an empty range lends, never written through as its length is 0.
    static std::uint8_t emptyRangeByte = 0;
    // This has to come first, since even the failure path below writes to the view.
    if (view == nullptr) {
        PyErr_SetString(PyExc_ValueError, "NULL view in getbuffer");
        return -1;
    }
    // The item size is settled before the view is filled, so an unhandled data type fails before a
    // reference to the exporter is taken.
    const int itemSize = guardNumber<int>([&] {
        switch (range.dataType) {
#define P_ZORUN_BLOB_DATA_SIZE(Code, Number, Encode, Convert) \
    case Code: return static_cast<int>(sizeof(Number));
            P_ZORUN_BLOB_DATA_TYPES(P_ZORUN_BLOB_DATA_SIZE)
#undef P_ZORUN_BLOB_DATA_SIZE
            default: throw unhandledDataType("bf_getbuffer");
        }
    });
    // Real sizes run from 1 to 8, so a negative one means an error is set. The buffer protocol
    // wants obj null on failure.
    if (itemSize < 0) {
        view->obj = nullptr;
        return -1;
    }
    view->buf = range.byteCount != 0 ? range.first : &emptyRangeByte;
    // The view owns this reference, and PyBuffer_Release gives it back.
    view->obj = Py_NewRef(exporter);
    view->len = static_cast<Py_ssize_t>(range.byteCount);
    view->itemsize = itemSize;
    view->readonly = 0;
    view->ndim = 1;
    view->format = (flags & PyBUF_FORMAT) == PyBUF_FORMAT
                       ? const_cast<char*>(bufferFormat(static_cast<std::uint8_t>(range.dataType)))
                       : nullptr;
    view->shape = nullptr;
    view->strides = nullptr;
    view->suboffsets = nullptr;
    view->internal = nullptr;
    return 0;
}

#undef P_ZORUN_BLOB_DATA_TYPES

}  // namespace P_Zorun

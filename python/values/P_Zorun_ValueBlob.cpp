// zlzorun.ValueBlob: an immutable byte string, seamless with bytes, bytearray and
// Base64 text. It reads as a sequence of ints and lends its bytes read-only, without
// a copy, through the buffer protocol.
#include "python/values/P_Zorun_ValueBlob.h"

#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

#include "core/blobs/Zorun_Base64.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/foundation/Zorun_TextHelpers.h"

namespace P_ZorunValueBlob {

// Wraps a core blob and offers its bytes in two ways: as results computed from them, such as a
// digest or Base64 text, and as a sequence and buffer that Python reads directly. Almost every
// method starts from blobBytes, which refers to the held bytes without copying them. Nothing here
// writes to those bytes, and the buffer export depends on that, since its views point straight at
// them.
struct ValueBlobTraits : P_Zorun::ValueClassTraits<ValueBlobTraits, Zorun::ValueBlob> {
    P_ZORUN_DECODING_VALUE_CLASS_NAMES(Blob, "initial_value")
    static constexpr const char* doc =
        "ValueBlob(initial_value=None)\n--\n\nA class used to represent a value of type blob.\n"
        "Seamless with bytes, bytearray and base64_string.\n\nOr use Value.create(Type.BLOB [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a blob or raise.";

    // Supplies the empty blob as the default, a real value of size zero and not a null pointer.
    static std::shared_ptr<Zorun::ValueBlob> defaultValue() { return Zorun::ValueBlob::emptyValue(); }
    static constexpr auto decode = &P_ZorunDecoder::decodeBlob;

    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueBlobClass = P_Zorun::Class<ValueBlobTraits>;

// Returns a reference that is good only while the Python object keeps its blob. It makes no class
// check, so self must already be a ValueBlob.
const Zorun::Blob& blobBytes(PyObject* self) noexcept { return ValueBlobClass::held(self)->blob(); }

PyObject* blobSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(blobBytes(self).size()); });
}

// Copies the bytes into a new Python bytes, so the result does not depend on the blob's lifetime.
// An empty blob gives b"", since the data pointer is not read when the size is zero.
PyObject* blobEncoded(PyObject* self, PyObject*) {
    const Zorun::Blob& bytes = blobBytes(self);
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<Py_ssize_t>(bytes.size()));
}

// Takes and ignores whatever it is given.
PyObject* blobSha1(PyObject* self, PyObject*, PyObject*) {
    return P_Zorun::guardObject([&] {
        const Zorun::Blob& bytes = blobBytes(self);
        return P_Zorun::encodeString(Zorun::HashSHA1::hash(bytes.data(), bytes.size()));
    });
}

// The name arrives as UTF-8 text borrowed from the argument, valid for the length of the call.
PyObject* blobEmbed(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", nullptr};
    const char* name = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:embed", const_cast<char**>(keywords), &name)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(Zorun::cArrayDump(name, blobBytes(self))); });
}

PyObject* blobBase64Encode(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(Zorun::Base64::encode(blobBytes(self))); });
}

// Static, so there is no blob to read and the first argument goes unused; the result is a new
// ValueBlob.
PyObject* blobBase64Decode(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"base64_string", nullptr};
    PyObject* text = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:base64_decode", const_cast<char**>(keywords), &text)) {
        return nullptr;
    }
    // Both the string check and the decoding run under the guard, so that either may fail by
    // throwing.
    return P_Zorun::guardObject([&] {
        return ValueBlobClass::wrap(Zorun::ValueBlob::make(Zorun::Base64::decode(P_Zorun::checkString(text))));
    });
}

// Python expects a signed size, hence the cast from the unsigned one.
Py_ssize_t blobLength(PyObject* self) { return static_cast<Py_ssize_t>(blobBytes(self).size()); }

// Python has already added the length to a negative index.
PyObject* blobItem(PyObject* self, Py_ssize_t index) {
    const Zorun::Blob& bytes = blobBytes(self);
    // The sign is tested first, because a negative index cast to an unsigned type would become a
    // huge number. With 3 bytes, blob[-4] arrives as -1 and is refused, as is blob[3]. The
    // IndexError also tells Python's sequence iteration where to stop.
    if (index < 0 || static_cast<std::size_t>(index) >= bytes.size()) {
        PyErr_SetString(PyExc_IndexError, "blob index out of range");
        return nullptr;
    }
    // Each item is an int from 0 to 255, as with Python bytes.
    return PyLong_FromLong(bytes[static_cast<std::size_t>(index)]);
}

// The read-only export of the blob's own bytes. The shape and strides point into the
// view's own length and item size, as the interpreter's own exporters do, and the
// empty blob lends the address of a static byte rather than a null one.
int blobGetBuffer(PyObject* self, Py_buffer* view, int flags) {
    // Static so that its address outlives the call, as a view may be held for long afterwards.
    static char emptyBlobByte = 0;
    if (view == nullptr) {
        PyErr_SetString(PyExc_ValueError, "NULL view in getbuffer");
        return -1;
    }
    // Refused before any field is filled, so a consumer that wants to write gets BufferError and
    // never receives the address.
    if ((flags & PyBUF_WRITABLE) == PyBUF_WRITABLE) {
        // The buffer protocol requires obj to be null when an export fails, so that nobody
        // releases a view that was never granted.
        view->obj = nullptr;
        PyErr_SetString(PyExc_BufferError, "a blob is read-only");
        return -1;
    }
    const Zorun::Blob& bytes = blobBytes(self);
    // The const_cast is needed only because Py_buffer has a non-const pointer; the bytes are
    // exported as read-only.
    void* address = bytes.empty() ? static_cast<void*>(&emptyBlobByte)
                                  : static_cast<void*>(const_cast<std::uint8_t*>(bytes.data()));
    // The 1 marks the view read-only. The call also stores a new reference to self in the view,
    // which keeps the blob alive until the view is released, so no release function is needed.
    return PyBuffer_FillInfo(view, self, address, static_cast<Py_ssize_t>(bytes.size()), 1, flags);
}

void ValueBlobTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    P_Zorun::addStandardSlots<ValueBlobTraits>(slots, &P_Zorun::decodingConstructor<ValueBlobTraits>, {
        {"size", blobSize, METH_NOARGS, "size($self)\n--\n\nReturn the size in bytes."},
        {"encoded", blobEncoded, METH_NOARGS, "encoded($self)\n--\n\nReturn a Python bytes."},
        {"sha1", P_Zorun::withKeywords(blobSha1), METH_VARARGS | METH_KEYWORDS,
         "sha1($self)\n--\n\nReturn the hexdigest (SHA1)."},
        {"embed", P_Zorun::withKeywords(blobEmbed), METH_VARARGS | METH_KEYWORDS,
         "embed($self, name)\n--\n\nReturn C source text declaring the bytes as the array <name>_data.\n"
         "The name is written as given, unchecked."},
        {"base64_encode", blobBase64Encode, METH_NOARGS,
         "base64_encode($self)\n--\n\nReturn the base64 encoded string representation of this blob."},
        {"base64_decode", P_Zorun::withKeywords(blobBase64Decode), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "base64_decode($module, base64_string)\n--\n\nReturn a blob from a base64 encoded string."},
    });
    // Python adds this length to a negative index before it calls the item slot: with 3 bytes,
    // blob[-1] reaches blobItem as 2.
    slots.push_back({Py_sq_length, reinterpret_cast<void*>(&blobLength)});
    slots.push_back({Py_sq_item, reinterpret_cast<void*>(&blobItem)});
    slots.push_back({Py_bf_getbuffer, reinterpret_cast<void*>(&blobGetBuffer)});
}

}  // namespace P_ZorunValueBlob

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueBlob, P_ZorunValueBlob::ValueBlobClass)

int P_Zorun_ValueBlob_register(PyObject* module) { return P_ZorunValueBlob::ValueBlobClass::registerIn(module); }

PyTypeObject* P_Zorun_ValueBlob_type() noexcept { return P_ZorunValueBlob::ValueBlobClass::type(); }

// The span refers to the blob's own bytes and takes no reference to the object, so the caller must
// hold one while using it.
std::span<const std::uint8_t> P_Zorun_ValueBlob_bytes(PyObject* blob) noexcept {
    return P_ZorunValueBlob::blobBytes(blob);
}

// zlzorun.BlobPackRegion: one region of a blob pack, a writable array of data values
// over its byte range of the pack's blob (shared), with the sequence and buffer
// protocols of zlzorun.BlobArray.
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/blobs/P_Zorun_BlobElements.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/values/Zorun_ValueBlob.h"

#include <cstring>

namespace P_ZorunBlobPackRegion {

// Presents one region of a pack's blob to Python as writable memory. rangeOf turns the held region
// into a start pointer, a byte count, a value count and a data type, and both copy() and the slots
// from BlobDataSlots work on that range, so they reach the same bytes. The getters read the held
// region and answer with Python objects. Python code cannot instantiate the class, so instances
// come from P_Zorun_BlobPackRegion_new.
struct BlobPackRegionTraits {
    using Held = std::shared_ptr<Zorun::BlobPackRegion>;
    static constexpr const char* name = "zlzorun.BlobPackRegion";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used for a region that implement the buffer protocol.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobPackRegionClass = P_Zorun::Class<BlobPackRegionTraits>;

// A named array is needed because it is passed as a template argument to BlobDataSlots, which a
// string literal cannot be.
constexpr char indexMessage[] = "BlobPackRegion index out of range";

// The reference is borrowed from the shared pointer inside self, so it must not be kept beyond the
// life of self.
const Zorun::BlobPackRegion& regionOf(PyObject* self) noexcept { return *BlobPackRegionClass::held(self); }

// The region's bytes of the pack's blob as data values.
P_Zorun::BlobDataRange rangeOf(PyObject* self) noexcept {
    const Zorun::BlobPackRegion& region = regionOf(self);
    // The start is the blob's first byte plus the region's offset: with an offset of 64 and a byte
    // count of 48, the range covers bytes 64 to 111 of the blob. The range owns nothing, so it is
    // made anew for a call and not stored.
    return {region.blob()->blob().data() + region.offset(), region.byteCount(), region.dataCount(),
            region.blobLayout().dataType};
}

PyObject* regionName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(regionOf(self).name()); });
}

PyObject* regionBlobLayout(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_BlobLayout_new(regionOf(self).blobLayout()); });
}

PyObject* regionCount(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(regionOf(self).count()); });
}

PyObject* regionDataCount(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(regionOf(self).dataCount()); });
}

PyObject* regionOffset(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(regionOf(self).offset()); });
}

PyObject* regionByteCount(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(regionOf(self).byteCount()); });
}

PyObject* regionBlob(PyObject* self, PyObject*) {
    // Copies the shared pointer, not the bytes, so Python gets the pack's own blob while the
    // region keeps its reference.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_ValueBlob_new(std::shared_ptr<Zorun::ValueBlob>(regionOf(self).blob())); });
}

// The buffer may be a view of this very region, hence the move of overlapping bytes.
PyObject* regionCopy(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"buffer", nullptr};
    Py_buffer buffer;
    // "y*" takes a bytes-like object and fills buffer, which from here on must be released on
    // every way out. If the parse fails there is nothing to release.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "y*:copy", const_cast<char**>(keywords), &buffer)) {
        return nullptr;
    }
    const P_Zorun::BlobDataRange range = rangeOf(self);
    // The size must match exactly, so a shorter buffer does not fill part of the region. The sign
    // is tested before the cast, which would turn a negative length into a huge one. A buffer
    // reported with ndim=2 is refused even if its 48 bytes equal the region's 48.
    if (buffer.ndim > 1 || buffer.len < 0 || static_cast<std::uint64_t>(buffer.len) != range.byteCount) {
        // The message reads ndim and len from the buffer, so it is made before the release.
        PyErr_Format(PyExc_ValueError, "require a contiguous buffer of size %llu, got (ndim=%d, len=%lld)",
                     static_cast<unsigned long long>(range.byteCount), buffer.ndim,
                     static_cast<long long>(buffer.len));
        PyBuffer_Release(&buffer);
        return nullptr;
    }
    // An empty region skips the move, as memmove must not be given null pointers even for zero
    // bytes.
    if (range.byteCount != 0) {
        std::memmove(range.first, buffer.buf, range.byteCount);
    }
    // Released only after the move, because buffer.buf is valid only while the buffer is held.
    PyBuffer_Release(&buffer);
    Py_RETURN_NONE;
}

void BlobPackRegionTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        P_ZORUN_BLOB_GETTER(name, regionName, "Return the name."),
        P_ZORUN_BLOB_GETTER(blob_layout, regionBlobLayout, "Return the blob layout."),
        P_ZORUN_BLOB_GETTER(count, regionCount, "Return the number of element."),
        P_ZORUN_BLOB_GETTER(data_count, regionDataCount, "Return the number of data."),
        P_ZORUN_BLOB_GETTER(offset, regionOffset, "Return the offset in the blob."),
        P_ZORUN_BLOB_GETTER(byte_count, regionByteCount, "Return the number of byte."),
        P_ZORUN_BLOB_GETTER(blob, regionBlob, "Return the blob used by the BlobPack."),
        {"copy", P_Zorun::withKeywords(regionCopy), METH_VARARGS | METH_KEYWORDS,
         "copy($self, buffer)\n--\n\nCopy the content of the buffer to the region."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
    // The range function and the message are template arguments because slots are plain C function
    // pointers, with no place for state of their own.
    P_Zorun::BlobDataSlots<rangeOf, indexMessage>::add(slots);
}

}  // namespace P_ZorunBlobPackRegion

PyObject* P_Zorun_BlobPackRegion_new(std::shared_ptr<Zorun::BlobPackRegion>&& region) {
    return P_ZorunBlobPackRegion::BlobPackRegionClass::wrap(std::move(region));
}

int P_Zorun_BlobPackRegion_register(PyObject* module) {
    return P_ZorunBlobPackRegion::BlobPackRegionClass::registerIn(module);
}

/*
 * Turns Python calls into calls on the driver held by the instance. Methods with arguments first
 * parse them into C++ locals and return null if that fails, with the Python error already set by
 * the parser. Only then do they enter guardObject, where the driver is called and its answer
 * becomes a Python object or None. The two write operations differ just in the kind of id and the
 * driver function, so they share one template. Nothing is stored here: the state lives in the
 * driver.
 */
#pragma once

#include "python/database/P_Zorun_DatabaseMethods.h"

#include <memory>
#include <type_traits>

// The driver methods that zlzorun.Databasing and zlzorun.CommitDatabasing share: the
// same names and arguments (stream ids, explicit offsets, blob ids given by the caller)
// over the two driver interfaces, which offer these operations under the same names.
// ClassType is the class whose instances hold the driver.
namespace P_Zorun {

// Core is deduced from what ClassType holds. The held(nullptr) call stands inside decltype, so it
// is never run. Dereferencing gives a reference type, which has to be stripped before
// &Core::writeBlob can be formed.
template <typename ClassType>
struct DriverMethods {
    using Core = std::remove_reference_t<decltype(*ClassType::held(nullptr))>;

    // The reference is valid while self holds the driver. Use it inside guardObject, since a C++
    // exception must not pass through the CPython frames that called the method.
    static Core& driverOf(PyObject* self) { return *ClassType::held(self); }

    static PyObject* dataVersion(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeInt64(driverOf(self).dataVersion()); });
    }

    static PyObject* blobStreamCreate(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"blob_layout", "size", nullptr};
        Zorun::BlobLayout layout;
        unsigned long long size = 0;
        // O& takes two C arguments, a converter and the address it fills, and K fills size. K does
        // no overflow check, so -1 arrives as 18446744073709551615. The text after the colon is
        // the name shown in argument errors.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&K:blob_stream_create", const_cast<char**>(keywords),
                                         blobLayoutArgument, &layout, &size)) {
            return nullptr;
        }
        return guardObject([&] { return encodeUUId(driverOf(self).blobStreamCreate(layout, size)); });
    }

    // blob_stream_write and write_blob: the id, the bytes of the blob and the offset.
    template <typename Id, auto IdArgument, auto Write>
    static PyObject* write(PyObject* self, PyObject* args, PyObject* kwargs, const char* idKeyword,
                              const char* format) {
        // Not static, unlike the other keyword lists, because its first name comes from a
        // parameter. For blob_stream_write the list is stream_id, blob, offset.
        const char* keywords[] = {idKeyword, "blob", "offset", nullptr};
        Id id;
        // Owning the blob through a shared pointer keeps its bytes in place until the driver call
        // below has returned, and releases it on every way out.
        std::shared_ptr<Zorun::ValueBlob> blob;
        unsigned long long offset = 0;
        // The converter and the address travel as variadic arguments, so the compiler cannot check
        // that IdArgument really fills an Id. The template arguments at the two calls below must
        // agree.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), IdArgument, &id,
                                         blobArgument, &blob, &offset)) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            (driverOf(self).*Write)(id, blob->blob().data(), blob->blob().size(), offset);
            Py_RETURN_NONE;
        });
    }

    static PyObject* blobStreamWrite(PyObject* self, PyObject* args, PyObject* kwargs) {
        return write<Zorun::UUId, uuidArgument, &Core::blobStreamWrite>(
            self, args, kwargs, "stream_id", "O&O&K:blob_stream_write");
    }

    // Same path as blobStreamWrite, but the first argument is a blob id, so the converter, the
    // keyword and the driver function change together.
    static PyObject* writeBlob(PyObject* self, PyObject* args, PyObject* kwargs) {
        return write<Zorun::BlobId, blobIdArgument, &Core::writeBlob>(
            self, args, kwargs, "blob_id", "O&O&K:write_blob");
    }

    static PyObject* blobStreamClose(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"stream_id", "blob_id", nullptr};
        Zorun::UUId streamId;
        Zorun::BlobId blobId;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&:blob_stream_close", const_cast<char**>(keywords),
                                         uuidArgument, &streamId, blobIdArgument, &blobId)) {
            return nullptr;
        }
        // The lambda names its return type and gives None, as the driver's close operation has no
        // answer to pass on.
        return guardObject([&]() -> PyObject* {
            driverOf(self).blobStreamClose(streamId, blobId);
            Py_RETURN_NONE;
        });
    }

    static PyObject* blobStreamDelete(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"stream_id", nullptr};
        Zorun::UUId streamId;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:blob_stream_delete", const_cast<char**>(keywords),
                                         uuidArgument, &streamId)) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            driverOf(self).blobStreamDelete(streamId);
            Py_RETURN_NONE;
        });
    }

    // The Python order is blob_id, blob_layout, size, and the format string, the keywords and the
    // variadic arguments must all follow it.
    static PyObject* createZeroBlob(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"blob_id", "blob_layout", "size", nullptr};
        Zorun::BlobId blobId;
        Zorun::BlobLayout layout;
        unsigned long long size = 0;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&K:create_zero_blob", const_cast<char**>(keywords),
                                         blobIdArgument, &blobId, blobLayoutArgument, &layout, &size)) {
            return nullptr;
        }
        return guardObject(
            [&] { return encodeBool(driverOf(self).createZeroBlob(blobId, layout, size)); });
    }

    static PyObject* freezeBlob(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"blob_id", nullptr};
        Zorun::BlobId blobId;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:freeze_blob", const_cast<char**>(keywords),
                                         blobIdArgument, &blobId)) {
            return nullptr;
        }
        // The driver's answer becomes True or False. False is a normal result and sets no Python
        // error.
        return guardObject([&] { return encodeBool(driverOf(self).freezeBlob(blobId)); });
    }
};

}  // namespace P_Zorun

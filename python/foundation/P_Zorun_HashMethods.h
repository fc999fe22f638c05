#pragma once

#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/values/P_Zorun_ValueBlob.h"

#include "core/foundation/Zorun_Hashing.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The methods that zlzorun.Hashing and the five hash classes share, written once
// for any class whose box holds a shared pointer to a core hasher. Each calls the
// same operation of the held hasher.
namespace P_Zorun::HashMethods {

inline constexpr const char* UpdateDoc = "update($self, blob)\n--\n\nUpdate the data.";
inline constexpr const char* ResetDoc = "reset($self)\n--\n\nReset the hasher.";
inline constexpr const char* NameDoc = "name($self)\n--\n\nReturn the name.";
inline constexpr const char* DigestSizeDoc =
    "digest_size($self)\n--\n\nReturn the size of the resulting hash in bytes.";
inline constexpr const char* BlockSizeDoc =
    "block_size($self)\n--\n\nReturn the internal block size of the hash algorithm in bytes.";
inline constexpr const char* DigestDoc = "digest($self)\n--\n\nReturn the digest.";
inline constexpr const char* HexdigestDoc = "hexdigest($self)\n--\n\nReturn the digest in hexadecimal.";

// Parses the blob argument, an instance of zlzorun.ValueBlob, and with bits given
// the optional str argument bits after it (left null when absent). False with the
// Python error set; a RuntimeError while zlzorun.ValueBlob is not registered, as
// the argument parser needs a class to check against.
inline bool parseBlobArguments(PyObject* args, PyObject* kwargs, PyObject** blob, const char** bits = nullptr) {
    static const char* blobKeywords[] = {"blob", nullptr};
    static const char* blobAndBitsKeywords[] = {"blob", "bits", nullptr};
    PyTypeObject* const blobClass = P_Zorun_ValueBlob_type();
    if (blobClass == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.ValueBlob is not registered");
        return false;
    }
    if (bits == nullptr) {
        return PyArg_ParseTupleAndKeywords(args, kwargs, "O!", const_cast<char**>(blobKeywords), blobClass, blob);
    }
    return PyArg_ParseTupleAndKeywords(args, kwargs, "O!|s", const_cast<char**>(blobAndBitsKeywords), blobClass, blob,
                                       bits);
}

template <typename HashClass>
PyObject* update(PyObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* blob = nullptr;
    if (!parseBlobArguments(args, kwargs, &blob)) {
        return nullptr;
    }
    return guardObject([&] {
        const std::span<const std::uint8_t> bytes = P_Zorun_ValueBlob_bytes(blob);
        HashClass::held(self)->update(bytes.data(), bytes.size());
        Py_RETURN_NONE;
    });
}

template <typename HashClass>
PyObject* reset(PyObject* self, PyObject*) {
    return guardObject([&] {
        HashClass::held(self)->reset();
        Py_RETURN_NONE;
    });
}

// A method without arguments: what the hasher's operation returns, made a Python
// object by Encode.
template <typename HashClass, auto Operation, auto Encode>
PyObject* answer(PyObject* self, PyObject*) {
    return guardObject([&] { return Encode((*HashClass::held(self).*Operation)()); });
}

// The method table, ended by its sentinel: the seven methods every hasher class has
// (in the order of zlzorun.Hashing, or with block_size before digest_size), then
// the class's own.
template <typename HashClass>
std::vector<PyMethodDef> methodTable(std::initializer_list<PyMethodDef> own, bool blockSizeFirst = false,
                                     const char* hexdigestDoc = HexdigestDoc) {
    const PyMethodDef digestSize = {"digest_size", answer<HashClass, &Zorun::Hashing::digestSize, &encodeSize>,
                                    METH_NOARGS, DigestSizeDoc};
    const PyMethodDef blockSize = {"block_size", answer<HashClass, &Zorun::Hashing::blockSize, &encodeSize>,
                                   METH_NOARGS, BlockSizeDoc};
    std::vector<PyMethodDef> table = {
        {"update", withKeywords(update<HashClass>), METH_VARARGS | METH_KEYWORDS, UpdateDoc},
        {"reset", reset<HashClass>, METH_NOARGS, ResetDoc},
        {"name", answer<HashClass, &Zorun::Hashing::name, &encodeString>, METH_NOARGS, NameDoc},
        blockSizeFirst ? blockSize : digestSize,
        blockSizeFirst ? digestSize : blockSize,
        {"digest", answer<HashClass, &Zorun::Hashing::digest, &encodeBlob>, METH_NOARGS, DigestDoc},
        {"hexdigest", answer<HashClass, &Zorun::Hashing::hexdigest, &encodeString>, METH_NOARGS, hexdigestDoc},
    };
    table.insert(table.end(), own);
    table.push_back({nullptr, nullptr, 0, nullptr});
    return table;
}

}  // namespace P_Zorun::HashMethods

#pragma once

#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Python.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/streams/Zorun_StreamReading.h"
#include "core/streams/Zorun_StreamWriting.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueVec.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The write family (16 scalar writes, 10 array writes) and the read family (16 scalar
// reads, 10 array reads), written once for every class that offers them. A class's
// traits give the core object behind an instance:
//
//   static std::shared_ptr<Zorun::StreamWriting> writer(PyObject* self);  // writing classes
//   static std::shared_ptr<Zorun::StreamReading> reader(PyObject* self);  // reading classes
//
// and a reading class may change documentation sentences of its own:
//
//   static const char* readSentence(std::string_view method);  // null: the common one
namespace P_Zorun {

// X(method suffix, core suffix, write sentence, read sentence, conversion, encoder).
// The conversions decode under the path root "checkValue"; the wrapped-only kinds take
// the id or bytes the wrapped value holds.
#define P_ZORUN_STREAM_SCALARS(X)                                                                                 \
    X(bool, Bool, "Write a bool.", "Read and return a Python bool.", checkBool, encodeBool)                      \
    X(uint8, UInt8, "Write an uint8.", "Read and return a Python int.", checkUInt8, encodeUInt8)                 \
    X(uint16, UInt16, "Write an uint16.", "Read and return a Python int.", checkUInt16, encodeUInt16)            \
    X(uint32, UInt32, "Write an uint32.", "Read and return a Python int.", checkUInt32, encodeUInt32)            \
    X(uint64, UInt64, "Write an uint64.", "Read and return a Python int.", checkUInt64, encodeUInt64)            \
    X(int8, Int8, "Write an int8.", "Read and return a Python int.", checkInt8, encodeInt8)                      \
    X(int16, Int16, "Write an int16.", "Read and return a Python int.", checkInt16, encodeInt16)                 \
    X(int32, Int32, "Write an int32.", "Read and return a Python int.", checkInt32, encodeInt32)                 \
    X(int64, Int64, "Write an int64.", "Read and return a Python int.", checkInt64, encodeInt64)                 \
    X(float, Float, "Write a float.", "Read aan return a Python float.", checkFloat, encodeFloat)                \
    X(double, Double, "Write a double.", "Read and return a Python float.", checkDouble, encodeDouble)           \
    X(blob_id, BlobId, "Write a blob_id.", "Read and return a blob_id.", wrappedBlobId, encodeBlobId)            \
    X(commit_id, CommitId, "Write a commit_id.", "Read and return a commit_id.", wrappedCommitId, encodeCommitId) \
    X(uuid, UUId, "Write an uuid.", "Read and return an uuid.", wrappedUUId, encodeUUId)                         \
    X(string, String, "Write a string.", "Read and return a Python str.", checkString, encodeString)              \
    X(blob, Blob, "Write a blob.", "Read and return a blob.", wrappedBlob, encodeBlob)

// X(method stem, element type class, element keyword, plural word of the read sentence).
#define P_ZORUN_STREAM_ARRAYS(X)                \
    X(uint8s, TypeUInt8, "uint8", "uint8")      \
    X(uint16s, TypeUInt16, "uint16", "uint16")  \
    X(uint32s, TypeUInt32, "uint32", "uint32")  \
    X(uint64s, TypeUInt64, "uint64", "uint64")  \
    X(int8s, TypeInt8, "int8", "int8")          \
    X(int16s, TypeInt16, "int16", "int16")      \
    X(int32s, TypeInt32, "int32", "int32")      \
    X(int64s, TypeInt64, "int64", "int64")      \
    X(floats, TypeFloat, "float", "float")      \
    X(doubles, TypeDouble, "double", "doubles")

// The id or bytes held by an instance of the value class; TypeError (as the argument
// parser words it) for any other object, thrown as PythonErrorRaised.
const Zorun::BlobId& wrappedBlobId(PyObject* object);
const Zorun::CommitId& wrappedCommitId(PyObject* object);
const Zorun::UUId& wrappedUUId(PyObject* object);
const Zorun::Blob& wrappedBlob(PyObject* object);

// Keeps the documentation texts of the method tables for the life of the process.
const char* keptDocumentation(std::string text);

// The shared routine of the array writes: value (a vec of exactly vec<element, size>
// or a sequence of size items) and size (a signed 32-bit int, ValueError below 0),
// written with one array call naming the method.
PyObject* writeStreamArray(const std::shared_ptr<Zorun::StreamWriting>& writer, PyObject* args, PyObject* kwargs,
                           const std::shared_ptr<Zorun::Type>& element, const char* method);
// The shared routine of the array reads: size (unsigned 64-bit, taken modulo 2^64),
// read with one array call into a new zero-filled vec<element, size>.
PyObject* readStreamArray(const std::shared_ptr<Zorun::StreamReading>& reader, PyObject* args, PyObject* kwargs,
                          const std::shared_ptr<Zorun::Type>& element, const char* method);

template <typename Traits>
struct StreamWriteMethods {
    template <auto Write, auto Convert>
    static PyObject* scalar(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"value", nullptr};
        PyObject* object = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O", const_cast<char**>(keywords), &object)) {
            return nullptr;
        }
        return guardObject([&] {
            const auto& value = Convert(object);
            (Traits::writer(self).get()->*Write)(value);
            Py_RETURN_NONE;
        });
    }

    template <typename Element>
    static PyObject* array(PyObject* self, PyObject* args, PyObject* kwargs, const char* method) {
        return writeStreamArray(Traits::writer(self), args, kwargs, Element::instance(), method);
    }

    // The 26 writes, in the order of the family.
    static void add(std::vector<PyMethodDef>& methods) {
#define P_ZORUN_STREAM_WRITE_SCALAR(Method, Core, WriteSentence, ReadSentence, Convert, Encode)                 \
    methods.push_back({"write_" #Method,                                                                        \
                       withKeywords(&scalar<&Zorun::StreamWriting::write##Core, &Convert>),                    \
                       METH_VARARGS | METH_KEYWORDS, "write_" #Method "($self, value)\n--\n\n" WriteSentence});
        P_ZORUN_STREAM_SCALARS(P_ZORUN_STREAM_WRITE_SCALAR)
#undef P_ZORUN_STREAM_WRITE_SCALAR
#define P_ZORUN_STREAM_WRITE_ARRAY(Stem, Element, Keyword, Plural)                                             \
    methods.push_back({"write_" #Stem,                                                                          \
                       withKeywords([](PyObject* self, PyObject* args, PyObject* kwargs) {                      \
                           return array<Zorun::Element>(self, args, kwargs, "write_" #Stem);                    \
                       }),                                                                                      \
                       METH_VARARGS | METH_KEYWORDS,                                                            \
                       "write_" #Stem "($self, value, size)\n--\n\nWrite an array of " Keyword "."});
        P_ZORUN_STREAM_ARRAYS(P_ZORUN_STREAM_WRITE_ARRAY)
#undef P_ZORUN_STREAM_WRITE_ARRAY
    }
};

template <typename Traits>
struct StreamReadMethods {
    template <auto Read, auto Encode>
    static PyObject* scalar(PyObject* self, PyObject*) {
        return guardObject([&] { return Encode((Traits::reader(self).get()->*Read)()); });
    }

    template <typename Element>
    static PyObject* array(PyObject* self, PyObject* args, PyObject* kwargs, const char* method) {
        return readStreamArray(Traits::reader(self), args, kwargs, Element::instance(), method);
    }

    // The sentence of the class where it has one of its own, else the common one.
    static const char* document(const char* signature, std::string_view method, const char* common) {
        const char* sentence = nullptr;
        if constexpr (requires { Traits::readSentence(method); }) {
            sentence = Traits::readSentence(method);
        }
        return keptDocumentation(std::string(signature) + "\n--\n\n" + (sentence != nullptr ? sentence : common));
    }

    // The 26 reads, in the order of the family.
    static void add(std::vector<PyMethodDef>& methods) {
#define P_ZORUN_STREAM_READ_SCALAR(Method, Core, WriteSentence, ReadSentence, Convert, Encode)            \
    methods.push_back({"read_" #Method, &scalar<&Zorun::StreamReading::read##Core, &Encode>, METH_NOARGS, \
                       document("read_" #Method "($self)", "read_" #Method, ReadSentence)});
        P_ZORUN_STREAM_SCALARS(P_ZORUN_STREAM_READ_SCALAR)
#undef P_ZORUN_STREAM_READ_SCALAR
#define P_ZORUN_STREAM_READ_ARRAY(Stem, Element, Keyword, Plural)                                            \
    methods.push_back({"read_" #Stem,                                                                         \
                       withKeywords([](PyObject* self, PyObject* args, PyObject* kwargs) {                    \
                           return array<Zorun::Element>(self, args, kwargs, "read_" #Stem);                   \
                       }),                                                                                    \
                       METH_VARARGS | METH_KEYWORDS,                                                          \
                       document("read_" #Stem "($self, size)", "read_" #Stem,                                 \
                                "Read an array of " Plural " and return a vec<" Keyword ", size>.")});
        P_ZORUN_STREAM_ARRAYS(P_ZORUN_STREAM_READ_ARRAY)
#undef P_ZORUN_STREAM_READ_ARRAY
    }
};

// The one argument shared_memory of the shared-memory sink and source: an instance of
// zlzorun.SharedMemory (borrowed), or null with the parser's TypeError set.
PyObject* sharedMemoryArgument(PyObject* args, PyObject* kwargs);

// exists and unlink of the named system objects: the one argument name, answered by
// yes or no.
template <bool (*Ask)(const std::string&) noexcept>
PyObject* askByName(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", nullptr};
    const char* name = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &name)) {
        return nullptr;
    }
    return guardObject([&] { return encodeBool(Ask(name)); });
}

// A method entry of a method without arguments.
inline PyMethodDef noArgumentMethod(const char* name, PyCFunction function, const char* doc) {
    return {name, function, METH_NOARGS, doc};
}

// Ends a method table and hands it to the class's slots; the table stays for the life
// of the process.
inline void addMethodTable(std::vector<PyType_Slot>& slots, std::vector<PyMethodDef>&& methods) {
    static std::deque<std::vector<PyMethodDef>> tables;
    methods.push_back({nullptr, nullptr, 0, nullptr});
    tables.push_back(std::move(methods));
    slots.push_back({Py_tp_methods, tables.back().data()});
}

}  // namespace P_Zorun

// The shared parts of the read and write families: the arguments of the wrapped-only
// kinds and the two array routines.
#include "python/streams/P_Zorun_StreamMethods.h"

#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

#include "core/foundation/Zorun_ForkHold.h"
#include "core/values/Zorun_NumericArray.h"

#include <mutex>

namespace P_Zorun {

namespace {

// The held value of an instance of the class, or the parser's TypeError.
template <typename Core>
const Core& streamWrappedValue(PyObject* object, int (*check)(PyObject*), std::shared_ptr<Core> (*held)(PyObject*),
                               const char* className, const char* method) {
    // The function returns a reference and has no null to report failure with, so the Python error
    // that is already set travels as an exception. Callers must therefore run under guardObject,
    // as the scalar writes do.
    if (!requireInstance(object, check, className, method, "value")) {
        throw PythonErrorRaised{};
    }
    // The object is borrowed from the caller's arguments and outlives the write.
    return *held(object);
}

}  // namespace

// Takes one object like the check functions, so it fits the Convert parameter of
// StreamWriteMethods::scalar, and the family's macro can treat wrapped values like plain ones. The
// id is returned by reference and not copied.
const Zorun::BlobId& wrappedBlobId(PyObject* object) {
    return streamWrappedValue(object, P_Zorun_ValueBlobId_check, P_Zorun_ValueBlobId_held, "zlzorun.ValueBlobId",
                              "write_blob_id")
        .id();
}

const Zorun::CommitId& wrappedCommitId(PyObject* object) {
    return streamWrappedValue(object, P_Zorun_ValueCommitId_check, P_Zorun_ValueCommitId_held,
                              "zlzorun.ValueCommitId", "write_commit_id")
        .id();
}

const Zorun::UUId& wrappedUUId(PyObject* object) {
    return streamWrappedValue(object, P_Zorun_ValueUUId_check, P_Zorun_ValueUUId_held, "zlzorun.ValueUUId",
                              "write_uuid")
        .id();
}

// Refers to the bytes inside the value, so a large blob is not copied on its way to the writer.
const Zorun::Blob& wrappedBlob(PyObject* object) {
    return streamWrappedValue(object, P_Zorun_ValueBlob_check, P_Zorun_ValueBlob_held, "zlzorun.ValueBlob",
                              "write_blob")
        .blob();
}

const char* keptDocumentation(std::string text) {
    static std::mutex guard;
    // Declared after the mutex it is given, so it is built later and destroyed earlier than that
    // mutex.
    static const Zorun::ForkHold forkHold(guard);
    // Adding at the end of a deque leaves the earlier strings where they are, so pointers already
    // given out stay valid. A growing vector would move them, and a short text stored inside the
    // string object would move along.
    static std::deque<std::string> texts;
    const std::lock_guard<std::mutex> lock(guard);
    return texts.emplace_back(std::move(text)).c_str();
}

PyObject* writeStreamArray(const std::shared_ptr<Zorun::StreamWriting>& writer, PyObject* args, PyObject* kwargs,
                           const std::shared_ptr<Zorun::Type>& element, const char* method) {
    static const char* keywords[] = {"value", "size", nullptr};
    PyObject* object = nullptr;
    int size = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "Oi", const_cast<char**>(keywords), &object, &size)) {
        return nullptr;
    }
    // Must come before the cast to 64 bits below, which would turn -1 into 18446744073709551615.
    // Zero passes and gives an empty array.
    if (size < 0) {
        PyErr_Format(PyExc_ValueError, "%s: the size must not be negative, not %d", method, size);
        return nullptr;
    }
    return guardObject([&] {
        // The size is part of the type: with element uint8, the value [1, 2, 3] and size 3 are
        // checked against vec<uint8, 3>. A value of another length fails here, before the writer
        // is called.
        const std::shared_ptr<Zorun::ValueVec> vec =
            checkValueVec(object, Zorun::TypeVec::make(element, static_cast<std::uint64_t>(size)));
        vec->numericArray()->write(method, writer);
        Py_RETURN_NONE;
    });
}

PyObject* readStreamArray(const std::shared_ptr<Zorun::StreamReading>& reader, PyObject* args, PyObject* kwargs,
                          const std::shared_ptr<Zorun::Type>& element, const char* method) {
    static const char* keywords[] = {"size", nullptr};
    unsigned long long size = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "K", const_cast<char**>(keywords), &size)) {
        return nullptr;
    }
    return guardObject([&] {
        // The element type and size fix the result's type before anything is read: read_floats(4)
        // makes a vec<float, 4> for the next call to fill.
        std::shared_ptr<Zorun::ValueVec> vec = Zorun::ValueVec::make(Zorun::TypeVec::make(element, size));
        // The vec is still local here, so if the read throws it is dropped and Python does not see
        // a partly filled one.
        vec->numericArray()->read(method, reader);
        return P_Zorun_ValueVec_new(std::move(vec));
    });
}

PyObject* sharedMemoryArgument(PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"shared_memory", nullptr};
    PyTypeObject* const memoryType = P_Zorun_SharedMemory_type();
    if (memoryType == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.SharedMemory is not registered");
        return nullptr;
    }
    PyObject* memory = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!", const_cast<char**>(keywords), memoryType, &memory)) {
        return nullptr;
    }
    // Still a borrowed reference: the caller must not release it, and should take the held segment
    // if it needs it after the call.
    return memory;
}

}  // namespace P_Zorun

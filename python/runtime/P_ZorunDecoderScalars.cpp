// The leaves of every conversion from Python: the number converters and the decoders
// of the scalar kinds (void to blob).
#include "core/binding/P_ZorunDecoderErrors.h"
#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_ZorunDecoding.h"
#include "python/runtime/P_ZorunNativeNumbers.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/blobs/Zorun_Base64.h"
#include "core/values/Zorun_ValueNumberArena.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

namespace P_ZorunDecoder {

namespace {

using P_ZorunDecoding::PathStep;
using P_ZorunDecoding::pythonTypeName;

// An int is read at full 64-bit width first and narrowed after, so the size of the excess picks
// the error. For uint8, 300 fits 64 bits and fails as out of range, while -1 or 2**64 already
// fails in the interpreter call, as a failed conversion. PyLong_Check admits subclasses, so True
// comes out as 1.
template <typename Number>
Number scalarUnsigned(const Path& path, PyObject* object, const char* rangeName) {
    if (!PyLong_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "long");
    }
    const unsigned long long number = PyLong_AsUnsignedLongLong(object);
    // The all-ones result is both the error marker and the valid number 2**64-1, so only the
    // pending Python error tells them apart. It is cleared because the C++ exception takes its
    // place.
    if (number == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        PyErr_Clear();
        throw P_ZorunDecoderErrors::conversionFailed(path, "UnsignedLongLong");
    }
    // For a 64-bit Number there is nothing left to narrow, and the range test is compiled out.
    if constexpr (sizeof(Number) < sizeof(number)) {
        if (number > std::numeric_limits<Number>::max()) {
            throw P_ZorunDecoderErrors::valueNotInRange(path, rangeName);
        }
    }
    return static_cast<Number>(number);
}

// The signed twin of scalarUnsigned, with both ends to test: for int8, -129 fails as out of range,
// while 2**63 does not fit a long long and fails as a conversion.
template <typename Number>
Number scalarSigned(const Path& path, PyObject* object, const char* rangeName) {
    if (!PyLong_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "long");
    }
    const long long number = PyLong_AsLongLong(object);
    // -1 is also an ordinary number here, so the pending error has to confirm a failure.
    if (number == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        throw P_ZorunDecoderErrors::conversionFailed(path, "LongLong");
    }
    if constexpr (sizeof(Number) < sizeof(number)) {
        if (number < std::numeric_limits<Number>::min() || number > std::numeric_limits<Number>::max()) {
            throw P_ZorunDecoderErrors::valueNotInRange(path, rangeName);
        }
    }
    return static_cast<Number>(number);
}

// The wrapped value of the class when the object is one, else the value the native
// form converts to; under the step when one is given.
template <typename Value, typename Convert>
std::shared_ptr<Value> scalarValue(Path& path, PyObject* object, const char* step, int (*check)(PyObject*),
                                   std::shared_ptr<Value> (*held)(PyObject*), Convert&& convert) {
    // PathStep cannot be copied and pushes in its constructor, so the optional builds it in place.
    // It lives until this function returns or throws, which keeps the step on the path while
    // convert runs and builds its errors.
    std::optional<PathStep> pathStep;
    if (step != nullptr) {
        pathStep.emplace(path, step);
    }
    // The wrapped class is tried first, so convert sees only objects that are not instances of it.
    if (P_Zorun::isInstance(check(object))) {
        return held(object);
    }
    return convert();
}

// Releases a buffer view when it goes.
class ScalarBufferView {
public:
    // False, with the refusal's Python error dropped, when the object lends no
    // C-contiguous buffer.
    bool take(PyObject* object) {
        // PyBUF_ND asks for neither strides nor write access: an exporter that needs strides to
        // describe its memory must refuse, while a read-only one such as bytes is accepted.
        if (PyObject_GetBuffer(object, &view_, PyBUF_ND) != 0) {
            PyErr_Clear();
            return false;
        }
        // Set before the contiguity test, so that a view which fails the test is still released by
        // the destructor.
        taken_ = true;
        return PyBuffer_IsContiguous(&view_, 'C') != 0;
    }
    // Runs on return and on throw alike. Until the release the exporter stays pinned; a bytearray,
    // for one, cannot be resized while a view of it is out.
    ~ScalarBufferView() {
        if (taken_) {
            PyBuffer_Release(&view_);
        }
    }
    // Meaningful only after take returned true, and its pointers only while this object lives.
    const Py_buffer& view() const noexcept { return view_; }

private:
    Py_buffer view_{};
    bool taken_ = false;
};

// The room of the number values made from native ints and floats on this thread: the
// values of a loop that fills a container lie together and cost no allocation each;
// small blocks keep little room alive for a value that outlives its neighbours. Made
// on the thread's first use, out of line.
[[gnu::noinline]] Zorun::ValueNumberArena& nativeNumberArenaMade() {
    constexpr std::size_t NativeNumberBlockSlots = 64;
    thread_local Zorun::ValueNumberArena arena(NativeNumberBlockSlots);
    return arena;
}

// The thread's arena through a pointer of a trivial type: one thread-local look-up per
// value.
inline Zorun::ValueNumberArena& nativeNumberArena() {
    // A null start value and a type without a destructor spare this variable the initialisation
    // guard that the arena itself needs on access. It is null just until the thread's first
    // number.
    thread_local Zorun::ValueNumberArena* current = nullptr;
    if (current == nullptr) [[unlikely]] {
        current = &nativeNumberArenaMade();
    }
    return *current;
}

// Null, not an exception, means that nativeNumber gave no number for the object, so callers must
// test the result before using it.
template <Zorun::TypeCode Code>
std::shared_ptr<Zorun::Value> nativeNumberValue(PyObject* object) {
    const std::optional<Zorun::NumberOf<Code>> number = nativeNumber<Code>(object);
    return number ? Zorun::ValueNumberOf<Code>::make(*number, nativeNumberArena()) : nullptr;
}

}  // namespace

std::uint8_t asUInt8(const Path& path, PyObject* object) { return scalarUnsigned<std::uint8_t>(path, object, "uint8"); }

std::uint16_t asUInt16(const Path& path, PyObject* object) {
    return scalarUnsigned<std::uint16_t>(path, object, "uint16");
}

std::uint32_t asUInt32(const Path& path, PyObject* object) {
    return scalarUnsigned<std::uint32_t>(path, object, "uint32");
}

std::uint64_t asUInt64(const Path& path, PyObject* object) {
    return scalarUnsigned<std::uint64_t>(path, object, "uint64");
}

std::int8_t asInt8(const Path& path, PyObject* object) { return scalarSigned<std::int8_t>(path, object, "int8"); }

std::int16_t asInt16(const Path& path, PyObject* object) { return scalarSigned<std::int16_t>(path, object, "int16"); }

std::int32_t asInt32(const Path& path, PyObject* object) { return scalarSigned<std::int32_t>(path, object, "int32"); }

std::int64_t asInt64(const Path& path, PyObject* object) { return scalarSigned<std::int64_t>(path, object, "int64"); }

// Takes exact floats and exact ints only. True, which the integer converters accept, is refused
// here because bool is a subclass of int. NaN and the infinities pass.
double asDouble(const Path& path, PyObject* object) {
    if (PyFloat_CheckExact(object)) {
        return PyFloat_AS_DOUBLE(object);
    }
    if (!PyLong_CheckExact(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "float");
    }
    // An int too long for a double's 53 bits is rounded without an error: 2**53+1 becomes 2**53.
    // Only a magnitude beyond the double range, such as 10**400, raises.
    const double number = PyLong_AsDouble(object);
    if (number == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        throw P_ZorunDecoderErrors::conversionFailed(path, "double");
    }
    return number;
}

float asFloat(const Path& path, PyObject* object) {
    const double number = asDouble(path, object);
    // A finite number beyond the bound is refused before the cast, since casting a double outside
    // the float range is undefined in C++. Infinities skip the test, which they would otherwise
    // fail, and stay infinite; numbers within the bound are rounded to single precision.
    if (std::isfinite(number) && (number < -SinglePrecisionBound || number > SinglePrecisionBound)) {
        throw P_ZorunDecoderErrors::valueNotInRange(path, "float");
    }
    return static_cast<float>(number);
}

// Takes no path and answers a mismatch with null, so the caller has to turn to another decoder for
// the value or for a located error. Null covers both an object that does not fit the code and a
// code without a case here.
std::shared_ptr<Zorun::Value> decodeNativeScalar(PyObject* object, Zorun::TypeCode code) {
    using Zorun::TypeCode;
    switch (code) {
        case TypeCode::Bool:
            // True and False are single objects, so identity is a full test; the int 1 matches
            // neither and gives null.
            if (object == Py_True) {
                return Zorun::ValueBool::trueValue();
            }
            return object == Py_False ? Zorun::ValueBool::falseValue() : nullptr;
        case TypeCode::UInt8: return nativeNumberValue<TypeCode::UInt8>(object);
        case TypeCode::UInt16: return nativeNumberValue<TypeCode::UInt16>(object);
        case TypeCode::UInt32: return nativeNumberValue<TypeCode::UInt32>(object);
        case TypeCode::UInt64: return nativeNumberValue<TypeCode::UInt64>(object);
        case TypeCode::Int8: return nativeNumberValue<TypeCode::Int8>(object);
        case TypeCode::Int16: return nativeNumberValue<TypeCode::Int16>(object);
        case TypeCode::Int32: return nativeNumberValue<TypeCode::Int32>(object);
        case TypeCode::Int64: return nativeNumberValue<TypeCode::Int64>(object);
        case TypeCode::Float: return nativeNumberValue<TypeCode::Float>(object);
        case TypeCode::Double: return nativeNumberValue<TypeCode::Double>(object);
        default: return nullptr;
    }
}

std::string utf8Text(const Path& path, PyObject* object) {
    Py_ssize_t size = 0;
    // The text belongs to the str object, which caches it, so it is copied into the result below.
    // Null comes back for text that UTF-8 cannot hold, such as a lone surrogate.
    const char* text = PyUnicode_AsUTF8AndSize(object, &size);
    if (text == nullptr) {
        PyErr_Clear();
        throw P_ZorunDecoderErrors::conversionFailed(path, "UTF8");
    }
    const auto length = static_cast<std::size_t>(size);
    // The call above lets zero characters through when a size is asked for, so they are refused
    // here: "a\0b" has length 3 and fails. An empty str has nothing to search and passes.
    if (std::memchr(text, 0, length) != nullptr) {
        throw P_ZorunDecoderErrors::conversionFailed(path, "UTF8");
    }
    return std::string(text, length);
}

// The object is not looked at, so anything decodes to void.
std::shared_ptr<Zorun::ValueVoid> decodeVoid(Path&, PyObject*) { return Zorun::ValueVoid::make(); }

std::shared_ptr<Zorun::ValueBool> decodeBool(Path& path, PyObject* object) {
    // No step is given, so a refusal is reported at the path of whatever holds the bool.
    return scalarValue(path, object, nullptr, P_Zorun_ValueBool_check, P_Zorun_ValueBool_held, [&] {
        if (!PyBool_Check(object)) {
            throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "bool");
        }
        return object == Py_True ? Zorun::ValueBool::trueValue() : Zorun::ValueBool::falseValue();
    });
}

// The number decoders, each the wrapped class of its kind or the converter's number.
#define P_ZORUN_DECODE_NUMBER(Kind, Step)                                                                        \
    std::shared_ptr<Zorun::Value##Kind> decode##Kind(Path& path, PyObject* object) {                               \
        return scalarValue(path, object, Step, P_Zorun_Value##Kind##_check, P_Zorun_Value##Kind##_held,          \
                           [&] { return Zorun::Value##Kind::make(as##Kind(path, object)); });                    \
    }
// UInt8 passes no step, so its errors stay at the enclosing path, while the kinds below add their
// own: decodeUInt16 runs asUInt16 under "uint16". These values are made without the thread's
// arena, which serves decodeNativeScalar.
P_ZORUN_DECODE_NUMBER(UInt8, nullptr)
P_ZORUN_DECODE_NUMBER(UInt16, "uint16")
P_ZORUN_DECODE_NUMBER(UInt32, "uint32")
P_ZORUN_DECODE_NUMBER(UInt64, "uint64")
P_ZORUN_DECODE_NUMBER(Int8, "int8")
P_ZORUN_DECODE_NUMBER(Int16, "int16")
P_ZORUN_DECODE_NUMBER(Int32, "int32")
P_ZORUN_DECODE_NUMBER(Int64, "int64")
P_ZORUN_DECODE_NUMBER(Float, "float")
P_ZORUN_DECODE_NUMBER(Double, "double")
#undef P_ZORUN_DECODE_NUMBER

std::shared_ptr<Zorun::ValueBlobId> decodeBlobId(Path& path, PyObject* object) {
    return scalarValue(path, object, "blob_id", P_Zorun_ValueBlobId_check, P_Zorun_ValueBlobId_held, [&] {
        if (!PyUnicode_Check(object)) {
            throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "str or blob_id");
        }
        // utf8Text runs first, so parse meets only valid UTF-8 without zero characters. What parse
        // throws leaves here unchanged.
        return Zorun::ValueBlobId::make(Zorun::BlobId::parse(utf8Text(path, object)));
    });
}

std::shared_ptr<Zorun::ValueCommitId> decodeCommitId(Path& path, PyObject* object) {
    return scalarValue(path, object, "commit_id", P_Zorun_ValueCommitId_check, P_Zorun_ValueCommitId_held, [&] {
        if (!PyUnicode_Check(object)) {
            throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "str or commit_id");
        }
        // As for blob ids, the text is checked before it is parsed, under the "commit_id" step.
        return Zorun::ValueCommitId::make(Zorun::CommitId::parse(utf8Text(path, object)));
    });
}

std::shared_ptr<Zorun::ValueUUId> decodeUUId(Path& path, PyObject* object) {
    return scalarValue(path, object, "uuid", P_Zorun_ValueUUId_check, P_Zorun_ValueUUId_held, [&] {
        if (!PyUnicode_Check(object)) {
            // The message names only str, yet a wrapped uuid is accepted too: scalarValue has
            // returned it before this point.
            throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "str");
        }
        return Zorun::ValueUUId::make(Zorun::UUId(utf8Text(path, object)));
    });
}

std::shared_ptr<Zorun::ValueString> decodeString(Path& path, PyObject* object) {
    return scalarValue(path, object, "string", P_Zorun_ValueString_check, P_Zorun_ValueString_held, [&] {
        // Subclasses of str are taken, but bytes are refused rather than decoded as text.
        if (!PyUnicode_Check(object)) {
            throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "str");
        }
        return Zorun::ValueString::make(utf8Text(path, object));
    });
}

std::shared_ptr<Zorun::ValueBlob> decodeBlob(Path& path, PyObject* object) {
    return scalarValue(path, object, "blob", P_Zorun_ValueBlob_check, P_Zorun_ValueBlob_held, [&] {
        // Text must come before the buffer test, as it is read as base64 and not as raw bytes. The
        // check is exact, so an instance of a str subclass goes on to the buffer test.
        if (PyUnicode_CheckExact(object)) {
            return decodeBlobFromBase64(path, object);
        }
        // This tells only that the type supports the buffer protocol; the request itself can still
        // be refused in decodeBlobFromBuffer.
        if (PyObject_CheckBuffer(object)) {
            return decodeBlobFromBuffer(path, object);
        }
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "buffer|str(base64)");
    });
}

// Adds no step of its own, so text that utf8Text refuses is reported at the path as the caller
// left it.
std::shared_ptr<Zorun::ValueBlob> decodeBlobFromBase64(Path& path, PyObject* object) {
    return Zorun::ValueBlob::make(Zorun::Base64::decode(utf8Text(path, object)));
}

std::shared_ptr<Zorun::ValueBlob> decodeBlobFromBuffer(Path& path, PyObject* object) {
    const PathStep step(path, "blob");
    ScalarBufferView buffer;
    if (!buffer.take(object)) {
        throw P_ZorunDecoderErrors::requireBuffer(path);
    }
    // len counts bytes over all dimensions, not items, so a buffer of three 4-byte integers gives
    // a blob of 12 bytes. The view is released only after the blob is built from it.
    const auto* bytes = static_cast<const std::uint8_t*>(buffer.view().buf);
    return Zorun::ValueBlob::make(Zorun::Blob(bytes, bytes + buffer.view().len));
}

}  // namespace P_ZorunDecoder

// The five hash classes zlzorun.HashCRC32, HashMD5, HashSHA1, HashSHA256 and HashSHA3:
// each holds its own core hasher and shares the methods of P_Zorun_HashMethods.h.
#include "python/foundation/P_Zorun_HashMethods.h"
#include "python/foundation/P_Zorun_Hashing.h"
#include "python/runtime/P_Zorun_Registrations.h"

#include "core/foundation/Zorun_HashCRC32.h"
#include "core/foundation/Zorun_HashMD5.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/foundation/Zorun_HashSHA256.h"
#include "core/foundation/Zorun_HashSHA3.h"

#include <cstring>
#include <optional>

namespace {

namespace HashersMethods = P_Zorun::HashMethods;

// CPython splits such a text at the line with two dashes: the part before becomes the signature
// shown by inspect, the part after becomes the doc string.
constexpr const char* HashersHashDoc = "hash($module, blob)\n--\n\nReturn the hexdigest of the blob.";
constexpr const char* HashersHashingDoc = "hashing($self)\n--\n\nReturn the Hashing interface.";

// The Hashing object shares this hasher and is not a snapshot of it. After h = HashMD5() and i =
// h.hashing(), i.update(blob) also changes what h.digest() returns.
template <typename HashClass>
PyObject* hasherHashing(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun_Hashing_new(std::shared_ptr<Zorun::Hashing>(HashClass::held(self))); });
}

// The entry is made per class because the function pointer must be the hasherHashing that unpacks
// exactly that class.
template <typename HashClass>
PyMethodDef hashingEntry() {
    return {"hashing", hasherHashing<HashClass>, METH_NOARGS, HashersHashingDoc};
}

// The classes without parameters: a constructor that looks at no argument, and the
// one-shot hash of their core class.
template <typename Core, typename Self>
struct PlainHashTraits {
    using Held = std::shared_ptr<Core>;
    // No flag forbids instantiation, so these classes can be called from Python, which leads to
    // construct below.
    static constexpr unsigned flags = 0;
    using HashClass = P_Zorun::Class<Self>;

    static PyObject* construct(PyTypeObject* type, PyObject*, PyObject*) {
        return HashClass::construct(type, [] { return Core::make(); });
    }

    // Hashes in one step without an instance, so no hasher state is touched. The parser has
    // checked that blob is a zlzorun.ValueBlob, and it is a borrowed reference that args or kwargs
    // keep alive while the bytes are read.
    static PyObject* hash(PyObject*, PyObject* args, PyObject* kwargs) {
        PyObject* blob = nullptr;
        if (!HashersMethods::parseBlobArguments(args, kwargs, &blob)) {
            return nullptr;
        }
        return P_Zorun::guardObject([&] {
            const std::span<const std::uint8_t> bytes = P_Zorun_ValueBlob_bytes(blob);
            return P_Zorun::encodeString(Core::hash(bytes.data(), bytes.size()));
        });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        // A static inside a template exists once per class, so the four plain hash classes each
        // get their own table. It is filled on the first call and never changed afterwards, which
        // keeps the data pointer given to CPython valid.
        static std::vector<PyMethodDef> methods = HashersMethods::methodTable<HashClass>({
            {"hash", P_Zorun::withKeywords(hash), METH_VARARGS | METH_KEYWORDS | METH_STATIC, HashersHashDoc},
            hashingEntry<HashClass>(),
        });
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&construct)});
        slots.push_back({Py_tp_methods, methods.data()});
    }
};

// Passes itself to its base, so that P_Zorun::Class finds the name and doc declared here next to
// the Held, flags and addSlots inherited from PlainHashTraits. The three structs below work the
// same way.
struct HashCRC32Traits : PlainHashTraits<Zorun::HashCRC32, HashCRC32Traits> {
    static constexpr const char* name = "zlzorun.HashCRC32";
    static constexpr const char* doc = "HashCRC32()\n--\n\nA class used to hash data with CRC32.";
};

struct HashMD5Traits : PlainHashTraits<Zorun::HashMD5, HashMD5Traits> {
    static constexpr const char* name = "zlzorun.HashMD5";
    static constexpr const char* doc = "HashMD5()\n--\n\nA class used to hash data with MD5.";
};

struct HashSHA1Traits : PlainHashTraits<Zorun::HashSHA1, HashSHA1Traits> {
    static constexpr const char* name = "zlzorun.HashSHA1";
    static constexpr const char* doc = "HashSHA1()\n--\n\nA class used to hash data with SHA1.";
};

struct HashSHA256Traits : PlainHashTraits<Zorun::HashSHA256, HashSHA256Traits> {
    static constexpr const char* name = "zlzorun.HashSHA256";
    static constexpr const char* doc = "HashSHA256()\n--\n\nA class used to hash data with SHA256.";
};

// The bit size a SHA3 bits text names ("256" when absent); empty with a ValueError
// set for any text but "224", "256", "384" and "512".
std::optional<std::uint16_t> sha3Bits(const char* text) {
    // Null means that the caller left the argument out, as the parser then does not touch the
    // pointer.
    if (text == nullptr) {
        return 256;
    }
    // Compares the text exactly with each size in decimal. "384" fails against "224" and "256" and
    // matches the third, giving 384, while "0256" or an empty text matches none and falls through
    // to the error.
    for (const std::uint16_t bits : {224, 256, 384, 512}) {
        if (std::strcmp(text, std::to_string(bits).c_str()) == 0) {
            return bits;
        }
    }
    PyErr_SetString(PyExc_ValueError, "bits must be 224, 256, 384 or 512.");
    return std::nullopt;
}

// Does not build on PlainHashTraits, because both the constructor and the one-shot hash need a bit
// size.
struct HashSHA3Traits {
    using Held = std::shared_ptr<Zorun::HashSHA3>;
    static constexpr const char* name = "zlzorun.HashSHA3";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "HashSHA3(bits)\n--\n\nA class used to hash a data with SHA3.\nSupported bits are 224, 256, 384 or 512.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using HashSHA3Class = P_Zorun::Class<HashSHA3Traits>;

PyObject* sha3Construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"bits", nullptr};
    const char* text = nullptr;
    // The argument is an optional str: HashSHA3() leaves text null and gets 256 bits,
    // HashSHA3("512") gets 512, and the int 512 raises TypeError.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|s", const_cast<char**>(keywords), &text)) {
        return nullptr;
    }
    const std::optional<std::uint16_t> bits = sha3Bits(text);
    // sha3Bits has already set the ValueError, so returning null is enough.
    if (!bits) {
        return nullptr;
    }
    return HashSHA3Class::construct(type, [&] { return Zorun::HashSHA3::make(*bits); });
}

PyObject* sha3Hash(PyObject*, PyObject* args, PyObject* kwargs) {
    PyObject* blob = nullptr;
    const char* text = nullptr;
    // Passing the address of text makes the helper accept a second, optional argument. Without it,
    // bits would be rejected as an unexpected argument.
    if (!HashersMethods::parseBlobArguments(args, kwargs, &blob, &text)) {
        return nullptr;
    }
    const std::optional<std::uint16_t> bits = sha3Bits(text);
    if (!bits) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::span<const std::uint8_t> bytes = P_Zorun_ValueBlob_bytes(blob);
        return P_Zorun::encodeString(Zorun::HashSHA3::hash(bytes.data(), bytes.size(), *bits));
    });
}

void HashSHA3Traits::addSlots(std::vector<PyType_Slot>& slots) {
    // The true puts block_size before digest_size in the table, and the last argument replaces the
    // shared hexdigest text.
    static std::vector<PyMethodDef> methods = HashersMethods::methodTable<HashSHA3Class>(
        {
            {"hash", P_Zorun::withKeywords(sha3Hash), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
             "hash($module, blob, bits='256')\n--\n\nReturn the hexdigest of the blob."},
            hashingEntry<HashSHA3Class>(),
        },
        true, "hexdigest($self)\n--\n\nReturn the hexa digest.");
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&sha3Construct)});
    slots.push_back({Py_tp_methods, methods.data()});
}

}  // namespace

// The traits are in the unnamed namespace, so other files register the classes through these
// functions. The update and hash methods look up zlzorun.ValueBlob when they are called, so that
// class must be registered by then, or they raise RuntimeError.
int P_Zorun_HashCRC32_register(PyObject* module) { return P_Zorun::Class<HashCRC32Traits>::registerIn(module); }
int P_Zorun_HashMD5_register(PyObject* module) { return P_Zorun::Class<HashMD5Traits>::registerIn(module); }
int P_Zorun_HashSHA1_register(PyObject* module) { return P_Zorun::Class<HashSHA1Traits>::registerIn(module); }
int P_Zorun_HashSHA256_register(PyObject* module) { return P_Zorun::Class<HashSHA256Traits>::registerIn(module); }
int P_Zorun_HashSHA3_register(PyObject* module) { return HashSHA3Class::registerIn(module); }

// zlzorun.Fuzzer: random values of the types of a read-only registry, with the sizes
// of the generated containers, strings and blobs and an optional fixed blob id.
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/valuetools/Zorun_Fuzzer.h"

namespace {

using Zorun::Fuzzer;

// Connects Python calls to one core Fuzzer held by each Python object. The constructor builds that
// core object from the definitions and seeds it when asked; the size, blob id and reseed calls
// then change it in place, and fuzz draws from the same object, so settings have to be made before
// the draw they are meant for. Arguments are parsed and checked before the core object is touched.
// The four functions are declared ahead because the method table and slots of FuzzerTraits take
// their addresses, while their bodies need FuzzerClass, which can only be named after the traits.
PyObject* fuzzerNew(PyTypeObject* type, PyObject* args, PyObject* kwargs);
PyObject* fuzzerSetBlobId(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* fuzzerFuzz(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* fuzzerReseed(PyObject* self, PyObject* args, PyObject* kwargs);

// The six sizes: getter, setter, core getter and setter, and the docs of both.
#define P_ZORUN_FUZZER_SIZES(X)                                                                                      \
    X(vector_size, set_vector_size, vectorSize, setVectorSize, "Return the size of the generated vector.",           \
      "Set the size of the generated vector.")                                                                       \
    X(set_size, set_set_size, setSize, setSetSize, "Return the size of the generated set.",                          \
      "Set the size of the generated set.")                                                                          \
    X(map_size, set_map_size, mapSize, setMapSize, "Set the size of the generated map.",                             \
      "Set the size of the generated map.")                                                                          \
    X(xarray_size, set_xarray_size, xarraySize, setXArraySize, "Return the size of the generated xarray.",           \
      "Set the size of the generated xarray.")                                                                       \
    X(string_size, set_string_size, stringSize, setStringSize, "Return the size of the generated string.",           \
      "Set the size of the generated string.")                                                                       \
    X(blob_size, set_blob_size, blobSize, setBlobSize, "Return the size of the generated blob.",                     \
      "Set the size of the generated blob.")

// A size given to a setter: a signed 32-bit int; a negative one is refused with
// ValueError, as no generation could produce that many items. False with the error set.
bool fuzzerParseSize(PyObject* args, PyObject* kwargs, const char* format, std::uint64_t& size) {
    static const char* keywords[] = {"value", nullptr};
    // The "i" unit writes an int and raises OverflowError itself when the number does not fit, so
    // 2147483648 fails in the parser and does not arrive here as a negative value.
    int value = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &value)) {
        return false;
    }
    // Must come before the cast: -1 would turn into 18446744073709551615 as an unsigned size. Zero
    // passes and asks for empty values.
    if (value < 0) {
        PyErr_Format(PyExc_ValueError, "the size must not be negative, not %d", value);
        return false;
    }
    size = static_cast<std::uint64_t>(value);
    return true;
}

// Compile-time description from which P_Zorun::Class<FuzzerTraits> is built. The accessors and the
// table rows both expand from P_ZORUN_FUZZER_SIZES, so a new size takes one more row there and
// nothing here.
struct FuzzerTraits : P_Zorun::ZLMModelTraits<Fuzzer, FuzzerTraits> {
    static constexpr const char* name = "zlzorun.Fuzzer";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "Fuzzer(definitions, *, seed=None)\n--\n\nA class used to generate a random value.\n\nWith a seed "
        "(an int from 0 to 2**32-1) every draw comes from one generator seeded\nwith it, so that the same seed "
        "and the same calls give the same values.";

// Turns one row into a getter lambda and a static setter. The vector_size row gives vector_sizeOf,
// which calls core.vectorSize(), and set_vector_size, which calls setVectorSize(). The lambdas are
// static constexpr so that they can serve as template arguments of reader. The format becomes
// "i:set_vector_size", where the text after the colon is the function name shown in parser errors.
#define P_ZORUN_FUZZER_ACCESSORS(Getter, Setter, CoreGetter, CoreSetter, GetterDoc, SetterDoc)                  \
    static constexpr auto Getter##Of = [](const Fuzzer& core) { return P_Zorun::encodeUInt64(core.CoreGetter()); }; \
    static PyObject* Setter(PyObject* self, PyObject* args, PyObject* kwargs) {                                   \
        std::uint64_t size = 0;                                                                                    \
        if (!fuzzerParseSize(args, kwargs, "i:" #Setter, size)) {                                                  \
            return nullptr;                                                                                        \
        }                                                                                                          \
        Class<FuzzerTraits>::held(self)->CoreSetter(size);                                                         \
        Py_RETURN_NONE;                                                                                            \
    }
    P_ZORUN_FUZZER_SIZES(P_ZORUN_FUZZER_ACCESSORS)
#undef P_ZORUN_FUZZER_ACCESSORS

    static constexpr auto blobIdOf = [](const Fuzzer& core) -> PyObject* {
        // An absent id has to be caught before the dereference below; it is reported as None, the
        // state that set_blob_id without an argument leaves behind.
        if (!core.blobId()) {
            Py_RETURN_NONE;
        }
        return P_Zorun::encodeBlobId(*core.blobId());
    };
    static constexpr auto typesOf = [](const Fuzzer& core) { return P_Zorun::wrapTypes(core.types()); };
    static constexpr auto isSeededOf = [](const Fuzzer& core) { return PyBool_FromLong(core.isSeeded() ? 1 : 0); };

// Turns the same row into two table entries, "vector_size" without arguments and "set_vector_size"
// with keywords. The signature line followed by "--" is the form CPython splits off as the text
// signature, so the separator must stay exactly as written.
#define P_ZORUN_FUZZER_ENTRIES(Getter, Setter, CoreGetter, CoreSetter, GetterDoc, SetterDoc)                \
    {#Getter, reader<Getter##Of>, METH_NOARGS, #Getter "($self)\n--\n\n" GetterDoc},                          \
    {#Setter, P_Zorun::withKeywords(Setter), METH_VARARGS | METH_KEYWORDS, #Setter "($self, value)\n--\n\n" SetterDoc},
    // The all-null row ends the table, since CPython reads entries until it meets a null name.
    // Functions that take keywords have three parameters, hence the withKeywords wrapping together
    // with METH_KEYWORDS.
    static inline PyMethodDef methods[] = {
        P_ZORUN_FUZZER_SIZES(P_ZORUN_FUZZER_ENTRIES)
        {"blob_id", reader<blobIdOf>, METH_NOARGS, "blob_id($self)\n--\n\nReturn The special uniq blob_id or None."},
        {"set_blob_id", P_Zorun::withKeywords(fuzzerSetBlobId), METH_VARARGS | METH_KEYWORDS,
         "set_blob_id($self, blob_id=None)\n--\n\nSet The special uniq blob_id if specified."},
        {"fuzz", P_Zorun::withKeywords(fuzzerFuzz), METH_VARARGS | METH_KEYWORDS,
         "fuzz($self, type)\n--\n\nGenerate and return a random value from the type."},
        {"types", reader<typesOf>, METH_NOARGS, "types($self)\n--\n\nReturn the list of types."},
        {"reseed", P_Zorun::withKeywords(fuzzerReseed), METH_VARARGS | METH_KEYWORDS,
         "reseed($self, seed)\n--\n\nDraw everything from now on from one generator seeded with the seed."},
        {"is_seeded", reader<isSeededOf>, METH_NOARGS, "is_seeded($self)\n--\n\nReturn True once seeded."},
        {nullptr, nullptr, 0, nullptr}};
#undef P_ZORUN_FUZZER_ENTRIES

    // The slot stores a pointer to the table, and the method objects keep pointing into it, so
    // methods needs static storage and must not become a local array.
    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&fuzzerNew)});
        slots.push_back({Py_tp_methods, methods});
    }

private:
    // Lets the setters above name their class although FuzzerClass is declared only after this
    // struct; member function bodies may use names declared later in the class.
    template <typename Traits>
    using Class = P_Zorun::Class<Traits>;
};

#undef P_ZORUN_FUZZER_SIZES

using FuzzerClass = P_Zorun::Class<FuzzerTraits>;

// A seed: an int from 0 to 2**32-1 (OverflowError outside, TypeError for another
// class). False with the error set.
bool fuzzerSeedOf(PyObject* object, std::uint32_t& seed) {
    // Subclasses of int pass too, so True counts as seed 1, while 1.0 is refused.
    if (!PyLong_Check(object)) {
        PyErr_Format(PyExc_TypeError, "the seed must be an int, not %.200s", Py_TYPE(object)->tp_name);
        return false;
    }
    // Raises OverflowError itself for a negative int or one above 64 bits. Its error result is the
    // largest 64-bit number, so the pending error must be looked at first, or the range test below
    // would replace Python's message.
    const unsigned long long value = PyLong_AsUnsignedLongLong(object);
    if (PyErr_Occurred() != nullptr) {
        return false;
    }
    // 4294967295 is the last accepted seed; 4294967296 converts without error above and is stopped
    // here, before the cast would cut it to 0.
    if (value > 0xFFFFFFFFULL) {
        PyErr_SetString(PyExc_OverflowError, "the seed must be below 2**32");
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

PyObject* fuzzerNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions", "seed", nullptr};
    P_Zorun::ClassArgument definitions(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst");
    // Starting from None makes an omitted seed and an explicit seed=None the same case.
    PyObject* seedObject = Py_None;
    // "O!" consumes two C arguments, the required class and the target. The "$" makes seed
    // keyword-only, so Fuzzer(definitions, 7) is a TypeError. usable() is asked only after a
    // successful parse.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!|$O:Fuzzer", const_cast<char**>(keywords),
                                     definitions.parserClass(), definitions.target(), &seedObject) ||
        !definitions.usable()) {
        return nullptr;
    }
    std::uint32_t seed = 0;
    // Kept apart from the number because 0 is a valid seed and cannot also mean "no seed".
    const bool seeded = seedObject != Py_None;
    if (seeded && !fuzzerSeedOf(seedObject, seed)) {
        return nullptr;
    }
    // The seed has been checked by now, so a refused one creates no object. Seeding happens inside
    // the callback, before the new fuzzer is handed over and anything can be drawn from it.
    return FuzzerClass::construct(type, [&] {
        std::shared_ptr<Fuzzer> fuzzer = Fuzzer::make(P_Zorun_DefinitionsConst_held(definitions.object()));
        if (seeded) {
            fuzzer->reseed(seed);
        }
        return fuzzer;
    });
}

// Unlike in the constructor, the seed is required and None is a TypeError. The table offers no
// call that takes a seed away again.
PyObject* fuzzerReseed(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"seed", nullptr};
    PyObject* seedObject = nullptr;
    std::uint32_t seed = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:reseed", const_cast<char**>(keywords), &seedObject) ||
        !fuzzerSeedOf(seedObject, seed)) {
        return nullptr;
    }
    FuzzerClass::held(self)->reseed(seed);
    Py_RETURN_NONE;
}

// A named array with static storage, because a string literal cannot be a template argument of
// checkedArgument.
constexpr char fuzzerBlobIdClassName[] = "zlzorun.ValueBlobId";

// Without the argument the fixed blob id is removed; an explicit None is refused.
PyObject* fuzzerSetBlobId(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_id", nullptr};
    // Stays null when the argument is omitted, as the "O&" converter runs only for an argument
    // that was given. That null is what selects removal below.
    PyObject* blobId = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O&:set_blob_id", const_cast<char**>(keywords),
                                     &P_Zorun::checkedArgument<P_Zorun_ValueBlobId_check, fuzzerBlobIdClassName>,
                                     &blobId)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Wrapping the id in std::optional gives both branches one type, to which nullopt
        // converts.
        FuzzerClass::held(self)->setBlobId(blobId != nullptr ? std::optional(P_Zorun_ValueBlobId_held(blobId)->id())
                                                             : std::nullopt);
        Py_RETURN_NONE;
    });
}

PyObject* fuzzerFuzz(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:fuzz", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    // The type is resolved before the draw, so an unusable one leaves the fuzzer as it was. The
    // null return relies on unwrapType having set the Python error.
    const auto type = P_Zorun::unwrapType(object);
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::wrapValue(FuzzerClass::held(self)->fuzzType(type)); });
}

}  // namespace

// Stands outside the anonymous namespace because it needs external linkage to be called from other
// sources.
int P_Zorun_Fuzzer_register(PyObject* module) { return FuzzerClass::registerIn(module); }

// zlzorun.Codec: the three stream codecs as class constants, and the look-up of a codec
// by its name. No instance of the class ever exists.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/streams/Zorun_Codec.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

namespace P_ZorunCodec {

// Gives Python the stream codecs through a class that has no instances: Held is void and both of
// its methods are static. A look-up passes the name to the core registry and wraps the codec it
// gets back as a zlzorun.StreamCodecInstancing, and the class constants are wrapped in the same
// way. P_Zorun::Class takes the name, flags, documentation and both hooks from the traits. Since
// addConstants makes instances of zlzorun.StreamCodecInstancing, that class has to be registered
// before addConstants runs.
struct CodecTraits {
    using Held = void;
    static constexpr const char* name = "zlzorun.Codec";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to instantiate a codec. Use the static factory method check(...)\nand query(...).\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
    static int addConstants(PyObject* type);
};

// The codec of the name as a new zlzorun.StreamCodecInstancing; with Check, an unknown
// name raises the registry's error, else it gives None.
template <bool Check>
PyObject* codecLookUp(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", nullptr};
    const char* name = nullptr;
    // "s" refuses None and a str with an embedded null character. The name points into the str's
    // own UTF-8 buffer, which the caller's arguments keep alive for the call.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &name)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        std::shared_ptr<Zorun::StreamCodecInstancing> codec = Check ? Zorun::Codec::check(name)
                                                                    : Zorun::Codec::query(name);
        if (!codec) {
            Py_RETURN_NONE;
        }
        return P_Zorun_StreamCodecInstancing_new(std::move(codec));
    });
}

void CodecTraits::addSlots(std::vector<PyType_Slot>& slots) {
    P_Zorun::addMethodTable(
        slots, {{"query", P_Zorun::withKeywords(&codecLookUp<false>), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
                 "query($module, name)\n--\n\nReturn the StreamCodecInstancing interface of the codec or None."},
                {"check", P_Zorun::withKeywords(&codecLookUp<true>), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
                 "check($module, name)\n--\n\nReturn the StreamCodecInstancing interface of the codec or raise."}});
}

// Gives 1 on success and 0 with the Python error set, not the 0 and -1 of the C API, so that calls
// can be chained with &&.
int setCodecConstant(PyObject* type, const char* name, std::shared_ptr<Zorun::StreamCodecInstancing> codec) {
    PyObject* constant = P_Zorun_StreamCodecInstancing_new(std::move(codec));
    if (constant == nullptr) {
        return 0;
    }
    const int status = PyObject_SetAttrString(type, name, constant);
    // Setting the attribute takes a reference of its own, so the one from the constructor is
    // dropped whether or not the set worked.
    Py_DECREF(constant);
    return status == 0 ? 1 : 0;
}

// The chain stops at the first failure, so no further Python call runs while that error is
// pending.
int CodecTraits::addConstants(PyObject* type) {
    return setCodecConstant(type, "STREAM_RAW", Zorun::StreamRawCodec::instance()) &&
           setCodecConstant(type, "STREAM_BINARY", Zorun::StreamBinaryCodec::instance()) &&
           setCodecConstant(type, "STREAM_TOKEN_BINARY", Zorun::StreamTokenBinaryCodec::instance());
}

}  // namespace P_ZorunCodec

int P_Zorun_Codec_register(PyObject* module) { return P_Zorun::Class<P_ZorunCodec::CodecTraits>::registerIn(module); }

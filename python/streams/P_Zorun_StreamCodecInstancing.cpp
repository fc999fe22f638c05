// zlzorun.StreamCodecInstancing: one stream codec, which names itself and makes the
// encoders, decoders and sizers of its format. Handed out by zlzorun.Codec and other
// classes; never made from Python.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/streams/Zorun_StreamCodecInstancing.h"

namespace P_ZorunStreamCodecInstancing {

// Wraps one core codec and turns its factory methods into Python methods. An instance holds a
// share of the codec; create_encoder, create_decoder and create_sizer ask it for a core object and
// pass that to the binding of the matching class, which makes the Python object. Python cannot
// construct the class: instances come from other bindings through the _new function at the end.
// The decoder is the special case, since it reads the blob in place and so must be tied to the
// blob's lifetime.
struct StreamCodecInstancingTraits {
    using Held = std::shared_ptr<Zorun::StreamCodecInstancing>;
    static constexpr const char* name = "zlzorun.StreamCodecInstancing";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to create encoder, decoder and sizer.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using StreamCodecInstancingClass = P_Zorun::Class<StreamCodecInstancingTraits>;

// The reference relies on the share inside the instance, so it must not be kept beyond the life of
// self.
const Zorun::StreamCodecInstancing& heldCodec(PyObject* self) { return *StreamCodecInstancingClass::held(self); }

PyObject* codecName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(heldCodec(self).name()); });
}

// The repr slot passes self alone, while codecName has the signature of a method without
// arguments; its second parameter is unused, so null will do.
PyObject* codecRepresentation(PyObject* self) { return codecName(self, nullptr); }

PyObject* codecCreateEncoder(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_StreamEncoding_new(heldCodec(self).createEncoder()); });
}

PyObject* codecCreateDecoder(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob", nullptr};
    PyTypeObject* const blobType = P_Zorun_ValueBlob_type();
    // "O!" needs a real type to compare with and to name in its TypeError, so a class that is not
    // registered is reported before parsing.
    if (blobType == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.ValueBlob is not registered");
        return nullptr;
    }
    PyObject* object = nullptr;
    // The object is borrowed from the arguments, so it needs no release on any path.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!", const_cast<char**>(keywords), blobType, &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // This share keeps the value alive apart from the Python object, which the caller may drop
        // while the decoder is still in use.
        std::shared_ptr<Zorun::ValueBlob> blob = P_Zorun_ValueBlob_held(object);
        // The decoder is made in a statement of its own, because the next one moves blob away;
        // blob->blob() must be read before that.
        std::shared_ptr<Zorun::StreamDecoding> decoder = heldCodec(self).createDecoder(blob->blob());
        // Both shares move into the new object: the decoder points at the bytes and the blob value
        // owns them, so handing over the decoder alone could leave it reading freed memory.
        return P_Zorun_StreamDecoding_new(std::move(decoder), std::move(blob));
    });
}

PyObject* codecCreateSizer(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_StreamSizing_new(heldCodec(self).createSizer()); });
}

void StreamCodecInstancingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The repr is a type slot and not an entry of the method table. Python requires it to return a
    // str, which the encoded name is.
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&codecRepresentation)});
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("name", codecName, "name($self)\n--\n\nReturn the name."),
                P_Zorun::noArgumentMethod("create_encoder", codecCreateEncoder,
                                          "create_encoder($self)\n--\n\nCreate and return an encoder."),
                {"create_decoder", P_Zorun::withKeywords(codecCreateDecoder), METH_VARARGS | METH_KEYWORDS,
                 "create_decoder($self, blob)\n--\n\nCreate and return a decoder."},
                P_Zorun::noArgumentMethod("create_sizer", codecCreateSizer,
                                          "create_sizer($self)\n--\n\nCreate and return a sizer.")});
}

}  // namespace P_ZorunStreamCodecInstancing

using P_ZorunStreamCodecInstancing::StreamCodecInstancingClass;

int P_Zorun_StreamCodecInstancing_register(PyObject* module) { return StreamCodecInstancingClass::registerIn(module); }
PyTypeObject* P_Zorun_StreamCodecInstancing_type() noexcept { return StreamCodecInstancingClass::type(); }
// Leaves the type check to the caller, who can use the type function above for it.
std::shared_ptr<Zorun::StreamCodecInstancing> P_Zorun_StreamCodecInstancing_held(PyObject* object) {
    return StreamCodecInstancingClass::held(object);
}
PyObject* P_Zorun_StreamCodecInstancing_new(std::shared_ptr<Zorun::StreamCodecInstancing>&& codec) {
    return StreamCodecInstancingClass::wrap(std::move(codec));
}

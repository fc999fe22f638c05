// zlzorun.BlobEncoder: builds a blob of a layout by appending element values.
#include "python/blobs/P_Zorun_BlobBinding.h"
#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/blobs/Zorun_BlobEncoder.h"
#include "core/values/Zorun_ValueBlob.h"

namespace P_ZorunBlobEncoder {

// Lets Python build a blob element by element. The constructor takes a blob layout and makes a
// core encoder, which the instance holds by shared pointer; write checks a Python value against
// the value type of the encoder layout and appends it, and end_encoding wraps the result as a blob
// value. The remaining getters wrap the layouts the encoder reports. Calls into the core run under
// a guard or inside the class's construct.
struct BlobEncoderTraits {
    using Held = std::shared_ptr<Zorun::BlobEncoder>;
    static constexpr const char* name = "zlzorun.BlobEncoder";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "BlobEncoder(blob_layout)\n--\n\nA class used to encode a blob.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using BlobEncoderClass = P_Zorun::Class<BlobEncoderTraits>;

// The reference is into the encoder the instance holds, so it must not be kept beyond the life of
// self.
Zorun::BlobEncoder& encoderOf(PyObject* self) noexcept { return *BlobEncoderClass::held(self); }

PyObject* encoderConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob_layout", nullptr};
    PyTypeObject* const layoutClass = P_Zorun::requiredClass(P_Zorun_BlobLayout_type(), "zlzorun.BlobLayout");
    PyObject* layout = nullptr;
    // The null test has to stay on the left: the parser would use a null class as the type to
    // compare with. "O!" refuses an object of another class with a TypeError, and the layout it
    // stores is a borrowed reference kept alive by the arguments.
    if (layoutClass == nullptr || !PyArg_ParseTupleAndKeywords(args, kwargs, "O!:BlobEncoder",
                                                               const_cast<char**>(keywords), layoutClass, &layout)) {
        return nullptr;
    }
    // The held function returns a copy of the layout record, so the encoder does not depend on the
    // Python layout object afterwards.
    return BlobEncoderClass::construct(type, [&] { return Zorun::BlobEncoder::make(P_Zorun_BlobLayout_held(layout)); });
}

PyObject* encoderWrite(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"value", nullptr};
    PyObject* value = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:write", const_cast<char**>(keywords), &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        Zorun::BlobEncoder& encoder = encoderOf(self);
        // The check is evaluated before write is entered, so a value that does not fit the
        // layout's type throws while the encoder still has just its earlier elements.
        encoder.write(P_Zorun::checkValue(value, encoder.encoderLayout()->type()));
        return Py_NewRef(Py_None);
    });
}

PyObject* encoderEndEncoding(PyObject* self, PyObject*) {
    // No flag is kept here to mark the encoding as ended, so what a later write or a second call
    // does is decided by the core encoder alone.
    return P_Zorun::guardObject([&] { return P_Zorun_ValueBlob_new(encoderOf(self).endEncoding()); });
}

PyObject* encoderBlobLayout(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_BlobLayout_new(encoderOf(self).blobLayout()); });
}

PyObject* encoderEncoderLayout(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        // The wrapper takes its pointer by rvalue and moves from it. The temporary gives it a
        // share of its own, which keeps the layout alive even after the encoder object is gone.
        return P_Zorun_BlobEncoderLayout_new(std::shared_ptr<Zorun::BlobEncoderLayout>(encoderOf(self).encoderLayout()));
    });
}

void BlobEncoderTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The table is static because the finished Python type goes on pointing at these entries after
    // this function returns.
    static PyMethodDef methods[] = {
        {"write", P_Zorun::withKeywords(encoderWrite), METH_VARARGS | METH_KEYWORDS,
         "write($self, value)\n--\n\nWrite a value at the end of the blob.\n"
         "The parameter value is an int, a real or a tuple compatible with\nthe layout."},
        P_ZORUN_BLOB_GETTER(end_encoding, encoderEndEncoding, "Return the encoded blob."),
        P_ZORUN_BLOB_GETTER(blob_layout, encoderBlobLayout, "Return the layout of the blob."),
        P_ZORUN_BLOB_GETTER(encoder_layout, encoderEncoderLayout, "Return the encoder layout."),
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&encoderConstruct)});
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace P_ZorunBlobEncoder

int P_Zorun_BlobEncoder_register(PyObject* module) { return P_ZorunBlobEncoder::BlobEncoderClass::registerIn(module); }

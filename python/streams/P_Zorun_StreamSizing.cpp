// zlzorun.StreamSizing: a codec's sizer, the bytes one value or an array of a primitive
// kind takes in the codec's format. Made by StreamCodecInstancing.create_sizer only.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/streams/Zorun_StreamSizing.h"

namespace P_ZorunStreamSizing {

struct StreamSizingTraits {
    using Held = std::shared_ptr<Zorun::StreamSizing>;
    static constexpr const char* name = "zlzorun.StreamSizing";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to get the size of data.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using StreamSizingClass = P_Zorun::Class<StreamSizingTraits>;

template <std::uint64_t (Zorun::StreamSizing::*Size)() const>
PyObject* sizeOfScalar(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64((StreamSizingClass::held(self).get()->*Size)()); });
}

// The count is taken modulo 2^64, as the sizers compute.
template <std::uint64_t (Zorun::StreamSizing::*Size)(std::uint64_t) const>
PyObject* sizeOfArray(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"size", nullptr};
    unsigned long long count = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "K", const_cast<char**>(keywords), &count)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeUInt64((StreamSizingClass::held(self).get()->*Size)(count)); });
}

// X(method suffix, core suffix, sentence).
#define P_ZORUN_SIZING_SCALARS(X)                          \
    X(bool, Bool, "Return the size of a bool.")            \
    X(uint8, UInt8, "Return the size of an uint8.")        \
    X(uint16, UInt16, "Return the size of an uint16.")     \
    X(uint32, UInt32, "Return the size of an uint32.")     \
    X(uint64, UInt64, "Return the size of an uint64.")     \
    X(int8, Int8, "Return the size of an int8.")           \
    X(int16, Int16, "Return the size of an int16.")        \
    X(int32, Int32, "Return the size of an int32.")        \
    X(int64, Int64, "Return the size of an int64.")        \
    X(float, Float, "Return the size of a float.")         \
    X(double, Double, "Return the size of a double.")      \
    X(blob_id, BlobId, "Return the size of a blob_id.")    \
    X(commit_id, CommitId, "Return the size of a commit_id.") \
    X(uuid, UUId, "Return the size of an uuid.")
#define P_ZORUN_SIZING_ARRAYS(X)                                  \
    X(uint8s, UInt8s, "Return the size for an array of uint8.")   \
    X(uint16s, UInt16s, "Return the size for an array of uint16.") \
    X(uint32s, UInt32s, "Return the size for an array of uint32.") \
    X(uint64s, UInt64s, "Return the size for an array of uint64.") \
    X(int8s, Int8s, "Return the size for an array of int8.")      \
    X(int16s, Int16s, "Return the size for an array of int16.")   \
    X(int32s, Int32s, "Return the size for an array of int32.")   \
    X(int64s, Int64s, "Return the size for an array of int64.")   \
    X(floats, Floats, "Return the size for an array of float.")   \
    X(doubles, Doubles, "Return the size for an array of double.")

void StreamSizingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    std::vector<PyMethodDef> methods;
#define P_ZORUN_SIZING_SCALAR(Method, Core, Sentence)                                                  \
    methods.push_back(P_Zorun::noArgumentMethod("size_of_" #Method, &sizeOfScalar<&Zorun::StreamSizing::sizeOf##Core>, \
                                                "size_of_" #Method "($self)\n--\n\n" Sentence));
    P_ZORUN_SIZING_SCALARS(P_ZORUN_SIZING_SCALAR)
#undef P_ZORUN_SIZING_SCALAR
#define P_ZORUN_SIZING_ARRAY(Method, Core, Sentence)                                                               \
    methods.push_back({"size_of_" #Method, P_Zorun::withKeywords(&sizeOfArray<&Zorun::StreamSizing::sizeOf##Core>), \
                       METH_VARARGS | METH_KEYWORDS, "size_of_" #Method "($self, size)\n--\n\n" Sentence});
    P_ZORUN_SIZING_ARRAYS(P_ZORUN_SIZING_ARRAY)
#undef P_ZORUN_SIZING_ARRAY
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace P_ZorunStreamSizing

using P_ZorunStreamSizing::StreamSizingClass;

int P_Zorun_StreamSizing_register(PyObject* module) { return StreamSizingClass::registerIn(module); }
PyTypeObject* P_Zorun_StreamSizing_type() noexcept { return StreamSizingClass::type(); }
std::shared_ptr<Zorun::StreamSizing> P_Zorun_StreamSizing_held(PyObject* object) {
    return StreamSizingClass::held(object);
}
PyObject* P_Zorun_StreamSizing_new(std::shared_ptr<Zorun::StreamSizing>&& sizer) {
    return StreamSizingClass::wrap(std::move(sizer));
}

// A stand-in for zlzorun.ValueBlob until that class exists: it holds bytes, is what
// the module's copies of the hash classes check their blob arguments against, and is
// what their digest() returns. The classes are the binding's own code, registered
// into this module with the stand-in in place of the missing blob class.
#include "P_ZorunTesting.h"

#include "P_Zorun_Class.h"
#include "P_Zorun_Encoders.h"
#include "P_Zorun_Registrations.h"
#include "P_Zorun_ValueBlob.h"

namespace {

struct TestingBlobTraits {
    using Held = Zorun::Blob;
    static constexpr const char* name = "_zlzorun_testing.Blob";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "Blob(data)\n--\n\nA stand-in blob value holding a copy of the bytes.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using TestingBlobClass = P_Zorun::Class<TestingBlobTraits>;

PyObject* testingBlobNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"data", nullptr};
    const char* data = nullptr;
    Py_ssize_t size = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "y#", const_cast<char**>(keywords), &data, &size)) {
        return nullptr;
    }
    return TestingBlobClass::construct(type, [&] {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
        return Zorun::Blob(bytes, bytes + size);
    });
}

PyObject* testingBlobData(PyObject* self, PyObject*) {
    const Zorun::Blob& bytes = TestingBlobClass::held(self);
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<Py_ssize_t>(bytes.size()));
}

void TestingBlobTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {{"data", testingBlobData, METH_NOARGS, "data($self)\n--\n\nReturn the bytes."},
                                    {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&testingBlobNew)});
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace

PyTypeObject* P_Zorun_ValueBlob_type() noexcept { return TestingBlobClass::type(); }

std::span<const std::uint8_t> P_Zorun_ValueBlob_bytes(PyObject* blob) noexcept { return TestingBlobClass::held(blob); }

namespace P_Zorun {

PyObject* encodeBlob(Zorun::Blob&& bytes) { return TestingBlobClass::wrap(std::move(bytes)); }

}  // namespace P_Zorun

int addTestingBlobClasses(PyObject* module) {
    return TestingBlobClass::registerIn(module) && P_Zorun_Hashing_register(module) &&
           P_Zorun_HashCRC32_register(module) && P_Zorun_HashMD5_register(module) &&
           P_Zorun_HashSHA1_register(module) && P_Zorun_HashSHA256_register(module) &&
           P_Zorun_HashSHA3_register(module);
}

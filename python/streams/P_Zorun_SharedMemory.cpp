// zlzorun.SharedMemory: a named POSIX shared-memory segment mapped for reading and
// writing; the shared-memory byte sinks and sources take it.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/foundation/Zorun_SharedMemory.h"

#include <cstdint>

namespace P_ZorunSharedMemory {

// Shows a named shared-memory segment to Python, with its name, size, file descriptor and mapped
// address. Instances come from the static methods create and open and hold a share of the core
// segment, which the four getters read through heldMemory. The methods exists and unlink work on a
// name without an instance. The functions at the end give other bindings the class to check an
// argument against and the segment behind an instance, as sharedMemoryArgument does for the check.
struct SharedMemoryTraits {
    using Held = std::shared_ptr<Zorun::SharedMemory>;
    static constexpr const char* name = "zlzorun.SharedMemory";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent a shared memory region.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using SharedMemoryClass = P_Zorun::Class<SharedMemoryTraits>;

// Takes no share for the caller: the instance holds one, so the reference is good for as long as
// self lives, which covers the getter that uses it.
const Zorun::SharedMemory& heldMemory(PyObject* self) { return *SharedMemoryClass::held(self); }

PyObject* memoryName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(heldMemory(self).name()); });
}

PyObject* memorySize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(heldMemory(self).size()); });
}

PyObject* memoryFd(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeInt32(heldMemory(self).fd()); });
}

PyObject* memoryAddress(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        // The pointer goes first to uintptr_t, the integer type meant to hold one, and is then
        // widened to the 64 bits the encoder takes. Python gets a bare number that does not keep
        // the mapping alive, so the SharedMemory object must outlive its use.
        const auto address = reinterpret_cast<std::uintptr_t>(heldMemory(self).address());
        return P_Zorun::encodeUInt64(static_cast<std::uint64_t>(address));
    });
}

// create and open: a name and a size taken modulo 2^64.
template <std::shared_ptr<Zorun::SharedMemory> (*Make)(std::string, std::uint64_t)>
PyObject* memoryMake(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", "size", nullptr};
    const char* name = nullptr;
    // "K" stores an unsigned long long through the pointer it is given, so the variable must have
    // exactly that type.
    unsigned long long size = 0;
    // "K" makes no overflow check: 4096 arrives as it is, -1 as 18446744073709551615 and 2^64 +
    // 4096 as 4096. Judging the size is left to the core factory.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sK", const_cast<char**>(keywords), &name, &size)) {
        return nullptr;
    }
    // The factory is called under the guard, so an error it throws does not pass through Python's
    // C frames.
    return P_Zorun::guardObject([&] { return SharedMemoryClass::wrap(Make(name, size)); });
}

void SharedMemoryTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int staticMethod = METH_VARARGS | METH_KEYWORDS | METH_STATIC;
    P_Zorun::addMethodTable(
        slots,
        {P_Zorun::noArgumentMethod("name", memoryName, "name($self)\n--\n\nReturn the name."),
         P_Zorun::noArgumentMethod("size", memorySize, "size($self)\n--\n\nReturn the size."),
         P_Zorun::noArgumentMethod("fd", memoryFd, "fd($self)\n--\n\nReturn the file descriptor."),
         P_Zorun::noArgumentMethod("address", memoryAddress, "address($self)\n--\n\nReturn the address."),
         {"create", P_Zorun::withKeywords(&memoryMake<&Zorun::SharedMemory::create>), staticMethod,
          "create($module, name, size)\n--\n\nCreate a shared memory segment."},
         {"open", P_Zorun::withKeywords(&memoryMake<&Zorun::SharedMemory::open>), staticMethod,
          "open($module, name, size)\n--\n\nOpen an exising shared memory segment."},
         {"exists", P_Zorun::withKeywords(&P_Zorun::askByName<&Zorun::SharedMemory::exists>), staticMethod,
          "exists($module, name)\n--\n\nReturn True is the name exist."},
         {"unlink", P_Zorun::withKeywords(&P_Zorun::askByName<&Zorun::SharedMemory::unlink>), staticMethod,
          "unlink($module, name)\n--\n\nUnlink the shared memory object."}});
}

}  // namespace P_ZorunSharedMemory

using P_ZorunSharedMemory::SharedMemoryClass;

int P_Zorun_SharedMemory_register(PyObject* module) { return SharedMemoryClass::registerIn(module); }
// Null until the class is registered, so a caller must test it before giving it to the argument
// parser, which needs a real type for "O!".
PyTypeObject* P_Zorun_SharedMemory_type() noexcept { return SharedMemoryClass::type(); }
// Makes no type check of its own, so the object should first be matched against the type above.
// The caller gets its own share, and the segment then lives on even if the Python object goes
// away.
std::shared_ptr<Zorun::SharedMemory> P_Zorun_SharedMemory_held(PyObject* object) {
    return SharedMemoryClass::held(object);
}

// zlzorun.Semaphore: a named POSIX counting semaphore. wait() lets other Python
// threads run while it blocks, and on the main thread runs the signal handlers as they
// come: one that raises ends the wait with its exception.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_Semaphore.h"

namespace P_ZorunSemaphore {

// Lets Python use a named semaphore through a class whose instances come from the static methods
// create and open. An instance holds a share of the core semaphore; its methods fetch that share,
// make the core call under guardObject and encode the answer as a bool or a str. The methods
// exists and unlink need no instance and act on the name alone, through askByName. Blocking is
// confined to wait, which gives up the Python lock for as long as the core call lasts.
struct SemaphoreTraits {
    using Held = std::shared_ptr<Zorun::Semaphore>;
    static constexpr const char* name = "zlzorun.Semaphore";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent a semaphore. Use the static factory method create(...)\nor open(...).\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using SemaphoreClass = P_Zorun::Class<SemaphoreTraits>;

PyObject* semaphoreName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(SemaphoreClass::held(self)->name()); });
}

// One body serves create and open, since both core factories take a name and return a shared
// pointer. The factory is a template argument, so each method gets a plain function of its own
// that fits a method table.
template <std::shared_ptr<Zorun::Semaphore> (*Make)(std::string)>
PyObject* semaphoreMake(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", nullptr};
    const char* name = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &name)) {
        return nullptr;
    }
    // The name becomes a std::string inside the guard, so a failed allocation is handled there
    // like an error from the factory itself.
    return P_Zorun::guardObject([&] { return SemaphoreClass::wrap(Make(name)); });
}

// Unlike wait, this makes no BlockingWait, so the Python lock is kept during the core call.
PyObject* semaphoreTryWait(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(SemaphoreClass::held(self)->tryWait()); });
}

PyObject* semaphoreWait(PyObject* self, PyObject*) {
    // The object's own share keeps the semaphore open while the lock is released.
    const std::shared_ptr<Zorun::Semaphore> semaphore = SemaphoreClass::held(self);
    return P_Zorun::guardObject([&] {
        bool taken = false;
        {
            // The inner block ends before encodeBool runs, because making a Python object needs
            // the lock back; the result is carried out in taken. If the wait throws, unwinding
            // also ends this object first, so the guard handles the error with the lock held.
            const Zorun::BlockingWait waiting;
            taken = semaphore->wait();
        }
        return P_Zorun::encodeBool(taken);
    });
}

// A thread can get here while another thread of the process blocks in wait, because that one has
// released the Python lock. If wait kept the lock, a post from the same process could not end it.
PyObject* semaphorePost(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(SemaphoreClass::held(self)->post()); });
}

void SemaphoreTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The flags must match the C signature: functions that take args and kwargs need both
    // METH_VARARGS and METH_KEYWORDS. With METH_STATIC there is no instance to pass, which is why
    // those functions leave their first parameter unnamed.
    constexpr int staticMethod = METH_VARARGS | METH_KEYWORDS | METH_STATIC;
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("name", semaphoreName, "name($self)\n--\n\nReturn the name."),
                {"create", P_Zorun::withKeywords(&semaphoreMake<&Zorun::Semaphore::create>), staticMethod,
                 "create($module, name)\n--\n\nCreate a semaphore."},
                {"open", P_Zorun::withKeywords(&semaphoreMake<&Zorun::Semaphore::open>), staticMethod,
                 "open($module, name)\n--\n\nOpen an existing semaphore."},
                {"exists", P_Zorun::withKeywords(&P_Zorun::askByName<&Zorun::Semaphore::exists>), staticMethod,
                 "exists($module, name)\n--\n\nReturn True is the name exist."},
                {"unlink", P_Zorun::withKeywords(&P_Zorun::askByName<&Zorun::Semaphore::unlink>), staticMethod,
                 "unlink($module, name)\n--\n\nUnlink the name of the semaphore."},
                P_Zorun::noArgumentMethod("try_wait", semaphoreTryWait,
                                          "try_wait($self)\n--\n\nThe semaphore is locked."),
                P_Zorun::noArgumentMethod("wait", semaphoreWait, "wait($self)\n--\n\nThe semaphore is locked."),
                P_Zorun::noArgumentMethod("post", semaphorePost, "post($self)\n--\n\nThe semaphore is unlocked.")});
}

}  // namespace P_ZorunSemaphore

int P_Zorun_Semaphore_register(PyObject* module) { return P_ZorunSemaphore::SemaphoreClass::registerIn(module); }

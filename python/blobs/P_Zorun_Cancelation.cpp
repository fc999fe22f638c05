// zlzorun.Cancelation: a flag that Python sets to ask a long-running service (and its
// threads, which share the flag) to stop.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/storage/P_Zorun_StorageClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/blobs/Zorun_Cancelation.h"

namespace {

// Gives Python a handle on a shared core flag: cancel() sets it and requested() reads it. Native
// code takes the same flag through P_Zorun_Cancelation_held, so a cancel made from Python is seen
// by whoever holds that pointer. Stopping is cooperative: nothing here interrupts a service, which
// has to look at the flag itself. No method here clears the flag.
struct CancelationTraits {
    using Held = std::shared_ptr<Zorun::Cancelation>;
    static constexpr const char* name = "zlzorun.Cancelation";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "Cancelation()\n--\n\nA class used to request a cancelation.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CancelationClass = P_Zorun::Class<CancelationTraits>;

// Takes no arguments and ignores any given.
PyObject* cancelationNew(PyTypeObject* type, PyObject*, PyObject*) {
    return CancelationClass::construct(type, [] { return Zorun::Cancelation::make(); });
}

// Unlike the constructor's callback, this and cancel() call the core directly and not through a
// wrapper, so those core calls must not throw into the interpreter.
PyObject* cancelationRequested(PyObject* self, PyObject*) {
    return P_Zorun::encodeBool(CancelationClass::held(self)->requested());
}

PyObject* cancelationCancel(PyObject* self, PyObject*) {
    CancelationClass::held(self)->cancel();
    Py_RETURN_NONE;
}

void CancelationTraits::addSlots(std::vector<PyType_Slot>& slots) {
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("requested", cancelationRequested,
                                          "requested($self)\n--\n\nReturn True if a cancelation is requested."),
                P_Zorun::noArgumentMethod("cancel", cancelationCancel, "cancel($self)\n--\n\nrequest a cancelation.")});
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&cancelationNew)});
}

}  // namespace

PyObject* P_Zorun_Cancelation_new(std::shared_ptr<Zorun::Cancelation>&& cancelation) {
    return CancelationClass::wrap(std::move(cancelation));
}

int P_Zorun_Cancelation_check(PyObject* object) { return CancelationClass::check(object); }

// The returned pointer shares ownership, so the flag stays valid for a running service even if
// Python drops its object.
std::shared_ptr<Zorun::Cancelation> P_Zorun_Cancelation_held(PyObject* object) {
    return CancelationClass::held(object);
}

int P_Zorun_Cancelation_register(PyObject* module) { return CancelationClass::registerIn(module); }

#pragma once

#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_FunctionClasses.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/attachments/Zorun_AttachmentFunction.h"
#include "core/registry/Zorun_FunctionPrototype.h"

#include <memory>
#include <string>
#include <vector>

// The two callable attachment function classes, zlzorun.AttachmentGettingFunction and
// zlzorun.AttachmentMutatingFunction, which differ only in the state they take first.
// Kind describes one of them:
//
//   struct Kind {
//       using Function = Zorun::AttachmentGettingFunction;
//       static constexpr const char* name = "zlzorun.AttachmentGettingFunction";
//       static constexpr const char* doc = "...";
//       // The message of TypeError for a first argument of the wrong class ("%s" is
//       // the function's representation).
//       static constexpr const char* wrongState = "%s: arg one must be ...";
//       // The state the first argument holds, or null when it is of the wrong class.
//       static std::shared_ptr<State> state(PyObject* object);
//   };
namespace P_Zorun {

template <typename Kind>
class AttachmentFunctionClass {
    struct Traits {
        using Held = std::shared_ptr<typename Kind::Function>;
        static constexpr const char* name = Kind::name;
        static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
        static constexpr const char* doc = Kind::doc;
        static void addSlots(std::vector<PyType_Slot>& slots) {
            P_Zorun::addMethodTable(
                slots, {noArgumentMethod("prototype", &prototype, "prototype($self)\n--\n\nReturn the prototype."),
                        noArgumentMethod("documentation", &documentation,
                                         "documentation($self)\n--\n\nReturn the documentation.")});
            slots.push_back({Py_tp_call, reinterpret_cast<void*>(&call)});
            slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&repr)});
        }
    };

public:
    using ClassType = Class<Traits>;

private:
    static const typename Kind::Function& functionOf(PyObject* self) { return *ClassType::held(self); }

    static PyObject* prototype(PyObject* self, PyObject*) {
        return guardObject([&] {
            return P_Zorun_FunctionPrototype_new(std::shared_ptr<Zorun::FunctionPrototype>(functionOf(self).prototype()));
        });
    }

    static PyObject* documentation(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(functionOf(self).documentation()); });
    }

    // The representation, then a new line and the documentation when there is one.
    static PyObject* repr(PyObject* self) {
        return guardObject([&] {
            const typename Kind::Function& function = functionOf(self);
            std::string text = function.representation();
            if (!function.documentation().empty()) {
                text += "\n" + function.documentation();
            }
            return encodeString(text);
        });
    }

    // The state, then the function's arguments by position; keywords are ignored.
    static PyObject* call(PyObject* self, PyObject* args, PyObject*) {
        return guardObject([&]() -> PyObject* {
            const std::shared_ptr<typename Kind::Function> function = ClassType::held(self);
            const std::shared_ptr<Zorun::FunctionPrototype>& prototype = function->prototype();
            const Py_ssize_t given = PyTuple_GET_SIZE(args);
            const Py_ssize_t expected = static_cast<Py_ssize_t>(prototype->parameters().size()) + 1;
            if (given != expected) {
                return PyErr_Format(PyExc_TypeError, "%s: takes %zd argument(s) but %zd were given",
                                    function->representation().c_str(), expected, given);
            }
            const auto state = Kind::state(PyTuple_GET_ITEM(args, 0));
            if (!state) {
                if (PyErr_Occurred()) {
                    return nullptr;
                }
                return PyErr_Format(PyExc_TypeError, Kind::wrongState, function->representation().c_str());
            }
            P_ZorunDecoder::Path path{"call." + prototype->name()};
            return encodeOrWrapValue(function->call(state, checkArguments(path, args, 1, prototype)));
        });
    }
};

}  // namespace P_Zorun

#pragma once

#include "python/runtime/P_Zorun_PyRef.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

#include "core/types/Zorun_Type.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// What the container value classes (set, map, mat, optional) share on top of the common
// value protocol: the constructor from a type object and an initial value, and the
// position of an iterator over an ordered container.
namespace P_Zorun {

// Whether the two types are one: the same object, or the same code and runtime id.
inline bool sameContainerType(const Zorun::Type& first, const Zorun::Type& second) noexcept {
    return &first == &second || (first.typeCode() == second.typeCode() && first.runtimeId() == second.runtimeId());
}

// The names of a container value class zlzorun.Value<Kind> over the type class
// zlzorun.Type<Kind>, for typedConstructor and the comparison: the constructor's
// keyword for the type, its argument format, the decode-path root
// "P_Zorun_Value<Kind>.tp_new", the kind's decoder, and the comparison's operand
// decoded by checkValue<Kind> against the receiver's own type.
#define P_ZORUN_TYPED_VALUE_CLASS_NAMES(Kind, Keyword)                                                   \
    using TypeCore = Zorun::Type##Kind;                                                                 \
    static constexpr const char* name = "zlzorun.Value" #Kind;                                          \
    static constexpr const char* constructorFormat = "O|O:Value" #Kind;                                 \
    static constexpr const char* typeKeyword = Keyword;                                                 \
    static constexpr const char* typeClassName = "zlzorun.Type" #Kind;                                  \
    static constexpr const char* root = "P_Zorun_Value" #Kind ".tp_new";                                \
    static constexpr auto typeCheck = &P_Zorun_Type##Kind##_check;                                      \
    static constexpr auto typeHeld = &P_Zorun_Type##Kind##_held;                                        \
    static constexpr auto decode = &P_ZorunDecoder::decode##Kind;                                       \
    static std::shared_ptr<Zorun::Value> operand(const std::shared_ptr<Zorun::Value##Kind>& self,       \
                                                 PyObject* other) {                                     \
        return P_Zorun::checkValue##Kind(other, self->type##Kind());                                    \
    }

// The method table of a container class: type_code, type, representation,
// description, hash (unless withHash is false), the type accessors, cast, copy, then
// the class's own methods; ended by its sentinel.
template <typename Traits>
std::vector<PyMethodDef> containerMethodTable(bool withHash, std::initializer_list<PyMethodDef> accessors,
                                              std::initializer_list<PyMethodDef> own) {
    using Protocol = ValueProtocol<Traits>;
    std::vector<PyMethodDef> methods = {Protocol::typeCodeEntry(), Protocol::typeEntry(),
                                        Protocol::representationEntry(), Protocol::descriptionEntry()};
    if (withHash) {
        methods.push_back(Protocol::hashEntry());
    }
    methods.insert(methods.end(), accessors);
    methods.push_back(Protocol::castEntry());
    methods.push_back(Protocol::copyEntry());
    methods.insert(methods.end(), own);
    methods.push_back({nullptr, nullptr, 0, nullptr});
    return methods;
}

// The one object argument of a method whose format is "O:<name>" with the keyword: a
// lone positional argument is taken at once, anything else goes through the parser,
// which sets its error when it fails (false then).
inline bool parseObjectArgument(PyObject* args, PyObject* kwargs, const char* format, const char* keyword,
                                PyObject** object) {
    if ((kwargs == nullptr || PyDict_GET_SIZE(kwargs) == 0) && PyTuple_GET_SIZE(args) == 1) {
        *object = PyTuple_GET_ITEM(args, 0);
        return true;
    }
    const char* keywords[] = {keyword, nullptr};
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), object) != 0;
}

// The parser's part of the next one, out of line: the arguments go to the parser as a
// tuple and a dict.
[[gnu::noinline]] inline bool parseObjectArguments(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                                                   const char* format, const char* keyword, PyObject** object) {
    const PyRef positional(PyTuple_New(nargs));
    if (!positional) {
        return false;
    }
    for (Py_ssize_t i = 0; i < nargs; ++i) {
        PyTuple_SET_ITEM(positional.get(), i, Py_NewRef(args[i]));
    }
    PyRef named;
    if (kwnames != nullptr) {
        named = PyRef(PyDict_New());
        if (!named) {
            return false;
        }
        for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(kwnames); ++i) {
            if (PyDict_SetItem(named.get(), PyTuple_GET_ITEM(kwnames, i), args[nargs + i]) != 0) {
                return false;
            }
        }
    }
    // The object found stays alive after the tuple: the caller's arguments hold it too.
    return parseObjectArgument(positional.get(), named.get(), format, keyword, object);
}

// The same for a method of the fast calling convention (METH_FASTCALL | METH_KEYWORDS):
// anything but a lone positional argument goes to the parser as a tuple and a dict.
inline bool parseObjectArgument(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, const char* format,
                                const char* keyword, PyObject** object) {
    if (nargs == 1 && (kwnames == nullptr || PyTuple_GET_SIZE(kwnames) == 0)) [[likely]] {
        *object = args[0];
        return true;
    }
    return parseObjectArguments(args, nargs, kwnames, format, keyword, object);
}

// The tail of decodedArgumentMethod: decode(held value, object), then apply(held value,
// decoded), inside the exception translation.
template <typename Traits, typename Decode, typename Apply>
PyObject* applyDecodedArgument(PyObject* self, PyObject* object, const Decode& decode, const Apply& apply) {
    return guardObject([&] {
        auto& held = *Class<Traits>::held(self);
        return apply(held, decode(held, object));
    });
}

// A method of one argument, by position or by its keyword: the object decoded by
// decode(held value, object), then apply(held value, decoded), whose result is the
// method's; both run inside the exception translation.
template <typename Traits, typename Decode, typename Apply>
PyObject* decodedArgumentMethod(PyObject* self, PyObject* args, PyObject* kwargs, const char* format,
                                const char* keyword, const Decode& decode, const Apply& apply) {
    PyObject* object = nullptr;
    if (!parseObjectArgument(args, kwargs, format, keyword, &object)) {
        return nullptr;
    }
    return applyDecodedArgument<Traits>(self, object, decode, apply);
}

// The same for a method of the fast calling convention.
template <typename Traits, typename Decode, typename Apply>
PyObject* decodedArgumentMethod(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                                const char* format, const char* keyword, const Decode& decode, const Apply& apply) {
    PyObject* object = nullptr;
    if (!parseObjectArgument(args, nargs, kwnames, format, keyword, &object)) {
        return nullptr;
    }
    return applyDecodedArgument<Traits>(self, object, decode, apply);
}

// A binary number slot of a container class whose left operand is the receiver: the
// right operand decoded by decode(held value, right), then apply(left, held value,
// decoded). Python also calls the slot with a foreign object on the left (a list | a
// set, when the list declines); that object is no record of the class, so the slot
// declines as well (NotImplemented).
template <typename Traits, typename Decode, typename Apply>
PyObject* containerOperator(PyObject* left, PyObject* right, const Decode& decode, const Apply& apply) {
    if (!isInstance(Class<Traits>::check(left))) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    return guardObject([&] {
        auto& held = *Class<Traits>::held(left);
        return apply(left, held, decode(held, right));
    });
}

// The constructor "<Class>(type_<kind>, initial_value=None)", over the names of
// P_ZORUN_TYPED_VALUE_CLASS_NAMES in the class's traits. An absent or None initial
// value gives Traits::defaultValue(type) where the traits have one, else Core::make of the type; an object of the class of the same type a deep
// copy (Core::copy); one of another type TypeError "expect type <type> for
// initial_value, got <its type>"; anything else Traits::decode.
template <typename Traits>
PyObject* typedConstructor(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    using Core = typename Traits::Core;
    static const char* keywords[] = {Traits::typeKeyword, "initial_value", nullptr};
    PyObject* typeObject = nullptr;
    PyObject* initial = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Traits::constructorFormat, const_cast<char**>(keywords),
                                     &typeObject, &initial) ||
        !requireInstance(typeObject, Traits::typeCheck, Traits::typeClassName, Traits::name + 8,
                         Traits::typeKeyword)) {
        return nullptr;
    }
    std::shared_ptr<typename Traits::TypeCore> valueType = Traits::typeHeld(typeObject);
    if (initial != nullptr && isInstance(Class<Traits>::check(initial))) {
        const std::shared_ptr<Core>& given = Class<Traits>::held(initial);
        const std::shared_ptr<Zorun::Type> givenType = given->type();
        if (!sameContainerType(*valueType, *givenType)) {
            PyErr_Format(PyExc_TypeError, "expect type %s for initial_value, got %s",
                         valueType->representation().c_str(), givenType->representation().c_str());
            return nullptr;
        }
        return Class<Traits>::construct(type, [&] { return given->copy(); });
    }
    return Class<Traits>::construct(type, [&]() -> std::shared_ptr<Core> {
        if (initial == nullptr || initial == Py_None) {
            if constexpr (requires { Traits::defaultValue(valueType); }) {
                return Traits::defaultValue(valueType);
            } else {
                return Core::make(valueType);
            }
        }
        P_ZorunDecoder::Path path{Traits::root};
        return Traits::decode(path, initial, valueType);
    });
}

// The position of an iterator over an ordered std::set or std::map of shared values:
// the container, its size when the iterator was made, and the key handed out last.
// A step looks the next key up again (the first key above the last one) instead of
// keeping a node of the tree, so a container changed between two steps, even to the
// same size, never leaves the iterator on a freed node.
template <typename Container>
class OrderedPosition {
public:
    OrderedPosition(std::shared_ptr<Container> container, bool encoded)
        : container_(std::move(container)), size_(container_->size()), encoded_(encoded) {}

    const std::shared_ptr<Container>& container() const noexcept { return container_; }
    bool encoded() const noexcept { return encoded_; }
    // Whether the container's size is not the one it had when the iterator was made.
    bool sizeChanged() const noexcept { return container_->size() != size_; }
    // Whether the iterator has run past the end once.
    bool finished() const noexcept { return finished_; }

    // The ordered members of a set, the ordered entries of a map.
    const auto& entries() const noexcept {
        if constexpr (requires { container_->elements(); }) {
            return container_->elements();
        } else {
            return container_->entries();
        }
    }
    // The key of a member or an entry.
    static const std::shared_ptr<Zorun::Value>& keyOf(const std::shared_ptr<Zorun::Value>& member) noexcept {
        return member;
    }
    template <typename Entry>
    static const std::shared_ptr<Zorun::Value>& keyOf(const Entry& entry) noexcept {
        return entry.first;
    }

    // The member or entry at the position, or the end, after which the iterator counts
    // as finished.
    auto current() {
        const auto& walk = entries();
        const auto found = last_ ? walk.upper_bound(last_) : walk.begin();
        finished_ = found == walk.end();
        return found;
    }
    // Moves past the key.
    void advance(std::shared_ptr<Zorun::Value> key) noexcept { last_ = std::move(key); }

private:
    const std::shared_ptr<Container> container_;
    const std::uint64_t size_;
    const bool encoded_;
    std::shared_ptr<Zorun::Value> last_;
    bool finished_ = false;
};

// The iteration step of the iterator classes: RuntimeError with the message when the
// size changed, the end (null without an error) once finished, else make of the
// member or entry at the position, after which the position moves on. What make throws is
// translated and leaves the position where it was.
template <typename Position, typename Make>
PyObject* orderedStep(Position& position, const char* changedMessage, const Make& make) {
    if (position.sizeChanged()) {
        PyErr_SetString(PyExc_RuntimeError, changedMessage);
        return nullptr;
    }
    if (position.finished()) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        const auto found = position.current();
        if (position.finished()) {
            return nullptr;
        }
        PyObject* result = make(*found);
        if (result != nullptr) {
            position.advance(Position::keyOf(*found));
        }
        return result;
    });
}

// The traits of an iterator class over a Position (a class holding an OrderedPosition):
// not instantiable, its own iterator, with Self::next as its step.
template <typename Self, typename PositionHeld>
struct OrderedIteratorTraits {
    using Held = PositionHeld;
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;

    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&PyObject_SelfIter)});
        slots.push_back({Py_tp_iternext, reinterpret_cast<void*>(&Self::next)});
    }
};

}  // namespace P_Zorun

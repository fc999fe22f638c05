// What Python cannot make of the attachment classes, made as objects of the zlzorun
// module's classes: a mutating document store over a registry given from Python, which keeps whole documents and records every other
// mutation as it reaches the store (mutating_store, mutation_log), and a pool of
// attachment functions (function_pool).
#include "P_ZorunTesting.h"

#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/attachments/P_Zorun_StorageArguments.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"

#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVoid.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// One mutation as it reached the store: the operation, the path's text (empty for
// set and diff), the positions and the value.
struct TestingMutation {
    // Named after the C++ method, except that a recursive diff is logged as "diff recursive".
    std::string operation;
    std::string path;
    // insertInXArray gives two, the position to insert before and then the new one; updateInXArray
    // and removeInXArray give one, and the other operations none.
    std::vector<Zorun::UUId> positions;
    // The pointer as the caller passed it, not a copy. It is null for removeInXArray.
    std::shared_ptr<Zorun::Value> value;
};

// Only set changes what the store holds; the other mutations are written to the log and leave the
// documents alone. After set of A and update to B, get still gives A while the log has both
// entries. The reads and set ask the registry about the attachment first, whereas the other
// mutations go to the log as they come.
class TestingMutatingStore final : public Zorun::AttachmentMutating {
public:
    explicit TestingMutatingStore(Zorun::DefinitionsConst definitions) : definitions_(std::move(definitions)) {}

    // Refers to the live log: a later mutation may move its elements, so don't keep references to
    // them across one.
    const std::vector<TestingMutation>& log() const noexcept { return log_; }

    Zorun::DefinitionsConst definitions() const override { return definitions_; }

    std::shared_ptr<Zorun::ValueSet> keys(const std::shared_ptr<Zorun::Attachment>& attachment) const override {
        // An attachment the registry does not hold ends in the registry's error, while a known one
        // without documents gives an empty set.
        const std::shared_ptr<Zorun::ValueSet> keys = Zorun::ValueSet::make(registered(attachment)->keysType());
        for (const auto& [where, document] : documents_) {
            // The map holds the documents of all attachments together, so each entry is tested for
            // its attachment's id.
            if (where.first == attachment->runtimeId()) {
                keys->add(document.first);
            }
        }
        return keys;
    }

    bool has(const std::shared_ptr<Zorun::Attachment>& attachment,
             const std::shared_ptr<Zorun::ValueKey>& key) const override {
        // A document is found by the attachment's runtime id and the key's instance id alone. The
        // key must not be null.
        return documents_.count({registered(attachment)->runtimeId(), key->instanceId()}) != 0;
    }

    std::shared_ptr<Zorun::ValueOptional> get(const std::shared_ptr<Zorun::Attachment>& attachment,
                                              const std::shared_ptr<Zorun::ValueKey>& key) const override {
        const auto found = documents_.find({registered(attachment)->runtimeId(), key->instanceId()});
        if (found == documents_.end()) {
            // A missing document is an empty optional of the attachment's type, not an error.
            return Zorun::ValueOptional::make(attachment->optionalDocumentType());
        }
        // The entry holds the pair of key and document, so the second of its second is the
        // document.
        return Zorun::ValueOptional::make(attachment->optionalDocumentType(), found->second.second);
    }

    void set(const std::shared_ptr<Zorun::Attachment>& attachment, const std::shared_ptr<Zorun::ValueKey>& key,
             const std::shared_ptr<Zorun::Value>& value) override {
        // The registry check runs while the map key is being built, before an entry is made, so a
        // refused attachment changes neither the documents nor the log. Setting the same key again
        // replaces the document but adds another log entry.
        documents_[{registered(attachment)->runtimeId(), key->instanceId()}] = {key, value};
        log_.push_back({"set", "", {}, value});
    }
    void diff(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
              const std::shared_ptr<Zorun::Value>& value, bool recursive) override {
        // The attachment and the key are not logged, so a test sees only the operation and the
        // value.
        log_.push_back({recursive ? "diff recursive" : "diff", "", {}, value});
    }
    void update(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                const std::shared_ptr<Zorun::Path>& path, const std::shared_ptr<Zorun::Value>& value) override {
        // As in the mutations below, the path must not be null, because record asks it for its
        // text.
        record("update", path, {}, value);
    }
    void unionInSet(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                    const std::shared_ptr<Zorun::Path>& path, const std::shared_ptr<Zorun::Value>& value) override {
        record("unionInSet", path, {}, value);
    }
    void subtractInSet(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                       const std::shared_ptr<Zorun::Path>& path, const std::shared_ptr<Zorun::Value>& value) override {
        record("subtractInSet", path, {}, value);
    }
    void unionInMap(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                    const std::shared_ptr<Zorun::Path>& path, const std::shared_ptr<Zorun::Value>& value) override {
        record("unionInMap", path, {}, value);
    }
    void subtractInMap(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                       const std::shared_ptr<Zorun::Path>& path, const std::shared_ptr<Zorun::Value>& value) override {
        record("subtractInMap", path, {}, value);
    }
    void updateInMap(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                     const std::shared_ptr<Zorun::Path>& path, const std::shared_ptr<Zorun::Value>& value) override {
        record("updateInMap", path, {}, value);
    }
    void insertInXArray(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                        const std::shared_ptr<Zorun::Path>& path, const Zorun::UUId& beforePosition,
                        const Zorun::UUId& newPosition, const std::shared_ptr<Zorun::Value>& value) override {
        // The order of the two positions is what mutation_log shows, so tests depend on it.
        record("insertInXArray", path, {beforePosition, newPosition}, value);
    }
    void updateInXArray(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                        const std::shared_ptr<Zorun::Path>& path, const Zorun::UUId& position,
                        const std::shared_ptr<Zorun::Value>& value) override {
        record("updateInXArray", path, {position}, value);
    }
    void removeInXArray(const std::shared_ptr<Zorun::Attachment>&, const std::shared_ptr<Zorun::ValueKey>&,
                        const std::shared_ptr<Zorun::Path>& path, const Zorun::UUId& position) override {
        // There is no value to log; mutation_log turns the null into None.
        record("removeInXArray", path, {position}, nullptr);
    }

private:
    // The attachment, when the registry holds it; the registry's error otherwise.
    const std::shared_ptr<Zorun::Attachment>& registered(const std::shared_ptr<Zorun::Attachment>& attachment) const {
        // Throws when the id is unknown. Returning the argument lets callers check and use the
        // attachment in one expression; the reference lasts only as long as the caller's own
        // pointer.
        definitions_->checkAttachment(attachment->runtimeId());
        return attachment;
    }

    void record(const char* operation, const std::shared_ptr<Zorun::Path>& path, std::vector<Zorun::UUId> positions,
                const std::shared_ptr<Zorun::Value>& value) {
        // The path is turned into text at once, so the entry does not hold on to the path object.
        log_.push_back({operation, path->representation(), std::move(positions), value});
    }

    const Zorun::DefinitionsConst definitions_;
    // Keyed by attachment runtime id, then key instance id. The key object is stored beside the
    // document because keys() must return keys, which the ids alone do not provide.
    std::map<std::pair<Zorun::UUId, Zorun::UUId>,
             std::pair<std::shared_ptr<Zorun::ValueKey>, std::shared_ptr<Zorun::Value>>>
        documents_;
    // In order of arrival. Nothing clears it, so a test that wants an empty log makes a new store.
    std::vector<TestingMutation> log_;
};

// mutating_store(definitions): a zlzorun.AttachmentMutating over a new store of no
// documents.
PyObject* testingMutatingStore(PyObject*, PyObject* args) {
    Zorun::DefinitionsConst definitions;
    // The converter fills definitions from the Python object; on failure the parser returns 0 with
    // the error pending.
    if (!PyArg_ParseTuple(args, "O&", P_Zorun::definitionsConstArgument, &definitions)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The Python object shares ownership of the store, and mutation_log later gets the same
        // store back from it.
        return P_Zorun_AttachmentMutating_new(std::make_shared<TestingMutatingStore>(definitions));
    });
}

// mutation_log(store): the list of (operation, path text, positions, value) of every
// mutation that reached the store, the value as a native or wrapped object (None when
// there is none).
PyObject* testingMutationLog(PyObject*, PyObject* store) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Refuses both a zero and a negative answer of the check, so the held store is asked for
        // only when the object is of the right class.
        if (P_Zorun_AttachmentMutating_check(store) <= 0) {
            throw std::invalid_argument("a mutating store is needed");
        }
        // An AttachmentMutating object can hold another kind of store, and only this one has a log
        // to read.
        const auto testingStore = std::dynamic_pointer_cast<TestingMutatingStore>(P_Zorun_AttachmentMutating_held(store));
        if (!testingStore) {
            throw std::invalid_argument("not a store of mutating_store()");
        }
        P_Zorun::PyRef list(PyList_New(0));
        for (const TestingMutation& mutation : testingStore->log()) {
            std::vector<std::string> positions;
            for (const Zorun::UUId& position : mutation.positions) {
                positions.push_back(position.representation());
            }
            // Either branch gives a new reference, so the PyRef can release it in both cases.
            P_Zorun::PyRef value(mutation.value ? P_Zorun::encodeOrWrapValue(mutation.value) : Py_NewRef(Py_None));
            // N hands the list of positions over to the tuple, while O takes a reference of its
            // own and leaves the PyRef's in place. If the value could not be converted, no tuple
            // is built and its error stays pending.
            P_Zorun::PyRef entry(value ? Py_BuildValue("(ssNO)", mutation.operation.c_str(), mutation.path.c_str(),
                                                       P_Zorun::encodeStrings(positions), value.get())
                                       : nullptr);
            // The list takes its own reference to the entry, and the PyRef drops the other one. On
            // failure the partly filled list is released and null is returned.
            if (!entry || PyList_Append(list.get(), entry.get()) != 0) {
                return nullptr;
            }
        }
        return list.release();
    });
}

// The functions of the pool: echo(text) -> text, constant() -> 7, nothing() -> void and
// Put(text) -> void, which stores the text under a new key of the attachments named
// "label" of the state's registry.
template <typename Base, typename Interface, typename Body>
class TestingFunction final : public Base {
public:
    TestingFunction(std::shared_ptr<Zorun::FunctionPrototype> prototype, std::string documentation, Body body)
        : Base(std::move(prototype), std::move(documentation)), body_(std::move(body)) {}

    // Interface must be the state type that Base passes, or this would override nothing and not
    // compile.
    std::shared_ptr<Zorun::Value> implementation(const std::shared_ptr<Interface>& state,
                                                 const std::vector<std::shared_ptr<Zorun::Value>>& arguments) override {
        return body_(state, arguments);
    }

private:
    // Held by value, so the body lives as long as the function in the pool.
    Body body_;
};

// Callers name Base and Interface and let Body be deduced, since a lambda's type cannot be written
// out. The result is the common base pointer, so getting and mutating functions go into the same
// pool.
template <typename Base, typename Interface, typename Body>
std::shared_ptr<Zorun::AttachmentFunction> testingFunction(std::string name, Zorun::FunctionPrototype::Parameters parameters,
                                                           std::shared_ptr<Zorun::Type> returnType,
                                                           std::string documentation, Body body) {
    return std::make_shared<TestingFunction<Base, Interface, Body>>(
        Zorun::FunctionPrototype::make(std::move(name), std::move(parameters), std::move(returnType)),
        std::move(documentation), std::move(body));
}

// function_pool(filled): a pool named "Testing", empty or with the four functions.
PyObject* testingFunctionPool(PyObject*, PyObject* args) {
    int filled = 0;
    // The p format takes any object and tests its truth, so an empty list asks for an empty pool.
    // It writes an int, which is why filled is not a bool.
    if (!PyArg_ParseTuple(args, "p", &filled)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        using Getting = Zorun::AttachmentGettingFunction;
        using Mutating = Zorun::AttachmentMutatingFunction;
        using Arguments = std::vector<std::shared_ptr<Zorun::Value>>;
        // The id is fixed, so pools from separate calls are distinct objects with the same
        // identity.
        auto pool = Zorun::AttachmentFunctionPool::make(Zorun::UUId("0b6b5a3e-54f1-4a43-8d3a-0f0a8d1f9e21"), "Testing",
                                                        "Functions of the tests.");
        if (filled != 0) {
            const std::shared_ptr<Zorun::Type> text = Zorun::TypeString::instance();
            // Gives back the argument pointer itself. at() throws on a missing argument instead of
            // reading past the end.
            pool->add(testingFunction<Getting, Zorun::AttachmentGetting>(
                "echo", {{"text", text}}, text, "Say it back.",
                [](const std::shared_ptr<Zorun::AttachmentGetting>&, const Arguments& arguments) { return arguments.at(0); }));
            // The declared return type and the value made must stay in step, here both UInt64.
            pool->add(testingFunction<Getting, Zorun::AttachmentGetting>(
                "constant", {}, Zorun::TypeUInt64::instance(), "",
                [](const std::shared_ptr<Zorun::AttachmentGetting>&, const Arguments&) -> std::shared_ptr<Zorun::Value> {
                    return Zorun::ValueUInt64::make(7);
                }));
            pool->add(testingFunction<Getting, Zorun::AttachmentGetting>(
                "nothing", {}, Zorun::TypeVoid::instance(), "",
                [](const std::shared_ptr<Zorun::AttachmentGetting>&, const Arguments&) -> std::shared_ptr<Zorun::Value> {
                    // A void function answers with a void value, not with a null pointer.
                    return Zorun::ValueVoid::make();
                }));
            // The only function of the pool that needs a mutating state.
            pool->add(testingFunction<Mutating, Zorun::AttachmentMutating>(
                "Put", {{"text", text}}, Zorun::TypeVoid::instance(), "Store the text.",
                [](const std::shared_ptr<Zorun::AttachmentMutating>& state,
                   const Arguments& arguments) -> std::shared_ptr<Zorun::Value> {
                    for (const auto& attachment : state->definitions()->attachments()) {
                        // Compares the bare name without its namespace. With two attachments
                        // called label in different namespaces, one call stores the text in both
                        // and logs two sets; with none, it stores nothing and still returns void.
                        if (attachment->typeName().name() == "label") {
                            // Each call makes its own key, so Put("a") followed by Put("b") leaves
                            // two documents instead of replacing the first.
                            state->set(attachment, attachment->createKey(), arguments.at(0));
                        }
                    }
                    return Zorun::ValueVoid::make();
                }));
        }
        return P_Zorun_AttachmentFunctionPool_new(std::move(pool));
    });
}

// The signature line followed by -- is the form CPython reads into __text_signature__.
// mutation_log uses METH_O and so gets the store itself, not a tuple of arguments.
PyMethodDef attachmentFunctions[] = {
    {"mutating_store", testingMutatingStore, METH_VARARGS,
     "mutating_store(definitions)\n--\n\nA zlzorun.AttachmentMutating over a store in memory."},
    {"mutation_log", testingMutationLog, METH_O,
     "mutation_log(store)\n--\n\nThe (operation, path, positions, value) of each mutation of the store."},
    {"function_pool", testingFunctionPool, METH_VARARGS,
     "function_pool(filled)\n--\n\nThe pool Testing, empty or with echo, constant, nothing and Put."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int addTestingAttachmentClasses(PyObject* module, PyObject* zlzorun) {
    // Both classes are adopted before the functions are added, because those functions make and
    // check objects of them. The chain stops at the first failure, and its truth value becomes the
    // 1 or 0 that the module's init tests.
    return P_Zorun_AttachmentMutating_adopt(zlzorun) && P_Zorun_AttachmentFunctionPool_adopt(zlzorun) &&
           PyModule_AddFunctions(module, attachmentFunctions) == 0;
}

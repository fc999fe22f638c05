#include "python/runtime/P_ZorunDeepStructures.h"

#include "python/runtime/P_ZorunNativeNumbers.h"
#include "python/runtime/P_Zorun_PyRef.h"

#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueNumberArena.h"
#include "core/values/Zorun_ValueNumberRuns.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueStructureArena.h"
#include "core/values/Zorun_ValueVectorStoreGeneric.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace P_ZorunDeepStructures {

namespace {

using P_ZorunDecoding::Path;
using P_ZorunDecoding::PathStep;
using Zorun::TypeCode;

// The step the plain reading gives a level of a nested kind.
const char* const DeepStructuresRecursion = " while decoding a Python object";

// What the reading of one list knows of a field of the element type.
struct DeepField {
    const std::string* name = nullptr;
    std::shared_ptr<Zorun::Type> type;
    TypeCode code = TypeCode::Void;
    // For a vector of numbers, its type and the numbers' code.
    std::shared_ptr<Zorun::TypeVector> numbersType;
    TypeCode numberCode = TypeCode::Void;
};

// Reads the elements of one list.
class DeepStructureList {
public:
    DeepStructureList(Path& path, const std::shared_ptr<Zorun::TypeVector>& type,
                      const P_ZorunDecoding::ElementDecoder& decodeElement)
        : path_(path),
          elementType_(type->elementType()),
          structureType_(P_ZorunDecoding::typeAs<Zorun::TypeStructure>(elementType_)),
          decodeElement_(decodeElement),
          structures_(structureType_) {
        for (const std::shared_ptr<Zorun::TypeStructureField>& field : structureType_->fields()) {
            DeepField known{&field->name(), field->type(), field->type()->typeCode(), nullptr, TypeCode::Void};
            if (known.code == TypeCode::Vector) {
                known.numbersType = P_ZorunDecoding::typeAs<Zorun::TypeVector>(known.type);
                const TypeCode numberCode = known.numbersType->elementType()->typeCode();
                if (Zorun::TypeHelper::isNumeric(numberCode)) {
                    known.numberCode = numberCode;
                }
            }
            fields_.push_back(std::move(known));
        }
    }

    // The element at the index of the list.
    std::shared_ptr<Zorun::Value> element(PyObject* item, std::uint64_t index) {
        std::array<PyObject*, Zorun::ValueStructureArena::MaximumFields> values{};
        if (!matchesFields(item, values)) {
            const PathStep indexAt(path_, P_ZorunDecoding::indexStep(index));
            return decodeElement_(path_, item, elementType_);
        }
        // The plain reading takes the values from a list of the items, made first.
        std::array<P_Zorun::PyRef, Zorun::ValueStructureArena::MaximumFields> held;
        for (std::size_t field = 0; field < fields_.size(); ++field) {
            held[field] = P_Zorun::PyRef::borrowed(values[field]);
        }
        const P_ZorunDecoding::RecursionLevel level(DeepStructuresRecursion);
        return structures_.make([&](Zorun::ValueStructureArena::Filling& filling) {
            for (std::size_t field = 0; field < fields_.size(); ++field) {
                addField(filling, fields_[field], held[field].get(), index);
            }
        });
    }

private:
    // Whether the item is an exact dict of exactly the fields in field order, its values
    // then given in that order. Runs no Python code.
    bool matchesFields(PyObject* item, std::array<PyObject*, Zorun::ValueStructureArena::MaximumFields>& values) const {
        if (!PyDict_CheckExact(item) || static_cast<std::size_t>(PyDict_GET_SIZE(item)) != fields_.size()) {
            return false;
        }
        Py_ssize_t position = 0;
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        std::size_t field = 0;
        while (PyDict_Next(item, &position, &key, &value)) {
            if (!PyUnicode_CheckExact(key)) {
                return false;
            }
            Py_ssize_t size = 0;
            const char* const text = PyUnicode_AsUTF8AndSize(key, &size);
            if (text == nullptr) {
                PyErr_Clear();
                return false;
            }
            const std::string& name = *fields_[field].name;
            if (static_cast<std::size_t>(size) != name.size() || std::memcmp(text, name.data(), name.size()) != 0) {
                return false;
            }
            values[field++] = value;
        }
        return field == fields_.size();
    }

    void addField(Zorun::ValueStructureArena::Filling& filling, const DeepField& field, PyObject* value,
                  std::uint64_t index) {
        if (addNative(filling, field, value)) {
            return;
        }
        if (field.numberCode != TypeCode::Void && PyList_CheckExact(value)) {
            if (std::shared_ptr<Zorun::ValueVector> numbers = numberList(field, value)) {
                filling.addValue(std::move(numbers));
                return;
            }
        }
        // The steps of the plain reading at the field.
        const PathStep indexAt(path_, P_ZorunDecoding::indexStep(index));
        const PathStep structureAt(path_, structureStep());
        const PathStep fieldAt(path_, *field.name);
        filling.addValue(decodeElement_(path_, value, field.type));
    }

    // Adds the value of a native object of the field's kind; false for any other.
    static bool addNative(Zorun::ValueStructureArena::Filling& filling, const DeepField& field, PyObject* value) {
        bool added = false;
        const bool numeric = Zorun::withNumericCode(field.code, [&]<TypeCode Code>() {
            if (const std::optional<Zorun::NumberOf<Code>> number = P_ZorunDecoder::nativeNumber<Code>(value)) {
                filling.addNumber<Code>(*number);
                added = true;
            }
        });
        if (numeric) {
            return added;
        }
        if (field.code == TypeCode::Bool) {
            if (value == Py_True || value == Py_False) {
                filling.addValue(value == Py_True ? Zorun::ValueBool::trueValue() : Zorun::ValueBool::falseValue());
                return true;
            }
            return false;
        }
        if (field.code == TypeCode::String && PyUnicode_CheckExact(value)) {
            Py_ssize_t size = 0;
            const char* const text = PyUnicode_AsUTF8AndSize(value, &size);
            if (text == nullptr) {
                PyErr_Clear();
                return false;
            }
            const std::string_view view(text, static_cast<std::size_t>(size));
            if (view.find('\0') != std::string_view::npos) {
                return false;
            }
            filling.addString(view);
            return true;
        }
        return false;
    }

    // The vector of numbers of an exact list whose items are all native numbers of the
    // kind, held in runs of the list's number arena as the binary decoder holds them;
    // null when an item is not.
    std::shared_ptr<Zorun::ValueVector> numberList(const DeepField& field, PyObject* list) {
        const P_ZorunDecoding::RecursionLevel level(DeepStructuresRecursion);
        const auto count = static_cast<std::size_t>(PyList_GET_SIZE(list));
        std::optional<Zorun::ValueNumberRuns> numbers;
        // No Python code runs while the items are read, so the list stays as it is.
        Zorun::withNumericCode(field.numberCode, [&]<TypeCode Code>() {
            for (std::size_t item = 0; item < count; ++item) {
                if (!P_ZorunDecoder::nativeNumber<Code>(PyList_GET_ITEM(list, item))) {
                    return;
                }
            }
            std::size_t next = 0;
            numbers = Zorun::ValueNumberRuns::read<Code>(numberArena_, count, [&] {
                return *P_ZorunDecoder::nativeNumber<Code>(PyList_GET_ITEM(list, next++));
            });
        });
        if (!numbers) {
            return nullptr;
        }
        return Zorun::ValueVector::makeOfNumbers(field.numbersType, std::move(*numbers));
    }

    const std::string& structureStep() {
        if (!structureStep_) {
            structureStep_ = "struct('" + structureType_->representation() + "')";
        }
        return *structureStep_;
    }

    Path& path_;
    const std::shared_ptr<Zorun::Type> elementType_;
    const std::shared_ptr<Zorun::TypeStructure> structureType_;
    const P_ZorunDecoding::ElementDecoder& decodeElement_;
    std::vector<DeepField> fields_;
    Zorun::ValueStructureArena structures_;
    Zorun::ValueNumberArena numberArena_;
    std::optional<std::string> structureStep_;
};

}  // namespace

bool takes(const Zorun::TypeVector& type) noexcept {
    const std::shared_ptr<Zorun::Type>& element = type.elementType();
    return element->typeCode() == TypeCode::Structure &&
           P_ZorunDecoding::typeAs<Zorun::TypeStructure>(element)->fields().size() <=
               Zorun::ValueStructureArena::MaximumFields;
}

std::shared_ptr<Zorun::ValueVector> readStructureList(Path& path, PyObject* list,
                                                      const std::shared_ptr<Zorun::TypeVector>& type,
                                                      const P_ZorunDecoding::ElementDecoder& decodeElement) {
    const PathStep step(path, "vector");
    const auto length = static_cast<std::uint64_t>(PyList_GET_SIZE(list));
    std::shared_ptr<Zorun::ValueVector> vector = Zorun::ValueVector::make(type, false, nullptr);
    std::vector<std::shared_ptr<Zorun::Value>> elements;
    elements.reserve(length);
    DeepStructureList reading(path, type, decodeElement);
    for (std::uint64_t index = 0; index < length; ++index) {
        // As PySequence_GetItem gives it, the list may have shrunk under the code that
        // an earlier element ran.
        const P_Zorun::PyRef item = index < static_cast<std::uint64_t>(PyList_GET_SIZE(list))
                                        ? P_Zorun::PyRef::borrowed(PyList_GET_ITEM(list, index))
                                        : P_ZorunDecoding::sequenceItem(list, index);
        elements.push_back(reading.element(item.get(), index));
    }
    auto& store = dynamic_cast<Zorun::ValueVectorStoreGeneric&>(*vector->store());
    store.appendAll(std::move(elements));
    return vector;
}

}  // namespace P_ZorunDeepStructures

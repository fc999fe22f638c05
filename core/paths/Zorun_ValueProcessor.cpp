/*
 * Replays document-edit opcodes onto a document pointer that the caller owns. The loop hands each
 * opcode to the enabled or the disabled step, which picks the concrete class from the type code,
 * resolves the path to a portion of the document, checks that portion's kind and changes it in
 * place. Values assigned to the document, to a path or to an xarray position are copied first, so
 * later edits cannot reach back into the opcode. The component text travels down to the kind
 * checks, which lets another replayer reuse the same steps under its own name.
 */
#include "core/paths/Zorun_ValueProcessor.h"

#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_ValueOpcodes.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueXArray.h"

namespace Zorun {

namespace {
const std::string ValueProcessorComponent = "Zorun.ValueProcessor";

// The type code is compared before the cast because static_pointer_cast verifies nothing at run
// time. The value is dereferenced at once, so it must not be null.
template <typename Concrete>
std::shared_ptr<Concrete> checkProcessedKind(const std::string& component, const std::string& context,
                                             const std::shared_ptr<Value>& value, TypeCode code,
                                             const std::string& kind) {
    if (value->typeCode() != code) {
        throw TypeErrors::expectedKind(component, context, value->type(), kind);
    }
    return std::static_pointer_cast<Concrete>(value);
}

// The cast is unchecked: call it only after opcode.type() has been matched to Opcode, as the cases
// of the switch do.
template <typename Opcode>
const Opcode& opcodeAs(const ValueOpcode& opcode) noexcept {
    return static_cast<const Opcode&>(opcode);
}

// The portion of the document at the path of an opcode of the class.
template <typename Opcode>
std::shared_ptr<Value> processedTarget(const ValueOpcode& opcode, const std::shared_ptr<Value>& document) {
    return opcodeAs<Opcode>(opcode).path()->at(document);
}

}  // namespace

void ValueProcessor::process(bool ignoreErrors, bool enabled, const ValueOpcodes& opcodes,
                             std::shared_ptr<Value>& document) {
    for (const auto& opcode : opcodes) {
        // The guard sits inside the loop, so a dropped error costs one opcode and not the rest of
        // the list. The steps' bool results are ignored here, so a skipped opcode looks the same
        // as an applied one.
        try {
            if (enabled) {
                applyEnabled(ValueProcessorComponent, *opcode, document);
            } else {
                applyDisabled(ValueProcessorComponent, *opcode, document);
            }
        } catch (...) {
            if (!ignoreErrors) {
                throw;
            }
        }
    }
}

bool ValueProcessor::applyEnabled(const std::string& component, const ValueOpcode& opcode,
                                  std::shared_ptr<Value>& document) {
    // Handled ahead of the null test below because this is the one opcode that can give a missing
    // document a value.
    if (opcode.type() == ValueOpcodeType::DocumentSet) {
        document = Value::copy(opcodeAs<ValueOpcodeDocumentSet>(opcode).value());
        return true;
    }
    const auto code = static_cast<std::uint32_t>(opcode.type());
    // A path needs a document to start from. With a null document, the list DocumentUpdate,
    // DocumentSet, DocumentUpdate skips its first opcode, creates the document with the second and
    // applies the third.
    if (!document || code > static_cast<std::uint32_t>(ValueOpcodeType::XArrayRemove)) {
        return false;
    }
    switch (opcode.type()) {
    case ValueOpcodeType::DocumentUpdate: {
        const auto& update = opcodeAs<ValueOpcodeDocumentUpdate>(opcode);
        update.path()->set(document, Value::copy(update.value()));
        break;
    }
    // The checked pointer shares the portion held by the document, so calling a mutating method on
    // it is the whole edit and nothing is stored back.
    case ValueOpcodeType::SetUnion:
        checkSet(component, processedTarget<ValueOpcodeSetUnion>(opcode, document))
            ->unionUpdate(opcodeAs<ValueOpcodeSetUnion>(opcode).value());
        break;
    case ValueOpcodeType::SetSubtract:
        checkSet(component, processedTarget<ValueOpcodeSetSubtract>(opcode, document))
            ->differenceUpdate(opcodeAs<ValueOpcodeSetSubtract>(opcode).value());
        break;
    // The map is copied before its entries are merged, as in MapUpdate below, since those entries
    // stay in the document. MapSubtract only looks up keys to remove and passes its set as it is.
    case ValueOpcodeType::MapUnion:
        checkMap(component, processedTarget<ValueOpcodeMapUnion>(opcode, document))
            ->update(opcodeAs<ValueOpcodeMapUnion>(opcode).value()->copy());
        break;
    case ValueOpcodeType::MapSubtract:
        checkMap(component, processedTarget<ValueOpcodeMapSubtract>(opcode, document))
            ->discardKeys(opcodeAs<ValueOpcodeMapSubtract>(opcode).value());
        break;
    case ValueOpcodeType::MapUpdate:
        checkMap(component, processedTarget<ValueOpcodeMapUpdate>(opcode, document))
            ->updateKeys(opcodeAs<ValueOpcodeMapUpdate>(opcode).value()->copy());
        break;
    case ValueOpcodeType::XArrayInsert: {
        const auto& insert = opcodeAs<ValueOpcodeXArrayInsert>(opcode);
        checkXArray(component, insert.path()->at(document))->insertPosition(insert.beforePosition(), insert.position());
        break;
    }
    case ValueOpcodeType::XArrayUpdate: {
        const auto& update = opcodeAs<ValueOpcodeXArrayUpdate>(opcode);
        const auto xarray = checkXArray(component, update.path()->at(document));
        // A position disabled by applyDisabled stays closed to later updates: the value is neither
        // copied nor stored, and false reports the skip.
        if (xarray->isDisabled(update.position())) {
            return false;
        }
        xarray->set(update.position(), Value::copy(update.value()));
        break;
    }
    case ValueOpcodeType::XArrayRemove: {
        const auto& remove = opcodeAs<ValueOpcodeXArrayRemove>(opcode);
        checkXArray(component, remove.path()->at(document))->remove(remove.position());
        break;
    }
    // DocumentSet has already returned above, so no case for it is needed here.
    default:
        return false;
    }
    return true;
}

bool ValueProcessor::applyDisabled(const std::string& component, const ValueOpcode& opcode,
                                   std::shared_ptr<Value>& document) {
    // Insertions are kept even from a disabled commit, so that later opcodes can still refer to
    // the position they create.
    if (opcode.type() != ValueOpcodeType::XArrayInsert || !document) {
        return false;
    }
    const auto& insert = opcodeAs<ValueOpcodeXArrayInsert>(opcode);
    const auto xarray = checkXArray(component, insert.path()->at(document));
    xarray->insertPosition(insert.beforePosition(), insert.position());
    // The position has to exist before it can be disabled. If the insertion raises, this line is
    // not reached.
    xarray->disablePosition(insert.position());
    return true;
}

std::shared_ptr<ValueSet> ValueProcessor::checkSet(const std::shared_ptr<Value>& value) {
    return checkSet(ValueProcessorComponent, value);
}

std::shared_ptr<ValueMap> ValueProcessor::checkMap(const std::shared_ptr<Value>& value) {
    return checkMap(ValueProcessorComponent, value);
}

std::shared_ptr<ValueXArray> ValueProcessor::checkXArray(const std::shared_ptr<Value>& value) {
    return checkXArray(ValueProcessorComponent, value);
}

// The second argument is the context that appears in brackets in the error text, so it has to stay
// in step with the method's name.
std::shared_ptr<ValueSet> ValueProcessor::checkSet(const std::string& component, const std::shared_ptr<Value>& value) {
    return checkProcessedKind<ValueSet>(component, "checkSet", value, TypeCode::Set, Keywords::Set);
}

std::shared_ptr<ValueMap> ValueProcessor::checkMap(const std::string& component, const std::shared_ptr<Value>& value) {
    return checkProcessedKind<ValueMap>(component, "checkMap", value, TypeCode::Map, Keywords::Map);
}

std::shared_ptr<ValueXArray> ValueProcessor::checkXArray(const std::string& component,
                                                         const std::shared_ptr<Value>& value) {
    return checkProcessedKind<ValueXArray>(component, "checkXArray", value, TypeCode::XArray, Keywords::XArray);
}

}  // namespace Zorun

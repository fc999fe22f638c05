#pragma once

#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMLiteral.h"
#include "zlm/model/Zorun_ZLMType.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/parser/Zorun_ZLMPDefinitionsInspector.h"

#include <memory>
#include <vector>

namespace Zorun::ZLMP {

// Turns a checked node model into ZLM definitions. Every item gets the nil runtime id.
// It relies on the type-resolution check having filled every resolution slot, and
// throws a Zorun::Error for the states that the checks exclude.
class Converter {
public:
    // New ZLM definitions of the model, kinds and items in the model's order. Throws
    // ZLMConverterErrors typeNameNotResolved (an empty slot, or a name that no longer
    // resolves), unsupportedType (a type node of no known class, or a vec or mat size
    // below 0) and the ZLMErrors of an unknown vec or mat element name.
    static std::shared_ptr<ZLMDefinitions> convert(const std::shared_ptr<Definitions>& definitions);

    // The reference a resolved type name denotes: the shared keyword references, or a
    // new reference of the definition's domain.
    static std::shared_ptr<ZLMTypeReference> convertTypeName(const DefinitionsInspector& inspector,
                                                             const TypeName& typeName);
    // The ZLM type of a type node.
    static std::shared_ptr<ZLMType> convertType(const DefinitionsInspector& inspector,
                                                const std::shared_ptr<Node>& type);
    // The ZLM literal of a literal node; no literal gives the literal of domain none.
    static std::shared_ptr<ZLMLiteral> convertLiteral(const std::shared_ptr<Literal>& literal);

    static std::vector<std::shared_ptr<ZLMStructure>> convertStructures(const DefinitionsInspector& inspector);
    static std::vector<std::shared_ptr<ZLMFunctionPool>> convertFunctionPools(const DefinitionsInspector& inspector);
    static std::vector<std::shared_ptr<ZLMAttachmentFunctionPool>> convertAttachmentFunctionPools(
        const DefinitionsInspector& inspector);
};

}  // namespace Zorun::ZLMP

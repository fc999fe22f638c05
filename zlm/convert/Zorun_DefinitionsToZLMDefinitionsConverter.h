#pragma once

#include <memory>

namespace Zorun {

class Attachment;
class AttachmentFunctionPool;
class Definitions;
class FunctionPool;
class FunctionPrototype;
class ServiceRemote;
class ServiceRemoteAttachmentFunctionPool;
class ServiceRemoteFunctionPool;
class Type;
class Value;
class ValueMap;
class ValueMat;
class ValueVector;
class ZLMAttachmentFunctionPool;
class ZLMDefinitions;
class ZLMFunctionPool;
class ZLMFunctionPrototype;
class ZLMLiteral;
class ZLMType;
class ZLMTypeReference;
struct ServiceDescription;

// Turns run-time definitions (a registry, a pool with the types its prototypes use, a
// service description) into new ZLM definitions: types become type expressions,
// default values literals. Stateless; every entry returns new definitions. Its own
// errors are ZLMConverterErrors of component "Zorun.DefinitionsToZLMDefinitionsConverter".
class DefinitionsToZLMDefinitionsConverter {
public:
    // The concepts, clubs, enumerations, structures and attachments of the registry, in
    // its listing orders; no pool.
    static std::shared_ptr<ZLMDefinitions> fromDefinitions(const std::shared_ptr<Definitions>& definitions);
    // The types the pool's prototypes use (with what they refer to), no attachment, and
    // the pool. Lets the collector's TypeErrors code 85 through for a type the
    // definitions lack.
    static std::shared_ptr<ZLMDefinitions> fromFunctionPool(const std::shared_ptr<FunctionPool>& functionPool,
                                                            const std::shared_ptr<Definitions>& definitions);
    static std::shared_ptr<ZLMDefinitions> fromAttachmentFunctionPool(
        const std::shared_ptr<AttachmentFunctionPool>& attachmentFunctionPool,
        const std::shared_ptr<Definitions>& definitions);
    // Everything of the description's definitions, then its pools in order.
    static std::shared_ptr<ZLMDefinitions> fromServiceDescription(
        const std::shared_ptr<ServiceDescription>& serviceDescription);
    // Everything of the definitions the service sent, then its pools and their
    // functions in the order it described them. Sends nothing; works after close too.
    static std::shared_ptr<ZLMDefinitions> fromServiceRemote(const std::shared_ptr<ServiceRemote>& serviceRemote);

    // The type expression of a run-time type: shared keyword references for the
    // primitives, any and any_concept, references for named types. Code 0 for a type
    // code above 32, or a key whose element converts to no reference.
    static std::shared_ptr<ZLMType> convertType(const std::shared_ptr<Type>& type);
    // The key type of an attachment: a concept, a club or any_concept; code 1 otherwise.
    static std::shared_ptr<ZLMTypeReference> convertKeyType(const std::shared_ptr<Type>& type);
    // The literal of a default value (null allowed): the none literal for no value and
    // for the kinds without literal form, a value literal for scalars, a list literal
    // for containers. Raises nothing.
    static std::shared_ptr<ZLMLiteral> convertValue(const std::shared_ptr<Value>& value);

private:
    static void convertDefinitions(const Definitions& definitions, ZLMDefinitions& zlmDefinitions);
    // The registry's part that the prototypes use, converted.
    template <typename Functions, typename Collect>
    static std::shared_ptr<ZLMDefinitions> fromPrototypesOf(const Functions& functions,
                                                            const std::shared_ptr<Definitions>& definitions,
                                                            const Collect& collect);
    static std::shared_ptr<ZLMFunctionPrototype> convertPrototype(const std::shared_ptr<FunctionPrototype>& prototype);
    // The definitions, then each pool of the two lists, converted.
    template <typename FunctionPools, typename AttachmentFunctionPools>
    static std::shared_ptr<ZLMDefinitions> fromService(const std::shared_ptr<Definitions>& definitions,
                                                       const FunctionPools& functionPools,
                                                       const AttachmentFunctionPools& attachmentFunctionPools);
    static std::shared_ptr<ZLMFunctionPool> convertFunctionPool(const std::shared_ptr<FunctionPool>& pool);
    static std::shared_ptr<ZLMFunctionPool> convertFunctionPool(const std::shared_ptr<ServiceRemoteFunctionPool>& pool);
    static std::shared_ptr<ZLMAttachmentFunctionPool> convertAttachmentFunctionPool(
        const std::shared_ptr<AttachmentFunctionPool>& pool);
    static std::shared_ptr<ZLMAttachmentFunctionPool> convertAttachmentFunctionPool(
        const std::shared_ptr<ServiceRemoteAttachmentFunctionPool>& pool);
    static std::shared_ptr<ZLMLiteral> convertValueMat(const std::shared_ptr<ValueMat>& mat);
    static std::shared_ptr<ZLMLiteral> convertValueMap(const std::shared_ptr<ValueMap>& map);
    static std::shared_ptr<ZLMLiteral> convertValueVector(const std::shared_ptr<ValueVector>& vector);
};

}  // namespace Zorun

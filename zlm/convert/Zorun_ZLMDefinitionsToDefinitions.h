#pragma once

#include "core/foundation/Zorun_ZLMLiteralDomain.h"
#include "core/types/Zorun_TypeName.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Zorun {

class Definitions;
class Type;
class TypeEnumeration;
class TypeMap;
class TypeTuple;
class Value;
class ZLMDefinitions;
class ZLMLiteral;
class ZLMLiteralList;
class ZLMLiteralValue;
class ZLMType;
class ZLMTypeReference;

// Turns ZLM definitions into a new run-time registry: concepts, clubs with their
// memberships, enumerations, structures with default values, and attachments (function
// pools are not converted, runtime ids are not read). An object lives for one
// conversion and holds the table of the types made so far.
class ZLMDefinitionsToDefinitions {
public:
    // A new registry of the definitions. Throws std::out_of_range ("map::at") for a
    // concept parent the definitions lack; TypeErrors code 90 "Unknown type name id
    // <name> [registeredType]." for a name not converted yet; the errors of the
    // registry, the descriptors, the type makers, convertType and convertDefaultValue.
    // Every error is component "Zorun.ZLMDefinitionsToDefinitions" where raised here.
    static std::shared_ptr<Definitions> convert(const std::shared_ptr<ZLMDefinitions>& definitions);

    // The value of the literal for the run-time type, or null for a literal of domain
    // none (no declared default). Throws ZLMConverterErrors codes 10 to 13 for a
    // literal of the wrong shape or domain, NumberParserErrors for a number text,
    // UUIdErrors code 1, TypeErrors code 33 for an unknown case, PanicErrors code 0
    // for any literal but none on key, concept, club or any_concept, and
    // ContainerErrors code 0 for a none member inside a container (tuple included).
    static std::shared_ptr<Value> convertDefaultValue(const std::shared_ptr<Type>& type,
                                                      const std::shared_ptr<ZLMLiteral>& literal);

private:
    explicit ZLMDefinitionsToDefinitions(const std::shared_ptr<ZLMDefinitions>& definitions);

    void convertConcepts();
    void convertClubs();
    void convertEnumerations();
    void convertStructures();
    void convertAttachments();
    // Records a new type under its name unless the name is recorded already.
    void record(const TypeName& typeName, const std::shared_ptr<Type>& type);

    // The type recorded under the name; TypeErrors code 90 when there is none.
    std::shared_ptr<Type> registeredType(const TypeName& typeName) const;
    // any and any_concept by their singletons, every other domain from the table;
    // ZLMConverterErrors code 1 for a domain above 6.
    std::shared_ptr<Type> convertTypeReference(const std::shared_ptr<ZLMTypeReference>& reference) const;
    // The run-time type of the expression, parts first; ZLMConverterErrors code 0 for
    // an expression of an unknown class.
    std::shared_ptr<Type> convertType(const std::shared_ptr<ZLMType>& type) const;

    static std::shared_ptr<Value> convertDefaultValueMap(const std::shared_ptr<TypeMap>& type,
                                                         const std::shared_ptr<ZLMLiteral>& literal);
    static std::shared_ptr<Value> convertDefaultValueTuple(const std::shared_ptr<TypeTuple>& type,
                                                           const std::shared_ptr<ZLMLiteral>& literal);
    static std::shared_ptr<Value> convertDefaultValueEnumeration(const std::shared_ptr<TypeEnumeration>& type,
                                                                 const std::shared_ptr<ZLMLiteral>& literal);
    // The literal as a value literal of the expected domain (or none).
    static std::shared_ptr<ZLMLiteralValue> checkLiteralValue(const std::string& context,
                                                              const std::shared_ptr<ZLMLiteral>& literal,
                                                              ZLMLiteralDomain expected);
    static std::shared_ptr<ZLMLiteralList> checkLiteralList(const std::string& context,
                                                            const std::shared_ptr<ZLMLiteral>& literal);
    static void checkLiteralListLength(const std::string& context, const ZLMLiteralList& list, std::uint64_t expected);

    const std::shared_ptr<ZLMDefinitions> zlmDefinitions_;
    const std::shared_ptr<Definitions> definitions_;
    std::map<TypeName, std::shared_ptr<Type>> registeredTypes_;
};

}  // namespace Zorun

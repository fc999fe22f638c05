/*
 * Builds a run-time registry from ZLM definitions in one pass. Each conversion uses its own
 * converter object, whose table maps type names to the types made so far; it starts with the
 * parameterless types and grows as concepts, clubs, enumerations and structures are created. Type
 * expressions are converted recursively and the names in them are looked up in that table, so a
 * definition must be recorded before another one refers to it. Field defaults take a separate
 * recursive path that needs no converter: the run-time type decides which literal shape is
 * demanded, and containers convert their members through the same function. Errors leave as
 * exceptions, so a caller gets the finished registry or none.
 */
#include "zlm/convert/Zorun_ZLMDefinitionsToDefinitions.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_NumberParser.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"
#include "zlm/model/Zorun_ZLMConceptDependencies.h"
#include "zlm/model/Zorun_ZLMConverterErrors.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMErrors.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMStructureDependencies.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

#include <array>

namespace Zorun {

namespace {

const std::string ZLMToDefinitionsComponent = "Zorun.ZLMDefinitionsToDefinitions";
// Used for the missing tuple element alone, so that this error carries the component of the tuple
// value and not that of the converter.
const std::string ZLMToDefinitionsTupleComponent = "Zorun.ValueTuple";

// The context of the default-value errors of each type code.
const std::string& zlmDefaultValueContext(TypeCode code) {
    // The position in this array is the numeric value of the type code, so the order must follow
    // the enumeration exactly; a code inserted there needs an entry at the same place here. Codes
    // without a context of their own hold the plain "convertDefaultValue".
    static const std::array<std::string, 33> contexts{
        "convertDefaultValue",          "convertDefaultValueBool",     "convertDefaultValueUInt8",
        "convertDefaultValueUInt16",    "convertDefaultValueUInt32",   "convertDefaultValueUInt64",
        "convertDefaultValueInt8",      "convertDefaultValueInt16",    "convertDefaultValueInt32",
        "convertDefaultValueInt64",     "convertDefaultValueFloat",    "convertDefaultValueDouble",
        "convertDefaultValueBlobId",    "convertDefaultValueCommitId", "convertDefaultValueUUId",
        "convertDefaultValueString",    "convertDefaultValueBlob",     "convertDefaultValueVec",
        "convertDefaultValueMat",       "convertDefaultValueTuple",    "convertDefaultValue",
        "convertDefaultValueVector",    "convertDefaultValueSet",      "convertDefaultValueMap",
        "convertDefaultValueXArray",    "convertDefaultValueAny",      "convertDefaultValueVariant",
        "convertDefaultValueEnumeration", "convertDefaultValueStructure", "convertDefaultValue",
        "convertDefaultValue",          "convertDefaultValue",         "convertDefaultValue"};
    // The index is not checked, so the code must be below 33. The array is static, which lets
    // callers keep the returned reference instead of a copy.
    return contexts[static_cast<std::size_t>(code)];
}

// A list literal or a null pointer fails the cast and counts as not none, so callers that must
// tell null apart have to test for it themselves.
bool zlmIsNoneLiteral(const std::shared_ptr<ZLMLiteral>& literal) {
    const auto* value = dynamic_cast<const ZLMLiteralValue*>(literal.get());
    return value != nullptr && value->domain == ZLMLiteralDomain::None;
}

// A number value of the type's code read from an integer or real literal.
template <typename ValueClass, typename Parse>
std::shared_ptr<Value> zlmNumberValue(const std::shared_ptr<ZLMLiteralValue>& literal, const std::string& context,
                                      Parse parse) {
    // The parser receives the component and context too, so an error about the number text names
    // the type being converted, for example "convertDefaultValueUInt8".
    return ValueClass::make(parse(ZLMToDefinitionsComponent, context, literal->value));
}

}  // namespace

// Fills the table with the parameterless types before any definition is converted, so a reference
// to a primitive is resolved by the same lookup as a reference to a defined type.
ZLMDefinitionsToDefinitions::ZLMDefinitionsToDefinitions(const std::shared_ptr<ZLMDefinitions>& definitions)
    : zlmDefinitions_(definitions), definitions_(Definitions::make()) {
    // Relies on the codes from 0 up to and including Blob being contiguous and all parameterless.
    // A parameterized type code placed in that range would be passed to parameterlessType as well.
    for (std::uint8_t code = 0; code <= static_cast<std::uint8_t>(TypeCode::Blob); ++code) {
        // The keyword is dereferenced without a test, so every code in the range must have one.
        registeredTypes_.emplace(TypeName(*Keywords::ofTypeCode(code)),
                                 TypeReader::parameterlessType(static_cast<TypeCode>(code)));
    }
}

// The order of the five steps is a dependency order. Club members are looked up as concepts,
// structure fields may name concepts, clubs, enumerations and other structures, and attachments
// may name any of these. Moving a step ahead of one it depends on makes registeredType throw for a
// name that is defined but not yet recorded.
std::shared_ptr<Definitions> ZLMDefinitionsToDefinitions::convert(const std::shared_ptr<ZLMDefinitions>& definitions) {
    ZLMDefinitionsToDefinitions converter(definitions);
    converter.convertConcepts();
    converter.convertClubs();
    converter.convertEnumerations();
    converter.convertStructures();
    converter.convertAttachments();
    return converter.definitions_;
}

void ZLMDefinitionsToDefinitions::record(const TypeName& typeName, const std::shared_ptr<Type>& type) {
    // Because emplace leaves an existing entry alone, references keep resolving to the type first
    // recorded under a name, including the primitives entered by the constructor.
    registeredTypes_.emplace(typeName, type);
}

void ZLMDefinitionsToDefinitions::convertConcepts() {
    // The loop depends on the dependency order putting a parent ahead of its children. With B
    // derived from A, A must have been created and recorded before B asks the table for it.
    for (const auto& item : ZLMConceptDependencies(zlmDefinitions_).orderedConcepts()) {
        const TypeName& typeName = item->type_name;
        std::shared_ptr<TypeConcept> created;
        if (item->parent) {
            // The parent is taken from the table as the run-time type already made for it, not
            // converted again, so parent and child belong to the same registry.
            const auto parent = TypeConcept::cast(registeredType(item->parent->type_name));
            created = definitions_->createConcept(typeName.nameSpace(), typeName.name(), parent, item->documentation);
        } else {
            created = definitions_->createConcept(typeName.nameSpace(), typeName.name(), item->documentation);
        }
        record(typeName, created);
    }
}

void ZLMDefinitionsToDefinitions::convertClubs() {
    for (const auto& club : zlmDefinitions_->clubs) {
        const TypeName& typeName = club->type_name;
        const auto created = definitions_->createClub(typeName.nameSpace(), typeName.name(), club->documentation);
        record(typeName, created);
        for (const auto& member : club->members) {
            // Memberships need the run-time concept, which is in the table only after
            // convertConcepts has run. An unknown member name throws and ends the whole
            // conversion, even though the club itself has been created by then.
            definitions_->createMembership(created, TypeConcept::cast(registeredType(member->type_name)));
        }
    }
}

void ZLMDefinitionsToDefinitions::convertEnumerations() {
    for (const auto& enumeration : zlmDefinitions_->enumerations) {
        const TypeName& typeName = enumeration->type_name;
        const auto descriptor = TypeEnumerationDescriptor::make(typeName.name(), enumeration->documentation);
        // Cases are added in their written order, and all of them before the descriptor is handed
        // to the registry below.
        for (const auto& enumerationCase : enumeration->members) {
            descriptor->addCase(enumerationCase->name, enumerationCase->documentation);
        }
        record(typeName, definitions_->createEnumeration(typeName.nameSpace(), descriptor));
    }
}

void ZLMDefinitionsToDefinitions::convertStructures() {
    // Structures come in dependency order because a field type that names another structure is
    // resolved through the table. If Outer has a field of type Inner, Inner must be recorded
    // first.
    for (const auto& structure : ZLMStructure::orderedStructures(ZLMStructureDependencies(zlmDefinitions_))) {
        const TypeName& typeName = structure->type_name;
        const auto descriptor = TypeStructureDescriptor::make(typeName.name(), structure->documentation);
        for (const auto& field : structure->fields) {
            // The type has to be converted before the default, since the literal is interpreted
            // according to the run-time type.
            const auto type = convertType(field->type);
            // The result is null when the literal is none, and the comparison below tests for that
            // before it calls equal. A field literal that is a null pointer is an error, not a
            // missing default, and throws here.
            auto value = convertDefaultValue(type, field->default_value);
            // A written default equal to the type's own default is no declared default.
            if (value && value->equal(Value::create(type))) {
                // From here on the field looks the same as one written with none: addField
                // receives a null value in both cases, so the registry does not show that a
                // default was spelled out.
                value.reset();
            }
            descriptor->addField(field->name, type, value, field->documentation);
        }
        record(typeName, definitions_->createStructure(typeName.nameSpace(), descriptor));
    }
}

void ZLMDefinitionsToDefinitions::convertAttachments() {
    for (const auto& attachment : zlmDefinitions_->attachments) {
        // The key goes through convertTypeReference and so is a single named type, stored without
        // a TypeKey around it, while the document may be any type expression, containers included.
        const auto keyType = convertTypeReference(attachment->key_type);
        const auto documentType = convertType(attachment->document_type);
        const TypeName& typeName = attachment->type_name;
        definitions_->createAttachment(typeName.nameSpace(), typeName.name(), keyType, documentType,
                                       attachment->documentation);
    }
}

std::shared_ptr<Type> ZLMDefinitionsToDefinitions::registeredType(const TypeName& typeName) const {
    const auto found = registeredTypes_.find(typeName);
    // Reached for a name that is not defined at all and also for one that is defined but converted
    // later, so this error can point to a wrong conversion order.
    if (found == registeredTypes_.end()) {
        throw TypeErrors::unknownTypeNameId(ZLMToDefinitionsComponent, "registeredType", typeName);
    }
    return found->second;
}

std::shared_ptr<Type> ZLMDefinitionsToDefinitions::convertTypeReference(
    const std::shared_ptr<ZLMTypeReference>& reference) const {
    // The listed domains all return. The throw after the switch is met only by a value outside
    // them, and its error speaks of attachment keys although convertType uses this function for
    // key elements and plain references too.
    switch (reference->domain) {
        case ZLMTypeReferenceDomain::Any: return TypeAny::instance();
        case ZLMTypeReferenceDomain::AnyConcept: return TypeAnyConcept::instance();
        case ZLMTypeReferenceDomain::Primitive:
        case ZLMTypeReferenceDomain::Concept:
        case ZLMTypeReferenceDomain::Club:
        case ZLMTypeReferenceDomain::Enumeration:
        case ZLMTypeReferenceDomain::Structure: return registeredType(reference->type_name);
    }
    throw ZLMConverterErrors::unsupportedAttachmentKeyType(ZLMToDefinitionsComponent, "convertTypeReference",
                                                           reference->type_name.representation());
}

std::shared_ptr<Type> ZLMDefinitionsToDefinitions::convertType(const std::shared_ptr<ZLMType>& type) const {
    // Keeps the member order, which matters for tuples: convertDefaultValueTuple pairs the type at
    // each index with the literal member at the same index.
    const auto convertAll = [this](const std::vector<std::shared_ptr<ZLMType>>& members) {
        std::vector<std::shared_ptr<Type>> types;
        types.reserve(members.size());
        for (const auto& member : members) {
            types.push_back(convertType(member));
        }
        return types;
    };
    // A null expression fails every cast below and ends at the final throw, which reports it as
    // "null". No separate test is needed, but code added between the casts must not dereference
    // this pointer directly.
    const ZLMType* const expression = type.get();
    if (const auto* key = dynamic_cast<const ZLMTypeKey*>(expression)) {
        // The element of a key is a type reference, not a general expression, so the conversion
        // does not recurse here.
        return TypeKey::make(convertTypeReference(key->element_type));
    }
    if (const auto* vec = dynamic_cast<const ZLMTypeVec*>(expression)) {
        return TypeVec::make(convertType(vec->element_type), vec->size);
    }
    if (const auto* mat = dynamic_cast<const ZLMTypeMat*>(expression)) {
        return TypeMat::make(convertType(mat->element_type), mat->columns, mat->rows);
    }
    if (const auto* tuple = dynamic_cast<const ZLMTypeTuple*>(expression)) {
        return TypeTuple::make(convertAll(tuple->types));
    }
    if (const auto* optional = dynamic_cast<const ZLMTypeOptional*>(expression)) {
        return TypeOptional::make(convertType(optional->element_type));
    }
    if (const auto* vector = dynamic_cast<const ZLMTypeVector*>(expression)) {
        return TypeVector::make(convertType(vector->element_type));
    }
    if (const auto* set = dynamic_cast<const ZLMTypeSet*>(expression)) {
        return TypeSet::make(convertType(set->element_type));
    }
    if (const auto* map = dynamic_cast<const ZLMTypeMap*>(expression)) {
        // The element is converted before the key, so when both are faulty the element's error is
        // the one reported. The maker takes them the other way round, key first.
        auto element = convertType(map->element_type);
        auto key = convertType(map->key_type);
        return TypeMap::make(std::move(key), std::move(element));
    }
    if (const auto* variant = dynamic_cast<const ZLMTypeVariant*>(expression)) {
        return TypeVariant::make(convertAll(variant->types));
    }
    if (const auto* xarray = dynamic_cast<const ZLMTypeXArray*>(expression)) {
        return TypeXArray::make(convertType(xarray->element_type));
    }
    // The shared pointer is cast here instead of the raw one because convertTypeReference takes a
    // shared pointer.
    if (const auto reference = std::dynamic_pointer_cast<ZLMTypeReference>(type)) {
        return convertTypeReference(reference);
    }
    throw ZLMConverterErrors::unsupportedType(ZLMToDefinitionsComponent, "convertType",
                                              type ? type->representation() : "null");
}

// The literal must not be null, because the first error asks it for its text. A none literal
// passes whatever domain is expected, but convertDefaultValue has already returned for none before
// it gets here.
std::shared_ptr<ZLMLiteralValue> ZLMDefinitionsToDefinitions::checkLiteralValue(
    const std::string& context, const std::shared_ptr<ZLMLiteral>& literal, ZLMLiteralDomain expected) {
    auto value = std::dynamic_pointer_cast<ZLMLiteralValue>(literal);
    if (!value) {
        throw ZLMConverterErrors::notALiteralValue(ZLMToDefinitionsComponent, context, literal->representation());
    }
    // Domains must match exactly and nothing is widened. A Double type given an Integer literal is
    // refused, with Integer reported as found and Double as expected.
    if (value->domain != expected && value->domain != ZLMLiteralDomain::None) {
        throw ZLMConverterErrors::unexpectedLiteralDomain(ZLMToDefinitionsComponent, context, value->domain, expected);
    }
    return value;
}

std::shared_ptr<ZLMLiteralList> ZLMDefinitionsToDefinitions::checkLiteralList(
    const std::string& context, const std::shared_ptr<ZLMLiteral>& literal) {
    // The cast shares ownership with the caller's literal, so the list is the original one and not
    // a copy. As with value literals, a null pointer is not allowed here.
    auto list = std::dynamic_pointer_cast<ZLMLiteralList>(literal);
    if (!list) {
        throw ZLMConverterErrors::notALiteralList(ZLMToDefinitionsComponent, context, literal->representation());
    }
    return list;
}

void ZLMDefinitionsToDefinitions::checkLiteralListLength(const std::string& context, const ZLMLiteralList& list,
                                                         std::uint64_t expected) {
    // Callers index the members without further checks, so this must run before their loops. A
    // list of 2 for a vec of size 3 throws with the counts 2 and 3 instead of reading past the
    // end.
    if (list.members.size() != expected) {
        throw ZLMConverterErrors::wrongListLength(ZLMToDefinitionsComponent, context, list.representation(),
                                                  list.members.size(), expected);
    }
}

// Recurses through the type and the literal side by side. The result is null only when the literal
// is none; every other literal gives a value or throws.
std::shared_ptr<Value> ZLMDefinitionsToDefinitions::convertDefaultValue(const std::shared_ptr<Type>& type,
                                                                        const std::shared_ptr<ZLMLiteral>& literal) {
    if (!literal) {
        throw ZLMErrors::unhandledType(ZLMToDefinitionsComponent, "convertDefaultValue", "ZLMLiteral");
    }
    // Tested before the type is looked at, so none is accepted for every type, even those that
    // have no literal form, such as key or concept. For an optional it also gives null, not an
    // empty optional value.
    if (zlmIsNoneLiteral(literal)) {
        return nullptr;
    }
    const TypeCode code = type->typeCode();
    // Each level of the recursion takes the context of its own type, so a bad member of a vec of
    // bool is reported under "convertDefaultValueBool", not under the vec.
    const std::string& context = zlmDefaultValueContext(code);
    const auto scalar = [&](ZLMLiteralDomain expected) { return checkLiteralValue(context, literal, expected); };
    // Each member of a list literal of any length, converted and handed over in order.
    const auto eachMember = [&](const std::shared_ptr<Type>& elementType, const auto& take) {
        // The pointer returned by checkLiteralList is a temporary that is gone before the first
        // pass of the loop. The members stay valid because the literal itself still owns the list.
        // An empty list calls take zero times.
        for (const auto& member : checkLiteralList(context, literal)->members) {
            take(convertDefaultValue(elementType, member));
        }
    };
    switch (code) {
        // Any literal other than none gives the void value, whatever its shape or text.
        case TypeCode::Void: return ValueVoid::make();
        case TypeCode::Bool:
            // Only the exact text "true" gives true; every other text in a Boolean literal gives
            // false.
            return scalar(ZLMLiteralDomain::Boolean)->value == "true" ? ValueBool::trueValue() : ValueBool::falseValue();
        case TypeCode::UInt8:
            // All integer widths share the Integer domain, so the domain check cannot tell them
            // apart. The width comes in only through the parser and the value class, which must be
            // changed together.
            return zlmNumberValue<ValueUInt8>(scalar(ZLMLiteralDomain::Integer), context, NumberParser::parseUInt8);
        case TypeCode::UInt16:
            return zlmNumberValue<ValueUInt16>(scalar(ZLMLiteralDomain::Integer), context, NumberParser::parseUInt16);
        case TypeCode::UInt32:
            return zlmNumberValue<ValueUInt32>(scalar(ZLMLiteralDomain::Integer), context, NumberParser::parseUInt32);
        case TypeCode::UInt64:
            return zlmNumberValue<ValueUInt64>(scalar(ZLMLiteralDomain::Integer), context, NumberParser::parseUInt64);
        case TypeCode::Int8:
            return zlmNumberValue<ValueInt8>(scalar(ZLMLiteralDomain::Integer), context, NumberParser::parseInt8);
        case TypeCode::Int16:
            return zlmNumberValue<ValueInt16>(scalar(ZLMLiteralDomain::Integer), context, NumberParser::parseInt16);
        case TypeCode::Int32:
            return zlmNumberValue<ValueInt32>(scalar(ZLMLiteralDomain::Integer), context, NumberParser::parseInt32);
        case TypeCode::Int64:
            return zlmNumberValue<ValueInt64>(scalar(ZLMLiteralDomain::Integer), context, NumberParser::parseInt64);
        case TypeCode::Float:
            // Float and Double are separate literal domains, so a literal of one is not accepted
            // for a type of the other.
            return zlmNumberValue<ValueFloat>(scalar(ZLMLiteralDomain::Float), context, NumberParser::parseFloat);
        case TypeCode::Double:
            return zlmNumberValue<ValueDouble>(scalar(ZLMLiteralDomain::Double), context, NumberParser::parseDouble);
        case TypeCode::UUId: return ValueUUId::make(UUId(scalar(ZLMLiteralDomain::UUId)->value));
        case TypeCode::String: return ValueString::make(scalar(ZLMLiteralDomain::String)->value);
        case TypeCode::BlobId:
        case TypeCode::CommitId:
        case TypeCode::Blob:
        case TypeCode::Any:
        case TypeCode::Variant:
            // Only none is accepted, and step one has taken it: this check refuses.
            scalar(ZLMLiteralDomain::None);
            return nullptr;
        case TypeCode::Vec: {
            const auto typeVec = TypeVec::cast(type);
            const auto list = checkLiteralList(context, literal);
            // Makes the unchecked index in the loop valid, since the loop runs to the size of the
            // type and not to that of the list.
            checkLiteralListLength(context, *list, typeVec->size());
            const auto value = ValueVec::make(typeVec);
            for (std::uint64_t index = 0; index < typeVec->size(); ++index) {
                value->set(index, convertDefaultValue(typeVec->elementType(), list->members[index]));
            }
            return value;
        }
        case TypeCode::Mat: {
            const auto typeMat = TypeMat::cast(type);
            const auto list = checkLiteralList(context, literal);
            // The outer list holds the columns and each inner list holds the rows of one column.
            // For 2 columns and 3 rows, ((1, 2, 3), (4, 5, 6)) passes both length checks and puts
            // 4 at column 1, row 0. Swapping the two levels would refuse this literal.
            checkLiteralListLength(context, *list, typeMat->columns());
            const auto value = ValueMat::make(typeMat);
            for (std::uint64_t column = 0; column < typeMat->columns(); ++column) {
                const auto columnList = checkLiteralList(context, list->members[column]);
                // Checked for each column on its own, so a single short or long column is enough
                // to refuse the whole literal.
                checkLiteralListLength(context, *columnList, typeMat->rows());
                for (std::uint64_t row = 0; row < typeMat->rows(); ++row) {
                    value->set(column, row, convertDefaultValue(typeMat->elementType(), columnList->members[row]));
                }
            }
            return value;
        }
        case TypeCode::Tuple: return convertDefaultValueTuple(TypeTuple::cast(type), literal);
        case TypeCode::Optional: {
            const auto typeOptional = TypeOptional::cast(type);
            // An optional has no literal form of its own: the same literal is read again as the
            // element type. For an optional of an integer type, 5 becomes an optional holding 5,
            // and an optional of an optional is filled at both levels. Errors therefore carry the
            // context of the element type. The element cannot be null here, because none returned
            // earlier.
            return ValueOptional::make(typeOptional, convertDefaultValue(typeOptional->elementType(), literal));
        }
        case TypeCode::Vector: {
            const auto typeVector = TypeVector::cast(type);
            const auto value = ValueVector::make(typeVector, false, nullptr);
            // Appending keeps the order of the literal. There is no length check, as the type sets
            // no size.
            eachMember(typeVector->elementType(), [&value](std::shared_ptr<Value> element) { value->append(std::move(element)); });
            return value;
        }
        case TypeCode::Set: {
            const auto typeSet = TypeSet::cast(type);
            const auto value = ValueSet::make(typeSet);
            eachMember(typeSet->elementType(), [&value](const std::shared_ptr<Value>& element) { value->add(element); });
            return value;
        }
        case TypeCode::Map: return convertDefaultValueMap(TypeMap::cast(type), literal);
        case TypeCode::XArray: {
            const auto typeXArray = TypeXArray::cast(type);
            const auto value = ValueXArray::make(typeXArray);
            eachMember(typeXArray->elementType(), [&value](std::shared_ptr<Value> element) { value->append(std::move(element)); });
            return value;
        }
        case TypeCode::Enumeration: return convertDefaultValueEnumeration(TypeEnumeration::cast(type), literal);
        case TypeCode::Structure: {
            const auto typeStructure = TypeStructure::cast(type);
            const auto list = checkLiteralList(context, literal);
            const auto& fields = typeStructure->fields();
            // A structure literal has to give every field. With three fields, a list of two
            // members throws; the missing one is not filled from the default declared for that
            // field.
            checkLiteralListLength(context, *list, fields.size());
            const auto value = ValueStructure::make(typeStructure);
            for (std::size_t index = 0; index < fields.size(); ++index) {
                // Members are matched to fields by position, although the value is set by name, so
                // reordering the fields of a structure changes the meaning of the literals written
                // for it.
                value->set(fields[index]->name(), convertDefaultValue(fields[index]->type(), list->members[index]));
            }
            return value;
        }
        // These types accept no literal but none, which has returned already, so anything that
        // arrives here goes to the throw below. A type code missing from the switch ends there as
        // well.
        case TypeCode::Key:
        case TypeCode::Concept:
        case TypeCode::Club:
        case TypeCode::AnyConcept: break;
    }
    throw PanicErrors::unhandledType(ZLMToDefinitionsComponent, "convertDefaultValue", type);
}

// Expects a list of pairs, each a list of its own with the key first, such as ((1, 10), (2, 20))
// for the entries 1 to 10 and 2 to 20. An empty outer list sets no entries.
std::shared_ptr<Value> ZLMDefinitionsToDefinitions::convertDefaultValueMap(const std::shared_ptr<TypeMap>& type,
                                                                           const std::shared_ptr<ZLMLiteral>& literal) {
    const std::string& context = zlmDefaultValueContext(TypeCode::Map);
    const auto list = checkLiteralList(context, literal);
    const auto value = ValueMap::make(type);
    for (const auto& member : list->members) {
        const auto pair = checkLiteralList(context, member);
        // Both the indexes 0 and 1 used next depend on this check. A flat list such as (1, 10)
        // does not get this far, since its members are not lists.
        checkLiteralListLength(context, *pair, 2);
        // Key and element are converted in separate statements so that the order is fixed and a
        // faulty key is reported before a faulty element.
        auto key = convertDefaultValue(type->keyType(), pair->members[0]);
        auto element = convertDefaultValue(type->elementType(), pair->members[1]);
        value->set(key, std::move(element));
    }
    return value;
}

std::shared_ptr<Value> ZLMDefinitionsToDefinitions::convertDefaultValueTuple(
    const std::shared_ptr<TypeTuple>& type, const std::shared_ptr<ZLMLiteral>& literal) {
    const std::string& context = zlmDefaultValueContext(TypeCode::Tuple);
    const auto list = checkLiteralList(context, literal);
    const auto& types = type->types();
    // Every position needs a literal, as a tuple type has no elements that may be left out.
    checkLiteralListLength(context, *list, types.size());
    // The elements are collected first because the maker takes all of them at once; a failure at
    // any position leaves no partly filled tuple behind.
    std::vector<std::shared_ptr<Value>> elements;
    elements.reserve(types.size());
    for (std::size_t index = 0; index < types.size(); ++index) {
        auto element = convertDefaultValue(types[index], list->members[index]);
        // A tuple is never made with a missing element.
        if (!element) {
            // Thrown before the tuple is made, under the tuple value's component and the context
            // "make". A none literal at any position leads here, even when the element type is
            // optional.
            throw ContainerErrors::unexpectedNullValue(ZLMToDefinitionsTupleComponent, "make");
        }
        elements.push_back(std::move(element));
    }
    return ValueTuple::make(type, std::move(elements));
}

std::shared_ptr<Value> ZLMDefinitionsToDefinitions::convertDefaultValueEnumeration(
    const std::shared_ptr<TypeEnumeration>& type, const std::shared_ptr<ZLMLiteral>& literal) {
    const std::string& context = zlmDefaultValueContext(TypeCode::Enumeration);
    const auto value = checkLiteralValue(context, literal, ZLMLiteralDomain::EnumerationCase);
    // The text of the literal is the case name. The type looks it up and gets the context, so that
    // an unknown case is reported under "convertDefaultValueEnumeration".
    return ValueEnumeration::make(type, type->check(context, value->value));
}

}  // namespace Zorun

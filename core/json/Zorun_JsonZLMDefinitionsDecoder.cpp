/*
 * Turns a JSON text or a BSON blob into a ZLMDefinitions object, and refuses input of the wrong
 * shape with an error that names the place. Both entry points parse into a local document, check
 * the reader's outcome and hand the tree to decode, which walks the seven top-level lists and
 * builds the model objects from the inside out. The walk shares one mutable Path: a step is pushed
 * before a nested value is decoded and popped when its scope ends, so an error thrown at any depth
 * can print where it was. Members are fetched through the member functions, which check presence
 * and kind. Apart from a concept's parent, the members looked up are required, and extra ones are
 * not looked at.
 */
#include "core/json/Zorun_JsonZLMDefinitionsDecoder.h"

#include "core/json/Zorun_JsonDocument.h"
#include "core/json/Zorun_JsonKeys.h"
#include "core/json/Zorun_JsonZLMDefinitionsDecoderErrors.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

#include <array>
#include <optional>
#include <utility>

namespace Zorun {

namespace {

const std::string ZLMJsonDecoderComponent = "Zorun.JsonZLMDefinitionsDecoder";
// The kind names handed to the errors. Each is paired by hand with an is_ test in a member
// function, so the word and the test have to be changed together.
const std::string ZLMJsonKindObject = "object";
const std::string ZLMJsonKindArray = "array";
const std::string ZLMJsonKindString = "string";
const std::string ZLMJsonKindInteger = "integer";
const std::string ZLMJsonKindBoolean = "boolean";

using DecodePath = JsonZLMDefinitionsDecoder::Path;

// One step of the decode path, held while the nested value is decoded and removed
// however its decoding ends.
class DecodePathStep {
public:
    // If push_back throws, the object never came to exist and its destructor does not run, so
    // nothing is popped that was not pushed.
    DecodePathStep(DecodePath& path, std::string step) : path_(path) { path_.push_back(std::move(step)); }
    // Steps are scoped locals, destroyed in reverse order of creation, so the last element is the
    // one this object pushed. An error's path text is built before the throw unwinds the stack, so
    // these pops do not shorten it.
    ~DecodePathStep() { path_.pop_back(); }
    // A copy would pop a second time for a single push and take away the step of an enclosing
    // value.
    DecodePathStep(const DecodePathStep&) = delete;
    DecodePathStep& operator=(const DecodePathStep&) = delete;

private:
    // Held by reference, so the path has to outlive the step; in this decoder it is a local of the
    // entry point.
    DecodePath& path_;
};

// The leading bracket is what decodePathText looks for to tell an index from a member name: index
// 2 gives "[2]".
std::string indexStep(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

// "structures[2].fields[0].type"; "$" for the top of the document.
std::string decodePathText(const DecodePath& path) {
    if (path.empty()) {
        return "$";
    }
    std::string text;
    for (const std::string& step : path) {
        // A dot goes only between a step and a following member name. The steps "structures",
        // "[2]", "fields" join as "structures", then "structures[2]" without a dot, then
        // "structures[2].fields". front() needs a non-empty step.
        if (!text.empty() && step.front() != '[') {
            text += '.';
        }
        text += step;
    }
    return text;
}

// Used where the member's own value is at fault, so its name belongs in the path although no step
// was pushed for it. At the top of the document the name stands alone, without the "$" that
// decodePathText would put there.
std::string decodeMemberPathText(const DecodePath& path, const std::string& name) {
    return path.empty() ? name : decodePathText(path) + "." + name;
}

// The position of the text in the table, or nothing.
template <std::size_t Size>
std::optional<std::uint32_t> textIndex(const std::array<const std::string*, Size>& texts, const std::string& text) {
    for (std::uint32_t index = 0; index < Size; ++index) {
        // The comparison is exact, including case. The entries are pointers, so it is the strings
        // they point to that are compared.
        if (*texts[index] == text) {
            return index;
        }
    }
    return std::nullopt;
}

// The position in this table is cast straight to ZLMTypeReferenceDomain, so the order here must be
// the order of that enumeration's values, starting at 0: DomainConcept, the third entry, becomes
// value 2. Holding addresses instead of copies also means that filling the table does not need the
// key strings to be constructed yet.
const std::array<const std::string*, 7> ReferenceDomainTexts = {
    &JsonKeys::DomainAny,        &JsonKeys::DomainPrimitive,   &JsonKeys::DomainConcept,  &JsonKeys::DomainClub,
    &JsonKeys::DomainAnyConcept, &JsonKeys::DomainEnumeration, &JsonKeys::DomainStructure,
};

// The same contract as the table above, with ZLMLiteralDomain: the position is the enumeration
// value, so LiteralString at position 5 becomes value 5. A new literal domain needs its text at
// the matching position and a larger array size.
const std::array<const std::string*, 8> LiteralDomainTexts = {
    &JsonKeys::LiteralNone,   &JsonKeys::LiteralBoolean, &JsonKeys::LiteralInteger, &JsonKeys::LiteralFloat,
    &JsonKeys::LiteralDouble, &JsonKeys::LiteralString,  &JsonKeys::LiteralUUId,    &JsonKeys::LiteralEnumerationCase,
};

// Each element of the array decoded under its index step, in order.
template <typename Item, typename Decode>
std::vector<Item> decodeEach(DecodePath& path, const nlohmann::json& array, Decode&& decode) {
    // The callers pass a list already checked by memberArray. An empty list gives an empty vector,
    // and an element that fails to decode abandons the whole vector through its exception.
    std::vector<Item> items;
    items.reserve(array.size());
    for (std::size_t index = 0; index < array.size(); ++index) {
        // Lives for one iteration, so the index is replaced rather than added to: element 0 is
        // decoded under "[0]", element 1 under "[1]" at the same depth.
        const DecodePathStep step(path, indexStep(index));
        items.push_back(decode(path, array[index]));
    }
    return items;
}

// The array member decoded under the member's step.
template <typename Item, typename Decode>
std::vector<Item> decodeEachOf(DecodePath& path, const std::string& key, const nlohmann::json& array,
                               Decode&& decode) {
    // Stays on the path around the whole loop, below the index steps, which yields the member name
    // followed by the index, as in "fields[0]".
    const DecodePathStep step(path, key);
    return decodeEach<Item>(path, array, std::forward<Decode>(decode));
}

}  // namespace

namespace {
// The decoder's error for a document the reader refused, at the top of the document.
void checkDocumentRead(const std::optional<JsonDocument::ReadFailure>& failure, std::size_t maximumDepth) {
    if (!failure) {
        return;
    }
    // The reader failed before there was a tree to walk, so the place reported is that of an empty
    // path, "$".
    const std::string top = decodePathText({});
    // Depth is told apart first because it has an error of its own, carrying the limit; the other
    // failures pass on the reader's reason.
    if (failure->tooDeep) {
        throw JsonZLMDefinitionsDecoderErrors::nestedTooDeep(ZLMJsonDecoderComponent, top, maximumDepth);
    }
    throw JsonZLMDefinitionsDecoderErrors::malformedDocument(ZLMJsonDecoderComponent, top, failure->reason);
}
}  // namespace

std::shared_ptr<ZLMDefinitions> JsonZLMDefinitionsDecoder::jsonDecode(const std::string& text) {
    nlohmann::json document;
    // The check has to come before decode, which would otherwise walk a document the reader did
    // not complete. The depth limit matters here too: decodeType and decodeLiteral recurse along
    // the nesting of the document and keep no count of their own.
    checkDocumentRead(JsonDocument::readText(text, MaximumDepth, document), MaximumDepth);
    Path path;
    return decode(path, document);
}

std::shared_ptr<ZLMDefinitions> JsonZLMDefinitionsDecoder::bsonDecode(const Blob& bytes) {
    nlohmann::json document;
    // Only the reader differs from jsonDecode; from here on both formats are the same kind of tree
    // and follow the same rules.
    checkDocumentRead(JsonDocument::readBson(bytes, MaximumDepth, document), MaximumDepth);
    Path path;
    return decode(path, document);
}

std::shared_ptr<ZLMDefinitions> JsonZLMDefinitionsDecoder::decode(Path& path, const nlohmann::json& json) {
    // Refuses a top value that is not an object, such as an array, before a member is asked for.
    if (!json.is_object()) {
        throw JsonZLMDefinitionsDecoderErrors::expectedJson(ZLMJsonDecoderComponent, decodePathText(path),
                                                            ZLMJsonKindObject);
    }
    // All seven lists are fetched before the first is decoded, so a missing list is reported ahead
    // of an error inside an earlier one. A list may be empty but not absent. The references point
    // into the caller's document, which is not changed during the decoding.
    const nlohmann::json& concepts = memberArray(path, json, JsonKeys::Concepts);
    const nlohmann::json& clubs = memberArray(path, json, JsonKeys::Clubs);
    const nlohmann::json& enumerations = memberArray(path, json, JsonKeys::Enumerations);
    const nlohmann::json& structures = memberArray(path, json, JsonKeys::Structures);
    const nlohmann::json& attachments = memberArray(path, json, JsonKeys::Attachments);
    const nlohmann::json& functionPools = memberArray(path, json, JsonKeys::FunctionPools);
    const nlohmann::json& attachmentFunctionPools = memberArray(path, json, JsonKeys::AttachmentFunctionPools);

    std::shared_ptr<ZLMDefinitions> definitions = ZLMDefinitions::make();
    // The model is filled list by list in this order, so the first faulty element in that order
    // decides the error. A throw drops the partly filled object, and the caller gets either
    // complete definitions or an exception.
    definitions->concepts = decodeEachOf<std::shared_ptr<ZLMConcept>>(
        path, JsonKeys::Concepts, concepts, [](Path& at, const nlohmann::json& item) {
            const UUId nameSpaceUUId = memberUUId(at, item, JsonKeys::NameSpaceUUId);
            TypeName typeName = memberTypeName(at, item, nameSpaceUUId);
            std::string documentation = memberString(at, item, JsonKeys::Documentation);
            std::shared_ptr<ZLMTypeReference> parent;
            // The one optional member: when it is absent the parent stays a null pointer. A parent
            // that is present has to be a full reference; a JSON null there is found, passed on,
            // and refused because it is not an object.
            if (const auto found = item.find(JsonKeys::Parent); found != item.end()) {
                const DecodePathStep step(at, JsonKeys::Parent);
                parent = decodeTypeReference(at, *found);
            }
            const UUId runtimeId = memberUUId(at, item, JsonKeys::RuntimeId);
            return ZLMConcept::make(std::move(typeName), std::move(parent), std::move(documentation), runtimeId);
        });
    definitions->clubs = decodeEachOf<std::shared_ptr<ZLMClub>>(path, JsonKeys::Clubs, clubs, decodeClub);
    definitions->enumerations = decodeEachOf<std::shared_ptr<ZLMEnumeration>>(path, JsonKeys::Enumerations,
                                                                              enumerations, decodeEnumeration);
    definitions->structures =
        decodeEachOf<std::shared_ptr<ZLMStructure>>(path, JsonKeys::Structures, structures, decodeStructure);
    definitions->attachments =
        decodeEachOf<std::shared_ptr<ZLMAttachment>>(path, JsonKeys::Attachments, attachments, decodeAttachment);
    definitions->functionPools = decodeEachOf<std::shared_ptr<ZLMFunctionPool>>(
        path, JsonKeys::FunctionPools, functionPools, [](Path& at, const nlohmann::json& item) {
            const UUId uuid = memberUUId(at, item, JsonKeys::UUId);
            std::string name = memberString(at, item, JsonKeys::Name);
            std::string documentation = memberString(at, item, JsonKeys::Documentation);
            const nlohmann::json& functions = memberArray(at, item, JsonKeys::Functions);
            // The pool's own members are read before its functions are decoded, so a bad name or
            // documentation is reported ahead of an error in a function.
            std::vector<std::shared_ptr<ZLMFunction>> decoded = decodeEachOf<std::shared_ptr<ZLMFunction>>(
                at, JsonKeys::Functions, functions, [](Path& inner, const nlohmann::json& function) {
                    const nlohmann::json& prototype = memberObject(inner, function, JsonKeys::Prototype);
                    std::shared_ptr<ZLMFunctionPrototype> decodedPrototype;
                    {
                        // The inner block ends this step before the documentation is read below;
                        // otherwise an error there would be placed inside the prototype instead of
                        // in the function.
                        const DecodePathStep step(inner, JsonKeys::Prototype);
                        decodedPrototype = decodeFunctionPrototype(inner, prototype);
                    }
                    return ZLMFunction::make(std::move(decodedPrototype),
                                             memberString(inner, function, JsonKeys::Documentation));
                });
            return ZLMFunctionPool::make(uuid, std::move(name), std::move(decoded), std::move(documentation));
        });
    definitions->attachmentFunctionPools = decodeEachOf<std::shared_ptr<ZLMAttachmentFunctionPool>>(
        path, JsonKeys::AttachmentFunctionPools, attachmentFunctionPools, decodeAttachmentFunctionPool);
    return definitions;
}

const nlohmann::json& JsonZLMDefinitionsDecoder::member(const Path& path, const nlohmann::json& json,
                                                        const std::string& key) {
    // Tested on each lookup, since array elements and some nested values arrive here without a
    // check of their kind. The first member read from such a value is what proves it to be an
    // object.
    if (!json.is_object()) {
        throw JsonZLMDefinitionsDecoderErrors::expectedJson(ZLMJsonDecoderComponent, decodePathText(path),
                                                            ZLMJsonKindObject);
    }
    // Looking up with find keeps a missing key from being an error of the JSON library, so it can
    // be reported with the path of the enclosing object and the key.
    const auto found = json.find(key);
    if (found == json.end()) {
        throw JsonZLMDefinitionsDecoderErrors::expectedMember(ZLMJsonDecoderComponent, decodePathText(path), key);
    }
    return *found;
}

namespace {
// The caller evaluates the test and passes its outcome in, which lets one function serve the
// different kinds. The value comes back unchanged so that a caller can go on to read it in the
// same expression. The path given is that of the enclosing object; the key is passed separately.
const nlohmann::json& memberOfKind(const DecodePath& path, const nlohmann::json& found, const std::string& key,
                                   bool ofKind, const std::string& kind) {
    if (!ofKind) {
        throw JsonZLMDefinitionsDecoderErrors::expectedMemberOfType(ZLMJsonDecoderComponent, decodePathText(path),
                                                                    key, kind);
    }
    return found;
}
}  // namespace

const nlohmann::json& JsonZLMDefinitionsDecoder::memberArray(const Path& path, const nlohmann::json& json,
                                                             const std::string& key) {
    const nlohmann::json& found = member(path, json, key);
    // The reference points into the document passed in, so it is valid only as long as that
    // document lives unchanged.
    return memberOfKind(path, found, key, found.is_array(), ZLMJsonKindArray);
}

const nlohmann::json& JsonZLMDefinitionsDecoder::memberObject(const Path& path, const nlohmann::json& json,
                                                              const std::string& key) {
    const nlohmann::json& found = member(path, json, key);
    return memberOfKind(path, found, key, found.is_object(), ZLMJsonKindObject);
}

std::string JsonZLMDefinitionsDecoder::memberString(const Path& path, const nlohmann::json& json,
                                                    const std::string& key) {
    const nlohmann::json& found = member(path, json, key);
    // Reading with get comes after the kind check, so a value of another kind gives the decoder's
    // error with its path and not the library's type error.
    return memberOfKind(path, found, key, found.is_string(), ZLMJsonKindString).get<std::string>();
}

std::uint64_t JsonZLMDefinitionsDecoder::memberInteger(const Path& path, const nlohmann::json& json,
                                                       const std::string& key) {
    const nlohmann::json& found = member(path, json, key);
    // The library's test accepts integers stored as signed or as unsigned, and refuses
    // floating-point values: 4 passes, 4.0 does not.
    memberOfKind(path, found, key, found.is_number_integer(), ZLMJsonKindInteger);
    // Reads the number in the form it is stored in. Going through a signed type in both cases
    // would lose values above 9223372036854775807, which only the unsigned form holds.
    return found.is_number_unsigned() ? found.get<std::uint64_t>()
                                      : static_cast<std::uint64_t>(found.get<std::int64_t>());
}

bool JsonZLMDefinitionsDecoder::memberBoolean(const Path& path, const nlohmann::json& json, const std::string& key) {
    const nlohmann::json& found = member(path, json, key);
    return memberOfKind(path, found, key, found.is_boolean(), ZLMJsonKindBoolean).get<bool>();
}

UUId JsonZLMDefinitionsDecoder::memberUUId(const Path& path, const nlohmann::json& json, const std::string& key) {
    // What is checked here is that the member is present and a string; the text itself is left to
    // the constructor of UUId.
    return UUId(memberString(path, json, key));
}

// The namespace identifier is a parameter because the callers read it first, which fixes the order
// in which faults are reported: identifier, namespace name, then name.
TypeName JsonZLMDefinitionsDecoder::memberTypeName(const Path& path, const nlohmann::json& json,
                                                   const UUId& nameSpaceUUId) {
    std::string nameSpaceName = memberString(path, json, JsonKeys::NameSpaceName);
    std::string name = memberString(path, json, JsonKeys::Name);
    return TypeName(NameSpace(nameSpaceUUId, std::move(nameSpaceName)), std::move(name));
}

// Reads the members from the object itself and pushes no step, so a caller that descends into a
// nested object has to push the step first. An object of the wrong kind is refused by the first
// member lookup.
std::shared_ptr<ZLMTypeReference> JsonZLMDefinitionsDecoder::decodeTypeReference(Path& path,
                                                                                 const nlohmann::json& json) {
    const UUId nameSpaceUUId = memberUUId(path, json, JsonKeys::NameSpaceUUId);
    TypeName typeName = memberTypeName(path, json, nameSpaceUUId);
    const std::string domainText = memberString(path, json, JsonKeys::Domain);
    const std::optional<std::uint32_t> domain = textIndex(ReferenceDomainTexts, domainText);
    // The text was found at no position in the table. The error carries both the place of the
    // domain member and the text that was read.
    if (!domain) {
        throw JsonZLMDefinitionsDecoderErrors::unknownValue(ZLMJsonDecoderComponent,
                                                            decodeMemberPathText(path, JsonKeys::Domain),
                                                            "TypeReferenceDomain", domainText);
    }
    // The cast needs no range check of its own: a position that was found is from 0 to 6.
    const auto referenceDomain = static_cast<ZLMTypeReferenceDomain>(*domain);
    // A primitive is made from its name alone. Its namespace members are still required and read
    // above, but they do not reach the result.
    if (referenceDomain == ZLMTypeReferenceDomain::Primitive) {
        return ZLMTypeReference::byName(typeName.name());
    }
    return ZLMTypeReference::make(std::move(typeName), referenceDomain);
}

// Chooses the model type by the class name and recurses for nested types. Key, Vec and Mat take
// their element as a plain reference, which needs no class name; Optional, Vector, Set, Map and
// XArray take any type, so their elements come back through this method, as do the members of
// Tuple and Variant. For a Vector of Optional of Reference it runs three times, and the innermost
// object is made first.
std::shared_ptr<ZLMType> JsonZLMDefinitionsDecoder::decodeType(Path& path, const nlohmann::json& json) {
    const std::string className = memberString(path, json, JsonKeys::ClassName);
    // Takes the element already fetched, so that its presence can be checked before the step is
    // pushed and the error names the enclosing type.
    const auto referenceOf = [&path](const nlohmann::json& element) {
        const DecodePathStep step(path, JsonKeys::ElementType);
        return decodeTypeReference(path, element);
    };
    // The list is fetched before the step is pushed for the same reason; decodeTypes then adds the
    // index steps beneath it.
    const auto typesOf = [&path, &json]() {
        const nlohmann::json& types = memberArray(path, json, JsonKeys::Types);
        const DecodePathStep step(path, JsonKeys::Types);
        return decodeTypes(path, types);
    };
    if (className == JsonKeys::Key) {
        return ZLMTypeKey::make(referenceOf(member(path, json, JsonKeys::ElementType)));
    }
    if (className == JsonKeys::Vec) {
        const nlohmann::json& element = member(path, json, JsonKeys::ElementType);
        // Read before the element is decoded, so a missing or non-integer size is reported ahead
        // of a fault inside the element type. Mat does the same with its columns and rows.
        const std::uint64_t size = memberInteger(path, json, JsonKeys::Size);
        return ZLMTypeVec::make(referenceOf(element), size);
    }
    if (className == JsonKeys::Mat) {
        const nlohmann::json& element = member(path, json, JsonKeys::ElementType);
        const std::uint64_t columns = memberInteger(path, json, JsonKeys::Columns);
        const std::uint64_t rows = memberInteger(path, json, JsonKeys::Rows);
        return ZLMTypeMat::make(referenceOf(element), columns, rows);
    }
    if (className == JsonKeys::Tuple) {
        return ZLMTypeTuple::make(typesOf());
    }
    if (className == JsonKeys::Optional) {
        return ZLMTypeOptional::make(decodeElementType(path, json));
    }
    if (className == JsonKeys::Vector) {
        return ZLMTypeVector::make(decodeElementType(path, json));
    }
    if (className == JsonKeys::Set) {
        return ZLMTypeSet::make(decodeElementType(path, json));
    }
    if (className == JsonKeys::Map) {
        const nlohmann::json& keyType = memberObject(path, json, JsonKeys::KeyType);
        std::shared_ptr<ZLMType> key;
        {
            // Has to be popped before the element type is decoded below, since that is a sibling
            // of the key type and would otherwise be reported as lying inside it.
            const DecodePathStep step(path, JsonKeys::KeyType);
            key = decodeType(path, keyType);
        }
        return ZLMTypeMap::make(std::move(key), decodeElementType(path, json));
    }
    if (className == JsonKeys::XArray) {
        return ZLMTypeXArray::make(decodeElementType(path, json));
    }
    if (className == JsonKeys::Variant) {
        return ZLMTypeVariant::make(typesOf());
    }
    if (className == JsonKeys::Reference) {
        // A reference used as a type keeps its members beside the class name, so the same object
        // is passed on and no step is added.
        return decodeTypeReference(path, json);
    }
    throw JsonZLMDefinitionsDecoderErrors::unknownValue(
        ZLMJsonDecoderComponent, decodeMemberPathText(path, JsonKeys::ClassName), "ClassName", className);
}

std::vector<std::shared_ptr<ZLMType>> JsonZLMDefinitionsDecoder::decodeTypes(Path& path, const nlohmann::json& json) {
    return decodeEach<std::shared_ptr<ZLMType>>(path, json, decodeType);
}

// Checks the element in the enclosing object's path, then pushes the step and decodes. The step
// lasts until the nested type is returned, so deeper errors carry one such step for each level of
// nesting.
std::shared_ptr<ZLMType> JsonZLMDefinitionsDecoder::decodeElementType(Path& path, const nlohmann::json& json) {
    const nlohmann::json& element = memberObject(path, json, JsonKeys::ElementType);
    const DecodePathStep step(path, JsonKeys::ElementType);
    return decodeType(path, element);
}

std::shared_ptr<ZLMLiteral> JsonZLMDefinitionsDecoder::decodeLiteral(Path& path, const nlohmann::json& json) {
    const std::string className = memberString(path, json, JsonKeys::ClassName);
    // A list decodes its members through this same method, so lists may hold further lists, and an
    // empty one gives a list literal without members.
    if (className == JsonKeys::LiteralList) {
        const nlohmann::json& members = memberArray(path, json, JsonKeys::Members);
        return ZLMLiteralList::make(
            decodeEachOf<std::shared_ptr<ZLMLiteral>>(path, JsonKeys::Members, members, decodeLiteral));
    }
    if (className == JsonKeys::LiteralValue) {
        const std::string domainText = memberString(path, json, JsonKeys::Domain);
        const std::optional<std::uint32_t> domain = textIndex(LiteralDomainTexts, domainText);
        if (!domain) {
            throw JsonZLMDefinitionsDecoderErrors::unknownValue(
                ZLMJsonDecoderComponent, decodeMemberPathText(path, JsonKeys::Domain), "LiteralDomain", domainText);
        }
        // The value has to be a JSON string whatever its domain: an integer literal is written as
        // "42", not 42. It is handed on as text together with its domain and is not parsed here.
        return ZLMLiteralValue::make(static_cast<ZLMLiteralDomain>(*domain),
                                     memberString(path, json, JsonKeys::Value));
    }
    throw JsonZLMDefinitionsDecoderErrors::unknownValue(
        ZLMJsonDecoderComponent, decodeMemberPathText(path, JsonKeys::ClassName), "ClassName", className);
}

// The common course of clubs, enumerations and structures: they differ in the list's key, the
// element type and the element decoder. Item must offer a make that takes the type name, the
// elements, the documentation and the runtime identifier in that order. The runtime identifier is
// read after the elements, so a fault in an element is reported first.
template <typename Item, typename Element, typename DecodeElement>
std::shared_ptr<Item> JsonZLMDefinitionsDecoder::decodeListDefinition(Path& path, const nlohmann::json& json,
                                                                       const std::string& listKey,
                                                                       DecodeElement&& decodeElement) {
    const UUId nameSpaceUUId = memberUUId(path, json, JsonKeys::NameSpaceUUId);
    TypeName typeName = memberTypeName(path, json, nameSpaceUUId);
    std::string documentation = memberString(path, json, JsonKeys::Documentation);
    const nlohmann::json& list = memberArray(path, json, listKey);
    std::vector<std::shared_ptr<Element>> elements =
        decodeEachOf<std::shared_ptr<Element>>(path, listKey, list, std::forward<DecodeElement>(decodeElement));
    const UUId runtimeId = memberUUId(path, json, JsonKeys::RuntimeId);
    return Item::make(std::move(typeName), std::move(elements), std::move(documentation), runtimeId);
}

std::shared_ptr<ZLMClub> JsonZLMDefinitionsDecoder::decodeClub(Path& path, const nlohmann::json& json) {
    // decodeTypeReference already has the signature the loop calls, so it serves directly as the
    // element decoder.
    return decodeListDefinition<ZLMClub, ZLMTypeReference>(path, json, JsonKeys::Members, decodeTypeReference);
}

std::shared_ptr<ZLMEnumeration> JsonZLMDefinitionsDecoder::decodeEnumeration(Path& path, const nlohmann::json& json) {
    return decodeListDefinition<ZLMEnumeration, ZLMEnumerationCase>(
        path, json, JsonKeys::Members, [](Path& at, const nlohmann::json& item) {
            std::string name = memberString(at, item, JsonKeys::Name);
            return ZLMEnumerationCase::make(std::move(name), memberString(at, item, JsonKeys::Documentation));
        });
}

std::shared_ptr<ZLMStructure> JsonZLMDefinitionsDecoder::decodeStructure(Path& path, const nlohmann::json& json) {
    return decodeListDefinition<ZLMStructure, ZLMStructureField>(
        path, json, JsonKeys::Fields, [](Path& at, const nlohmann::json& item) {
            std::string name = memberString(at, item, JsonKeys::Name);
            std::string fieldDocumentation = memberString(at, item, JsonKeys::Documentation);
            // Type and default value are both fetched before either is decoded, so a field lacking
            // its default is refused ahead of a fault inside its type. Whether the literal suits
            // the type is not compared here.
            const nlohmann::json& type = memberObject(at, item, JsonKeys::Type);
            const nlohmann::json& defaultValue = memberObject(at, item, JsonKeys::DefaultValue);
            std::shared_ptr<ZLMType> decodedType;
            {
                const DecodePathStep step(at, JsonKeys::Type);
                decodedType = decodeType(at, type);
            }
            std::shared_ptr<ZLMLiteral> literal;
            {
                // A separate block per member keeps the two steps from stacking: the type's step
                // is gone by the time the default value is decoded.
                const DecodePathStep step(at, JsonKeys::DefaultValue);
                literal = decodeLiteral(at, defaultValue);
            }
            return ZLMStructureField::make(std::move(name), std::move(decodedType), std::move(literal),
                                           std::move(fieldDocumentation));
        });
}

std::shared_ptr<ZLMAttachment> JsonZLMDefinitionsDecoder::decodeAttachment(Path& path, const nlohmann::json& json) {
    const UUId nameSpaceUUId = memberUUId(path, json, JsonKeys::NameSpaceUUId);
    TypeName typeName = memberTypeName(path, json, nameSpaceUUId);
    const nlohmann::json& keyType = memberObject(path, json, JsonKeys::KeyType);
    std::shared_ptr<ZLMTypeReference> key;
    {
        const DecodePathStep step(path, JsonKeys::KeyType);
        // The key is a plain reference, while the document type below goes through decodeType and
        // may be any type, nested ones included. The key is decoded completely before the document
        // type is looked up.
        key = decodeTypeReference(path, keyType);
    }
    const nlohmann::json& documentType = memberObject(path, json, JsonKeys::DocumentType);
    std::shared_ptr<ZLMType> document;
    {
        const DecodePathStep step(path, JsonKeys::DocumentType);
        document = decodeType(path, documentType);
    }
    std::string documentation = memberString(path, json, JsonKeys::Documentation);
    const UUId runtimeId = memberUUId(path, json, JsonKeys::RuntimeId);
    return ZLMAttachment::make(std::move(typeName), std::move(key), std::move(document), std::move(documentation),
                               runtimeId);
}

std::shared_ptr<ZLMAttachmentFunctionPool> JsonZLMDefinitionsDecoder::decodeAttachmentFunctionPool(
    Path& path, const nlohmann::json& json) {
    const UUId uuid = memberUUId(path, json, JsonKeys::UUId);
    std::string name = memberString(path, json, JsonKeys::Name);
    std::string documentation = memberString(path, json, JsonKeys::Documentation);
    const nlohmann::json& functions = memberArray(path, json, JsonKeys::Functions);
    std::vector<std::shared_ptr<ZLMAttachmentFunction>> decoded =
        decodeEachOf<std::shared_ptr<ZLMAttachmentFunction>>(
            path, JsonKeys::Functions, functions, [](Path& at, const nlohmann::json& function) {
                // The flag sets these functions apart from those of the plain pools, whose entries
                // have only a prototype and documentation. It must be a JSON boolean; 0, 1 or
                // "true" are refused.
                const bool isMutable = memberBoolean(at, function, JsonKeys::IsMutable);
                const nlohmann::json& prototype = memberObject(at, function, JsonKeys::Prototype);
                std::shared_ptr<ZLMFunctionPrototype> decodedPrototype;
                {
                    const DecodePathStep step(at, JsonKeys::Prototype);
                    decodedPrototype = decodeFunctionPrototype(at, prototype);
                }
                return ZLMAttachmentFunction::make(isMutable, std::move(decodedPrototype),
                                                   memberString(at, function, JsonKeys::Documentation));
            });
    return ZLMAttachmentFunctionPool::make(uuid, std::move(name), std::move(decoded), std::move(documentation));
}

std::shared_ptr<ZLMFunctionPrototype> JsonZLMDefinitionsDecoder::decodeFunctionPrototype(Path& path,
                                                                                         const nlohmann::json& json) {
    // The caller has already pushed the prototype's step, so a fault in the name or the lists is
    // placed inside the prototype.
    std::string name = memberString(path, json, JsonKeys::Name);
    const nlohmann::json& parameters = memberArray(path, json, JsonKeys::Parameters);
    ZLMFunctionPrototype::Parameters decoded =
        decodeEachOf<std::pair<std::string, std::shared_ptr<ZLMType>>>(
            path, JsonKeys::Parameters, parameters, [](Path& at, const nlohmann::json& parameter) {
                std::string parameterName = memberString(at, parameter, JsonKeys::Name);
                const nlohmann::json& type = memberObject(at, parameter, JsonKeys::Type);
                const DecodePathStep step(at, JsonKeys::Type);
                return std::make_pair(std::move(parameterName), decodeType(at, type));
            });
    const nlohmann::json& returnType = memberObject(path, json, JsonKeys::ReturnType);
    // Needs no block of its own because decoding the return type is the last use of the path; the
    // step is popped as the method returns.
    const DecodePathStep step(path, JsonKeys::ReturnType);
    return ZLMFunctionPrototype::make(std::move(name), std::move(decoded), decodeType(path, returnType));
}

}  // namespace Zorun

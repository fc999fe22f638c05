/*
 * Defines the texts that the JSON codecs write and look up, as one shared string object each.
 * Encoders and decoders read the same constants, so changing a text here changes both sides
 * together, but documents written with the old text no longer match. Static initialisers in other
 * source files may run before these strings are constructed and must not read them.
 */
#include "core/json/Zorun_JsonKeys.h"

namespace Zorun {

const std::string JsonKeys::Concepts = "concepts";
const std::string JsonKeys::Clubs = "clubs";
const std::string JsonKeys::Enumerations = "enumerations";
const std::string JsonKeys::Structures = "structures";
const std::string JsonKeys::Attachments = "attachments";
const std::string JsonKeys::FunctionPools = "function_pools";
const std::string JsonKeys::AttachmentFunctionPools = "attachment_function_pools";
const std::string JsonKeys::IsMutable = "is_mutable";
const std::string JsonKeys::Functions = "functions";
const std::string JsonKeys::Prototype = "prototype";
const std::string JsonKeys::Parameters = "parameters";
const std::string JsonKeys::ReturnType = "return_type";
const std::string JsonKeys::NameSpaceUUId = "namespace_uuid";
const std::string JsonKeys::NameSpaceName = "namespace_name";
const std::string JsonKeys::Documentation = "documentation";
const std::string JsonKeys::Parent = "parent";
const std::string JsonKeys::DocumentType = "document_type";
const std::string JsonKeys::Fields = "fields";
const std::string JsonKeys::DefaultValue = "default_value";
const std::string JsonKeys::Members = "members";
const std::string JsonKeys::Domain = "domain";
// The same text as LiteralUUId below: here it is a member key, there the name of a literal domain,
// so only its place in the document tells them apart.
const std::string JsonKeys::UUId = "uuid";
const std::string JsonKeys::LiteralList = "literal_list";
const std::string JsonKeys::LiteralValue = "literal_value";
const std::string JsonKeys::Reference = "reference";
const std::string JsonKeys::LiteralNone = "none";
const std::string JsonKeys::LiteralBoolean = "boolean";
const std::string JsonKeys::LiteralInteger = "integer";
const std::string JsonKeys::LiteralFloat = "float";
const std::string JsonKeys::LiteralDouble = "double";
const std::string JsonKeys::LiteralString = "string";
const std::string JsonKeys::LiteralUUId = "uuid";
// Differs from the reference domain "enumeration": this one names a literal's domain.
const std::string JsonKeys::LiteralEnumerationCase = "enumeration_case";
// The seven domain texts from here equal the seven Class texts at the end, one for one. Comparing
// strings cannot tell a domain from a class name; the member that holds the text has to.
const std::string JsonKeys::DomainAny = "any";
const std::string JsonKeys::DomainPrimitive = "primitive";
const std::string JsonKeys::DomainConcept = "concept";
const std::string JsonKeys::DomainClub = "club";
const std::string JsonKeys::DomainAnyConcept = "any_concept";
const std::string JsonKeys::DomainEnumeration = "enumeration";
const std::string JsonKeys::DomainStructure = "structure";

const std::string JsonKeys::ClassName = "class_name";
const std::string JsonKeys::ElementType = "element_type";
const std::string JsonKeys::KeyType = "key_type";
const std::string JsonKeys::Types = "types";
const std::string JsonKeys::Size = "size";
const std::string JsonKeys::Columns = "columns";
const std::string JsonKeys::Rows = "rows";
const std::string JsonKeys::RuntimeId = "runtime_id";
const std::string JsonKeys::Type = "type";
const std::string JsonKeys::Value = "value";
const std::string JsonKeys::Key = "key";
// "vec" and "vector" are different class names, so they must be compared whole, never by prefix.
const std::string JsonKeys::Vec = "vec";
const std::string JsonKeys::Mat = "mat";
const std::string JsonKeys::Tuple = "tuple";
const std::string JsonKeys::Optional = "optional";
const std::string JsonKeys::Vector = "vector";
const std::string JsonKeys::Set = "set";
const std::string JsonKeys::Map = "map";
const std::string JsonKeys::Variant = "variant";
const std::string JsonKeys::XArray = "xarray";

const std::string JsonKeys::Name = "name";

// Kept apart from the Domain constants so that either set can change its texts without altering
// the other; use the Class names for run-time types and the Domain names for references.
const std::string JsonKeys::ClassPrimitive = "primitive";
const std::string JsonKeys::ClassAny = "any";
const std::string JsonKeys::ClassConcept = "concept";
const std::string JsonKeys::ClassClub = "club";
const std::string JsonKeys::ClassAnyConcept = "any_concept";
const std::string JsonKeys::ClassEnumeration = "enumeration";
const std::string JsonKeys::ClassStructure = "structure";

}  // namespace Zorun

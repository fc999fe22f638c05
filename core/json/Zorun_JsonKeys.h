#pragma once

#include <string>

namespace Zorun {

// The member keys and fixed texts of the JSON documents of values and of ZLM
// definitions, shared by their encoders and decoders so that no codec spells one
// inline. The run-time class names and the reference domains are separate constants
// even where their texts agree.
struct JsonKeys {
    // Keys of the document of ZLM definitions.
    static const std::string Concepts;
    static const std::string Clubs;
    static const std::string Enumerations;
    static const std::string Structures;
    static const std::string Attachments;
    static const std::string FunctionPools;
    static const std::string AttachmentFunctionPools;
    static const std::string IsMutable;
    static const std::string Functions;
    static const std::string Prototype;
    static const std::string Parameters;
    static const std::string ReturnType;
    static const std::string NameSpaceUUId;
    static const std::string NameSpaceName;
    static const std::string Documentation;
    static const std::string Parent;
    static const std::string DocumentType;
    static const std::string Fields;
    static const std::string DefaultValue;
    static const std::string Members;
    static const std::string Domain;
    static const std::string UUId;
    // Class names of ZLM literals and references.
    static const std::string LiteralList;
    static const std::string LiteralValue;
    static const std::string Reference;
    // Literal domains, codes 0 to 7.
    static const std::string LiteralNone;
    static const std::string LiteralBoolean;
    static const std::string LiteralInteger;
    static const std::string LiteralFloat;
    static const std::string LiteralDouble;
    static const std::string LiteralString;
    static const std::string LiteralUUId;
    static const std::string LiteralEnumerationCase;
    // Reference domains, codes 0 to 6.
    static const std::string DomainAny;
    static const std::string DomainPrimitive;
    static const std::string DomainConcept;
    static const std::string DomainClub;
    static const std::string DomainAnyConcept;
    static const std::string DomainEnumeration;
    static const std::string DomainStructure;

    // Keys shared by all four codecs.
    static const std::string ClassName;
    static const std::string ElementType;
    static const std::string KeyType;
    static const std::string Types;
    static const std::string Size;
    static const std::string Columns;
    static const std::string Rows;
    static const std::string RuntimeId;
    static const std::string Type;
    static const std::string Value;
    // Class names of the parameterised types.
    static const std::string Key;
    static const std::string Vec;
    static const std::string Mat;
    static const std::string Tuple;
    static const std::string Optional;
    static const std::string Vector;
    static const std::string Set;
    static const std::string Map;
    static const std::string Variant;
    static const std::string XArray;

    static const std::string Name;

    // Class names of the other run-time type kinds.
    static const std::string ClassPrimitive;
    static const std::string ClassAny;
    static const std::string ClassConcept;
    static const std::string ClassClub;
    static const std::string ClassAnyConcept;
    static const std::string ClassEnumeration;
    static const std::string ClassStructure;
};

}  // namespace Zorun

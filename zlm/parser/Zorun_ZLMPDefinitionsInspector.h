#pragma once

#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/parser/Zorun_ZLMPDefinitions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::ZLMP {

// The lookup of written type names in one node model. A bare name written inside a
// name space denotes a definition of that name space only; a qualified name denotes
// its definition from anywhere; a bare name written outside every block is looked up
// across all name spaces and is ambiguous when several carry it.
class DefinitionsInspector {
public:
    // What a written name denotes.
    class Result {
    public:
        enum class Status : std::uint32_t { Found = 0, Unknown = 1, Ambiguous = 2 };
        enum class Type : std::uint32_t {
            None = 0,
            Any = 1,
            AnyConcept = 2,
            Primitive = 3,
            Concept = 4,
            Club = 5,
            Enumeration = 6,
            Structure = 7
        };

        Status status = Status::Unknown;
        Type type = Type::None;
        std::string name;
        std::vector<std::string> candidates;
        std::shared_ptr<Node> node;

        bool isFound() const noexcept { return status == Status::Found; }
        bool isUnknown() const noexcept { return status == Status::Unknown; }
        bool isAmbiguous() const noexcept { return status == Status::Ambiguous; }
        bool isAny() const noexcept { return type == Type::Any; }
        bool isAnyConcept() const noexcept { return type == Type::AnyConcept; }
        bool isPrimitive() const noexcept { return isFound() && type == Type::Primitive; }
        bool isConcept() const noexcept { return isFound() && type == Type::Concept; }
        bool isClub() const noexcept { return isFound() && type == Type::Club; }
        bool isEnumeration() const noexcept { return isFound() && type == Type::Enumeration; }
        bool isStructure() const noexcept { return isFound() && type == Type::Structure; }
        // A found concept or club, or the name "any_concept": the types a key may name.
        bool isConceptClubOrAnyConcept() const;

        // The node as its class; each throws PanicErrors code 10 ("not a concept" ...)
        // when the type is another.
        std::shared_ptr<NodeConcept> asConcept() const;
        std::shared_ptr<NodeClub> asClub() const;
        std::shared_ptr<NodeEnumeration> asEnumeration() const;
        std::shared_ptr<NodeStructure> asStructure() const;
        // Keywords: the name in the global name space; definitions: their own type name.
        // Throws PanicErrors code 10 "Result::Type is not handled" for type None.
        TypeName typeName() const;
    };

    // For make; builds both indexes over the concepts, clubs, enumerations and
    // structures of the model, in that order.
    explicit DefinitionsInspector(std::shared_ptr<Definitions> definitions);

    // A new inspector over the finished model, which it keeps alive.
    static std::shared_ptr<DefinitionsInspector> make(std::shared_ptr<Definitions> definitions);

    // What the name denotes when written in the name space; never throws.
    Result resolve(const std::string& name, const NameSpace& nameSpace) const;

    const std::shared_ptr<Definitions>& definitions() const noexcept { return definitions_; }

private:
    void index(const std::shared_ptr<NodeNamedInNameSpace>& node);
    Result found(std::string name, const std::shared_ptr<Node>& node) const;

    std::shared_ptr<Definitions> definitions_;
    std::map<std::string, std::shared_ptr<Node>> qualifiedIndex_;
    std::map<std::string, std::vector<std::shared_ptr<NodeNamedInNameSpace>>> nameIndex_;
};

}  // namespace Zorun::ZLMP

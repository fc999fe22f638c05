#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun::ZLMP {

// Tests every default value of a structure field against the field's type, through the
// composite types, and marks the number literals that a float or double takes with
// their kind and fixed-notation text.
class CheckerStructureFieldDefaultValue final : public CheckerStructureField {
public:
    using CheckerStructureField::CheckerStructureField;
    void checkField(const std::shared_ptr<NodeStructure>& structure,
                    const std::vector<std::shared_ptr<StructureField>>& fields,
                    const std::shared_ptr<ZLMParseReport>& report) override;

private:
    // Tests a literal against a type expression; a type name is resolved in the name
    // space it was written in, so the field types of a nested structure are read as
    // their own structure declared them.
    void checkLiteral(const std::shared_ptr<Literal>& literal, const std::shared_ptr<Node>& type,
                      const std::shared_ptr<ZLMParseReport>& report);
    void checkNamedType(const std::shared_ptr<Literal>& literal, const NodeTypeReference& reference,
                        const std::shared_ptr<ZLMParseReport>& report);
    void checkPrimitive(const std::shared_ptr<Literal>& literal, const std::string& keyword,
                        const std::shared_ptr<ZLMParseReport>& report);
    // The list, or null after reporting a literal that is not a list.
    std::shared_ptr<LiteralList> checkList(const std::shared_ptr<Literal>& literal,
                                           const std::shared_ptr<ZLMParseReport>& report);
    // The list, or null after reporting a literal that is not a list of count members.
    std::shared_ptr<LiteralList> checkListLength(const std::shared_ptr<Literal>& literal, std::uint64_t count,
                                                 const std::shared_ptr<ZLMParseReport>& report);
    // The number literal, or null after reporting another literal.
    std::shared_ptr<LiteralNumber> checkNumber(const std::shared_ptr<Literal>& literal,
                                               const std::shared_ptr<ZLMParseReport>& report);
};

}  // namespace Zorun::ZLMP

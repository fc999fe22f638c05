#pragma once

#include "zlm/model/Zorun_ZLMBuilder.h"
#include "zlm/parser/Zorun_ZLMPDefinitionsInspector.h"
#include "zlm/parser/Zorun_ZLMPTypeNodes.h"
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace antlr4 {
class Token;
}

namespace Zorun::ZLMP {

// Adds an error with the message at the token: the source of the builder part that
// holds the token's line, the line within that part and the column + 1. A token on no
// part's line is reported with an empty source at its line of the whole text.
void reportAtToken(const std::shared_ptr<ZLMParseReport>& report, const ZLMBuilder& builder,
                   const antlr4::Token* token, const std::string& message);

// " at <source>:<line>:<column + 1>." for the token, as the messages name a second place.
std::string locationText(const ZLMBuilder& builder, const antlr4::Token* token);

// The name tokens of the first definitions of one scope, by key.
using FirstDefinitionTokens = std::unordered_map<std::string, const antlr4::Token*>;

// Keeps the token as the first definition of the key; when the key already has one,
// reports at the token the message followed by the first definition's location, and
// keeps the first. Returns whether the key was new.
bool keepFirstOrReport(FirstDefinitionTokens& firsts, const std::string& key, const antlr4::Token* token,
                       const std::function<std::string()>& message, const ZLMBuilder& builder,
                       const std::shared_ptr<ZLMParseReport>& report);

// The element types of a type expression in written order (a map gives its key type,
// then its element type); nothing for key, vec, mat, a reference or an empty pointer.
std::vector<std::shared_ptr<Node>> typeElements(const std::shared_ptr<Node>& type);

// Calls the visitor with the node and name token of every name-space block, concept,
// club, enumeration, structure, function pool and attachment function pool, in that
// order of kinds, each kind in written order.
void forEachNamedDefinition(const Definitions& definitions,
                            const std::function<void(const Node&, const antlr4::Token*)>& visitor);

// Holder of what the checks of names, name spaces and identifiers read, which run
// before any type name is resolved: the node model and the builder of the parse.
class CheckerOfDefinitions {
public:
    CheckerOfDefinitions(std::shared_ptr<Definitions> definitions, std::shared_ptr<ZLMBuilder> builder)
        : definitions(std::move(definitions)), builder(std::move(builder)) {}

protected:
    const std::shared_ptr<Definitions> definitions;
    const std::shared_ptr<ZLMBuilder> builder;
};

// Base of the checks that run once every written type name of the model is resolved:
// each reads the model through the shared inspector and adds what it finds to the report.
class Checker {
public:
    Checker(std::shared_ptr<DefinitionsInspector> inspector, std::shared_ptr<ZLMBuilder> builder)
        : inspector(std::move(inspector)), builder(std::move(builder)) {}
    virtual ~Checker() = default;
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    // Adds an error for every problem found; never throws for a fault in the model.
    virtual void check(const std::shared_ptr<ZLMParseReport>& report) = 0;

protected:
    const Definitions& definitions() const { return *inspector->definitions(); }
    void reportAt(const std::shared_ptr<ZLMParseReport>& report, const antlr4::Token* token,
                  const std::string& message) const {
        reportAtToken(report, *builder, token, message);
    }

    const std::shared_ptr<DefinitionsInspector> inspector;
    const std::shared_ptr<ZLMBuilder> builder;
};

// Base of the checks of one structure's field list; check calls checkField for every
// structure of the model in declaration order.
class CheckerStructureField : public Checker {
public:
    using Checker::Checker;
    void check(const std::shared_ptr<ZLMParseReport>& report) override;
    // Tests the fields of one structure.
    virtual void checkField(const std::shared_ptr<NodeStructure>& structure,
                            const std::vector<std::shared_ptr<StructureField>>& fields,
                            const std::shared_ptr<ZLMParseReport>& report) = 0;
};

// Base of the checks of type expressions; check calls checkType with top and type both
// the top-level type of every field, attachment document, parameter and return type.
class CheckerType : public Checker {
public:
    using Checker::Checker;
    void check(const std::shared_ptr<ZLMParseReport>& report) override;
    // Tests one type node; a subclass that descends passes the nested node with top kept.
    virtual void checkType(const std::shared_ptr<Node>& top, const std::shared_ptr<Node>& type,
                           const std::shared_ptr<ZLMParseReport>& report) = 0;

private:
    template <typename Pool>
    void checkPools(const std::vector<std::shared_ptr<Pool>>& pools, const std::shared_ptr<ZLMParseReport>& report);
};

}  // namespace Zorun::ZLMP

/*
 * Finds names used twice in a name space across four kinds of definition. The kinds are walked one
 * after another against a single map, so a clash between kinds is found as well as one within a
 * kind.
 */
#include "zlm/checks/Zorun_ZLMPCheckerIdentifierAlreadyUsed.h"

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

namespace {
template <typename Named>
void checkerIdentifiersOf(const std::vector<std::shared_ptr<Named>>& nodes,
                          std::map<std::pair<UUId, std::string>, std::shared_ptr<NodeNamedInNameSpace>>& firsts,
                          const ZLMBuilder& builder, const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& node : nodes) {
        // Keyed by UUID rather than by name-space name, so blocks with the same UUID share one set
        // of names. An existing entry is kept.
        const auto [entry, inserted] =
            firsts.emplace(std::make_pair(node->name_space.uuid(), node->representation()), node);
        if (inserted) {
            continue;
        }
        const auto& first = entry->second;
        reportAtToken(report, builder, node->identifier_token,
                      "The identifier " + node->representation() + " is already used by " + first->keyword() + " " +
                          first->representation() + locationText(builder, first->token()));
    }
}
}  // namespace

// The call order decides who is at fault: a concept and a structure both named User give an error
// at the structure, even if it is written first. The map outlives the call, so each run needs a
// new object.
void CheckerIdentifierAlreadyUsed::check(const std::shared_ptr<ZLMParseReport>& report) {
    checkerIdentifiersOf(definitions->concepts, firstDefinitions, *builder, report);
    checkerIdentifiersOf(definitions->clubs, firstDefinitions, *builder, report);
    checkerIdentifiersOf(definitions->enumerations, firstDefinitions, *builder, report);
    checkerIdentifiersOf(definitions->structures, firstDefinitions, *builder, report);
}

}  // namespace Zorun::ZLMP

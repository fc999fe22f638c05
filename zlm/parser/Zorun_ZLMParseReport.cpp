/*
 * Collects errors in the order they arrive, and sorts and deduplicates them in a fresh copy each
 * time the list is asked for.
 */
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <set>
#include <utility>

namespace Zorun {

std::shared_ptr<ZLMParseReport> ZLMParseReport::make() { return std::make_shared<ZLMParseReport>(); }

void ZLMParseReport::addError(std::string source, std::uint64_t line, std::uint64_t pos, std::string message) {
    errors_.push_back(ZLMParseError::make(std::move(source), line, pos, std::move(message)));
}

std::vector<std::shared_ptr<ZLMParseError>> ZLMParseReport::errors() const {
    // Compares the errors pointed to; the set's default order would compare addresses, so errors
    // with equal fields would all stay.
    const auto byFields = [](const std::shared_ptr<ZLMParseError>& a, const std::shared_ptr<ZLMParseError>& b) {
        return *a < *b;
    };
    // A set keeps the first of equal elements inserted.
    const std::set<std::shared_ptr<ZLMParseError>, decltype(byFields)> sorted(errors_.begin(), errors_.end(),
                                                                               byFields);
    return {sorted.begin(), sorted.end()};
}

}  // namespace Zorun

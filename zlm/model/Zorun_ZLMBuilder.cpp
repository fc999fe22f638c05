#include "zlm/model/Zorun_ZLMBuilder.h"

#include <algorithm>
#include <utility>

namespace Zorun {

std::shared_ptr<ZLMBuilder> ZLMBuilder::make() { return std::make_shared<ZLMBuilder>(); }

void ZLMBuilder::append(std::string source, std::string content) {
    // The content with its added line feed has one line per line feed: only the line
    // feed ends a line (a carriage return stays in its line).
    const std::uint64_t lines = static_cast<std::uint64_t>(std::count(content.begin(), content.end(), '\n')) + 1;
    content_ += content;
    content_ += '\n';
    parts_.push_back(ZLMBuilderPart::make(std::move(source), std::move(content), lineOffset_, lineOffset_ + lines - 1));
    lineOffset_ += lines;
}

std::shared_ptr<ZLMBuilderPart> ZLMBuilder::part(std::uint64_t line) const {
    for (const std::shared_ptr<ZLMBuilderPart>& candidate : parts_) {
        if (candidate->contains(line)) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace Zorun

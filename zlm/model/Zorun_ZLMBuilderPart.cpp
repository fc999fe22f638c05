/*
 * Ties one source's text to its lines in the joined content and converts line numbers between the
 * two.
 */
#include "zlm/model/Zorun_ZLMBuilderPart.h"

#include <utility>

namespace Zorun {

ZLMBuilderPart::ZLMBuilderPart(std::string source, std::string text, std::uint64_t lineStart, std::uint64_t lineEnd)
    : source(std::move(source)), text(std::move(text)), line_start(lineStart), line_end(lineEnd) {}

std::shared_ptr<ZLMBuilderPart> ZLMBuilderPart::make(std::string source, std::string text, std::uint64_t lineStart,
                                                     std::uint64_t lineEnd) {
    return std::make_shared<ZLMBuilderPart>(std::move(source), std::move(text), lineStart, lineEnd);
}

bool ZLMBuilderPart::contains(std::uint64_t line) const noexcept { return line_start <= line && line <= line_end; }

std::uint64_t ZLMBuilderPart::localLine(std::uint64_t line) const noexcept { return line + 1 - line_start; }

std::string ZLMBuilderPart::representation() const {
    return '[' + std::to_string(line_start) + '-' + std::to_string(line_end) + "]:" + source;
}

}  // namespace Zorun

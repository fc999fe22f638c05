#pragma once

#include "zlm/model/Zorun_ZLMBuilderPart.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// Joins ZLM sources into one content for the parser and maps each line of the content
// back to the source that holds it. It only grows: parts are never changed or removed.
class ZLMBuilder {
public:
    // An empty builder: empty content, line offset 1, no parts.
    ZLMBuilder() = default;

    // A new empty builder.
    static std::shared_ptr<ZLMBuilder> make();

    // Appends the content and one line feed, and a part covering its lines (the line
    // feeds of the content plus one) from the current line offset on. Nothing is
    // checked: empty or repeated names and empty contents are accepted.
    void append(std::string source, std::string content);

    // The first part whose range holds the line, or null (line 0, a line at or past the
    // line offset, no parts).
    std::shared_ptr<ZLMBuilderPart> part(std::uint64_t line) const;

    // The parts in append order.
    const std::vector<std::shared_ptr<ZLMBuilderPart>>& parts() const noexcept { return parts_; }
    // A copy of the joined content.
    std::string content() const { return content_; }
    // The line at which the next appended source will start.
    std::uint64_t lineOffset() const noexcept { return lineOffset_; }

private:
    std::string content_;
    std::uint64_t lineOffset_ = 1;
    std::vector<std::shared_ptr<ZLMBuilderPart>> parts_;
};

}  // namespace Zorun

#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

// One source appended to a ZLMBuilder: its name, its text and the inclusive range of
// lines (counted from 1) it occupies in the builder's content.
class ZLMBuilderPart {
public:
    // For make; stores the fields.
    ZLMBuilderPart(std::string source, std::string text, std::uint64_t lineStart, std::uint64_t lineEnd);

    // A new part; nothing is checked.
    static std::shared_ptr<ZLMBuilderPart> make(std::string source, std::string text, std::uint64_t lineStart,
                                                std::uint64_t lineEnd);

    // Whether line_start <= line <= line_end.
    bool contains(std::uint64_t line) const noexcept;
    // The number within the source, from 1, of a line of the content that the part
    // contains: line + 1 - line_start.
    std::uint64_t localLine(std::uint64_t line) const noexcept;
    // "[<line_start>-<line_end>]:<source>".
    std::string representation() const;

    const std::string source;
    const std::string text;
    const std::uint64_t line_start;
    const std::uint64_t line_end;
};

}  // namespace Zorun

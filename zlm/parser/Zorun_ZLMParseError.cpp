/*
 * Holds one parse problem as four fields, renders it as text, and defines the order by which a
 * report sorts its errors and drops repeats.
 */
#include "zlm/parser/Zorun_ZLMParseError.h"

#include <tuple>
#include <utility>

namespace Zorun {

ZLMParseError::ZLMParseError(std::string source, std::uint64_t line, std::uint64_t pos, std::string message)
    : source_(std::move(source)), line_(line), pos_(pos), message_(std::move(message)) {}

std::shared_ptr<ZLMParseError> ZLMParseError::make(std::string source, std::uint64_t line, std::uint64_t pos,
                                                   std::string message) {
    return std::make_shared<ZLMParseError>(std::move(source), line, pos, std::move(message));
}

std::string ZLMParseError::representation() const {
    return source_ + ':' + std::to_string(line_) + ':' + std::to_string(pos_) + ": " + message_;
}

bool ZLMParseError::operator<(const ZLMParseError& other) const noexcept {
    // std::string compares through char_traits<char>, which orders as unsigned bytes.
    return std::tie(source_, line_, pos_, message_) < std::tie(other.source_, other.line_, other.pos_, other.message_);
}

}  // namespace Zorun

#pragma once

#include <cstdint>
#include <string>

namespace Zorun {

class StreamDecoding;

// Checks a count read from outside against what a decoder has left, where every
// counted item takes at least one byte: nothing for a null decoder (a stream that
// cannot be measured), else StreamErrors code 2 "Prematurely reached the end of the
// stream [<context>]." with the given component when the count exceeds the bytes left.
void checkCountAgainstRemaining(const StreamDecoding* decoding, std::uint64_t count, const std::string& component,
                                const std::string& context);

}  // namespace Zorun

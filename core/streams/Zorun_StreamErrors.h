#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>

// Failures of the stream layer ("StreamErrors"): files that cannot be opened, writes
// to ended encoders, reads beyond the end of the data and the token checks of the
// token-binary format.
namespace Zorun::StreamErrors {

// Code 0: "fail to open a stream for <path>."
Error failToOpen(const std::string& component, const std::string& path);

// Code 1: "Stream is ended [<operation>]."
Error streamIsEnded(const std::string& component, const std::string& operation);

// Code 2: "Prematurely reached the end of the stream [<operation>]."
Error prematureEnd(const std::string& component, const std::string& operation);

// Code 10: "Unknown token <token> [<operation>]." with the token in decimal.
Error unknownToken(const std::string& component, std::uint8_t token, const std::string& operation);

// Code 11: "Expected token <expected>, got <read> [<operation>]."
Error unexpectedToken(const std::string& component, const std::string& readName, const std::string& expectedName,
                      const std::string& operation);

}  // namespace Zorun::StreamErrors

/*
 * Builds the errors of the stream layer, which share one domain and differ in code and text.
 * Nothing is thrown here: the caller has to throw the Error it gets back.
 */
#include "core/streams/Zorun_StreamErrors.h"

namespace Zorun::StreamErrors {

namespace {
const std::string Domain = "StreamErrors";
}

Error failToOpen(const std::string& component, const std::string& path) {
    return Error(component, Domain, 0, "fail to open a stream for " + path + ".");
}

Error streamIsEnded(const std::string& component, const std::string& operation) {
    return Error(component, Domain, 1, "Stream is ended [" + operation + "].");
}

Error prematureEnd(const std::string& component, const std::string& operation) {
    return Error(component, Domain, 2, "Prematurely reached the end of the stream [" + operation + "].");
}

Error unknownToken(const std::string& component, std::uint8_t token, const std::string& operation) {
    return Error(component, Domain, 10,
                 "Unknown token " + std::to_string(static_cast<unsigned>(token)) + " [" + operation + "].");
}

// The name read comes before the expected one in the parameters but after it in the text; both are
// strings, so swapped arguments would still compile.
Error unexpectedToken(const std::string& component, const std::string& readName, const std::string& expectedName,
                      const std::string& operation) {
    return Error(component, Domain, 11,
                 "Expected token " + expectedName + ", got " + readName + " [" + operation + "].");
}

}  // namespace Zorun::StreamErrors

/*
 * Turns the details of a failed path operation into Error values, without throwing them. The
 * public builders word their own message and pass it with a fixed code to one shared helper, which
 * adds the domain and the context. Codes are not unique to a builder: four of them share 20, so
 * only the message tells those apart.
 */
#include "core/paths/Zorun_PathErrors.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_PathComponent.h"
#include "core/types/Zorun_Type.h"

namespace Zorun::PathErrors {

namespace {
const std::string Domain = "PathErrors";

// Appends the context in brackets and the final full stop, so callers pass text without end
// punctuation: "invalid index 7" with context "at" becomes "invalid index 7 [at]."
Error pathError(const std::string& component, const std::string& context, std::int64_t code,
                const std::string& text) {
    return Error(component, Domain, code, text + " [" + context + "].");
}
}  // namespace

Error unexpectedRootPath(const std::string& component, const std::string& context) {
    return pathError(component, context, 0, "unexpected root Path");
}

// The type is dereferenced for its representation, so it must not be null.
Error unsupportedType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type) {
    return pathError(component, context, 1, "unsupported type " + type->representation());
}

Error expectedAtSubpath(const std::string& component, const std::string& context, const PathComponent& step,
                        PathComponentType expected, const std::string& subpath) {
    return pathError(component, context, 2,
                     "expected " + pathComponentTypeName(expected) + ", got " + pathComponentTypeName(step.type()) +
                         " at subpath " + subpath);
}

Error indexOutOfRangeAtSubpath(const std::string& component, const std::string& context, const std::string& label,
                               std::uint64_t index, const std::string& subpath) {
    // Label and index are joined without a space: "Tuple" and 3 read "Tuple3 is out of range at
    // subpath ...".
    return pathError(component, context, 10,
                     label + std::to_string(index) + " is out of range at subpath " + subpath);
}

Error notRegular(const std::string& component, const std::string& context, const Path& path) {
    return pathError(component, context, 20, "the path " + path.representation() + " is not regular");
}

Error notEntryKeyPath(const std::string& component, const std::string& context, const std::string& subpath) {
    return pathError(component, context, 20, "the subpath " + subpath + " is not an path for a key of an entry");
}

Error notElementPath(const std::string& component, const std::string& context, const std::string& subpath) {
    return pathError(component, context, 20, "the subpath " + subpath + " is not a path for an element of a set");
}

Error invalidIndex(const std::string& component, const std::string& context, std::uint64_t index) {
    return pathError(component, context, 20, "invalid index " + std::to_string(index));
}

// The opposite of notRegular, with a code of its own, for operations that need an Entry or Element
// step.
Error isRegular(const std::string& component, const std::string& context, const Path& path) {
    return pathError(component, context, 21, "the path " + path.representation() + " is regular");
}

}  // namespace Zorun::PathErrors

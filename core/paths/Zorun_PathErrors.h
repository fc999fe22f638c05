#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_PathComponentType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {
class Path;
class PathComponent;
class Type;
}  // namespace Zorun

// Failures of value paths ("PathErrors"): a step that does not fit the value or type
// it meets, an index outside a vec, mat or tuple type, a path that is (or is not)
// regular where the operation needs the other, a step asked of the root path, and a
// component index outside the path. Builders return the error; the caller throws it.
namespace Zorun::PathErrors {

// Code 0: "unexpected root Path [<context>]."
Error unexpectedRootPath(const std::string& component, const std::string& context);
// Code 1: "unsupported type <type representation> [<context>]."
Error unsupportedType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type);
// Code 2: "expected <expected kind>, got <kind of the step> at subpath <subpath> [<context>]."
Error expectedAtSubpath(const std::string& component, const std::string& context, const PathComponent& step,
                        PathComponentType expected, const std::string& subpath);
// Code 10: "<label><index> is out of range at subpath <subpath> [<context>]."
Error indexOutOfRangeAtSubpath(const std::string& component, const std::string& context, const std::string& label,
                               std::uint64_t index, const std::string& subpath);
// Code 20: "the path <path text> is not regular [<context>]."
Error notRegular(const std::string& component, const std::string& context, const Path& path);
// Code 20: "the subpath <subpath> is not an path for a key of an entry [<context>]."
Error notEntryKeyPath(const std::string& component, const std::string& context, const std::string& subpath);
// Code 20: "the subpath <subpath> is not a path for an element of a set [<context>]."
Error notElementPath(const std::string& component, const std::string& context, const std::string& subpath);
// Code 20: "invalid index <index> [<context>]."
Error invalidIndex(const std::string& component, const std::string& context, std::uint64_t index);
// Code 21: "the path <path text> is regular [<context>]."
Error isRegular(const std::string& component, const std::string& context, const Path& path);

}  // namespace Zorun::PathErrors

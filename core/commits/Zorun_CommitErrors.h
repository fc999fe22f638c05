#pragma once

#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_Error.h"

#include <string>

// The errors of the commit database (domain "CommitErrors"). The messages are exactly as
// below, with no context suffix; ids stand as their 40 lower-case hexadecimal digits.
namespace Zorun::CommitErrors {

// Code 0: "Missing commit <id>.".
Error missingCommit(const std::string& component, const CommitId& commitId);
// Code 1: "Missing header for commit <id>.".
Error missingHeader(const std::string& component, const CommitId& commitId);
// Code 2: "Missing data for commit <id>.".
Error missingData(const std::string& component, const CommitId& commitId);
// Code 3: "Corrupted Commit data, expect <requested>, got <computed>" (no final period).
Error corruptedData(const std::string& component, const CommitId& computedId, const CommitId& requestedId);
// Code 2 as well: "commit <parent> and <merged> is not mergeable (one is the ancestor of
// the other).".
Error notMergeable(const std::string& component, const CommitId& parentId, const CommitId& mergedId);
// Code 11: "<id> is not a head.".
Error notAHead(const std::string& component, const CommitId& commitId);
// Code 20: "Missing blob <blob id>.".
Error missingBlob(const std::string& component, const BlobId& blobId);
// Code 30: "The Definitions used by the state is not the Database Definitions.".
Error definitionsMismatch(const std::string& component);

}  // namespace Zorun::CommitErrors

/*
 * Builds the Error values for failed commit and blob lookups, corrupted data, refused merges,
 * commits that are not heads and mismatched Definitions. The functions only build and return;
 * throwing is left to the caller, as CommitNode::build does. The component names the class that
 * reports the error, while the domain, code and wording are fixed here, so the same failure reads
 * alike wherever it is met.
 */
#include "core/commits/Zorun_CommitErrors.h"

namespace Zorun::CommitErrors {

namespace {
const std::string Domain = "CommitErrors";
}

Error missingCommit(const std::string& component, const CommitId& commitId) {
    return Error(component, Domain, 0, "Missing commit " + commitId.representation() + ".");
}

Error missingHeader(const std::string& component, const CommitId& commitId) {
    return Error(component, Domain, 1, "Missing header for commit " + commitId.representation() + ".");
}

Error missingData(const std::string& component, const CommitId& commitId) {
    return Error(component, Domain, 2, "Missing data for commit " + commitId.representation() + ".");
}

// Both ids have the same type, so swapped arguments still compile. The computed id comes first
// here but last in the text: computed A and requested B give "expect B, got A".
Error corruptedData(const std::string& component, const CommitId& computedId, const CommitId& requestedId) {
    return Error(component, Domain, 3,
                 "Corrupted Commit data, expect " + requestedId.representation() + ", got " +
                     computedId.representation());
}

Error notMergeable(const std::string& component, const CommitId& parentId, const CommitId& mergedId) {
    return Error(component, Domain, 2,
                 "commit " + parentId.representation() + " and " + mergedId.representation() +
                     " is not mergeable (one is the ancestor of the other).");
}

Error notAHead(const std::string& component, const CommitId& commitId) {
    return Error(component, Domain, 11, commitId.representation() + " is not a head.");
}

Error missingBlob(const std::string& component, const BlobId& blobId) {
    return Error(component, Domain, 20, "Missing blob " + blobId.representation() + ".");
}

Error definitionsMismatch(const std::string& component) {
    return Error(component, Domain, 30, "The Definitions used by the state is not the Database Definitions.");
}

}  // namespace Zorun::CommitErrors

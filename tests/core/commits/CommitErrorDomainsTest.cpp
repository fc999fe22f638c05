/*
 * Pins the errors that the commit builders return: component, domain, numeric code and exact
 * message text. One test runs a table of builder calls through the same four comparisons. The
 * other checks how those parts are joined in the string from what(). No database is opened; the
 * builders are called directly with made-up ids.
 */
#include "CommitTestSupport.h"

#include "core/commits/Zorun_CommitDatabasingErrors.h"
#include "core/commits/Zorun_CommitErrors.h"
#include "core/commits/Zorun_SQLiteCommitErrors.h"
#include "core/foundation/Zorun_BlobId.h"

#include <vector>

namespace Zorun {
namespace {

using CommitTesting::idOf;

TEST(CommitErrorDomains, BuildersGiveTheirCodeAndExactMessage) {
    const std::string component = "Zorun.CommitDatabase";
    // The text of idOf(10): its hexadecimal digit, a, forty times over. CommitId::invalid() prints
    // as forty zeros.
    const std::string a(40, 'a');
    const std::string zero(40, '0');
    const BlobId blob = BlobId::parse(std::string(40, 'b'));
    struct Case {
        Error error;
        std::string domain;
        std::int64_t code;
        std::string message;
    };
    // The message is compared as well as the code because a code alone can be ambiguous:
    // missingData and notMergeable both give 2 in CommitErrors. Argument order matters too:
    // corruptedData takes the id it got first and the expected one second, the reverse of its
    // message.
    const std::vector<Case> cases = {
        {CommitErrors::missingCommit(component, idOf(10)), "CommitErrors", 0, "Missing commit " + a + "."},
        {CommitErrors::missingCommit(component, CommitId::invalid()), "CommitErrors", 0,
         "Missing commit " + zero + "."},
        {CommitErrors::missingHeader(component, idOf(10)), "CommitErrors", 1, "Missing header for commit " + a + "."},
        {CommitErrors::missingData(component, idOf(10)), "CommitErrors", 2, "Missing data for commit " + a + "."},
        {CommitErrors::corruptedData(component, idOf(10), CommitId::invalid()), "CommitErrors", 3,
         "Corrupted Commit data, expect " + zero + ", got " + a},
        {CommitErrors::notMergeable(component, idOf(10), CommitId::invalid()), "CommitErrors", 2,
         "commit " + a + " and " + zero + " is not mergeable (one is the ancestor of the other)."},
        {CommitErrors::notAHead(component, idOf(10)), "CommitErrors", 11, a + " is not a head."},
        {CommitErrors::missingBlob(component, blob), "CommitErrors", 20, "Missing blob " + std::string(40, 'b') + "."},
        {CommitErrors::definitionsMismatch(component), "CommitErrors", 30,
         "The Definitions used by the state is not the Database Definitions."},
        {CommitDatabasingErrors::connectionClosed(component), "CommitDatabasingErrors", 0,
         "The connection to the server is closed."},
        {SQLiteCommitErrors::schemaNotCompatible(component, "open", "/tmp/x.db"), "SQLiteCommitErrors", 0,
         "The SQL schema of /tmp/x.db is not compatible with commit [open]."},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the expectations below are shared by all of them.
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.error.component(), component);
        EXPECT_EQ(c.error.domain(), c.domain);
        EXPECT_EQ(c.error.code(), c.code);
        EXPECT_EQ(c.error.message(), c.message);
    }
}

TEST(CommitErrorDomains, TheTextFormNamesComponentDomainCodeAndMessage) {
    const Error error = CommitErrors::missingCommit("Zorun.CommitDatabase", idOf(1));
    const std::string text = error.what();
    const std::string tail = "]:Zorun.CommitDatabase:CommitErrors:0:Missing commit " + std::string(40, '1') + ".";
    // Keeps the unsigned subtraction below from wrapping round, which would make substr throw
    // instead of failing the test.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Only the opening bracket is checked here; what stands between it and the tail is left free.
    EXPECT_EQ(text.front(), '[');
}

}  // namespace
}  // namespace Zorun

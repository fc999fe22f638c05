#pragma once

#include "core/commits/Zorun_CommitDatabase.h"
#include "core/database/Zorun_Database.h"
#include "core/registry/Zorun_Definitions.h"
#include "zlm/model/Zorun_ZLMBuilder.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/parser/Zorun_ZLMPDefinitions.h"
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace Zorun {

// The entry point of the ZLM front end: parsing a builder's text into ZLM definitions,
// assembling builders from files, and the checks around them. It holds no state.
class ZLMHelper {
public:
    // Lexes and parses the builder's content, records every syntax error in the report,
    // builds the node model, checks it, converts it into ZLM definitions and those into
    // a run-time registry, and copies the registry's runtime ids into the ZLM items.
    // Returns true with both outputs assigned; false, leaving the outputs untouched, when
    // the parser met a syntax error, brackets are nested deeper than 256 levels, or the
    // report holds an error after the checks (also one it held before the call).
    // Throws antlr4::IllegalArgumentException "UTF-8 string contains an illegal byte
    // sequence" for content that is not UTF-8, and passes on what the walk, the
    // conversions and the registry lookups throw.
    static bool parse(const std::shared_ptr<ZLMBuilder>& builder, const std::shared_ptr<ZLMParseReport>& report,
                      std::shared_ptr<ZLMDefinitions>& zlmDefinitions, std::shared_ptr<Definitions>& definitions);

    // Validates the node model, recording its problems in the report, group after
    // group, each gated on the report.
    static void check(const std::shared_ptr<ZLMP::Definitions>& definitions, const std::shared_ptr<ZLMBuilder>& builder,
                      const std::shared_ptr<ZLMParseReport>& report);

    // A new builder of one file (its file name as source), or of the regular files of a
    // folder whose extension is ".zlm", in byte order of their names (their listed
    // paths as sources). A missing or unreadable file gives an empty text.
    static std::shared_ptr<ZLMBuilder> assemble(const std::filesystem::path& path);

    // The whole content of the file, or "" when it cannot be opened.
    static std::string readFile(const std::filesystem::path& path);

    // Throws ZLMErrors missingRuntimeId at the first concept, club, enumeration,
    // structure or attachment whose runtime id is nil.
    static void checkRuntimeIds(const std::shared_ptr<ZLMDefinitions>& zlmDefinitions, const std::string& context);

    // Writes the report's sorted errors, one representation per line.
    static void printErrors(const std::shared_ptr<ZLMParseReport>& report, std::ostream& out);

    // Assembles the path, parses it with a new report and prints its errors to out;
    // returns the result of the parse.
    static bool parsePath(const std::filesystem::path& path, std::ostream& out);

    // A new database file at the path holding the run-time registry of the ZLM
    // definitions. The definitions are converted before the file is made, and a file
    // made by this call is removed again when filling it fails, so a failure leaves no
    // file behind. Throws the converter's errors and those of Database::create (also
    // DatabaseErrors fileExists for a taken path) and Database::extendDefinitions.
    static std::shared_ptr<Database> createDatabase(const std::string& path,
                                                    const std::shared_ptr<ZLMDefinitions>& zlmDefinitions,
                                                    const std::string& documentation);

    // The same for a new commit database file (CommitDatabase::create and
    // CommitDatabase::extendDefinitions).
    static std::shared_ptr<CommitDatabase> createCommitDatabase(const std::string& path,
                                                                const std::shared_ptr<ZLMDefinitions>& zlmDefinitions,
                                                                const std::string& documentation);

    // New ZLM definitions decoded with the token-binary codec from the whole file.
    // Throws GeneralErrors functionFailed for a file that cannot be opened or read, and
    // the decoder's errors for content that is not ZLM definitions.
    static std::shared_ptr<ZLMDefinitions> loadDefinitions(const std::string& path);

    // Writes the ZLM definitions encoded with the token-binary codec to the file,
    // replacing it whole: the bytes go to a new file beside it that is then renamed, so
    // a failure leaves an existing file as it was and no new one. Throws the encoder's
    // errors and GeneralErrors functionFailed when the file cannot be written.
    static void saveDefinitions(const std::string& path, const std::shared_ptr<ZLMDefinitions>& zlmDefinitions);
};

}  // namespace Zorun

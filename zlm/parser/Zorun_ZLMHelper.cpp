/*
 * Turns ZLM source text into checked definitions, and moves definitions to and from files and new
 * databases. parsePath runs the whole chain: assemble gathers the sources into a builder, parse
 * lexes, parses, checks and converts them, and printErrors writes out the report. Faults in the
 * text become report entries and a false result, whereas invalid UTF-8 and failures to load or
 * save a definitions file are thrown. Runtime ids reach the ZLM definitions at the end of parse,
 * copied back from the converted definitions; checkRuntimeIds tests that they are there.
 */
#include "zlm/parser/Zorun_ZLMHelper.h"

#include "zlm/checks/Zorun_ZLMPChecker.h"
#include "zlm/checks/Zorun_ZLMPCheckerAttachmentAlreadyDefined.h"
#include "zlm/checks/Zorun_ZLMPCheckerConceptRecursive.h"
#include "zlm/checks/Zorun_ZLMPCheckerEnumerationCaseAlreadyDefined.h"
#include "zlm/checks/Zorun_ZLMPCheckerEnumerationCaseTooMany.h"
#include "zlm/checks/Zorun_ZLMPCheckerFunctionAlreadyDefined.h"
#include "zlm/checks/Zorun_ZLMPCheckerFunctionNameReserved.h"
#include "zlm/checks/Zorun_ZLMPCheckerFunctionParameterAlreadyDefined.h"
#include "zlm/checks/Zorun_ZLMPCheckerFunctionParameterReserved.h"
#include "zlm/checks/Zorun_ZLMPCheckerIdentifierAlreadyUsed.h"
#include "zlm/checks/Zorun_ZLMPCheckerIdentifierReserved.h"
#include "zlm/checks/Zorun_ZLMPCheckerNameSpaceNameConsistency.h"
#include "zlm/checks/Zorun_ZLMPCheckerNameSpaceRecursive.h"
#include "zlm/checks/Zorun_ZLMPCheckerNameSpaceUUIdConsistency.h"
#include "zlm/checks/Zorun_ZLMPCheckerPoolIdentifierAlreadyDefined.h"
#include "zlm/checks/Zorun_ZLMPCheckerStructureFieldAlreadyDefined.h"
#include "zlm/checks/Zorun_ZLMPCheckerStructureFieldDefaultValue.h"
#include "zlm/checks/Zorun_ZLMPCheckerStructureFieldEmpty.h"
#include "zlm/checks/Zorun_ZLMPCheckerStructureFieldReserved.h"
#include "zlm/checks/Zorun_ZLMPCheckerTypeReference.h"
#include "zlm/checks/Zorun_ZLMPCheckerTypeReferenceIdentifier.h"
#include "zlm/checks/Zorun_ZLMPCheckerTypeStructureRecursive.h"
#include "zlm/checks/Zorun_ZLMPCheckerTypeVariantDuplicated.h"
#include "zlm/checks/Zorun_ZLMPCheckerTypeVariantTooMany.h"

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/foundation/Zorun_Utf8.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_DefinitionsInspector.h"
#include "core/storage/Zorun_SQLiteHelper.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeStructure.h"
#include "zlm/convert/Zorun_ZLMDefinitionsToDefinitions.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMEnumeration.h"
#include "zlm/model/Zorun_ZLMErrors.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/parser/Zorun_ZLMPConverter.h"
#include "zlm/parser/Zorun_ZLMPErrorListener.h"
#include "zlm/parser/Zorun_ZLMPListener.h"
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <ZLMLexer.h>
#include <ZLMParser.h>
#include <antlr4-runtime.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

namespace {
const std::string HelperComponent = "Zorun.ZLMHelper";

// The parser, the walk and the type nodes descend once per bracket level, so a text of
// many thousand nested brackets would exhaust the stack. Far deeper than any real
// definition, this bound refuses such a text with a report entry instead.
constexpr std::size_t HelperMaxNesting = 256;

// T__n are the names ANTLR gives to literals without a lexer rule of their own, numbered by their
// order in the grammar. Adding or moving a literal there shifts these numbers, so this list and
// the one in helperClosesBracket must then be revised together.
bool helperOpensBracket(size_t type) {
    using Lexer = ZLMP::ZLMLexer;
    // The range covers ten consecutive token types, so it holds only while those literals stay
    // next to each other in the grammar.
    return type == Lexer::T__1 || type == Lexer::T__11 || type == Lexer::T__14 ||
           (type >= Lexer::T__18 && type <= Lexer::T__27);
}

bool helperClosesBracket(size_t type) {
    using Lexer = ZLMP::ZLMLexer;
    return type == Lexer::T__2 || type == Lexer::T__12 || type == Lexer::T__15;
}

// Lexes the whole text and records an error at the first bracket that opens a level
// beyond the bound; returns whether the nesting stays within it.
bool helperNestingWithinBound(antlr4::CommonTokenStream& tokens, const std::shared_ptr<ZLMBuilder>& builder,
                              const std::shared_ptr<ZLMParseReport>& report) {
    // Reads up to the end of the text now, which is when the lexer runs; the parser later starts
    // from the first of these buffered tokens.
    tokens.fill();
    std::size_t depth = 0;
    for (auto* const token : tokens.getTokens()) {
        const size_t type = token->getType();
        if (helperClosesBracket(type)) {
            // A closing bracket with no open one leaves the depth at 0. Unsigned wrap-around would
            // otherwise make it huge, and after two stray closers the next opener would be
            // reported as too deep. Kinds of bracket are not matched here; that is the parser's
            // work.
            depth = depth == 0 ? 0 : depth - 1;
        } else if (helperOpensBracket(type) && ++depth > HelperMaxNesting) {
            // Reached when the depth becomes 257: 256 nested levels pass. The part is the source
            // that holds this line of the assembled text; without one, the entry gets an empty
            // source name and the token's own position.
            const auto part = builder->part(token->getLine());
            std::string message = " brackets nested deeper than " + std::to_string(HelperMaxNesting) + " levels.";
            if (part) {
                ZLMP::reportError(report, part, token, std::move(message));
            } else {
                report->addError("", token->getLine(), token->getCharPositionInLine(), std::move(message));
            }
            return false;
        }
    }
    return true;
}

// Gives every item the runtime id of the registry entry of the same name.
template <typename Items, typename Lookup>
void helperCopyRuntimeIds(const Items& items, const Lookup& lookup) {
    for (const auto& item : items) {
        item->runtime_id = lookup(item)->runtimeId();
    }
}

// Being no template, this overload is preferred when parse passes whole definitions; the calls
// inside pass a list and a lambda, so they pick the template above.
void helperCopyRuntimeIds(const ZLMDefinitions& zlmDefinitions, const std::shared_ptr<Definitions>& definitions) {
    const auto inspector = DefinitionsInspector::make(definitions);
    helperCopyRuntimeIds(zlmDefinitions.concepts,
                         [&](const auto& item) { return inspector->checkConcept(item->type_name); });
    helperCopyRuntimeIds(zlmDefinitions.clubs, [&](const auto& item) { return inspector->checkClub(item->type_name); });
    helperCopyRuntimeIds(zlmDefinitions.enumerations,
                         [&](const auto& item) { return inspector->checkEnumeration(item->type_name); });
    helperCopyRuntimeIds(zlmDefinitions.structures,
                         [&](const auto& item) { return inspector->checkStructure(item->type_name); });
    // Attachments are looked up by their identifier, the other four kinds by their type name.
    helperCopyRuntimeIds(zlmDefinitions.attachments,
                         [&](const auto& item) { return inspector->checkAttachment(item->identifier()); });
}

// Only builds the error; the caller throws it. The error number comes in as an argument because
// later library calls may overwrite errno.
Error helperFileFailed(const std::string& context, const std::string& path, const std::string& function,
                       int errorNumber) {
    return GeneralErrors::functionFailed(HelperComponent, context + " " + path, function, errnoText(errorNumber));
}

// Closes the file on every way out of the scope.
struct HelperFileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using HelperFile = std::unique_ptr<std::FILE, HelperFileCloser>;

// Throws at the first item whose id is not valid, naming its kind and its text; later items are
// not looked at.
template <typename Items>
void helperCheckRuntimeIds(const Items& items, const std::string& kind, const std::string& context) {
    for (const auto& item : items) {
        if (!item->runtime_id.isValid()) {
            throw ZLMErrors::missingRuntimeId(HelperComponent, context, kind, item->representation());
        }
    }
}
}  // namespace

// Works in stages (nesting, syntax, checks, conversion) and returns false at the first one that
// fails, with both output pointers left as they were. The report should come in empty, since an
// entry already in it counts as a failure too.
bool ZLMHelper::parse(const std::shared_ptr<ZLMBuilder>& builder, const std::shared_ptr<ZLMParseReport>& report,
                      std::shared_ptr<ZLMDefinitions>& zlmDefinitions, std::shared_ptr<Definitions>& definitions) {
    const std::string content = builder->content();
    // Tested before ANTLR sees the text, and thrown rather than reported, so callers must expect
    // an exception besides a false result.
    if (!isValidUtf8(content)) {
        throw antlr4::IllegalArgumentException("UTF-8 string contains an illegal byte sequence");
    }
    antlr4::ANTLRInputStream input(content);
    ZLMP::ZLMLexer lexer(&input);
    antlr4::CommonTokenStream tokens(&lexer);
    ZLMP::ZLMParser parser(&tokens);
    // Removes ANTLR's default listeners, which print to the console. The replacement has to be in
    // place before the nesting test, because that test makes the lexer run and so raises its
    // errors.
    lexer.removeErrorListeners();
    parser.removeErrorListeners();
    parser.removeParseListeners();
    ZLMP::ErrorListener errorListener(builder, report);
    lexer.addErrorListener(&errorListener);
    parser.addErrorListener(&errorListener);

    if (!helperNestingWithinBound(tokens, builder, report)) {
        return false;
    }
    auto* const tree = parser.definitions();
    // After a syntax error ANTLR recovers and still returns a tree, but one that may lack nodes,
    // so it must not reach the listener. The lexer's errors are not part of this count.
    if (parser.getNumberOfSyntaxErrors() != 0) {
        return false;
    }
    ZLMP::Listener listener;
    // The tree belongs to the parser, so the walk has to take place while the parser is alive; the
    // node model is then taken from the listener.
    antlr4::tree::ParseTreeWalker::DEFAULT.walk(&listener, tree);
    const auto nodeModel = listener.definitions();
    check(nodeModel, builder, report);
    if (report->hasError()) {
        return false;
    }
    zlmDefinitions = ZLMP::Converter::convert(nodeModel);
    // The second conversion starts from the result of the first. Its registry entries carry the
    // runtime ids, which is why the copy back can only come last.
    definitions = ZLMDefinitionsToDefinitions::convert(zlmDefinitions);
    helperCopyRuntimeIds(*zlmDefinitions, definitions);
    return true;
}

void ZLMHelper::check(const std::shared_ptr<ZLMP::Definitions>& definitions, const std::shared_ptr<ZLMBuilder>& builder,
                      const std::shared_ptr<ZLMParseReport>& report) {
    // Each group relies on the ones before it (plain names, consistent name spaces,
    // unique identifiers, resolved types), so a group runs only on a clean report.
    ZLMP::CheckerTypeReferenceIdentifier(definitions, builder).check(report);
    // Runs even if the checker above found something, so that one pass reports both kinds of
    // error.
    ZLMP::CheckerIdentifierReserved(definitions, builder).check(report);
    if (report->hasError()) {
        return;
    }
    ZLMP::CheckerNameSpaceNameConsistency(definitions, builder).check(report);
    ZLMP::CheckerNameSpaceUUIdConsistency(definitions, builder).check(report);
    if (report->hasError()) {
        return;
    }
    ZLMP::CheckerIdentifierAlreadyUsed(definitions, builder).check(report);
    if (report->hasError()) {
        return;
    }
    // The inspector is made only once identifiers are known to be unique; the checkers before this
    // point therefore take the bare definitions.
    const auto inspector = ZLMP::DefinitionsInspector::make(definitions);
    ZLMP::CheckerTypeReference(inspector, builder).check(report);
    if (report->hasError()) {
        return;
    }
    // These checkers all run, whatever the others find, so one report gathers their errors
    // together. A checker that needs another one's guarantee does not belong in this list but in a
    // group after it, behind its own hasError test.
    const std::vector<std::shared_ptr<ZLMP::Checker>> checkers = {
        std::make_shared<ZLMP::CheckerNameSpaceRecursive>(inspector, builder),
        std::make_shared<ZLMP::CheckerConceptRecursive>(inspector, builder),
        std::make_shared<ZLMP::CheckerTypeVariantDuplicated>(inspector, builder),
        std::make_shared<ZLMP::CheckerTypeVariantTooMany>(inspector, builder),
        std::make_shared<ZLMP::CheckerEnumerationCaseAlreadyDefined>(inspector, builder),
        std::make_shared<ZLMP::CheckerEnumerationCaseTooMany>(inspector, builder),
        std::make_shared<ZLMP::CheckerStructureFieldEmpty>(inspector, builder),
        std::make_shared<ZLMP::CheckerStructureFieldReserved>(inspector, builder),
        std::make_shared<ZLMP::CheckerStructureFieldAlreadyDefined>(inspector, builder),
        std::make_shared<ZLMP::CheckerStructureFieldDefaultValue>(inspector, builder),
        std::make_shared<ZLMP::CheckerTypeStructureRecursive>(inspector, builder),
        std::make_shared<ZLMP::CheckerAttachmentAlreadyDefined>(inspector, builder),
        std::make_shared<ZLMP::CheckerFunctionAlreadyDefined>(inspector, builder),
        std::make_shared<ZLMP::CheckerFunctionNameReserved>(inspector, builder),
        std::make_shared<ZLMP::CheckerFunctionParameterAlreadyDefined>(inspector, builder),
        std::make_shared<ZLMP::CheckerFunctionParameterReserved>(inspector, builder),
        std::make_shared<ZLMP::CheckerPoolIdentifierAlreadyDefined>(inspector, builder),
    };
    for (const auto& checker : checkers) {
        checker->check(report);
    }
}

// For a directory, takes the .zlm files directly inside it and not those in subdirectories; a
// directory with none gives a builder without parts. Any other path is read as one source,
// whatever its extension.
std::shared_ptr<ZLMBuilder> ZLMHelper::assemble(const std::filesystem::path& path) {
    auto builder = ZLMBuilder::make();
    if (std::filesystem::is_directory(path)) {
        std::vector<std::filesystem::path> sources;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            // Only regular files: a pipe or a device named *.zlm would block or never end.
            if (entry.path().extension() == ".zlm" && entry.is_regular_file()) {
                sources.push_back(entry.path());
            }
        }
        // The listing's order depends on the file system; byte order of the names makes
        // the definition order, and so the results, the same everywhere.
        std::sort(sources.begin(), sources.end(),
                  [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
        for (const auto& source : sources) {
            // Sources from a directory are named by their path and a single source by its file
            // name: reading directory d gives "d/m.zlm", while reading d/m.zlm itself gives
            // "m.zlm". Error entries that name their source differ accordingly.
            builder->append(source.string(), readFile(source));
        }
        return builder;
    }
    builder->append(path.filename().string(), readFile(path));
    return builder;
}

std::string ZLMHelper::readFile(const std::filesystem::path& path) {
    std::ifstream stream(path.string());
    if (!stream) {
        return {};
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Goes through the kinds in this order and throws at the first item without a valid id, so an
// error tells nothing about the items after it. The context is passed on to the error.
void ZLMHelper::checkRuntimeIds(const std::shared_ptr<ZLMDefinitions>& zlmDefinitions, const std::string& context) {
    helperCheckRuntimeIds(zlmDefinitions->concepts, "concept", context);
    helperCheckRuntimeIds(zlmDefinitions->clubs, "club", context);
    helperCheckRuntimeIds(zlmDefinitions->enumerations, "enum", context);
    helperCheckRuntimeIds(zlmDefinitions->structures, "struct", context);
    helperCheckRuntimeIds(zlmDefinitions->attachments, "attachment", context);
}

void ZLMHelper::printErrors(const std::shared_ptr<ZLMParseReport>& report, std::ostream& out) {
    if (!report->hasError()) {
        return;
    }
    for (const auto& error : report->errors()) {
        out << error->representation() << '\n';
    }
}

// Keeps only the verdict and the printed errors; the converted definitions are dropped. An
// exception from parse leaves before printErrors, so nothing is printed in that case.
bool ZLMHelper::parsePath(const std::filesystem::path& path, std::ostream& out) {
    const auto builder = assemble(path);
    const auto report = ZLMParseReport::make();
    std::shared_ptr<ZLMDefinitions> zlmDefinitions;
    std::shared_ptr<Definitions> definitions;
    const bool parsed = parse(builder, report, zlmDefinitions, definitions);
    printErrors(report, out);
    return parsed;
}

namespace {

// A new store of the kind at the path filled with the converted definitions. The
// definitions are converted first, and the file is removed again when filling fails:
// create refuses a taken path, so the file is this call's own.
template <typename Store>
std::shared_ptr<Store> helperCreateStore(const std::string& path,
                                         const std::shared_ptr<ZLMDefinitions>& zlmDefinitions,
                                         const std::string& documentation) {
    const auto definitions = ZLMDefinitionsToDefinitions::convert(zlmDefinitions);
    // Stands outside the try block: when create refuses a taken path, the cleanup below must not
    // run, or it would delete a file that was there before.
    auto store = Store::create(path, documentation);
    try {
        store->extendDefinitions(definitions);
    } catch (...) {
        // Closed first, so that the file is no longer held open when it is removed; the bare throw
        // then passes on the original exception.
        store->close();
        SQLiteHelper::removeMadeFile(path);
        throw;
    }
    return store;
}

}  // namespace

std::shared_ptr<Database> ZLMHelper::createDatabase(const std::string& path,
                                                const std::shared_ptr<ZLMDefinitions>& zlmDefinitions,
                                                const std::string& documentation) {
    return helperCreateStore<Database>(path, zlmDefinitions, documentation);
}

std::shared_ptr<CommitDatabase> ZLMHelper::createCommitDatabase(const std::string& path,
                                                            const std::shared_ptr<ZLMDefinitions>& zlmDefinitions,
                                                            const std::string& documentation) {
    return helperCreateStore<CommitDatabase>(path, zlmDefinitions, documentation);
}

std::shared_ptr<ZLMDefinitions> ZLMHelper::loadDefinitions(const std::string& path) {
    const std::string context = "loadDefinitions";
    std::error_code statusError;
    // Some systems let fopen open a directory and fail only at the first read, so this case is
    // refused up front. The error_code overload does not throw for a missing path, which is left
    // for fopen to report.
    if (std::filesystem::is_directory(path, statusError)) {
        throw helperFileFailed(context, path, "open", EISDIR);
    }
    const HelperFile file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        throw helperFileFailed(context, path, "open", errno);
    }
    Blob bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        // Fewer bytes than asked for mean the end or an error. A file of 150000 bytes gives 65536,
        // 65536 and 18928, and the third read ends the loop; one of exactly 65536 bytes needs a
        // second read, which returns 0.
        const std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + read);
        if (read < sizeof chunk) {
            break;
        }
    }
    // Tells a read error from a normal end, so that a partly read file is never decoded.
    if (std::ferror(file.get()) != 0) {
        throw helperFileFailed(context, path, "read", errno);
    }
    // The codec must stay the one saveDefinitions encodes with, or saved files can no longer be
    // read.
    return ZLMDefinitions::decode(bytes, *StreamTokenBinaryCodec::instance());
}

void ZLMHelper::saveDefinitions(const std::string& path, const std::shared_ptr<ZLMDefinitions>& zlmDefinitions) {
    const std::string context = "saveDefinitions";
    // Encoded before any file is made, so an exception here leaves nothing on disk.
    const Blob bytes = zlmDefinitions->encode(*StreamTokenBinaryCodec::instance());
    // A fresh name beside the target ("x" refuses to reuse one), renamed over the target
    // only once every byte is written.
    const std::string partial = path + ".saving-" + UUId::create().toString();
    HelperFile file(std::fopen(partial.c_str(), "wbx"));
    if (!file) {
        throw helperFileFailed(context, path, "open", errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Saved at once, because fclose below may overwrite errno.
    const int writeErrno = errno;
    // Released from its owner so that it is not closed twice. Closing by hand matters because
    // buffered bytes may only be written now, so a full disk can first show up here.
    const bool closed = std::fclose(file.release()) == 0;
    const int closeErrno = errno;
    // The rename is tried only after a full write and a good close; in the other cases the target
    // keeps its old content.
    if (!written || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
        // The earliest failure wins: if both write and close fail, the error says "write" with the
        // write's number. It is picked before remove runs, since that call may change errno.
        const int errorNumber = !written ? writeErrno : !closed ? closeErrno : errno;
        std::remove(partial.c_str());
        throw helperFileFailed(context, path, !written ? "write" : !closed ? "close" : "rename", errorNumber);
    }
}

}  // namespace Zorun

/*
 * Carries ZLM sources from disk to converted definitions. assemble collects one file or the .zlm
 * files of a folder into a builder, parse runs the builder's text through lexer, parser, tree walk
 * and converter, and parsePath joins the two and prints the report. Syntax errors lead to a false
 * return, while invalid UTF-8 and missing runtime ids are thrown. checkRuntimeIds works on
 * converted definitions and is not called by parse.
 */
#include "Zorun_ZLMHelper.h"

#include "Zorun_Utf8.h"
#include "Zorun_ZLMAttachment.h"
#include "Zorun_ZLMClub.h"
#include "Zorun_ZLMConcept.h"
#include "Zorun_ZLMEnumeration.h"
#include "Zorun_ZLMErrors.h"
#include "Zorun_ZLMPConverter.h"
#include "Zorun_ZLMPErrorListener.h"
#include "Zorun_ZLMPListener.h"
#include "Zorun_ZLMStructure.h"

#include <ZLMLexer.h>
#include <ZLMParser.h>
#include <antlr4-runtime.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace Zorun {

namespace {
const std::string HelperComponent = "Zorun.ZLMHelper";

// Throws at the first item without a valid id, so later ones go unnamed.
template <typename Items>
void helperCheckRuntimeIds(const Items& items, const std::string& kind, const std::string& context) {
    for (const auto& item : items) {
        if (!item->runtime_id.isValid()) {
            throw ZLMErrors::missingRuntimeId(HelperComponent, context, kind, item->representation());
        }
    }
}
}  // namespace

// Sets zlmDefinitions only when returning true and leaves the last parameter untouched. The report
// should come in empty, since an error already in it makes the result false.
bool ZLMHelper::parse(const std::shared_ptr<ZLMBuilder>& builder, const std::shared_ptr<ZLMParseReport>& report,
                      std::shared_ptr<ZLMDefinitions>& zlmDefinitions, std::shared_ptr<Definitions>&) {
    const std::string content = builder->content();
    // Checked before ANTLR decodes the text, and thrown rather than reported, so callers must be
    // ready for the exception.
    if (!isValidUtf8(content)) {
        throw antlr4::IllegalArgumentException("UTF-8 string contains an illegal byte sequence");
    }
    antlr4::ANTLRInputStream input(content);
    ZLMP::ZLMLexer lexer(&input);
    antlr4::CommonTokenStream tokens(&lexer);
    ZLMP::ZLMParser parser(&tokens);
    lexer.removeErrorListeners();
    parser.removeErrorListeners();
    parser.removeParseListeners();
    ZLMP::ErrorListener errorListener(builder, report);
    lexer.addErrorListener(&errorListener);
    parser.addErrorListener(&errorListener);

    auto* const tree = parser.definitions();
    // A tree with syntax errors is not walked. Only the parser's errors count here; what the lexer
    // rejects is left to the error listener.
    if (parser.getNumberOfSyntaxErrors() != 0) {
        return false;
    }
    ZLMP::Listener listener;
    antlr4::tree::ParseTreeWalker::DEFAULT.walk(&listener, tree);
    // The nodes refer to tokens owned by the local token stream, so the node model must not be
    // used after this call.
    const auto nodeModel = listener.definitions();
    check(nodeModel, builder, report);
    if (report->hasError()) {
        return false;
    }
    zlmDefinitions = ZLMP::Converter::convert(nodeModel);
    return true;
}

void ZLMHelper::check(const std::shared_ptr<ZLMP::Definitions>&, const std::shared_ptr<ZLMBuilder>&,
                      const std::shared_ptr<ZLMParseReport>&) {
    // The checks of the ZLM language are not part of this library yet; with none of
    // them, every gate stays open and nothing is recorded.
}

// A folder is searched one level deep and its sources are named with the folder's path in front,
// while a single file goes by its bare name. In byte order B.zlm comes before a.zlm. A path that
// does not exist is taken as a file and yields one source with empty text.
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

// Kinds are checked in this order, so a concept's missing id is thrown before any club is looked
// at.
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

// Prints the errors but drops the definitions; the caller learns only whether parsing succeeded.
// An exception from parse passes through before anything is printed.
bool ZLMHelper::parsePath(const std::filesystem::path& path, std::ostream& out) {
    const auto builder = assemble(path);
    const auto report = ZLMParseReport::make();
    std::shared_ptr<ZLMDefinitions> zlmDefinitions;
    std::shared_ptr<Definitions> definitions;
    const bool parsed = parse(builder, report, zlmDefinitions, definitions);
    printErrors(report, out);
    return parsed;
}

}  // namespace Zorun

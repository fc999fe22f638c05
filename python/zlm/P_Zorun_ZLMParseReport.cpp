// zlzorun.ZLMParseReport and zlzorun.ZLMParseError: the errors that a parse of ZLM text
// recorded, each with its source, line and position, as read-only views.
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

namespace {

// The report is the entry point: a script asks has_error() first and then walks errors(), whose
// items are views of the second class in this file.
struct ZLMParseReportTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMParseReport, ZLMParseReportTraits> {
    static constexpr const char* name = "zlzorun.ZLMParseReport";
    static constexpr const char* doc =
        "A class used to collect the error occurred while parsing the assembled\ndefinitions.\n\n"
        "Note: Not directly instantiable.\n";
    // Asks the core for its own answer and does not build the error list, so the check costs no
    // Python objects beyond the bool.
    static constexpr auto hasErrorOf = [](const Zorun::ZLMParseReport& core) {
        return P_Zorun::encodeBool(core.hasError());
    };
    // Each call builds a fresh list and wraps the errors again, so a script that needs the list
    // more than once should keep it and not rely on the identity of its items.
    static constexpr auto errorsOf = [](const Zorun::ZLMParseReport& core) {
        return P_Zorun::encodeList(core.errors(), [](const auto& error) {
            return P_Zorun::wrapModelOrNone(error, P_Zorun_ZLMParseError_new);
        });
    };
    static inline PyMethodDef methods[] = {
        {"has_error", reader<hasErrorOf>, METH_NOARGS, "has_error($self)\n--\n\nReturn True if errors were occurred."},
        {"errors", reader<errorsOf>, METH_NOARGS, "errors($self)\n--\n\nReturn the list of errors."},
        {nullptr, nullptr, 0, nullptr}};
};

// The core keeps its data behind accessors here, so the readers call methods where those of the
// other model classes mostly read fields.
struct ZLMParseErrorTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMParseError, ZLMParseErrorTraits> {
    static constexpr const char* name = "zlzorun.ZLMParseError";
    static constexpr const char* doc = "A class used to represent a parse error.\n\nNote: Not directly instantiable.\n";
    static constexpr auto sourceOf = [](const Zorun::ZLMParseError& core) {
        return P_Zorun::encodeString(core.source());
    };
    // Line and position pass through as unsigned numbers without any shift, so whether they count
    // from zero or one is settled by the parser.
    static constexpr auto lineOf = [](const Zorun::ZLMParseError& core) { return P_Zorun::encodeUInt64(core.line()); };
    static constexpr auto posOf = [](const Zorun::ZLMParseError& core) { return P_Zorun::encodeUInt64(core.pos()); };
    static constexpr auto messageOf = [](const Zorun::ZLMParseError& core) {
        return P_Zorun::encodeString(core.message());
    };
    static inline PyMethodDef methods[] = {
        {"source", reader<sourceOf>, METH_NOARGS, "source($self)\n--\n\nReturn the source."},
        {"line", reader<lineOf>, METH_NOARGS, "line($self)\n--\n\nReturn the line number."},
        {"pos", reader<posOf>, METH_NOARGS, "pos($self)\n--\n\nReturn the position in the line."},
        {"message", reader<messageOf>, METH_NOARGS, "message($self)\n--\n\nReturn the message."},
        {nullptr, nullptr, 0, nullptr}};
};

}  // namespace

// The two classes are named one by one here instead of through a list macro. The errors reader
// above uses P_Zorun_ZLMParseError_new before this point, so its declaration has to come from a
// header.
P_ZORUN_ZLM_CLASS_FUNCTIONS(ZLMParseReport)
P_ZORUN_ZLM_CLASS_FUNCTIONS(ZLMParseError)

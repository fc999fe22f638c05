// zlzorun.Html: the HTML renderings of the core as static functions: the colour theme,
// a body and a page around given texts, document trees, types, values and whole ZLM
// definitions. It holds nothing.
#include "python/html/P_Zorun_DocumentNodeClass.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include "core/html/Zorun_Html.h"
#include "core/html/Zorun_HtmlValueRenderer.h"
#include "core/html/Zorun_HtmlValueRendererPretty.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRenderConfiguration.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRenderDriver.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendererHtml.h"

namespace {

using P_Zorun::encodeString;
using P_Zorun::guardObject;

// A named array and not a literal at the place of use, because a string literal cannot be a
// template argument while an array with static storage can.
constexpr char htmlZLMDefinitionsClassName[] = "zlzorun.ZLMDefinitions";
// With METH_STATIC the first parameter of the functions below carries no object, which is why they
// leave it unnamed.
constexpr int htmlStatic = METH_VARARGS | METH_KEYWORDS | METH_STATIC;

PyObject* htmlZLMDefinitions(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions", "show_documentation", "show_runtime_id", nullptr};
    PyObject* definitions = nullptr;
    // The flags are int and not bool because the parser's "p" writes a whole int, 1 or 0 by the
    // truth of the argument. Both come after the "|" in the format, so an omitted one keeps the 0
    // set here.
    int showDocumentation = 0;
    int showRuntimeId = 0;
    if (!PyArg_ParseTupleAndKeywords(
            args, kwargs, "O&|pp:zlm_definitions", const_cast<char**>(keywords),
            &P_Zorun::checkedArgument<P_Zorun_ZLMDefinitions_check, htmlZLMDefinitionsClassName>, &definitions,
            &showDocumentation, &showRuntimeId)) {
        return nullptr;
    }
    return guardObject([&] {
        // One configuration goes both to the renderer and to the function that drives it, so the
        // two work from the same settings.
        const auto configuration =
            Zorun::ZLMDefinitionsRenderConfiguration::make(showDocumentation != 0, showRuntimeId != 0);
        return encodeString(Zorun::renderZLMDefinitions(P_Zorun_ZLMDefinitions_held(definitions), configuration,
                                                        Zorun::ZLMDefinitionsRendererHtml::make(configuration), {}));
    });
}

// The value of the one value argument and a flag; false with the Python error pending
// (the parser's, or RuntimeError for an object that is no value of the module).
bool htmlParseValue(PyObject* args, PyObject* kwargs, const char* format, const char* flagKeyword,
                    std::shared_ptr<Zorun::Value>& value, int& flag) {
    // Not static, unlike the keyword lists of the other functions: the second name differs between
    // callers, and a static array would keep the name from the first call.
    const char* keywords[] = {"value", flagKeyword, nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &object, &flag)) {
        return false;
    }
    // Reached when parsing has succeeded; on a parser error value stays null and flag keeps the
    // caller's default. The format given must hold one "O" and then one "p", to match the two
    // targets above.
    value = P_Zorun::unwrapValue(object);
    return value != nullptr;
}

// The flag selects between two renderings of the same value: value(v) leaves it at 0 and gives the
// representation, value(v, use_description=True) gives the description.
PyObject* htmlValue(PyObject*, PyObject* args, PyObject* kwargs) {
    std::shared_ptr<Zorun::Value> value;
    int useDescription = 0;
    if (!htmlParseValue(args, kwargs, "O|p:value", "use_description", value, useDescription)) {
        return nullptr;
    }
    return guardObject([&] {
        return encodeString(useDescription != 0 ? Zorun::HtmlValueRenderer::description(value)
                                                : Zorun::HtmlValueRenderer::representation(value));
    });
}

// Shares the parsing with htmlValue and differs in the name of the flag, the function name for
// error messages and the renderer called.
PyObject* htmlValuePretty(PyObject*, PyObject* args, PyObject* kwargs) {
    std::shared_ptr<Zorun::Value> value;
    int showType = 0;
    if (!htmlParseValue(args, kwargs, "O|p:value_pretty", "show_type", value, showType)) {
        return nullptr;
    }
    return guardObject([&] { return encodeString(Zorun::HtmlValueRendererPretty::render(value, showType != 0)); });
}

PyObject* htmlType(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:type", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    // The parser accepts any object here; unwrapType is what decides whether it is a type of the
    // module. A null result means the Python error is already set, so null is returned as it is.
    const auto type = P_Zorun::unwrapType(object);
    if (!type) {
        return nullptr;
    }
    return guardObject([&] { return encodeString(Zorun::Html::type(type)); });
}

PyObject* htmlStyle(PyObject*, PyObject*) {
    return guardObject([] { return encodeString(Zorun::Html::style()); });
}

// The content is passed on as text. Since "s" gives a C string, a str with a null character is
// refused with ValueError and not cut short.
PyObject* htmlBody(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"content", nullptr};
    const char* content = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:body", const_cast<char**>(keywords), &content)) {
        return nullptr;
    }
    return guardObject([&] { return encodeString(Zorun::Html::body(content)); });
}

// All three texts are required. The results of style() and body() are str objects and so can be
// passed straight in as the second and third argument.
PyObject* htmlDocument(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"title", "style", "body", nullptr};
    const char* title = nullptr;
    const char* style = nullptr;
    const char* body = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sss:document", const_cast<char**>(keywords), &title, &style,
                                     &body)) {
        return nullptr;
    }
    return guardObject([&] { return encodeString(Zorun::Html::document(title, style, body)); });
}

PyObject* htmlDocumentsDetails(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"documents", "show_type", nullptr};
    PyObject* documents = nullptr;
    int showType = 0;
    // There is no "|" in this format, so show_type must be given: documents_details(nodes) raises
    // TypeError, whereas value_pretty(v) is accepted. The doc string of the method shows no
    // default for the same reason.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "Op:documents_details", const_cast<char**>(keywords), &documents,
                                     &showType)) {
        return nullptr;
    }
    // The vector holds shared owners of the nodes, so rendering does not depend on the Python
    // sequence or its elements any more. It is filled before the guarded rendering, and an element
    // that is no DocumentNode ends the call with the Python error set.
    std::vector<std::shared_ptr<Zorun::DocumentNode>> nodes;
    if (!P_Zorun::heldOfSequence(documents, P_Zorun_DocumentNode_check, P_Zorun_DocumentNode_held,
                                 "the element at index %ld must be a DocumentNode, not %s", nodes)) {
        return nullptr;
    }
    return guardObject([&] { return encodeString(Zorun::Html::documentsDetails(nodes, showType != 0)); });
}

// Held is void because there is no core object behind this class: with instantiation disallowed
// and every method static, it acts as a namespace for the functions above.
struct HtmlTraits {
    using Held = void;
    static constexpr const char* name = "zlzorun.Html";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to generate HTML representation.\n\nNote: Not directly instantiable.\n";
    // style takes no arguments and already has the two-parameter signature of the table's field,
    // so it goes in without withKeywords and with METH_NOARGS in place of the keyword flags. The
    // signature line of each doc repeats the parser's keywords and defaults by hand, so a change
    // to one has to be made in the other.
    static inline PyMethodDef methods[] = {
        {"zlm_definitions", P_Zorun::withKeywords(htmlZLMDefinitions), htmlStatic,
         "zlm_definitions($module, definitions, show_documentation=False, show_runtime_id=False)\n--\n\n"
         "Return the HTML representation of the ZLM Definitions."},
        {"value", P_Zorun::withKeywords(htmlValue), htmlStatic,
         "value($module, value, use_description=False)\n--\n\nReturn the representation of the value in HTML."},
        {"value_pretty", P_Zorun::withKeywords(htmlValuePretty), htmlStatic,
         "value_pretty($module, value, show_type=False)\n--\n\n"
         "Return the representation of the value like the HTML pretty printer."},
        {"type", P_Zorun::withKeywords(htmlType), htmlStatic,
         "type($module, type)\n--\n\nReturn the representation of the type in HTML."},
        {"style", htmlStyle, METH_NOARGS | METH_STATIC, "style($module)\n--\n\nReturn the default style."},
        {"body", P_Zorun::withKeywords(htmlBody), htmlStatic, "body($module, content)\n--\n\nEmbed the content in a body."},
        {"document", P_Zorun::withKeywords(htmlDocument), htmlStatic,
         "document($module, title, style, body)\n--\n\nReturn an HTML document."},
        {"documents_details", P_Zorun::withKeywords(htmlDocumentsDetails), htmlStatic,
         "documents_details($module, documents, show_type)\n--\n\n"
         "Return the HTML representation of the documents as a hierarchy of\ndetails."},
        {nullptr, nullptr, 0, nullptr}};
    // Hands out the table by address; being a static member, it outlives the type's use of it.
    static void addSlots(std::vector<PyType_Slot>& slots) { slots.push_back({Py_tp_methods, methods}); }
};

}  // namespace

int P_Zorun_Html_register(PyObject* module) { return P_Zorun::Class<HtmlTraits>::registerIn(module); }

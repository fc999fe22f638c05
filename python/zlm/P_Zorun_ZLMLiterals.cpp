// zlzorun.ZLMLiteralList and zlzorun.ZLMLiteralValue: read-only views of the default
// values of structure fields as written in the definition language.
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include "core/foundation/Zorun_Formatting.h"

namespace {

// A list and a single value are separate classes, so a script that walks a default value has to
// test which one it holds before it calls members() or value().
struct ZLMLiteralListTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMLiteralList, ZLMLiteralListTraits> {
    static constexpr const char* name = "zlzorun.ZLMLiteralList";
    static constexpr const char* doc =
        "A class used to represent the definition of a literal list.\n\nNote: Not directly instantiable.\n";
    // The whole member list goes to wrapZLMLiterals and no class is named here, since the members
    // need not all be of one kind.
    static constexpr auto membersOf = [](const Zorun::ZLMLiteralList& core) {
        return P_Zorun::wrapZLMLiterals(core.members);
    };
    static inline PyMethodDef methods[] = {
        {"members", reader<membersOf>, METH_NOARGS, "members($self)\n--\n\nReturn the list of members."},
        {nullptr, nullptr, 0, nullptr}};
};

struct ZLMLiteralValueTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMLiteralValue, ZLMLiteralValueTraits> {
    static constexpr const char* name = "zlzorun.ZLMLiteralValue";
    static constexpr const char* doc =
        "A class used to represent the definition of a literal value.\n\nNote: Not directly instantiable.\n";
    // The domain is an enumerator in the core. Scripts get its name as text, so they do not depend
    // on the numeric values of the enumerators.
    static constexpr auto domainOf = [](const Zorun::ZLMLiteralValue& core) {
        return P_Zorun::encodeString(Zorun::literalDomainName(core.domain));
    };
    // The value leaves as a string whatever the domain is: a default written as 42 arrives as
    // "42", and the script converts it with the help of domain().
    static constexpr auto valueOf = [](const Zorun::ZLMLiteralValue& core) {
        return P_Zorun::encodeString(core.value);
    };
    static inline PyMethodDef methods[] = {
        {"domain", reader<domainOf>, METH_NOARGS, "domain($self)\n--\n\nReturn the domain."},
        {"value", reader<valueOf>, METH_NOARGS, "value($self)\n--\n\nReturn the value."},
        {nullptr, nullptr, 0, nullptr}};
};

}  // namespace

P_ZORUN_ZLM_LITERAL_CLASSES(P_ZORUN_ZLM_CLASS_FUNCTIONS)

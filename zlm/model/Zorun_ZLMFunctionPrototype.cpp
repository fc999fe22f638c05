/*
 * Constructs immutable function prototypes from a name, an ordered parameter list and a return
 * type.
 */
#include "zlm/model/Zorun_ZLMFunctionPrototype.h"

namespace Zorun {

ZLMFunctionPrototype::ZLMFunctionPrototype(std::string name, Parameters parameters,
                                           std::shared_ptr<ZLMType> returnType)
    : name(std::move(name)), parameters(std::move(parameters)), return_type(std::move(returnType)) {}

// Parameter names are not compared, so duplicates are kept as given, and a null return type is
// stored as it is.
std::shared_ptr<ZLMFunctionPrototype> ZLMFunctionPrototype::make(std::string name, Parameters parameters,
                                                                 std::shared_ptr<ZLMType> returnType) {
    return std::make_shared<ZLMFunctionPrototype>(std::move(name), std::move(parameters), std::move(returnType));
}

}  // namespace Zorun

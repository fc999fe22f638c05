#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMAttachmentFunction.h"
#include "zlm/model/Zorun_ZLMAttachmentFunctionPool.h"
#include "zlm/model/Zorun_ZLMBuilder.h"
#include "zlm/model/Zorun_ZLMBuilderPart.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMEnumeration.h"
#include "zlm/model/Zorun_ZLMEnumerationCase.h"
#include "zlm/model/Zorun_ZLMFunction.h"
#include "zlm/model/Zorun_ZLMFunctionPool.h"
#include "zlm/model/Zorun_ZLMFunctionPrototype.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/model/Zorun_ZLMStructureField.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"
#include "zlm/parser/Zorun_ZLMParseError.h"
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <memory>

// What the conversions need of the classes of the definition-language model whose
// class is chosen by the core object's dynamic class: the eleven type expressions
// zlzorun.ZLMTypeKey ... zlzorun.ZLMTypeReference and the two literals, each listed in
// the order in which wrapZLMType and wrapZLMLiteral test them. X(Name): the class
// zlzorun.<Name> holds a Zorun::<Name>.
#define P_ZORUN_ZLM_TYPE_CLASSES(X) \
    X(ZLMTypeKey)                   \
    X(ZLMTypeVec)                   \
    X(ZLMTypeMat)                   \
    X(ZLMTypeTuple)                 \
    X(ZLMTypeOptional)              \
    X(ZLMTypeVector)                \
    X(ZLMTypeSet)                   \
    X(ZLMTypeMap)                   \
    X(ZLMTypeXArray)                \
    X(ZLMTypeVariant)               \
    X(ZLMTypeReference)

#define P_ZORUN_ZLM_LITERAL_CLASSES(X) \
    X(ZLMLiteralList)                  \
    X(ZLMLiteralValue)

// The other classes of the language, each holding one shared core object of the same
// name: the elements of definitions, the definitions, their inspector, the builder and
// the parse report, with their parts.
#define P_ZORUN_ZLM_ELEMENT_CLASSES(X) \
    X(ZLMConcept)                      \
    X(ZLMClub)                         \
    X(ZLMEnumeration)                  \
    X(ZLMEnumerationCase)              \
    X(ZLMStructure)                    \
    X(ZLMStructureField)               \
    X(ZLMAttachment)                   \
    X(ZLMFunctionPrototype)            \
    X(ZLMFunction)                     \
    X(ZLMFunctionPool)                 \
    X(ZLMAttachmentFunction)           \
    X(ZLMAttachmentFunctionPool)

#define P_ZORUN_ZLM_LANGUAGE_CLASSES(X) \
    X(ZLMDefinitions)                   \
    X(ZLMDefinitionsInspector)          \
    X(ZLMBuilder)                       \
    X(ZLMBuilderPart)                   \
    X(ZLMParseReport)                   \
    X(ZLMParseError)

// For each class: _new makes a new object around the core object (moved in), or
// returns null with the Python error set; _check is the instance test (1, 0, or -1
// with the error pending); _held is the core object of an instance; _adopt takes the
// class object of the given zlzorun module for a second copy of the binding (the test
// module), returning 1, or 0 with the Python error pending.
#define P_ZORUN_DECLARE_ZLM_CLASS(Name)                                   \
    PyObject* P_Zorun_##Name##_new(std::shared_ptr<Zorun::Name>&& held); \
    int P_Zorun_##Name##_check(PyObject* object);                         \
    std::shared_ptr<Zorun::Name> P_Zorun_##Name##_held(PyObject* object); \
    int P_Zorun_##Name##_adopt(PyObject* module);

P_ZORUN_ZLM_TYPE_CLASSES(P_ZORUN_DECLARE_ZLM_CLASS)
P_ZORUN_ZLM_LITERAL_CLASSES(P_ZORUN_DECLARE_ZLM_CLASS)
P_ZORUN_ZLM_ELEMENT_CLASSES(P_ZORUN_DECLARE_ZLM_CLASS)
P_ZORUN_ZLM_LANGUAGE_CLASSES(P_ZORUN_DECLARE_ZLM_CLASS)

#undef P_ZORUN_DECLARE_ZLM_CLASS

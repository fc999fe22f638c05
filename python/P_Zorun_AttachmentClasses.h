#pragma once

#include "P_Zorun_Python.h"

#include "Zorun_Attachment.h"
#include "Zorun_AttachmentFunctionPool.h"
#include "Zorun_AttachmentGetting.h"
#include "Zorun_AttachmentGettingFunction.h"
#include "Zorun_AttachmentMutatingFunction.h"

#include <memory>

// What the conversions need of zlzorun.Attachment, zlzorun.AttachmentGettingFunction
// and zlzorun.AttachmentMutatingFunction: each _new makes a new object of the class
// around the core object (moved in), or returns null with the Python error set when
// the object cannot be made or the class is not registered.
PyObject* P_Zorun_Attachment_new(std::shared_ptr<Zorun::Attachment>&& attachment);
PyObject* P_Zorun_AttachmentGettingFunction_new(std::shared_ptr<Zorun::AttachmentGettingFunction>&& function);
PyObject* P_Zorun_AttachmentMutatingFunction_new(std::shared_ptr<Zorun::AttachmentMutatingFunction>&& function);

// The registered classes zlzorun.Attachment, zlzorun.AttachmentGetting and
// zlzorun.AttachmentFunctionPool (null while
// they are not registered), against which arguments are checked, and the core object
// an instance holds.
PyTypeObject* P_Zorun_Attachment_type() noexcept;
std::shared_ptr<Zorun::Attachment> P_Zorun_Attachment_held(PyObject* object);
PyTypeObject* P_Zorun_AttachmentGetting_type() noexcept;
std::shared_ptr<Zorun::AttachmentGetting> P_Zorun_AttachmentGetting_held(PyObject* object);
PyTypeObject* P_Zorun_AttachmentFunctionPool_type() noexcept;
std::shared_ptr<Zorun::AttachmentFunctionPool> P_Zorun_AttachmentFunctionPool_held(PyObject* object);

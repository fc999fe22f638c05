#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/attachments/Zorun_AttachmentFunctionPool.h"
#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/attachments/Zorun_AttachmentGettingFunction.h"
#include "core/attachments/Zorun_AttachmentMutating.h"
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"
#include "core/registry/Zorun_Attachment.h"

#include <memory>

// What the conversions need of zlzorun.Attachment, zlzorun.AttachmentGetting,
// zlzorun.AttachmentMutating, the attachment function classes and
// zlzorun.AttachmentFunctionPool: each _new makes a new object of the class around the
// core object (moved in), or returns null with the Python error set when the object
// cannot be made or the class is not registered.
PyObject* P_Zorun_Attachment_new(std::shared_ptr<Zorun::Attachment>&& attachment);
PyObject* P_Zorun_AttachmentGettingFunction_new(std::shared_ptr<Zorun::AttachmentGettingFunction>&& function);
PyObject* P_Zorun_AttachmentMutatingFunction_new(std::shared_ptr<Zorun::AttachmentMutatingFunction>&& function);
PyObject* P_Zorun_AttachmentGetting_new(std::shared_ptr<Zorun::AttachmentGetting>&& getting);
PyObject* P_Zorun_AttachmentMutating_new(std::shared_ptr<Zorun::AttachmentMutating>&& mutating);
PyObject* P_Zorun_AttachmentFunctionPool_new(std::shared_ptr<Zorun::AttachmentFunctionPool>&& pool);
// The view of the pool's functions that the pool's attribute funcs hands out.
PyObject* P_Zorun_AttachmentFunctionPoolFunctions_new(std::shared_ptr<Zorun::AttachmentFunctionPool>&& pool);

// Gives an object made by P_Zorun_Attachment_new of an empty pointer its attachment:
// the object is made before the core registers the attachment, so that no failure can
// come between the registration and its result.
void P_Zorun_Attachment_fill(PyObject* reserved, std::shared_ptr<Zorun::Attachment>&& attachment) noexcept;

// The registered classes zlzorun.Attachment, zlzorun.AttachmentGetting and
// zlzorun.AttachmentFunctionPool (null while
// they are not registered), against which arguments are checked, and the core object
// an instance holds.
PyTypeObject* P_Zorun_Attachment_type() noexcept;
std::shared_ptr<Zorun::Attachment> P_Zorun_Attachment_held(PyObject* object);
PyTypeObject* P_Zorun_AttachmentGetting_type() noexcept;
std::shared_ptr<Zorun::AttachmentGetting> P_Zorun_AttachmentGetting_held(PyObject* object);

// The instance tests of the two document interfaces (1 yes, 0 no, -1 when the test
// raises) and the interface an instance of zlzorun.AttachmentMutating holds.
int P_Zorun_AttachmentGetting_check(PyObject* object);
int P_Zorun_AttachmentMutating_check(PyObject* object);
std::shared_ptr<Zorun::AttachmentMutating> P_Zorun_AttachmentMutating_held(PyObject* object);

// Take the module's zlzorun.AttachmentMutating and zlzorun.AttachmentFunctionPool into
// this copy's class slots (for the test module's copy of the binding, whose stores and
// pools are then objects of the module's classes); 1, or 0 with the Python error set.
int P_Zorun_AttachmentMutating_adopt(PyObject* module);
int P_Zorun_AttachmentFunctionPool_adopt(PyObject* module);

PyTypeObject* P_Zorun_AttachmentFunctionPool_type() noexcept;
std::shared_ptr<Zorun::AttachmentFunctionPool> P_Zorun_AttachmentFunctionPool_held(PyObject* object);

#pragma once

#include "python/blobs/P_Zorun_BlobLayout.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_BlobEncoderLayout.h"
#include "core/blobs/Zorun_BlobGetting.h"
#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobPackDescriptor.h"
#include "core/blobs/Zorun_BlobPackRegion.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/blobs/Zorun_BlobStream.h"
#include "core/blobs/Zorun_BlobView.h"

#include <memory>

// What the database classes need of the blob record classes and of
// zlzorun.BlobGetting. Each _new makes a new instance around the core object (moved
// in; the caller's pointer is left empty), or returns null with the Python error set
// when the class is not registered or memory runs out. Each _check is the instance
// test (1 yes, 0 no, -1 when the test raises; 0 while the class is not registered),
// each _type the registered class for the parser's "O!" (null while it is not
// registered), and each _held the core object an instance holds.
PyObject* P_Zorun_BlobInfo_new(std::shared_ptr<Zorun::BlobInfo>&& info);
PyObject* P_Zorun_BlobStatistics_new(std::shared_ptr<Zorun::BlobStatistics>&& statistics);

PyObject* P_Zorun_BlobData_new(std::shared_ptr<Zorun::BlobData>&& data);
int P_Zorun_BlobData_check(PyObject* object);
std::shared_ptr<Zorun::BlobData> P_Zorun_BlobData_held(PyObject* object);

PyObject* P_Zorun_BlobStream_new(std::shared_ptr<Zorun::BlobStream>&& stream);
PyTypeObject* P_Zorun_BlobStream_type() noexcept;
int P_Zorun_BlobStream_check(PyObject* object);
std::shared_ptr<Zorun::BlobStream> P_Zorun_BlobStream_held(PyObject* object);

PyObject* P_Zorun_BlobGetting_new(std::shared_ptr<Zorun::BlobGetting>&& blobGetting);
// Points this copy's class slot at the module's zlzorun.BlobGetting. 1, or 0 with the
// Python error set.
int P_Zorun_BlobGetting_adopt(PyObject* module);

// What the blob classes hand out of each other: an encoder layout (BlobEncoder,
// BlobView), a view (BlobArray) and a region (BlobPack).
PyObject* P_Zorun_BlobEncoderLayout_new(std::shared_ptr<Zorun::BlobEncoderLayout>&& encoderLayout);
PyObject* P_Zorun_BlobView_new(std::shared_ptr<Zorun::BlobView>&& view);
PyObject* P_Zorun_BlobPackRegion_new(std::shared_ptr<Zorun::BlobPackRegion>&& region);
// The descriptor argument of a pack: the registered class for "O!" (null while it is not
// registered) and the descriptor an instance holds.
PyTypeObject* P_Zorun_BlobPackDescriptor_type() noexcept;
std::shared_ptr<Zorun::BlobPackDescriptor> P_Zorun_BlobPackDescriptor_held(PyObject* object);

// Points the class slots of this copy of the binding at the blob classes of the given
// zlzorun module (BlobLayout, the four records and BlobGetting), so that the test
// module's copy makes objects of the module's own classes. 1, or 0 with the Python
// error set when a class is missing.
int P_Zorun_BlobClasses_adopt(PyObject* module);

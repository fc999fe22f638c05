#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/rpc/Zorun_ServiceRemote.h"
#include "core/rpc/Zorun_ServiceRemoteAttachmentFunctionPool.h"
#include "core/rpc/Zorun_ServiceRemoteFunctionPool.h"

#include <memory>

// What the remote service classes need of each other. Each _new makes a new object
// around the shared pointers (moved in), or returns null with the Python error set;
// each _list makes the list of the service's pool descriptions of its kind, in the
// service's order.
PyObject* P_Zorun_ServiceRemote_new(std::shared_ptr<Zorun::ServiceRemote>&& service);

PyObject* P_Zorun_ServiceRemoteFunctionPools_new(std::shared_ptr<Zorun::ServiceRemote>&& service);
PyObject* P_Zorun_ServiceRemoteFunctionPoolFunctions_new(std::shared_ptr<Zorun::ServiceRemote>&& service,
                                                         std::shared_ptr<Zorun::ServiceRemoteFunctionPool>&& pool);
PyObject* P_Zorun_ServiceRemoteFunctionPool_list(const Zorun::ServiceRemote& service);

PyObject* P_Zorun_ServiceRemoteAttachmentFunctionPools_new(std::shared_ptr<Zorun::ServiceRemote>&& service);
PyObject* P_Zorun_ServiceRemoteAttachmentFunctionPoolFunctions_new(
    std::shared_ptr<Zorun::ServiceRemote>&& service, std::shared_ptr<Zorun::ServiceRemoteAttachmentFunctionPool>&& pool);
PyObject* P_Zorun_ServiceRemoteAttachmentFunctionPool_list(const Zorun::ServiceRemote& service);

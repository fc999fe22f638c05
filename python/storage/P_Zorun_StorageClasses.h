#pragma once

#include "python/blobs/P_Zorun_BlobClasses.h"
#include "python/runtime/P_Zorun_Python.h"

#include "core/blobs/Zorun_Cancelation.h"
#include "core/database/Zorun_Database.h"
#include "core/database/Zorun_DatabaseSQLite.h"
#include "core/database/Zorun_Databasing.h"
#include "core/storage/Zorun_SQLite.h"

#include <memory>

// What other classes need of zlzorun.Cancelation, zlzorun.SQLite, zlzorun.Databasing,
// zlzorun.DatabaseSQLite and zlzorun.Database: each _new makes a new object of the class
// around the core object (moved in), or returns null with the Python error set when the
// object cannot be made or the class is not registered; each _check is the instance
// test (1 yes, 0 no, -1 when the test raises) and each _held the object an instance
// holds.
PyObject* P_Zorun_Cancelation_new(std::shared_ptr<Zorun::Cancelation>&& cancelation);
int P_Zorun_Cancelation_check(PyObject* object);
std::shared_ptr<Zorun::Cancelation> P_Zorun_Cancelation_held(PyObject* object);

PyObject* P_Zorun_SQLite_new(std::shared_ptr<Zorun::SQLite>&& connection);

PyObject* P_Zorun_Databasing_new(std::shared_ptr<Zorun::Databasing>&& databasing);
int P_Zorun_Databasing_check(PyObject* object);

PyObject* P_Zorun_DatabaseSQLite_new(std::shared_ptr<Zorun::DatabaseSQLite>&& database);

PyObject* P_Zorun_Database_new(std::shared_ptr<Zorun::Database>&& database);
int P_Zorun_Database_check(PyObject* object);


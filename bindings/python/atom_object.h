// vorn.Atom: a small immutable Python object over a vorn::Atom, made
// without pybind11's bookkeeping, since an answer set's every atom becomes
// one; its name, arguments and text are made when they are asked for.
#pragma once

#include <Python.h>
#include <vorn/vorn.h>

// Readies the type and adds it to `module` as "Atom"; false with a Python
// error set when that fails.
bool AddAtomType(PyObject* module);

// A new reference to a vorn.Atom holding `atom`, or null with an error set.
PyObject* NewAtomObject(const vorn::Atom& atom);
// The same, taking the atom's parts over.
PyObject* MovedAtomObject(vorn::Atom&& atom);

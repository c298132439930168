/*
 * Puts a vorn::Atom inside a Python object: the C++ value is built in place in memory that Python
 * allocates and is destroyed by hand before that memory goes back. The getters, str, repr, hash
 * and comparison read this one value and convert it anew at each call, so nothing is cached.
 * AddAtomType sets AtomType, which the comparison and both factories at the end use, so it has to
 * succeed before them.
 */
#include "atom_object.h"

#include <new>
#include <string>

namespace {

struct ATOM_OBJECT {
  PyObject_HEAD
  vorn::Atom atom;
};

// The type, made once when the module is imported; it lives as long as
// the interpreter.
PyTypeObject* AtomType = nullptr;

vorn::Atom& atomOf(PyObject* self) { return reinterpret_cast<ATOM_OBJECT*>(self)->atom; }

PyObject* textObject(const std::string& text) {
  // A byte that is not valid UTF-8 becomes a lone surrogate instead of an error: 0xFF reads as
  // U+DCFF.
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
}

PyObject* newAtom(PyTypeObject* type, vorn::Atom atom) {
  PyObject* self = type->tp_alloc(type, 0);
  // tp_alloc gives zeroed memory with no Atom in it, so the constructor has to run here; assigning
  // would use an object that was never built.
  if (self) new (&atomOf(self)) vorn::Atom(std::move(atom));
  return self;
}

void dealloc(PyObject* self) {
  // Read first, since self is gone after tp_free but its type must still be released.
  PyTypeObject* type = Py_TYPE(self);
  atomOf(self).~Atom();
  type->tp_free(self);
  Py_DECREF(type);  // a heap type's instances hold it
}

PyObject* create(PyTypeObject* type, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"text", nullptr};
  const char* text = nullptr;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "s:Atom", const_cast<char**>(names), &text)) return nullptr;
  return newAtom(type, vorn::AtomFromText(text));
}

// Numbers as int, constants and strings as str, a function term as an Atom.
PyObject* termObject(const vorn::Term& term) {
  switch (term.kind) {
    case vorn::Term::Kind::Number: return PyLong_FromLongLong(term.number);
    case vorn::Term::Kind::Constant:
    case vorn::Term::Kind::String: return textObject(term.name);
    case vorn::Term::Kind::Function: break;
  }
  // The nested arguments stay C++ terms until the new Atom's own args are read.
  return NewAtomObject(vorn::Atom{term.name, term.args, false});
}

PyObject* name(PyObject* self, void*) { return textObject(atomOf(self).name); }
PyObject* negative(PyObject* self, void*) { return PyBool_FromLong(atomOf(self).negative); }

PyObject* arguments(PyObject* self, void*) {
  const std::vector<vorn::Term>& terms = atomOf(self).args;
  PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(terms.size()));
  for (size_t i = 0; tuple && i < terms.size(); ++i) {
    PyObject* term = termObject(terms[i]);
    if (!term) {
      // Slots not yet filled are null, which the tuple's release skips; the filled ones are
      // released with it.
      Py_DECREF(tuple);
      return nullptr;
    }
    PyTuple_SET_ITEM(tuple, static_cast<Py_ssize_t>(i), term);
  }
  return tuple;
}

PyObject* str(PyObject* self) { return textObject(atomOf(self).text()); }

PyObject* repr(PyObject* self) {
  PyObject* text = str(self);
  if (!text) return nullptr;
  PyObject* shown = PyUnicode_FromFormat("vorn.Atom(%R)", text);
  Py_DECREF(text);
  return shown;
}

// Hashes the text that compare() looks at, so equal atoms hash alike; -1 is Python's sign for an
// error.
Py_hash_t hash(PyObject* self) {
  PyObject* text = str(self);
  if (!text) return -1;
  const Py_hash_t value = PyObject_Hash(text);
  Py_DECREF(text);
  return value;
}

PyObject* compare(PyObject* self, PyObject* other, int op) {
  if ((op != Py_EQ && op != Py_NE) || !PyObject_TypeCheck(other, AtomType)) Py_RETURN_NOTIMPLEMENTED;
  const bool equal = atomOf(self).text() == atomOf(other).text();
  // For != on different texts, equal is false and so is op == Py_EQ, which gives True.
  return PyBool_FromLong(equal == (op == Py_EQ));
}

PyGetSetDef members[] = {
    {"name", name, nullptr, "the predicate's name, without a strong negation's -", nullptr},
    {"args", arguments, nullptr, "the arguments: int, str (a constant, or a string without quotes) or Atom",
     nullptr},
    {"negative", negative, nullptr, "strongly negated (-p)", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

bool AddAtomType(PyObject* module) {
  static PyType_Slot slots[] = {
      {Py_tp_doc, const_cast<char*>("An atom of an answer set: name, args, negative; str() is vorn's text form.")},
      {Py_tp_new, reinterpret_cast<void*>(create)},
      {Py_tp_dealloc, reinterpret_cast<void*>(dealloc)},
      {Py_tp_getset, members},
      {Py_tp_str, reinterpret_cast<void*>(str)},
      {Py_tp_repr, reinterpret_cast<void*>(repr)},
      {Py_tp_hash, reinterpret_cast<void*>(hash)},
      {Py_tp_richcompare, reinterpret_cast<void*>(compare)},
      {0, nullptr},
  };
  static PyType_Spec spec = {"vorn.Atom", sizeof(ATOM_OBJECT), 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots};
  PyObject* type = PyType_FromSpec(&spec);
  if (!type) return false;
  AtomType = reinterpret_cast<PyTypeObject*>(type);
  // One reference stays with AtomType and one is for the module, which takes it only on success;
  // hence the release below.
  Py_INCREF(type);
  if (PyModule_AddObject(module, "Atom", type) == 0) return true;
  Py_DECREF(type);
  return false;
}

PyObject* NewAtomObject(const vorn::Atom& atom) { return newAtom(AtomType, atom); }
PyObject* MovedAtomObject(vorn::Atom&& atom) { return newAtom(AtomType, std::move(atom)); }

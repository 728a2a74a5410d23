// What the operator changed in a window's copy of a function reference, laid over the reference
// as it is stored now, so that a change made elsewhere meanwhile (a configuration load, a
// Blueprint) survives a commit of one field.
#pragma once

#include "Bindings/BindingsStructs.h"
#include "CoreMinimal.h"

// Stored, with each field in which Edited differs from Shown (what the window was given) taken
// from Edited. The arguments count one by one while the function stays the one shown; the
// operator's arguments of a function no longer stored are dropped.
VANTOR_API FFunctionRef MergeEditedFunctionRef(const FFunctionRef& Stored, const FFunctionRef& Shown, const FFunctionRef& Edited);

// Whether both name the same function with the same arguments; texts compare exactly.
VANTOR_API bool FunctionRefsEqual(const FFunctionRef& A, const FFunctionRef& B);

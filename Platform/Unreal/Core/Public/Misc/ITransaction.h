// ITransaction: an open undo transaction; objects about to change save themselves into it.
#pragma once

#include "CoreTypes.h"

class UObject;

class ITransaction
{
public:
	virtual ~ITransaction() = default;
	virtual void SaveObject(UObject* Object) = 0;
};

// The open transaction, or null.
extern CORE_API ITransaction* GUndo;

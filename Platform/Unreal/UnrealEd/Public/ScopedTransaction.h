// FScopedTransaction: an undoable editor transaction for the length of a scope; inside an open
// transaction it joins that one.
#pragma once

#include "CoreMinimal.h"

class UNREALED_API FScopedTransaction
{
public:
	explicit FScopedTransaction(const FText& SessionName, bool bShouldActuallyTransact = true);
	~FScopedTransaction();
	FScopedTransaction(const FScopedTransaction&) = delete;
	FScopedTransaction& operator=(const FScopedTransaction&) = delete;

private:
	bool bActive;
};

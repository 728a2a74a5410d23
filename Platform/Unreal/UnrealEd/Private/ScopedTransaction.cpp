#include "ScopedTransaction.h"

#include "Editor.h"

FScopedTransaction::FScopedTransaction(const FText& SessionName, bool bShouldActuallyTransact) : bActive(bShouldActuallyTransact && GEditor)
{
	if (bActive) GEditor->BeginTransaction(SessionName);
}

FScopedTransaction::~FScopedTransaction()
{
	if (bActive && GEditor) GEditor->EndTransaction();
}

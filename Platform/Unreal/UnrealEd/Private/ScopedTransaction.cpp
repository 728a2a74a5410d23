#include "ScopedTransaction.h"

#include "Editor.h"
#include "Misc/ITransaction.h"

// Inside an open transaction a scoped one joins it, as the editor's transaction buffer nests them.
FScopedTransaction::FScopedTransaction(const FText& SessionName, bool bShouldActuallyTransact) : bActive(bShouldActuallyTransact && GEditor && !GUndo)
{
	if (bActive) GEditor->BeginTransaction(SessionName);
}

FScopedTransaction::~FScopedTransaction()
{
	if (bActive && GEditor) GEditor->EndTransaction();
}

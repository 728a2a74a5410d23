// IMultiUserClientModule: the engine module "MultiUserClient", through which editor code
// reaches the editor's multi-user sync client. The client exists while the module is started.
#pragma once

#include "IConcertSyncClient.h"
#include "Modules/ModuleManager.h"

class IMultiUserClientModule : public IModuleInterface
{
public:
	static IMultiUserClientModule& Get() { return FModuleManager::LoadModuleChecked<IMultiUserClientModule>(TEXT("MultiUserClient")); }
	static bool IsAvailable() { return FModuleManager::Get().IsModuleLoaded(TEXT("MultiUserClient")); }

	virtual TSharedPtr<IConcertSyncClient> GetClient() const = 0;
};

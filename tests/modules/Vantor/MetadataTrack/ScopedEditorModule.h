// The editor module loaded, and with it the editor behaviour, for a runtime test session.
#pragma once

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Modules/ModuleManager.h"

struct FScopedEditorModule
{
	FScopedEditorModule()
	{
		FModuleManager::Get().LoadModule(TEXT("Vantor"));
		Behaviour = FVirtualCameraBehaviour::GetInstance();
	}
	~FScopedEditorModule() { FModuleManager::Get().UnloadModule(TEXT("Vantor")); }
	FScopedEditorModule(const FScopedEditorModule&) = delete;
	FScopedEditorModule& operator=(const FScopedEditorModule&) = delete;

	FVirtualCameraBehaviour* Behaviour = nullptr;
};

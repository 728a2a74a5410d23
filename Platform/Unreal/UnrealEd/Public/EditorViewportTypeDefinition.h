// FViewportTypeDefinition: a viewport type the level editor can put into a pane: how its pane
// is made and the command that switches a pane to it (and back).
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class FUICommandInfo;
class IEditorViewportLayoutEntity;
class ILevelEditor;
struct FAssetEditorViewportConstructionArgs;

struct FViewportTypeDefinition
{
	using FFactoryFunctionType = TFunction<TSharedRef<IEditorViewportLayoutEntity>(const FAssetEditorViewportConstructionArgs&, TSharedPtr<ILevelEditor>)>;

	FViewportTypeDefinition(const FFactoryFunctionType& InFactory, TSharedPtr<FUICommandInfo> InActivationCommand)
		: ActivationCommand(InActivationCommand), FactoryFunction(InFactory)
	{
	}

	TSharedPtr<FUICommandInfo> ActivationCommand;
	FFactoryFunctionType FactoryFunction;
};

// FBaseToolkit: what every toolkit keeps: its mode, its host and its Window-menu group.
#pragma once

#include "Framework/Docking/WorkspaceItem.h"
#include "Toolkits/IToolkit.h"
#include "Toolkits/IToolkitHost.h"

class UNREALED_API FBaseToolkit : public IToolkit
{
public:
	bool IsWorldCentricAssetEditor() const override { return ToolkitMode == EToolkitMode::WorldCentric; }
	EToolkitMode::Type GetToolkitMode() const { return ToolkitMode; }
	TSharedPtr<FWorkspaceItem> GetWorkspaceMenuCategory() const { return WorkspaceMenuCategory; }

protected:
	EToolkitMode::Type ToolkitMode = EToolkitMode::Standalone;
	TWeakPtr<IToolkitHost> ToolkitHost;
	TSharedPtr<FWorkspaceItem> WorkspaceMenuCategory;
};

// SLevelViewport: a level viewport widget of the level editor. Headless, it is its command list
// and its client: what it shows belongs to the client. Made without one, it makes its own client
// when first asked for it.
#pragma once

#include "CoreMinimal.h"

class FLevelEditorViewportClient;
class FUICommandList;

class UNREALED_API SLevelViewport : public TSharedFromThis<SLevelViewport>
{
public:
	explicit SLevelViewport(TSharedPtr<FLevelEditorViewportClient> InLevelViewportClient = nullptr);
	virtual ~SLevelViewport();

	TSharedPtr<FUICommandList> GetCommandList() const { return CommandList; }
	FLevelEditorViewportClient& GetLevelViewportClient() const;
	bool IsPlayInEditorViewportActive() const;
	void SaveConfig(const FString& ConfigName) const;
	void RegisterGameViewportIfPIE() {}

private:
	TSharedPtr<FUICommandList> CommandList;
	mutable TSharedPtr<FLevelEditorViewportClient> LevelViewportClient;
};

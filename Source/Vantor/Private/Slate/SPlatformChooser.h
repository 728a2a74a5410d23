// SPlatformChooser: picks a point of the level that something follows: an actor in the actor
// field, then one of its scene components or sockets in the list beside it ("None" first, then
// each component with its sockets indented under it). It shows what Target reports and hands
// each pick to OnTargetChanged; the owner stores it. A target changed from elsewhere rebuilds the
// list when the field next draws, and reports nothing.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorTrackingStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class AActor;
class SComboList;
struct FAssetData;

class VANTOR_API SPlatformChooser : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnTargetChanged, FPlatformTarget);

	SLATE_BEGIN_ARGS(SPlatformChooser) {}
	SLATE_ATTRIBUTE(FPlatformTarget, Target)
	SLATE_ATTRIBUTE(int32, SelectedIndex)
	SLATE_EVENT(FOnTargetChanged, OnTargetChanged)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// The list's texts for that actor; the list shows them at once, also while closed.
	void RefreshOptions(TWeakObjectPtr<AActor> Actor);
	// The path of the target's actor, as the actor field shows it.
	FString GetObjectPath();
	void OnObjectChanged(const FAssetData& AssetData);

private:
	void OnItemChosenIndex(int32 Index);

	TAttribute<FPlatformTarget> Target;
	TAttribute<int32> SelectedIndex;
	FOnTargetChanged OnTargetChanged;
	TArray<FString> Options;
	TSharedPtr<SComboList> ComboList;
	FString LastObjectPath;
};

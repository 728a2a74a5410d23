/*
 * Hosts the review panel, an editor utility widget created in the current world, in a Slate
 * section and swaps it as worlds come and go. Session and map events lead to DestroyReviewWidget,
 * which lets go of the panel and sets bRecreateReviewWidget, and to RecreateReviewWidget, which
 * acts only on that flag and refills the slot exposed by Construct. RefreshShotTrackingData fills
 * ShotTrackingBuffer, allocated for this object's lifetime, from the first selected take. Calls
 * into the panel go by function name and do nothing while no panel is held.
 */
#include "Windows/ReviewToolsGUI.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/EditableTextBox.h"
#include "EditorUtilityWidget.h"
#include "LevelEditor.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Vantor/LevelEditorModuleName.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillHelpBox.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillSection.h"

#include "Tessaly/API/RevApi.h"

FReviewToolsGUI::FReviewToolsGUI()
{
	ShotTrackingBuffer = Tessaly::API::REV_AllocateShotTrackingData();
	// Destroying first sets the flag the second call needs. With no panel held, a new one is made
	// only if the flag was already set.
	SessionStartupHandle = FVantorRuntimeDelegates::OnSessionStartup.AddLambda([this] {
		DestroyReviewWidget();
		RecreateReviewWidget();
	});
	SessionShutdownHandle = FVantorRuntimeDelegates::OnSessionShutdown.AddLambda([this] { DestroyReviewWidget(); });
	// At exit the world goes with its widgets: the panel is only forgotten.
	PreExitHandle = FCoreDelegates::OnPreExit.AddLambda([this] { UserWidget.Reset(); });
	OnRecordingIDSelected.BindRaw(this, &FReviewToolsGUI::SetRecordingID);
	DestroyReviewWidgetHandle = FVantorRuntimeDelegates::OnDestroyReviewEditorWidget.AddLambda([this] { DestroyReviewWidget(); });
}

FReviewToolsGUI::~FReviewToolsGUI()
{
	Tessaly::API::REV_DellocateShotTrackingData(&ShotTrackingBuffer);
	// At shut-down the level editor may have gone first, its subscriptions with it: it is not loaded again.
	if (MapChangedHandle.IsValid() && FModuleManager::Get().IsModuleLoaded(LevelEditorModuleName))
	{
		FModuleManager::GetModuleChecked<FLevelEditorModule>(LevelEditorModuleName).OnMapChanged().Remove(MapChangedHandle);
	}
	// These handlers are lambdas over a raw this, so each has to be removed before the object is
	// gone.
	FVantorRuntimeDelegates::OnSessionStartup.Remove(SessionStartupHandle);
	FVantorRuntimeDelegates::OnSessionShutdown.Remove(SessionShutdownHandle);
	FCoreDelegates::OnPreExit.Remove(PreExitHandle);
	FVantorRuntimeDelegates::OnDestroyReviewEditorWidget.Remove(DestroyReviewWidgetHandle);
	UserWidget.Reset();
	OnRecordingIDSelected.Unbind();
}

// True means UserWidget holds a new panel, which callers then use unchecked. A class that fails to
// load leaves UserWidget as it was; a missing world or a failed creation leaves it empty.
bool FReviewToolsGUI::CreateReviewWidget()
{
	ReviewEditorUtilityWidget = StaticLoadClass(UEditorUtilityWidget::StaticClass(), GetTransientPackage(), *ReviewPanelClassPath);
	UClass* Class = ReviewEditorUtilityWidget.Get();
	if (!Class || !Class->IsChildOf(UUserWidget::StaticClass()))
	{
		UE_LOG(VantorLog, Error, TEXT("Vantor ReviewPanel is invalid!"));
		return false;
	}
	UWorld* World = FVantorRuntimeBehaviour::GetInstance()->GetCurrentWorld();
	UUserWidget* Created = World ? UUserWidget::CreateWidgetInstance(*World, Class, NAME_None) : nullptr;
	UserWidget = Cast<UEditorUtilityWidget>(Created);
	if (!UserWidget.IsValid())
	{
		UE_LOG(VantorLog, Error, TEXT("Vantor ReviewPanel Widget is invalid!"));
		return false;
	}
	ApplySearchFieldStyle(*UserWidget.Get());
	return true;
}

// Replaces the style whole: apart from the two black text colours, the search box gets the
// defaults of a fresh FEditableTextBoxStyle. It runs before the callers of CreateReviewWidget take
// the Slate widget, so the box is built with this style.
void FReviewToolsGUI::ApplySearchFieldStyle(UUserWidget& Widget)
{
	UEditableTextBox* SearchField = Widget.WidgetTree ? Widget.WidgetTree->FindWidget<UEditableTextBox>(TEXT("SearchField")) : nullptr;
	if (!SearchField) return;
	FEditableTextBoxStyle Style;
	Style.SetForegroundColor(FSlateColor(FLinearColor::Black));
	Style.SetFocusedForegroundColor(FSlateColor(FLinearColor::Black));
	SearchField->WidgetStyle = Style;
}

TSharedRef<SWidget> FReviewToolsGUI::Construct()
{
	const bool bCreated = CreateReviewWidget();
	// Subscribed once: a further Construct keeps the first handle, so a map change is not handled
	// twice.
	if (!MapChangedHandle.IsValid())
	{
		MapChangedHandle = FModuleManager::LoadModuleChecked<FLevelEditorModule>(LevelEditorModuleName).OnMapChanged().AddRaw(this, &FReviewToolsGUI::HandleMapChanged);
	}
	const TSharedRef<SWidget> Panel = bCreated ? UserWidget->TakeWidget() : SNullWidget::NullWidget;
	return SNew(Quill::Section).Title(TEXT("Select Review Clip"))
		+ Quill::Section::Slot()[SNew(SWidgetSwitcher)
			.WidgetIndex_Lambda([]() { return UVantorFunctions::IsRecording() ? 0 : 1; })
			+ SWidgetSwitcher::Slot()[SNew(Quill::HelpBox)
				.MessageType(EHelpboxMessageType::Info)
				.Message(TEXT("Vantor is busy taking a recording"))]
			+ SWidgetSwitcher::Slot().Expose(ReviewWidgetSlot)[Panel]];
}

void FReviewToolsGUI::DestroyReviewWidget()
{
	UUserWidget* Widget = UserWidget.Get();
	if (!Widget) return;
	Widget->Destruct();
	// Moved out of its old outer, the panel no longer refers through it to a world that is being
	// torn down.
	Widget->Rename(nullptr, GetTransientPackage(), REN_DoNotDirty);
	if (ReviewWidgetSlot) ReviewWidgetSlot->DetachWidget();
	UserWidget.Reset();
	bRecreateReviewWidget = true;
}

void FReviewToolsGUI::RecreateReviewWidget()
{
	if (!bRecreateReviewWidget || !CreateReviewWidget()) return;
	if (ReviewWidgetSlot)
	{
		ReviewWidgetSlot->DetachWidget();
		ReviewWidgetSlot->AttachWidget(UserWidget->TakeWidget());
	}
	// Cleared only after success, so a failed creation is tried again at the next session start or
	// map load.
	bRecreateReviewWidget = false;
}

void FReviewToolsGUI::HandleMapChanged(UWorld* /*World*/, EMapChangeType ChangeType)
{
	// The panel goes while its world still exists, and the next one is created once another world
	// is current. Other changes, such as saving, keep it.
	switch (ChangeType)
	{
	case EMapChangeType::TearDownWorld: DestroyReviewWidget(); break;
	case EMapChangeType::LoadMap:
	case EMapChangeType::NewMap: RecreateReviewWidget(); break;
	default: break;
	}
}


int32 FReviewToolsGUI::GetNumSelectedRecordings() const
{
	return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings().Num();
}

void FReviewToolsGUI::RefreshDropdowns()
{
	if (CustomPropertiesListView) CustomPropertiesListView->Refresh();
	for (const TSharedPtr<Quill::Dropdown>& Dropdown : {ReviewCameraDropdown, ReviewFormatDropdown, ReviewLensDropdown})
	{
		if (Dropdown) Dropdown->RefreshOptions();
	}
}

// The buffer is filled before the checkpoint drop-down refreshes, since its selected entry is
// found by comparing with the buffer. An empty selection changes nothing; an identifier of 0 or a
// failed read is logged and skips the refresh.
void FReviewToolsGUI::RefreshShotTrackingData()
{
	const TArray<FVantorIdentifier> Selected = FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings();
	if (Selected.IsEmpty()) return;
	const FVantorIdentifier First = Selected[0];
	if (First.Identifier == 0)
	{
		FRecordingSettings Settings;
		UVantorFunctions::GetRecordingConfiguration(First, Settings);
		UE_LOG(VantorLog, Error, TEXT("Could not get recording: %s"), *(Settings.RecordingName + FString::FromInt(Settings.Version)));
		return;
	}
	if (!Tessaly::API::REV_GetShotTrackingData(static_cast<int32>(First.Identifier), ShotTrackingBuffer))
	{
		UE_LOG(VantorLog, Error, TEXT("Could not get shot tracking data from recording with ID: %d"), static_cast<int32>(First.Identifier));
		return;
	}
	if (CheckpointDropdown) CheckpointDropdown->RefreshOptions();
}

void FReviewToolsGUI::ReloadRating()
{
	UUserWidget* Widget = UserWidget.Get();
	if (!Widget) return;
	if (UFunction* Function = Widget->FindFunction(TEXT("ReloadRating"))) Widget->ProcessEvent(Function, nullptr);
}

void FReviewToolsGUI::SetRecordingID(int32 RecordingID)
{
	UUserWidget* Widget = UserWidget.Get();
	if (RecordingID == 0 || !Widget) return;
	UFunction* Function = Widget->FindFunction(TEXT("SetRecordingID"));
	// ProcessEvent takes the parameters as raw memory laid out as the function declares them. Only
	// a size of exactly one int32 is accepted; a larger one would be read past Parameter.
	if (!Function || Function->ParmsSize != sizeof(int32)) return;
	int32 Parameter = RecordingID;
	Widget->ProcessEvent(Function, &Parameter);
}

// One row of the snapshots list: the name field with Go To, Restore and the details toggle, and
// under it the thumbnail and five detail lines. Every getter looks the row's entry up by index
// when it runs, so a row shows whatever entry holds its index.
#include "Windows/SnapshotGUI.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "LevelSequence.h"
#include "Review/ReviewTools.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"
#include "Widgets/SToolTip.h"

namespace
{
	constexpr float ThumbnailSize = 128.0f;

	// One fractional digit, grouped, rounded half to even: 35 shows as 35.0, 1.25 as 1.2.
	FString FormatSnapshotNumber(float Value)
	{
		static const FNumberFormattingOptions Options = FNumberFormattingOptions()
			.SetMinimumFractionalDigits(1)
			.SetMaximumFractionalDigits(1)
			.SetUseGrouping(true)
			.SetRoundingMode(ERoundingMode::HalfToEven)
			.SetMinimumIntegralDigits(1);
		return FText::AsNumber(Value, &Options).ToString();
	}

	// The level a snapshot was taken in, as an object path; empty without a package and asset name.
	FString SnapshotLevelPath(const FAssetData& SceneLocation)
	{
		return SceneLocation.PackageName.IsNone() || SceneLocation.AssetName.IsNone() ? FString() : SceneLocation.GetObjectPathString();
	}
}

const FSnapshotListEntry* FSnapshotGUI::FindEntry(int32 Index) const
{
	const FSnapshotListEntry* Entry = SnapshotItems.Find(Index);
	return Entry && Entry->SnapshotId.Identifier != 0 && Entry->Data ? Entry : nullptr;
}

TSharedRef<SWidget> FSnapshotGUI::MakeSnapshotItem(int32 Index)
{
	if (!FindEntry(Index)) return SNew(Quill::InfoLabel);
	return SNew(SVerticalBox)
		.Visibility_Raw(this, &FSnapshotGUI::GetSnapshotRowVisibility, Index)
		+ SVerticalBox::Slot().AutoHeight().Padding(1.0f)[MakeSnapshotHeaderRow(Index)]
		+ SVerticalBox::Slot().FillHeight(1.0f).Padding(1.0f)[MakeSnapshotDetails(Index)];
}

TSharedRef<SWidget> FSnapshotGUI::MakeSnapshotHeaderRow(int32 Index)
{
	return SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SNew(SBox)
			[
				SNew(Quill::TextField)
				.ReserveLabelSpace(false)
				.Sanitize(true)
				.Text_Raw(this, &FSnapshotGUI::GetSnapshotName, Index)
				.OnTextCommitted_Lambda([this, Index](const FString& Text) { OnSnapshotNameCommitted(Index, Text); })
			]]
		+ Quill::Row::FillSlot()[SNew(Quill::Button).Text(TEXT("Go To")).OnClicked_Raw(this, &FSnapshotGUI::GoToSnapshotAtRow, Index)]
		+ Quill::Row::FillSlot()[SNew(Quill::Button).Text(TEXT("Restore")).OnClicked_Raw(this, &FSnapshotGUI::RestoreSnapshotAtRow, Index)]
		+ Quill::Row::RightSlot()[SNew(Quill::Button)
				.Icon_Raw(this, &FSnapshotGUI::GetSnapshotExpandIcon, Index)
				.ToolTip_Raw(this, &FSnapshotGUI::GetSnapshotExpandToolTip, Index)
				.Color(FLinearColor::Transparent)
				.OnClicked_Raw(this, &FSnapshotGUI::ToggleSnapshotExpanded, Index)];
}

TSharedRef<SWidget> FSnapshotGUI::MakeSnapshotDetails(int32 Index)
{
	const auto Line = [this, Index](const TCHAR* Label, FString (FSnapshotGUI::*Getter)(int32) const) -> SVerticalBox::FSlot::FSlotArguments {
		return MoveTemp(Quill::Section::Slot()[SNew(Quill::InfoLabel).Label(Label).Text_Raw(this, Getter, Index)]);
	};
	return SNew(SHorizontalBox)
		.Visibility_Raw(this, &FSnapshotGUI::GetSnapshotDetailsVisibility, Index)
		+ SHorizontalBox::Slot().FillWidth(1.0f).Padding(1.0f)
		[
			SNew(SBox)
			.WidthOverride(ThumbnailSize)
			.HeightOverride(ThumbnailSize)
			.ToolTip(SNew(SToolTip)[SNew(SImage).Image_Raw(this, &FSnapshotGUI::GetSnapshotThumbnailBrush, Index)])
			[
				SNew(SScaleBox)
				.HAlign(HAlign_Center)
				.Stretch(EStretch::ScaleToFit)
				[
					SNew(SImage).Image_Raw(this, &FSnapshotGUI::GetSnapshotThumbnailBrush, Index)
				]
			]
		]
		+ SHorizontalBox::Slot().FillWidth(3.0f).Padding(1.0f)
		[
			SNew(Quill::Section)
			+ Line(TEXT("Sequence"), &FSnapshotGUI::GetSnapshotSequenceText)
			+ Line(TEXT("Format"), &FSnapshotGUI::GetSnapshotFormatText)
			+ Line(TEXT("Lens"), &FSnapshotGUI::GetSnapshotLensText)
			+ Line(TEXT("Platforming"), &FSnapshotGUI::GetSnapshotPlatformingText)
			+ Line(TEXT("Focus"), &FSnapshotGUI::GetSnapshotFocusText)
		];
}

EVisibility FSnapshotGUI::GetSnapshotRowVisibility(int32 Index) const
{
	if (!UVantorFunctions::ShouldFilterSnapshots()) return EVisibility::Visible;
	const FSnapshotListEntry* Entry = FindEntry(Index);
	const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	const ULevel* Level = World ? World->GetCurrentLevel() : nullptr;
	if (!Entry || !Level) return EVisibility::Collapsed;
	FString SnapshotLevel = SnapshotLevelPath(Entry->Data->SceneLocation);
	FString OpenLevel = Level->GetPathName();
	NormalizeLevelPath(SnapshotLevel);
	NormalizeLevelPath(OpenLevel);
	return SnapshotLevel.Equals(OpenLevel, ESearchCase::CaseSensitive) ? EVisibility::Visible : EVisibility::Collapsed;
}

EVisibility FSnapshotGUI::GetSnapshotDetailsVisibility(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	return Entry && Entry->Data->bIsExpanded ? EVisibility::Visible : EVisibility::Collapsed;
}

FString FSnapshotGUI::GetSnapshotName(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	return Entry ? Entry->Data->Name : FString();
}

void FSnapshotGUI::OnSnapshotNameCommitted(int32 Index, const FString& Text)
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	if (!Entry) return;
	// The field hands back the shown name with its forbidden characters replaced when the user
	// only clicked in and away: that is no rename.
	FString ShownAsCommitted = Entry->Data->Name;
	Quill::TextField::IsValidString(ShownAsCommitted);
	if (Text.Equals(Entry->Data->Name, ESearchCase::CaseSensitive) || Text.Equals(ShownAsCommitted, ESearchCase::CaseSensitive)) return;
	Entry->Data->Name = Text;
	UVantorFunctions::SetSnapshotName(Entry->SnapshotId, Text);
	RebuildSnapshotList();
}

void FSnapshotGUI::GoToSnapshotAtRow(int32 Index)
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	UVantorFunctions::GotoSnapshot(Entry ? Entry->SnapshotId : FVantorIdentifier());
}

void FSnapshotGUI::RestoreSnapshotAtRow(int32 Index)
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	UVantorFunctions::RestoreSnapshot(Entry ? Entry->SnapshotId : FVantorIdentifier());
}

void FSnapshotGUI::ToggleSnapshotExpanded(int32 Index)
{
	if (const FSnapshotListEntry* Entry = FindEntry(Index)) Entry->Data->bIsExpanded = !Entry->Data->bIsExpanded;
}

FString FSnapshotGUI::GetSnapshotExpandIcon(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	return Entry && Entry->Data->bIsExpanded ? TEXT("Quill.Snapshots.Expanded") : TEXT("Quill.Snapshots.Collapsed.Left");
}

FString FSnapshotGUI::GetSnapshotExpandToolTip(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	return Entry && Entry->Data->bIsExpanded ? TEXT("Collapse Snapshot") : TEXT("Extend Snapshot");
}

FString FSnapshotGUI::GetSnapshotSequenceText(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	if (!Entry) return FString();
	const ULevelSequence* Sequence = Entry->Data->MasterSequence.Get();
	if (!Sequence) return TEXT("Not Set");
	return Sequence->GetFName().ToString() + TEXT(" , Time: ") + FormatSnapshotNumber(Entry->Data->MasterSequenceTime);
}

FString FSnapshotGUI::GetSnapshotFormatText(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	if (!Entry) return FString();
	const FOutputFormat Format = UVantorFunctions::GetSnapshotFormat(Entry->SnapshotId);
	const FCameraProfileSettings Camera = UVantorFunctions::GetSnapshotCamera(Entry->SnapshotId);
	return (Format.Name.IsEmpty() ? FString(TEXT("Invalid Format")) : Format.Name) + TEXT(" (") + Camera.Name + TEXT(")");
}

FString FSnapshotGUI::GetSnapshotLensText(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	if (!Entry) return FString();
	const FLensProfileSettings Lens = UVantorFunctions::GetSnapshotLens(Entry->SnapshotId);
	return Lens.Name + TEXT(" (") + FormatSnapshotNumber(Entry->Data->FocalLength) + TEXT("mm; f/") + FormatSnapshotNumber(Entry->Data->FStop) + TEXT(")");
}

FString FSnapshotGUI::GetSnapshotPlatformingText(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	if (!Entry) return FString();
	if (Entry->Data->PlatformMode == EUPlatformMode::None) return TEXT("Not Active");
	const AActor* Target = Entry->Data->PlatformTarget.Actor.Get();
	return Target ? Target->GetFName().ToString() : FString(TEXT("Actor Missing!"));
}

FString FSnapshotGUI::GetSnapshotFocusText(int32 Index) const
{
	const FSnapshotListEntry* Entry = FindEntry(Index);
	if (!Entry) return FString();
	switch (Entry->Data->FocusMethod)
	{
	case EUCameraFocusMethod::None:
		return TEXT("Not Set");
	case EUCameraFocusMethod::Manual:
		return TEXT("Manual Focus: ") + FormatSnapshotNumber(Entry->Data->FixedFocusDistance);
	case EUCameraFocusMethod::Tracking:
	{
		const AActor* Target = Entry->Data->FocusTarget.Actor.Get();
		return TEXT("Focus Target: ") + (Target ? Target->GetFName().ToString() : FString(TEXT("Not Found!")));
	}
	default:
		UE_LOG(VantorLog, Warning, TEXT("Received unrecognized Focus Method!"));
		return TEXT(" ");
	}
}

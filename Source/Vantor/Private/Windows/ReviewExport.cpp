// The review page's "Export" section: where and how takes are exported (folder, file conflicts,
// sub-folders, timecode and frame times, prefix, format, image size and quality, frame range)
// and the export of the selected takes. Every row reads the whole export settings record when
// Slate asks and writes a change back as the whole record.
#include "Windows/ReviewToolsGUI.h"

#include "Core/CoreRefusals.h"
#include "DesktopPlatformModule.h"
#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "IDesktopPlatform.h"
#include "Misc/MessageDialog.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Tessaly/API/RevApi.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillHelpBox.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillPathPicker.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"
#include "Widgets/SQuillToggle.h"
#include "Windows/SettingsRecordChange.h"

namespace
{
	// Maps one export settings record onto widgets and starts the export of the selected takes.
	// Readers fetch the record whenever Slate polls, and most edits go through
	// ChangeExportSettings, which alters a field or two and leaves the others as read. Frames are
	// stored from 0 but shown and entered from 1, and the take under review limits them. Some
	// readers also repair what they read: an empty folder, a width below 1 or a JPG quality out of
	// range is corrected in the stored record, so merely drawing the section can write settings.
	const TArray<FString> FileConflictOptions = {TEXT("Prompt"), TEXT("Overwrite"), TEXT("Autorename")};
	// The order is a contract with ShownFormatIndex() and ChooseFormat(), which use the bare
	// positions 0 to 4; a new or moved entry needs both changed.
	const TArray<FString> FileFormatOptions = {TEXT("FBX ASCII"), TEXT("FBX Binary"), TEXT("JPG"), TEXT("PNG"), TEXT("Level Sequence")};

	FReviewExportSettings ReadExportSettings() { return UVantorFunctions::GetReviewExportSettings(); }

	// Change receives the record by reference and should set just the fields it is about, because
	// everything else in the record is written back with them.
	template <typename FChange>
	void ChangeExportSettings(FChange Change)
	{
		ChangeSettingsRecord(&ReadExportSettings, &UVantorFunctions::SetReviewExportSettings, Change);
	}

	FReviewTools& ExportReviewTools() { return FVantorRuntimeBehaviour::GetInstance()->ReviewTools; }
	int32 NumSelected() { return ExportReviewTools().GetSelectedRecordings().Num(); }

	// The frames of the take under review, as its export counts them, at least 1 (a take that
	// cannot be read has none, which would store negative frames); unset without a take under review.
	TOptional<int32> ReviewedFrames()
	{
		const FVantorIdentifier Take = ExportReviewTools().GetReviewSequence();
		if (Take.Identifier == 0) return TOptional<int32>();
		return FMath::Max(Tessaly::API::REV_GetNumFrames(static_cast<int32>(Take.Identifier)), 1);
	}

	// Falls back to 1 without a take under review, which leaves the two frame fields no room
	// beyond the first frame.
	int32 FrameRangeMaximum() { return ReviewedFrames().Get(1); }

	int32 ShownStart()
	{
		const FReviewExportSettings Settings = ReadExportSettings();
		// A negative stored start is shown as frame 1; the record itself is not corrected here.
		if (Settings.FrameStart + 1 < 1) return 1;
		int32 Upper = Settings.FrameEnd + 1;
		if (const TOptional<int32> Frames = ReviewedFrames()) Upper = FMath::Max(Frames.GetValue(), Settings.FrameEnd + 1);
		// Without a take the stored end is the limit: a stored start of 59 and end of 49 show a
		// start of min(60, 50) = 50.
		return FMath::Min(Settings.FrameStart + 1, Upper);
	}

	// Cuts the end to the take for display alone: a stored end of 149 shows as 100 for a take of
	// 100 frames, and the record keeps 149 until a frame is edited.
	int32 ShownEnd()
	{
		const FReviewExportSettings Settings = ReadExportSettings();
		if (Settings.FrameEnd + 1 < 1) return 1;
		const TOptional<int32> Frames = ReviewedFrames();
		return Frames ? FMath::Min(Settings.FrameEnd + 1, Frames.GetValue()) : Settings.FrameEnd + 1;
	}

	// The frame fields accept 0, which is raised to 1 here and so stored as 0, not as -1.
	// ReviewedFrames() is at least 1, so the upper limit cannot push the result below 1 again.
	int32 LimitToTake(int32 Frame)
	{
		Frame = FMath::Max(Frame, 1);
		const TOptional<int32> Frames = ReviewedFrames();
		return Frames ? FMath::Min(Frame, Frames.GetValue()) : Frame;
	}

	void SetStart(int32 Frame)
	{
		const int32 Shown = LimitToTake(Frame);
		ChangeExportSettings([Shown](FReviewExportSettings& Settings) {
			Settings.FrameStart = Shown - 1;
			// Pushes the end along when the start passes it, so the range holds at least one
			// frame: entering 30 with a stored end of 19 stores 29 and 29, shown as 30 to 30.
			Settings.FrameEnd = FMath::Max(Settings.FrameEnd, Settings.FrameStart);
		});
	}

	void SetEnd(int32 Frame)
	{
		const int32 Shown = LimitToTake(Frame);
		ChangeExportSettings([Shown](FReviewExportSettings& Settings) {
			Settings.FrameEnd = Shown - 1;
			// The mirror of SetStart(): entering 10 with a stored start of 29 stores 9 for both
			// ends instead of a reversed range.
			Settings.FrameStart = FMath::Min(Settings.FrameStart, Settings.FrameEnd);
		});
	}

	// Two list entries share the FBX type and are told apart by bAscii alone, so the position
	// cannot be had by casting the type. A type outside the four cases shows the first entry.
	int32 ShownFormatIndex()
	{
		const FReviewExportSettings Settings = ReadExportSettings();
		switch (Settings.Type)
		{
		case EUReviewExportType::FBX: return Settings.FBXSettings.bAscii ? 0 : 1;
		case EUReviewExportType::JPG: return 2;
		case EUReviewExportType::PNG: return 3;
		case EUReviewExportType::Native: return 4;
		default: return 0;
		}
	}

	// Only the FBX entries touch bAscii; picking an image format or the level sequence keeps the
	// earlier ASCII or binary choice in the record.
	void ChooseFormat(int32 Index)
	{
		ChangeExportSettings([Index](FReviewExportSettings& Settings) {
			switch (Index)
			{
			case 0: Settings.Type = EUReviewExportType::FBX; Settings.FBXSettings.bAscii = true; break;
			case 1: Settings.Type = EUReviewExportType::FBX; Settings.FBXSettings.bAscii = false; break;
			case 2: Settings.Type = EUReviewExportType::JPG; break;
			case 3: Settings.Type = EUReviewExportType::PNG; break;
			case 4: Settings.Type = EUReviewExportType::Native; break;
			// A position outside the list, such as INDEX_NONE, leaves type and flag as they were.
			default: break;
			}
		});
	}

	bool IsImageFormat()
	{
		const EUReviewExportType Type = ReadExportSettings().Type;
		return Type == EUReviewExportType::PNG || Type == EUReviewExportType::JPG;
	}

	// Fills an empty folder with the project's content folder and stores it, so the export uses
	// the same path that the row shows. Once a path is stored, later polls just read it.
	FString ShownPath()
	{
		if (ReadExportSettings().FilePath.IsEmpty())
		{
			FString Content = FPaths::ProjectContentDir();
			FPaths::MakeStandardFilename(Content);
			ChangeExportSettings([&Content](FReviewExportSettings& Settings) { Settings.FilePath = Content; });
		}
		// Read again instead of returning Content, so the row shows what was really stored.
		return ReadExportSettings().FilePath;
	}

	void BrowseForPath()
	{
		IDesktopPlatform* DesktopPlatform = FModuleManager::LoadModuleChecked<FDesktopPlatformModule>(TEXT("DesktopPlatform")).GetSingleton();
		// The module can be loaded and still have no platform object; browsing then does nothing.
		if (!DesktopPlatform) return;
		FReviewExportSettings Settings = ReadExportSettings();
		const void* Parent = FSlateApplication::Get().FindBestParentWindowHandleForDialogs(nullptr);
		// The stored folder is both where the dialog opens and where its answer goes. A cancelled
		// dialog returns false, and the local copy is dropped without being written.
		if (DesktopPlatform->OpenDirectoryDialog(Parent, TEXT("Select a directory"), Settings.FilePath, Settings.FilePath))
		{
			UVantorFunctions::SetReviewExportSettings(Settings);
		}
	}

	void CommitPath(const FString& Text, ETextCommit::Type CommitType)
	{
		// Default marks an implicit commit, such as a loss of focus. Ignoring it avoids checking
		// the text, and perhaps opening a message box, when the operator did not confirm it.
		if (CommitType == ETextCommit::Default) return;
		// Spaces only at the ends: a folder name may hold one ("/Projects/My Takes").
		FString Cleaned = Text.TrimStartAndEnd().Replace(TEXT("\\"), TEXT("/"));
		// Has to follow the replacement of backslashes, as it looks for doubled forward slashes:
		// "D:\Takes\\A" becomes "D:/Takes//A" and then "D:/Takes/A".
		FPaths::RemoveDuplicateSlashes(Cleaned);
		if (FPaths::DirectoryExists(Cleaned))
		{
			ChangeExportSettings([&Cleaned](FReviewExportSettings& Settings) { Settings.FilePath = Cleaned; });
			return;
		}
		// The rejected text is not stored, so the record still holds the last accepted folder.
		FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(FString::Printf(TEXT("Directory [%s] does not exist!"), *Cleaned)));
	}

	void ExportSelected()
	{
		// Asks for a running play session to end before the export. The request is queued and
		// carried out on a later editor tick, so the session may still exist during the lines
		// below.
		if (GEditor) GEditor->RequestEndPlayMap();
		const TArray<FVantorIdentifier> Selected = ExportReviewTools().GetSelectedRecordings();
		if (Selected.IsEmpty()) return;
		// Refusals from the core are gathered while the export call runs and shown together
		// afterwards, instead of being lost with the call's return.
		ShowRefusals(CoreRefusalsDuring([&Selected] { UVantorFunctions::ExportRecordings(TArray<FVantorIdentifier>(Selected)); }));
	}

	// Called once for the JPG and once for the PNG settings; both fields edit the same stored
	// width, so it carries over when the format changes.
	TSharedRef<SWidget> MakeImageWidthField()
	{
		return SNew(Quill::NumericField<int32>)
			.Label(TEXT("Image Width"))
			.ToolTip(TEXT("Sets width/height in pixels for all images"))
			.MinValue(1)
			.MaxValue(8192)
			.Value_Lambda([]() {
				FReviewExportSettings Settings = ReadExportSettings();
				// A stored width of 0 or less is raised to 1 and saved while being read, so the
				// record agrees with the field's minimum.
				if (Settings.ImageSettings.Width < 1)
				{
					Settings.ImageSettings.Width = 1;
					UVantorFunctions::SetReviewExportSettings(Settings);
				}
				return Settings.ImageSettings.Width;
			})
			.OnValueChanged_Lambda([](int32 Width) {
				if (Width > 0) ChangeExportSettings([Width](FReviewExportSettings& Settings) { Settings.ImageSettings.Width = Width; });
			});
	}

	TSharedRef<SWidget> MakeJpgQualityField()
	{
		return SNew(Quill::NumericField<int32>)
			.Label(TEXT("JPG Quality"))
			.ToolTip(TEXT("Adjust the quality of the .jpg image [0, 100]"))
			.MinValue(1)
			.MaxValue(100)
			.Value_Lambda([]() {
				FReviewExportSettings Settings = ReadExportSettings();
				// Repaired in the record as well as on screen: 0 becomes 1 and 150 becomes 100.
				// The test keeps the usual poll from writing.
				if (Settings.ImageSettings.JPGQuality < 1 || Settings.ImageSettings.JPGQuality > 100)
				{
					Settings.ImageSettings.JPGQuality = FMath::Clamp(Settings.ImageSettings.JPGQuality, 1, 100);
					UVantorFunctions::SetReviewExportSettings(Settings);
				}
				return Settings.ImageSettings.JPGQuality;
			})
			.OnValueChanged_Lambda([](int32 Quality) { ChangeExportSettings([Quality](FReviewExportSettings& Settings) { Settings.ImageSettings.JPGQuality = Quality; }); });
	}

	// Field is a pointer to one of the record's bool members, which lets a single function serve
	// the three toggles. IsEnabled is copied into the widget's attribute and called without a
	// test, so it must be bound.
	TSharedRef<SWidget> MakeExportToggle(const TCHAR* Label, const TCHAR* ToolTip, bool FReviewExportSettings::*Field, TFunction<bool()> IsEnabled)
	{
		return SNew(Quill::Toggle)
			.Label(Label)
			.ToolTip(ToolTip)
			.IsChecked_Lambda([Field]() { return ReadExportSettings().*Field; })
			.OnToggled_Lambda([Field](bool bOn) { ChangeExportSettings([Field, bOn](FReviewExportSettings& Settings) { Settings.*Field = bOn; }); })
			.IsEnabled_Lambda([IsEnabled]() { return IsEnabled(); });
	}
}

TSharedRef<SWidget> FReviewToolsGUI::BuildJpgImageSettings()
{
	return SNew(Quill::Section).Collapsible(true)
		+ Quill::Section::Slot()[MakeImageWidthField()]
		+ Quill::Section::Slot()[MakeJpgQualityField()];
}

TSharedRef<SWidget> FReviewToolsGUI::BuildPngImageSettings()
{
	// Makes a width field of its own instead of sharing the JPG one, because a Slate widget can
	// sit under just one parent.
	return SNew(Quill::Section).Collapsible(true) + Quill::Section::Slot()[MakeImageWidthField()];
}

TSharedRef<SWidget> FReviewToolsGUI::BuildExportSection()
{
	// Slot 0 is the note on multi-export and slot 1 the frame fields, so the order of the slots
	// below must stay. Both are built at once, and the selection count picks one at each poll.
	const TSharedRef<SWidget> FrameRange = SNew(SWidgetSwitcher).WidgetIndex_Lambda([]() { return NumSelected() < 2 ? 1 : 0; })
		+ SWidgetSwitcher::Slot()[SNew(Quill::HelpBox)
			.MessageType(EHelpboxMessageType::Info)
			.Message(TEXT("Multi-export will always use the full frame-range of every recording!"))]
		+ SWidgetSwitcher::Slot()[SNew(Quill::Row)
			.Label(TEXT("Frame Range"))
			.ToolTip(TEXT("Specify the start and end frame of your recording export"))
			+ Quill::Row::FillSlot()[SNew(Quill::InfoLabel).ReserveLabelSpace(false).Text(TEXT("Start"))]
			+ Quill::Row::FillSlot()[SNew(Quill::NumericField<int32>)
				.MinValue(0)
				.MaxValue_Lambda([]() { return FrameRangeMaximum(); })
				.Value_Lambda([]() { return ShownStart(); })
				.OnValueChanged_Lambda([](int32 Frame) { SetStart(Frame); })]
			+ Quill::Row::FillSlot()[SNew(Quill::InfoLabel).ReserveLabelSpace(false).Text(TEXT("End"))]
			+ Quill::Row::FillSlot()[SNew(Quill::NumericField<int32>)
				.MinValue(0)
				.MaxValue_Lambda([]() { return FrameRangeMaximum(); })
				.Value_Lambda([]() { return ShownEnd(); })
				.OnValueChanged_Lambda([](int32 Frame) { SetEnd(Frame); })]];

	return SNew(Quill::Section)
		.Title(TEXT("Export"))
		.Collapsible(true)
		.Visibility_Lambda([]() { return NumSelected() > 0 ? EVisibility::Visible : EVisibility::Hidden; })
		+ Quill::Section::Slot()[SNew(Quill::PathPicker)
			.Label(TEXT("Save Path"))
			.ToolTip(TEXT("Choose a file path for saving"))
			.Path_Lambda([]() { return ShownPath(); })
			.OnBrowse_Lambda([]() { BrowseForPath(); })
			.OnPathCommitted_Lambda([](const FString& Text, ETextCommit::Type CommitType) { CommitPath(Text, CommitType); })]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("File Conflict Policy"))
			.ToolTip(TEXT("Overwrite existing file, or rename new file"))
			.Options_Lambda([]() { return FileConflictOptions; })
			.SelectedIndex_Lambda([]() { return static_cast<int32>(ReadExportSettings().FilePolicy); })
			.OnSelectionChanged_Lambda([](int32 Index) {
				// The position is cast straight to the enum, and the selected index is cast
				// straight back, so FileConflictOptions must list its names in the order of the
				// enum's values.
				ChangeExportSettings([Index](FReviewExportSettings& Settings) { Settings.FilePolicy = static_cast<EUReviewExportFileAction>(Index); });
			})]
		+ Quill::Section::Slot()[MakeExportToggle(TEXT("Subfolders for \nMulti-Export"), TEXT("Creates a new subfolder for each recording"),
			&FReviewExportSettings::bCreateSubFoldersForMultiExport, []() { return IsImageFormat(); })]
		+ Quill::Section::Slot()[MakeExportToggle(TEXT("Start from\nembedded timecode"), TEXT("Ofssets the level sequence from the embedded timecode"),
			&FReviewExportSettings::bStartAtEmbeddedTimecode, []() { return ReadExportSettings().Type == EUReviewExportType::Native; })]
		+ Quill::Section::Slot()[MakeExportToggle(TEXT("Use relative frame\ntimes"), TEXT("Set time relative to master sequence time"),
			&FReviewExportSettings::bUseMasterSequenceRelativeExportFrameTimes, []() { return true; })]
		+ Quill::Section::Slot()[SNew(Quill::TextField)
			.Label(TEXT("File Prefix"))
			.ToolTip(TEXT("Prefix to be applied to all images"))
			.Text_Lambda([]() { return ReadExportSettings().FilePrefix; })
			.OnTextCommitted_Lambda([](const FString& Prefix) { ChangeExportSettings([&Prefix](FReviewExportSettings& Settings) { Settings.FilePrefix = Prefix; }); })]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("File Format"))
			.ToolTip(TEXT("Choose a format from the dropdown for your recording export"))
			.Options(FileFormatOptions)
			.SelectedIndex_Lambda([]() { return ShownFormatIndex(); })
			.OnSelectionChanged_Lambda([](int32 Index) { ChooseFormat(Index); })]
		+ Quill::Section::Slot()[SNew(SWidgetSwitcher)
			.WidgetIndex_Lambda([]() {
				const EUReviewExportType Type = ReadExportSettings().Type;
				// FBX and level sequence exports have no image settings and get the empty widget
				// in slot 0; the numbers 1 and 2 follow the order of the slots below.
				return Type == EUReviewExportType::JPG ? 1 : Type == EUReviewExportType::PNG ? 2 : 0;
			})
			+ SWidgetSwitcher::Slot()[SNullWidget::NullWidget]
			+ SWidgetSwitcher::Slot()[BuildJpgImageSettings()]
			+ SWidgetSwitcher::Slot()[BuildPngImageSettings()]]
		+ Quill::Section::Slot()[FrameRange]
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text(TEXT("Export"))
			.ToolTip(TEXT("Export your recording"))
			.OnClicked_Lambda([]() { ExportSelected(); })];
}

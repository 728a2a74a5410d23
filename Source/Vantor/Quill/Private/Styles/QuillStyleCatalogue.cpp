// The catalogue of the kit's style set: 67 brushes, 6 fonts and 7 widget styles, registered in
// this order. No file is opened here; the renderer loads each picture when it first draws it.
#include "Styles/QuillStyles.h"

#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateImageBrush.h"
#include "Brushes/SlateNoResource.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateTypes.h"
#include "Styling/UMGCoreStyle.h"

namespace
{
	const FLinearColor QuillActiveTint(1.0f, 0.48235294f, 0.25098041f, 1.0f);
	const FSlateColorBrush QuillDarkGreyBrush(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f));
	const FSlateColorBrush QuillDarkTealBrush(FLinearColor(0.0f, 0.2f, 0.3f, 1.0f));
	const FSlateColorBrush QuillTransparentBrush(FLinearColor::Transparent);

	enum class EQuillPicture : uint8
	{
		Png,
		Svg,
	};

	struct FQuillBrushEntry
	{
		const TCHAR* Name;
		const ANSICHAR* RelativePath;
		EQuillPicture Picture;
		float Width;
		float Height;
		bool bActiveTint;
	};

	constexpr EQuillPicture Png = EQuillPicture::Png;
	constexpr EQuillPicture Svg = EQuillPicture::Svg;

	const FQuillBrushEntry QuillBrushEntries[] = {
		{TEXT("Quill.Helpbox.Error"), "Shared/Icons/alert", Png, 24, 21, false},
		{TEXT("Quill.Helpbox.Warning"), "Shared/Icons/attention", Png, 24, 22, false},
		{TEXT("Quill.Helpbox.Info"), "Shared/Icons/bubble_icon", Png, 24, 21, false},

		{TEXT("Quill.HlvdIcon"), "Halvard/Icons/Icon128", Png, 40, 40, false},
		{TEXT("Quill.HlvdIconSmall"), "Halvard/Icons/Icon16", Png, 16, 16, false},
		{TEXT("Quill.Hlvd.Connect"), "Halvard/Icons/connected", Png, 40, 40, false},
		{TEXT("Quill.Hlvd.Edit"), "Shared/Icons/editmode", Png, 18, 18, false},
		{TEXT("Quill.Hlvd.Close"), "Halvard/Icons/close", Png, 20, 20, false},
		{TEXT("Quill.Hlvd.Collapsed.Left.On"), "Shared/Icons/arrow_left_24dp", Png, 24, 24, false},
		{TEXT("Quill.Hlvd.Collapsed.On"), "Shared/Icons/arrow_right_24dp", Png, 24, 24, false},
		{TEXT("Quill.Hlvd.Collapsed"), "Shared/Icons/arrow_drop_down_24dp", Png, 24, 24, false},
		{TEXT("Quill.Hlvd.PrevAddresses"), "Shared/Icons/arrow_drop_down_24dp", Png, 18, 18, false},
		{TEXT("Quill.Hlvd.Sync"), "Halvard/Icons/synced_24dp", Png, 24, 24, false},
		{TEXT("Quill.Hlvd.Sync.On"), "Halvard/Icons/sync_24dp", Png, 24, 24, false},

		{TEXT("Quill.Zorp.Undo"), "Halvard/Icons/undo_24dp", Png, 24, 24, false},
		{TEXT("Quill.Zorp.Add"), "Halvard/Icons/add_24dp", Png, 24, 24, false},
		{TEXT("Quill.Zorp.Edit"), "Halvard/Icons/build_24dp", Png, 24, 24, false},
		{TEXT("Quill.Zorp.Delete"), "Halvard/Icons/delete_24dp", Png, 24, 24, false},
		{TEXT("Quill.Zorp.Multiple"), "Halvard/Icons/layers_24dp", Png, 24, 24, false},
		{TEXT("Quill.Zorp.Expanded"), "Shared/Icons/arrow_drop_down_24dp", Png, 24, 24, false},
		{TEXT("Quill.Zorp.Collapsed"), "Shared/Icons/arrow_right_24dp", Png, 24, 24, false},

		{TEXT("Quill.VntrIcon"), "Vantor/Icons/iconVntr_UE4", Png, 40, 40, false},
		{TEXT("Quill.VntrIcon_Small"), "Vantor/Icons/iconVntr_UE4", Png, 16, 16, false},
		{TEXT("Quill.Scaling.Global"), "Vantor/Icons/2-global-scaling", Png, 18, 18, false},
		{TEXT("Quill.Scaling.UpAligned"), "Vantor/Icons/2-up-aligned-scaling", Png, 18, 18, false},

		{TEXT("Quill.AxisLock.LockPan"), "Vantor/Icons/Lock_Pan", Svg, 18, 18, false},
		{TEXT("Quill.AxisLock.LockTilt"), "Vantor/Icons/Lock_Tilt", Svg, 18, 18, false},
		{TEXT("Quill.AxisLock.LockRoll"), "Vantor/Icons/Lock_Roll", Svg, 18, 18, false},
		{TEXT("Quill.AxisLock.LockBoom"), "Vantor/Icons/Lock_Boom", Svg, 18, 18, false},
		{TEXT("Quill.AxisLock.LockDolly"), "Vantor/Icons/Lock_Dolly", Svg, 18, 18, false},
		{TEXT("Quill.AxisLock.LockTruck"), "Vantor/Icons/Lock_Truck", Svg, 18, 18, false},

		{TEXT("Quill.Camera.HighlightPlane"), "Vantor/Icons/highlight-focus-plane", Png, 18, 18, false},
		{TEXT("Quill.Bindings.Selected"), "Vantor/Icons/2-sel-scaling-space", Png, 18, 18, false},
		{TEXT("Quill.Bindings.InvertAxis"), "Vantor/Icons/invert-axis", Png, 18, 18, false},
		{TEXT("Quill.Zero.SceneView"), "Vantor/Icons/sceneview", Png, 18, 18, false},
		{TEXT("Quill.Zero.Platforming"), "Vantor/Icons/platforming-rotation", Png, 18, 18, false},
		{TEXT("Quill.Snapshots.OpenInWindow"), "Vantor/Icons/open_in_new", Png, 24, 24, false},
		{TEXT("Quill.Snapshots.Expanded"), "Shared/Icons/arrow_drop_down_24dp", Png, 24, 24, false},
		{TEXT("Quill.Snapshots.Collapsed"), "Shared/Icons/arrow_right_24dp", Png, 24, 24, false},
		{TEXT("Quill.Snapshots.Collapsed.Left"), "Shared/Icons/arrow_left_24dp", Png, 24, 24, false},
		{TEXT("Quill.Snapshots.DifferentLevel"), "Vantor/DifferentLevel", Png, 375, 204, false},
		{TEXT("Quill.Edit"), "Shared/Icons/editmode", Png, 24, 24, false},

		{TEXT("Quill.Scaling.Global.On"), "Vantor/Icons/2-global-scaling", Png, 18, 18, true},
		{TEXT("Quill.Scaling.Selected.On"), "Vantor/Icons/2-sel-scaling-space", Png, 18, 18, true},
		{TEXT("Quill.Scaling.UpAligned.On"), "Vantor/Icons/2-up-aligned-scaling", Png, 18, 18, true},
		{TEXT("Quill.AxisLock.LockPan.On"), "Vantor/Icons/Lock_Pan", Svg, 18, 18, true},
		{TEXT("Quill.AxisLock.LockTilt.On"), "Vantor/Icons/Lock_Tilt", Svg, 18, 18, true},
		{TEXT("Quill.AxisLock.LockRoll.On"), "Vantor/Icons/Lock_Roll", Svg, 18, 18, true},
		{TEXT("Quill.AxisLock.LockBoom.On"), "Vantor/Icons/Lock_Boom", Svg, 18, 18, true},
		{TEXT("Quill.AxisLock.LockDolly.On"), "Vantor/Icons/Lock_Dolly", Svg, 18, 18, true},
		{TEXT("Quill.AxisLock.LockTruck.On"), "Vantor/Icons/Lock_Truck", Svg, 18, 18, true},
		{TEXT("Quill.Camera.HighlightPlane.On"), "Vantor/Icons/highlight-focus-plane", Png, 18, 18, true},
		{TEXT("Quill.Bindings.InvertAxis.On"), "Vantor/Icons/invert-axis", Png, 18, 18, true},
		{TEXT("Quill.Zero.SceneView.On"), "Vantor/Icons/sceneview", Png, 18, 18, true},
		{TEXT("Quill.Zero.Platforming.On"), "Vantor/Icons/platforming-rotation", Png, 18, 18, true},
		{TEXT("Quill.Edit.On"), "Shared/Icons/editmode", Png, 24, 24, true},

		{TEXT("ClassThumbnail.VantorLensProfile"), "Vantor/Icons/LensProfileAssetIcon_64x", Png, 64, 64, false},
		{TEXT("ClassIcon.VantorLensProfile"), "Vantor/Icons/LensProfileAssetIcon_20x", Png, 20, 20, false},
		{TEXT("ClassThumbnail.VantorCameraProfile"), "Vantor/Icons/CameraProfileAssetIcon_64x", Png, 64, 64, false},
		{TEXT("ClassIcon.VantorCameraProfile"), "Vantor/Icons/CameraProfileAssetIcon_20x", Png, 20, 20, false},

		// Only the two grids have pictures; the other overlays draw nothing.
		{TEXT("Quill.Overlays.Disabled"), "Vantor/Icons/FilmOverlay.Disabled", Png, 20, 20, false},
		{TEXT("Quill.Overlays.3x3Grid"), "Vantor/Icons/FilmOverlay.3x3Grid", Png, 20, 20, false},
		{TEXT("Quill.Overlays.2x2Grid"), "Vantor/Icons/FilmOverlay.2x2Grid", Png, 20, 20, false},
		{TEXT("Quill.Overlays.Rabatment"), "Vantor/Icons/FilmOverlay.Rabatment", Png, 20, 20, false},
		{TEXT("Quill.Overlays.Crosshair"), "Vantor/Icons/FilmOverlay.Crosshair", Png, 20, 20, false},
		{TEXT("Quill.Overlays.FocusRing"), "Vantor/Icons/FilmOverlay.FocusRing", Png, 20, 20, false},

		{TEXT("Quill.FocusRing"), "Vantor/Icons/FocusRing", Png, 40, 40, false},
	};

	struct FQuillFontEntry
	{
		const TCHAR* Name;
		const ANSICHAR* RelativePath;
		float Size;
	};

	const FQuillFontEntry QuillFontEntries[] = {
		{TEXT("Quill.BoldLabel"), "Shared/Fonts/OpenSans-Bold", 14},
		{TEXT("Quill.RegularLabel"), "Shared/Fonts/OpenSans-Regular", 14},
		{TEXT("Quill.SemiBoldLabel"), "Shared/Fonts/OpenSans-Semibold", 14},
		{TEXT("Quill.MSTStyle"), "Shared/Fonts/OpenSans-Bold", 18},
		{TEXT("Quill.RSTStyle"), "Shared/Fonts/OpenSans-Semibold", 18},
		{TEXT("Quill.ShotStyle"), "Shared/Fonts/OpenSans-Regular", 24},
	};

	FSlateBrush* MakeQuillBrush(const FSlateStyleSet& Style, const FQuillBrushEntry& Entry)
	{
		const FVector2D Size(Entry.Width, Entry.Height);
		const FLinearColor Tint = Entry.bActiveTint ? QuillActiveTint : FLinearColor::White;
		if (Entry.Picture == EQuillPicture::Svg)
		{
			return new FSlateVectorImageBrush(Style.RootToContentDir(Entry.RelativePath, TEXT(".svg")), Size, Tint);
		}
		return new FSlateImageBrush(Style.RootToContentDir(Entry.RelativePath, TEXT(".png")), Size, Tint);
	}

	FTableRowStyle MakeQuillRowStyle(const FSlateBrush& Selected, const FSlateBrush& Background, const FSlateBrush& HoveredBackground)
	{
		FTableRowStyle Row = FAppStyle::Get().GetWidgetStyle<FTableRowStyle>(TEXT("TableView.Row"));
		Row.SetActiveBrush(Selected)
			.SetActiveHoveredBrush(Selected)
			.SetInactiveBrush(Selected)
			.SetInactiveHoveredBrush(Selected)
			.SetEvenRowBackgroundBrush(Background)
			.SetOddRowBackgroundBrush(Background)
			.SetEvenRowBackgroundHoveredBrush(HoveredBackground)
			.SetOddRowBackgroundHoveredBrush(HoveredBackground);
		return Row;
	}
}

void QuillStyles::RegisterBrushes(FSlateStyleSet& Style)
{
	for (const FQuillBrushEntry& Entry : QuillBrushEntries)
	{
		Style.Set(Entry.Name, MakeQuillBrush(Style, Entry));
	}
}

void QuillStyles::RegisterFonts(FSlateStyleSet& Style)
{
	for (const FQuillFontEntry& Entry : QuillFontEntries)
	{
		Style.Set(Entry.Name, FSlateFontInfo(Style.RootToContentDir(Entry.RelativePath, TEXT(".ttf")), Entry.Size));
	}
}

void QuillStyles::RegisterWidgetStyles(FSlateStyleSet& Style)
{
	FSpinBoxStyle NumericInput = FAppStyle::Get().GetWidgetStyle<FSpinBoxStyle>(TEXT("SpinBox"));
	NumericInput.SetTextPadding(FMargin(2.0f, 1.0f, 2.0f, 1.0f))
		.SetBackgroundBrush(QuillDarkGreyBrush)
		.SetActiveBackgroundBrush(QuillDarkGreyBrush)
		.SetInactiveFillBrush(QuillDarkGreyBrush)
		.SetActiveFillBrush(QuillDarkGreyBrush)
		.SetForegroundColor(FSlateColor(FLinearColor::White))
		.SetArrowsImage(FSlateNoResource());
	Style.Set(TEXT("Quill.NumericInput"), NumericInput);

	FEditableTextBoxStyle TextInput = FUMGCoreStyle::Get().GetWidgetStyle<FEditableTextBoxStyle>(TEXT("NormalEditableTextBox"));
	TextInput.SetPadding(FMargin(2.0f, 2.0f, 2.0f, 2.0f))
		.SetBackgroundColor(FSlateColor(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)))
		.SetForegroundColor(FSlateColor(FLinearColor::White));
	Style.Set(TEXT("Quill.TextInput"), TextInput);

	FHeaderRowStyle Header = FAppStyle::Get().GetWidgetStyle<FHeaderRowStyle>(TEXT("TableView.Header"));
	Header.SetBackgroundBrush(QuillDarkGreyBrush);
	Style.Set(TEXT("Quill.Header"), Header);

	// The text box is read back from this set, so it must come after "Quill.TextInput".
	const FSearchBoxStyle& AppSearch = FAppStyle::Get().GetWidgetStyle<FSearchBoxStyle>(TEXT("SearchBox"));
	FSearchBoxStyle SearchField = AppSearch;
	SearchField.SetTextBoxStyle(QuillStyles::Get().GetWidgetStyle<FEditableTextBoxStyle>(TEXT("Quill.TextInput")))
		.SetLeftAlignButtons(true);
	SearchField.SetUpArrowImage(AppSearch.UpArrowImage)
		.SetDownArrowImage(AppSearch.DownArrowImage)
		.SetGlassImage(AppSearch.GlassImage)
		.SetClearImage(AppSearch.ClearImage);
	Style.Set(TEXT("Quill.SearchField"), SearchField);

	const FSlateColorBrush HoverBrush(FLinearColor::Gray);
	Style.Set(TEXT("Quill.ListViewRow"), MakeQuillRowStyle(QuillDarkTealBrush, QuillTransparentBrush, HoverBrush));
	Style.Set(TEXT("Quill.Zorp.ListViewRow"), MakeQuillRowStyle(QuillTransparentBrush, QuillTransparentBrush, QuillTransparentBrush));

	FButtonStyle Button;
	Button.SetNormalPadding(FMargin(2.0f, 2.0f, 2.0f, 2.0f)).SetPressedPadding(FMargin(2.0f, 3.0f, 2.0f, 1.0f));
	Style.Set(TEXT("Quill.Button"), Button);
}

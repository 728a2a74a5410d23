#include "Styling/AppStyle.h"

#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateImageBrush.h"
#include "Brushes/SlateNoResource.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateTypes.h"
#include "Misc/Paths.h"

namespace
{
	const FLinearColor AppPanelColor(0.05f, 0.05f, 0.05f, 1.0f);
	const FLinearColor AppRaisedColor(0.1f, 0.1f, 0.1f, 1.0f);
	const FLinearColor AppHoverColor(0.2f, 0.2f, 0.2f, 1.0f);
	const FLinearColor AppSelectionColor(0.0f, 0.3f, 0.6f, 1.0f);
	// A picture at rest is drawn a little darker than under the pointer.
	const FLinearColor AppRestingTint(0.72f, 0.72f, 0.72f, 1.0f);
	const FVector2D Icon8x8(8.0, 8.0);
	const FVector2D Icon16x16(16.0, 16.0);

	FButtonStyle MakeAppButtonStyle()
	{
		return FButtonStyle()
			.SetNormal(FSlateColorBrush(AppRaisedColor))
			.SetHovered(FSlateColorBrush(AppHoverColor))
			.SetPressed(FSlateColorBrush(AppPanelColor))
			.SetDisabled(FSlateColorBrush(AppPanelColor))
			.SetNormalForeground(FSlateColor(FLinearColor::White))
			.SetHoveredForeground(FSlateColor(FLinearColor::White))
			.SetPressedForeground(FSlateColor(FLinearColor::White))
			.SetDisabledForeground(FSlateColor(FLinearColor::Gray))
			.SetNormalPadding(FMargin(4.0f, 2.0f))
			.SetPressedPadding(FMargin(4.0f, 3.0f, 4.0f, 1.0f));
	}

	FEditableTextBoxStyle MakeAppTextBoxStyle()
	{
		return FEditableTextBoxStyle()
			.SetBackgroundImageNormal(FSlateColorBrush(AppPanelColor))
			.SetBackgroundImageHovered(FSlateColorBrush(AppRaisedColor))
			.SetBackgroundImageFocused(FSlateColorBrush(AppRaisedColor))
			.SetBackgroundImageReadOnly(FSlateColorBrush(AppPanelColor))
			.SetPadding(FMargin(4.0f, 2.0f))
			.SetTextStyle(FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFont()).SetColorAndOpacity(FSlateColor(FLinearColor::White)))
			.SetForegroundColor(FSlateColor(FLinearColor::White))
			.SetBackgroundColor(FSlateColor(FLinearColor::White));
	}

	void FillAppStyle(FSlateStyleSet& Style)
	{
		// Pictures of the engine's own content folder; the icons are white for a tint to colour.
		const FString Common = FPaths::EngineContentDir() + TEXT("Slate/Common/");
		const auto Vector = [&Common](const TCHAR* Name, const FVector2D& Size, const FLinearColor& Tint = FLinearColor::White) {
			return FSlateVectorImageBrush(Common + Name, Size, Tint);
		};
		Style.Set(TEXT("Border"), new FSlateColorBrush(AppPanelColor));
		// The backdrop viewports show behind their picture.
		Style.Set(TEXT("BlackBrush"), new FSlateColorBrush(FLinearColor::Black));
		Style.Set(TEXT("Menu.Background"), new FSlateColorBrush(AppRaisedColor));
		Style.Set(TEXT("ColorPicker.AlphaBackground"), new FSlateColorBrush(FLinearColor::Gray));
		Style.Set(TEXT("ToolPanel.GroupBorder"), new FSlateColorBrush(AppPanelColor));
		Style.Set(TEXT("NormalFontBoldItalic"), FCoreStyle::GetDefaultFontStyle(TEXT("BoldItalic"), 10.0f));
		Style.Set(TEXT("NormalFontBold"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 10.0f));
		// The button row of the editor's small dialogs.
		Style.Set(TEXT("StandardDialog.SlotPadding"), FMargin(6.0f, 0.0f, 0.0f, 0.0f));
		Style.Set(TEXT("StandardDialog.ContentPadding"), FMargin(6.0f, 2.0f));
		Style.Set(TEXT("StandardDialog.MinDesiredSlotWidth"), 80.0f);
		Style.Set(TEXT("StandardDialog.MinDesiredSlotHeight"), 0.0f);
		Style.Set(TEXT("PropertyWindow.NormalFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 9.0f));
		Style.Set(TEXT("DetailsView.CategoryFontStyle"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 10.0f));
		Style.Set(TEXT("DetailsView.CategoryTop"), new FSlateColorBrush(AppRaisedColor));
		// The reset-to-default arrow of a details row, turning back.
		Style.Set(TEXT("PropertyWindow.DiffersFromDefault"), new FSlateVectorImageBrush(Common + TEXT("ResetToDefault.svg"), FVector2D(12.0, 12.0), FLinearColor(0.9f, 0.6f, 0.1f, 1.0f)));
		Style.Set(TEXT("Brushes.Recessed"), new FSlateColorBrush(FLinearColor(0.02f, 0.02f, 0.02f, 1.0f)));
		// Darker than any panel it stands on.
		Style.Set(TEXT("AssetThumbnail.AssetBackground"), new FSlateColorBrush(FLinearColor(0.006f, 0.006f, 0.006f, 1.0f)));
		// The notification list: its items' background, the fonts of their title and body, and a throbber's piece.
		Style.Set(TEXT("NotificationList.ItemBackground"), new FSlateColorBrush(AppRaisedColor));
		Style.Set(TEXT("NotificationList.FontBold"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 16.0f));
		Style.Set(TEXT("NotificationList.FontLight"), FCoreStyle::GetDefaultFontStyle(TEXT("Light"), 12.0f));
		FSlateColorBrush* ThrobberChunk = new FSlateColorBrush(FLinearColor::White);
		ThrobberChunk->SetImageSize(FVector2f(16.0f, 16.0f));
		Style.Set(TEXT("Throbber.Chunk"), ThrobberChunk);

		const FButtonStyle Button = MakeAppButtonStyle();
		Style.Set(TEXT("Button"), Button);
		Style.Set(TEXT("SpinBox"), FSpinBoxStyle()
			.SetBackgroundBrush(FSlateColorBrush(AppPanelColor))
			.SetHoveredBackgroundBrush(FSlateColorBrush(AppRaisedColor))
			.SetActiveBackgroundBrush(FSlateColorBrush(AppRaisedColor))
			.SetActiveFillBrush(FSlateColorBrush(AppSelectionColor))
			.SetHoveredFillBrush(FSlateColorBrush(AppHoverColor))
			.SetInactiveFillBrush(FSlateColorBrush(AppHoverColor))
			.SetArrowsImage(FSlateColorBrush(FLinearColor::Gray))
			.SetForegroundColor(FSlateColor(FLinearColor::White))
			.SetTextPadding(FMargin(4.0f, 2.0f)));
		Style.Set(TEXT("NormalEditableTextBox"), MakeAppTextBoxStyle());
		Style.Set(TEXT("SearchBox"), FSearchBoxStyle()
			.SetTextBoxStyle(MakeAppTextBoxStyle())
			.SetUpArrowImage(FSlateColorBrush(FLinearColor::Gray))
			.SetDownArrowImage(FSlateColorBrush(FLinearColor::Gray))
			.SetGlassImage(FSlateColorBrush(FLinearColor::White))
			.SetClearImage(FSlateColorBrush(FLinearColor::White))
			.SetImagePadding(FMargin(3.0f, 0.0f)));
		Style.Set(TEXT("TableView.Header"), FHeaderRowStyle().SetBackgroundBrush(FSlateColorBrush(AppRaisedColor)).SetForegroundColor(FSlateColor(FLinearColor::White)));
		Style.Set(TEXT("TableView.Row"), FTableRowStyle()
			.SetActiveBrush(FSlateColorBrush(AppSelectionColor))
			.SetActiveHoveredBrush(FSlateColorBrush(AppSelectionColor))
			.SetInactiveBrush(FSlateColorBrush(AppHoverColor))
			.SetInactiveHoveredBrush(FSlateColorBrush(AppHoverColor))
			.SetEvenRowBackgroundBrush(FSlateColorBrush(AppPanelColor))
			.SetEvenRowBackgroundHoveredBrush(FSlateColorBrush(AppHoverColor))
			.SetOddRowBackgroundBrush(FSlateColorBrush(AppRaisedColor))
			.SetOddRowBackgroundHoveredBrush(FSlateColorBrush(AppHoverColor))
			.SetTextColor(FSlateColor(FLinearColor::White))
			.SetSelectedTextColor(FSlateColor(FLinearColor::White)));
		Style.Set(TEXT("ListView"), FTableViewStyle().SetBackgroundBrush(FSlateColorBrush(AppPanelColor)));
		// The box, its tick and its dash are pictures of the stand-in's own, 16 units square.
		Style.Set(TEXT("Checkbox"), FCheckBoxStyle()
			.SetUncheckedImage(Vector(TEXT("CheckBox.svg"), Icon16x16, AppRestingTint))
			.SetUncheckedHoveredImage(Vector(TEXT("CheckBox.svg"), Icon16x16))
			.SetUncheckedPressedImage(Vector(TEXT("CheckBox.svg"), Icon16x16))
			.SetCheckedImage(Vector(TEXT("CheckBox_Checked.svg"), Icon16x16, AppRestingTint))
			.SetCheckedHoveredImage(Vector(TEXT("CheckBox_Checked.svg"), Icon16x16))
			.SetCheckedPressedImage(Vector(TEXT("CheckBox_Checked.svg"), Icon16x16))
			.SetUndeterminedImage(Vector(TEXT("CheckBox_Undetermined.svg"), Icon16x16, AppRestingTint))
			.SetForegroundColor(FSlateColor(FLinearColor::White)));
		// A round thumb of 8 units, lower than any row.
		Style.Set(TEXT("Slider"), FSliderStyle()
			.SetNormalBarImage(FSlateColorBrush(AppHoverColor))
			.SetHoveredBarImage(FSlateColorBrush(AppHoverColor))
			.SetDisabledBarImage(FSlateColorBrush(AppRaisedColor))
			.SetNormalThumbImage(Vector(TEXT("SliderThumb.svg"), Icon8x8, AppRestingTint))
			.SetHoveredThumbImage(Vector(TEXT("SliderThumb.svg"), Icon8x8))
			.SetDisabledThumbImage(Vector(TEXT("SliderThumb.svg"), Icon8x8, FLinearColor::Gray))
			.SetBarThickness(2.0f));
		const FComboButtonStyle ComboButton = FComboButtonStyle()
			.SetButtonStyle(Button)
			.SetDownArrowImage(Vector(TEXT("DownArrow.svg"), Icon16x16, AppRestingTint))
			.SetMenuBorderBrush(FSlateColorBrush(AppRaisedColor))
			.SetMenuBorderPadding(FMargin(0.0f))
			.SetContentPadding(FMargin(4.0f, 2.0f));
		Style.Set(TEXT("ComboButton"), ComboButton);
		Style.Set(TEXT("ComboBox"), FComboBoxStyle().SetComboButtonStyle(ComboButton).SetContentPadding(FMargin(4.0f, 2.0f)).SetMenuRowPadding(FMargin(8.0f, 2.0f)));
		// The rows of a combo box's list look like any list's.
		Style.Set(TEXT("ComboBox.Row"), Style.GetWidgetStyle<FTableRowStyle>(TEXT("TableView.Row")));
		Style.Set(TEXT("ScrollBar"), FScrollBarStyle()
			.SetNormalThumbImage(FSlateColorBrush(AppHoverColor))
			.SetHoveredThumbImage(FSlateColorBrush(FLinearColor::Gray))
			.SetDraggedThumbImage(FSlateColorBrush(FLinearColor::Gray))
			.SetThickness(8.0f));
		Style.Set(TEXT("WhiteBrush"), new FSlateColorBrush(FLinearColor::White));
		FSlateColorBrush* WhiteTexture = new FSlateColorBrush(FLinearColor::White);
		WhiteTexture->SetImageSize(FVector2f(16.0f, 16.0f));
		Style.Set(TEXT("WhiteTexture"), WhiteTexture);
		Style.Set(TEXT("Icons.X"), new FSlateImageBrush(Common + TEXT("Icon_X.png"), FVector2D(16.0, 16.0)));
		Style.Set(TEXT("Icons.EyeDropper"), new FSlateImageBrush(Common + TEXT("Icon_EyeDropper.png"), FVector2D(16.0, 16.0)));
		// Hue across; saturation rising to the middle at full value, then value falling to the bottom.
		Style.Set(TEXT("ColorSpectrum.Spectrum"), new FSlateImageBrush(Common + TEXT("ColorSpectrum.png"), FVector2D(256.0, 160.0)));
		Style.Set(TEXT("ColorSpectrum.Selector"), new FSlateImageBrush(Common + TEXT("ColorSpectrum_Selector.png"), FVector2D(12.0, 12.0)));
		// A button that shows only a faint hover hint over what it holds; the simple button of icon
		// buttons looks the same.
		const FButtonStyle HoverHintOnly = FButtonStyle()
			.SetNormal(FSlateNoResource())
			.SetHovered(FSlateColorBrush(FLinearColor(1.0f, 1.0f, 1.0f, 0.15f)))
			.SetPressed(FSlateColorBrush(FLinearColor(1.0f, 1.0f, 1.0f, 0.25f)))
			.SetDisabled(FSlateNoResource())
			.SetNormalForeground(FSlateColor(FLinearColor::White))
			.SetHoveredForeground(FSlateColor(FLinearColor::White))
			.SetPressedForeground(FSlateColor(FLinearColor::White))
			.SetDisabledForeground(FSlateColor(FLinearColor::Gray))
			.SetNormalPadding(FMargin(0.0f))
			.SetPressedPadding(FMargin(0.0f));
		Style.Set(TEXT("HoverHintOnly"), HoverHintOnly);
		Style.Set(TEXT("SimpleButton"), HoverHintOnly);
		// The icons of an asset entry box's buttons: an arrow in a circle that takes the selection, a
		// folder with a lens that finds the asset.
		Style.Set(TEXT("Icons.CircleArrowLeft"), new FSlateVectorImageBrush(Vector(TEXT("CircleArrowLeft.svg"), Icon16x16)));
		Style.Set(TEXT("Icons.BrowseContent"), new FSlateVectorImageBrush(Vector(TEXT("BrowseContent.svg"), Icon16x16)));
		// The thin colour button of the sequencer's outliner rows: a dark frame round its content.
		Style.Set(TEXT("Sequencer.AnimationOutliner.ColorStrip"), FButtonStyle()
			.SetNormal(FSlateColorBrush(AppPanelColor))
			.SetHovered(FSlateColorBrush(AppHoverColor))
			.SetPressed(FSlateColorBrush(AppPanelColor))
			.SetDisabled(FSlateColorBrush(AppPanelColor))
			.SetNormalPadding(FMargin(0.0f))
			.SetPressedPadding(FMargin(0.0f)));
		Style.Set(TEXT("InvertedForeground"), FSlateColor(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)));
		Style.Set(TEXT("DefaultForeground"), FSlateColor(FLinearColor(0.72f, 0.72f, 0.72f, 1.0f)));
		Style.Set(TEXT("NormalText"), FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFont()).SetColorAndOpacity(FSlateColor(FLinearColor::White)));
	}
}

const FName& FAppStyle::GetAppStyleSetName()
{
	static const FName Name(TEXT("CoreStyle"));
	return Name;
}

const ISlateStyle& FAppStyle::Get()
{
	static const TUniquePtr<FSlateStyleSet> Style = [] {
		TUniquePtr<FSlateStyleSet> Made = MakeUnique<FSlateStyleSet>(GetAppStyleSetName());
		FillAppStyle(*Made);
		return Made;
	}();
	return *Style;
}

// Style sets: what they own and copy, how lookups fall back, and the registry that finds them.
#include "Brushes/SlateColorBrush.h"
#include "EnginePrinters.h"
#include "LogCapture.h"
#include "Misc/Paths.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Styling/SlateTypes.h"
#include "Styling/UMGCoreStyle.h"

#include <gtest/gtest.h>

namespace
{
	// Counts its own destructions in an integer the test lends it, so ownership can be observed
	// from outside. The integer is held by reference and must outlive the brush. The base
	// destructor is virtual, so deleting through a plain FSlateBrush pointer still reaches the
	// count.
	struct FStyleTestCountedBrush : public FSlateBrush
	{
		explicit FStyleTestCountedBrush(int32& InDestroyed) : Destroyed(InDestroyed) {}
		~FStyleTestCountedBrush() override { ++Destroyed; }
		int32& Destroyed;
	};

	// Counts captured lines rather than occurrences: a line that holds the text twice adds one.
	// The tests use it to tell a warning given once from one repeated at every lookup.
	int32 StyleTestLinesContaining(const FLogCapture& Log, const TCHAR* Text)
	{
		int32 Count = 0;
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			if (Line.Text.Contains(Text)) ++Count;
		}
		return Count;
	}
}

TEST(SlateStyleSet, FilesAreFoundBelowTheContentRoot)
{
	FSlateStyleSet Style(TEXT("Paths"));
	Style.SetContentRoot(TEXT("/plugins/Kit/Resources"));
	EXPECT_EQ(Style.RootToContentDir(TEXT("Shared/Icons/alert"), TEXT(".png")), FString(TEXT("/plugins/Kit/Resources/Shared/Icons/alert.png")));
	FSlateStyleSet Unrooted(TEXT("Unrooted"));
	// With no content root set, the separating slash is still put in front, so the relative path
	// comes out as an absolute one with the extension added.
	EXPECT_EQ(Unrooted.RootToContentDir("Fonts/OpenSans-Bold", TEXT(".ttf")), FString(TEXT("/Fonts/OpenSans-Bold.ttf")));
}

// Brushes go in by pointer and become the set's property; fonts, widget styles and colours go in
// by value. The inner scope ends the set's life while the counter can still be read.
TEST(SlateStyleSet, OwnsItsBrushesAndKeepsCopiesOfTheRest)
{
	// Declared outside the inner scope because the brush writes to it while the set is being
	// destroyed.
	int32 Destroyed = 0;
	FButtonStyle Button;
	Button.SetNormalPadding(FMargin(2.0f));
	FSlateFontInfo Font(FString(TEXT("/fonts/Bold.ttf")), 14.0f);
	{
		FSlateStyleSet Style(TEXT("Owner"));
		// No delete follows in this test: Set takes the brush over, and the raw pointer is good
		// for comparisons only as long as the set lives.
		FStyleTestCountedBrush* Brush = new FStyleTestCountedBrush(Destroyed);
		Style.Set(TEXT("Kit.Icon"), Brush);
		Style.Set(TEXT("Kit.Font"), Font);
		Style.Set(TEXT("Kit.Button"), Button);
		Style.Set(TEXT("Kit.Tint"), FLinearColor::Red);
		// The originals change after Set, so the lookups below tell a copy from a reference: the
		// set must still answer with padding 2 and size 14, not 9 and 1.
		Button.SetNormalPadding(FMargin(9.0f));
		Font.Size = 1.0f;

		EXPECT_EQ(Style.GetBrush(TEXT("Kit.Icon")), Brush);
		// The specifier is appended to the name, so "Kit" and ".Icon" find the brush stored as
		// "Kit.Icon".
		EXPECT_EQ(Style.GetBrush(TEXT("Kit"), ".Icon"), Brush);
		EXPECT_EQ(Style.GetFontStyle(TEXT("Kit.Font")).Size, 14.0f);
		EXPECT_EQ(Style.GetWidgetStyle<FButtonStyle>(TEXT("Kit.Button")).NormalPadding, FMargin(2.0f));
		EXPECT_EQ(Style.GetColor(TEXT("Kit.Tint")), FLinearColor::Red);
		EXPECT_EQ(Destroyed, 0);
	}
	// Exactly one: zero would mean the set leaked the brush.
	EXPECT_EQ(Destroyed, 1);
}

TEST(SlateStyleSet, UnknownBrushesShareOneSixteenSquareDefault)
{
	// Captures from here on, so it has to exist before the first failing lookup.
	FLogCapture Log;
	FSlateStyleSet First(TEXT("First"));
	FSlateStyleSet Second(TEXT("Second"));
	const FSlateBrush* Missing = First.GetBrush(TEXT("No.Such.Brush"));
	// Asserted, not just expected, because the pointer is dereferenced below.
	ASSERT_NE(Missing, nullptr);
	EXPECT_EQ(First.GetBrush(TEXT("Another.Missing")), Missing);
	// A different set gives the same address, so the default belongs to no single set, and
	// comparing pointers is enough to recognise a failed lookup.
	EXPECT_EQ(Second.GetBrush(TEXT("No.Such.Brush")), Missing);
	EXPECT_EQ(Missing->GetImageSize(), FVector2f(16.0f, 16.0f));
	First.GetBrush(TEXT("No.Such.Brush"));
	// First was asked for this name twice but logs it once. The set's name is part of the text
	// searched for, so the lookup through Second cannot add to the count.
	EXPECT_EQ(StyleTestLinesContaining(Log, TEXT("'No.Such.Brush' in style set 'First'")), 1);
}

TEST(SlateStyleSet, AMissingWidgetStyleWarnsOnceAndGivesTheTypeDefault)
{
	FLogCapture Log;
	FSlateStyleSet Style(TEXT("Sparse"));
	Style.Set(TEXT("Kit.Row"), FTableRowStyle());
	// Addresses are compared, not values: a missing style yields the type's shared default object
	// itself and not a copy of it.
	EXPECT_EQ(&Style.GetWidgetStyle<FButtonStyle>(TEXT("Missing")), &FButtonStyle::GetDefault());
	EXPECT_EQ(&Style.GetWidgetStyle<FButtonStyle>(TEXT("Missing")), &FButtonStyle::GetDefault());
	EXPECT_EQ(StyleTestLinesContaining(Log, TEXT("widget style 'Missing'")), 1);
	EXPECT_TRUE(Log.Contains(TEXT("LogSlateStyle"), ELogVerbosity::Warning, TEXT("Using FButtonStyle defaults instead")));

	// The name exists but holds a row style. A lookup under another type has to fall back to that
	// type's default instead of reading the stored object as a button style.
	EXPECT_EQ(&Style.GetWidgetStyle<FButtonStyle>(TEXT("Kit.Row")), &FButtonStyle::GetDefault());
	EXPECT_TRUE(Style.HasWidgetStyle<FTableRowStyle>(TEXT("Kit.Row")));
	EXPECT_FALSE(Style.HasWidgetStyle<FButtonStyle>(TEXT("Kit.Row")));
}

TEST(SlateStyleRegistry, HoldsAPlainReferenceFoundByNameUntilUnregistered)
{
	TSharedPtr<FSlateStyleSet> Style = MakeShared<FSlateStyleSet>(TEXT("RegisteredKit"));
	FSlateStyleRegistry::RegisterSlateStyle(*Style);
	// Still the sole shared owner after registering, so the registry does not keep the set alive.
	EXPECT_TRUE(Style.IsUnique());
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("RegisteredKit")), Style.Get());

	FLogCapture Log;
	FSlateStyleSet Impostor(TEXT("RegisteredKit"));
	// A second set under a taken name is refused with a warning and the first stays findable. The
	// impostor therefore never enters the registry and needs no unregistering.
	FSlateStyleRegistry::RegisterSlateStyle(Impostor);
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("RegisteredKit")), Style.Get());
	EXPECT_TRUE(Log.Contains(TEXT("LogSlateStyle"), ELogVerbosity::Warning, TEXT("'RegisteredKit' is registered already")));

	// Comes before Reset, because the registry holds no share of the set and its entry would
	// otherwise outlast the object.
	FSlateStyleRegistry::UnRegisterSlateStyle(*Style);
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("RegisteredKit")), nullptr);
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("NeverRegistered")), nullptr);
	Style.Reset();
}

TEST(SlateAppStyle, HoldsTheNamesEngineWidgetsStartFrom)
{
	// Starts before the first lookup so that a name falling back to a default leaves a line here;
	// the check for an empty log further down covers the lookups in between.
	FLogCapture Log;
	const ISlateStyle& App = FAppStyle::Get();
	for (const TCHAR* Brush : {TEXT("Border"), TEXT("Menu.Background"), TEXT("ColorPicker.AlphaBackground"), TEXT("ToolPanel.GroupBorder")})
	{
		// A missing brush comes back as the default brush and not as null, so presence is tested
		// by comparing with that default.
		EXPECT_NE(App.GetBrush(Brush), App.GetDefaultBrush()) << TCHAR_TO_UTF8(Brush);
	}
	EXPECT_EQ(App.GetFontStyle(TEXT("NormalFontBoldItalic")).TypefaceFontName, FName(TEXT("BoldItalic")));
	EXPECT_TRUE(App.HasWidgetStyle<FButtonStyle>(TEXT("Button")));
	EXPECT_TRUE(App.HasWidgetStyle<FSpinBoxStyle>(TEXT("SpinBox")));
	EXPECT_TRUE(App.HasWidgetStyle<FHeaderRowStyle>(TEXT("TableView.Header")));
	EXPECT_TRUE(App.HasWidgetStyle<FTableRowStyle>(TEXT("TableView.Row")));
	EXPECT_TRUE(App.HasWidgetStyle<FSearchBoxStyle>(TEXT("SearchBox")));
	EXPECT_TRUE(App.HasWidgetStyle<FCheckBoxStyle>(TEXT("Checkbox")));
	EXPECT_TRUE(App.HasWidgetStyle<FSliderStyle>(TEXT("Slider")));
	EXPECT_TRUE(App.HasWidgetStyle<FComboButtonStyle>(TEXT("ComboButton")));
	EXPECT_TRUE(App.HasWidgetStyle<FTableViewStyle>(TEXT("ListView")));
	EXPECT_TRUE(App.HasWidgetStyle<FScrollBarStyle>(TEXT("ScrollBar")));
	EXPECT_TRUE(FUMGCoreStyle::Get().HasWidgetStyle<FEditableTextBoxStyle>(TEXT("NormalEditableTextBox")));
	EXPECT_TRUE(Log.Lines().IsEmpty());

	const FSlateFontInfo Bold = FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 12.0f);
	EXPECT_EQ(Bold.TypefaceFontName, FName(TEXT("Bold")));
	EXPECT_EQ(Bold.Size, 12.0f);
}

TEST(SlateAppStyle, ItsPicturesAreFilesOfTheEnginesContentFolder)
{
	const ISlateStyle& App = FAppStyle::Get();
	for (const TCHAR* Brush : {TEXT("Icons.X"), TEXT("Icons.EyeDropper"), TEXT("ColorSpectrum.Spectrum"), TEXT("ColorSpectrum.Selector")})
	{
		const FSlateBrush* Picture = App.GetBrush(Brush);
		// Stops the test at the first missing name, since the path checks below would otherwise
		// examine the default brush.
		ASSERT_NE(Picture, App.GetDefaultBrush()) << TCHAR_TO_UTF8(Brush);
		EXPECT_TRUE(Picture->GetResourceName().ToString().StartsWith(FPaths::EngineContentDir())) << TCHAR_TO_UTF8(Brush);
		EXPECT_TRUE(FPaths::FileExists(Picture->GetResourceName().ToString())) << TCHAR_TO_UTF8(Brush);
	}
	// The spectrum is the one picture here that is not square, so its width and height are pinned
	// in that order.
	EXPECT_EQ(App.GetBrush(TEXT("ColorSpectrum.Spectrum"))->GetImageSize(), FVector2f(256.0f, 160.0f));
	EXPECT_NE(App.GetBrush(TEXT("WhiteTexture")), App.GetDefaultBrush());
}

TEST(SlateAppStyle, ItsArrowsTickDashAndSliderThumbArePicturesOfItsOwn)
{
	const FCheckBoxStyle& CheckBox = FAppStyle::Get().GetWidgetStyle<FCheckBoxStyle>(TEXT("Checkbox"));
	const FSliderStyle& Slider = FAppStyle::Get().GetWidgetStyle<FSliderStyle>(TEXT("Slider"));
	const FComboButtonStyle& ComboButton = FAppStyle::Get().GetWidgetStyle<FComboButtonStyle>(TEXT("ComboButton"));
	// One row per picture, so that a failure names the widget state at fault. The vector type,
	// location, existence and size checks in the loop apply to every row alike.
	const struct
	{
		const char* Name;
		// A reference into the style itself, not a copy. The row built from GetBrush can be
		// dereferenced without a null check because an unknown name gives the default brush; that
		// one is 16 square, so it would fail the 12 by 12 size.
		const FSlateBrush& Brush;
		FVector2f Size;
	} Cases[] = {
		{"unchecked box", CheckBox.UncheckedImage, FVector2f(16.0f, 16.0f)},
		{"unchecked box hovered", CheckBox.UncheckedHoveredImage, FVector2f(16.0f, 16.0f)},
		{"unchecked box pressed", CheckBox.UncheckedPressedImage, FVector2f(16.0f, 16.0f)},
		{"tick", CheckBox.CheckedImage, FVector2f(16.0f, 16.0f)},
		{"tick hovered", CheckBox.CheckedHoveredImage, FVector2f(16.0f, 16.0f)},
		{"tick pressed", CheckBox.CheckedPressedImage, FVector2f(16.0f, 16.0f)},
		{"dash", CheckBox.UndeterminedImage, FVector2f(16.0f, 16.0f)},
		{"slider thumb", Slider.NormalThumbImage, FVector2f(8.0f, 8.0f)},
		{"slider thumb hovered", Slider.HoveredThumbImage, FVector2f(8.0f, 8.0f)},
		{"slider thumb disabled", Slider.DisabledThumbImage, FVector2f(8.0f, 8.0f)},
		{"combo button's down arrow", ComboButton.DownArrowImage, FVector2f(16.0f, 16.0f)},
		{"details row's reset-to-default arrow", *FAppStyle::Get().GetBrush(TEXT("PropertyWindow.DiffersFromDefault")), FVector2f(12.0f, 12.0f)},
	};
	for (const auto& Case : Cases)
	{
		const FString Path = Case.Brush.GetResourceName().ToString();
		EXPECT_EQ(Case.Brush.ImageType, ESlateBrushImageType::Vector) << Case.Name;
		EXPECT_TRUE(Path.StartsWith(FPaths::EngineContentDir())) << Case.Name;
		EXPECT_TRUE(FPaths::FileExists(Path)) << Case.Name << ": " << TCHAR_TO_UTF8(*Path);
		EXPECT_EQ(Case.Brush.GetImageSize(), Case.Size) << Case.Name;
	}
	// The loop would also pass if the tick, the dash and the empty box shared one file, as all
	// three are 16 square, so the three pairs are compared here.
	EXPECT_NE(CheckBox.CheckedImage.GetResourceName(), CheckBox.UncheckedImage.GetResourceName());
	EXPECT_NE(CheckBox.UndeterminedImage.GetResourceName(), CheckBox.CheckedImage.GetResourceName());
	EXPECT_NE(CheckBox.UndeterminedImage.GetResourceName(), CheckBox.UncheckedImage.GetResourceName());
}

TEST(SlateAppStyle, TheAssetEntryBoxsIconButtonsAreBorderlessPicturesOfItsOwn)
{
	const FButtonStyle& Simple = FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("SimpleButton"));
	// Not drawing is a property of the brush: the style exists and is found, but its resting and
	// disabled boxes put nothing on screen, leaving just the icon.
	EXPECT_EQ(Simple.Normal.DrawAs, ESlateBrushDrawType::NoDrawType) << "a button at rest draws no box";
	EXPECT_EQ(Simple.Disabled.DrawAs, ESlateBrushDrawType::NoDrawType);
	for (const TCHAR* Name : {TEXT("Icons.CircleArrowLeft"), TEXT("Icons.BrowseContent")})
	{
		// Goes through the static shortcut, while the default it is compared with comes from the
		// instance; both have to reach the same style set.
		const FSlateBrush* Brush = FAppStyle::GetBrush(Name);
		ASSERT_NE(Brush, FAppStyle::Get().GetDefaultBrush()) << TCHAR_TO_UTF8(Name);
		const FString Path = Brush->GetResourceName().ToString();
		EXPECT_EQ(Brush->ImageType, ESlateBrushImageType::Vector) << TCHAR_TO_UTF8(Name);
		EXPECT_TRUE(FPaths::FileExists(Path)) << TCHAR_TO_UTF8(*Path);
		EXPECT_EQ(Brush->GetImageSize(), FVector2f(16.0f, 16.0f)) << TCHAR_TO_UTF8(Name);
	}
}

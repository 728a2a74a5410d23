// What the kit's style set holds: every name, its picture or font file, size, tint and the
// widget styles' changes.
#include "QuillTestEnvironment.h"

#include "Fonts/FontCache.h"
#include "Styles/QuillStyles.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
	// These 67 names, the 6 font names below and the 7 widget styles asked for in the first test
	// make up the 80 it expects, so a brush added to or dropped from this list needs that total
	// changed too. Of the 67, 17 end in ".On"; two of those, Quill.Hlvd.Collapsed.Left.On and
	// Quill.Scaling.Selected.On, have no plain form in the list.
	const TCHAR* const QuillCatalogueBrushNames[] = {
		TEXT("Quill.Helpbox.Error"), TEXT("Quill.Helpbox.Warning"), TEXT("Quill.Helpbox.Info"), TEXT("Quill.HlvdIcon"), TEXT("Quill.HlvdIconSmall"),
		TEXT("Quill.Hlvd.Connect"), TEXT("Quill.Hlvd.Edit"), TEXT("Quill.Hlvd.Close"), TEXT("Quill.Hlvd.Collapsed.Left.On"), TEXT("Quill.Hlvd.Collapsed.On"),
		TEXT("Quill.Hlvd.Collapsed"), TEXT("Quill.Hlvd.PrevAddresses"), TEXT("Quill.Hlvd.Sync"), TEXT("Quill.Hlvd.Sync.On"), TEXT("Quill.Zorp.Undo"),
		TEXT("Quill.Zorp.Add"), TEXT("Quill.Zorp.Edit"), TEXT("Quill.Zorp.Delete"), TEXT("Quill.Zorp.Multiple"), TEXT("Quill.Zorp.Expanded"),
		TEXT("Quill.Zorp.Collapsed"), TEXT("Quill.VntrIcon"), TEXT("Quill.VntrIcon_Small"), TEXT("Quill.Scaling.Global"), TEXT("Quill.Scaling.UpAligned"),
		TEXT("Quill.AxisLock.LockPan"), TEXT("Quill.AxisLock.LockTilt"), TEXT("Quill.AxisLock.LockRoll"), TEXT("Quill.AxisLock.LockBoom"),
		TEXT("Quill.AxisLock.LockDolly"), TEXT("Quill.AxisLock.LockTruck"), TEXT("Quill.Camera.HighlightPlane"), TEXT("Quill.Bindings.Selected"),
		TEXT("Quill.Bindings.InvertAxis"), TEXT("Quill.Zero.SceneView"), TEXT("Quill.Zero.Platforming"), TEXT("Quill.Snapshots.OpenInWindow"),
		TEXT("Quill.Snapshots.Expanded"), TEXT("Quill.Snapshots.Collapsed"), TEXT("Quill.Snapshots.Collapsed.Left"), TEXT("Quill.Snapshots.DifferentLevel"),
		TEXT("Quill.Edit"), TEXT("Quill.Scaling.Global.On"), TEXT("Quill.Scaling.Selected.On"), TEXT("Quill.Scaling.UpAligned.On"),
		TEXT("Quill.AxisLock.LockPan.On"), TEXT("Quill.AxisLock.LockTilt.On"), TEXT("Quill.AxisLock.LockRoll.On"), TEXT("Quill.AxisLock.LockBoom.On"),
		TEXT("Quill.AxisLock.LockDolly.On"), TEXT("Quill.AxisLock.LockTruck.On"), TEXT("Quill.Camera.HighlightPlane.On"), TEXT("Quill.Bindings.InvertAxis.On"),
		TEXT("Quill.Zero.SceneView.On"), TEXT("Quill.Zero.Platforming.On"), TEXT("Quill.Edit.On"), TEXT("ClassThumbnail.VantorLensProfile"),
		TEXT("ClassIcon.VantorLensProfile"), TEXT("ClassThumbnail.VantorCameraProfile"), TEXT("ClassIcon.VantorCameraProfile"), TEXT("Quill.Overlays.Disabled"),
		TEXT("Quill.Overlays.3x3Grid"), TEXT("Quill.Overlays.2x2Grid"), TEXT("Quill.Overlays.Rabatment"), TEXT("Quill.Overlays.Crosshair"),
		TEXT("Quill.Overlays.FocusRing"), TEXT("Quill.FocusRing"),
	};
	// Fonts are kept apart from brushes because they are looked up by GetFontStyle and judged by
	// their font path, not by comparison with the default brush.
	const TCHAR* const QuillCatalogueFontNames[] = {
		TEXT("Quill.BoldLabel"), TEXT("Quill.RegularLabel"), TEXT("Quill.SemiBoldLabel"), TEXT("Quill.MSTStyle"), TEXT("Quill.RSTStyle"), TEXT("Quill.ShotStyle"),
	};
	// The names whose ".On" form is registered too.
	const TCHAR* const QuillNamesWithActiveForm[] = {
		TEXT("Quill.Scaling.Global"), TEXT("Quill.Scaling.UpAligned"), TEXT("Quill.AxisLock.LockPan"), TEXT("Quill.AxisLock.LockTilt"),
		TEXT("Quill.AxisLock.LockRoll"), TEXT("Quill.AxisLock.LockBoom"), TEXT("Quill.AxisLock.LockDolly"), TEXT("Quill.AxisLock.LockTruck"),
		TEXT("Quill.Camera.HighlightPlane"), TEXT("Quill.Bindings.InvertAxis"), TEXT("Quill.Zero.SceneView"), TEXT("Quill.Zero.Platforming"),
		TEXT("Quill.Edit"), TEXT("Quill.Hlvd.Sync"), TEXT("Quill.Hlvd.Collapsed"),
	};
	// These names are registered as brushes, yet no file lies behind them. The picture test
	// expects exactly these files to be absent, so a name has to leave this list once its picture
	// is added.
	const TCHAR* const QuillOverlaysWithoutPicture[] = {
		TEXT("Quill.Overlays.Disabled"), TEXT("Quill.Overlays.Rabatment"), TEXT("Quill.Overlays.Crosshair"), TEXT("Quill.Overlays.FocusRing"),
	};

	// A linear search by the whole name, so "Quill.Hlvd.Collapsed" matches its own entry and
	// "Quill.Hlvd.Collapsed.Left" matches nothing.
	bool HasActiveForm(const FString& Name)
	{
		for (const TCHAR* Listed : QuillNamesWithActiveForm)
		{
			if (Name.Equals(Listed)) return true;
		}
		return false;
	}

	// Gives the picture test its expected answer: true here means that the file must not exist.
	bool IsOverlayWithoutPicture(const FString& Name)
	{
		for (const TCHAR* Listed : QuillOverlaysWithoutPicture)
		{
			if (Name.Equals(Listed)) return true;
		}
		return false;
	}

	// Two brushes count as the same when draw type, resource name, tint and size agree. Margin,
	// tiling and image type are not compared, so a change to those alone goes unnoticed here.
	bool SameBrush(const FSlateBrush& A, const FSlateBrush& B)
	{
		return A.DrawAs == B.DrawAs && A.GetResourceName() == B.GetResourceName() && A.TintColor == B.TintColor && A.ImageSize == B.ImageSize;
	}

	class QuillStyleCatalogue : public testing::Test
	{
	protected:
		// Declared before the reference below because members are initialised in declaration
		// order: the scope is in place when QuillStyles::Get() runs, and it is destroyed after the
		// reference has gone out of use.
		QuillTest::FQuillStylesScope Styles;
		const ISlateStyle& Style = QuillStyles::Get();
	};
}

// Brushes and fonts are checked name by name, widget styles by adding up their lookups, and the
// total then ties the lists to the number in the test's name.
TEST_F(QuillStyleCatalogue, EveryOneOfTheEightyNamesResolvesAndTheMissingTwoDoNot)
{
	int32 Resolved = 0;
	for (const TCHAR* Name : QuillCatalogueBrushNames)
	{
		// A brush lookup that fails hands back the default brush and not null, so being a
		// different object from the default is what shows that the name is registered.
		EXPECT_NE(Style.GetBrush(Name), Style.GetDefaultBrush()) << TCHAR_TO_UTF8(Name);
		// Goes up for each name tried, whether or not the expectation held. A failed lookup shows
		// up in the line above, while the tally guards the length of the lists.
		++Resolved;
	}
	for (const TCHAR* Name : QuillCatalogueFontNames)
	{
		EXPECT_FALSE(Style.GetFontStyle(Name).FontPath.IsEmpty()) << TCHAR_TO_UTF8(Name);
		++Resolved;
	}
	// Each HasWidgetStyle answer is a bool that adds 1 or 0, so one missing widget style leaves
	// the sum at 79. The style type is part of the question: the name must be registered as that
	// type.
	Resolved += Style.HasWidgetStyle<FSpinBoxStyle>(TEXT("Quill.NumericInput")) + Style.HasWidgetStyle<FEditableTextBoxStyle>(TEXT("Quill.TextInput"))
		+ Style.HasWidgetStyle<FHeaderRowStyle>(TEXT("Quill.Header")) + Style.HasWidgetStyle<FSearchBoxStyle>(TEXT("Quill.SearchField"))
		+ Style.HasWidgetStyle<FTableRowStyle>(TEXT("Quill.ListViewRow")) + Style.HasWidgetStyle<FTableRowStyle>(TEXT("Quill.Zorp.ListViewRow"))
		+ Style.HasWidgetStyle<FButtonStyle>(TEXT("Quill.Button"));
	// 67 brushes + 6 fonts + 7 widget styles = 80.
	EXPECT_EQ(Resolved, 80);

	// These two plain names have an ".On" form in the list but none of their own, so asking for
	// them must end at the default brush.
	EXPECT_EQ(Style.GetBrush(TEXT("Quill.Scaling.Selected")), Style.GetDefaultBrush());
	EXPECT_EQ(Style.GetBrush(TEXT("Quill.Hlvd.Collapsed.Left")), Style.GetDefaultBrush());
}

// Checks both directions: a listed name must have its ".On" brush, and a name outside the list
// must not have one.
TEST_F(QuillStyleCatalogue, TheActiveFormResolvesOnlyForTheListedNames)
{
	for (const TCHAR* Name : QuillCatalogueBrushNames)
	{
		const FString BaseName(Name);
		// Names that already carry the suffix are passed over, or the lookup below would ask for
		// something like "Quill.Edit.On.On".
		if (BaseName.EndsWith(TEXT(".On"))) continue;
		// The second argument is a specifier joined to the name, so "Quill.Edit" with ".On" looks
		// up "Quill.Edit.On", the way widgets ask for a state of a brush.
		const bool bResolves = Style.GetBrush(Name, ".On") != Style.GetDefaultBrush();
		EXPECT_EQ(bResolves, HasActiveForm(BaseName)) << TCHAR_TO_UTF8(Name);
	}
}

TEST_F(QuillStyleCatalogue, BrushesCarryTheirPictureSizeAndTint)
{
	const FSlateBrush* EditOn = Style.GetBrush(TEXT("Quill.Edit.On"));
	// Only the tail of the path is compared, because the part before it depends on where the
	// plugin lies.
	EXPECT_TRUE(EditOn->GetResourceName().ToString().EndsWith(TEXT("/Shared/Icons/editmode.png")));
	EXPECT_EQ(EditOn->GetImageSize(), FVector2f(24.0f, 24.0f));
	// The tint is what sets the active form apart here: the plain Quill.Edit brush two lines below
	// is expected to be pure white, which leaves the picture's own colours unchanged.
	EXPECT_EQ(EditOn->GetTint(FWidgetStyle()), FLinearColor(1.0f, 0.48235294f, 0.25098041f, 1.0f));
	EXPECT_EQ(Style.GetBrush(TEXT("Quill.Edit"))->GetTint(FWidgetStyle()), FLinearColor::White);
	// The warning and error pictures are not square and differ by one unit in height, so one
	// shared icon size would not pass for both.
	EXPECT_EQ(Style.GetBrush(TEXT("Quill.Helpbox.Warning"))->GetImageSize(), FVector2f(24.0f, 22.0f));
	EXPECT_EQ(Style.GetBrush(TEXT("Quill.Helpbox.Error"))->GetImageSize(), FVector2f(24.0f, 21.0f));
	EXPECT_EQ(Style.GetBrush(TEXT("Quill.Hlvd.PrevAddresses"))->GetImageSize(), FVector2f(18.0f, 18.0f));
	// An SVG has to be registered as a vector brush; the extension in the resource name alone
	// would not make Slate draw it as one.
	EXPECT_EQ(Style.GetBrush(TEXT("Quill.AxisLock.LockRoll"))->ImageType, ESlateBrushImageType::Vector);
	EXPECT_TRUE(Style.GetBrush(TEXT("Quill.AxisLock.LockRoll"))->GetResourceName().ToString().EndsWith(TEXT("/Vantor/Icons/Lock_Roll.svg")));
	EXPECT_TRUE(Style.GetBrush(TEXT("Quill.Scaling.Selected.On"))->GetResourceName().ToString().EndsWith(TEXT("/Vantor/Icons/2-sel-scaling-space.png")));
}

// Each widget style is compared with the one it starts from: what the kit sets must have its new
// value, and the sampled rest must still equal the source.
TEST_F(QuillStyleCatalogue, WidgetStylesKeepWhatTheyDoNotChange)
{
	const FButtonStyle& Button = Style.GetWidgetStyle<FButtonStyle>(TEXT("Quill.Button"));
	const FButtonStyle& Default = FButtonStyle::GetDefault();
	EXPECT_TRUE(SameBrush(Button.Normal, Default.Normal));
	EXPECT_TRUE(SameBrush(Button.Hovered, Default.Hovered));
	EXPECT_TRUE(SameBrush(Button.Pressed, Default.Pressed));
	EXPECT_EQ(Button.NormalForeground, Default.NormalForeground);
	EXPECT_EQ(Button.NormalPadding, FMargin(2.0f, 2.0f, 2.0f, 2.0f));
	// FMargin takes left, top, right, bottom. Pressed has 3 above and 1 below against 2 and 2
	// normally: both add up to 4, so the content moves down by one unit while the button keeps its
	// height.
	EXPECT_EQ(Button.PressedPadding, FMargin(2.0f, 3.0f, 2.0f, 1.0f));

	const FSpinBoxStyle& Numeric = Style.GetWidgetStyle<FSpinBoxStyle>(TEXT("Quill.NumericInput"));
	// The spin box is measured against the application's "SpinBox" style and not against the
	// struct's defaults, so the hovered background must follow the application style.
	const FSpinBoxStyle& AppSpinBox = FAppStyle::Get().GetWidgetStyle<FSpinBoxStyle>(TEXT("SpinBox"));
	EXPECT_EQ(Numeric.TextPadding, FMargin(2.0f, 1.0f, 2.0f, 1.0f));
	EXPECT_EQ(Numeric.BackgroundBrush.TintColor.GetSpecifiedColor(), FLinearColor(0.2f, 0.2f, 0.2f, 1.0f));
	EXPECT_TRUE(SameBrush(Numeric.HoveredBackgroundBrush, AppSpinBox.HoveredBackgroundBrush));
	// With no draw type the arrows are not painted at all.
	EXPECT_EQ(Numeric.ArrowsImage.DrawAs, ESlateBrushDrawType::NoDrawType);

	const FSearchBoxStyle& Search = Style.GetWidgetStyle<FSearchBoxStyle>(TEXT("Quill.SearchField"));
	EXPECT_EQ(Search.TextBoxStyle.Padding, FMargin(2.0f, 2.0f, 2.0f, 2.0f));
	EXPECT_TRUE(Search.bLeftAlignButtons);
}

TEST_F(QuillStyleCatalogue, EveryPictureButTheFourAbsentOverlaysExistsAndEveryFontLoads)
{
	for (const TCHAR* Name : QuillCatalogueBrushNames)
	{
		const FString Path = Style.GetBrush(Name)->GetResourceName().ToString();
		// An equality of two bools, so it fails both when a needed picture is missing and when one
		// of the four absent ones turns up.
		EXPECT_EQ(std::filesystem::exists(TCHAR_TO_UTF8(*Path)), !IsOverlayWithoutPicture(Name)) << TCHAR_TO_UTF8(*Path);
	}
	for (const TCHAR* Name : QuillCatalogueFontNames)
	{
		// A path that is set does not show that the file can be read as a font, so the font cache
		// is asked for a real face; null means that loading failed.
		EXPECT_NE(FSlateFontCache::Get().GetSizedFace(Style.GetFontStyle(Name)), nullptr) << TCHAR_TO_UTF8(Name);
	}
}

TEST_F(QuillStyleCatalogue, EveryFontIsAStagedCopyOfTheOpenSansPackagesFile)
{
	// Reads a whole file in binary mode, so no line ending is translated. A file that cannot be
	// opened gives an empty string and no error.
	const auto Bytes = [](const std::filesystem::path& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	};
	for (const TCHAR* Name : QuillCatalogueFontNames)
	{
		const std::filesystem::path Staged(TCHAR_TO_UTF8(*Style.GetFontStyle(Name).FontPath));
		SCOPED_TRACE(Staged.string());
		// A link to the package's file would pass the byte comparison below, so it is ruled out
		// first.
		EXPECT_FALSE(std::filesystem::is_symlink(Staged));
		const std::string Copy = Bytes(Staged);
		// Needed because unreadable files read as empty: if both were missing, the comparison
		// below would hold for two empty strings.
		EXPECT_FALSE(Copy.empty());
		// The package's file is found by the staged file's own name. EXPECT_TRUE around == keeps a
		// mismatch from printing two whole binary fonts, which EXPECT_EQ would do.
		EXPECT_TRUE(Copy == Bytes(std::filesystem::path(TCHAR_TO_UTF8(*QuillTest::OpenSansPackageDir())) / Staged.filename()));
	}
}

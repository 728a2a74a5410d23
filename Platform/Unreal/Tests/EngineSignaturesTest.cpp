// The engine's signatures where the stand-in once accepted more: interfaces whose functions the
// engine declares pure stay abstract until a class overrides them.
#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateImageBrush.h"
#include "IPropertyTypeCustomization.h"
#include "IVulkanDynamicRHI.h"
#include "RHI.h"
#include "Serialization/Archive.h"
#include "ShaderCore.h"
#include "Slate/SceneViewport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"
#include "MovieSceneTrackEditor.h"
#include "Templates/SubclassOf.h"
#include "UObject/RenderingObjectVersion.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
	// Overrides neither of the interface's two pure functions, so no object of it can be made.
	class FCustomizesNothing : public IPropertyTypeCustomization
	{
	};

	// Overrides one of the two pure functions, which is not enough: CustomizeChildren stays pure.
	class FCustomizesTheHeaderOnly : public IPropertyTypeCustomization
	{
	public:
		void CustomizeHeader(TSharedRef<IPropertyHandle>, FDetailWidgetRow&, IPropertyTypeCustomizationUtils&) override {}
	};

	// Takes CustomizeHeader from its base and adds CustomizeChildren, so together no pure function
	// is left.
	class FCustomizesBoth : public FCustomizesTheHeaderOnly
	{
	public:
		void CustomizeChildren(TSharedRef<IPropertyHandle>, IDetailChildrenBuilder&, IPropertyTypeCustomizationUtils&) override {}
	};

	// Only inherits the constructors. SupportsType stays pure here, and the next class shows that
	// it is the one function standing in the way.
	class FEditsNoTrack : public FMovieSceneTrackEditor
	{
	public:
		using FMovieSceneTrackEditor::FMovieSceneTrackEditor;
	};

	class FEditsSomeTracks : public FEditsNoTrack
	{
	public:
		using FEditsNoTrack::FEditsNoTrack;
		bool SupportsType(TSubclassOf<UMovieSceneTrack>) const override { return true; }
	};
}

TEST(EngineSignatures, ACustomizationOrTrackEditorThatOverridesNothingIsAbstract)
{
	// The five checks go through the chain step by step, so a default body added to one of the
	// pure functions turns an expected true into false.
	EXPECT_TRUE(std::is_abstract_v<FCustomizesNothing>);
	EXPECT_TRUE(std::is_abstract_v<FCustomizesTheHeaderOnly>);
	EXPECT_FALSE(std::is_abstract_v<FCustomizesBoth>);
	EXPECT_TRUE(std::is_abstract_v<FEditsNoTrack>);
	EXPECT_FALSE(std::is_abstract_v<FEditsSomeTracks>);
}

TEST(EngineSignatures, ASubclassOfDereferencesToItsClass)
{
	// The dereference must give a plain UClass* by value. A reference to the pointer would be a
	// different type and fail here.
	EXPECT_TRUE((std::is_same_v<decltype(*std::declval<const TSubclassOf<UObject>&>()), UClass*>));
	const TSubclassOf<UObject> Class(UObject::StaticClass());
	EXPECT_EQ(*Class, UObject::StaticClass());
	// An empty class reference may be dereferenced too and gives null.
	EXPECT_EQ(*TSubclassOf<UObject>(), nullptr);
}

TEST(EngineSignatures, ASceneViewportIsMadeWithItsWidgetAndAShaderPathLookUpGivesTheFile)
{
	// The client alone must not be enough: the viewport also needs its widget, here as a shared
	// pointer.
	EXPECT_FALSE((std::is_constructible_v<FSceneViewport, FViewportClient*>));
	EXPECT_TRUE((std::is_constructible_v<FSceneViewport, FViewportClient*, TSharedPtr<SViewport>>));
	// The call inside decltype is never run; only its return type is looked at. The next line
	// makes the real call.
	EXPECT_TRUE((std::is_same_v<decltype(GetShaderSourceFilePath(FString())), FString>));
	// A virtual path whose first folder has no mapping gives an empty path back.
	EXPECT_TRUE(GetShaderSourceFilePath(TEXT("/NoSuchFolder/File.usf")).IsEmpty());
}

namespace
{
	// Turns the question whether the comparison compiles into a bool. Inside a requires expression
	// an invalid comparison gives false instead of breaking the build.
	template <typename T>
	concept ComparesWithAPlainNumber = requires(T Version) { Version < 497; };
}

TEST(EngineSignatures, AnArchiveGivesItsPackageVersionComparableOnlyWithTheEnginesVersions)
{
	EXPECT_TRUE((std::is_same_v<decltype(std::declval<const FArchive&>().UEVer()), FPackageFileVersion>));
	// A package version must be compared with the engine's named versions, so neither a bare
	// number on the right nor a conversion from int32 may compile.
	EXPECT_FALSE(ComparesWithAPlainNumber<FPackageFileVersion>);
	EXPECT_FALSE((std::is_constructible_v<FPackageFileVersion, int32>));

	FArchive Loading;
	// The archive is set to version 497. It is then below 505 and, because the lower bound is
	// inclusive, at least 497.
	Loading.SetUEVer(FPackageFileVersion::CreateUE4Version(VER_UE4_INSTANCED_STEREO_UNIFORM_UPDATE));
	EXPECT_TRUE(Loading.UEVer() < VER_UE4_INSTANCED_STEREO_UNIFORM_REFACTOR);
	EXPECT_TRUE(Loading.UEVer() >= VER_UE4_INSTANCED_STEREO_UNIFORM_UPDATE);
	// The numbers themselves are fixed here, because the comparisons above would still hold if the
	// values moved but kept their order.
	EXPECT_EQ(int32(VER_UE4_INSTANCED_STEREO_UNIFORM_UPDATE), 497);
	EXPECT_EQ(int32(VER_UE4_INSTANCED_STEREO_UNIFORM_REFACTOR), 505);
	EXPECT_EQ(int32(FRenderingObjectVersion::RemovedRenderTargetSize), 7);
	// An archive that was given no version starts no lower than the automatic version.
	EXPECT_TRUE(FArchive().UEVer() >= VER_UE4_AUTOMATIC_VERSION);
}

TEST(EngineSignatures, PanelChildrenTakeMoveOnlySlotArgumentsByValue)
{
	// A copyable argument type would let a caller add the same declared slot twice, so only moving
	// is allowed.
	EXPECT_FALSE((std::is_copy_constructible_v<SHorizontalBox::FSlot::FSlotArguments>));
	EXPECT_FALSE((std::is_copy_constructible_v<SOverlay::FOverlaySlot::FSlotArguments>));
	EXPECT_TRUE((std::is_move_constructible_v<SOverlay::FOverlaySlot::FSlotArguments>));
	using FOverlayChildren = TPanelChildren<SOverlay::FOverlaySlot>;
	using FAddSlots = void (FOverlayChildren::*)(TArray<SOverlay::FOverlaySlot::FSlotArguments>);
	// Comparing the whole member pointer type also tells a by-value array from a reference to one,
	// which a plain call could not show.
	EXPECT_TRUE((std::is_same_v<decltype(&FOverlayChildren::AddSlots<>), FAddSlots>));

	// Must be declared before Children, which gets a bare pointer to it: locals go in reverse
	// order, so the owner outlives its children.
	const TSharedRef<SOverlay> Owner = SNew(SOverlay);
	FOverlayChildren Children(&Owner.Get());
	TArray<SOverlay::FOverlaySlot::FSlotArguments> Declared;
	Declared.Add(SOverlay::Slot());
	Declared.Add(SOverlay::Slot());
	// The array has to be moved in, since its elements cannot be copied for the by-value
	// parameter.
	Children.AddSlots(MoveTemp(Declared));
	EXPECT_EQ(Children.Num(), 2);
	// AddSlot returns the index of the new slot. Two slots are there already, at 0 and 1, so the
	// third gets 2.
	EXPECT_EQ(Children.AddSlot(SOverlay::Slot()), 2);
}

TEST(EngineSignatures, TheVulkanImageOfATextureComesThroughTheRHIsPublicInterface)
{
#if __has_include("VulkanResources.h")
	// If the private header can be reached, the case fails when it runs, while the rest of the
	// program still builds.
	ADD_FAILURE() << "the Vulkan RHI's resources are private to it";
#endif
	FTextureRHIRef Texture = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("Image"), 4, 4, PF_B8G8R8A8));
	// The Vulkan handle is cast to void* so that it can be compared with the untyped native
	// resource pointer.
	EXPECT_EQ(static_cast<void*>(GetIVulkanDynamicRHI()->RHIGetVkImage(Texture.GetReference())), Texture->GetNativeResource());
}

// A brush says what it draws through its derived types: the engine keeps the constructors with
// arguments protected.
static_assert(!std::is_constructible_v<FSlateBrush, UObject*, FVector2D, FLinearColor>);
// is_constructible asks from outside the class, so a protected constructor counts as missing.
// These checks stop the build rather than fail a case.
static_assert(!std::is_constructible_v<FSlateBrush, ESlateBrushDrawType::Type, FName, FMargin, ESlateBrushTileType::Type,
	ESlateBrushImageType::Type, FVector2D, FLinearColor>);
static_assert(std::is_default_constructible_v<FSlateBrush>);
static_assert(std::is_constructible_v<FSlateImageBrush, UObject*, FVector2D, FLinearColor>);
static_assert(std::is_constructible_v<FSlateColorBrush, FLinearColor>);

// The plug-in's OpenColorIO configuration: the colour spaces offered to the operator, each as its
// full OCIO name and as a short display name ("Rec.709" for "Output - Rec.709"), the resolution
// of user-facing names to colour spaces of the configuration, and the engine colour settings of
// the viewports and composites.
#pragma once

#include "CoreMinimal.h"
#include "OpenColorIOColorSpace.h"
#include "UObject/GCObject.h"

class UOpenColorIOConfiguration;

class VANTORRUNTIME_API VantorOCIOConfig : public FGCObject
{
public:
	// Made on the first call, which must come from the game thread (the runtime behaviour's
	// constructor makes it); any thread may ask for it afterwards.
	static VantorOCIOConfig& Get();

	VantorOCIOConfig(const VantorOCIOConfig&) = default;
	VantorOCIOConfig(VantorOCIOConfig&&) = default;
	VantorOCIOConfig& operator=(const VantorOCIOConfig&) = default;
	VantorOCIOConfig& operator=(VantorOCIOConfig&&) = default;

	UOpenColorIOConfiguration* GetConfig() const { return Config; }
	// Never empty.
	const TArray<FString>& GetInputColorSpaceDisplayNames() const { return InputColorSpaceDisplayNames; }
	const TArray<FString>& GetOutputColorSpaceDisplayNames() const { return OutputColorSpaceDisplayNames; }

	// The prefixed name, without looking it up.
	FString GetInputColorSpaceFullName(const FString& Name) const { return InputPrefix + Name; }
	FString GetOutputColorSpaceFullName(const FString& Name) const { return OutputPrefix + Name; }
	// A full name of the configuration for a user-facing name: the prefixed name, else the first
	// colour space containing it, else (with a warning) the first input or output.
	FString SafeGetInputColorSpaceFullName(const FString& Name);
	FString SafeGetOutputColorSpaceFullName(const FString& Name);

	// A colour space of the configuration by its full name, ignoring case; never null: a name it
	// lacks gives, with a warning, the first input, output or colour space. The pointer is into
	// the configuration's list and valid until that list changes.
	FOpenColorIOColorSpace* FindColorSpace(const FString& Name);

	// A plug-in viewport converts to the project's output colour space in virtual-camera mode and
	// not at all in Simulcam.
	void SetDisplayConfigurationForViewport(FOpenColorIODisplayConfiguration& Display);
	// The main composite converts to the project's output colour space in every mode.
	void SetDisplayConfigurationForMainComp(FOpenColorIOColorConversionSettings& Settings);
	// Between two full names.
	void SetDisplayConfigurationForMediaComp(FOpenColorIOColorConversionSettings& Settings, const FString& Source, const FString& Destination);

	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("VantorOCIOConfig"); }

	static const FString UnrealDefaultSourceColorSpace;

private:
	VantorOCIOConfig();

	FOpenColorIOColorSpace* FindColorSpaceByFullName(const FString& Name);
	FOpenColorIOColorSpace* FindColorSpaceByPartialName(const FString& Name);
	// The conversion from the engine's colour space to the project's output colour space.
	void FillMainConversion(FOpenColorIOColorConversionSettings& Settings);
	void BuildColorSpaceLists();

	// The fallbacks that are said with a warning.
	enum class EFallback : uint8
	{
		InputColorSpace,
		OutputColorSpace,
		ColorSpace,
		InputPartialName,
		OutputPartialName,
		Num
	};
	// True when the fallback is to be said for Name: viewports and composites ask on every frame,
	// so each fallback is said once for a name, and for it again only after it was said for
	// another name or the name was found (ForgetFallback).
	bool SayFallback(EFallback Fallback, const FString& Name);
	void ForgetFallback(EFallback Fallback, const FString& Name);

	static const FString InputPrefix;
	static const FString LinearAffix;
	static const FString OutputPrefix;
	static const FString Separator;

	UOpenColorIOConfiguration* Config = nullptr;
	TArray<FString> InputColorSpaceNames;
	TArray<FString> OutputColorSpaceNames;
	TArray<FString> InputColorSpaceDisplayNames;
	TArray<FString> OutputColorSpaceDisplayNames;
	// The name each fallback was last said for.
	TOptional<FString> FallbackSaidFor[static_cast<int32>(EFallback::Num)];
};

/*
 * Lets a material node run fixed HLSL by handing it to the engine's custom expression. Derived
 * constructors fill in the code, pins and output type; Serialize brings older saved code up to
 * date and logs data that cannot compile. Compile first compiles whatever feeds the pins, then
 * copies the node's fields into a temporary UMaterialExpressionCustom and passes both to the
 * material compiler. Inputs and AdditionalOutputs are the shared state: the pin queries read them
 * directly, while the Outputs list has to be rebuilt from them after a change.
 */
#include "VantorMaterialExpression.h"

#include "EdGraph/EdGraphNode.h"
#include "MaterialCompiler.h"
#include "Serialization/StructuredArchiveAdapters.h"
#include "ShaderCore.h"
#include "UObject/RenderingObjectVersion.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogVantorMaterialExpression, Log, All);

#define LOCTEXT_NAMESPACE "VantorMaterialExpression"

namespace
{
	// The view uniforms that old code read through "Frame.": they moved to "View.".
	const TArray<FString>& FrameMembersMovedToView()
	{
		static const TArray<FString> Members = {
			TEXT("FieldOfViewWideAngles"), TEXT("PrevFieldOfViewWideAngles"), TEXT("ViewRectMin"), TEXT("ViewSizeAndInvSize"),
			TEXT("BufferSizeAndInvSize"), TEXT("ExposureScale"), TEXT("DiffuseOverrideParameter"), TEXT("SpecularOverrideParameter"),
			TEXT("NormalOverrideParameter"), TEXT("RoughnessOverrideParameter"), TEXT("PrevFrameGameTime"), TEXT("PrevFrameRealTime"),
			TEXT("OutOfBoundsMask"), TEXT("WorldCameraMovementSinceLastFrame"), TEXT("CullingSign"), TEXT("NearPlane"),
			TEXT("AdaptiveTessellationFactor"), TEXT("GameTime"), TEXT("RealTime"), TEXT("Random"), TEXT("FrameNumber"),
			TEXT("CameraCut"), TEXT("UseLightmaps"), TEXT("UnlitViewmodeMask"), TEXT("DirectionalLightColor"),
			TEXT("DirectionalLightDirection"), TEXT("DirectionalLightShadowTransition"), TEXT("DirectionalLightShadowSize"),
			TEXT("DirectionalLightScreenToShadow"), TEXT("DirectionalLightShadowDistances"), TEXT("UpperSkyColor"),
			TEXT("LowerSkyColor"), TEXT("TranslucencyLightingVolumeMin"), TEXT("TranslucencyLightingVolumeInvSize"),
			TEXT("TemporalAAParams"), TEXT("CircleDOFParams"), TEXT("DepthOfFieldFocalDistance"), TEXT("DepthOfFieldScale"),
			TEXT("DepthOfFieldFocalLength"), TEXT("DepthOfFieldFocalRegion"), TEXT("DepthOfFieldNearTransitionRegion"),
			TEXT("DepthOfFieldFarTransitionRegion"), TEXT("MotionBlurNormalizedToPixel"), TEXT("GeneralPurposeTweak"),
			TEXT("DemosaicVposOffset"), TEXT("IndirectLightingColorScale"), TEXT("HDR32bppEncodingMode"),
			TEXT("AtmosphericFogSunDirection"), TEXT("AtmosphericFogSunPower"), TEXT("AtmosphericFogPower"),
			TEXT("AtmosphericFogDensityScale"), TEXT("AtmosphericFogDensityOffset"), TEXT("AtmosphericFogGroundOffset"),
			TEXT("AtmosphericFogDistanceScale"), TEXT("AtmosphericFogAltitudeScale"), TEXT("AtmosphericFogHeightScaleRayleigh"),
			TEXT("AtmosphericFogStartDistance"), TEXT("AtmosphericFogDistanceOffset"), TEXT("AtmosphericFogSunDiscScale"),
			TEXT("AtmosphericFogRenderMask"), TEXT("AtmosphericFogInscatterAltitudeSampleNum"), TEXT("AtmosphericFogSunColor"),
			TEXT("AmbientCubemapTint"), TEXT("AmbientCubemapIntensity"), TEXT("RenderTargetSize"), TEXT("SkyLightParameters"),
			TEXT("SkyLightColor"), TEXT("SkyIrradianceEnvironmentMap"), TEXT("MobilePreviewMode"), TEXT("HMDEyePaddingOffset"),
			TEXT("SamplerState"),
		};
		return Members;
	}

	// A define's name must be an HLSL identifier, or the shader does not compile.
	bool IsVantorDefineName(const FString& Name)
	{
		for (int32 Index = 0; Index < Name.Len(); ++Index)
		{
			const TCHAR Char = Name[Index];
			const bool bLetter = (Char >= u'a' && Char <= u'z') || (Char >= u'A' && Char <= u'Z') || Char == u'_';
			// Digits are accepted only after the first character: A1 passes, 1A does not. An empty
			// name skips the loop and is refused at the end.
			if (!bLetter && !(Index > 0 && Char >= u'0' && Char <= u'9')) return false;
		}
		return !Name.IsEmpty();
	}

	EMaterialValueType VantorMaterialValueType(uint8 OutputType)
	{
		switch (OutputType)
		{
		case CMOT_Float1: return MCT_Float;
		case CMOT_Float2: return MCT_Float2;
		case CMOT_Float3: return MCT_Float3;
		case CMOT_Float4: return MCT_Float4;
		case CMOT_MaterialAttributes: return MCT_MaterialAttributes;
		// MCT_Unknown also serves as the error value: ReportUnusableData warns when a node's
		// output type maps to it.
		default: return MCT_Unknown;
		}
	}
}

// Sets defaults for derived classes to overwrite. A derived class that names its own pins has to
// empty Inputs first, since one pin is already added here.
UVantorMaterialExpression::UVantorMaterialExpression(const FObjectInitializer& ObjectInitializer) : UMaterialExpression(ObjectInitializer)
{
	static const FText VantorCategory = LOCTEXT("Vantor", "Vantor");
	MenuCategories.Add(VantorCategory);

	Description = TEXT("VantorMaterialExpression");
	Code = TEXT("1");
	OutputType = CMOT_Float3;

	Inputs.AddDefaulted();
	Inputs[0].InputName = TEXT("");

	bCollapsed = false;
}

// Reads or writes the node, then patches the HLSL text according to the archive's version. The
// steps run from the oldest engine change to the newest, because a later one may have to rewrite
// what an earlier one produced.
void UVantorMaterialExpression::Serialize(FStructuredArchive::FRecord Record)
{
	Super::Serialize(Record);
	FArchive& Ar = Record.GetUnderlyingArchive();
	Ar.UsingCustomVersion(FRenderingObjectVersion::GUID);

	// Copied before any replacement, so that the node's description can keep the text as it was
	// loaded.
	const FString CodeAsRead = Code;
	bool bCodeChanged = false;
	if (Ar.UEVer() < VER_UE4_INSTANCED_STEREO_UNIFORM_UPDATE)
	{
		bCodeChanged = Code.ReplaceInline(TEXT("Parameters.WorldPosition"), TEXT("Parameters.AbsoluteWorldPosition"), ESearchCase::CaseSensitive) > 0;
	}
	// Only code saved between these two versions gets the rename from Frame to View; older code is
	// left alone by this step.
	if (Ar.UEVer() >= VER_UE4_INSTANCED_STEREO_UNIFORM_UPDATE && Ar.UEVer() < VER_UE4_INSTANCED_STEREO_UNIFORM_REFACTOR)
	{
		for (const FString& Member : FrameMembersMovedToView())
		{
			const FString From = TEXT("Frame.") + Member;
			const FString To = TEXT("View.") + Member;
			bCodeChanged |= Code.ReplaceInline(*From, *To, ESearchCase::CaseSensitive) > 0;
		}
	}
	// Must follow the step above: Frame.RenderTargetSize first becomes View.RenderTargetSize and
	// only then View.BufferSizeAndInvSize.xy.
	if (Ar.CustomVer(FRenderingObjectVersion::GUID) < FRenderingObjectVersion::RemovedRenderTargetSize)
	{
		bCodeChanged |= Code.ReplaceInline(TEXT("View.RenderTargetSize"), TEXT("View.BufferSizeAndInvSize.xy"), ESearchCase::CaseSensitive) > 0;
	}
	if (bCodeChanged)
	{
		// Appended to Desc, so a description the user wrote stays in front of the old source.
		Desc += TEXT("\n*** Original source before expression upgrade ***\n");
		Desc += CodeAsRead;
	}
	if (Ar.IsLoading()) ReportUnusableData();
}

// Wraps a plain archive as a structured record, so that both overloads go through the same upgrade
// steps.
void UVantorMaterialExpression::Serialize(FArchive& Ar)
{
	Serialize(FStructuredArchiveFromArchive(Ar).GetSlot().EnterRecord());
}

// Only logs and changes nothing, so a damaged node still loads and the log names the object to
// look at.
void UVantorMaterialExpression::ReportUnusableData() const
{
	// The class default object holds the pins the constructor made. A loaded node can have fewer,
	// because its saved array replaces them.
	const UVantorMaterialExpression* Defaults = GetClass()->GetDefaultObject<UVantorMaterialExpression>();
	if (Defaults && Inputs.Num() < Defaults->Inputs.Num())
	{
		UE_LOG(LogVantorMaterialExpression, Warning, TEXT("%s holds %d inputs of the %d pins of %s; its material will not compile"), *GetPathName(), Inputs.Num(), Defaults->Inputs.Num(), *Description);
	}
	if (VantorMaterialValueType(OutputType.GetIntValue()) == MCT_Unknown)
	{
		UE_LOG(LogVantorMaterialExpression, Warning, TEXT("%s holds the unknown output type %d; its material will not compile"), *GetPathName(), int32(OutputType.GetIntValue()));
	}
	for (const FCustomDefine& Define : AdditionalDefines)
	{
		if (!IsVantorDefineName(Define.DefineName))
		{
			UE_LOG(LogVantorMaterialExpression, Warning, TEXT("%s defines \"%s\", which is not an identifier; its material will not compile"), *GetPathName(), *Define.DefineName);
		}
	}
	for (const FString& Include : IncludeFilePaths)
	{
		if (GetShaderSourceFilePath(Include).IsEmpty())
		{
			UE_LOG(LogVantorMaterialExpression, Warning, TEXT("%s includes %s, which is outside every virtual shader folder; its material will not compile"), *GetPathName(), *Include);
		}
	}
}

#if WITH_EDITOR
void UVantorMaterialExpression::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	if (PropertyChangedEvent.GetPropertyName() == TEXT("InputName"))
	{
		// Pin names become HLSL parameter names, which cannot hold spaces: "my input" turns into
		// "myinput".
		for (FCustomInput& Input : Inputs)
		{
			FString InputName = Input.InputName.ToString();
			if (InputName.ReplaceInline(TEXT(" "), TEXT("")) > 0)
			{
				Input.InputName = *InputName;
			}
		}
	}

	// Comes before the graph node is reconstructed, so that its pins are made from the new output
	// list.
	RebuildOutputs();

	if (PropertyChangedEvent.MemberProperty && GraphNode)
	{
		// MemberProperty is the node's own array even when the edit was to a field inside one of
		// its elements, so renaming a single input also refreshes the pins.
		const FName MemberName = PropertyChangedEvent.MemberProperty->GetFName();
		if (MemberName == TEXT("Inputs") || MemberName == TEXT("AdditionalOutputs"))
		{
			GraphNode->ReconstructNode();
		}
	}

	Super::PostEditChangeProperty(PropertyChangedEvent);
}
#endif

// Returns the code chunk index from the material compiler, or a negative value on error. A node
// with fewer pins than its class default stops here, since its HLSL would name parameters that do
// not exist.
int32 UVantorMaterialExpression::Compile(FMaterialCompiler* Compiler, int32 OutputIndex)
{
	const UVantorMaterialExpression* Defaults = GetClass()->GetDefaultObject<UVantorMaterialExpression>();
	if (Defaults && Inputs.Num() < Defaults->Inputs.Num())
	{
		return Compiler->Errorf(TEXT("Custom material %s holds %d of its %d inputs"), *Description, Inputs.Num(), Defaults->Inputs.Num());
	}
	TArray<int32> CompiledInputs;
	for (int32 Index = 0; Index < Inputs.Num(); ++Index)
	{
		if (Inputs[Index].InputName.IsNone())
		{
			// An unnamed pin still takes a place, so that CompiledInputs[i] keeps matching
			// Inputs[i].
			CompiledInputs.Add(INDEX_NONE);
			continue;
		}
		// Tracing looks through reroute nodes, so a pin wired to a reroute that leads nowhere also
		// counts as missing. The message counts pins from 1.
		if (!Inputs[Index].Input.GetTracedInput().Expression)
		{
			return Compiler->Errorf(TEXT("Custom material %s missing input %d (%s)"), *Description, Index + 1, *Inputs[Index].InputName.ToString());
		}
		const int32 Input = Inputs[Index].Input.Compile(Compiler);
		// A negative index means the upstream expression has already reported its error, so it is
		// passed on unchanged.
		if (Input < 0) return Input;
		CompiledInputs.Add(Input);
	}

	// Transient: the node is rebuilt on every compile and never belongs in the saved material.
	UMaterialExpressionCustom* Custom = NewObject<UMaterialExpressionCustom>(this, UMaterialExpressionCustom::StaticClass(), NAME_None, RF_Transient);
	Custom->Code = Code;
	Custom->OutputType = OutputType;
	Custom->Description = Description;
	Custom->Inputs = Inputs;
	Custom->AdditionalOutputs = AdditionalOutputs;
	Custom->AdditionalDefines = AdditionalDefines;
	Custom->IncludeFilePaths = IncludeFilePaths;
	return Compiler->CustomExpression(Custom, OutputIndex, CompiledInputs);
}

// Returns null past the last pin. The pointer leads into Inputs and goes stale when that array is
// resized.
FExpressionInput* UVantorMaterialExpression::GetInput(int32 InputIndex)
{
	return Inputs.IsValidIndex(InputIndex) ? &Inputs[InputIndex].Input : nullptr;
}

// The view refers to CachedInputs, which the next call refills, and its pointers lead into Inputs.
// Use it at once and do not keep it across a change to the pins.
TArrayView<FExpressionInput*> UVantorMaterialExpression::GetInputsView()
{
	CachedInputs.Empty();
	CachedInputs.Reserve(Inputs.Num());
	for (FCustomInput& Input : Inputs)
	{
		CachedInputs.Add(&Input.Input);
	}
	return CachedInputs;
}

FName UVantorMaterialExpression::GetInputName(int32 InputIndex) const
{
	return Inputs.IsValidIndex(InputIndex) ? Inputs[InputIndex].InputName : NAME_None;
}

// Output 0 is the code's return value and output n is AdditionalOutputs[n - 1]. With two
// additional outputs, 0 to 2 are valid and 3 gives MCT_Unknown.
EMaterialValueType UVantorMaterialExpression::GetOutputType(int32 OutputIndex)
{
	if (OutputIndex == 0) return VantorMaterialValueType(OutputType.GetIntValue());
	if (OutputIndex >= 1 && OutputIndex <= AdditionalOutputs.Num()) return VantorMaterialValueType(AdditionalOutputs[OutputIndex - 1].OutputType.GetIntValue());
	return MCT_Unknown;
}

void UVantorMaterialExpression::GetCaption(TArray<FString>& OutCaptions) const
{
	OutCaptions.Add(Description);
}

bool UVantorMaterialExpression::IsResultMaterialAttributes(int32 OutputIndex)
{
	return GetOutputType(OutputIndex) == MCT_MaterialAttributes;
}

// A node with only a return value shows one pin without a label. Once there are additional
// outputs, the first pin is labelled "return" and the named ones follow in array order.
void UVantorMaterialExpression::RebuildOutputs()
{
	Outputs.Reset(AdditionalOutputs.Num() + 1);
	if (AdditionalOutputs.Num() == 0)
	{
		bShowOutputNameOnPin = false;
		Outputs.Add(FExpressionOutput(TEXT("")));
		return;
	}
	bShowOutputNameOnPin = true;
	Outputs.Add(FExpressionOutput(TEXT("return")));
	for (const FCustomOutput& Output : AdditionalOutputs)
	{
		if (!Output.OutputName.IsNone()) Outputs.Add(FExpressionOutput(Output.OutputName));
	}
}

#undef LOCTEXT_NAMESPACE

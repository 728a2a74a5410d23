/*
 * Applies post-process materials that move the frame's pixels about. Settings are first turned
 * into passes, each with a shader for the coordinates, its input values and its textures; the
 * passes are later applied in order to the pixels in place, each reading what the one before
 * wrote. To apply one, an external compiler makes SPIR-V, an external runner evaluates it over a
 * coarse grid, and the picture is resampled at the interpolated coordinates. Shaders, grids and
 * failed runs are cached for the life of the process. A pass that cannot be made or run is skipped
 * with a warning, and the frame goes on.
 */
#include "SceneRendering/PostProcess.h"

#include "Engine/Scene.h"
#include "Engine/Texture2D.h"
#include "Materials/HLSLMaterialTranslator.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionSceneTexture.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "TextureResource.h"
#include "ToolRun.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogRenderer, Log, All);

namespace SceneRendering
{
	namespace
	{
		// Grid points across the picture where the coordinates are computed; between them they
		// are interpolated, as a lens's smooth mapping allows.
		constexpr int32 GridColumns = 97;
		// The points span 96 x 54 cells, so on a 1920 x 1080 picture a cell is 20 pixels square.
		constexpr int32 GridRows = 55;

		// Guards the shader and grid caches and the files the tools share. It is held while a tool
		// runs, so a second caller waits for the first to finish.
		std::mutex& ToolMutex()
		{
			static std::mutex Mutex;
			return Mutex;
		}

		// True the first time the process meets Subject: what a warning is given once for.
		bool FirstTime(const FString& Subject)
		{
			static std::mutex Mutex;
			static std::set<std::string> Met;
			std::lock_guard<std::mutex> Lock(Mutex);
			return Met.insert(TCHAR_TO_UTF8(*Subject)).second;
		}

		void WarnOnce(const FString& MaterialName, const FString& Reason)
		{
			// The key is the material alone, so a later failure of the same material for another
			// reason is not logged. The word in front keeps materials and textures apart in the
			// one set.
			if (!FirstTime(TEXT("material ") + MaterialName)) return;
			UE_LOG(LogRenderer, Warning, TEXT("The post-process material %s cannot run (%s): the frame goes on without it"), *MaterialName, *Reason);
		}

		void WarnTextureOnce(const UTexture& Texture, const FString& MaterialName, FName Parameter)
		{
			// Counted by texture: a second material or parameter using it adds no warning.
			if (!FirstTime(TEXT("texture ") + Texture.GetPathName())) return;
			UE_LOG(LogRenderer, Warning, TEXT("The texture %s has no pixels to sample: the post-process material %s reads its default for %s"), *Texture.GetPathName(),
				*MaterialName, *Parameter.ToString());
		}

		const char* AddressName(TextureAddress Address)
		{
			// Every mode other than clamp and mirror is written as wrap.
			return Address == TA_Clamp ? "clamp" : Address == TA_Mirror ? "mirror" : "wrap";
		}

		// What a texture parameter shows when the pass runs: the pixels its resource holds now.
		const FRHITexture* ResolvePassTexture(const UE::StandIn::FPostProcessMaterialPass::FTexture& Texture)
		{
			// Followed when the pass runs and not when it is made, so pixels that were replaced in
			// between are the ones seen.
			return Texture.Texture ? Texture.Texture->GetReferencedTexture() : nullptr;
		}

		// The texture as the compute runner reads it: its header line, then its pixels' R, G, B, A
		// channels, bytes or floats as its format holds them.
		void WriteTextureFile(const std::string& Path, const UE::StandIn::FPostProcessMaterialPass::FTexture& Texture, const FRHITexture& Pixels)
		{
			const FIntPoint Size = Pixels.GetDesc().Extent;
			const EPixelFormat Format = Pixels.GetDesc().Format;
			// Only this format is treated as bytes. Of the rest, PF_FloatRGBA is written as half
			// floats and any other as 32-bit floats, so a further format needs its own case in the
			// header below.
			const bool b8Bit = Format == PF_B8G8R8A8;
			std::ofstream File(Path, std::ios::binary);
			// After the leading word, a 4 x 2 byte texture in sRGB, clamped in X and wrapped in Y,
			// reads "4 2 rgba8 1 clamp wrap". The sRGB flag stays 0 for float formats.
			File << "vantor-texture " << Size.X << ' ' << Size.Y << ' ' << (b8Bit ? "rgba8" : Format == PF_FloatRGBA ? "rgba16f" : "rgba32f") << ' '
				 << (b8Bit && Texture.bSRGB ? 1 : 0) << ' ' << AddressName(Texture.AddressX) << ' ' << AddressName(Texture.AddressY) << '\n';
			// The cast comes first so that the whole product is worked out in size_t and a large
			// texture does not overflow an int32.
			const size_t NumBytes = static_cast<size_t>(Size.X) * Size.Y * Pixels.GetStandInBytesPerPixel();
			if (!b8Bit)
			{
				File.write(reinterpret_cast<const char*>(Pixels.GetStandInReadOnlyData()), static_cast<std::streamsize>(NumBytes));
				return;
			}
			std::vector<char> Bytes(Pixels.GetStandInReadOnlyData(), Pixels.GetStandInReadOnlyData() + NumBytes);
			// Texels lie as B, G, R, A; swapping bytes 0 and 2 of each gives R, G, B, A. It is
			// done on a copy, as the texture itself must not change.
			for (size_t Index = 0; Index < NumBytes; Index += 4) std::swap(Bytes[Index], Bytes[Index + 2]);
			File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
		}

		// The process's folder for shader files, removed at exit.
		class FShaderFolder
		{
		public:
			FShaderFolder()
			{
				std::string Pattern = (std::filesystem::temp_directory_path() / "VantorPostProcess-XXXXXX").string();
				// mkdtemp puts the unique name into the string itself. If it fails Root stays
				// empty, which ComputeCoordinateGrid takes as having no folder.
				if (mkdtemp(Pattern.data())) Root = Pattern;
			}
			~FShaderFolder()
			{
				// With an error code a failed removal does not throw out of the destructor.
				std::error_code Ignored;
				if (!Root.empty()) std::filesystem::remove_all(Root, Ignored);
			}
			std::filesystem::path Root;
		};

		const std::filesystem::path& ShaderFolder()
		{
			static FShaderFolder Folder;
			return Folder.Root;
		}

		// The SPIR-V file of the pass's shader, compiled once for its code: the parameters' values
		// and textures reach the run, not the shader, so one that does not compile is not compiled
		// again as they move. False with the reason. The tool mutex is held.
		bool CompileShader(const UE::StandIn::FPostProcessMaterialPass& Pass, const std::string& Code, const std::filesystem::path& Folder, std::string& SpirV, FString& Reason)
		{
			struct FCompiled
			{
				std::string SpirV;
				FString Failure;
			};
			// Keyed by the whole source text, so materials with equal code share one file.
			// Failures are kept as well, with the compiler's output.
			static std::map<std::string, FCompiled> Compiled;
			auto Found = Compiled.find(Code);
			if (Found == Compiled.end())
			{
				UE_LOG(LogRenderer, Log, TEXT("Compiling the shader of the post-process material %s"), *Pass.MaterialName);
				// Each new source adds an entry, failed or not, and none is removed, so the count
				// gives an unused name.
				const std::string Stem = (Folder / ("shader" + std::to_string(Compiled.size()))).string();
				// The temporary stream closes at the end of this statement, so the file is
				// complete before the compiler opens it.
				std::ofstream(Stem + ".hlsl", std::ios::binary) << Code;
				// The flags ask for HLSL input, SPIR-V for Vulkan, the compute stage and the entry
				// point main.
				const FToolRun Run = RunTool({VANTOR_GLSLANG_VALIDATOR, "-D", "-V", "-S", "comp", "-e", "main", "-o", Stem + ".spv", Stem + ".hlsl"});
				FCompiled Result;
				if (Run.ExitCode == 0) Result.SpirV = Stem + ".spv";
				else Result.Failure = FString(TEXT("its shader does not compile: ")) + UTF8_TO_TCHAR(Run.Output.c_str());
				Found = Compiled.emplace(Code, MoveTemp(Result)).first;
			}
			SpirV = Found->second.SpirV;
			Reason = Found->second.Failure;
			// An empty path marks a shader that failed, whether just now or in an earlier call.
			return !SpirV.empty();
		}

		// The coordinates at each grid point, u then v, row by row; false with the reason.
		bool ComputeCoordinateGrid(const UE::StandIn::FPostProcessMaterialPass& Pass, std::vector<float>& Grid, FString& Reason)
		{
			// Finished grids, keyed by all that shapes them: code, slot values, texture revisions
			// and sampling modes. Each holds 97 x 55 points of two floats, 10670 in all.
			static std::map<std::string, std::vector<float>> Computed;
			// A run that failed fails again for the same inputs: it is not run anew every frame.
			static std::map<std::string, FString> Failed;
			// Held to the end of the function, over both tools, both caches and the numbered
			// files.
			std::lock_guard<std::mutex> Lock(ToolMutex());
			const std::filesystem::path& Folder = ShaderFolder();
			if (Folder.empty())
			{
				Reason = TEXT("no folder for its shader");
				return false;
			}
			const std::string Code = TCHAR_TO_UTF8(*Pass.ComputeShader);
			std::string SpirV;
			if (!CompileShader(Pass, Code, Folder, SpirV, Reason)) return false;
			std::ostringstream Key;
			// Nine significant digits tell any two different floats apart, so a small move of a
			// parameter still gives a new key.
			Key.precision(9);
			Key << Code;
			for (const UE::StandIn::FPostProcessMaterialPass::FSlot& Slot : Pass.Slots) Key << ' ' << Slot.bTexCoord << ' ' << Slot.Value.R << ' ' << Slot.Value.G << ' ' << Slot.Value.B << ' ' << Slot.Value.A;
			// A texture by its pixels' revision, which no other texture or content shares.
			std::vector<const FRHITexture*> Textures;
			for (const UE::StandIn::FPostProcessMaterialPass::FTexture& Texture : Pass.Textures)
			{
				const FRHITexture* Pixels = ResolvePassTexture(Texture);
				if (!Pixels)
				{
					// Not stored as a failure: the key is unfinished here, and the texture may
					// have pixels again by the next frame.
					Reason = TEXT("a texture it samples has no pixels any more");
					return false;
				}
				// Kept so that the files written below come from the same textures whose revisions
				// went into the key.
				Textures.push_back(Pixels);
				Key << " texture " << Pixels->GetStandInRevision() << ' ' << Texture.bSRGB << ' ' << int32(Texture.AddressX) << ' ' << int32(Texture.AddressY);
			}
			if (const auto Found = Computed.find(Key.str()); Found != Computed.end())
			{
				Grid = Found->second;
				return true;
			}
			if (const auto Found = Failed.find(Key.str()); Found != Failed.end())
			{
				Reason = Found->second;
				return false;
			}
			// The count grows only when a run succeeds, so the run after a failed one writes over
			// its files. The lock keeps two runs from using the same names at once.
			const std::string Stem = (Folder / ("pass" + std::to_string(Computed.size()))).string();
			{
				// The enclosing block closes the file, and so flushes it, before the runner reads
				// it.
				std::ofstream Records(Stem + ".records");
				Records.precision(9);
				for (int32 Row = 0; Row < GridRows; ++Row)
				{
					for (int32 Column = 0; Column < GridColumns; ++Column)
					{
						// Dividing by one less than the count puts points on both edges: column 0
						// gives 0, column 48 gives 0.5 and column 96 gives 1.
						const float U = static_cast<float>(Column) / (GridColumns - 1), V = static_cast<float>(Row) / (GridRows - 1);
						// A shader without inputs still reads one slot a record.
						if (Pass.Slots.IsEmpty()) Records << "0\n0\n0\n0\n";
						for (const UE::StandIn::FPostProcessMaterialPass::FSlot& Slot : Pass.Slots)
						{
							// Only texture coordinate slots change from point to point; the others
							// repeat their value in every record.
							const FLinearColor Value = Slot.bTexCoord ? FLinearColor(U, V, 0.0f, 0.0f) : Slot.Value;
							Records << Value.R << '\n' << Value.G << '\n' << Value.B << '\n' << Value.A << '\n';
						}
					}
				}
			}
			// At least one slot, to agree with the four zeros written above for a shader without
			// inputs.
			std::vector<std::string> Arguments = {VANTOR_VULKAN_COMPUTE_RUNNER, "--icd", VANTOR_LAVAPIPE_ICD, "--slots", std::to_string(std::max(1, Pass.Slots.Num()))};
			for (int32 Index = 0; Index < Pass.Textures.Num(); ++Index)
			{
				const std::string TextureFile = Stem + ".texture" + std::to_string(Index);
				// Files are numbered and passed in the order of Pass.Textures, which is the
				// translator's slot order; changing it would swap the textures.
				WriteTextureFile(TextureFile, Pass.Textures[Index], *Textures[Index]);
				Arguments.insert(Arguments.end(), {"--texture", TextureFile});
			}
			Arguments.insert(Arguments.end(), {SpirV, Stem + ".records"});
			const FToolRun Run = RunTool(Arguments);
			std::vector<float> Values;
			std::istringstream Lines(Run.Output);
			std::string Line;
			while (std::getline(Lines, Line))
			{
				// Other lines of the tool's output are passed over, but they still show up in the
				// failure text.
				if (Line.rfind("value ", 0) != 0) continue;
				// strtof, not a stream: the runner prints NaN and infinities as "nan" and "inf".
				const char* Field = Line.c_str() + 6;
				float Value[2];
				for (float& Component : Value)
				{
					char* End = nullptr;
					// strtof skips the space in front and leaves End behind the number, so "value
					// 0.25 0.5" gives 0.25 and then 0.5.
					Component = std::strtof(Field, &End);
					Field = End;
				}
				Values.insert(Values.end(), {Value[0], Value[1]});
			}
			// The count is checked besides the exit code, as Remap indexes the grid without bounds
			// checks and needs all 10670 values.
			if (Run.ExitCode != 0 || Values.size() != static_cast<size_t>(GridColumns * GridRows * 2))
			{
				Reason = Failed.emplace(Key.str(), FString(TEXT("the compute runner failed: ")) + UTF8_TO_TCHAR(Run.Output.c_str())).first->second;
				return false;
			}
			// The caller gets a copy, so it can use the grid after the lock is released.
			Grid = Computed.emplace(Key.str(), std::move(Values)).first->second;
			return true;
		}

		// The texel a coordinate falls in along an axis of Size texels, clamped to one beyond either
		// end before it becomes an int, NaN as 0: a float map may hold anything.
		int32 TexelIndex(float Coordinate, int32 Size)
		{
			// On 100 texels 0.255 gives 25, and 1.0 gives 100, one past the end. Floor matters
			// below zero: -0.005 gives -1, which is outside, where a plain cast would give 0.
			const float Texel = std::floor(Coordinate * Size);
			// NaN is caught before the cast, because converting it to an int is undefined.
			if (std::isnan(Texel)) return 0;
			return static_cast<int32>(FMath::Clamp(Texel, -1.0f, static_cast<float>(Size)));
		}

		// Moves the pixels of Picture in place. Stride is the buffer's row length in pixels, not
		// bytes, and Picture must lie within the buffer. Pixels around the picture are left as
		// they are.
		void Remap(const std::vector<float>& Grid, FColor* Pixels, int32 Stride, const FIntRect& Picture, FColor Outside)
		{
			const int32 Width = Picture.Width(), Height = Picture.Height();
			// A copy of the picture as it was: a pixel may come from a place that has already been
			// written over.
			std::vector<FColor> Source(static_cast<size_t>(Width) * Height);
			for (int32 Y = 0; Y < Height; ++Y) std::copy_n(Pixels + static_cast<int64>(Picture.Min.Y + Y) * Stride + Picture.Min.X, Width, Source.data() + static_cast<size_t>(Y) * Width);
			// Two floats a point, row by row: v at column 2 of row 1 is at (97 + 2) * 2 + 1 = 199.
			const auto GridAt = [&Grid](int32 Column, int32 Row, int32 Component) { return Grid[(static_cast<size_t>(Row) * GridColumns + Column) * 2 + Component]; };
			for (int32 Y = 0; Y < Height; ++Y)
			{
				// Taken at the pixel's centre: on a height of 1080, Y 539 gives 539.5 / 1080 * 54
				// = 26.975, so row 26 and a fraction of 0.975.
				const float GridY = (Y + 0.5f) / Height * (GridRows - 1);
				// Capped at the last but one row, since the row below is read too.
				const int32 Row = std::min(static_cast<int32>(GridY), GridRows - 2);
				const float FractionY = GridY - Row;
				FColor* Out = Pixels + static_cast<int64>(Picture.Min.Y + Y) * Stride + Picture.Min.X;
				for (int32 X = 0; X < Width; ++X)
				{
					const float GridX = (X + 0.5f) / Width * (GridColumns - 1);
					const int32 Column = std::min(static_cast<int32>(GridX), GridColumns - 2);
					const float FractionX = GridX - Column;
					float Coordinate[2];
					for (int32 Component = 0; Component < 2; ++Component)
					{
						// Blends along X on the rows above and below the pixel, then between the
						// two along Y.
						const float Top = GridAt(Column, Row, Component) * (1.0f - FractionX) + GridAt(Column + 1, Row, Component) * FractionX;
						const float Bottom = GridAt(Column, Row + 1, Component) * (1.0f - FractionX) + GridAt(Column + 1, Row + 1, Component) * FractionX;
						Coordinate[Component] = Top * (1.0f - FractionY) + Bottom * FractionY;
					}
					const int32 SourceX = TexelIndex(Coordinate[0], Width), SourceY = TexelIndex(Coordinate[1], Height);
					const bool bInside = SourceX >= 0 && SourceX < Width && SourceY >= 0 && SourceY < Height;
					// The nearest texel is taken as it is, without filtering.
					Out[X] = bInside ? Source[static_cast<size_t>(SourceY) * Width + SourceX] : Outside;
				}
			}
		}

		float ScalarValue(const UMaterialInstanceDynamic* Instance, FName Name, float Default)
		{
			if (!Instance) return Default;
			// Searched from the end, so the latest write to a name wins.
			for (int32 Index = Instance->ParameterWrites.Num() - 1; Index >= 0; --Index)
			{
				const UMaterialInstanceDynamic::FParameterWrite& Write = Instance->ParameterWrites[Index];
				if (!Write.bIsTexture && Write.Name == Name) return Write.Scalar;
			}
			return Default;
		}

		// Game thread: the texture as the pass samples it; false when it has no render resource.
		bool ReadPassTexture(const UTexture* Texture, UE::StandIn::FPostProcessMaterialPass::FTexture& Out)
		{
			const FTextureResource* Resource = Texture ? Texture->GetResource() : nullptr;
			// Looks at the resource on the game thread; ResolvePassTexture still checks again when
			// the pass runs.
			if (!Resource || !Resource->TextureRHI) return false;
			// The reference is kept, not the texture behind it, so that a later change of pixels
			// reaches the pass.
			Out.Texture = Texture->TextureReference.TextureReferenceRHI;
			Out.bSRGB = Texture->SRGB;
			// Other kinds of texture keep the address modes Out came with.
			if (const UTexture2D* Texture2D = Cast<UTexture2D>(Texture))
			{
				Out.AddressX = Texture2D->AddressX;
				Out.AddressY = Texture2D->AddressY;
			}
			return true;
		}
	}

	TArray<FPostProcessPass> GetPostProcessPasses(const FPostProcessSettings& Settings)
	{
		TArray<FPostProcessPass> Passes;
		for (const FWeightedBlendable& Blendable : Settings.WeightedBlendables.Array)
		{
			const UMaterialInterface* Interface = Cast<UMaterialInterface>(Blendable.Object);
			// The weight only switches a material on or off: 0.3 applies it as fully as 1.
			if (!Interface || Blendable.Weight <= 0.0f) continue;
			const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Interface);
			FPostProcessPass Pass;
			FString Reason;
			// A material used without a dynamic instance has no writes, so it gets its defaults
			// here and a null texture below.
			const auto Value = [Instance](FName Name, float Default) { return ScalarValue(Instance, Name, Default); };
			const auto Texture = [Instance](FName Name) { return Instance ? Instance->K2_GetTextureParameterValue(Name) : nullptr; };
			// MaterialName is filled in before the first possible failure, so the warning can name
			// the material either way.
			if (UE::StandIn::MakePostProcessMaterialPass(Interface, Value, Texture, Pass, Reason)) Passes.Add(MoveTemp(Pass));
			else WarnOnce(Pass.MaterialName, Reason);
		}
		return Passes;
	}

	void ApplyPostProcessPasses(const TArray<FPostProcessPass>& Passes, FColor* Pixels, int32 Stride, const FIntRect& Picture)
	{
		// Pixels whose coordinates fall outside the picture become opaque black.
		for (const FPostProcessPass& Pass : Passes) UE::StandIn::ApplyPostProcessMaterialPass(Pass, Pixels, Stride, Picture, FColor(0, 0, 0, 255));
	}
}

namespace UE::StandIn
{
	bool MakePostProcessMaterialPass(const UMaterialInterface* Interface, TFunctionRef<float(FName, float)> ScalarValue, TFunctionRef<UTexture*(FName)> TextureValue,
		FPostProcessMaterialPass& Pass, FString& Reason)
	{
		const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Interface);
		// Looks one level up only: a dynamic instance whose parent is itself an instance gives
		// null here and is refused below.
		const UMaterial* Material = Cast<UMaterial>(Instance ? Instance->GetParent() : Interface);
		Pass.MaterialName = Material ? Material->GetPathName() : Interface ? Interface->GetPathName() : FString();
		// The one accepted graph has a scene texture read wired straight into the emissive colour;
		// even a multiply in between makes this null.
		UMaterialExpressionSceneTexture* Read = Material ? Cast<UMaterialExpressionSceneTexture>(Material->EmissiveColor.Expression.Get()) : nullptr;
		if (!Read)
		{
			Reason = TEXT("its result is not a scene texture read");
			return false;
		}
		FHLSLMaterialTranslator Translator;
		// Unconnected coordinates would move nothing, so such a material is refused with a reason
		// of its own.
		if (!Read->Coordinates.IsConnected() || !Translator.TranslateInput(Read->Coordinates))
		{
			Reason = Read->Coordinates.IsConnected() ? TEXT("its coordinates do not compile") : TEXT("it reads the frame where it is");
			return false;
		}
		Pass.ComputeShader = Translator.GetComputeShader();
		Pass.Slots.Reset();
		for (const FHLSLMaterialTranslator::FInputSlot& Slot : Translator.GetInputSlots())
		{
			using EKind = FHLSLMaterialTranslator::FInputSlot::EKind;
			// Only scalar slots ask the caller, and the answer goes into R with the rest 0. Other
			// slots keep their default, which for a texture coordinate is replaced at each grid
			// point.
			const float Scalar = Slot.Kind == EKind::Scalar ? ScalarValue(Slot.ParameterName, Slot.DefaultValue.R) : 0.0f;
			Pass.Slots.Add(FPostProcessMaterialPass::FSlot{Slot.Kind == EKind::Scalar ? FLinearColor(Scalar, 0.0f, 0.0f, 0.0f) : Slot.DefaultValue, Slot.Kind == EKind::TextureCoordinate});
		}
		Pass.Textures.Reset();
		for (const FHLSLMaterialTranslator::FTextureSlot& Slot : Translator.GetTextureSlots())
		{
			// The reference points into the array and holds until the next element is added, so it
			// must not outlive this turn of the loop.
			FPostProcessMaterialPass::FTexture& Texture = Pass.Textures[Pass.Textures.AddDefaulted()];
			const UTexture* Set = TextureValue(Slot.ParameterName);
			// The texture set by the caller comes first; one without pixels is warned about and
			// the default is tried. Only when that has none either does the whole pass fail.
			if (Set && SceneRendering::ReadPassTexture(Set, Texture)) continue;
			if (Set) SceneRendering::WarnTextureOnce(*Set, Pass.MaterialName, Slot.ParameterName);
			if (!SceneRendering::ReadPassTexture(Slot.DefaultTexture, Texture))
			{
				Reason = FString::Printf(TEXT("the default texture %s of %s has no pixels"), *Slot.DefaultTexture->GetPathName(), *Slot.ParameterName.ToString());
				return false;
			}
		}
		return true;
	}

	void ApplyPostProcessMaterialPass(const FPostProcessMaterialPass& Pass, FColor* Pixels, int32 Stride, const FIntRect& Picture, FColor Outside)
	{
		std::vector<float> Grid;
		FString Reason;
		// On failure the pixels stay untouched, so the next pass works on the frame as it was.
		if (SceneRendering::ComputeCoordinateGrid(Pass, Grid, Reason)) SceneRendering::Remap(Grid, Pixels, Stride, Picture, Outside);
		else SceneRendering::WarnOnce(Pass.MaterialName, Reason);
	}
}

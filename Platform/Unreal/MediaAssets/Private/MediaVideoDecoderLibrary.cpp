#include "MediaVideoDecoderLibrary.h"

#include "Logging/LogMacros.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogMediaAssets, Log, All);

namespace
{
	using FDecodeFunction = decltype(&UnrealMediaVideoDecoder_DecodeVideoFile);

	// The decoder library lies beside this module's library; loaded once, kept for the process.
	FDecodeFunction LoadDecoder(std::string& Problem)
	{
		Dl_info Info{};
		if (dladdr(reinterpret_cast<void*>(&LoadDecoder), &Info) == 0 || !Info.dli_fname)
		{
			Problem = "the MediaAssets module's own file is unknown to the loader";
			return nullptr;
		}
		const std::filesystem::path Library = std::filesystem::path(Info.dli_fname).parent_path() / UNREAL_MEDIA_VIDEO_DECODER_LIBRARY;
		void* Handle = dlopen(Library.c_str(), RTLD_NOW | RTLD_LOCAL);
		if (!Handle)
		{
			const char* Error = dlerror();
			Problem = Error ? Error : Library.string();
			return nullptr;
		}
		void* Function = dlsym(Handle, "UnrealMediaVideoDecoder_DecodeVideoFile");
		if (!Function)
		{
			Problem = Library.string() + " has no UnrealMediaVideoDecoder_DecodeVideoFile";
			return nullptr;
		}
		return reinterpret_cast<FDecodeFunction>(Function);
	}
}

namespace UE::StandIn
{
	bool DecodeVideoFile(const FString& Path, FDecodedVideo& Video)
	{
		static std::string Problem;
		static const FDecodeFunction Decode = LoadDecoder(Problem);
		if (!Decode)
		{
			Video = FDecodedVideo();
			UE_LOG(LogMediaAssets, Warning, TEXT("Could not open the video %s: the video decoder did not load (%s)"), *Path, UTF8_TO_TCHAR(Problem.c_str()));
			return false;
		}
		return Decode(Path, Video);
	}
}

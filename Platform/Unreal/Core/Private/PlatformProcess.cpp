/*
 * Loads and frees shared libraries under their Windows names, and gives the process id and the
 * program's folder. Each load request and each free of a non-null handle is recorded under
 * RequestsMutex, until the Take functions hand the records out and clear them.
 */
#include "HAL/PlatformProcess.h"

#include "Logging/LogMacros.h"

#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace
{
	std::mutex RequestsMutex;
	TArray<FString> LoadRequests;
	int32 FreeCount = 0;

	// "Folder/X.dll" is "Folder/libX.so".
	std::filesystem::path LinuxLibraryPath(const FString& WindowsPath)
	{
		// Backslashes must go first: on Linux they are ordinary characters, so "lib" would land
		// before the folder.
		std::filesystem::path Path(TCHAR_TO_UTF8(*WindowsPath.Replace(TEXT("\\"), TEXT("/"))));
		if (Path.extension() == ".dll" || Path.extension() == ".DLL")
		{
			Path.replace_filename("lib" + Path.stem().string() + ".so");
		}
		return Path;
	}
}

void* FPlatformProcess::GetDllHandle(const TCHAR* Filename)
{
	{
		// Recorded before the load, so failed loads are listed too, with the name as the caller
		// gave it. The lock ends before dlopen runs the library's initialisers.
		std::lock_guard Lock(RequestsMutex);
		LoadRequests.Add(FString(Filename));
	}
	const std::filesystem::path Path = LinuxLibraryPath(FString(Filename));
	void* Handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (!Handle)
	{
		UE_LOG(LogTemp, Warning, TEXT("Failed to load library %s: %s"), Filename, UTF8_TO_TCHAR(dlerror()));
	}
	return Handle;
}

void FPlatformProcess::FreeDllHandle(void* DllHandle)
{
	if (!DllHandle) return;
	dlclose(DllHandle);
	std::lock_guard Lock(RequestsMutex);
	++FreeCount;
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return static_cast<uint32>(::getpid());
}

const TCHAR* FPlatformProcess::BaseDir()
{
	// Worked out once; the returned pointer stays valid because the string is static.
	static const FString Folder = [] {
		std::error_code Error;
		const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
		FString Result(UTF8_TO_TCHAR(Error ? std::filesystem::current_path().c_str() : Program.parent_path().c_str()));
		return Result.EndsWith(TEXT("/")) ? Result : Result + TEXT("/");
	}();
	return *Folder;
}

TArray<FString> UE::StandIn::TakeDllLoadRequests()
{
	std::lock_guard Lock(RequestsMutex);
	TArray<FString> Result = std::move(LoadRequests);
	LoadRequests.Reset();
	return Result;
}

int32 UE::StandIn::TakeDllFreeCount()
{
	std::lock_guard Lock(RequestsMutex);
	return std::exchange(FreeCount, 0);
}

#include "Misc/FileHelper.h"

#include "Containers/StringConv.h"

#include <algorithm>
#include <fstream>

namespace
{
	// A file is written in runs of this much at most: a larger write lets the kernel fill the page
	// cache with large folios, whose fresh pages a virtual machine's kernel may be many times slower
	// to hand out (a run of 1 MiB already was, now and then).
	constexpr int64 SaveRunBytes = 64 * 1024;
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32)
{
	Result.Empty();
	std::ifstream File(TCHAR_TO_UTF8(Filename), std::ios::binary | std::ios::ate);
	if (!File) return false;
	const std::streamoff Size = File.tellg();
	if (Size < 0 || Size > INT32_MAX) return false;
	Result.SetNumUninitialized(static_cast<int32>(Size));
	File.seekg(0);
	if (Size > 0 && !File.read(reinterpret_cast<char*>(Result.GetData()), Size))
	{
		Result.Empty();
		return false;
	}
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, uint32 Flags)
{
	Result.Empty();
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename, Flags)) return false;
	Bytes.Add(0);
	Result = UTF8_TO_TCHAR(reinterpret_cast<const UTF8CHAR*>(Bytes.GetData()));
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename)
{
	std::ofstream File(TCHAR_TO_UTF8(Filename), std::ios::binary | std::ios::trunc);
	if (!File) return false;
	const char* const Bytes = reinterpret_cast<const char*>(Array.GetData());
	for (int64 Written = 0; Written < Array.Num() && File; Written += SaveRunBytes)
		File.write(Bytes + Written, std::min<int64>(SaveRunBytes, Array.Num() - Written));
	return static_cast<bool>(File.flush());
}

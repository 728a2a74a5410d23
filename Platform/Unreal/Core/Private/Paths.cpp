#include "Misc/Paths.h"

#include "Containers/StringConv.h"

#include <cstdlib>
#include <filesystem>

FString FPaths::ProjectDir()
{
	const char* Given = std::getenv("UE_PROJECT_DIR");
	FString Dir = UTF8_TO_TCHAR(reinterpret_cast<const UTF8CHAR*>(Given && *Given ? Given : std::filesystem::current_path().c_str()));
	return Dir.EndsWith(TEXT("/")) ? Dir : Dir + TEXT("/");
}

FString FPaths::Combine(const FString& A, const FString& B)
{
	if (A.IsEmpty()) return B;
	if (B.IsEmpty()) return A;
	const bool bSeparatorA = A.EndsWith(TEXT("/"));
	const bool bSeparatorB = B.StartsWith(TEXT("/"));
	if (bSeparatorA && bSeparatorB) return A + B.RightChop(1);
	return bSeparatorA || bSeparatorB ? A + B : A + TEXT("/") + B;
}

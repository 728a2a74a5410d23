// How GoogleTest prints the engine's text types in failure messages.
#pragma once

#include "CoreMinimal.h"

#include <ostream>

inline void PrintTo(const FString& Text, std::ostream* Stream) { *Stream << '"' << TCHAR_TO_UTF8(*Text) << '"'; }
inline void PrintTo(const FName& Name, std::ostream* Stream) { *Stream << "FName(" << TCHAR_TO_UTF8(*Name.ToString()) << ')'; }
inline void PrintTo(const FText& Text, std::ostream* Stream) { *Stream << "FText(" << TCHAR_TO_UTF8(*Text.ToString()) << ')'; }

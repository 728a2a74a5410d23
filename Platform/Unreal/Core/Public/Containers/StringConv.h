// Conversions between TCHAR and 8-bit text. TCHAR_TO_ANSI narrows each UTF-16 code unit, writing
// '?' for every unit above 127; ANSI_TO_TCHAR widens each byte; the UTF-8 pair is exact. Each
// macro yields a buffer that lives to the end of the full expression.
#pragma once

#include "CoreTypes.h"

#include <string>

class CORE_API FTCHARToANSI
{
public:
	explicit FTCHARToANSI(const TCHAR* Source);
	const ANSICHAR* Get() const { return Buffer.c_str(); }
	int32 Length() const { return static_cast<int32>(Buffer.size()); }

private:
	std::string Buffer;
};

class CORE_API FANSIToTCHAR
{
public:
	explicit FANSIToTCHAR(const ANSICHAR* Source);
	const TCHAR* Get() const { return Buffer.c_str(); }
	int32 Length() const { return static_cast<int32>(Buffer.size()); }

private:
	std::u16string Buffer;
};

class CORE_API FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Source);
	const UTF8CHAR* Get() const { return Buffer.c_str(); }
	int32 Length() const { return static_cast<int32>(Buffer.size()); }

private:
	std::string Buffer;
};

class CORE_API FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const UTF8CHAR* Source);
	const TCHAR* Get() const { return Buffer.c_str(); }
	int32 Length() const { return static_cast<int32>(Buffer.size()); }

private:
	std::u16string Buffer;
};

#define TCHAR_TO_ANSI(Text) (ANSICHAR*)FTCHARToANSI(static_cast<const TCHAR*>(Text)).Get()
#define ANSI_TO_TCHAR(Text) (TCHAR*)FANSIToTCHAR(static_cast<const ANSICHAR*>(Text)).Get()
#define TCHAR_TO_UTF8(Text) (ANSICHAR*)FTCHARToUTF8(static_cast<const TCHAR*>(Text)).Get()
#define UTF8_TO_TCHAR(Text) (TCHAR*)FUTF8ToTCHAR(static_cast<const UTF8CHAR*>(Text)).Get()

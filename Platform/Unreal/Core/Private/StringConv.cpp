/*
 * Converts zero-terminated strings between UTF-16 and ANSI or UTF-8, filling Buffer in the
 * constructor. A null source gives an empty buffer, and input that cannot be decoded becomes a
 * replacement character instead of an error.
 */
#include "Containers/StringConv.h"

FTCHARToANSI::FTCHARToANSI(const TCHAR* Source)
{
	for (const TCHAR* Cursor = Source; Cursor && *Cursor; ++Cursor)
	{
		// Works per UTF-16 unit, so a surrogate pair becomes two question marks.
		Buffer += *Cursor > 127 ? '?' : static_cast<ANSICHAR>(*Cursor);
	}
}

FANSIToTCHAR::FANSIToTCHAR(const ANSICHAR* Source)
{
	for (const ANSICHAR* Cursor = Source; Cursor && *Cursor; ++Cursor)
	{
		// Going through unsigned char keeps bytes above 127 from being sign-extended: 0xE9 becomes
		// 0x00E9, not 0xFFE9.
		Buffer += static_cast<TCHAR>(static_cast<unsigned char>(*Cursor));
	}
}

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source)
{
	for (const TCHAR* Cursor = Source; Cursor && *Cursor; ++Cursor)
	{
		uint32 CodePoint = *Cursor;
		// Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written
		// below as F0 9F 98 80. Reading Cursor[1] is within the string, since at worst it is the
		// terminator.
		if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && Cursor[1] >= 0xDC00 && Cursor[1] <= 0xDFFF)
		{
			CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Cursor[1] - 0xDC00);
			++Cursor;
		}
		else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
		{
			// A surrogate without its partner has no UTF-8 form.
			CodePoint = 0xFFFD;
		}
		if (CodePoint < 0x80)
		{
			Buffer += char(CodePoint);
		}
		else if (CodePoint < 0x800)
		{
			Buffer += char(0xC0 | (CodePoint >> 6));
			Buffer += char(0x80 | (CodePoint & 0x3F));
		}
		else if (CodePoint < 0x10000)
		{
			Buffer += char(0xE0 | (CodePoint >> 12));
			Buffer += char(0x80 | ((CodePoint >> 6) & 0x3F));
			Buffer += char(0x80 | (CodePoint & 0x3F));
		}
		else
		{
			Buffer += char(0xF0 | (CodePoint >> 18));
			Buffer += char(0x80 | ((CodePoint >> 12) & 0x3F));
			Buffer += char(0x80 | ((CodePoint >> 6) & 0x3F));
			Buffer += char(0x80 | (CodePoint & 0x3F));
		}
	}
}

FUTF8ToTCHAR::FUTF8ToTCHAR(const UTF8CHAR* Source)
{
	const auto* Cursor = reinterpret_cast<const unsigned char*>(Source);
	while (Cursor && *Cursor)
	{
		uint32 CodePoint;
		int Continuation;
		if (*Cursor < 0x80) { CodePoint = *Cursor; Continuation = 0; }
		else if ((*Cursor & 0xE0) == 0xC0) { CodePoint = *Cursor & 0x1F; Continuation = 1; }
		else if ((*Cursor & 0xF0) == 0xE0) { CodePoint = *Cursor & 0x0F; Continuation = 2; }
		else if ((*Cursor & 0xF8) == 0xF0) { CodePoint = *Cursor & 0x07; Continuation = 3; }
		else { Buffer += u'\xFFFD'; ++Cursor; continue; }
		++Cursor;
		bool bValid = true;
		for (int Index = 0; Index < Continuation; ++Index)
		{
			// The offending byte is not consumed, so E2 82 41 gives one replacement character and
			// then "A". The terminator fails this test too, which keeps a cut sequence from
			// running past the end.
			if ((*Cursor & 0xC0) != 0x80) { bValid = false; break; }
			CodePoint = (CodePoint << 6) | (*Cursor++ & 0x3F);
		}
		if (!bValid || CodePoint > 0x10FFFF)
		{
			Buffer += u'\xFFFD';
		}
		else if (CodePoint >= 0x10000)
		{
			CodePoint -= 0x10000;
			Buffer += TCHAR(0xD800 + (CodePoint >> 10));
			Buffer += TCHAR(0xDC00 + (CodePoint & 0x3FF));
		}
		else
		{
			Buffer += TCHAR(CodePoint);
		}
	}
}

/*
 * Writes and parses the quoted strings and bare tokens of property text. The readers take a
 * position in the text and return the position after what they consumed, so calls can be chained;
 * a null return means a malformed quoted string.
 */
#include "PropertyText.h"

namespace UE::PropertyText
{
	const TCHAR* SkipSpaces(const TCHAR* Buffer)
	{
		while (*Buffer == u' ' || *Buffer == u'\t' || *Buffer == u'\r' || *Buffer == u'\n') ++Buffer;
		return Buffer;
	}

	void AppendQuoted(FString& Out, const FString& Text)
	{
		Out += u'"';
		for (const TCHAR Character : Text.ToStdString())
		{
			switch (Character)
			{
			case u'"': Out += TEXT("\\\""); break;
			case u'\\': Out += TEXT("\\\\"); break;
			case u'\n': Out += TEXT("\\n"); break;
			case u'\r': Out += TEXT("\\r"); break;
			case u'\t': Out += TEXT("\\t"); break;
			default: Out += Character; break;
			}
		}
		Out += u'"';
	}

	const TCHAR* ReadQuoted(const TCHAR* Buffer, FString& Out)
	{
		if (*Buffer != u'"') return nullptr;
		std::u16string Text;
		for (++Buffer; *Buffer && *Buffer != u'"'; ++Buffer)
		{
			if (*Buffer == u'\\')
			{
				++Buffer;
				switch (*Buffer)
				{
				case u'n': Text += u'\n'; break;
				case u'r': Text += u'\r'; break;
				case u't': Text += u'\t'; break;
				case 0: return nullptr;
				default: Text += *Buffer; break;
				}
			}
			else
			{
				Text += *Buffer;
			}
		}
		if (*Buffer != u'"') return nullptr;
		// Assigned only on success, so Out keeps its old value when null is returned.
		Out = FString(std::move(Text));
		return Buffer + 1;
	}

	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bDelimited)
	{
		Buffer = SkipSpaces(Buffer);
		const TCHAR* Start = Buffer;
		int32 Depth = 0;
		bool bQuoted = false;
		for (; *Buffer; ++Buffer)
		{
			if (bQuoted)
			{
				// Skips the escaped character so that \" does not close the quotes.
				if (*Buffer == u'\\' && Buffer[1]) ++Buffer;
				else if (*Buffer == u'"') bQuoted = false;
				continue;
			}
			if (*Buffer == u'"') bQuoted = true;
			else if (*Buffer == u'(') ++Depth;
			else if (*Buffer == u')' && Depth > 0) --Depth;
			else if (bDelimited && Depth == 0 && (*Buffer == u',' || *Buffer == u')')) break;
		}
		// Delimited "(X=1,Y=2),Z" gives "(X=1,Y=2)", and the returned pointer is at the second
		// comma, not past it. Quotes inside a token are kept as written.
		Out = FString(int32(Buffer - Start), Start).TrimEnd();
		return Buffer;
	}

	const TCHAR* ReadString(const TCHAR* Buffer, FString& Out, bool bDelimited)
	{
		Buffer = SkipSpaces(Buffer);
		if (*Buffer == u'"') return ReadQuoted(Buffer, Out);
		return ReadToken(Buffer, Out, bDelimited);
	}
}

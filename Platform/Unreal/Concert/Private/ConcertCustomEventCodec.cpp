/*
 * Turns a reflected struct into bytes and back by walking its properties, so an event type needs
 * no code of its own. Encoding writes the struct's path, then recurses between EncodeStructBody,
 * which tags properties with name and type, and EncodeValue, which writes one value. Decoding
 * mirrors that recursion and checks the tags against the local struct as it goes. The two sides
 * share no table, so a property kind added to one must be added to the other with the same bytes.
 */
#include "ConcertCustomEventCodec.h"

#include "ConcertWire.h"
#include "Containers/StringConv.h"
#include "UObject/UnrealType.h"

#include <cstring>
#include <string>

namespace UE::StandIn::Concert
{
	namespace
	{
		// Nested structs and arrays deeper than this are refused, so a hostile payload cannot
		// exhaust the stack.
		constexpr int32 MaxCodecDepth = 16;

		std::string CodecUtf8(const FString& Text)
		{
			return std::string(TCHAR_TO_UTF8(*Text));
		}

		FString CodecText(const std::string& Text)
		{
			return FString(UTF8_TO_TCHAR(Text.c_str()));
		}

		// Tells whether the elements are bare bytes that can move as one block. Bytes that carry
		// an enum take the element loop instead, which also writes one byte for each, so both
		// routes give the same wire form.
		bool IsPlainByteArray(const FArrayProperty& Array)
		{
			const FByteProperty* Inner = CastField<FByteProperty>(Array.Inner);
			return Inner && !Inner->Enum;
		}

		bool EncodeStructBody(ConcertWire::FWriter& Writer, const UStruct& Struct, const void* Container, FString& Error, int32 Depth);

		bool EncodeValue(ConcertWire::FWriter& Writer, const FProperty& Property, const void* Value, FString& Error, int32 Depth)
		{
			// Depth grows at a nested struct or an array element, not from one property to the
			// next. The event's own properties are at 0, so a value at 16 still goes out and one
			// at 17 is refused.
			if (Depth > MaxCodecDepth)
			{
				Error = TEXT("nested too deeply");
				return false;
			}
			if (CastField<FBoolProperty>(&Property))
			{
				Writer.U8(*static_cast<const bool*>(Value) ? 1 : 0);
				return true;
			}
			if (const FEnumProperty* Enum = CastField<FEnumProperty>(&Property))
			{
				// The value is widened to 64 bits, then as many of its first bytes go out as the
				// property occupies; on a little-endian machine those are the low ones.
				const int64 Number = Enum->GetValue(Value);
				Writer.Raw(&Number, static_cast<std::size_t>(Property.GetElementSize()));
				return true;
			}
			if (CastField<FByteProperty>(&Property) || CastField<FIntProperty>(&Property) || CastField<FUInt32Property>(&Property) ||
				CastField<FInt64Property>(&Property) || CastField<FUInt64Property>(&Property) || CastField<FFloatProperty>(&Property) ||
				CastField<FDoubleProperty>(&Property))
			{
				Writer.Raw(Value, static_cast<std::size_t>(Property.GetElementSize()));
				return true;
			}
			if (CastField<FStrProperty>(&Property))
			{
				Writer.String(CodecUtf8(*static_cast<const FString*>(Value)));
				return true;
			}
			if (CastField<FNameProperty>(&Property))
			{
				Writer.String(CodecUtf8(static_cast<const FName*>(Value)->ToString()));
				return true;
			}
			if (const FStructProperty* Struct = CastField<FStructProperty>(&Property)) return EncodeStructBody(Writer, *Struct->Struct, Value, Error, Depth + 1);
			if (const FArrayProperty* Array = CastField<FArrayProperty>(&Property))
			{
				if (IsPlainByteArray(*Array))
				{
					const TArray<uint8>& Bytes = *static_cast<const TArray<uint8>*>(Value);
					// The bytes 7, 8, 9 go out as 3, 0, 0, 0, 7, 8, 9.
					Writer.U32(static_cast<uint32>(Bytes.Num()));
					Writer.Borrowed(Bytes.GetData(), static_cast<std::size_t>(Bytes.Num()));
					return true;
				}
				// GetElement wants a mutable pointer, though encoding just reads through it.
				void* Mutable = const_cast<void*>(Value);
				const int32 Count = Array->GetOps().Num(Value);
				Writer.U32(static_cast<uint32>(Count));
				for (int32 Index = 0; Index < Count; ++Index)
					if (!EncodeValue(Writer, *Array->Inner, Array->GetOps().GetElement(Mutable, Index), Error, Depth + 1)) return false;
				return true;
			}
			Error = FString(TEXT("the property type ")) + Property.GetCPPType() + TEXT(" has no wire form");
			return false;
		}

		bool EncodeStructBody(ConcertWire::FWriter& Writer, const UStruct& Struct, const void* Container, FString& Error, int32 Depth)
		{
			uint32 Count = 0;
			for (TFieldIterator<FProperty> It(&Struct); It; ++It) ++Count;
			Writer.U32(Count);
			for (TFieldIterator<FProperty> It(&Struct); It; ++It)
			{
				Writer.String(CodecUtf8(It->GetName()));
				Writer.String(CodecUtf8(It->GetCPPType()));
				if (!EncodeValue(Writer, **It, It->ContainerPtrToValuePtr<void>(Container), Error, Depth)) return false;
			}
			return true;
		}

		// The decoders read a whole payload (FReader) or one as it comes (FStreamReader) alike.
		template <typename ReaderType>
		bool DecodeStructBody(ReaderType& Reader, const UStruct& Struct, void* Container, FString& Error, int32 Depth);

		// The bytes taken for a property kind must match what EncodeValue writes for it. False
		// with Error left empty means the bytes ran out or made no sense; DecodeStructBody then
		// words the reason.
		template <typename ReaderType>
		bool DecodeValue(ReaderType& Reader, const FProperty& Property, void* Value, FString& Error, int32 Depth)
		{
			if (Depth > MaxCodecDepth)
			{
				Error = TEXT("nested too deeply");
				return false;
			}
			if (CastField<FBoolProperty>(&Property))
			{
				uint8 Byte = 0;
				if (!Reader.U8(Byte) || Byte > 1) return false;
				*static_cast<bool*>(Value) = Byte == 1;
				return true;
			}
			if (const FEnumProperty* Enum = CastField<FEnumProperty>(&Property))
			{
				// Starts at zero because a narrow enum fills just the first bytes, and SetValue
				// reads the whole number.
				int64 Number = 0;
				if (!Reader.Raw(&Number, static_cast<std::size_t>(Property.GetElementSize()))) return false;
				Enum->SetValue(Value, Number);
				return true;
			}
			if (CastField<FByteProperty>(&Property) || CastField<FIntProperty>(&Property) || CastField<FUInt32Property>(&Property) ||
				CastField<FInt64Property>(&Property) || CastField<FUInt64Property>(&Property) || CastField<FFloatProperty>(&Property) ||
				CastField<FDoubleProperty>(&Property))
				return Reader.Raw(Value, static_cast<std::size_t>(Property.GetElementSize()));
			if (CastField<FStrProperty>(&Property))
			{
				std::string Text;
				if (!Reader.String(Text)) return false;
				*static_cast<FString*>(Value) = CodecText(Text);
				return true;
			}
			if (CastField<FNameProperty>(&Property))
			{
				std::string Text;
				if (!Reader.String(Text)) return false;
				*static_cast<FName*>(Value) = FName(*CodecText(Text));
				return true;
			}
			if (const FStructProperty* Struct = CastField<FStructProperty>(&Property)) return DecodeStructBody(Reader, *Struct->Struct, Value, Error, Depth + 1);
			if (const FArrayProperty* Array = CastField<FArrayProperty>(&Property))
			{
				uint32 Count = 0;
				// Every element takes at least one byte, so the count is bounded by what is left.
				if (!Reader.U32(Count) || Count > Reader.Remaining()) return false;
				// Emptied first, so that elements the struct's defaults put there do not stay in
				// front of the payload's.
				Array->GetOps().Empty(Value);
				if (IsPlainByteArray(*Array))
				{
					TArray<uint8>& Bytes = *static_cast<TArray<uint8>*>(Value);
					Bytes.SetNumUninitialized(static_cast<int32>(Count));
					return Reader.Raw(Bytes.GetData(), Count);
				}
				for (uint32 Index = 0; Index < Count; ++Index)
					if (!DecodeValue(Reader, *Array->Inner, Array->GetOps().AddDefault(Value), Error, Depth + 1)) return false;
				return true;
			}
			Error = FString(TEXT("the property type ")) + Property.GetCPPType() + TEXT(" has no wire form");
			return false;
		}

		template <typename ReaderType>
		bool DecodeStructBody(ReaderType& Reader, const UStruct& Struct, void* Container, FString& Error, int32 Depth)
		{
			uint32 Count = 0;
			if (!Reader.U32(Count)) return false;
			uint32 Expected = 0;
			for (TFieldIterator<FProperty> It(&Struct); It; ++It) ++Expected;
			if (Count != Expected)
			{
				Error = FString::Printf(TEXT("%s has %u properties, the payload %u"), *Struct.GetName(), Expected, Count);
				return false;
			}
			for (TFieldIterator<FProperty> It(&Struct); It; ++It)
			{
				std::string Name;
				std::string Type;
				if (!Reader.String(Name) || !Reader.String(Type)) return false;
				// The tag is checked before the value is read, since the declared property decides
				// how many bytes to take: a double read as a float would leave four bytes behind
				// and shift what follows.
				if (CodecText(Name) != It->GetName() || !CodecText(Type).Equals(It->GetCPPType(), ESearchCase::CaseSensitive))
				{
					Error = FString::Printf(TEXT("expected %s %s, the payload has %s %s"), *It->GetCPPType(), *It->GetName(), *CodecText(Type), *CodecText(Name));
					return false;
				}
				if (!DecodeValue(Reader, **It, It->ContainerPtrToValuePtr<void>(Container), Error, Depth))
				{
					// The innermost property fills in the reason first; the structs around it find
					// it set and leave it, so the message names the field that failed.
					if (Error.IsEmpty()) Error = FString(TEXT("the value of ")) + It->GetName() + TEXT(" is cut short or malformed");
					return false;
				}
			}
			return true;
		}
	}

	bool EncodeCustomEvent(const UScriptStruct& EventType, const void* Event, std::vector<uint8_t>& OutPayload, FString& OutError)
	{
		ConcertWire::FWriter Writer;
		if (!EncodeCustomEventInto(EventType, Event, Writer, OutError)) return false;
		// Data() holds the writer's own bytes without borrowed runs, so this writer must be one
		// that copies. OutPayload is left as it was when encoding fails.
		OutPayload = std::move(Writer.Data());
		return true;
	}

	// The path goes first because DecodeEvent must find the type before it can read a property. On
	// failure the writer keeps what was already written, so the caller must not send it.
	bool EncodeCustomEventInto(const UScriptStruct& EventType, const void* Event, ConcertWire::FWriter& Writer, FString& OutError)
	{
		Writer.String(CodecUtf8(EventType.GetPathName()));
		return EncodeStructBody(Writer, EventType, Event, OutError, 0);
	}

	namespace
	{
		// Makes a default struct of the type the path names and fills it in place. It is handed
		// out only when the whole payload fitted, so a half-filled event never reaches the caller.
		// The general reason is used only while OutError is empty, so callers should pass it in
		// empty.
		template <typename ReaderType>
		TUniquePtr<FStructOnScope> DecodeEvent(ReaderType& Reader, UField* (*FindField)(const FString&), FString& OutError)
		{
			std::string Path;
			if (!Reader.String(Path))
			{
				OutError = TEXT("the payload has no struct path");
				return nullptr;
			}
			// The cast also gives null for a reflected field of another kind, such as a class, so
			// that ends as an unknown struct too.
			const UScriptStruct* EventType = dynamic_cast<const UScriptStruct*>(FindField(CodecText(Path)));
			if (!EventType)
			{
				OutError = FString(TEXT("unknown struct ")) + CodecText(Path);
				return nullptr;
			}
			TUniquePtr<FStructOnScope> Event = MakeUnique<FStructOnScope>(EventType);
			// AtEnd refuses a payload that decodes but has bytes left over.
			if (!DecodeStructBody(Reader, *EventType, Event->GetStructMemory(), OutError, 0) || !Reader.AtEnd())
			{
				if (OutError.IsEmpty()) OutError = FString(TEXT("the payload is not a ")) + EventType->GetName() + TEXT(" event");
				return nullptr;
			}
			return Event;
		}
	}

	TUniquePtr<FStructOnScope> DecodeCustomEvent(const uint8_t* Payload, std::size_t Size, FString& OutError)
	{
		ConcertWire::FReader Reader(Payload, Size);
		return DecodeEvent(Reader, &FindReflectedField, OutError);
	}

	TUniquePtr<FStructOnScope> DecodeCustomEvent(ConcertWire::FStreamReader& Reader, FString& OutError)
	{
		return DecodeEvent(Reader, &UE::StandIn::FindRegisteredReflectedField, OutError);
	}
}

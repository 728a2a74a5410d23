#include "JsonObjectWrapper.h"

#include <nlohmann/json.hpp>

namespace
{
	// Deeper documents are refused rather than read with unbounded recursion.
	constexpr int32 MaxDepth = 256;

	TSharedPtr<FJsonValue> ToValue(const nlohmann::json& Json, int32 Depth);

	TSharedPtr<FJsonObject> ToObject(const nlohmann::json& Json, int32 Depth)
	{
		TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
		for (auto Field = Json.begin(); Field != Json.end(); ++Field)
		{
			TSharedPtr<FJsonValue> Value = ToValue(Field.value(), Depth + 1);
			if (!Value) return nullptr;
			Object->SetField(UTF8_TO_TCHAR(Field.key().c_str()), Value);
		}
		return Object;
	}

	TSharedPtr<FJsonValue> ToValue(const nlohmann::json& Json, int32 Depth)
	{
		if (Depth > MaxDepth) return nullptr;
		switch (Json.type())
		{
		case nlohmann::json::value_t::null: return MakeShared<FJsonValueNull>();
		case nlohmann::json::value_t::boolean: return MakeShared<FJsonValueBoolean>(Json.get<bool>());
		case nlohmann::json::value_t::number_integer:
		case nlohmann::json::value_t::number_unsigned:
		case nlohmann::json::value_t::number_float: return MakeShared<FJsonValueNumber>(Json.get<double>());
		case nlohmann::json::value_t::string: return MakeShared<FJsonValueString>(FString(UTF8_TO_TCHAR(Json.get_ref<const std::string&>().c_str())));
		case nlohmann::json::value_t::array:
		{
			TArray<TSharedPtr<FJsonValue>> Items;
			for (const nlohmann::json& Item : Json)
			{
				TSharedPtr<FJsonValue> Value = ToValue(Item, Depth + 1);
				if (!Value) return nullptr;
				Items.Add(Value);
			}
			return MakeShared<FJsonValueArray>(Items);
		}
		case nlohmann::json::value_t::object:
		{
			TSharedPtr<FJsonObject> Object = ToObject(Json, Depth);
			if (!Object) return nullptr;
			return MakeShared<FJsonValueObject>(Object);
		}
		default: return nullptr;
		}
	}
}

bool FJsonObjectWrapper::JsonObjectFromString(const FString& InString)
{
	JsonObject.Reset();
	const nlohmann::json Json = nlohmann::json::parse(std::string(TCHAR_TO_UTF8(*InString)), nullptr, /*allow_exceptions*/ false);
	if (!Json.is_object()) return false;
	JsonObject = ToObject(Json, 0);
	if (JsonObject) JsonString = InString;
	return JsonObject.IsValid();
}

// Log categories and UE_LOG. A line below the category's verbosity is dropped; Fatal aborts.
#pragma once

#include "Misc/OutputDevice.h"

class CORE_API FLogCategoryBase
{
public:
	FLogCategoryBase(const TCHAR* Name, ELogVerbosity::Type DefaultVerbosity);
	const FName& GetCategoryName() const { return CategoryName; }
	ELogVerbosity::Type GetVerbosity() const { return Verbosity; }
	void SetVerbosity(ELogVerbosity::Type Value) { Verbosity = Value; }
	bool IsSuppressed(ELogVerbosity::Type Value) const { return Value > Verbosity; }

private:
	FName CategoryName;
	ELogVerbosity::Type Verbosity;
};

template <ELogVerbosity::Type DefaultVerbosity, ELogVerbosity::Type CompileTimeVerbosity>
class FLogCategory : public FLogCategoryBase
{
public:
	explicit FLogCategory(const TCHAR* Name) : FLogCategoryBase(Name, DefaultVerbosity) {}
};

struct CORE_API FMsg
{
	static void Logf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...);
};

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;

#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity)) \
		{ \
			FMsg::Logf(CategoryName.GetCategoryName(), ELogVerbosity::Verbosity, Format, ##__VA_ARGS__); \
		} \
	} while (false)

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);

#include "CineCameraSettings.h"
#include "EnginePrinters.h"
#include "UObject/GeneratedCppIncludes.h"

#include <gtest/gtest.h>

namespace
{
	TEST(CoreStructs, AreReflectedWithTheirFields)
	{
		UScriptStruct* Vector = TBaseStructure<FVector>::Get();
		EXPECT_EQ(Vector->GetPathName(), FString(TEXT("/Script/CoreUObject.Vector")));
		FString Fields;
		for (TFieldIterator<FProperty> It(Vector); It; ++It) Fields += It->GetName() + TEXT(":") + It->GetCPPType() + TEXT(" ");
		EXPECT_EQ(Fields, FString(TEXT("X:double Y:double Z:double ")));
		FString Text;
		const FVector Value(1.0, -2.5, 1.0e-7);
		Vector->ExportText(Text, &Value, nullptr, nullptr, PPF_None, nullptr);
		EXPECT_EQ(Text, FString(TEXT("(X=1.0,Y=-2.5,Z=1e-07)")));
		FVector Read;
		ASSERT_NE(Vector->ImportText(*Text, &Read, nullptr, PPF_None, nullptr, TEXT("Vector")), nullptr);
		EXPECT_EQ(Read, Value);
		EXPECT_EQ(TBaseStructure<FTimecode>::Get()->FindPropertyByName(TEXT("bDropFrameFormat"))->GetCPPType(), FString(TEXT("bool")));
		EXPECT_EQ(TBaseStructure<FFrameRate>::Get()->GetStructureSize(), int32(sizeof(FFrameRate)));
	}

	TEST(CoreStructs, ReadFieldsInAnyOrderAndRefuseUnknownOnes)
	{
		UScriptStruct* Rate = TBaseStructure<FFrameRate>::Get();
		FFrameRate Value(1, 1);
		ASSERT_NE(Rate->ImportText(TEXT("( Denominator = 1001 , Numerator=30000 )"), &Value, nullptr, PPF_None, nullptr, TEXT("FrameRate")), nullptr);
		EXPECT_EQ(Value.Numerator, 30000);
		EXPECT_EQ(Value.Denominator, 1001);
		EXPECT_EQ(Rate->ImportText(TEXT("(Numerator=1,Speed=2)"), &Value, nullptr, PPF_None, nullptr, TEXT("FrameRate")), nullptr);
		EXPECT_EQ(Rate->ImportText(TEXT("(Numerator=x)"), &Value, nullptr, PPF_None, nullptr, TEXT("FrameRate")), nullptr);
	}

	TEST(CineCamera, FilmbackDefaultsToTheEngineAspect)
	{
		const FCameraFilmbackSettings Filmback;
		EXPECT_FLOAT_EQ(Filmback.SensorAspectRatio, 1.33f);
		FProperty* Aspect = FCameraFilmbackSettings::StaticStruct()->FindPropertyByName(TEXT("SensorAspectRatio"));
		ASSERT_NE(Aspect, nullptr);
		EXPECT_TRUE(Aspect->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_BlueprintReadOnly | CPF_Interp));
		EXPECT_EQ(Aspect->GetToolTipText().ToString(), FString(TEXT("Read-only. Computed from Sensor dimensions.")));
	}
}

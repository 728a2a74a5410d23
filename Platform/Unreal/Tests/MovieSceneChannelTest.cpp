/*
 * Exercises the linear double and float channels and the stepped bool channel directly, with no
 * sequence or player around them. Two of the tests add their keys out of time order and read them
 * back through GetTimes and Evaluate, which pins both the sorting and the values between, before
 * and after the keys. The last test also sends a section's keys through reflected property text
 * into a second section and compares the two.
 */
#include "Channels/MovieSceneBoolChannel.h"
#include "Channels/MovieSceneDoubleChannel.h"
#include "Channels/MovieSceneFloatChannel.h"
#include "MovieSceneSection.h"
#include "Sections/MovieSceneSpawnSection.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Evaluate returns false while there is neither key nor default, and a default alone is enough
	// for a value. Once keyed, the channel interpolates between neighbours and holds the end keys'
	// values outward.
	TEST(MovieSceneChannel, LinearKeysEvaluateBetweenAndHoldOutside)
	{
		FMovieSceneDoubleChannel Channel;
		double Value = -1.0;
		EXPECT_FALSE(Channel.Evaluate(FFrameTime(0), Value)) << "no keys, no default";
		Channel.SetDefault(7.0);
		ASSERT_TRUE(Channel.Evaluate(FFrameTime(5), Value));
		EXPECT_EQ(Value, 7.0);
		Channel.AddLinearKey(FFrameNumber(12000), 185.0);
		Channel.AddLinearKey(FFrameNumber(0), 170.0);
		Channel.AddLinearKey(FFrameNumber(24000), 200.0);
		EXPECT_EQ(Channel.GetTimes(), (TArray<FFrameNumber>{FFrameNumber(0), FFrameNumber(12000), FFrameNumber(24000)}));
		struct FCase
		{
			FFrameTime Time;
			double Value;
		};
		// At 6000, halfway from 170 to 185, the value is 177.5. At 18000.5 it is 185 + 15 * 6000.5
		// / 12000 = 192.500625, so the subframe counts too.
		const FCase Cases[] = {{FFrameTime(-100), 170.0}, {FFrameTime(0), 170.0}, {FFrameTime(6000), 177.5}, {FFrameTime(FFrameNumber(18000), 0.5f), 192.500625}, {FFrameTime(24000), 200.0}, {FFrameTime(99999), 200.0}};
		for (const FCase& Case : Cases)
		{
			ASSERT_TRUE(Channel.Evaluate(Case.Time, Value));
			EXPECT_NEAR(Value, Case.Value, 1e-6) << Case.Time.AsDecimal();
		}
		// A key at a time that has one replaces it.
		Channel.AddLinearKey(FFrameNumber(12000), 180.0);
		EXPECT_EQ(Channel.GetNumKeys(), 3);
	}

	TEST(MovieSceneChannel, OptimizeDropsKeysTheLineReproducesWithinToleranceAndRange)
	{
		FMovieSceneFloatChannel Channel;
		const float Values[] = {0.0f, 1.0f, 2.0f, 3.0005f, 10.0f, 11.0f, 12.0f};
		for (int32 Index = 0; Index < 7; ++Index) Channel.AddLinearKey(FFrameNumber(Index * 100), Values[Index]);
		// Copied before Optimize runs, so the ranged pass further down starts from the same seven
		// keys.
		FMovieSceneFloatChannel Ranged = Channel;
		FKeyDataOptimizationParams Params;
		Params.Tolerance = 0.001;
		// The line from 0 to 3.0005 gives 1.000167 at frame 100 and 2.000333 at 200, both within
		// 0.001 of the keys there.
		Channel.Optimize(Params);
		// The end keys stay; 1, 2 (within the tolerance of the line from 0 to 3.0005) and 11 go;
		// 3.0005 and 10 are far from the lines without them.
		EXPECT_EQ(Channel.GetTimes(), (TArray<FFrameNumber>{FFrameNumber(0), FFrameNumber(300), FFrameNumber(400), FFrameNumber(600)}));
		for (int32 Index = 0; Index < 7; ++Index)
		{
			float Value = 0.0f;
			ASSERT_TRUE(Channel.Evaluate(FFrameTime(Index * 100), Value));
			EXPECT_NEAR(Value, Values[Index], 0.001f) << Index;
		}
		// Outside the range nothing goes.
		Params.Range = TRange<FFrameNumber>(FFrameNumber(350), FFrameNumber(1000));
		// Keys 400, 500 and 600 lie in the range and only 500 is on the line between its
		// neighbours. 100 and 200 would go too but are outside, so six of the seven remain.
		Ranged.Optimize(Params);
		EXPECT_EQ(Ranged.GetNumKeys(), 6);
	}

	TEST(MovieSceneChannel, ABoolKeyHoldsUntilTheNextAndTheKeysSaveWithTheirSection)
	{
		UMovieSceneSpawnSection* Saved = NewObject<UMovieSceneSpawnSection>(GetTransientPackage());
		FMovieSceneBoolChannel& Channel = Saved->GetChannel();
		// Once there are keys the default decides nothing.
		Channel.SetDefault(false);
		Channel.GetData().UpdateOrAddKey(FFrameNumber(100), FMovieSceneBoolValue(false));
		Channel.GetData().UpdateOrAddKey(FFrameNumber(0), FMovieSceneBoolValue(true));
		Channel.GetData().UpdateOrAddKey(FFrameNumber(200), FMovieSceneBoolValue(true));
		EXPECT_EQ(Channel.GetTimes(), (TArray<FFrameNumber>{FFrameNumber(0), FFrameNumber(100), FFrameNumber(200)}));
		struct FCase
		{
			FFrameTime Time;
			bool bValue;
		};
		const FCase Cases[] = {{FFrameTime(-50), true}, {FFrameTime(0), true}, {FFrameTime(FFrameNumber(99), 0.99f), true}, {FFrameTime(100), false},
			{FFrameTime(FFrameNumber(150), 0.5f), false}, {FFrameTime(200), true}, {FFrameTime(99999), true}};
		for (const FCase& Case : Cases)
		{
			// Starts as the opposite of the expected value, so a call that returns true without
			// writing it fails.
			bool bValue = !Case.bValue;
			ASSERT_TRUE(Channel.Evaluate(Case.Time, bValue));
			EXPECT_EQ(bValue, Case.bValue) << Case.Time.AsDecimal();
		}

		// What a package holds of the section, read into another one.
		const FProperty* Curve = UMovieSceneBoolSection::StaticClass()->FindPropertyByName(TEXT("BoolCurve"));
		ASSERT_NE(Curve, nullptr);
		FString Text;
		Curve->ExportText_InContainer(0, Text, Saved, nullptr, Saved, PPF_Delimited);
		UMovieSceneSpawnSection* Loaded = NewObject<UMovieSceneSpawnSection>(GetTransientPackage());
		ASSERT_NE(Curve->ImportText_InContainer(*Text, Loaded, Loaded, PPF_Delimited), nullptr) << TCHAR_TO_UTF8(*Text);
		EXPECT_EQ(Loaded->GetChannel().GetTimes(), Channel.GetTimes());
		EXPECT_EQ(Loaded->GetChannel().GetValues(), Channel.GetValues());
		EXPECT_EQ(Loaded->GetChannel().GetDefault(), TOptional<bool>(false));
		// The proxy must point at the channel inside Loaded itself; the address of a copy would
		// fail here.
		EXPECT_EQ(Loaded->GetChannelProxy().GetChannels<FMovieSceneBoolChannel>(), TArray<FMovieSceneBoolChannel*>({&Loaded->GetChannel()}));
	}
}

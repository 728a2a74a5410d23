/*
 * Tests how the media profile finds a subject for a Live Link timecode provider among the
 * providers scripted on the message bus. DetectWith scripts the bus, starts Simulcam and hands the
 * provider over with detection on; the tests then run frames and read the provider's subject key,
 * the client's sources and the log. The last test checks by itself the text form in which a
 * subject key is imported.
 */
#include "../LiveLink/LiveLinkTestSource.h"
#include "LiveLinkMessageBusFinder.h"
#include "LiveLinkTimecodeProvider.h"
#include "SimulcamSyncSession.h"
#include "UObject/UnrealType.h"

namespace
{
	class FLiveLinkTimecodeDetection : public FSimulcamSyncSession
	{
	protected:
		void TearDown() override
		{
			// The scripted bus is not part of the fixture object, so it is emptied here or the
			// next test would still find these providers.
			UE::StandIn::SetLiveLinkBusProviders({});
			FSimulcamSyncSession::TearDown();
		}

		// The bus has to be filled before the provider is set, because the first detection step
		// already connects to a source.
		ULiveLinkTimecodeProvider* DetectWith(const TArray<UE::StandIn::FScriptedLiveLinkProvider>& Bus)
		{
			UE::StandIn::SetLiveLinkBusProviders(Bus);
			StartSimulcam();
			ULiveLinkTimecodeProvider* Provider = NewObject<ULiveLinkTimecodeProvider>(GEngine);
			Profile()->SetOverrideTimecodeProvider(true);
			Profile()->SetCustomTimecodeProvider(Provider, true);
			return Provider;
		}

		FScopedLiveLinkClient LiveLink;
	};

	TEST_F(FLiveLinkTimecodeDetection, AProviderWithoutSubjectsGetsOneMoreStepFiveSecondsLater)
	{
		DetectWith({{TEXT("Stage Tracker"), {}}});
		ASSERT_TRUE(Profile()->IsPollingTimecode());
		// The first step comes at once and the next after 5 s; the detection gives up another 5 s
		// later. At 9.75 s it still polls, and the frame to 10.0 s ends it.
		RunFor(9.75f, 0.25f);
		EXPECT_TRUE(Profile()->IsPollingTimecode());
		EXPECT_FALSE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("LiveLink Timecode Provider")));
		RunFor(0.25f, 0.25f);
		EXPECT_FALSE(Profile()->IsPollingTimecode());
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("No valid configuration was for an LiveLink Timecode Provider!")));
		// Connected by the first step.
		EXPECT_EQ(LiveLink.Client.GetSources().Num(), 1);
	}

	TEST_F(FLiveLinkTimecodeDetection, TheSubjectOfTheMatchedSourceBecomesTheProvidersKey)
	{
		// Names from the network: a quote or a backslash stays part of the name.
		for (const TCHAR* Name : {TEXT("Cam"), TEXT("Cam\",SubjectName=(Name=\"Other"), TEXT("Back\\slash")})
		{
			// In key text such as the last test imports, an unescaped second name would end at the
			// quote after Cam, and the rest would be read as more fields.
			ULiveLinkTimecodeProvider* Provider = DetectWith({{TEXT("Stage Tracker"), {FName(Name)}}});
			RunFor(5.0f, 0.25f);
			ASSERT_EQ(LiveLink.Client.GetSources().Num(), 1);
			const FGuid Source = LiveLink.Client.GetSources()[0];
			EXPECT_EQ(Provider->SubjectKey.Source, Source) << TCHAR_TO_UTF8(Name);
			EXPECT_EQ(Provider->SubjectKey.SubjectName.ToString(), FString(Name));
			EXPECT_EQ(Provider->Evaluation, ELiveLinkTimecodeProviderEvaluationType::Latest);
			// The key is written once; the later checks must not set it again.
			EXPECT_EQ(Provider->GetSubjectKeyChangeCount(), 1);
			// Found: the provider synchronizes and the polling ends on the checks that follow.
			RunFor(2.0f, 0.25f);
			EXPECT_FALSE(Profile()->IsPollingTimecode());
			EXPECT_EQ(GEngine->GetTimecodeProvider()->GetSynchronizationState(), ETimecodeProviderSynchronizationState::Synchronized);
			// The next pass expects exactly one source, so this one has to go first.
			LiveLink.Client.RemoveSource(Source);
		}
	}

	TEST(LiveLinkSubjectKeyText, ImportsTheGuidDigitsAndTheQuotedName)
	{
		ULiveLinkTimecodeProvider* Provider = NewObject<ULiveLinkTimecodeProvider>(GetTransientPackage());
		FProperty* Key = Provider->GetClass()->FindPropertyByName(TEXT("SubjectKey"));
		ASSERT_NE(Key->ImportText_InContainer(TEXT("(Source=0000000A000000B000000C000000D000,SubjectName=(Name=\"Cam\"))"), Provider, Provider, 0), nullptr);
		// The 32 digits are read as four groups of eight: 0000000A, 000000B0, 00000C00 and
		// 0000D000.
		EXPECT_EQ(Provider->SubjectKey.Source, FGuid(0xA, 0xB0, 0xC00, 0xD000));
		EXPECT_EQ(Provider->SubjectKey.SubjectName.ToString(), FString(TEXT("Cam")));
		// Z is not a hexadecimal digit, so the import as a whole fails and returns null.
		EXPECT_EQ(Key->ImportText_InContainer(TEXT("(Source=0000000A000000B000000C000000Z000,SubjectName=(Name=\"Cam\"))"), Provider, Provider, 0), nullptr);
	}
}

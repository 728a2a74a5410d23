// A Native export of a take whose file says a rate that no level sequence can hold: the factory
// refuses it with a line, whether or not the sequence would start at the take's timecode.
#include "Export/ExportSequenceSession.h"
#include "OperatorWindow/TakeFileDocument.h"

#include "Tessaly/API/RecApi.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace
{
	class FUnusableRateExport : public FExportSequenceSession
	{
	};

	TEST_F(FUnusableRateExport, ATakeFileRateOfZeroOrBeyondAFrameRateIsRefusedWithALine)
	{
		struct FCase
		{
			uint64_t Numerator;
			uint64_t Denominator;
		};
		int32 Exported = 0;
		for (const FCase Case : {FCase{0, 1}, FCase{24, 0}, FCase{uint64_t(1) << 33, 1}})
		{
			for (const bool bAtTimecode : {false, true})
			{
				SCOPED_TRACE(testing::Message() << Case.Numerator << "/" << Case.Denominator << (bAtTimecode ? " at the timecode" : ""));
				const FVantorIdentifier Take = RecordTakeNamed("Rate", 10);
				ASSERT_NE(Take.Identifier, 0u);
				// This session's core keeps its project under the home folder.
				const std::filesystem::path Recordings = std::filesystem::path(std::getenv("HOME")) / "Project" / "Recordings";
				nlohmann::json Document = TakeFile::Read(Take, Recordings);
				ASSERT_TRUE(Document.contains("FrameRate"));
				Document["FrameRate"]["Numerator"] = Case.Numerator;
				Document["FrameRate"]["Denominator"] = Case.Denominator;
				TakeFile::Write(Take, Document, Recordings);
				Tessaly::API::REC_ReloadRecordings();
				Tessaly::FrameRatePreset Read;
				if (!Tessaly::API::REC_GetFrameRatePreset(static_cast<int32>(Take.Identifier), &Read)) continue;

				const std::string Prefix = "Rate" + std::to_string(++Exported) + "-";
				// One frame: a take of rate 0 counts one.
				ULevelSequence* Sequence = ExportNative(Take, 0, 0, bAtTimecode, Prefix.c_str());
				if (Read.Numerator == Case.Numerator && Read.Denominator == Case.Denominator)
				{
					EXPECT_EQ(Sequence, nullptr);
					EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error,
						FString::Printf(TEXT("Take %u has the frame rate %llu/%llu, which a level sequence cannot use: no sequence is made for it."), Take.Identifier,
							static_cast<unsigned long long>(Case.Numerator), static_cast<unsigned long long>(Case.Denominator))));
				}
				else if (Sequence)
				{
					// The take's rate was settled when it was read: its sequence shows that rate.
					EXPECT_EQ(Sequence->GetMovieScene()->GetDisplayRate(), FFrameRate(static_cast<int32>(Read.Numerator), static_cast<int32>(Read.Denominator)));
				}
			}
		}
	}
}

/*
 * Settles a take's frame rate and recording speed as it is read: a rate with unusable terms
 * refuses the take, while other values that need it are replaced in place with a warning.
 */
#include <string>

#include "core/Log.h"
#include "core/settings/FrameRateTerms.h"
#include "takes/FormatString.h"
#include "takes/Recording.h"

namespace Tessaly
{

bool Recording::SettleReadRateAndSpeed()
{
    const std::string take = std::string("The take ") + Settings.GetTakeName().c_str();
    // Taken before SettleRateTerms, which may change FrameRate, so that the warning can name both
    // the rate found and the rate used instead.
    const std::string rate = RateText(FrameRate);
    switch (SettleRateTerms(FrameRate))
    {
    case RateTerms::Unusable:
        TESSALY_LOG_AS("Recording", Level::Warning,
                       take + " has the frame rate " + rate + ", which cannot be used: its terms must be whole numbers from 1 to " +
                           std::to_string(MaxFrameRateTerm) + ". The take is not loaded.");
        return false;
    case RateTerms::Raised:
        TESSALY_LOG_AS("Recording", Level::Warning,
                       take + " has the frame rate " + rate + ": it is read as " + RateText(FrameRate) + ".");
        break;
    case RateTerms::Usable:
        break;
    }
    // Unlike an unusable rate, an unplayable speed does not refuse the take: the replacement is
    // stored and reading goes on.
    if (const float speed = PlayableSpeed(Settings.RecordingSpeed); speed != Settings.RecordingSpeed)
    {
        TESSALY_LOG_AS("Recording", Level::Warning,
                       take + " has the recording speed " + FormatString("%f", Settings.RecordingSpeed) +
                           ", which plays no take: it is read at speed " + FormatString("%f", speed) + ".");
        Settings.RecordingSpeed = speed;
    }
    return true;
}

}

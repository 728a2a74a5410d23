#pragma once

#include <cmath>

namespace Tessaly
{

// The countdown before a take records its first frame, counted by the frame's end. The length
// that applies is given each frame, because the additive pre-roll setting can change meanwhile.
class TakePreRoll
{
public:
    // The take pre-rolls when the length is above 0.
    void Start(float length)
    {
        Rolling = length > 0.0f;
        Elapsed = 0.0f;
    }
    void Clear()
    {
        Rolling = false;
        Elapsed = 0.0f;
    }
    bool IsRolling() const { return Rolling; }
    float GetElapsed() const { return Elapsed; }

    // One frame: true on the frame that ends the pre-roll, which counts nothing. It ends on the
    // first frame that begins with more than the length counted, and at once when the length is
    // no longer above 0, so a pre-roll can never wait for ever.
    bool Advance(double delta, float length)
    {
        if (!Rolling)
            return false;
        if (!(length > 0.0f) || Elapsed > length)
        {
            Clear();
            return true;
        }
        if (std::isfinite(delta) && delta > 0.0)
            Elapsed += static_cast<float>(delta);
        return false;
    }

    // False when the take is not pre-rolling; seconds left is written while the length is above 0.
    bool GetTimeLeft(float length, float& secondsLeft) const
    {
        if (Rolling && length > 0.0f)
            secondsLeft = length - Elapsed;
        return Rolling;
    }

private:
    bool Rolling = false;
    float Elapsed = 0.0f;
};

}

#pragma once

#include <mutex>

#include "Tessaly/ViewportSize.h"

namespace Tessaly
{

// The size of the viewport a sender streams: set on the render thread, read and taken by the
// companion link on the game thread.
class StreamedViewportSize
{
public:
    // Stores the size, and marks it changed when either value differs.
    void Set(ViewportSize size);
    ViewportSize Get() const;
    // Whether the size changed since the last call.
    bool TakeChanged();

private:
    mutable std::mutex Lock;
    bool Changed = false;
    float Width = 0.0f;
    float Height = 0.0f;
};

}

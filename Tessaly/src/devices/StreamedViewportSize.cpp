#include "devices/StreamedViewportSize.h"

#include <utility>

namespace Tessaly
{

void StreamedViewportSize::Set(ViewportSize size)
{
    const std::lock_guard guard(Lock);
    if (size.Width == Width && size.Height == Height)
        return;
    Width = size.Width;
    Height = size.Height;
    Changed = true;
}

ViewportSize StreamedViewportSize::Get() const
{
    const std::lock_guard guard(Lock);
    return {Width, Height};
}

bool StreamedViewportSize::TakeChanged()
{
    const std::lock_guard guard(Lock);
    return std::exchange(Changed, false);
}

}

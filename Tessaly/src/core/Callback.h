#pragma once

#include <functional>
#include <utility>

namespace Tessaly
{

// The host's callables, moved in through the DELEGATE_ hooks; an empty slot is skipped.
template <typename... Args>
using Callback = std::function<void(Args...)>;

template <typename... Args, typename... Values>
void Fire(const Callback<Args...>& slot, Values&&... values)
{
    if (slot)
        slot(std::forward<Values>(values)...);
}

}

#include "core/CoreLock.h"

namespace Tessaly
{

std::recursive_mutex& CoreMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

}

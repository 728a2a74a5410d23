#include <string>

#include "Tessaly/ProjectRecords.h"

namespace Tessaly
{

String RecordingSettings::GetTakeName() const
{
    if (AppendVersionNumber == 0)
        return RecordingName;
    return RecordingName + "_v" + std::to_string(Version).c_str();
}

}

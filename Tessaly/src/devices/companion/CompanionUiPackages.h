#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Tessaly/Equipment.h"
#include "Tessaly/ProjectRecords.h"
#include "devices/companion/CompanionUiPayloads.h"

// What the companion app mirrors of the operator's state. The packages themselves go out from
// CompanionAppController::SendUIPackagesIfRequired (CompanionUiPackages.cpp), each only when its
// source changed since it was last sent, or on a full refresh.
namespace Tessaly
{

class GlobalSettings;

// The camera profile's formats that exist, in its order: the list the tablet's index counts in.
std::vector<uint32_t> ListedOutputFormats(const GlobalSettings& global, const CameraProfile& camera);
// The listed formats with the selected one; none when the profile does not exist or does not
// list the selection's format.
std::optional<OutputFormatChoice> LiveOutputFormats(const GlobalSettings& global, const CameraSettings& selection);
// Every lens in index order and the last index of the equipped one; none, with a line, when the
// equipped lens is not among them.
std::optional<LensChoice> LiveLensList(const GlobalSettings& global, const AssetIdentifier& equipped);

}

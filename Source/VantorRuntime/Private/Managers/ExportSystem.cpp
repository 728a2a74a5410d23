/*
 * Copies the recordings' identifiers, in order, into the contiguous array the core's export takes
 * and returns its answer; an abort covers all exports at once.
 */
#include "Export/ExportSystem.h"

#include "Tessaly/API/ExpApi.h"

#include <vector>

bool ExportSystem::ExportRecordings(const TArray<FVantorIdentifier>& Recordings)
{
	std::vector<uint32> Ids;
	Ids.reserve(static_cast<size_t>(Recordings.Num()));
	for (const FVantorIdentifier& Recording : Recordings) Ids.push_back(Recording.Identifier);
	return Tessaly::API::EXP_Export(Ids.data(), static_cast<uint32>(Ids.size()));
}

void ExportSystem::AbortAllExportProcesses()
{
	Tessaly::API::EXP_AbortAll();
}

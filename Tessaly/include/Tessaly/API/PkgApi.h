#pragma once

#include <cstdint>

#include "Tessaly/Equipment.h"
#include "Tessaly/Export.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/String.h"

// The equipment packages of the per-user settings: lens and camera profiles keyed by
// asset identifier, output formats and frame-rate presets keyed by id.
namespace Tessaly::API
{

TESSALY_C_API uint32_t PKG_GetNumLensProfiles();
TESSALY_C_API void PKG_GetLensIDByIndex(int32_t index, AssetIdentifier* out);
TESSALY_C_API bool PKG_GetLensProfile(AssetIdentifier id, LensProfile* out);
TESSALY_C_API void PKG_SetLensProfile(AssetIdentifier id, const LensProfile* lens, AssetIdentifier* outId);
TESSALY_C_API bool PKG_DeleteLensProfile(AssetIdentifier id);
TESSALY_C_API void PKG_SanitizeLensProfile(LensProfile* lens);
// Mirrors of the engine's assets: stored as given under the identifier, counting no change.
TESSALY_C_API void ImportExternalLensAsset(AssetIdentifier id, const LensProfile* lens);

TESSALY_C_API uint32_t PKG_GetNumCameraProfiles();
TESSALY_C_API void PKG_GetCameraIDByIndex(int32_t index, AssetIdentifier* out);
TESSALY_C_API bool PKG_GetCameraProfile(AssetIdentifier id, CameraProfile* out);
TESSALY_C_API void PKG_SetCameraProfile(AssetIdentifier id, const CameraProfile* camera, AssetIdentifier* outId);
TESSALY_C_API bool PKG_DeleteCameraProfile(AssetIdentifier id);
TESSALY_C_API bool PKG_SetFormatCamera(int32_t formatId, uint32_t cameraId);
TESSALY_C_API void ImportExternalCameraAsset(AssetIdentifier id, const CameraProfile* camera);

TESSALY_C_API uint32_t PKG_GetNumOutputFormats();
TESSALY_C_API uint32_t PKG_GetFormatIDByIndex(int32_t index);
TESSALY_C_API bool PKG_GetOutputFormat(uint32_t id, OutputFormat* out);
TESSALY_C_API uint32_t PKG_SetOutputFormat(uint32_t id, const OutputFormat* format);
TESSALY_C_API bool PKG_DeleteOutputFormat(uint32_t id);
// A format whose own ID is 0 gets the next ID, written into the caller's record.
TESSALY_C_API void ImportExternalCameraFormat(uint32_t id, OutputFormat* format);

// The equipment a snapshot keeps inside itself; false when there is no such snapshot.
TESSALY_C_API bool PKG_GetSnapshotOutputFormat(uint32_t id, OutputFormat* out);
TESSALY_C_API bool PKG_GetSnapshotLensProfile(uint32_t id, LensProfile* out);
TESSALY_C_API bool PKG_GetSnapshotCameraProfile(uint32_t id, CameraProfile* out);

TESSALY_C_API uint32_t PKG_GetNumFrameRatePresets();
TESSALY_C_API uint32_t PKG_GetFrameRateIDByIndex(int32_t index);
TESSALY_C_API bool PKG_GetFrameRatePreset(uint32_t id, FrameRatePreset* out);
TESSALY_C_API uint32_t PKG_SetFrameRatePreset(uint32_t id, const FrameRatePreset* preset);
TESSALY_C_API bool PKG_DeleteFrameRatePreset(uint32_t id);

TESSALY_C_API bool PKG_GetOutputColorSpace(String* out);
TESSALY_C_API bool PKG_SetOutputColorSpace(const String& name);

}

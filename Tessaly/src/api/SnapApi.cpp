#include "Tessaly/API/SnapApi.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"
#include "core/SnapshotOperations.h"
#include "core/VectorMaths.h"
#include "persistence/RecordArrayJson.h"

namespace Tessaly::API
{

namespace
{

SnapshotEntry* Find(uint32_t id)
{
    return Main::Get().Project().FindSnapshot(id);
}

// The snapshot's thumbnail, when the snapshot exists and holds pixels.
std::optional<ImageBuffer> StoredThumbnail(uint32_t id)
{
    const SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr)
        return std::nullopt;
    const ImageBuffer thumbnail = snapshot->GetThumbnail();
    if (thumbnail.Data == nullptr)
        return std::nullopt;
    return thumbnail;
}

template <typename Numbers>
bool AllFinite(const Numbers& values)
{
    return std::all_of(std::begin(values), std::end(values), [](auto value) { return std::isfinite(value); });
}

bool IsFinite(float value)
{
    return std::isfinite(value);
}

bool IsFinite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

template <typename T>
bool IsFinite(const CurvePair<T>& curve)
{
    return IsFinite(curve.DefaultValue);
}

bool IsFinite(const LensProfile& lens)
{
    const float numbers[] = {lens.MinFocalLength,     lens.MaxFocalLength,     lens.MinFStop,
                             lens.MaxFStop,           lens.MinFocusRange,      lens.MaxFocusRange,
                             lens.SqueezeRatio,       lens.OverscanFactor,     lens.DistortionModel_K1,
                             lens.DistortionModel_K2, lens.DistortionModel_K3, lens.DistortionModel_P1,
                             lens.DistortionModel_P2};
    return AllFinite(numbers) && AllFinite(UsedElements(lens.DistortionMapFocusDistances)) &&
           IsFinite(lens.DistortionModel_K1CurvePair) && IsFinite(lens.DistortionModel_K2CurvePair) &&
           IsFinite(lens.DistortionModel_K3CurvePair) && IsFinite(lens.DistortionModel_P1CurvePair) &&
           IsFinite(lens.DistortionModel_P2CurvePair) && IsFinite(lens.CxCyCurvePair) && IsFinite(lens.FxFyCurvePair) &&
           IsFinite(lens.NodalPositionOffsetCurvePair) && IsFinite(lens.NodalRotationOffsetCurvePair) &&
           IsFinite(lens.LensFilmbackDimensions);
}

// Going to or restoring the snapshot puts its numbers on the live camera and into the project,
// where one NaN stays for good.
bool SnapshotDataIsUsable(const SnapshotData& data)
{
    const MasterSequenceSettings& sequence = data.MasterSequence;
    const double times[] = {data.MasterSequenceTime, sequence.MasterSequenceStartTime, sequence.MasterSequenceEndTime,
                            sequence.MasterSequenceStartOffset};
    const float numbers[] = {data.FocalLength,     data.FStop,          data.ShutterAngle,
                             data.NDFilter,        data.Focus.FixedFocusDistance, data.Focus.FocusTargetOffset,
                             data.Sensor.Width,    data.Sensor.Height,  data.GlobalUpOrientation};
    return AllFinite(times) && AllFinite(numbers) && IsFinite(data.ZeroPosition) && IsFinite(data.CameraPosition) &&
           IsUsableRotation(data.CameraRotation) && IsUsableRotation(data.ZeroRotation) &&
           IsUsableRotation(data.TrackingRotation) && AllFinite(data.LocalRotation) && AllFinite(data.GlobalRotation) &&
           IsFinite(data.Lens);
}

}

uint32_t SNAP_GetNumSnapshots()
try
{
    CoreLock lock;
    return static_cast<uint32_t>(Main::Get().Project().GetSnapshots().size());
}
TESSALY_API_CATCH(0u)

uint32_t SNAP_GetSnapShotIDFromIndex(int32_t index)
try
{
    CoreLock lock;
    const auto& snapshots = Main::Get().Project().GetSnapshots();
    if (index < 0 || static_cast<size_t>(index) >= snapshots.size())
        return 0;
    return std::next(snapshots.begin(), index)->first;
}
TESSALY_API_CATCH(0u)

bool SNAP_GetSnapshotData(uint32_t id, SnapshotData* out)
try
{
    CoreLock lock;
    const SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr || out == nullptr)
        return false;
    *out = snapshot->Data;
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_SetSnapshotData(uint32_t id, const SnapshotData* in)
try
{
    CoreLock lock;
    SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr || in == nullptr)
        return false;
    if (!SnapshotDataIsUsable(*in))
    {
        TESSALY_LOG(Level::Warning, "Refused the data of snapshot " + std::to_string(id) +
                                        ": every number must be finite and no rotation may be zero.");
        return false;
    }
    snapshot->Data = *in;
    Main::Get().Project().MarkSnapshotChanged(id);
    return true;
}
TESSALY_API_CATCH(false)

uint32_t SNAP_TakeSnapshot(const SceneObject* level)
try
{
    CoreLock lock;
    return SnapshotOperations::Take(Main::Get(), level != nullptr ? *level : SceneObject());
}
TESSALY_API_CATCH(0u)

bool SNAP_RetakeData(uint32_t id)
try
{
    CoreLock lock;
    return SnapshotOperations::Retake(Main::Get(), id);
}
TESSALY_API_CATCH(false)

bool SNAP_DeleteSnapshot(uint32_t id)
try
{
    CoreLock lock;
    return Main::Get().Project().DeleteSnapshot(id);
}
TESSALY_API_CATCH(false)

bool SNAP_GotoSnapshot(uint32_t id)
try
{
    CoreLock lock;
    const SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr)
        return false;
    // A callback fired on the way may change the snapshots.
    const SnapshotData data = snapshot->Data;
    Main::Get().GotoSnapshot(data);
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_RestoreSnapshot(uint32_t id, double* masterSequenceTime, bool* lensFound, bool* cameraFound)
try
{
    CoreLock lock;
    const SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr)
        return false;
    SnapshotData copy = snapshot->Data;
    bool lens = false;
    bool camera = false;
    Main::Get().RestoreSnapshot(copy, lens, camera);
    if (masterSequenceTime != nullptr)
        *masterSequenceTime = copy.MasterSequenceTime;
    if (lensFound != nullptr)
        *lensFound = lens;
    if (cameraFound != nullptr)
        *cameraFound = camera;
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_SetThumbnail(uint32_t id, const ViewportImage* image)
try
{
    if (image == nullptr)
        return false;
    const ImageBuffer buffer{image->Data, image->Width, image->Height, 0, ImageFormat::RGBA, image->Flipped};
    return SNAP_SetThumbnailBuffer(id, &buffer);
}
TESSALY_API_CATCH(false)

bool SNAP_SetThumbnailBuffer(uint32_t id, const ImageBuffer* image)
try
{
    CoreLock lock;
    return image != nullptr && SnapshotOperations::SetThumbnail(Main::Get(), id, *image);
}
TESSALY_API_CATCH(false)

bool SNAP_GetThumbnailBuffer(uint32_t id, ImageBuffer* out)
try
{
    CoreLock lock;
    const std::optional<ImageBuffer> thumbnail = StoredThumbnail(id);
    if (!thumbnail || out == nullptr)
        return false;
    *out = *thumbnail;
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_GetThumbnail(uint32_t id, ViewportImage* out)
try
{
    CoreLock lock;
    const std::optional<ImageBuffer> thumbnail = StoredThumbnail(id);
    if (!thumbnail || thumbnail->Format != ImageFormat::RGBA || out == nullptr)
        return false;
    *out = {thumbnail->Data, thumbnail->Width, thumbnail->Height, thumbnail->Flipped};
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_ExportThumbnailBuffer(uint32_t id, const String& path)
try
{
    CoreLock lock;
    return SnapshotOperations::ExportThumbnail(Main::Get(), id, path);
}
TESSALY_API_CATCH(false)

void SNAP_ReloadSnapshots()
try
{
    CoreLock lock;
    Main::Get().ReloadSnapshots();
}
TESSALY_API_CATCH_VOID

}

/*
 * Gives the host access to stored lens profiles, camera profiles, output formats and frame rate
 * presets, and to the equipment embedded in snapshots. A host lists records by asking for the
 * count, turning each index into an id and fetching the record by that id. Records are copied out
 * while the core lock is held, so the caller never keeps a pointer into the store. Lenses and
 * cameras are keyed by AssetIdentifier, formats and frame rates by a plain number.
 */
#include "Tessaly/API/PkgApi.h"

#include <utility>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"

namespace Tessaly::API
{

namespace
{

// Takes no lock itself and returns a live reference, so the caller must hold a CoreLock for as
// long as it uses the result.
GlobalSettings& Store()
{
    return Main::Get().Global();
}

// Copies a stored record out; a missing record or a null output leaves the output alone.
template <typename Record>
bool CopyOut(const Record* stored, Record* out)
{
    // Both pointers are tested here so that callers can pass a failed lookup straight in and get
    // false back.
    if (!stored || !out)
        return false;
    *out = *stored;
    return true;
}

// The function argument is the caller's __func__, so the log line names the API call that was
// given null. File and line are still those of this helper.
void LogNullRecord(const char* function)
{
    LogQueue::Push(FormatLogLine(function, __FILE__, __LINE__, "No record given."), Level::Warning);
}

}

uint32_t PKG_GetNumLensProfiles()
try
{
    CoreLock lock;
    // The count can change once the lock is released, so an index taken from it may be out of date
    // by the next call.
    return static_cast<uint32_t>(Store().GetNumLensProfiles());
}
TESSALY_API_CATCH(0u)

void PKG_GetLensIDByIndex(int32_t index, AssetIdentifier* out)
try
{
    CoreLock lock;
    if (out)
        *out = Store().GetLensIDByIndex(index);
}
TESSALY_API_CATCH_VOID

bool PKG_GetLensProfile(AssetIdentifier id, LensProfile* out)
try
{
    CoreLock lock;
    // The stored pointer is used up within this one statement, while the lock is still held;
    // keeping it any longer would let another call change or remove the record behind it.
    return CopyOut(Store().GetLensProfile(std::move(id)), out);
}
TESSALY_API_CATCH(false)

void PKG_SetLensProfile(AssetIdentifier id, const LensProfile* lens, AssetIdentifier* outId)
try
{
    CoreLock lock;
    if (!lens)
    {
        // The id output is reset as well, so the caller cannot mistake an old value in it for the
        // id of a stored record.
        LogNullRecord(__func__);
        if (outId)
            *outId = AssetIdentifier();
        return;
    }
    // The store's returned id is what the caller must use from here on, not the one passed in,
    // which has been moved from.
    AssetIdentifier stored = Store().SetLensProfile(std::move(id), *lens);
    if (outId)
        *outId = std::move(stored);
}
TESSALY_API_CATCH_VOID

bool PKG_DeleteLensProfile(AssetIdentifier id)
try
{
    CoreLock lock;
    return Store().DeleteLensProfile(std::move(id));
}
TESSALY_API_CATCH(false)

void PKG_SanitizeLensProfile(LensProfile* lens)
try
{
    // Works on the caller's own record without going to the store, so no CoreLock is taken.
    if (lens)
        lens->Sanitize();
}
TESSALY_API_CATCH_VOID

uint32_t PKG_GetNumCameraProfiles()
try
{
    CoreLock lock;
    return static_cast<uint32_t>(Store().GetNumCameraProfiles());
}
TESSALY_API_CATCH(0u)

void PKG_GetCameraIDByIndex(int32_t index, AssetIdentifier* out)
try
{
    CoreLock lock;
    if (out)
        *out = Store().GetCameraIDByIndex(index);
}
TESSALY_API_CATCH_VOID

bool PKG_GetCameraProfile(AssetIdentifier id, CameraProfile* out)
try
{
    CoreLock lock;
    return CopyOut(Store().GetCameraProfile(std::move(id)), out);
}
TESSALY_API_CATCH(false)

void PKG_SetCameraProfile(AssetIdentifier id, const CameraProfile* camera, AssetIdentifier* outId)
try
{
    CoreLock lock;
    if (!camera)
    {
        LogNullRecord(__func__);
        if (outId)
            *outId = AssetIdentifier();
        return;
    }
    AssetIdentifier stored = Store().SetCameraProfile(std::move(id), *camera);
    if (outId)
        *outId = std::move(stored);
}
TESSALY_API_CATCH_VOID

bool PKG_DeleteCameraProfile(AssetIdentifier id)
try
{
    CoreLock lock;
    return Store().DeleteCameraProfile(std::move(id));
}
TESSALY_API_CATCH(false)

bool PKG_SetFormatCamera(int32_t formatId, uint32_t cameraId)
try
{
    CoreLock lock;
    // Camera and format are both plain numbers here, format first. The signed id is reinterpreted,
    // so -1 reaches the store as 4294967295.
    return Store().AddFormatToCamera(static_cast<uint32_t>(formatId), cameraId);
}
TESSALY_API_CATCH(false)

uint32_t PKG_GetNumOutputFormats()
try
{
    CoreLock lock;
    return static_cast<uint32_t>(Store().GetNumOutputFormats());
}
TESSALY_API_CATCH(0u)

uint32_t PKG_GetFormatIDByIndex(int32_t index)
try
{
    CoreLock lock;
    return Store().GetFormatIDByIndex(index);
}
TESSALY_API_CATCH(0u)

bool PKG_GetOutputFormat(uint32_t id, OutputFormat* out)
try
{
    CoreLock lock;
    return CopyOut(Store().GetOutputFormat(id), out);
}
TESSALY_API_CATCH(false)

uint32_t PKG_SetOutputFormat(uint32_t id, const OutputFormat* format)
try
{
    CoreLock lock;
    if (!format)
    {
        LogNullRecord(__func__);
        // The exception fallback is 0 too; only the warning in the log sets a null record apart.
        return 0;
    }
    return Store().SetOutputFormat(id, *format);
}
TESSALY_API_CATCH(0u)

bool PKG_DeleteOutputFormat(uint32_t id)
try
{
    CoreLock lock;
    return Store().DeleteOutputFormat(id);
}
TESSALY_API_CATCH(false)

namespace
{

// One of the equipment records a snapshot embeds.
template <typename Record>
bool CopySnapshotEquipment(uint32_t id, Record SnapshotData::*equipment, Record* out)
{
    // The lock is taken here and not in the three callers, because the snapshot pointer must stay
    // valid until CopyOut has finished.
    CoreLock lock;
    const SnapshotEntry* snapshot = Main::Get().Project().FindSnapshot(id);
    // The member pointer is applied only after the null check. With &SnapshotData::Lens this
    // yields the address of the lens inside the snapshot, and an unknown id becomes a null record,
    // which CopyOut turns into false.
    return CopyOut(snapshot ? &(snapshot->Data.*equipment) : nullptr, out);
}

}

bool PKG_GetSnapshotOutputFormat(uint32_t id, OutputFormat* out)
try
{
    // Record is deduced from both the member and the output, so pairing a member with the wrong
    // record type does not compile.
    return CopySnapshotEquipment(id, &SnapshotData::Sensor, out);
}
TESSALY_API_CATCH(false)

bool PKG_GetSnapshotLensProfile(uint32_t id, LensProfile* out)
try
{
    return CopySnapshotEquipment(id, &SnapshotData::Lens, out);
}
TESSALY_API_CATCH(false)

bool PKG_GetSnapshotCameraProfile(uint32_t id, CameraProfile* out)
try
{
    return CopySnapshotEquipment(id, &SnapshotData::CameraProfile, out);
}
TESSALY_API_CATCH(false)

uint32_t PKG_GetNumFrameRatePresets()
try
{
    CoreLock lock;
    return static_cast<uint32_t>(Store().GetNumFrameRatePresets());
}
TESSALY_API_CATCH(0u)

uint32_t PKG_GetFrameRateIDByIndex(int32_t index)
try
{
    CoreLock lock;
    return Store().GetFrameRateIDByIndex(index);
}
TESSALY_API_CATCH(0u)

bool PKG_GetFrameRatePreset(uint32_t id, FrameRatePreset* out)
try
{
    CoreLock lock;
    return CopyOut(Store().GetFrameRatePreset(id), out);
}
TESSALY_API_CATCH(false)

uint32_t PKG_SetFrameRatePreset(uint32_t id, const FrameRatePreset* preset)
try
{
    CoreLock lock;
    if (!preset)
    {
        LogNullRecord(__func__);
        return 0;
    }
    return Store().SetFrameRatePreset(id, *preset);
}
TESSALY_API_CATCH(0u)

bool PKG_DeleteFrameRatePreset(uint32_t id)
try
{
    CoreLock lock;
    return Store().DeleteFrameRatePreset(id);
}
TESSALY_API_CATCH(false)

bool PKG_GetOutputColorSpace(String* out)
try
{
    CoreLock lock;
    if (out)
        *out = Main::Get().Project().GetOutputColorSpace();
    // True is returned for a null output as well; false comes only from the exception fallback.
    return true;
}
TESSALY_API_CATCH(false)

bool PKG_SetOutputColorSpace(const String& name)
try
{
    CoreLock lock;
    return Main::Get().Project().SetOutputColorSpace(name);
}
TESSALY_API_CATCH(false)

void ImportExternalLensAsset(AssetIdentifier id, const LensProfile* lens)
try
{
    CoreLock lock;
    // Uses the store's import call instead of SetLensProfile and returns no id. A null record is
    // skipped without the warning that PKG_SetLensProfile logs.
    if (lens)
        Main::Get().Global().ImportLensProfile(id, *lens);
}
TESSALY_API_CATCH_VOID

void ImportExternalCameraAsset(AssetIdentifier id, const CameraProfile* camera)
try
{
    CoreLock lock;
    if (camera)
        Main::Get().Global().ImportCameraProfile(id, *camera);
}
TESSALY_API_CATCH_VOID

void ImportExternalCameraFormat(uint32_t id, OutputFormat* format)
try
{
    CoreLock lock;
    if (format)
        Main::Get().Global().ImportOutputFormat(id, *format);
}
TESSALY_API_CATCH_VOID

}

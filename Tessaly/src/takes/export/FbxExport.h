#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tessaly/AnimationState.h"
#include "Tessaly/ReviewExportSettings.h"
#include "Tessaly/Vector2.h"

class FbxManager;
class FbxScene;

namespace Tessaly
{

// One custom property of a take, written as a user property of the camera node.
struct FbxUserProperty
{
    std::string Name;
    int32_t Type = 0; // 0 int, 1 float, 2 text
    int32_t IntValue = 0;
    float FloatValue = 0.0f;
    std::string StringValue;
};

// How the take's lens frames the camera, as its review frames it.
struct FbxLensFraming
{
    float SqueezeRatio = 1.0f;
    // The lens's own film back (millimetres), in place of the frames' sensor.
    std::optional<Vector2> Filmback;
    // The lens's own normalised focal length (fx, fy), in place of the frames' focal length: the
    // focal length is the film back width x fx, and the film back height that focal length / fy.
    std::optional<Vector2> FxFy;
};

// What the file names and carries of the take itself.
struct FbxTakeInfo
{
    uint32_t RecordingId = 0;
    std::string TakeName;
    std::string PlatformSubName; // empty when the take was recorded without platform
    double FramesPerSecond = 0.0; // 0: the file declares no rate
    std::vector<FbxUserProperty> CustomProperties;
    FbxLensFraming Lens;
};

// The FBX rotation, in degrees, of a camera rotation.
struct FbxEuler
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};
FbxEuler ToFbxRotation(const Quaternion& rotation);

// Writes one exported take as an FBX file: a camera under a parent node, keyed for every
// frame. One object serves one file.
class FbxExport
{
public:
    explicit FbxExport(bool ascii);
    ~FbxExport();
    FbxExport(const FbxExport&) = delete;
    FbxExport& operator=(const FbxExport&) = delete;

    // True when the file was written.
    bool ExportRecording(const FbxTakeInfo& take, double timeOffset, const std::vector<double>& times,
                         const std::vector<AnimationState>& frames, const char* path,
                         const ReviewExportSettings& settings);

private:
    bool ValidateManager();
    FbxScene* InitializeScene(const ReviewFBXExportSettings& settings);
    bool SerializeRecording(const FbxTakeInfo& take, double timeOffset, const std::vector<double>& times,
                            const std::vector<AnimationState>& frames, FbxScene* scene, const char* path);
    bool ExportScene(FbxScene* scene, const char* path);

    bool bAscii;
    FbxManager* Manager;
};

}

/*
 * Builds an FBX scene around one keyed camera and saves it to disk. ExportRecording refuses
 * unusable input, then runs InitializeScene, SerializeRecording and ExportScene in that order,
 * stopping at the first that fails. The manager made in the constructor owns the scene, the
 * exporter and their helpers, so they live until the destructor. The negated X position,
 * ToFbxRotation and the parent's half turn together carry the core's frame into the file's, so
 * none of them can change alone.
 */
#include "takes/export/FbxExport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>

#include "FbxSdk.h"
#include "core/Log.h"
#include "takes/FormatString.h"

namespace Tessaly
{
namespace
{

// Film sizes in FBX are inches while sensors and lenses give millimetres: 36 mm becomes about
// 1.417.
constexpr float InchesPerMillimetre = 0.03937008f;
constexpr float DegreesPerRadian = 57.29578f;

std::string WithUnderscores(std::string name)
{
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// Every key of the file is linear with automatic tangents and no weights.
void SetLinearKey(FbxAnimCurve& curve, FbxTime time, float value)
{
    // KeySet addresses a key by the index KeyAdd returns. Callers open the curve with
    // KeyModifyBegin first and close it with KeyModifyEnd after the last key.
    const int index = curve.KeyAdd(time);
    curve.KeySet(index, time, value, FbxAnimCurveDef::eInterpolationLinear, FbxAnimCurveDef::eTangentAuto, 0.0f, 0.0f,
                 FbxAnimCurveDef::eWeightedNone, 0.3333333f, 0.3333333f, 0.0f, 0.0f);
}

// Whole rates the file format numbers get their mode; every other rate, 23.976 and 29.97
// among them, is declared as itself, so no reader rounds it to a neighbouring mode.
void SetFrameRate(FbxGlobalSettings& settings, double framesPerSecond)
{
    const std::pair<double, FbxTime::EMode> standard[] = {
        {24.0, FbxTime::eFrames24}, {25.0, FbxTime::ePAL},      {30.0, FbxTime::eFrames30},
        {48.0, FbxTime::eFrames48}, {50.0, FbxTime::eFrames50}, {60.0, FbxTime::eFrames60},
        {72.0, FbxTime::eFrames72}, {96.0, FbxTime::eFrames96}, {100.0, FbxTime::eFrames100},
        {120.0, FbxTime::eFrames120}, {1000.0, FbxTime::eFrames1000}};
    // NaN compares false with everything, so the sign test alone would let it through. A rate of 0
    // is the normal way for a take to say it has none.
    if (!std::isfinite(framesPerSecond) || framesPerSecond <= 0.0)
    {
        TESSALY_LOG(Level::Warning, "The take has no usable frame rate: the file declares none");
        return;
    }
    // The comparison is exact, which is sound because whole rates are exact in a double: 30.0
    // matches, while 29.97 or 90.0 falls through to the custom rate.
    for (const auto& [rate, mode] : standard)
        if (framesPerSecond == rate)
        {
            settings.SetTimeMode(mode);
            return;
        }
    // The custom rate only counts in custom mode, so both calls are needed.
    settings.SetTimeMode(FbxTime::eCustom);
    settings.SetCustomFrameRate(framesPerSecond);
}

// The first test rejects zero, negatives and NaN, the second infinity.
bool IsFinitePositive(double value)
{
    return value > 0.0 && std::isfinite(value);
}

// A film side in inches, when it is one a reader can divide by.
std::optional<double> FilmInches(float millimetres)
{
    // The check runs on the product, so a side that overflows to infinity or underflows to zero in
    // the float multiplication is refused too.
    const double inches = static_cast<double>(millimetres * InchesPerMillimetre);
    return IsFinitePositive(inches) ? std::optional(inches) : std::nullopt;
}

// The film back (inches), squeeze and focal length the camera is written with. A reader divides
// by each film value, so a value that is not finite and positive leaves the camera's default.
struct CameraFraming
{
    // Width first, then height; the two are set together or not at all.
    std::optional<std::pair<double, double>> Filmback;
    double Squeeze = 1.0;
    // The lens's own focal length, in place of every frame's.
    std::optional<float> FocalLength;
};

// Settles the framing once for the whole file. The lens's film back wins over the sensor of the
// first frame, and sensor sizes of later frames are not looked at. Each unusable value is logged
// and replaced on its own, so a bad lens never fails the export.
CameraFraming FramingOf(const FbxLensFraming& lens, const AnimationState& first)
{
    CameraFraming framing;
    const float filmWidth = lens.Filmback ? lens.Filmback->x : first.SensorWidth;
    float filmHeight = lens.Filmback ? lens.Filmback->y : first.SensorHeight;
    if (lens.FxFy)
    {
        // With a 36 mm wide film back, fx = 1 and fy = 1.5, the focal length is 36 mm and the film
        // height 36 / 1.5 = 24 mm.
        const float focalLength = filmWidth * lens.FxFy->x;
        const float lensFilmHeight = focalLength / lens.FxFy->y;
        // Focal length and height are accepted as a pair, since one without the other would give a
        // different vertical view. An fy of 0 makes the height infinite or NaN and fails here,
        // leaving the earlier film height in place.
        if (FilmInches(filmWidth) && IsFinitePositive(focalLength) && FilmInches(lensFilmHeight))
        {
            framing.FocalLength = focalLength;
            filmHeight = lensFilmHeight;
        }
        else
            TESSALY_LOG_AS("SerializeRecording", Level::Warning,
                           FormatString("The lens's FxFy (%g, %g) on a %g mm film back gives no usable focal length: "
                                        "the FBX keeps the recorded focal length",
                                        lens.FxFy->x, lens.FxFy->y, filmWidth));
    }
    const std::optional<double> widthInches = FilmInches(filmWidth);
    const std::optional<double> heightInches = FilmInches(filmHeight);
    if (widthInches && heightInches)
        framing.Filmback = {*widthInches, *heightInches};
    else
        TESSALY_LOG_AS("SerializeRecording", Level::Warning,
                       FormatString("The film back of %g x %g mm is no usable size: the FBX camera keeps the default "
                                    "film back",
                                    filmWidth, filmHeight));
    if (IsFinitePositive(lens.SqueezeRatio))
        framing.Squeeze = lens.SqueezeRatio;
    else
        TESSALY_LOG_AS("SerializeRecording", Level::Warning,
                       FormatString("The lens's squeeze of %g is no usable ratio: the FBX camera is unsqueezed",
                                    lens.SqueezeRatio));
    return framing;
}

// The type picks the data type by array index, so it must be 0, 1 or 2; SerializeRecording filters
// out other values before calling. The value set afterwards must match the type the property was
// created with.
void AddUserProperty(FbxNode& node, const FbxUserProperty& custom)
{
    const std::string name = "Vantor_Custom_" + custom.Name;
    const FbxDataType* types[] = {&FbxIntDT, &FbxFloatDT, &FbxStringDT};
    FbxProperty property = FbxProperty::Create(&node, *types[custom.Type], name.c_str(), "", true);
    property.ModifyFlag(FbxPropertyFlags::eUserDefined, true);
    if (custom.Type == 0)
        property.Set(custom.IntValue);
    else if (custom.Type == 1)
        property.Set(custom.FloatValue);
    else
        property.Set(custom.StringValue);
}

}

// Turns the rotation into the file's frame as a quaternion, then reads X, Y and Z angles from the
// result. The formulas expect a unit quaternion.
FbxEuler ToFbxRotation(const Quaternion& q)
{
    // The test is exact: a rotation that is only nearly the identity takes the general path below.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f)
        return {0.0f, -90.0f, 0.0f};
    // Negating all four components of a quaternion leaves its rotation unchanged, so this stands
    // for the same rotation as (x, -y, z, w).
    const Quaternion p(-q.x, q.y, -q.z, -q.w);
    const Quaternion a = Quaternion::FromAxisAngle(std::numbers::pi_v<float>, Vector{0.0f, 0.0f, 1.0f});
    const Quaternion b = Quaternion::FromAxisAngle(std::numbers::pi_v<float> / 2.0f, Vector{0.0f, -1.0f, 0.0f});
    // Quaternion products do not commute: the quarter turn has to stay on the left and the half
    // turn on the right.
    const Quaternion r = (b * p) * a;

    const float xNumerator = 2.0f * (r.y * r.z + r.x * r.w);
    const float xDenominator = r.w * r.w - r.x * r.x - r.y * r.y + r.z * r.z;
    constexpr float epsilon = 1.1920929e-7f;
    // When Y reaches 90 degrees either way, X and Z turn about the same axis and both terms shrink
    // to rounding noise, from which atan2 would return an arbitrary angle. X is then taken from
    // the quaternion's own x and w.
    const float x = std::abs(xNumerator) <= epsilon && std::abs(xDenominator) <= epsilon
                        ? 2.0f * std::atan2(r.x, r.w)
                        : std::atan2(xNumerator, xDenominator);
    // Rounding can push the sine slightly past 1, for example to 1.0000001, where asin returns
    // NaN; the clamp keeps Y within -90 to 90 degrees.
    const float y = std::asin(std::clamp(-2.0f * (r.x * r.z - r.y * r.w), -1.0f, 1.0f));
    const float z = std::atan2(2.0f * (r.x * r.y + r.z * r.w), r.x * r.x + r.w * r.w - r.y * r.y - r.z * r.z);
    return {x * DegreesPerRadian, y * DegreesPerRadian, z * DegreesPerRadian};
}

// A failed creation is not reported here. It leaves Manager null, and each later step checks that
// through ValidateManager.
FbxExport::FbxExport(bool ascii) : bAscii(ascii), Manager(FbxManager::Create())
{
}

// Destroying the manager also destroys the objects created under it, which is why the early
// returns elsewhere release nothing.
FbxExport::~FbxExport()
{
    if (Manager != nullptr)
        Manager->Destroy();
}

bool FbxExport::ValidateManager()
{
    if (Manager != nullptr)
        return true;
    TESSALY_LOG(Level::Error, "FbxManager not correctly initialized!");
    return false;
}

bool FbxExport::ExportRecording(const FbxTakeInfo& take, double timeOffset, const std::vector<double>& times,
                                const std::vector<AnimationState>& frames, const char* path,
                                const ReviewExportSettings& settings)
{
    if (!ValidateManager())
        return false;
    // A missing path fails where the file is opened, with the exporter's reason.
    if (path == nullptr)
        path = "";
    // The vectors are read in parallel: times[i] is the moment of frames[i].
    if (times.size() != frames.size())
    {
        TESSALY_LOG(Level::Error, "Size of Times and FrameData was not aligned!");
        return false;
    }
    // SerializeRecording takes the first frame and the first and last time without checking. The
    // sizes are known to be equal by now, so this one test covers both vectors.
    if (times.empty())
    {
        TESSALY_LOG(Level::Error, "No data to export!");
        return false;
    }
    // The scene belongs to the manager and is not released here, whichever way the method returns.
    FbxScene* scene = InitializeScene(settings.FBXSettings);
    if (scene == nullptr)
    {
        TESSALY_LOG(Level::Error, "FbxScene not correctly initialized!");
        return false;
    }
    if (!SerializeRecording(take, timeOffset, times, frames, scene, path))
    {
        TESSALY_LOG(Level::Error, "Error while serializing the FbxScene!");
        return false;
    }
    if (!ExportScene(scene, path))
    {
        TESSALY_LOG(Level::Error, "Exporting recording failed!");
        return false;
    }
    TESSALY_LOG(Level::Info, std::string("Recording successfully exported to :") + path);
    return true;
}

// Makes an empty scene with its document information and axes. The settings affect only the
// declared axis system: SerializeRecording does not receive them and keys the same numbers for any
// choice of axes.
FbxScene* FbxExport::InitializeScene(const ReviewFBXExportSettings& settings)
{
    if (!ValidateManager())
        return nullptr;
    FbxScene* scene = FbxScene::Create(Manager, "Scene");
    if (scene == nullptr)
    {
        TESSALY_LOG(Level::Error, "Failed to create FbxScene!");
        return nullptr;
    }
    FbxDocumentInfo* info = FbxDocumentInfo::Create(Manager, "Scene Info");
    info->mTitle = "Corvel Vantor Recording Animation";
    info->mSubject = "Export of animation data for Vantor virtual camera.";
    info->mAuthor = "Corvel Technologies FBX Exporter";
    info->mKeywords = "FBX document";
    info->mRevision = "rev. 1.0";
    info->mComment = "n/a";
    scene->SetSceneInfo(info);

    // The handedness flag is applied inverted: set, it declares a right-handed system.
    const FbxAxisSystem axes(settings.bYUp ? FbxAxisSystem::eYAxis : FbxAxisSystem::eZAxis,
                             settings.bInverseForward ? FbxAxisSystem::eParityEven : FbxAxisSystem::eParityOdd,
                             settings.bLeftHanded ? FbxAxisSystem::eRightHanded : FbxAxisSystem::eLeftHanded);
    scene->GetGlobalSettings().SetAxisSystem(axes);
    // This runs before SerializeRecording adds the parent and the camera, so the conversion never
    // touches their keys.
    axes.ConvertScene(scene);
    return scene;
}

// Fills the scene in dependency order: attributes, nodes, timeline, animation layer, curves, then
// keys. Needs at least one frame and as many times as frames, which ExportRecording has checked.
// The path only names the animation stack; nothing is written to disk here.
bool FbxExport::SerializeRecording(const FbxTakeInfo& take, double timeOffset, const std::vector<double>& times,
                                   const std::vector<AnimationState>& frames, FbxScene* scene, const char* path)
{
    if (!ValidateManager())
        return false;
    if (scene == nullptr)
    {
        TESSALY_LOG(Level::Error, "FbxScene is not valid!");
        return false;
    }
    // A take "A 1" with platform part "P" gives the parent "Vntr_P_Rec_A_1" and the camera
    // "Vntr_Cam_Rec_A_1"; without a platform the parent is "Vntr_Rec_A_1".
    const std::string platformPart = take.PlatformSubName.empty() ? "" : take.PlatformSubName + "_";
    const std::string parentName = WithUnderscores("Vntr_" + platformPart + "Rec_" + take.TakeName);
    const std::string cameraName = WithUnderscores("Vntr_Cam_Rec_" + take.TakeName);

    FbxCamera* camera = FbxCamera::Create(scene, cameraName.c_str());
    FbxNull* null = FbxNull::Create(scene, parentName.c_str());
    const AnimationState& first = frames.front();
    const CameraFraming framing = FramingOf(take.Lens, first);
    camera->FocusSource.Set(FbxCamera::eFocusSpecificDistance);
    // In this mode a reader derives the field of view from the focal length and the film size, so
    // the keyed focal length is what drives the view.
    camera->ApertureMode.Set(FbxCamera::eFocalLength);
    if (framing.Filmback)
    {
        // FramingOf lets only finite, positive sides through, so the division is sound: 36 x 24 mm
        // gives a ratio of 1.5.
        const auto [width, height] = *framing.Filmback;
        camera->FilmHeight.Set(height);
        camera->FilmWidth.Set(width);
        camera->FilmAspectRatio.Set(width / height);
    }
    camera->GateFit.Set(FbxCamera::eFitHorizontal);
    // A reader widens the film back by the squeeze for the horizontal view, as the review does.
    camera->FilmSqueezeRatio.Set(framing.Squeeze);

    // A camera or null is only an attribute; it needs a node to have a place in the scene and a
    // transform to animate.
    FbxNode* cameraNode = FbxNode::Create(scene, cameraName.c_str());
    FbxNode* parentNode = FbxNode::Create(scene, parentName.c_str());
    cameraNode->SetNodeAttribute(camera);
    parentNode->SetNodeAttribute(null);
    scene->GetRootNode()->AddChild(parentNode);
    parentNode->AddChild(cameraNode);
    // The default camera is found by name, so this must be the name given to the camera node.
    scene->GetGlobalSettings().SetDefaultCamera(cameraName.c_str());
    SetFrameRate(scene->GetGlobalSettings(), take.FramesPerSecond);
    FbxTime start, stop;
    // The offset shifts the span exactly as it shifts the keys below: an offset of 10 s with times
    // 0 to 2 gives 10 to 12. The ends come from the first and last entry, so times are expected in
    // ascending order.
    start.SetSecondDouble(timeOffset + times.front());
    stop.SetSecondDouble(timeOffset + times.back());
    scene->GetGlobalSettings().SetTimelineDefaultTimeSpan(FbxTimeSpan(start, stop));

    // The stack takes the file name without folder and extension: "out/Shot.fbx" gives "Shot".
    FbxAnimStack* stack = FbxAnimStack::Create(scene, std::filesystem::path(path).stem().c_str());
    FbxAnimLayer* layer = FbxAnimLayer::Create(scene, "BaseLayer");
    stack->AddMember(layer);

    // The last argument asks for the curve to be created on the layer when it does not exist yet.
    FbxAnimCurve* posX = cameraNode->LclTranslation.GetCurve(layer, "X", true);
    FbxAnimCurve* posY = cameraNode->LclTranslation.GetCurve(layer, "Y", true);
    FbxAnimCurve* posZ = cameraNode->LclTranslation.GetCurve(layer, "Z", true);
    FbxAnimCurve* rotX = cameraNode->LclRotation.GetCurve(layer, "X", true);
    FbxAnimCurve* rotY = cameraNode->LclRotation.GetCurve(layer, "Y", true);
    FbxAnimCurve* rotZ = cameraNode->LclRotation.GetCurve(layer, "Z", true);
    // The parent carries the turn from the core's frame into the file's.
    parentNode->LclTranslation.GetCurve(layer, "X", true);
    // The parent's translation curves receive no keys; only its Y rotation is keyed.
    parentNode->LclTranslation.GetCurve(layer, "Y", true);
    parentNode->LclTranslation.GetCurve(layer, "Z", true);
    FbxAnimCurve* parentRotY = parentNode->LclRotation.GetCurve(layer, "Y", true);
    // The property has to be animatable before a curve is requested for it.
    camera->FocusDistance.ModifyFlag(FbxPropertyFlags::eAnimatable, true);
    FbxAnimCurve* focusDistance = camera->FocusDistance.GetCurve(layer, true);
    camera->FocalLength.ModifyFlag(FbxPropertyFlags::eAnimatable, true);
    FbxAnimCurve* focalLength = camera->FocalLength.GetCurve(layer, true);

    // The f-number is a single value from the first frame, not a curve, so changes during the take
    // do not reach the file.
    FbxProperty fStop = FbxProperty::Create(cameraNode, FbxFloatDT, "FStop", "", true);
    fStop.ModifyFlag(FbxPropertyFlags::eUserDefined, true);
    fStop.Set(first.FStop);
    camera->UseDepthOfField.Set(camera->FocusDistance.Get() > 0.0);

    // The curves keyed once per frame. The null check and the begin and end of editing all walk
    // this table, so a curve added to the frame loop must be listed here as well.
    const std::pair<FbxAnimCurve*, const char*> keyed[] = {
        {posX, "PosXCurve"}, {posY, "PosYCurve"}, {posZ, "PosZCurve"},
        {rotX, "RotXCurve"}, {rotY, "RotYCurve"}, {rotZ, "RotZCurve"},
        {focalLength, "FocLengthCurve"}, {focusDistance, "FocDistanceCurve"}};
    // All curves are checked before any is opened for editing, so a failure leaves none half
    // edited.
    for (const auto& [curve, name] : keyed)
        if (curve == nullptr)
        {
            TESSALY_LOG(Level::Error, std::string("Error getting animation curve:") + name);
            return false;
        }

    for (const auto& [curve, name] : keyed)
        curve->KeyModifyBegin();
    for (size_t i = 0; i < frames.size(); ++i)
    {
        FbxTime time;
        time.SetSecondDouble(timeOffset + times[i]);
        const AnimationState& frame = frames[i];
        const FbxEuler rotation = ToFbxRotation(frame.Rotation);
        // X changes sign between the two frames, so 2 becomes -2. Positions and focus distance are
        // written without scaling.
        SetLinearKey(*posX, time, -frame.Position.x);
        SetLinearKey(*posY, time, frame.Position.y);
        SetLinearKey(*posZ, time, frame.Position.z);
        SetLinearKey(*rotX, time, rotation.X);
        SetLinearKey(*rotY, time, rotation.Y);
        SetLinearKey(*rotZ, time, rotation.Z);
        // A focal length derived from the lens is repeated on every key; otherwise each frame's
        // own value is used.
        SetLinearKey(*focalLength, time, framing.FocalLength.value_or(frame.FocalLength));
        SetLinearKey(*focusDistance, time, frame.FocusDistance);
    }
    for (const auto& [curve, name] : keyed)
        curve->KeyModifyEnd();

    parentRotY->KeyModifyBegin();
    // One key is enough for a constant: its value holds before and after it, so it sits at time 0
    // whatever the offset.
    SetLinearKey(*parentRotY, FbxTime(0), -180.0f);
    parentRotY->KeyModifyEnd();

    for (const FbxUserProperty& custom : take.CustomProperties)
    {
        // A bad type costs only that property: the remaining ones and the file are still written.
        // This range check is also what protects the array index in AddUserProperty.
        if (custom.Type < 0 || custom.Type > 2)
            TESSALY_LOG(Level::Warning, "Invalid data type!");
        else
            AddUserProperty(*cameraNode, custom);
    }
    TESSALY_LOG(Level::Info, "Serialized Recording " + std::to_string(take.RecordingId) + " (" +
                                 std::to_string(frames.size()) + " frames)");
    return true;
}

bool FbxExport::ExportScene(FbxScene* scene, const char* path)
{
    if (!ValidateManager())
        return false;
    if (scene == nullptr)
    {
        TESSALY_LOG(Level::Error, "FbxScene is null!");
        return false;
    }
    FbxExporter* exporter = FbxExporter::Create(Manager, "Exporter");
    if (exporter == nullptr)
    {
        TESSALY_LOG(Level::Error, "FbxExporter not correctly initialized!");
        return false;
    }
    FbxIOSettings* ioSettings = FbxIOSettings::Create(Manager, "IOSRoot");
    // The target file is opened here, so a bad path shows up at this call and not while the scene
    // is being built.
    if (!exporter->Initialize(path, bAscii ? FbxExporter::AsciiFormat : FbxExporter::BinaryFormat, ioSettings))
    {
        TESSALY_LOG(Level::Error, std::string("Call to FbxExporter::Initialize() failed! Error: ") +
                                      exporter->GetStatus().GetErrorString());
        return false;
    }
    if (!exporter->Export(scene))
    {
        TESSALY_LOG(Level::Error, std::string("Call to FbxExporter::Export(Scene) failed! Error: ") +
                                      exporter->GetStatus().GetErrorString());
        return false;
    }
    return true;
}

}

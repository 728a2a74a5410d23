/*
 * Builds, for six classes, the list of properties with their default values, and hands a list out
 * by class name. Small helper functions turn a name and a value into an entry, each fixing the
 * data type and whether the animatable flag is set; one function per class strings such entries
 * together in a set order. PropertyTemplate runs all six on its first call, keeps the results in a
 * static map and from then on only looks them up. The lists are shared and read-only, so a caller
 * that wants to change a value has to copy it first.
 */
#include "FbxPropertyTemplates.h"

#include <map>

namespace FbxFile
{
namespace
{

// Held as uint32_t to match the flags parameter of TemplateEntry. An entry that does not pass it
// gets eNone.
constexpr uint32_t TemplateAnimatable = FbxPropertyFlags::eAnimatable;

// All the other helpers end here. The entry keeps the address of type, not a copy, so type must be
// an object that outlives the templates, never a temporary. The name may come from the c_str() of
// a temporary string, as in NodeTemplate, so its text has to be taken over before this returns.
FbxPropertyData TemplateEntry(const char* name, const FbxDataType& type, FbxPropertyData::Value value,
                              uint32_t flags = FbxPropertyFlags::eNone)
{
    FbxPropertyData property;
    property.Name = name;
    property.Type = &type;
    property.Flags = flags;
    // The value was received by value, so moving it spares a second copy of a string payload.
    property.Data = std::move(value);
    return property;
}

// The bool is widened to FbxLongLong, 1 or 0, so flags are passed in the same form as enums,
// integers and times; the type FbxBoolDT is what tells them apart.
FbxPropertyData TemplateFlag(const char* name, bool value)
{
    return TemplateEntry(name, FbxBoolDT, FbxLongLong{value ? 1 : 0});
}

FbxPropertyData TemplateEnum(const char* name, FbxLongLong value)
{
    return TemplateEntry(name, FbxEnumDT, value);
}

// Differs from TemplateDouble in two ways: the type is FbxNumberDT and the entry is animatable.
// Swapping one for the other keeps the value but changes both.
FbxPropertyData TemplateNumber(const char* name, double value)
{
    return TemplateEntry(name, FbxNumberDT, value, TemplateAnimatable);
}

// For plain doubles that do not carry the animatable flag, such as film sizes and clip planes.
FbxPropertyData TemplateDouble(const char* name, double value)
{
    return TemplateEntry(name, FbxDoubleDT, value);
}

// Not animatable. Vectors that need the flag call TemplateEntry directly with their own type, as
// the camera's Position and the node's Lcl entries do.
FbxPropertyData TemplateVector3D(const char* name, double x, double y, double z)
{
    return TemplateEntry(name, FbxVector3DDT, FbxDouble3(x, y, z));
}

std::vector<FbxPropertyData> CameraTemplate()
{
    // Some defaults depend on each other and should be changed together: FilmAspectRatio is
    // FilmWidth / FilmHeight, 0.816 / 0.612 = 1.3333, and NearPlane 10 and FarPlane 4000 return as
    // FrontPlaneDistance and BackPlaneDistance.
    return {
        TemplateEntry("Color", FbxColorRGBDT, FbxDouble3(0.8, 0.8, 0.8)),
        TemplateEntry("Position", FbxVectorDT, FbxDouble3(0.0, 0.0, -50.0), TemplateAnimatable),
        TemplateEntry("UpVector", FbxVectorDT, FbxDouble3(0.0, 1.0, 0.0), TemplateAnimatable),
        TemplateEntry("InterestPosition", FbxVectorDT, FbxDouble3(0.0, 0.0, 0.0), TemplateAnimatable),
        TemplateEntry("Roll", FbxRollDT, 0.0, TemplateAnimatable),
        TemplateNumber("OpticalCenterX", 0.0),
        TemplateNumber("OpticalCenterY", 0.0),
        TemplateEntry("BackgroundColor", FbxColorDT, FbxDouble3(0.63, 0.63, 0.63), TemplateAnimatable),
        TemplateNumber("TurnTable", 0.0),
        TemplateFlag("DisplayTurnTableIcon", false),
        TemplateFlag("UseMotionBlur", false),
        TemplateFlag("UseRealTimeMotionBlur", true),
        TemplateNumber("Motion Blur Intensity", 1.0),
        TemplateEnum("AspectRatioMode", 0),
        TemplateDouble("AspectWidth", 320.0),
        TemplateDouble("AspectHeight", 200.0),
        TemplateDouble("PixelAspectRatio", 1.0),
        TemplateNumber("FilmOffsetX", 0.0),
        TemplateNumber("FilmOffsetY", 0.0),
        TemplateDouble("FilmWidth", 0.816),
        TemplateDouble("FilmHeight", 0.612),
        TemplateDouble("FilmAspectRatio", 1.3333333333333333),
        TemplateDouble("FilmSqueezeRatio", 1.0),
        TemplateEnum("FilmFormatIndex", 0),
        TemplateNumber("PreScale", 1.0),
        TemplateNumber("FilmTranslateX", 0.0),
        TemplateNumber("FilmTranslateY", 0.0),
        TemplateNumber("FilmRollPivotX", 0.0),
        TemplateNumber("FilmRollPivotY", 0.0),
        TemplateNumber("FilmRollValue", 0.0),
        TemplateEnum("FilmRollOrder", 0),
        TemplateEnum("ApertureMode", 2),
        TemplateEnum("GateFit", 0),
        TemplateEntry("FieldOfView", FbxFieldOfViewDT, 25.1149997711182, TemplateAnimatable),
        TemplateEntry("FieldOfViewX", FbxFieldOfViewXDT, 40.0, TemplateAnimatable),
        TemplateEntry("FieldOfViewY", FbxFieldOfViewYDT, 40.0, TemplateAnimatable),
        TemplateNumber("FocalLength", 34.8932762167263),
        TemplateEnum("CameraFormat", 0),
        TemplateFlag("UseFrameColor", false),
        TemplateEntry("FrameColor", FbxColorRGBDT, FbxDouble3(0.3, 0.3, 0.3)),
        TemplateFlag("ShowName", true),
        TemplateFlag("ShowInfoOnMoving", true),
        TemplateFlag("ShowGrid", true),
        TemplateFlag("ShowOpticalCenter", false),
        TemplateFlag("ShowAzimut", true),
        TemplateFlag("ShowTimeCode", false),
        TemplateFlag("ShowAudio", false),
        TemplateVector3D("AudioColor", 0.0, 1.0, 0.0),
        TemplateDouble("NearPlane", 10.0),
        TemplateDouble("FarPlane", 4000.0),
        TemplateFlag("AutoComputeClipPanes", false),
        TemplateFlag("ViewCameraToLookAt", true),
        TemplateFlag("ViewFrustumNearFarPlane", false),
        TemplateEnum("ViewFrustumBackPlaneMode", 2),
        TemplateNumber("BackPlaneDistance", 4000.0),
        TemplateEnum("BackPlaneDistanceMode", 1),
        TemplateEnum("ViewFrustumFrontPlaneMode", 2),
        TemplateNumber("FrontPlaneDistance", 10.0),
        TemplateEnum("FrontPlaneDistanceMode", 1),
        TemplateFlag("LockMode", false),
        TemplateFlag("LockInterestNavigation", false),
        TemplateFlag("DisplaySafeArea", false),
        TemplateFlag("DisplaySafeAreaOnRender", false),
        TemplateEnum("SafeAreaDisplayStyle", 1),
        TemplateDouble("SafeAreaAspectRatio", 1.3333333333333333),
        TemplateFlag("Use2DMagnifierZoom", false),
        TemplateNumber("2D Magnifier Zoom", 100.0),
        TemplateNumber("2D Magnifier X", 50.0),
        TemplateNumber("2D Magnifier Y", 50.0),
        TemplateEnum("CameraProjectionType", 0),
        TemplateDouble("OrthoZoom", 1.0),
        TemplateFlag("UseRealTimeDOFAndAA", false),
        TemplateFlag("UseDepthOfField", false),
        TemplateEnum("FocusSource", 0),
        TemplateDouble("FocusAngle", 3.5),
        TemplateDouble("FocusDistance", 200.0),
        TemplateFlag("UseAntialiasing", false),
        TemplateDouble("AntialiasingIntensity", 0.77777),
        TemplateEnum("AntialiasingMethod", 0),
        TemplateFlag("UseAccumulationBuffer", false),
        TemplateEntry("FrameSamplingCount", FbxIntDT, FbxLongLong{7}),
        TemplateEnum("FrameSamplingType", 1),
    };
}

std::vector<FbxPropertyData> NullTemplate()
{
    // The 0.8 grey also stands in the camera and animation layer templates, but as separate
    // literals, so a change here does not reach them.
    return {
        TemplateEntry("Color", FbxColorRGBDT, FbxDouble3(0.8, 0.8, 0.8)),
        TemplateDouble("Size", 100.0),
        TemplateEnum("Look", 1),
    };
}

// Built step by step rather than as one list, because the limit and damping entries are generated
// from name parts.
std::vector<FbxPropertyData> NodeTemplate()
{
    std::vector<FbxPropertyData> properties = {
        TemplateEnum("QuaternionInterpolate", 0),
        TemplateVector3D("RotationOffset", 0.0, 0.0, 0.0),
        TemplateVector3D("RotationPivot", 0.0, 0.0, 0.0),
        TemplateVector3D("ScalingOffset", 0.0, 0.0, 0.0),
        TemplateVector3D("ScalingPivot", 0.0, 0.0, 0.0),
    };
    // Translation, rotation and scaling each have a limit switch, a minimum, a maximum and a
    // switch per bound and axis.
    const auto addLimits = [&properties](const std::string& what)
    {
        // Each call adds nine entries. For "Translation" these are TranslationActive,
        // TranslationMin, TranslationMax, then TranslationMinX, MinY, MinZ and TranslationMaxX,
        // MaxY, MaxZ. The joined string lives until the end of the statement, long enough for its
        // c_str() to be used.
        properties.push_back(TemplateFlag((what + "Active").c_str(), false));
        properties.push_back(TemplateVector3D((what + "Min").c_str(), 0.0, 0.0, 0.0));
        properties.push_back(TemplateVector3D((what + "Max").c_str(), 0.0, 0.0, 0.0));
        for (const char* bound : {"Min", "Max"})
            for (const char* axis : {"X", "Y", "Z"})
                properties.push_back(TemplateFlag((what + bound + axis).c_str(), false));
    };
    // The three addLimits calls are not a loop because other entries lie between the groups in the
    // list.
    addLimits("Translation");
    properties.push_back(TemplateEnum("RotationOrder", 0));
    properties.push_back(TemplateFlag("RotationSpaceForLimitOnly", false));
    for (const char* axis : {"RotationStiffnessX", "RotationStiffnessY", "RotationStiffnessZ"})
        properties.push_back(TemplateDouble(axis, 0.0));
    properties.push_back(TemplateDouble("AxisLen", 10.0));
    properties.push_back(TemplateVector3D("PreRotation", 0.0, 0.0, 0.0));
    properties.push_back(TemplateVector3D("PostRotation", 0.0, 0.0, 0.0));
    addLimits("Rotation");
    properties.push_back(TemplateEnum("InheritType", 0));
    addLimits("Scaling");
    properties.push_back(TemplateVector3D("GeometricTranslation", 0.0, 0.0, 0.0));
    properties.push_back(TemplateVector3D("GeometricRotation", 0.0, 0.0, 0.0));
    // Scale defaults are one where offsets and rotations are zero, so that the default leaves
    // geometry unchanged; zero would collapse it.
    properties.push_back(TemplateVector3D("GeometricScaling", 1.0, 1.0, 1.0));
    // Five names times three axes give fifteen entries, from MinDampRangeX to PreferedAngleZ, with
    // the axis changing fastest.
    for (const char* damping : {"MinDampRange", "MaxDampRange", "MinDampStrength", "MaxDampStrength", "PreferedAngle"})
        for (const char* axis : {"X", "Y", "Z"})
            properties.push_back(TemplateDouble((std::string(damping) + axis).c_str(), 0.0));
    properties.push_back(TemplateEntry("LookAtProperty", FbxReferenceDT, std::string()));
    properties.push_back(TemplateEntry("UpVectorProperty", FbxReferenceDT, std::string()));
    properties.push_back(TemplateFlag("Show", true));
    properties.push_back(TemplateFlag("NegativePercentShapeSupport", true));
    properties.push_back(TemplateEntry("DefaultAttributeIndex", FbxIntDT, FbxLongLong{-1}));
    properties.push_back(TemplateFlag("Freeze", false));
    properties.push_back(TemplateFlag("LODBox", false));
    properties.push_back(TemplateEntry("Lcl Translation", FbxLocalTranslationDT, FbxDouble3(), TemplateAnimatable));
    properties.push_back(TemplateEntry("Lcl Rotation", FbxLocalRotationDT, FbxDouble3(), TemplateAnimatable));
    properties.push_back(
        TemplateEntry("Lcl Scaling", FbxLocalScalingDT, FbxDouble3(1.0, 1.0, 1.0), TemplateAnimatable));
    // Visibility is an animatable double, while the inheritance switch after it is an integer
    // without the flag.
    properties.push_back(TemplateEntry("Visibility", FbxVisibilityDT, 1.0, TemplateAnimatable));
    properties.push_back(TemplateEntry("Visibility Inheritance", FbxVisibilityInheritanceDT, FbxLongLong{1}));
    return properties;
}

std::vector<FbxPropertyData> AnimStackTemplate()
{
    // Start and stop are both zero, so a stack that takes these defaults spans no time.
    return {
        TemplateEntry("Description", FbxStringDT, std::string()),
        TemplateEntry("LocalStart", FbxTimeDT, FbxLongLong{0}),
        TemplateEntry("LocalStop", FbxTimeDT, FbxLongLong{0}),
        TemplateEntry("ReferenceStart", FbxTimeDT, FbxLongLong{0}),
        TemplateEntry("ReferenceStop", FbxTimeDT, FbxLongLong{0}),
    };
}

std::vector<FbxPropertyData> AnimLayerTemplate()
{
    // Weight is the only animatable entry here. BlendModeBypass has an unsigned type, yet its
    // value is passed as the signed FbxLongLong.
    return {
        TemplateNumber("Weight", 100.0),
        TemplateFlag("Mute", false),
        TemplateFlag("Solo", false),
        TemplateFlag("Lock", false),
        TemplateEntry("Color", FbxColorRGBDT, FbxDouble3(0.8, 0.8, 0.8)),
        TemplateEnum("BlendMode", 0),
        TemplateEnum("RotationAccumulationMode", 0),
        TemplateEnum("ScaleAccumulationMode", 0),
        TemplateEntry("BlendModeBypass", FbxULongLongDT, FbxLongLong{0}),
    };
}

std::vector<FbxPropertyData> AnimCurveNodeTemplate()
{
    // The compound entry gets a string as its payload, as the reference entries of NodeTemplate
    // do.
    return {TemplateEntry("d", FbxCompoundDT, std::string())};
}

}

const std::vector<FbxPropertyData>& PropertyTemplate(const std::string& className)
{
    // Initialised once, on the first call, and C++ makes other threads wait for that. A new class
    // needs its builder listed here, under the exact name callers pass.
    static const std::map<std::string, std::vector<FbxPropertyData>> templates = {
        {"FbxCamera", CameraTemplate()},       {"FbxNull", NullTemplate()},
        {"FbxNode", NodeTemplate()},           {"FbxAnimStack", AnimStackTemplate()},
        {"FbxAnimLayer", AnimLayerTemplate()}, {"FbxAnimCurveNode", AnimCurveNodeTemplate()}};
    // Static because the function returns a reference; a local empty vector would be gone by the
    // time the caller reads it.
    static const std::vector<FbxPropertyData> none;
    // The match is exact and case-sensitive: "FbxNode" is found, "Node" is not. Using find leaves
    // the map untouched on a miss, where operator[] would insert an entry and does not work on a
    // const map.
    const auto found = templates.find(className);
    return found != templates.end() ? found->second : none;
}

}

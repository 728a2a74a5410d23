#include "persistence/LensPackageJson.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "persistence/AssetIdentifierJson.h"
#include "persistence/CurvePairJson.h"
#include "persistence/CustomMembersJson.h"
#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordArrayJson.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

using Lens = LensProfile;

// In the order the reader takes them; it reads the ST maps after the identity members and the
// older keys after the curve pairs, so those groups are taken one by one.
constexpr RecordMember<Lens> LensMembers[] = {
    {"Name", &Lens::Name},
    {"Manufacturer", &Lens::Manufacturer},
    {"SerialNumber", &Lens::SerialNumber},
    {"BladeCount", UnsignedCount<Lens>{&Lens::BladeCount}},
    {"NumOpticalElements", UnsignedCount<Lens>{&Lens::NumOpticalElements}},
    {"MinFocalLength", &Lens::MinFocalLength},
    {"MaxFocalLength", &Lens::MaxFocalLength},
    {"MinFStop", &Lens::MinFStop},
    {"MaxFStop", &Lens::MaxFStop},
    {"MinFocusRange", &Lens::MinFocusRange},
    {"FocusType", SignedByte<&Lens::FocusType, ByteReading::NumbersOnly>()},
    {"LensType", SignedByte<&Lens::LensType, ByteReading::NumbersOnly>()},

    {"DistortionMapPath", &Lens::DistortionMapPath},
    {"DistortionMode", SignedByte<&Lens::DistortionMode, ByteReading::NumbersOnly>()},
    {"SqueezeRatio", &Lens::SqueezeRatio},
    {"OverscanFactor", &Lens::OverscanFactor},
    {"DistortionModel_K1", &Lens::DistortionModel_K1},
    {"DistortionModel_K2", &Lens::DistortionModel_K2},
    {"DistortionModel_K3", &Lens::DistortionModel_K3},
    {"DistortionModel_P1", &Lens::DistortionModel_P1},
    {"DistortionModel_P2", &Lens::DistortionModel_P2},
    {"UseAdvanced", &Lens::UseAdvanced},
    {"FocusDistanceMappingCurvePath", &Lens::FocusDistanceMappingCurvePath},
    {"DistortionModel_K1CurvePair",
     OwnForm<&Lens::DistortionModel_K1CurvePair, GetCurveFloatPairFromJSON, CurveFloatPairToJSON>()},
    {"DistortionModel_K2CurvePair",
     OwnForm<&Lens::DistortionModel_K2CurvePair, GetCurveFloatPairFromJSON, CurveFloatPairToJSON>()},
    {"DistortionModel_K3CurvePair",
     OwnForm<&Lens::DistortionModel_K3CurvePair, GetCurveFloatPairFromJSON, CurveFloatPairToJSON>()},
    {"DistortionModel_P1CurvePair",
     OwnForm<&Lens::DistortionModel_P1CurvePair, GetCurveFloatPairFromJSON, CurveFloatPairToJSON>()},
    {"DistortionModel_P2CurvePair",
     OwnForm<&Lens::DistortionModel_P2CurvePair, GetCurveFloatPairFromJSON, CurveFloatPairToJSON>()},
    {"CxCyCurvePair", OwnForm<&Lens::CxCyCurvePair, GetCurveVector2PairFromJSON, CurveVector2PairToJSON>()},
    {"FxFyCurvePair", OwnForm<&Lens::FxFyCurvePair, GetCurveVector2PairFromJSON, CurveVector2PairToJSON>()},
    {"NodalPositionOffsetCurvePair",
     OwnForm<&Lens::NodalPositionOffsetCurvePair, GetCurveVector3PairFromJSON, CurveVector3PairToJSON>()},
    {"NodalRotationOffsetCurvePair",
     OwnForm<&Lens::NodalRotationOffsetCurvePair, GetCurveQuatPairFromJSON, CurveQuatPairToJSON>()},

    {"LensFilmbackDimensions", &Lens::LensFilmbackDimensions},
    {"UseLensFilmback", &Lens::UseLensFilmback},
    {"UseLensFocalLength", &Lens::UseLensFocalLength},
};
constexpr Members<Lens> IdentityMembers(LensMembers, 12);
constexpr Members<Lens> DistortionMembers(LensMembers + 12, 20);
constexpr Members<Lens> FilmbackMembers(LensMembers + 32, 3);
static_assert(std::size(LensMembers) == 35);

// Files of earlier versions: one curve path per coefficient, the intrinsics' and the nodal
// offsets' constants without their pairs.
struct CoefficientPath
{
    const char* Key;
    CurveFloatPair LensProfile::*Pair;
};

constexpr CoefficientPath OlderCoefficientPaths[] = {
    {"K1CurvePath", &LensProfile::DistortionModel_K1CurvePair},
    {"K2CurvePath", &LensProfile::DistortionModel_K2CurvePair},
    {"K3CurvePath", &LensProfile::DistortionModel_K3CurvePair},
    {"P1CurvePath", &LensProfile::DistortionModel_P1CurvePair},
    {"P2CurvePath", &LensProfile::DistortionModel_P2CurvePair},
};

struct OlderIntrinsic
{
    const char* Key;
    float Default; // what an unusable component of the older object resets to
    CurveVector2Pair LensProfile::*Pair;
};

constexpr OlderIntrinsic OlderIntrinsics[] = {
    {"CxCy", 0.5f, &LensProfile::CxCyCurvePair},
    {"FxFy", 1.0f, &LensProfile::FxFyCurvePair},
};

constexpr char OlderNodalPositionKey[] = "NodalPositionOffset";
constexpr char OlderNodalRotationKey[] = "NodalRotationOffset";
constexpr char OlderLensPathKey[] = "LensPath";
constexpr char DistortionMapsKey[] = "DistortionMapPaths";

// "%f" as the C locale writes it, whatever the process locale: six digits after the point.
std::string FocusDistanceKey(float distance)
{
    char text[64];
    const std::to_chars_result written =
        std::to_chars(std::begin(text), std::end(text), static_cast<double>(distance), std::chars_format::fixed, 6);
    return std::string(text, written.ptr);
}

// As strtof reads a key in the C locale: white space skipped, an optional sign, the longest
// decimal prefix. Keys that give no finite float name no focus distance.
std::optional<float> ParseFocusDistance(std::string_view key)
{
    const size_t start = key.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos)
        return std::nullopt;
    key.remove_prefix(start);
    if (key.starts_with('+'))
    {
        key.remove_prefix(1);
        if (key.starts_with('-'))
            return std::nullopt;
    }
    float distance = 0.0f;
    const std::from_chars_result read = std::from_chars(key.data(), key.data() + key.size(), distance);
    if (read.ec != std::errc() || !std::isfinite(distance))
        return std::nullopt;
    return distance;
}

// One member per ST map; equal key texts keep the later path. Null when the lens has none.
Json DistortionMapsToJSON(const LensProfile& lens)
{
    Json maps;
    const std::span<const String> paths = UsedElements(lens.DistortionMapPaths);
    for (size_t index = 0; index < paths.size(); ++index)
        SetMember(maps, FocusDistanceKey(lens.DistortionMapFocusDistances.Items[index]).c_str(),
                  StringToJSON(paths[index]));
    return maps;
}

void AppendDistortionMap(LensProfile& lens, std::string_view key, std::optional<float> distance, const Json& path,
                         const ReadSite& site)
{
    if (!distance || !path.is_string())
    {
        ReportRead(site, Level::Warning,
                   "Skipped distortion map '" + std::string(key) + "': no focus distance or no path.");
        return;
    }
    // Both lists refuse an append beyond their 256 slots, so they stop together.
    lens.DistortionMapPaths.Add(String(path.get_ref<const std::string&>().c_str()));
    lens.DistortionMapFocusDistances.Add(*distance);
}

void ReadDistortionMaps(LensProfile& lens, const Json& maps, const ReadSite& site)
{
    if (maps.is_object())
        for (auto member = maps.begin(); member != maps.end(); ++member)
            AppendDistortionMap(lens, member.key(), ParseFocusDistance(member.key()), member.value(), site);
    else if (maps.is_array())
        for (size_t index = 0; index < maps.size(); ++index)
            AppendDistortionMap(lens, std::to_string(index), static_cast<float>(index), maps[index], site);
}

// The older intrinsics: a component that is present but unusable falls back to its default.
void ReadOrDefault(const Json& value, const char* key, float& component, float fallback, const ReadSite& site)
{
    if (!GuardedRead(value, key, component, site) && HasMember(value, key))
        component = fallback;
}

// The older keys come after the pairs, so they win over what the pairs held.
void ReadOlderKeys(LensProfile& lens, const Json& object, const ReadSite& site)
{
    for (const CoefficientPath& older : OlderCoefficientPaths)
        if (HasMember(object, older.Key))
            GuardedRead(object, older.Key, (lens.*older.Pair).Path, site);
    for (const OlderIntrinsic& older : OlderIntrinsics)
        if (const Json* intrinsic = FindMember(object, older.Key))
        {
            Vector2& value = (lens.*older.Pair).DefaultValue;
            ReadOrDefault(*intrinsic, ComponentKey::X, value.x, older.Default, site);
            ReadOrDefault(*intrinsic, ComponentKey::Y, value.y, older.Default, site);
        }
    if (HasMember(object, OlderNodalPositionKey))
        lens.NodalPositionOffsetCurvePair.DefaultValue = LoadVec3(object, OlderNodalPositionKey);
    if (HasMember(object, OlderNodalRotationKey))
        lens.NodalRotationOffsetCurvePair.DefaultValue = LoadQuat(object, OlderNodalRotationKey);
}

void ReadLens(LensProfile& lens, const Json& object, const ReadSite& site)
{
    GetAssetIdentiferFromJSON(lens.AssetIdentifier, object);
    // An older file names its engine asset by path alone.
    AssetIdentifier& identifier = lens.AssetIdentifier;
    if (HasMember(object, OlderLensPathKey) && GuardedRead(object, OlderLensPathKey, identifier.AssetPath, site) &&
        identifier.AssetPath.len() != 0)
        identifier.ID = 0;

    ReadMembers(object, lens, IdentityMembers, site);
    if (const Json* maps = FindMember(object, DistortionMapsKey))
        ReadDistortionMaps(lens, *maps, site);
    ReadMembers(object, lens, DistortionMembers, site);
    ReadOlderKeys(lens, object, site);
    ReadMembers(object, lens, FilmbackMembers, site);
}

}

void LensProfileToJSON(Json& parent, const char* key, const LensProfile& lens)
{
    Json result = MembersToJSON(lens, LensMembers);
    AssetIdentifierToJSON(result, lens.AssetIdentifier);
    // Keyed by focus distance, so no member of the table.
    result[DistortionMapsKey] = DistortionMapsToJSON(lens);
    SetMember(parent, key, std::move(result));
}

void GetLensProfileFromJSON(LensProfile& lens, const Json& object) noexcept
{
    const ReadSite site = TESSALY_READ_SITE;
    try
    {
        ReadLens(lens, object, site);
    }
    catch (...)
    {
        // Only running out of memory gets here; the record keeps what was read so far.
        ReportRead(site, Level::Error, "Could not read the rest of the lens package.");
    }
}

}

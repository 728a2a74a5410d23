/*
 * Converts a lens record to one JSON object and back. Tables pair each key with a member pointer
 * wrapped in a tag type, and the tag decides how the value is written and read, so a plain member
 * needs only a table row. Reading goes from GetLensProfileFromJSON into ReadLens, whose order
 * matters: older keys are applied after the curve pairs they override. Distortion maps live in two
 * parallel lists, paths and focus distances, and are written as one object keyed by the distance
 * as text.
 */
#include "persistence/LensPackageJson.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "persistence/AssetIdentifierJson.h"
#include "persistence/CurvePairJson.h"
#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordArrayJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// How each plain member is typed in the file.
struct Text
{
    String LensProfile::*Field;
};
struct Number
{
    float LensProfile::*Field;
};
// -1 is written as 4294967295, and the guarded read narrows that back to -1 through its low bits.
struct Count // an int32 written as unsigned
{
    int32_t LensProfile::*Field;
};
// A file that holds true still reads as 1, since the guarded read of an integer takes booleans.
struct Flag // an int32 written as signed, never as a boolean
{
    int32_t LensProfile::*Field;
};
// Read through EnumByte, so a boolean in the file is refused, unlike for the int32 members.
struct TypeByte
{
    uint8_t LensProfile::*Field;
};

// Count and Flag wrap the same pointer type; only the alternative held by the variant tells the
// writer which number form to use.
struct LensMember
{
    const char* Key;
    std::variant<Text, Number, Count, Flag, TypeByte> Field;
};

// Three groups, because the reader takes the ST maps after the first and the curve pairs
// and older keys before the last.
constexpr LensMember IdentityMembers[] = {
    {"Name", Text{&LensProfile::Name}},
    {"Manufacturer", Text{&LensProfile::Manufacturer}},
    {"SerialNumber", Text{&LensProfile::SerialNumber}},
    {"BladeCount", Count{&LensProfile::BladeCount}},
    {"NumOpticalElements", Count{&LensProfile::NumOpticalElements}},
    {"MinFocalLength", Number{&LensProfile::MinFocalLength}},
    {"MaxFocalLength", Number{&LensProfile::MaxFocalLength}},
    {"MinFStop", Number{&LensProfile::MinFStop}},
    {"MaxFStop", Number{&LensProfile::MaxFStop}},
    {"MinFocusRange", Number{&LensProfile::MinFocusRange}},
    {"FocusType", TypeByte{&LensProfile::FocusType}},
    {"LensType", TypeByte{&LensProfile::LensType}},
};

constexpr LensMember DistortionMembers[] = {
    {"DistortionMapPath", Text{&LensProfile::DistortionMapPath}},
    {"DistortionMode", TypeByte{&LensProfile::DistortionMode}},
    {"SqueezeRatio", Number{&LensProfile::SqueezeRatio}},
    {"OverscanFactor", Number{&LensProfile::OverscanFactor}},
    {"DistortionModel_K1", Number{&LensProfile::DistortionModel_K1}},
    {"DistortionModel_K2", Number{&LensProfile::DistortionModel_K2}},
    {"DistortionModel_K3", Number{&LensProfile::DistortionModel_K3}},
    {"DistortionModel_P1", Number{&LensProfile::DistortionModel_P1}},
    {"DistortionModel_P2", Number{&LensProfile::DistortionModel_P2}},
    {"UseAdvanced", Flag{&LensProfile::UseAdvanced}},
    {"FocusDistanceMappingCurvePath", Text{&LensProfile::FocusDistanceMappingCurvePath}},
};

constexpr LensMember FilmbackFlagMembers[] = {
    {"UseLensFilmback", Flag{&LensProfile::UseLensFilmback}},
    {"UseLensFocalLength", Flag{&LensProfile::UseLensFocalLength}},
};

// The older key holds just a curve path, so it replaces the Path of the pair and leaves the rest
// as read.
struct CoefficientPair
{
    const char* Key;
    const char* OlderPathKey;
    CurveFloatPair LensProfile::*Pair;
};

constexpr CoefficientPair CoefficientPairs[] = {
    {"DistortionModel_K1CurvePair", "K1CurvePath", &LensProfile::DistortionModel_K1CurvePair},
    {"DistortionModel_K2CurvePair", "K2CurvePath", &LensProfile::DistortionModel_K2CurvePair},
    {"DistortionModel_K3CurvePair", "K3CurvePath", &LensProfile::DistortionModel_K3CurvePair},
    {"DistortionModel_P1CurvePair", "P1CurvePath", &LensProfile::DistortionModel_P1CurvePair},
    {"DistortionModel_P2CurvePair", "P2CurvePath", &LensProfile::DistortionModel_P2CurvePair},
};

struct IntrinsicPair
{
    const char* Key;
    const char* OlderKey;
    float OlderDefault; // what an unusable component of the older object resets to
    CurveVector2Pair LensProfile::*Pair;
};

constexpr IntrinsicPair IntrinsicPairs[] = {
    {"CxCyCurvePair", "CxCy", 0.5f, &LensProfile::CxCyCurvePair},
    {"FxFyCurvePair", "FxFy", 1.0f, &LensProfile::FxFyCurvePair},
};

constexpr char NodalPositionPairKey[] = "NodalPositionOffsetCurvePair";
constexpr char NodalRotationPairKey[] = "NodalRotationOffsetCurvePair";
constexpr char OlderNodalPositionKey[] = "NodalPositionOffset";
constexpr char OlderNodalRotationKey[] = "NodalRotationOffset";
constexpr char OlderLensPathKey[] = "LensPath";
constexpr char DistortionMapsKey[] = "DistortionMapPaths";
constexpr char FilmbackKey[] = "LensFilmbackDimensions";

// Gathers the call operators of several lambdas in one object, so that std::visit picks the lambda
// by the tag type held.
template <typename... Visitors>
struct Overloaded : Visitors...
{
    using Visitors::operator()...;
};
// Compilers without aggregate deduction still need the guide.
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

void ReadMembers(LensProfile& lens, const Json& object, std::span<const LensMember> members, const ReadSite& site)
{
    // For a TypeByte both lambdas match, and overload resolution prefers the one that is no
    // template. Without it the byte would go through the generic read, which takes true as 1.
    for (const LensMember& member : members)
        std::visit(Overloaded{
                       [&](TypeByte byte) { GuardedRead(object, member.Key, EnumByte{lens.*byte.Field}, site); },
                       [&](auto plain) { GuardedRead(object, member.Key, lens.*plain.Field, site); },
                   },
                   member.Field);
}

void WriteMembers(Json& result, const LensProfile& lens, std::span<const LensMember> members)
{
    // std::visit needs one return type from all the lambdas, hence the explicit Json around the
    // integers. Indexing by key requires that result is an object or null; on an array it throws.
    for (const LensMember& member : members)
        result[member.Key] = std::visit(Overloaded{
                                            [&](Text text) { return StringToJSON(lens.*text.Field); },
                                            [&](Number number) { return FloatToJSON(lens.*number.Field); },
                                            [&](Count count) { return Json(static_cast<uint32_t>(lens.*count.Field)); },
                                            [&](Flag flag) { return Json(lens.*flag.Field); },
                                            [&](TypeByte byte) { return Json(static_cast<int32_t>(lens.*byte.Field)); },
                                        },
                                        member.Field);
}

// "%f" as the C locale writes it, whatever the process locale: six digits after the point.
std::string FocusDistanceKey(float distance)
{
    // The longest finite float has 39 digits before the point, so with sign, point and six
    // decimals it takes 47 characters and fits. 1.5 gives "1.500000"; distances that agree to six
    // decimals, such as 0.0000001 and 0.0000002, share the key "0.000000".
    char text[64];
    const std::to_chars_result written =
        std::to_chars(std::begin(text), std::end(text), static_cast<double>(distance), std::chars_format::fixed, 6);
    return std::string(text, written.ptr);
}

// As strtof reads a key in the C locale: white space skipped, an optional sign, the longest
// decimal prefix. Keys that give no finite float name no focus distance.
std::optional<float> ParseFocusDistance(std::string_view key)
{
    // from_chars skips neither white space nor a plus sign, so both are removed by hand: " +1.5m"
    // is cut to "1.5m" and read as 1.5.
    const size_t start = key.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos)
        return std::nullopt;
    key.remove_prefix(start);
    if (key.starts_with('+'))
    {
        key.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (key.starts_with('-'))
            return std::nullopt;
    }
    float distance = 0.0f;
    const std::from_chars_result read = std::from_chars(key.data(), key.data() + key.size(), distance);
    // from_chars accepts "inf" and "nan", so success alone does not make the number finite; text
    // such as "1e60" fails with an out-of-range error.
    if (read.ec != std::errc() || !std::isfinite(distance))
        return std::nullopt;
    return distance;
}

// One member per ST map; equal key texts keep the later path. Null when the lens has none.
Json DistortionMapsToJSON(const LensProfile& lens)
{
    Json maps;
    const std::span<const String> paths = UsedElements(lens.DistortionMapPaths);
    // The path count bounds the walk and the same index is used for the distance, so the two lists
    // must stay parallel.
    for (size_t index = 0; index < paths.size(); ++index)
        SetMember(maps, FocusDistanceKey(lens.DistortionMapFocusDistances.Items[index]).c_str(),
                  StringToJSON(paths[index]));
    return maps;
}

void AppendDistortionMap(LensProfile& lens, std::string_view key, std::optional<float> distance, const Json& path,
                         const ReadSite& site)
{
    // Both parts are checked before either list grows, so a skipped map leaves no path without its
    // distance. The test is for a distance being there; a distance of 0 passes.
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
    // Object members come in the sorted order of their key texts, so "10.000000" is added before
    // "2.000000". An array uses the index as the distance: its first path gets 0, its second 1.
    // The null written for a lens without maps matches neither branch and adds nothing.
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
    // Three cases for CxCy: an X of 0.3 is stored, an X of null or text becomes 0.5, and an absent
    // X keeps what the component held before.
    if (!GuardedRead(value, key, component, site) && HasMember(value, key))
        component = fallback;
}

void ReadLens(LensProfile& lens, const Json& object, const ReadSite& site)
{
    GetAssetIdentiferFromJSON(lens.AssetIdentifier, object);
    // An older file names its engine asset by path alone.
    AssetIdentifier& identifier = lens.AssetIdentifier;
    // Checking HasMember first keeps a file without the older key from logging a missing value. A
    // path that was read clears the ID; an empty one replaces the stored path but leaves the ID.
    if (HasMember(object, OlderLensPathKey) && GuardedRead(object, OlderLensPathKey, identifier.AssetPath, site) &&
        identifier.AssetPath.len() != 0)
        identifier.ID = 0;

    ReadMembers(lens, object, IdentityMembers, site);
    if (const Json* maps = FindMember(object, DistortionMapsKey))
        ReadDistortionMaps(lens, *maps, site);
    ReadMembers(lens, object, DistortionMembers, site);

    for (const CoefficientPair& pair : CoefficientPairs)
        GetCurveFloatPairFromJSON(lens.*pair.Pair, pair.Key, object);
    for (const IntrinsicPair& pair : IntrinsicPairs)
        GetCurveVector2PairFromJSON(lens.*pair.Pair, pair.Key, object);
    GetCurveVector3PairFromJSON(lens.NodalPositionOffsetCurvePair, NodalPositionPairKey, object);
    GetCurveQuatPairFromJSON(lens.NodalRotationOffsetCurvePair, NodalRotationPairKey, object);

    // Older keys come after the pairs, so they win over what the pairs held.
    for (const CoefficientPair& pair : CoefficientPairs)
        if (HasMember(object, pair.OlderPathKey))
            GuardedRead(object, pair.OlderPathKey, (lens.*pair.Pair).Path, site);
    for (const IntrinsicPair& pair : IntrinsicPairs)
        if (const Json* older = FindMember(object, pair.OlderKey))
        {
            Vector2& value = (lens.*pair.Pair).DefaultValue;
            ReadOrDefault(*older, ComponentKey::X, value.x, pair.OlderDefault, site);
            ReadOrDefault(*older, ComponentKey::Y, value.y, pair.OlderDefault, site);
        }
    // LoadVec3 gives the start value for an absent member, so without the check a file lacking the
    // older key would lose the default its pair supplied.
    if (HasMember(object, OlderNodalPositionKey))
        lens.NodalPositionOffsetCurvePair.DefaultValue = LoadVec3(object, OlderNodalPositionKey);
    if (HasMember(object, OlderNodalRotationKey))
        lens.NodalRotationOffsetCurvePair.DefaultValue = LoadQuat(object, OlderNodalRotationKey);

    lens.LensFilmbackDimensions = LoadVec2(object, FilmbackKey);
    ReadMembers(lens, object, FilmbackFlagMembers, site);
}

}

void LensProfileToJSON(Json& parent, const char* key, const LensProfile& lens)
{
    Json result = Json::object();
    AssetIdentifierToJSON(result, lens.AssetIdentifier);
    // Members are kept sorted by key, so the order of these calls does not show in the text.
    WriteMembers(result, lens, IdentityMembers);
    result[DistortionMapsKey] = DistortionMapsToJSON(lens);
    WriteMembers(result, lens, DistortionMembers);
    WriteMembers(result, lens, FilmbackFlagMembers);
    for (const CoefficientPair& pair : CoefficientPairs)
        CurveFloatPairToJSON(result, pair.Key, lens.*pair.Pair);
    for (const IntrinsicPair& pair : IntrinsicPairs)
        CurveVector2PairToJSON(result, pair.Key, lens.*pair.Pair);
    CurveVector3PairToJSON(result, NodalPositionPairKey, lens.NodalPositionOffsetCurvePair);
    CurveQuatPairToJSON(result, NodalRotationPairKey, lens.NodalRotationOffsetCurvePair);
    Vec2ToJSON(result, FilmbackKey, lens.LensFilmbackDimensions);
    SetMember(parent, key, std::move(result));
}

void GetLensProfileFromJSON(LensProfile& lens, const Json& object) noexcept
{
    // Taken here so that the guarded reads made with this site log under this function's name;
    // __func__ inside ReadLens would give ReadLens.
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

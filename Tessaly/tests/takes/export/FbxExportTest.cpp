/*
 * Writes a small synthetic take with the FBX exporter and reads the file back in two ways: through
 * Assimp, to see what an importer makes of it, and as a raw node tree, to check individual
 * property values, their types and the connections between objects. The parameterised tests run
 * once for the binary and once for the text form, and both must give the same scene. Tests change
 * the take returned by MakeTake before writing it. The log is drained before a call whose messages
 * are checked, so that older lines cannot match.
 */
#include <algorithm>
#include <assimp/Importer.hpp>
#include <charconv>
#include <assimp/config.h>
#include <assimp/scene.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/FbxNodeTree.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/export/FbxExport.h"

using namespace Tessaly;
using TessalyTest::AsDouble;
using TessalyTest::AsDoubles;
using TessalyTest::AsInt;
using TessalyTest::AsInts;
using TessalyTest::AsString;
using TessalyTest::FbxDocumentView;
using TessalyTest::FbxTreeNode;

namespace
{

constexpr double TicksPerSecond = 46186158000.0;
constexpr size_t FrameCount = 6;

// Holds the arguments of one export. Times and Frames run in parallel: entry i of both describes
// the same frame, and the exporter refuses lists of different lengths. TimeOffset is kept apart
// because the writer adds it to the times.
struct ExportedTake
{
    FbxTakeInfo Take;
    double TimeOffset = 0.0;
    std::vector<double> Times;
    std::vector<AnimationState> Frames;
    ReviewExportSettings Settings;
};

ExportedTake MakeTake()
{
    ExportedTake exported;
    exported.Take.RecordingId = 7;
    exported.Take.TakeName = "Shot 01";
    exported.Take.FramesPerSecond = 24.0;
    // The second entry is the type: 0 reads the integer, 1 the float and 2 the text, and the other
    // slots are left at zero or empty. The quotation marks in the note have to survive the text
    // form, where strings are quoted themselves.
    exported.Take.CustomProperties = {{"Rating", 0, 4, 0.0f, ""},
                                      {"Lens", 1, 0, 1.5f, ""},
                                      {"Note", 2, 0, 0.0f, "first \"good\" take"}};
    // Each frame differs from the one before, so a key that is skipped, repeated or swapped shows
    // up: x grows by 1, z falls by 1, the focal length grows by 1 and the focus distance by 10.
    // The rotation axis has unit length already, as 0.2304 + 0.36 + 0.4096 = 1.
    for (size_t i = 0; i < FrameCount; ++i)
    {
        AnimationState frame;
        frame.Position = {100.0f + static_cast<float>(i), 20.0f, 30.0f - static_cast<float>(i)};
        // The first frame keeps the identity rotation; the others turn about a tilted axis.
        if (i > 0)
            frame.Rotation = Quaternion::FromAxisAngle(0.3f * static_cast<float>(i), Vector{0.48f, 0.6f, 0.64f});
        frame.FocalLength = 35.0f + static_cast<float>(i);
        frame.FocusDistance = 150.0f + 10.0f * static_cast<float>(i);
        frame.FStop = 2.8f;
        frame.SensorWidth = 36.0f;
        frame.SensorHeight = 24.0f;
        exported.Times.push_back(static_cast<double>(i) / 24.0);
        exported.Frames.push_back(frame);
    }
    return exported;
}

class FbxExportFile : public ::testing::TestWithParam<bool>
{
protected:
    std::filesystem::path Write(const ExportedTake& exported, const std::string& name = "Shot_01.fbx")
    {
        const std::filesystem::path path = Folder / name;
        // The form is chosen in the settings and in the constructor of the writer, so both get the
        // test parameter. Working on a copy leaves the caller's take unchanged.
        ReviewExportSettings settings = exported.Settings;
        settings.FBXSettings.bAscii = GetParam();
        FbxExport writer(GetParam());
        EXPECT_TRUE(writer.ExportRecording(exported.Take, exported.TimeOffset, exported.Times, exported.Frames,
                                           path.c_str(), settings));
        return path;
    }

    TessalyTest::FbxTree ReadTree(const std::filesystem::path& path)
    {
        std::string error;
        std::optional<TessalyTest::FbxTree> tree = TessalyTest::ReadFbxTree(path, error);
        EXPECT_TRUE(tree.has_value()) << error;
        // If the file cannot be read, the failure is recorded above and the test goes on with an
        // empty tree, since an empty optional must not be dereferenced.
        return tree.value_or(TessalyTest::FbxTree{});
    }

    TessalyTest::TempFolder Folder;
};

// Searches depth first, the node itself included, and returns the first match or null. The node
// belongs to the scene.
const aiNode* FindNode(const aiNode* node, const std::string& name)
{
    if (name == node->mName.C_Str())
        return node;
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        if (const aiNode* found = FindNode(node->mChildren[i], name))
            return found;
    return nullptr;
}

const aiNodeAnim* FindChannel(const aiAnimation& animation, const std::string& node)
{
    for (unsigned i = 0; i < animation.mNumChannels; ++i)
        if (node == animation.mChannels[i]->mNodeName.C_Str())
            return animation.mChannels[i];
    return nullptr;
}

// FBX applies X, then Y, then Z.
aiQuaternion FromFbxEuler(double x, double y, double z)
{
    const auto radians = [](double degrees) { return static_cast<float>(degrees * M_PI / 180.0); };
    aiMatrix4x4 rx, ry, rz;
    aiMatrix4x4::RotationX(radians(x), rx);
    aiMatrix4x4::RotationY(radians(y), ry);
    aiMatrix4x4::RotationZ(radians(z), rz);
    // These matrices act on column vectors, so the rightmost factor is applied first. Turning
    // about X, then Y, then Z is therefore written in the reverse order.
    const aiMatrix4x4 m = rz * ry * rx;
    return aiQuaternion(aiMatrix3x3(m));
}

void ExpectSameRotation(const aiQuaternion& expected, const aiQuaternion& actual)
{
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts. It is the cosine of half the angle between the two rotations: a deviation of 1e-4
    // allows about 0.028 radians, or 1.6 degrees.
    const float dot = expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w;
    EXPECT_NEAR(1.0f, std::abs(dot), 1e-4f);
}

// The importer owns the scene, so the caller passes one in and keeps it alive as long as the scene
// is used. On failure the result is null, which callers have to check before going on.
const aiScene* Import(Assimp::Importer& importer, const std::filesystem::path& path)
{
    // Pivot helper nodes would sit between the camera and its parent.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    const aiScene* scene = importer.ReadFile(path.string(), 0);
    EXPECT_NE(scene, nullptr) << importer.GetErrorString();
    return scene;
}

// The binary type code a property's value must have, by the type the property declares;
// 0 for types that carry no value.
char CodeOfDeclaredType(const std::string& declared)
{
    const std::pair<std::vector<std::string>, char> table[] = {
        {{"float", "Float"}, 'F'},
        {{"double", "Number", "Vector", "Vector3D", "Color", "ColorRGB", "Lcl Translation", "Lcl Rotation",
          "Lcl Scaling", "FieldOfView", "FieldOfViewX", "FieldOfViewY", "Roll", "Visibility"},
         'D'},
        {{"int", "Integer", "enum", "bool", "Bool", "Visibility Inheritance"}, 'I'},
        {{"KTime", "ULongLong"}, 'L'},
        {{"KString", "DateTime"}, 'S'},
        {{"object", "Compound"}, 0}};
    for (const auto& [names, code] : table)
        if (std::find(names.begin(), names.end(), declared) != names.end())
            return code;
    // A type that is not in the table fails the test instead of passing unchecked, so a property
    // with a new declared type needs an entry above.
    ADD_FAILURE() << "no width known for the declared type " << declared;
    return '?';
}

// The text form has no type codes: a float's value is the float's own shortest digits, and
// an integer's has no fraction.
void CheckTextWidth(char code, const TessalyTest::FbxValue& value)
{
    if (code == 'I' || code == 'L')
        EXPECT_TRUE(std::holds_alternative<int64_t>(value));
    else if (code == 'F' && std::holds_alternative<double>(value))
    {
        // A value of 2.8 becomes the float 2.8f, whose shortest digits are "2.8" again, so it
        // passes. Had the float been widened to double before it was written, the file would hold
        // 2.799999952..., which does not equal 2.8. Values read as integers skip this check.
        const double number = AsDouble(value);
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof(digits), static_cast<float>(number)).ptr;
        EXPECT_EQ(std::stod(std::string(digits, end)), number) << "not a float's digits";
    }
}

// Walks the whole tree and checks each node named P, whose values are the name at 0, the declared
// type at 1, the flags at 3 and the actual values from 4 on. The counter is passed by reference so
// that the caller can tell how many were looked at. A failed ASSERT leaves only the call for this
// node; its siblings are still checked.
void CheckPropertyWidths(const FbxTreeNode& node, bool text, size_t& checked)
{
    if (node.Name == "P")
    {
        SCOPED_TRACE(AsString(node.Values.at(0)));
        const char code = CodeOfDeclaredType(AsString(node.Values.at(1)));
        if (code == 0)
        {
            EXPECT_EQ(4u, node.Values.size());
        }
        else
        {
            ASSERT_GT(node.Values.size(), 4u);
        }
        if (!text)
        {
            // Only the binary form has type codes, one per value, and the loop below uses the same
            // index for both lists.
            ASSERT_EQ(node.Values.size(), node.Types.size());
        }
        for (size_t i = 4; i < node.Values.size(); ++i)
        {
            if (text)
                CheckTextWidth(code, node.Values[i]);
            else
                EXPECT_EQ(code, node.Types[i]) << "declared " << AsString(node.Values.at(1));
        }
        ++checked;
    }
    for (const FbxTreeNode& child : node.Children)
        CheckPropertyWidths(child, text, checked);
}

}

TEST_P(FbxExportFile, AssimpFindsTheCameraUnderItsParentNode)
{
    const std::filesystem::path path = Write(MakeTake());
    Assimp::Importer importer;
    const aiScene* scene = Import(importer, path);
    ASSERT_NE(scene, nullptr);

    ASSERT_EQ(1u, scene->mNumCameras);
    // Assimp ties a camera to its node by name, so the camera and the node looked up below must be
    // called the same.
    EXPECT_STREQ("Vntr_Cam_Rec_Shot_01", scene->mCameras[0]->mName.C_Str());
    const aiNode* camera = FindNode(scene->mRootNode, "Vntr_Cam_Rec_Shot_01");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->mParent, nullptr);
    EXPECT_STREQ("Vntr_Rec_Shot_01", camera->mParent->mName.C_Str());
    EXPECT_EQ(scene->mRootNode, camera->mParent->mParent);
}

TEST_P(FbxExportFile, AssimpReadsTheTranslationAndRotationKeys)
{
    ExportedTake take = MakeTake();
    // The frame times still start at 0; the writer has to add the offset. Key 3 is expected at
    // 12.5 + 3/24 = 12.625 s.
    take.TimeOffset = 12.5;
    const std::filesystem::path path = Write(take);
    Assimp::Importer importer;
    const aiScene* scene = Import(importer, path);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(1u, scene->mNumAnimations);
    const aiAnimation& animation = *scene->mAnimations[0];
    // Assimp may report a rate of 0 when none is specified; dividing by 1 then takes the key times
    // as seconds.
    const double ticksPerSecond = animation.mTicksPerSecond != 0.0 ? animation.mTicksPerSecond : 1.0;

    const aiNodeAnim* camera = FindChannel(animation, "Vntr_Cam_Rec_Shot_01");
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(FrameCount, camera->mNumPositionKeys);
    ASSERT_EQ(FrameCount, camera->mNumRotationKeys);
    for (size_t i = 0; i < FrameCount; ++i)
    {
        const AnimationState& frame = take.Frames[i];
        const aiVectorKey& position = camera->mPositionKeys[i];
        EXPECT_NEAR(12.5 + take.Times[i], position.mTime / ticksPerSecond, 1e-6);
        // The export mirrors x and keeps y and z: the first frame, at (100, 20, 30), is keyed at
        // (-100, 20, 30).
        EXPECT_FLOAT_EQ(-frame.Position.x, position.mValue.x);
        EXPECT_FLOAT_EQ(frame.Position.y, position.mValue.y);
        EXPECT_FLOAT_EQ(frame.Position.z, position.mValue.z);
        // The expected angles come from the exporter's own conversion, so this loop shows that
        // they pass through the file intact. The fixed angles for the identity rotation below
        // check the conversion itself.
        const FbxEuler euler = ToFbxRotation(frame.Rotation);
        EXPECT_NEAR(12.5 + take.Times[i], camera->mRotationKeys[i].mTime / ticksPerSecond, 1e-6);
        ExpectSameRotation(FromFbxEuler(euler.X, euler.Y, euler.Z), camera->mRotationKeys[i].mValue);
    }
    // The identity rotation is keyed as (0, -90, 0).
    ExpectSameRotation(FromFbxEuler(0.0, -90.0, 0.0), camera->mRotationKeys[0].mValue);

    const aiNodeAnim* parent = FindChannel(animation, "Vntr_Rec_Shot_01");
    ASSERT_NE(parent, nullptr);
    ASSERT_GE(parent->mNumRotationKeys, 1u);
    // The parent's key stays at time 0 although the take is shifted by 12.5 s, and holds a half
    // turn about Y.
    EXPECT_NEAR(0.0, parent->mRotationKeys[0].mTime, 1e-9);
    ExpectSameRotation(FromFbxEuler(0.0, -180.0, 0.0), parent->mRotationKeys[0].mValue);
}

TEST_P(FbxExportFile, KeysTheFocalLengthAndFocusDistanceCurvesOfTheCamera)
{
    const ExportedTake take = MakeTake();
    const TessalyTest::FbxTree tree = ReadTree(Write(take));
    const FbxDocumentView view(tree);
    const FbxTreeNode* camera = view.Object("NodeAttribute", "Vntr_Cam_Rec_Shot_01");
    ASSERT_NE(camera, nullptr);

    const struct
    {
        const char* Property;
        // A pointer to member lets one loop compare both curves with the matching field of each
        // frame.
        float AnimationState::*Field;
    } cases[] = {{"FocalLength", &AnimationState::FocalLength}, {"FocusDistance", &AnimationState::FocusDistance}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Property);
        const FbxTreeNode* curve = view.Curve(*camera, c.Property, c.Property);
        ASSERT_NE(curve, nullptr);
        const std::vector<int64_t> times = AsInts(curve->Find("KeyTime")->Values.at(0));
        const std::vector<double> values = AsDoubles(curve->Find("KeyValueFloat")->Values.at(0));
        ASSERT_EQ(FrameCount, times.size());
        ASSERT_EQ(FrameCount, values.size());
        for (size_t i = 0; i < FrameCount; ++i)
        {
            // Key times in the file are whole ticks. Frame 1 at 1/24 s becomes 46186158000 / 24 =
            // 1924423250 ticks.
            EXPECT_EQ(std::llround(take.Times[i] * TicksPerSecond), times[i]);
            EXPECT_FLOAT_EQ(take.Frames[i].*c.Field, static_cast<float>(values[i]));
        }
        // Linear keys with automatic tangents, all sharing one attribute entry.
        EXPECT_EQ(std::vector<int64_t>{0x104}, AsInts(curve->Find("KeyAttrFlags")->Values.at(0)));
        // A count of 6 says that the single entry applies to all six keys. The braces make a
        // vector with the one element 6; parentheses would make six zeros.
        EXPECT_EQ(std::vector<int64_t>{FrameCount}, AsInts(curve->Find("KeyAttrRefCount")->Values.at(0)));
    }
}

TEST_P(FbxExportFile, CarriesTheFStopAndTheCustomPropertiesAsUserProperties)
{
    const TessalyTest::FbxTree tree = ReadTree(Write(MakeTake()));
    const FbxDocumentView view(tree);
    const FbxTreeNode* node = view.Object("Model", "Vntr_Cam_Rec_Shot_01");
    ASSERT_NE(node, nullptr);

    const struct
    {
        const char* Name;
        const char* Type;
    } cases[] = {{"FStop", "float"},
                 {"Vantor_Custom_Rating", "int"},
                 {"Vantor_Custom_Lens", "float"},
                 {"Vantor_Custom_Note", "KString"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const FbxTreeNode* property = FbxDocumentView::Property(*node, c.Name);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(c.Type, AsString(property->Values.at(1)));
        // The U among the flags marks a property as defined by the user.
        EXPECT_NE(std::string::npos, AsString(property->Values.at(3)).find('U'));
    }
    // A float property holds a float: the text form gives it as the float's shortest digits.
    const double fStop = AsDouble(FbxDocumentView::Property(*node, "FStop")->Values.at(4));
    // The text 2.8 is read as the double 2.8, while the binary form stores a float that widens to
    // 2.799999952..., so the two forms need different expectations. The lens value 1.5 is exact in
    // both and needs only one.
    EXPECT_EQ(GetParam() ? 2.8 : static_cast<double>(2.8f), fStop);
    EXPECT_EQ(4, AsInt(FbxDocumentView::Property(*node, "Vantor_Custom_Rating")->Values.at(4)));
    EXPECT_DOUBLE_EQ(1.5, AsDouble(FbxDocumentView::Property(*node, "Vantor_Custom_Lens")->Values.at(4)));
    EXPECT_EQ("first \"good\" take", AsString(FbxDocumentView::Property(*node, "Vantor_Custom_Note")->Values.at(4)));
}

TEST_P(FbxExportFile, SetsTheCameraFromTheFirstFrame)
{
    const TessalyTest::FbxTree tree = ReadTree(Write(MakeTake()));
    const FbxDocumentView view(tree);
    const FbxTreeNode* camera = view.Object("NodeAttribute", "Vntr_Cam_Rec_Shot_01");
    ASSERT_NE(camera, nullptr);
    const auto value = [camera](const char* name) { return FbxDocumentView::Property(*camera, name)->Values.at(4); };
    EXPECT_EQ(1, AsInt(value("FocusSource")));
    EXPECT_EQ(3, AsInt(value("ApertureMode")));
    EXPECT_EQ(2, AsInt(value("GateFit")));
    EXPECT_EQ(1, AsInt(value("UseDepthOfField")));
    // Millimetres to inches as single-precision products.
    EXPECT_EQ(static_cast<double>(36.0f * 0.03937008f), AsDouble(value("FilmWidth")));
    EXPECT_EQ(static_cast<double>(24.0f * 0.03937008f), AsDouble(value("FilmHeight")));
    // These figures do not use the conversion factor, so they would catch a wrong factor that the
    // two lines above share with the writer.
    EXPECT_NEAR(1.4173229, AsDouble(value("FilmWidth")), 1e-7);
    EXPECT_NEAR(0.9448819, AsDouble(value("FilmHeight")), 1e-7);
    // Without a lens of its own the film back is unsqueezed, and its aspect is its own.
    EXPECT_EQ(1.0, AsDouble(value("FilmSqueezeRatio")));
    EXPECT_DOUBLE_EQ(AsDouble(value("FilmWidth")) / AsDouble(value("FilmHeight")), AsDouble(value("FilmAspectRatio")));
}

TEST_P(FbxExportFile, NamesTheParentAfterThePlatformAndTheStackAfterTheFile)
{
    ExportedTake take = MakeTake();
    // The name of the platform goes into the parent's name between the prefix and "Rec"; without
    // one, the parent is called Vntr_Rec_Shot_01. The camera's name does not depend on it.
    take.Take.PlatformSubName = "Dolly";
    const TessalyTest::FbxTree tree = ReadTree(Write(take, "Dolly move.fbx"));
    const FbxDocumentView view(tree);
    const FbxTreeNode* parent = view.Object("Model", "Vntr_Dolly_Rec_Shot_01");
    const FbxTreeNode* camera = view.Object("Model", "Vntr_Cam_Rec_Shot_01");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(std::vector<int64_t>{FbxDocumentView::IdOf(*parent)}, view.Parents(FbxDocumentView::IdOf(*camera)));
    // The id 0 stands for the root of the document, so the parent hangs directly below it.
    EXPECT_EQ(std::vector<int64_t>{0}, view.Parents(FbxDocumentView::IdOf(*parent)));
    EXPECT_NE(view.Object("AnimationStack", "Dolly move"), nullptr);
    EXPECT_NE(view.Object("AnimationLayer", "BaseLayer"), nullptr);
}

TEST_P(FbxExportFile, DeclaresTheDocumentInformationAndTheAxes)
{
    struct Case
    {
        int32_t YUp, InverseForward, LeftHanded;
        int64_t UpAxis, FrontAxis, CoordAxis, CoordSign;
    };
    // Unset, the handedness flag declares a left-handed system.
    const Case cases[] = {{1, 0, 0, 1, 2, 0, -1}, {1, 0, 1, 1, 2, 0, 1}, {0, 0, 0, 2, 1, 0, 1}, {1, 1, 0, 1, 0, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.YUp << c.InverseForward << c.LeftHanded);
        ExportedTake take = MakeTake();
        take.Settings.FBXSettings.bYUp = c.YUp;
        take.Settings.FBXSettings.bInverseForward = c.InverseForward;
        take.Settings.FBXSettings.bLeftHanded = c.LeftHanded;
        const TessalyTest::FbxTree tree = ReadTree(Write(take));
        const FbxTreeNode* global = tree.Root.Find("GlobalSettings");
        ASSERT_NE(global, nullptr);
        const auto axis = [global](const char* name) { return AsInt(FbxDocumentView::Property(*global, name)->Values.at(4)); };
        EXPECT_EQ(c.UpAxis, axis("UpAxis"));
        EXPECT_EQ(1, axis("UpAxisSign"));
        EXPECT_EQ(c.FrontAxis, axis("FrontAxis"));
        EXPECT_EQ(c.CoordAxis, axis("CoordAxis"));
        EXPECT_EQ(c.CoordSign, axis("CoordAxisSign"));
        EXPECT_EQ("Vntr_Cam_Rec_Shot_01", AsString(FbxDocumentView::Property(*global, "DefaultCamera")->Values.at(4)));
    }
    const TessalyTest::FbxTree tree = ReadTree(Write(MakeTake()));
    const FbxTreeNode* meta = tree.Root.Find("FBXHeaderExtension")->Find("SceneInfo")->Find("MetaData");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ("Corvel Vantor Recording Animation", AsString(meta->Find("Title")->Values.at(0)));
    EXPECT_EQ("Export of animation data for Vantor virtual camera.", AsString(meta->Find("Subject")->Values.at(0)));
    EXPECT_EQ("Corvel Technologies FBX Exporter", AsString(meta->Find("Author")->Values.at(0)));
    EXPECT_EQ("FBX document", AsString(meta->Find("Keywords")->Values.at(0)));
    EXPECT_EQ("rev. 1.0", AsString(meta->Find("Revision")->Values.at(0)));
    EXPECT_EQ("n/a", AsString(meta->Find("Comment")->Values.at(0)));
}

TEST_P(FbxExportFile, RefusesMisalignedOrEmptyFrames)
{
    ExportedTake take = MakeTake();
    // This leaves five times for six frames.
    take.Times.pop_back();
    FbxExport writer(GetParam());
    const std::filesystem::path path = Folder / "take.fbx";
    TessalyTest::DrainLog();
    EXPECT_FALSE(writer.ExportRecording(take.Take, 0.0, take.Times, take.Frames, path.c_str(), take.Settings));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Size of Times and FrameData was not aligned!", Level::Error));
    // Two empty lists have equal lengths, so they pass the first check and are refused for their
    // own reason.
    EXPECT_FALSE(writer.ExportRecording(take.Take, 0.0, {}, {}, path.c_str(), take.Settings));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "No data to export!", Level::Error));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_P(FbxExportFile, ReportsAFileThatCannotBeWritten)
{
    const ExportedTake take = MakeTake();
    const struct
    {
        // The cases fail at different stages: a missing parent folder is noticed when the export
        // is set up, a path that is itself a folder only when the file is written. Each has to
        // name its stage in the log besides the general message.
        std::filesystem::path Path;
        const char* Message;
    } cases[] = {{Folder / "missing" / "take.fbx", "Call to FbxExporter::Initialize() failed! Error: The folder of "},
                 {Folder.Path(), "Call to FbxExporter::Export(Scene) failed! Error: Cannot write "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Path);
        FbxExport writer(GetParam());
        TessalyTest::DrainLog();
        EXPECT_FALSE(writer.ExportRecording(take.Take, 0.0, take.Times, take.Frames, c.Path.c_str(), take.Settings));
        const std::vector<LogEntry> lines = TessalyTest::DrainLog();
        EXPECT_TRUE(TessalyTest::HasLine(lines, "Exporting recording failed!", Level::Error));
        bool named = false;
        for (const LogEntry& line : lines)
            named = named || line.Text.find(c.Message) != std::string::npos;
        EXPECT_TRUE(named) << c.Message;
    }
    // No temporary file is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));
}

TEST_P(FbxExportFile, WarnsOfACustomPropertyOfUnknownTypeAndStillWrites)
{
    ExportedTake take = MakeTake();
    // The types 0, 1 and 2 are known, so 5 has no value to take. The property is left out with a
    // warning, and Write still expects the export to succeed.
    take.Take.CustomProperties = {{"Odd", 5, 0, 0.0f, ""}};
    TessalyTest::DrainLog();
    const TessalyTest::FbxTree tree = ReadTree(Write(take));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Invalid data type!", Level::Warning));
    const FbxTreeNode* node = FbxDocumentView(tree).Object("Model", "Vntr_Cam_Rec_Shot_01");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(nullptr, FbxDocumentView::Property(*node, "Vantor_Custom_Odd"));
}

TEST_P(FbxExportFile, DeclaresTheTakesFrameRateAndTimeSpan)
{
    constexpr int64_t CustomMode = 14;
    // Rates are given as fractions so that those such as 30000/1001, about 29.97, are computed and
    // not rounded by hand. Rates without a mode of their own, 12.5 among them, use the custom mode
    // and state the rate in a separate property.
    const struct
    {
        uint64_t Numerator, Denominator;
        int64_t Mode;
    } cases[] = {{24000, 1000, 11}, {25000, 1000, 10}, {30000, 1000, 6}, {48000, 1000, 5}, {50000, 1000, 4},
                 {60000, 1000, 3}, {120000, 1000, 1}, {30000, 1001, CustomMode}, {24000, 1001, CustomMode},
                 {60000, 1001, CustomMode}, {12500, 1000, CustomMode}};
    for (const auto& c : cases)
    {
        const double fps = static_cast<double>(c.Numerator) / static_cast<double>(c.Denominator);
        SCOPED_TRACE(fps);
        ExportedTake take = MakeTake();
        take.Take.FramesPerSecond = fps;
        take.TimeOffset = 2.0;
        // MakeTake spaces its frames for 24 per second. They are spaced anew for each rate, as
        // otherwise the keys would fall between the frames checked at the end.
        for (size_t i = 0; i < FrameCount; ++i)
            take.Times[i] = static_cast<double>(i) / fps;
        const std::filesystem::path path = Write(take);
        const TessalyTest::FbxTree tree = ReadTree(path);
        const FbxTreeNode* global = tree.Root.Find("GlobalSettings");
        ASSERT_NE(global, nullptr);
        const auto value = [global](const char* name)
        {
            const FbxTreeNode* property = FbxDocumentView::Property(*global, name);
            return property != nullptr ? property->Values.at(4) : TessalyTest::FbxValue{};
        };
        EXPECT_EQ(c.Mode, AsInt(value("TimeMode")));
        if (c.Mode == CustomMode)
        {
            EXPECT_DOUBLE_EQ(fps, AsDouble(value("CustomFrameRate")));
        }
        EXPECT_EQ(std::llround((2.0 + take.Times.front()) * TicksPerSecond), AsInt(value("TimeSpanStart")));
        // The span covers the shifted keys and ends at the last one, not one frame after it: at 25
        // frames per second, six frames from 2.0 s end at 2.0 + 5/25 = 2.2 s.
        EXPECT_EQ(std::llround((2.0 + take.Times.back()) * TicksPerSecond), AsInt(value("TimeSpanStop")));

        // Every key lands on a frame of the take's rate.
        Assimp::Importer importer;
        const aiScene* scene = Import(importer, path);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(1u, scene->mNumAnimations);
        EXPECT_NEAR(fps, scene->mAnimations[0]->mTicksPerSecond, 1e-6);
        const aiNodeAnim* camera = FindChannel(*scene->mAnimations[0], "Vntr_Cam_Rec_Shot_01");
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(FrameCount, camera->mNumPositionKeys);
        // Assimp's ticks are frames here, as the rate checked above equals the take's. At 25
        // frames per second the offset of 2 s is 50 frames, so key 3 is expected at 53.
        for (size_t i = 0; i < FrameCount; ++i)
            EXPECT_NEAR(2.0 * fps + static_cast<double>(i), camera->mPositionKeys[i].mTime, 1e-4) << i;
    }
}

TEST_P(FbxExportFile, DefinesThePropertyTemplatesOfItsObjectsWithTheSdkDefaults)
{
    const TessalyTest::FbxTree tree = ReadTree(Write(MakeTake()));
    const FbxTreeNode* definitions = tree.Root.Find("Definitions");
    ASSERT_NE(definitions, nullptr);
    // Both names are needed, because one object type can have several templates: NodeAttribute has
    // one for cameras and one for nulls. The return type is spelled out since the lambda returns a
    // pointer in one place and nullptr in another.
    const auto templateOf = [definitions](const std::string& type, const std::string& name) -> const FbxTreeNode*
    {
        for (const FbxTreeNode* objectType : definitions->FindAll("ObjectType"))
            if (AsString(objectType->Values.at(0)) == type)
                for (const FbxTreeNode* found : objectType->FindAll("PropertyTemplate"))
                    if (AsString(found->Values.at(0)) == name)
                        return found;
        return nullptr;
    };
    const struct
    {
        const char* ObjectType;
        const char* Template;
        const char* Property;
        // A single column of doubles serves whole numbers and fractions alike, as the values are
        // converted before they are compared.
        double Value;
    } cases[] = {{"NodeAttribute", "FbxCamera", "NearPlane", 10.0},
                 {"NodeAttribute", "FbxCamera", "FarPlane", 4000.0},
                 {"NodeAttribute", "FbxCamera", "AspectWidth", 320.0},
                 {"NodeAttribute", "FbxCamera", "AspectHeight", 200.0},
                 {"NodeAttribute", "FbxCamera", "FocalLength", 34.8932762167263},
                 {"NodeAttribute", "FbxCamera", "FilmWidth", 0.816},
                 {"NodeAttribute", "FbxCamera", "ApertureMode", 2.0},
                 {"NodeAttribute", "FbxNull", "Size", 100.0},
                 {"Model", "FbxNode", "RotationOrder", 0.0},
                 {"Model", "FbxNode", "InheritType", 0.0},
                 {"Model", "FbxNode", "Visibility", 1.0},
                 {"Model", "FbxNode", "DefaultAttributeIndex", -1.0},
                 {"AnimationStack", "FbxAnimStack", "LocalStop", 0.0},
                 {"AnimationLayer", "FbxAnimLayer", "Weight", 100.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Template << "." << c.Property);
        const FbxTreeNode* found = templateOf(c.ObjectType, c.Template);
        ASSERT_NE(found, nullptr);
        const FbxTreeNode* property = FbxDocumentView::Property(*found, c.Property);
        ASSERT_NE(property, nullptr);
        EXPECT_DOUBLE_EQ(c.Value, AsDouble(property->Values.at(4)));
    }
    // This has to be an ASSERT, since the next line dereferences the same template.
    ASSERT_NE(templateOf("AnimationCurveNode", "FbxAnimCurveNode"), nullptr);
    EXPECT_NE(FbxDocumentView::Property(*templateOf("AnimationCurveNode", "FbxAnimCurveNode"), "d"), nullptr);
}

TEST_P(FbxExportFile, AssimpTakesTheCameraClipPlanesFromTheTemplate)
{
    Assimp::Importer importer;
    const aiScene* scene = Import(importer, Write(MakeTake()));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(1u, scene->mNumCameras);
    // The planes equal the defaults of the FbxCamera template, 10 and 4000, which an importer has
    // to look up there when the camera does not state them.
    EXPECT_FLOAT_EQ(10.0f, scene->mCameras[0]->mClipPlaneNear);
    EXPECT_FLOAT_EQ(4000.0f, scene->mCameras[0]->mClipPlaneFar);
}

TEST_P(FbxExportFile, WritesEveryPropertyValueInTheWidthOfItsDeclaredType)
{
    const TessalyTest::FbxTree tree = ReadTree(Write(MakeTake()));
    size_t checked = 0;
    CheckPropertyWidths(tree.Root, GetParam(), checked);
    // The lower bound keeps the test from passing when the walk finds few properties or none.
    EXPECT_GT(checked, 200u);

    const FbxTreeNode* node = FbxDocumentView(tree).Object("Model", "Vntr_Cam_Rec_Shot_01");
    ASSERT_NE(node, nullptr);
    // Narrowing to float brings both forms to the same value: 2.8 from the text and 2.799999952...
    // from the binary form both become 2.8f.
    EXPECT_EQ(2.8f, static_cast<float>(AsDouble(FbxDocumentView::Property(*node, "FStop")->Values.at(4))));
    EXPECT_EQ(1.5f, static_cast<float>(AsDouble(FbxDocumentView::Property(*node, "Vantor_Custom_Lens")->Values.at(4))));
}

// Runs each parameterised test twice and names the runs after the form, so a failure tells which
// writer is concerned.
INSTANTIATE_TEST_SUITE_P(BothForms, FbxExportFile, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ascii" : "Binary"; });

TEST(FbxExportBinaryFile, HasTheHeaderAndTheFooterOfVersion7400)
{
    TessalyTest::TempFolder folder;
    const ExportedTake take = MakeTake();
    const std::filesystem::path path = folder / "take.fbx";
    FbxExport writer(false);
    ASSERT_TRUE(writer.ExportRecording(take.Take, 0.0, take.Times, take.Frames, path.c_str(), take.Settings));
    std::string error;
    const std::optional<TessalyTest::FbxTree> tree = TessalyTest::ReadFbxTree(path, error);
    ASSERT_TRUE(tree.has_value()) << error;
    EXPECT_TRUE(tree->Binary);
    EXPECT_EQ(7400u, tree->Version);

    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string footerMagic("\xf8\x5a\x8c\x6a\xde\xf5\xd9\x7e\xec\xe9\x0c\xe3\x75\x8f\x29\x0b", 16);
    // The checks below count back from the end of the file; this makes sure that there are enough
    // bytes after the start of the footer for them.
    ASSERT_GT(bytes.size(), tree->FooterOffset + 160);
    EXPECT_EQ(footerMagic, bytes.substr(bytes.size() - 16));
    uint32_t version = 0;
    // The file ends with the version in 4 bytes, 120 zero bytes and the 16 closing bytes, so the
    // version starts 140 bytes before the end. It is copied because that position need not be
    // aligned for an integer.
    std::memcpy(&version, bytes.data() + bytes.size() - 16 - 120 - 4, sizeof(version));
    EXPECT_EQ(7400u, version);
    EXPECT_EQ(std::string(120, '\0'), bytes.substr(bytes.size() - 136, 120));
}

TEST(FbxRotation, KeysTheIdentityAsAQuarterTurnAboutY)
{
    // The comparisons are exact, though a negative zero would pass as well, since it equals 0.
    const FbxEuler euler = ToFbxRotation(Quaternion());
    EXPECT_EQ(0.0f, euler.X);
    EXPECT_EQ(-90.0f, euler.Y);
    EXPECT_EQ(0.0f, euler.Z);
}

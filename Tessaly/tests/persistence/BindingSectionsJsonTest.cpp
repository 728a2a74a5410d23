#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/GlobalSettingsDocumentFixture.h"
#include "persistence/ReadProblems.h"
#include "persistence/Serialization.h"
#include "support/LogCapture.h"

using namespace Tessaly;
using nlohmann::json;
using TessalyTest::Missing;
using TessalyTest::ReadProblems;
using TessalyTest::Unconvertible;

namespace
{

JoystickGUID Guid(uint8_t first, uint8_t last)
{
    std::array<uint8_t, 16> bytes{};
    bytes[0] = first;
    bytes[15] = last;
    return JoystickGUID(bytes);
}

// The bindings live in the fixture's own binding manager, beside its store.
class BindingSections : public TessalyTest::GlobalSettingsDocumentFixture
{
protected:
    void TearDown() override { TessalyTest::DrainLog(); }

    std::vector<CameraBinding> CameraBindings() const
    {
        std::vector<CameraBinding> list(Bindings.GetNumCameraBindings());
        for (uint32_t index = 0; index < list.size(); ++index)
            Bindings.GetCameraBindingAtIndex(index, list[index]);
        return list;
    }

    std::vector<ActionBinding> ActionBindings() const
    {
        std::vector<ActionBinding> list(Bindings.GetNumActionBindings());
        for (uint32_t index = 0; index < list.size(); ++index)
            Bindings.GetActionBindingAtIndex(index, list[index]);
        return list;
    }
};

}

TEST_F(BindingSections, WrittenBindingsAndPairsReadBackSilentlyAndTheSame)
{
    CameraBinding roll;
    roll.Name = "Roll \xc3\xa9";
    roll.JoystickID = 4;
    roll.JoyType = JoyInputType::Axis;
    roll.BoundJoyNumber = 3;
    roll.DeadZone = 0.15f;
    roll.Sensitivity = 2.5f;
    roll.Property = CameraBindingProperty::RollRotation;
    roll.Space = MovementSpace::Global;
    roll.bInvert = 1;
    CameraBinding tilt;
    tilt.Property = CameraBindingProperty::TiltRotation;
    tilt.Space = MovementSpace::Global;
    Bindings.AddCameraBinding(roll);
    Bindings.AddCameraBinding(tilt);
    ActionBinding action;
    action.JoyType = JoyInputType::DPad;
    action.BoundJoyNumber = 8;
    action.DeadZone = -0.5f;
    action.ActionBehaviour = ActionType::ContinuousReleased;
    action.ClassOrInstance = "Camera";
    action.Function = "SetFocus";
    action.Parameters = "10";
    Bindings.AddActionBinding(action);
    Bindings.AddActionBinding({});
    Bindings.AssignJoystickId(Guid(0xa1, 1), 40);
    const std::vector<CameraBinding> cameras = CameraBindings();
    const std::vector<ActionBinding> actions = ActionBindings();
    const std::string text = Written();

    Bindings.Reset();
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(TessalyTest::DrainReadProblems(), ReadProblems{});
    EXPECT_EQ(CameraBindings(), cameras);
    EXPECT_EQ(ActionBindings(), actions);
    EXPECT_EQ(Written(), text);
}

TEST_F(BindingSections, LoadFillsOnlyTheBindingManagerHandedIn)
{
    CameraBinding dolly;
    dolly.Name = "Dolly";
    Bindings.AddCameraBinding(dolly);
    const std::string text = Written();

    TessalyTest::GlobalDocumentRig loaded;
    TessalyTest::GlobalDocumentRig bystander;
    bystander.Bindings.AddActionBinding({});
    ASSERT_TRUE(loaded.Load(text));
    ASSERT_EQ(loaded.Bindings.GetNumCameraBindings(), 1u);
    CameraBinding back;
    ASSERT_TRUE(loaded.Bindings.GetCameraBindingAtIndex(0, back));
    EXPECT_EQ(back, dolly);
    EXPECT_EQ(bystander.Bindings.GetNumCameraBindings(), 0u);
    EXPECT_EQ(bystander.Bindings.GetNumActionBindings(), 1u);
    EXPECT_EQ(Bindings.GetNumCameraBindings(), 1u);
}

TEST_F(BindingSections, ElementsCarryTheirFieldsInTheirFileForms)
{
    EXPECT_TRUE(WrittenDocument()["CameraBindingPackage"].is_null());
    EXPECT_TRUE(WrittenDocument()["ActionBindingPackage"].is_null());

    CameraBinding camera;
    camera.Name = "Dolly";
    camera.JoystickID = 7;
    camera.JoyType = JoyInputType::DPad;
    camera.BoundJoyNumber = 4;
    camera.Property = CameraBindingProperty::PanRotation;
    Bindings.AddCameraBinding(camera);
    ActionBinding action;
    action.Function = "Record";
    Bindings.AddActionBinding(action);
    Bindings.AssignJoystickId(Guid(0xb2, 0x0f), 12);
    Bindings.AssignJoystickId(Guid(0xb1, 0xff), 11);

    const std::string text = Written();
    EXPECT_NE(text.find("\"DeadZone\": 0.20000000298023224"), std::string::npos);
    const json document = json::parse(text);
    EXPECT_EQ(document["CameraBindingPackage"],
              json::parse(R"([{"BoundJoyNumber": 4, "DeadZone": 0.20000000298023224, "JoyType": 2, "JoystickID": 7,
                               "Name": "Dolly", "Property": 7, "Sensitivity": 1.0, "Space": 1, "bInvert": 0}])"));
    EXPECT_EQ(document["ActionBindingPackage"],
              json::parse(R"([{"ActionBehaviour": 0, "BoundJoyNumber": 0, "ClassOrInstance": "",
                               "DeadZone": 0.20000000298023224, "Function": "Record", "JoyType": 0, "JoystickID": 0,
                               "Name": "", "Parameters": "", "Sensitivity": 1.0}])"));
    EXPECT_TRUE(document["CameraBindingPackage"][0]["JoystickID"].is_number_unsigned());
    EXPECT_TRUE(document["CameraBindingPackage"][0]["Property"].is_number_integer());

    // The pairs come in the identities' byte order.
    const json& pairs = document["JoystickPackage"];
    ASSERT_TRUE(pairs.is_array());
    const auto b1 = std::find(pairs.begin(), pairs.end(), json{{"GUID", Guid(0xb1, 0xff).ToString()}, {"ID", 11}});
    const auto b2 = std::find(pairs.begin(), pairs.end(), json{{"GUID", Guid(0xb2, 0x0f).ToString()}, {"ID", 12}});
    ASSERT_NE(b1, pairs.end());
    ASSERT_NE(b2, pairs.end());
    EXPECT_LT(b1 - pairs.begin(), b2 - pairs.begin());
}

TEST_F(BindingSections, LoadReplacesEveryBindingEvenWithoutBindingSections)
{
    Bindings.AddCameraBinding({});
    Bindings.AddActionBinding({});
    Bindings.BindCamera(0);
    ASSERT_TRUE(Load(R"({"HUD": {"UseTimecode": 1, "OverrideVantorViewport": 0, "SyncWithTakeRecorder": 0}})"));
    EXPECT_EQ(Bindings.GetNumCameraBindings(), 0u);
    EXPECT_EQ(Bindings.GetNumActionBindings(), 0u);
    EXPECT_FALSE(Bindings.IsBinding());

    ASSERT_TRUE(Load(R"({"CameraBindingPackage": [{}, {}], "ActionBindingPackage": null})"));
    EXPECT_EQ(Bindings.GetNumCameraBindings(), 2u);
    TessalyTest::DrainLog();
}

TEST_F(BindingSections, EarlierVersionsAreReadAndMigrated)
{
    const std::string text = R"({"CameraBindingPackage": [
        {"Name": "a", "JoystickID": 1, "bIsAxis": true, "JoyType": 2, "AxisOrButtonNumber": 3, "BoundJoyNumber": 7,
         "DeadZone": 0.1, "Sensitivity": 1, "Property": 0, "Space": 1, "bInvert": 0},
        {"Name": "b", "JoystickID": 1, "bIsAxis": true, "AxisOrButtonNumber": 1, "DeadZone": 0.1, "Sensitivity": 1,
         "Property": 5, "Space": 1, "bInvert": 0},
        {"Name": "c", "JoystickID": 1, "bIsAxis": false, "AxisOrButtonNumber": 2, "DeadZone": 0.1, "Sensitivity": 1,
         "Property": 6, "Space": 2, "bInvert": 0},
        {"Name": "d", "JoystickID": 1, "bIsAxis": null, "JoyType": 2, "BoundJoyNumber": 4, "DeadZone": 0.1,
         "Sensitivity": 1, "Property": 6, "Space": 2, "bInvert": 0},
        {"Name": "e", "JoystickID": 1, "bIsAxis": "yes", "BoundJoyNumber": 4, "DeadZone": 0.1, "Sensitivity": 1,
         "Property": 5, "Space": 2, "bInvert": 0}
    ]})";
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(TessalyTest::DrainReadProblems(), (ReadProblems{{Unconvertible, "bIsAxis"}}));
    const std::vector<CameraBinding> bindings = CameraBindings();
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[0].JoyType, JoyInputType::Axis);
    EXPECT_EQ(bindings[0].BoundJoyNumber, 3);
    // An earlier version's roll binding is dropped and its tilt is local; this version's stay.
    EXPECT_EQ(bindings[1].Name, "c");
    EXPECT_EQ(bindings[1].JoyType, JoyInputType::Button);
    EXPECT_EQ(bindings[1].Space, MovementSpace::Local);
    EXPECT_EQ(bindings[2].Name, "d");
    EXPECT_EQ(bindings[2].JoyType, JoyInputType::DPad);
    EXPECT_EQ(bindings[2].Space, MovementSpace::Global);
}

TEST_F(BindingSections, UnreadableKeysKeepTheBindingDefaults)
{
    ASSERT_TRUE(Load(R"({"CameraBindingPackage": 5,
                         "ActionBindingPackage": [{"Name": "x", "JoystickID": 2, "JoyType": 1, "BoundJoyNumber": 1,
                                                   "DeadZone": "far", "Sensitivity": 1, "ActionBehaviour": true,
                                                   "ClassOrInstance": "", "Function": "F"}]})"));
    EXPECT_EQ(TessalyTest::DrainReadProblems(),
              (ReadProblems{{Missing, "Name"},
                            {Missing, "JoystickID"},
                            {Missing, "JoyType"},
                            {Missing, "BoundJoyNumber"},
                            {Missing, "DeadZone"},
                            {Missing, "Sensitivity"},
                            {Missing, "Property"},
                            {Missing, "Space"},
                            {Missing, "bInvert"},
                            {Unconvertible, "DeadZone"},
                            {Unconvertible, "ActionBehaviour"},
                            {Missing, "Parameters"}}));
    ASSERT_EQ(CameraBindings(), std::vector<CameraBinding>{CameraBinding()});
    const std::vector<ActionBinding> actions = ActionBindings();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].DeadZone, 0.2f);
    EXPECT_EQ(actions[0].ActionBehaviour, ActionType::Pressed);
    EXPECT_EQ(actions[0].Function, "F");
}

TEST_F(BindingSections, JoystickPartLinesCarryTheBindingReadersTag)
{
    ASSERT_TRUE(Load(R"({"CameraBindingPackage": [{"Name": 3, "Property": "pan"}],
                         "ActionBindingPackage": [{"DeadZone": null, "Function": 4}]})"));
    const auto lines = TessalyTest::DrainLog();
    const auto tagged = [&](const std::string& message, const char* tag) {
        return std::any_of(lines.begin(), lines.end(), [&](const Tessaly::LogEntry& line) {
            return line.Text.rfind(tag, 0) == 0 && line.Text.find(message) != std::string::npos;
        });
    };
    EXPECT_TRUE(tagged("config value 'Name'", "[_LoadBinding] "));
    EXPECT_TRUE(tagged("value 'JoystickID' from", "[_LoadBinding] "));
    EXPECT_TRUE(tagged("value 'DeadZone' from", "[_LoadBinding] "));
    // The binding's own members are read by the document's reader.
    EXPECT_TRUE(tagged("config value 'Property'", "[LoadGlobalSettings] "));
    EXPECT_TRUE(tagged("config value 'Function'", "[LoadGlobalSettings] "));
}

TEST_F(BindingSections, JoystickPairsAreAddedAndMalformedOnesSkipped)
{
    Bindings.AssignJoystickId(Guid(0xc0, 1), 3);
    const std::string text = R"({"JoystickPackage": [
        {"GUID": ")" + Guid(0xc0, 1).ToString() + R"(", "ID": 60},
        {"GUID": ")" + Guid(0xc0, 2).ToString() + R"(", "ID": 61},
        {"GUID": "c003", "ID": 62},
        {"GUID": ")" + Guid(0xc0, 4).ToString() + R"("}
    ]})";
    ASSERT_TRUE(Load(text));
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Illegal GUID string length of 4! Must be 32!", Level::Error));
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Error: Could not read value 'ID' from config!", Level::Verbose));
    uint32_t id = 0;
    ASSERT_TRUE(Bindings.FindJoystickId(Guid(0xc0, 1), id));
    EXPECT_EQ(id, 3u);
    ASSERT_TRUE(Bindings.FindJoystickId(Guid(0xc0, 2), id));
    EXPECT_EQ(id, 61u);
    EXPECT_FALSE(Bindings.FindJoystickId(Guid(0xc0, 4), id));
    EXPECT_FALSE(Bindings.FindJoystickId(JoystickGUID(), id) && id == 62u);
    // A known identity keeps its id, but later ids lie above every id read.
    EXPECT_GT(Bindings.RegisterJoystick(Guid(0xc0, 5), "New", 1, 1), 61u);
}

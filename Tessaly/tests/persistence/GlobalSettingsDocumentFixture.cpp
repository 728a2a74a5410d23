/*
 * Gives the document tests a store filled with recognisable values and short calls to write and
 * load it. A typical test fills the store, keeps the written text, loads something and compares
 * the text again. Writing and loading both take the store together with its peers, because the
 * document also covers the bindings and the equipped camera.
 */
#include "persistence/GlobalSettingsDocumentFixture.h"

#include "support/LogCapture.h"

namespace TessalyTest
{

void FillEverySection(Tessaly::GlobalSettings& store)
{
    store.SetScalingSettings({2, 0.2f, 3.5f, 0.0f});
    store.SetVideoRecordingSettings({1, 24, 2, 6});
    store.SetMiscellaneousSettings({0.5f, 5000.0f, 2.25f});
    store.SetTrackingSettings({0.1f, -90.0f, 1.0f});
    store.SetAxisInputSettings({1, 0, 1, 0, 1, 0, 0.75f});
    // The escaped bytes are the UTF-8 form of an accented e, so text beyond ASCII passes through
    // the document as well.
    store.SetRecordingSettings({0.5f, 3, "Shot \xc3\xa9", 12, 1.5f, 0}, false);

    Tessaly::TrackerSettings tracker;
    tracker.TrackingMode = Tessaly::TrackerType::Vicon;
    tracker.Vive = {2, "LHR-1", 3};
    tracker.Optitrack = {1, 0, -1, "10.0.0.2", "10.0.0.3", "239.255.42.99", 1600, 1601};
    tracker.LiveLink = {"Source", "GUID-1", "Subject", 1, 1};
    tracker.Vicon = {"239.0.0.1:44801", "10.0.0.4:801", "Rig", 2, 1};
    store.SetTrackerSettings(tracker);
    store.SetCompanionAppSettings({9000, "Stage Server", 1, 1});

    Tessaly::ReviewExportSettings exports;
    exports.MaxNumExportThreads = 4;
    // Larger than 2147483647, so a detour through a signed 32-bit integer would change it.
    exports.MaxExportRamUseMB = 4000000000u;
    exports.FilePolicy = 2;
    exports.FilePath = "/exports";
    exports.FilePrefix = "take_";
    exports.bCreateSubFoldersForMultiExport = 1;
    exports.bUseMasterSequenceRelativeExportFrameTimes = 1;
    exports.bStartAtEmbeddedTimecode = 1;
    exports.FrameStart = 10;
    exports.FrameEnd = 200;
    exports.Type = 2;
    exports.FBXSettings = {1, 0, 1, 1, 1, 2.54f};
    exports.ImageSettings = {1920, 90};
    store.SetExportSettings(exports);
    store.SetHUDSettings({1, 1, 1});
    store.SetRemoteControlSettings({"127.0.0.1", "10.0.0.5, 10.0.0.6", "0.0.0.0", "10.0.0.7"});
    store.SetAdditiveRecordingSettings({0, 2, 0, 2, 0, 0.25f}, Tessaly::ChangeSource::Host);

    Tessaly::LensProfile zoom("Zoom \xce\xbb", 18.0f, 55.0f, 3.5f, 16.0f, 1);
    zoom.Manufacturer = "Optics";
    zoom.DistortionMode = 1;
    zoom.DistortionModel_K1 = -0.05f;
    // The empty identifier here, like the id 0 in the calls below, makes the store give the entry
    // a fresh id.
    store.SetLensProfile({}, zoom);
    store.SetOutputFormat(0, {"Wide", 30.0f, 12.5f, 2560, 1080, 0});
    Tessaly::CameraProfile camera;
    camera.Name = "Rig Camera";
    camera.SerialNumber = "SN-7";
    camera.Manufacturer = "Maker";
    camera.ColorSpace = "ACEScg";
    // The ids are not in ascending order, so sorting them on the way would show in the written
    // list.
    camera.OutputFormats.Add(14);
    camera.OutputFormats.Add(2);
    store.SetCameraProfile({}, camera);
    store.SetFrameRatePreset(0, {"23.98 drop", 24000, 1001});
}

GlobalDocumentRig::GlobalDocumentRig()
{
    // The members are built before this body runs, so their log lines are already in the queue.
    DrainLog();
}

void GlobalSettingsDocumentFixture::SetUp()
{
    // GoogleTest calls SetUp after constructing the fixture, hence after the bindings were built.
    DrainLog();
}

std::string GlobalSettingsDocumentFixture::Written()
{
    return Tessaly::Serialization::WriteGlobalSettings(Settings, Peers());
}

nlohmann::json GlobalSettingsDocumentFixture::WrittenDocument()
{
    // parse throws on malformed text, so a broken write already fails the test here.
    return nlohmann::json::parse(Written());
}

bool GlobalSettingsDocumentFixture::Load(const std::string& text)
{
    return Tessaly::Serialization::LoadGlobalSettings(text, Settings, Peers());
}

}

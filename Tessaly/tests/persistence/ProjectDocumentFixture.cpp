/*
 * Builds the store, text and flat lists that the document tests share. A test fills a store with
 * known values, turns it into text with Written and feeds text back with Load; both work on the
 * fixture's own Project and Camera, so a load overwrites what was written from. The flattening
 * helpers copy list contents into vectors, which stay valid after the store changes.
 */
#include "persistence/ProjectDocumentFixture.h"

#include "persistence/Serialization.h"
#include "support/LogCapture.h"

namespace TessalyTest
{

namespace
{

// Scene("Hero") gives the path "/Game/Props/Hero", the name "Hero" and the id "Hero_ID"; the last
// three strings are the same for every object.
Tessaly::SceneObject Scene(const char* name)
{
    return {String("/Game/Props/") + name, name, String(name) + "_ID", "Sub", "SubSub", "Stage"};
}

}

void FillSampleProject(Tessaly::ProjectSettings& project, int chromaKeyColorCount)
{
    // Engine assets: a selection the camera accepts without a package behind it.
    project.SetCameraSettings({{0, "/Game/Lenses/Prime50"}, 3, {0, "/Game/Cameras/Studio"}});
    project.SetFocusSettings({2, 123.4f, 0.2f, Scene("Hero")});
    project.SetPlatformSettings({2, Scene("Crane")});
    project.SetMasterSequenceSettings({Scene("Sequence"), "Sequence_Original", 1.5, 20.25, 1, 1, 0.125});

    Tessaly::SimulcamMediaSettings media;
    // Twelve colours reach the number 11, whose name sorts before that of 2; up to ten colours,
    // text order and number order agree.
    for (int i = 0; i < chromaKeyColorCount; ++i)
        media.ChromaKeyColors.Add({float(i), 0.5f, 0.25f, 1.0f});
    media.DespillColors.Add({0.1f, 0.9f, 0.1f, 1.0f});
    media.ChromaKeyParams.Add(0.3f);
    media.ChromaKeyParams.Add(-2.0f);
    media.DespillParams.Add(1e-7f);
    media.ErodeParams.Add(4.0f);
    project.SetSimulcamMediaSettings(media);

    Tessaly::SimulcamActorSettings front;
    front.ForegroundActors.Add("Hero");
    front.ForegroundActors.Add("Sidekick");
    front.HoldoutActors.Add("Wall");
    Tessaly::SimulcamActorSettings back;
    back.HoldoutActors.Add("Floor");
    project.ReplaceAllActorSettings({{"Front", front}, {"Back", back}});

    Tessaly::OverlayData overlays;
    // Entry 0 gets type 1 and is disabled, entry 1 is enabled, so a fallback to 0 shows in either
    // field.
    overlays.Count = Tessaly::OverlayData::MaxEntries;
    for (int i = 0; i < Tessaly::OverlayData::MaxEntries; ++i)
        overlays.Entries[i] = {i + 1, uint8_t(i % 2), {0.1f * i, 0.2f, 0.3f, 0.4f}, 1.5f * i, -0.5f * i};
    project.SetOverlayData(overlays, Tessaly::ChangeSource::Host);

    project.SetOutputColorSpace("ACEScg");
    project.SetApplicationMode(1);
    project.SetExposureMode(1);
    project.SetProjectTimebase(10);
    // As a project just loaded or saved.
    project.MarkSaved();
}

std::vector<float> Components(const Tessaly::DynamicArray<Tessaly::LinearColor>& colors)
{
    std::vector<float> values;
    for (uint32_t i = 0; i < colors.Count; ++i)
        values.insert(values.end(), {colors.Data[i].R, colors.Data[i].G, colors.Data[i].B, colors.Data[i].A});
    return values;
}

std::vector<float> Values(const Tessaly::DynamicArray<float>& list)
{
    // An empty list may have no storage, so null gives an empty vector before any pointer
    // arithmetic.
    return list.Data == nullptr ? std::vector<float>{} : std::vector<float>(list.Data, list.Data + list.Count);
}

std::vector<std::string> Names(const Tessaly::DynamicArray<String>& list)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < list.Count; ++i)
        names.emplace_back(list.Data[i].c_str());
    return names;
}

// Eight numbers per entry, for the first Count entries only, so a differing count shows as a
// differing length.
std::vector<float> Fields(const Tessaly::OverlayData& overlays)
{
    std::vector<float> values;
    for (int32_t i = 0; i < overlays.Count; ++i)
    {
        const Tessaly::OverlayEntry& entry = overlays.Entries[i];
        values.insert(values.end(), {float(entry.Type), float(entry.Enabled), entry.Tint.R, entry.Tint.G,
                                     entry.Tint.B, entry.Tint.A, entry.Value1, entry.Value2});
    }
    return values;
}

// Malformed text throws here, which fails the calling test.
nlohmann::json Parsed(const std::string& text)
{
    return nlohmann::json::parse(text);
}

void ProjectDocumentFixture::SetUp()
{
    DrainLog();
}

std::string ProjectDocumentFixture::Written()
{
    return Tessaly::Serialization::WriteProjectSettings(Project, Camera.Live());
}

bool ProjectDocumentFixture::Load(const std::string& text)
{
    return Tessaly::Serialization::LoadProjectSettings(text, Project, Camera.Live());
}

bool ProjectDocumentFixture::Load(const nlohmann::json& document)
{
    // Goes through text so that the parser runs as well.
    return Load(document.dump());
}

}

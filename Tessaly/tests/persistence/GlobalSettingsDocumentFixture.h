#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"
#include "devices/bindings/BindingManager.h"
#include "persistence/Serialization.h"

namespace TessalyTest
{

// Every section away from its defaults, plus a user lens, format, camera and frame-rate preset.
void FillEverySection(Tessaly::GlobalSettings& store);

// A store with the bindings and the equipped camera its document also holds, all of its own.
// Built with an empty log queue: what the binding manager logs on construction is drained.
struct GlobalDocumentRig
{
    GlobalDocumentRig();

    GlobalSettingsOwner Owner;
    Tessaly::GlobalSettings Settings{Owner};
    Tessaly::BindingManager Bindings{Settings};

    Tessaly::GlobalPeers Peers() { return {Bindings, Owner.Equipped}; }
    std::string Written() { return Tessaly::Serialization::WriteGlobalSettings(Settings, Peers()); }
    bool Load(const std::string& text) { return Tessaly::Serialization::LoadGlobalSettings(text, Settings, Peers()); }
};

// A store at its construction state, with bindings of its own, and an empty log queue at the start.
class GlobalSettingsDocumentFixture : public GlobalSettingsFixture
{
protected:
    void SetUp() override;

    Tessaly::GlobalPeers Peers() { return {Bindings, Owner.Equipped}; }
    std::string Written();
    nlohmann::json WrittenDocument();
    bool Load(const std::string& text);

    Tessaly::BindingManager Bindings{Settings};
};

}

#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/settings/GlobalSettings.h"
#include "core/settings/GlobalSettingsFixture.h"

namespace TessalyTest
{

// Every section away from its defaults, plus a user lens, format, camera and frame-rate preset.
void FillEverySection(Tessaly::GlobalSettings& store);

// A store at its construction state and an empty log queue at the start.
class GlobalSettingsDocumentFixture : public GlobalSettingsFixture
{
protected:
    void SetUp() override;

    std::string Written() const;
    nlohmann::json WrittenDocument() const;
    bool Load(const std::string& text);
};

}

#pragma once

namespace TessalyTest
{

// Equips the project with a built-in zoom lens (24 to at least 84 mm), so that every new focal
// length in that range is a change of the project's lens values. False when there is none.
bool EquipZoomLens();

}

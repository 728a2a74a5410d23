// How an asset editor opens: in a window of its own or inside the level editor.
#pragma once

namespace EToolkitMode
{
	enum Type
	{
		Standalone,
		WorldCentric,
	};
}

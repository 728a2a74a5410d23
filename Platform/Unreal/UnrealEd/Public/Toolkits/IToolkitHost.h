// IToolkitHost: the editor that hosts a world-centric asset editor.
#pragma once

class IToolkitHost
{
public:
	virtual ~IToolkitHost() = default;
};

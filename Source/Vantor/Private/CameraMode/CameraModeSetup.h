// FCameraModeSetup: what an application mode builds in the editor while a plug-in viewport shows it.
#pragma once

class FCameraModeSetup
{
public:
	virtual ~FCameraModeSetup() = default;
	virtual void Setup() = 0;
	// Removes what Setup made; harmless when nothing is set up.
	virtual void Teardown() = 0;
};

/*
 * Hands out two folder paths fixed at compile time, and brackets a test with the style set's
 * initialization and shutdown.
 */
#include "QuillTestEnvironment.h"

#include "Styles/QuillStyles.h"

FString QuillTest::StagedPluginDir()
{
	return FString(VANTOR_PLUGIN_DIR);
}

FString QuillTest::OpenSansPackageDir()
{
	return FString(VANTOR_OPEN_SANS_DIR);
}

QuillTest::FQuillStylesScope::FQuillStylesScope()
{
	QuillStyles::Initialize();
	QuillStyles::ReloadTextures();
}

QuillTest::FQuillStylesScope::~FQuillStylesScope()
{
	QuillStyles::Shutdown();
}

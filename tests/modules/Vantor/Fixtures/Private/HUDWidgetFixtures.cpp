/*
 * Gives both HUD classes the empty bodies that the generated call-by-name thunks need in order to
 * link. The parameter names are commented out because no body reads them.
 */
#include "HUDWidgetFixtures.h"

void UProjectHUDFixture::SetID(int64 /*ViewportID*/) {}
void UProjectHUDFixture::SetHUDConfiguration(EUApplicationMode /*Mode*/) {}
void UProjectHUDFixture::OnLensChanged(FVantorIdentifier /*Lens*/) {}
void UProjectHUDFixture::LoadLensOptions() {}
void UProjectHUDFixture::SetViewportSize(FVector2D /*Size*/) {}

void UMistypedHUDFixture::SetID(FString /*ViewportID*/) {}
void UMistypedHUDFixture::SetHUDConfiguration(FVector /*Mode*/) {}
void UMistypedHUDFixture::OnLensChanged(float /*Lens*/) {}
void UMistypedHUDFixture::LoadLensOptions(int32 /*Count*/) {}
void UMistypedHUDFixture::SetViewportSize(double /*Width*/, double /*Height*/) {}

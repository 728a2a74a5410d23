// What the editor module does for the runtime module each session, until that module does it
// itself: the window of the viewport tab that shows the plug-in viewport, and the profile assets and level sequences that exports make. The module's own tick
// forwards the core's log, applies the camera state and keeps the viewport active and streaming. The editor program loads it after the runtime module,
// as the editor module loads after the runtime module.
#pragma once

#include <cstddef>

#define VANTOR_EDITOR_DUTIES_API __attribute__((visibility("default")))

extern "C"
{
	// Sizes the window of the level editor's viewport tab, which shows the plug-in viewport the
	// editor module opened; false when none is open or there is no camera actor.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_Begin(int Width, int Height);
	// The run's stage in the open level: a floor, coloured cubes, a cylinder and a sphere that the
	// camera's scripted move passes.
	VANTOR_EDITOR_DUTIES_API void VantorEditorDuties_BuildStage();
	// Writes what the plug-in viewport last showed to Saved/StageView.png in the project folder and
	// puts that path in Path; false when it could not.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PictureStageView(char* Path, std::size_t Size);
	// Writes what the viewport tab's window showed in the last frame, the plug-in viewport's pane,
	// to Saved/VantorViewport.png in the project folder and puts that path in Path; false when it
	// could not.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PictureVantorViewport(char* Path, std::size_t Size);
	// The camera actor's transform and lens, or false without one.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_DescribeCamera(char* Text, std::size_t Size);
	// The review page with the take selected for review, as the review panel selects it; false
	// when the selection is refused.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_SelectForReview(unsigned Take);
	// Moves the review to that time of the take, as the review slider does; the review time.
	VANTOR_EDITOR_DUTIES_API double VantorEditorDuties_JumpReviewTo(double Seconds);
	// The marker of a snapshot in the open level: its pose and the size of the thumbnail it
	// shows, or false without one.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_DescribeSnapshotMarker(unsigned Snapshot, char* Text, std::size_t Size);
	// The widget kit's demo window, opened as a developer opens it.
	VANTOR_EDITOR_DUTIES_API void VantorEditorDuties_OpenQuillDemo();
	// After the last frame: writes what the demo window showed to Saved/QuillDemoSuite.png in the
	// project folder and puts that path in Path; false when it could not. The window then closes
	// at the next frame, before the editor module shuts the style set down.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PictureQuillDemo(char* Path, std::size_t Size);
	// The operator window as the operator sets it up after a take: the tab opened as the Vantor
	// menu opens it, in a window tall enough for its whole "Operator Main" page, that page chosen,
	// the physical exposure set through the function library, the lens "24-70mm Zoom f/2.8" chosen, 35 typed into
	// "Focal Length" and the Dolly lock clicked, each through the Slate application, with RunFrame
	// (given FrameContext) between the steps. Writes what the window then showed to
	// Saved/OperatorWindow.png in the project folder and puts that path in Path and the values
	// the core then held in Text; false when a step or the picture failed. The window closes at
	// the next frame.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PictureOperatorWindow(void (*RunFrame)(void*), void* FrameContext, char* Path, std::size_t PathSize,
		char* Text, std::size_t TextSize);
	// A details panel over the equipped lens's settings, in a window of its own, as the lens
	// editor shows them.
	VANTOR_EDITOR_DUTIES_API void VantorEditorDuties_OpenLensSettingsDetails();
	// After the last frame: writes what that window showed to Saved/LensSettingsDetails.png and
	// puts that path in Path; false when it could not. The window closes at the next frame.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PictureLensSettingsDetails(char* Path, std::size_t Size);
	// The Setup tab, opened as the user opens it, its window sized to show its sections.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_OpenSetupTab();
	// Writes what the Setup tab's window showed in the last frame to Saved/SetupWindow.png in the
	// project folder and puts that path in Path; false when it could not. The window closes at the next frame.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PictureSetupTab(char* Path, std::size_t Size);
	// After the last frame: in the plug-in viewport's overlays menu, chooses "Grid (3x3)" and
	// ticks "Action Safe" and "Letterbox Mask" as a user does, running one editor frame
	// (RunFrame with FrameContext) after each act. Writes the open menu's window to
	// Saved/CompositionOverlays.png and then, the menu closed, the viewport's window to
	// Saved/VantorViewport.png in the project folder, putting the paths in MenuPath and
	// ViewportPath; false when it could not.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PictureCompositionOverlays(void (*RunFrame)(void*), void* FrameContext, char* MenuPath, char* ViewportPath,
		std::size_t Size);
	// Exports the take's first Frames frames as Type (0 FBX, 1 PNG, 3 Native) into Folder (a
	// Native export: the project's Content/Takes), running one editor frame (RunFrame with
	// FrameContext) to serve the queue, and waits for the core's writers; the result, described
	// in Text. A Native export succeeds only when its sequence names the take's lens and camera
	// profiles.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_ExportTake(unsigned Take, int Type, unsigned Frames, const char* Folder, void (*RunFrame)(void*),
		void* FrameContext, char* Text, std::size_t Size);
	VANTOR_EDITOR_DUTIES_API void VantorEditorDuties_End();
	// The multi-user integration's view: whether this editor drives the camera, whether another
	// records, and the camera actor's location.
	VANTOR_EDITOR_DUTIES_API void VantorEditorDuties_DescribeMultiUser(char* Text, std::size_t Size);
}

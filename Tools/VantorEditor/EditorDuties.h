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
	// Opens the windows the run shows through its take (each registered picture's own), running
	// editor frames with RunFrame (given FrameContext) where one needs them; false when one did
	// not open.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_OpenWindows(void (*RunFrame)(void*), void* FrameContext);
	// After the take: each registered window picture in its order, under the project's Saved
	// folder, each saying through Report what it pictured and where; false when one failed.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PictureWindows(void (*RunFrame)(void*), void* FrameContext, void (*Report)(const char* Line));
	// Exports the take's first Frames frames as Type (0 FBX, 1 PNG, 3 Native) into Folder (a
	// Native export: the project's Content/Takes), running one editor frame (RunFrame with
	// FrameContext) to serve the queue, and waits for the core's writers; the result, described
	// in Text. A Native export succeeds only when its sequence names the take's lens and camera
	// profiles.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_ExportTake(unsigned Take, int Type, unsigned Frames, const char* Folder, void (*RunFrame)(void*),
		void* FrameContext, char* Text, std::size_t Size);
	// The operator window opened, PreRollSeconds typed into its "Pre-roll countdown" and its
	// "Record" clicked, running editor frames with RunFrame (given FrameContext) between the
	// steps; whether the take pre-rolls or records.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_RecordInOperatorWindow(void (*RunFrame)(void*), void* FrameContext, float PreRollSeconds);
	// Writes what the pre-roll toast's notification window showed in the last frame to
	// Saved/PreRollNotification.png in the project folder and puts that path in Path; false when
	// no take pre-rolls or it could not.
	VANTOR_EDITOR_DUTIES_API bool VantorEditorDuties_PicturePreRoll(char* Path, std::size_t Size);
	// Clicks the operator window's "Stop": the stored take's id, 0 for none.
	VANTOR_EDITOR_DUTIES_API unsigned VantorEditorDuties_StopInOperatorWindow();
	VANTOR_EDITOR_DUTIES_API void VantorEditorDuties_End();
	// The multi-user integration's view: whether this editor drives the camera, whether another
	// records, and the camera actor's location.
	VANTOR_EDITOR_DUTIES_API void VantorEditorDuties_DescribeMultiUser(char* Text, std::size_t Size);
}

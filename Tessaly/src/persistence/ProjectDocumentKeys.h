#pragma once

// The top-level members of "ProjectSettings.cfg". Section readers and writers share them with the
// snapshot and take files, which embed some of the same sections.
namespace Tessaly::ProjectKey
{

inline constexpr char Platforming[] = "Platforming";
inline constexpr char Focus[] = "Focus";
inline constexpr char MasterSequence[] = "MasterSequence";
inline constexpr char Camera[] = "Camera";
inline constexpr char SimulcamMedia[] = "SimulcamMedia";
inline constexpr char SimulcamActors[] = "SimulcamActors";
inline constexpr char Overlays[] = "Overlays";
inline constexpr char FStop[] = "FStop";
inline constexpr char FocalLength[] = "FocalLength";
inline constexpr char ShutterAngle[] = "ShutterAngle";
inline constexpr char ISO[] = "ISO";
inline constexpr char NDFilter[] = "NDFilter";
inline constexpr char ZeroPosition[] = "ZeroPosition";
inline constexpr char ZeroRotation[] = "ZeroRotation";
inline constexpr char Position[] = "Position";
inline constexpr char OutputColorSpace[] = "OutputColorSpace";
inline constexpr char ApplicationMode[] = "ApplicationMode";
inline constexpr char ExposureMode[] = "ExposureMode";
inline constexpr char ProjectTimebase[] = "ProjectTimebase";

// What the project settings reader takes; a document holding none of them is no settings document.
inline constexpr const char* ReadKeys[] = {
    Platforming, Focus, MasterSequence, SimulcamMedia, SimulcamActors, Overlays,
    Camera, FStop, FocalLength, ShutterAngle, ISO, NDFilter, ZeroPosition, ZeroRotation, Position,
    OutputColorSpace, ApplicationMode, ExposureMode, ProjectTimebase,
};

}

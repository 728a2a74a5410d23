#pragma once

#include <string>
#include <vector>

#include "FbxNode.h"

class FbxScene;

// The declared orientation of a scene's axes.
class FbxAxisSystem
{
public:
    enum EUpVector
    {
        eXAxis = 1,
        eYAxis = 2,
        eZAxis = 3,
    };
    // Of the two axes besides the up axis, even parity takes the first (X before Y before Z)
    // as the front axis and odd parity the second.
    enum EFrontVector
    {
        eParityEven = 1,
        eParityOdd = 2,
    };
    enum ECoordSystem
    {
        eRightHanded = 0,
        eLeftHanded = 1,
    };

    // Axis index 0 X, 1 Y, 2 Z, and sign +1 or -1, as the file's global settings hold them.
    struct FileAxes
    {
        int UpAxis, UpSign, FrontAxis, FrontSign, CoordAxis, CoordSign;
    };

    FbxAxisSystem(EUpVector up = eYAxis, EFrontVector front = eParityOdd, ECoordSystem coordinates = eRightHanded)
        : Up(up), Front(front), Coordinates(coordinates)
    {
    }

    // Declares this system in the scene. Nodes already in the scene keep their transforms:
    // it is meant for a scene still empty.
    void ConvertScene(FbxScene* scene) const;

    EUpVector GetUpVector() const { return Up; }
    EFrontVector GetFrontVector() const { return Front; }
    ECoordSystem GetCoorSystem() const { return Coordinates; }
    FileAxes GetFileAxes() const;

private:
    EUpVector Up;
    EFrontVector Front;
    ECoordSystem Coordinates;
};

class FbxGlobalSettings
{
public:
    void SetAxisSystem(const FbxAxisSystem& axes) { Axes = axes; }
    const FbxAxisSystem& GetAxisSystem() const { return Axes; }
    void SetDefaultCamera(const char* name) { DefaultCamera = name != nullptr ? name : ""; }
    const char* GetDefaultCamera() const { return DefaultCamera.c_str(); }

    // The scene's frame rate: a mode, and with eCustom the rate itself.
    void SetTimeMode(FbxTime::EMode mode) { TimeMode = mode; }
    FbxTime::EMode GetTimeMode() const { return TimeMode; }
    void SetCustomFrameRate(double framesPerSecond) { CustomFrameRate = framesPerSecond; }
    double GetCustomFrameRate() const { return CustomFrameRate; }
    // The span a reader's timeline opens with.
    void SetTimelineDefaultTimeSpan(const FbxTimeSpan& span) { TimelineSpan = span; }
    void GetTimelineDefaultTimeSpan(FbxTimeSpan& span) const { span = TimelineSpan; }

private:
    FbxAxisSystem Axes;
    std::string DefaultCamera;
    FbxTime::EMode TimeMode = FbxTime::eDefaultMode;
    double CustomFrameRate = -1.0;
    FbxTimeSpan TimelineSpan;
};

// The texts a file carries about itself.
class FbxDocumentInfo : public FbxObject
{
public:
    static FbxDocumentInfo* Create(FbxManager* manager, const char* name);
    using FbxObject::FbxObject;

    FbxString mTitle;
    FbxString mSubject;
    FbxString mAuthor;
    FbxString mKeywords;
    FbxString mRevision;
    FbxString mComment;
};

class FbxScene : public FbxObject
{
public:
    static FbxScene* Create(FbxManager* manager, const char* name);
    FbxScene(FbxManager& manager, const char* name);

    FbxNode* GetRootNode() const { return Root; }
    FbxGlobalSettings& GetGlobalSettings() { return Settings; }
    const FbxGlobalSettings& GetGlobalSettings() const { return Settings; }
    void SetSceneInfo(FbxDocumentInfo* info) { Info = info; }
    FbxDocumentInfo* GetSceneInfo() const { return Info; }

    // Every object made in the scene, oldest first; the root node is not among them.
    void AddMember(FbxObject* object) { Members.push_back(object); }
    const std::vector<FbxObject*>& GetMembers() const { return Members; }

private:
    FbxNode* Root = nullptr;
    FbxGlobalSettings Settings;
    FbxDocumentInfo* Info = nullptr;
    std::vector<FbxObject*> Members;
};

#pragma once

#include <string>

#include "FbxObject.h"

class FbxScene;

class FbxStatus
{
public:
    void SetError(std::string text) { Error = std::move(text); }
    void Clear() { Error.clear(); }
    const char* GetErrorString() const { return Error.c_str(); }

private:
    std::string Error;
};

// The exporter's options; this writer has none beyond the file format.
class FbxIOSettings : public FbxObject
{
public:
    static FbxIOSettings* Create(FbxManager* manager, const char* name);
    using FbxObject::FbxObject;
};

// Writes a scene to one file: binary FBX 7.4 (file format 0, also -1) or its text form (1).
// The file is written whole to a temporary file beside it and then renamed into place.
class FbxExporter : public FbxObject
{
public:
    static constexpr int BinaryFormat = 0;
    static constexpr int AsciiFormat = 1;

    static FbxExporter* Create(FbxManager* manager, const char* name);
    using FbxObject::FbxObject;

    // False for an empty path, an unknown format or a folder that does not exist.
    bool Initialize(const char* path, int fileFormat = -1, FbxIOSettings* settings = nullptr);
    bool Export(FbxScene* scene);
    FbxStatus& GetStatus() { return Status; }

private:
    std::string Path;
    int Format = BinaryFormat;
    bool Initialized = false;
    FbxStatus Status;
};

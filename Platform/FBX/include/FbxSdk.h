#pragma once

// The FBX writer's classes, in one include.
#include "FbxAnimation.h"
#include "FbxExporter.h"
#include "FbxNode.h"
#include "FbxScene.h"

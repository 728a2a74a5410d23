/*
 * Defines the shared table of property types, pairing the storage a value is written in with the
 * texts that name the type. Properties point to these entries and do not copy them, so they live
 * as long as the program. The header's extern declarations have to be visible here, because a
 * const object at namespace scope is otherwise private to its file and would not link.
 */
#include "FbxTypes.h"

// Type name and label as the file spells them.
const FbxDataType FbxLocalTranslationDT{FbxDataType::Storage::Double3, "Lcl Translation", "", "T"};
const FbxDataType FbxLocalRotationDT{FbxDataType::Storage::Double3, "Lcl Rotation", "", "R"};
const FbxDataType FbxLocalScalingDT{FbxDataType::Storage::Double3, "Lcl Scaling", "", "S"};
// A null last field names the curve node after the property itself, unlike T, R and S above.
const FbxDataType FbxNumberDT{FbxDataType::Storage::Double, "Number", "", nullptr};
const FbxDataType FbxDoubleDT{FbxDataType::Storage::Double, "double", "Number", nullptr};
// Set keeps a double in memory; this storage makes the written value 32-bit.
const FbxDataType FbxFloatDT{FbxDataType::Storage::Float, "float", "", nullptr};
const FbxDataType FbxIntDT{FbxDataType::Storage::Integer, "int", "Integer", nullptr};
// Bools and enums share the 32-bit integer storage, so only the type text tells them apart.
const FbxDataType FbxBoolDT{FbxDataType::Storage::Integer, "bool", "", nullptr};
const FbxDataType FbxEnumDT{FbxDataType::Storage::Integer, "enum", "", nullptr};
const FbxDataType FbxStringDT{FbxDataType::Storage::Text, "KString", "", nullptr};
const FbxDataType FbxTimeDT{FbxDataType::Storage::LongLong, "KTime", "Time", nullptr};
const FbxDataType FbxULongLongDT{FbxDataType::Storage::LongLong, "ULongLong", "", nullptr};
const FbxDataType FbxVectorDT{FbxDataType::Storage::Double3, "Vector", "", nullptr};
const FbxDataType FbxVector3DDT{FbxDataType::Storage::Double3, "Vector3D", "Vector", nullptr};
const FbxDataType FbxColorDT{FbxDataType::Storage::Double3, "Color", "", nullptr};
const FbxDataType FbxColorRGBDT{FbxDataType::Storage::Double3, "ColorRGB", "Color", nullptr};
const FbxDataType FbxRollDT{FbxDataType::Storage::Double, "Roll", "", nullptr};
const FbxDataType FbxFieldOfViewDT{FbxDataType::Storage::Double, "FieldOfView", "", nullptr};
const FbxDataType FbxFieldOfViewXDT{FbxDataType::Storage::Double, "FieldOfViewX", "", nullptr};
const FbxDataType FbxFieldOfViewYDT{FbxDataType::Storage::Double, "FieldOfViewY", "", nullptr};
const FbxDataType FbxVisibilityDT{FbxDataType::Storage::Double, "Visibility", "", nullptr};
// An integer, although Visibility itself is a double.
const FbxDataType FbxVisibilityInheritanceDT{FbxDataType::Storage::Integer, "Visibility Inheritance", "", nullptr};
const FbxDataType FbxReferenceDT{FbxDataType::Storage::None, "object", "", nullptr};
const FbxDataType FbxCompoundDT{FbxDataType::Storage::None, "Compound", "", nullptr};

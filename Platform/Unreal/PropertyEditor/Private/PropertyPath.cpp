/*
 * Joins a path's property names with the separator; an array index attaches without one, as in
 * "Points[2].X" for ".".
 */
#include "PropertyPath.h"

FString FPropertyPath::ToString(const TCHAR* Separator) const
{
	FString Result;
	for (const FPropertyInfo& Info : Properties)
	{
		if (Info.ArrayIndex != INDEX_NONE)
		{
			Result += FString::Printf(TEXT("[%d]"), Info.ArrayIndex);
			continue;
		}
		if (!Result.IsEmpty()) Result += Separator;
		Result += Info.Property ? Info.Property->GetName() : FString();
	}
	return Result;
}

// FStructuredArchiveFromArchive: a structured archive over a plain one, with its root slot.
#pragma once

#include "Serialization/StructuredArchive.h"

class FStructuredArchiveFromArchive
{
public:
	explicit FStructuredArchiveFromArchive(FArchive& Ar) : Structured(Ar), Root(Structured.Open()) {}
	FStructuredArchive::FSlot GetSlot() const { return Root; }

private:
	FStructuredArchive Structured;
	FStructuredArchive::FSlot Root;
};

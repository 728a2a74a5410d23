// FStructuredArchive: the structured view of an archive. Data is written as slots and records;
// here a record is the archive it stands on.
#pragma once

#include "Serialization/Archive.h"

class FStructuredArchive
{
public:
	class FRecord
	{
	public:
		explicit FRecord(FArchive& InArchive) : Archive(&InArchive) {}
		FArchive& GetUnderlyingArchive() const { return *Archive; }

	private:
		FArchive* Archive;
	};

	class FSlot
	{
	public:
		explicit FSlot(FArchive& InArchive) : Archive(&InArchive) {}
		FRecord EnterRecord() const { return FRecord(*Archive); }
		FArchive& GetUnderlyingArchive() const { return *Archive; }

	private:
		FArchive* Archive;
	};

	explicit FStructuredArchive(FArchive& InArchive) : Archive(InArchive) {}
	FSlot Open() { return FSlot(Archive); }
	FArchive& GetUnderlyingArchive() const { return Archive; }

private:
	FArchive& Archive;
};

using FStructuredArchiveSlot = FStructuredArchive::FSlot;
using FStructuredArchiveRecord = FStructuredArchive::FRecord;

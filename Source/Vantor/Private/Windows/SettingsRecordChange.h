// What a settings row does with its change: the core takes a settings record only whole, so the
// row reads the record, changes its own field and stores the record again.
#pragma once

template <typename ReadType, typename StoreType, typename ChangeType>
void ChangeSettingsRecord(ReadType Read, StoreType Store, ChangeType Change)
{
	auto Settings = Read();
	Change(Settings);
	Store(Settings);
}

// The take's custom properties: an ordered list whose names the operations keep unique.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/Log.h"
#include "takes/Recording.h"

namespace Tessaly
{

namespace
{

// The number after "<base> " when only decimal digits follow it.
bool NumberAfter(const String& name, const String& base, uint64_t& number)
{
    const std::string text(name.c_str(), name.len());
    const std::string prefix = std::string(base.c_str(), base.len()) + " ";
    // A name that is only the base and a space is refused here, so there is at least one digit to
    // convert below.
    if (text.size() <= prefix.size() || !text.starts_with(prefix))
        return false;
    const std::string digits = text.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // strtoull reports overflow through errno but never clears it, so an older error would
    // otherwise reject a good number.
    errno = 0;
    number = std::strtoull(digits.c_str(), nullptr, 10);
    return errno == 0;
}

// Compares just the value field that a's type selects and does not look at b's type, so callers
// compare the types first. An unlisted type has no value to differ in and counts as equal.
bool SameValue(const CustomFbxProperty& a, const CustomFbxProperty& b)
{
    switch (a.Type)
    {
    case CustomFbxProperty::IntType:
        return a.IntValue == b.IntValue;
    case CustomFbxProperty::FloatType:
        return a.FloatValue == b.FloatValue;
    case CustomFbxProperty::StringType:
        return a.StringValue == b.StringValue;
    default:
        return true;
    }
}

}

bool Recording::GetCustomPropertyFromIndex(uint32_t index, CustomFbxProperty& property) const
{
    // On a bad index the caller's property is left as it was.
    if (index >= CustomProperties.size())
    {
        TESSALY_LOG(Level::Error,
                    "Trying to access custom property with invalid index for recording ID " + std::to_string(ID));
        return false;
    }
    property = CustomProperties[index];
    return true;
}

// Numbers the new property one above the highest number in use: with base "P" and existing "P 1"
// and "P 4" it becomes "P 5", so gaps are not filled. The returned index holds until an earlier
// property is deleted.
int32_t Recording::AddCustomProperty()
{
    CustomProperties.emplace_back();
    const String base = CustomProperties.back().Name;
    uint64_t next = 1;
    // The new entry is scanned too, but still carries the bare base name and so yields no number.
    // For the largest 64-bit number, number + 1 wraps to 0 and leaves next alone.
    for (const CustomFbxProperty& property : CustomProperties)
        if (uint64_t number = 0; NumberAfter(property.Name, base, number) && number + 1 > next)
            next = number + 1;
    CustomProperties.back().Name = base + " " + std::to_string(next).c_str();
    return static_cast<int32_t>(CustomProperties.size() - 1);
}

// The caller's copy must still match the stored property in name, type and value, so an outdated
// copy deletes nothing. Visibility is not compared.
bool Recording::DeleteCustomProperty(const CustomFbxProperty& property)
{
    const auto found = std::find_if(CustomProperties.begin(), CustomProperties.end(),
                                    [&](const CustomFbxProperty& p) { return p.Name == property.Name; });
    if (found == CustomProperties.end())
    {
        TESSALY_LOG(Level::Error, "Trying to delete custom property that does not exist!");
        return false;
    }
    if (found->Type != property.Type)
    {
        TESSALY_LOG(Level::Error, "Trying to delete custom property with incorrect type!");
        return false;
    }
    if (!SameValue(*found, property))
    {
        TESSALY_LOG(Level::Error, "Trying to delete custom property with wrong value!");
        return false;
    }
    // Later properties move down one index, so indexes the caller holds beyond this one no longer
    // fit.
    CustomProperties.erase(found);
    return true;
}

bool Recording::RenameCustomProperty(const CustomFbxProperty& property, const String& name)
{
    // Answered before any lookup, so an unchanged name succeeds even when the take has no such
    // property.
    if (name == property.Name)
        return true;
    CustomFbxProperty* named = nullptr;
    // The loop does not stop at the property it looks for, because the new name may be taken by a
    // later entry. Nothing is renamed until the whole list has been seen.
    for (CustomFbxProperty& p : CustomProperties)
    {
        if (p.Name == name)
        {
            TESSALY_LOG(Level::Error, "Trying to rename property to a name that already exists!");
            return false;
        }
        if (p.Name == property.Name)
            named = &p;
    }
    if (named == nullptr)
    {
        TESSALY_LOG(Level::Error, "Trying to rename a property that does not exist!");
        return false;
    }
    named->Name = name;
    return true;
}

// The name alone finds the property; type, value and visibility may all be new. The changed flag
// is written only on success, so it says nothing after a false return.
bool Recording::UpdateCustomPropertyValue(const CustomFbxProperty& property, bool& changed)
{
    const auto found = std::find_if(CustomProperties.begin(), CustomProperties.end(),
                                    [&](const CustomFbxProperty& p) { return p.Name == property.Name; });
    if (found == CustomProperties.end())
    {
        TESSALY_LOG(Level::Error, "Trying to update custom property that does not exist!");
        return false;
    }
    // Compared before the assignment overwrites the old state. Every value field counts, not just
    // the one the type selects, since the whole record is replaced.
    changed = !(found->Type == property.Type && found->IntValue == property.IntValue &&
                found->FloatValue == property.FloatValue && found->StringValue == property.StringValue &&
                found->IsVisibleInGUI == property.IsVisibleInGUI);
    *found = property;
    return true;
}

}

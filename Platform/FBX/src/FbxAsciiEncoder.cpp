/*
 * Turns an element tree into the text form of FBX by appending to a single string. AppendElement
 * writes a name, its values and then its children in braces, calling itself with one more tab for
 * each level. AppendValue picks the spelling by the type a value holds.
 */
#include <charconv>
#include <type_traits>

#include "FbxElement.h"

namespace FbxFile
{
namespace
{

template <typename T>
void AppendNumber(std::string& out, T value)
{
    // Room for the longest 64-bit integer or shortest-form double, which takes 24 characters.
    // to_chars adds no terminating zero, so the end comes from result.ptr, and it ignores the
    // locale, so the decimal separator is a point.
    char digits[32];
    // Shortest text that reads back as the same value.
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, result.ptr);
}

// The text form cannot hold a double quote or a line break inside a string.
void AppendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text)
    {
        if (c == '"')
            out += "&quot;";
        else if (c == '\n')
            out += "&#10;";
        else if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    out += '"';
}

template <typename T>
void AppendArray(std::string& out, const std::vector<T>& values, const std::string& indent)
{
    // The count comes before the data: 1, 2 and 3 give "*3 {", then "a: 1,2,3" on a line one tab
    // deeper, then the closing brace.
    out += '*';
    AppendNumber(out, values.size());
    out += " {\n";
    out += indent;
    out += "\ta: ";
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (i != 0)
            out += ',';
        AppendNumber(out, values[i]);
    }
    out += '\n';
    out += indent;
    out += '}';
}

void AppendValue(std::string& out, const Value& value, const std::string& indent)
{
    std::visit(
        [&](const auto& item)
        {
            using T = std::decay_t<decltype(item)>;
            // The last branch takes the array types. An ObjectName of class Model and name Cube
            // becomes "Model::Cube", class first, while the binary form puts the name first.
            if constexpr (std::is_arithmetic_v<T>)
                AppendNumber(out, item);
            else if constexpr (std::is_same_v<T, std::string>)
                AppendQuoted(out, item);
            else if constexpr (std::is_same_v<T, ObjectName>)
                AppendQuoted(out, item.Class + "::" + item.Name);
            else
                AppendArray(out, item, indent);
        },
        value);
}

void AppendElement(std::string& out, const Element& element, const std::string& indent)
{
    out += indent;
    out += element.Name;
    out += ": ";
    for (size_t i = 0; i < element.Values.size(); ++i)
    {
        if (i != 0)
            out += ", ";
        AppendValue(out, element.Values[i], indent);
    }
    // An element with values and no children stays on one line. One with neither still gets an
    // empty pair of braces.
    if (!element.Children.empty() || element.Values.empty())
    {
        out += " {\n";
        for (const Element& child : element.Children)
            AppendElement(out, child, indent + '\t');
        out += indent;
        out += '}';
    }
    out += '\n';
}

}

// The root is only a container: its children are written and its own name and values are not.
std::string EncodeAscii(const Element& root)
{
    std::string out = "; FBX 7.4.0 project file\n; ----------------------------------------------------\n\n";
    for (const Element& element : root.Children)
        AppendElement(out, element, "");
    return out;
}

}

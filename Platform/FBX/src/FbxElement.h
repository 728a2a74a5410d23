#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The file's tree before it is encoded: every element has a name, values and children.
namespace FbxFile
{

// An object's name with its class: "Name\0\x01Class" in binary, "Class::Name" as text.
struct ObjectName
{
    std::string Name;
    std::string Class;
};

using Value = std::variant<int32_t, int64_t, float, double, std::string, ObjectName, std::vector<int32_t>,
                           std::vector<int64_t>, std::vector<float>>;

struct Element
{
    std::string Name;
    std::vector<Value> Values;
    std::vector<Element> Children;

    Element& Add(std::string name, std::vector<Value> values = {})
    {
        return Children.emplace_back(Element{std::move(name), std::move(values), {}});
    }
};

// The top-level list is root's children; root itself has no name or values.
std::string EncodeBinary(const Element& root, uint32_t version);
std::string EncodeAscii(const Element& root);

}

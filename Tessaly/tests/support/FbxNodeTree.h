#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A reader of FBX files for the tests, written apart from the core's writer: it knows only the
// generic node tree of both forms, so that what it finds is what any reader would find.
namespace TessalyTest
{

using FbxValue = std::variant<int64_t, double, std::string, std::vector<int64_t>, std::vector<double>>;

struct FbxTreeNode
{
    std::string Name;
    std::vector<FbxValue> Values;
    std::vector<char> Types; // binary files only: each value's type code ('I', 'F', 'D' ...)
    std::vector<FbxTreeNode> Children;

    const FbxTreeNode* Find(const std::string& name) const;
    std::vector<const FbxTreeNode*> FindAll(const std::string& name) const;
};

struct FbxTree
{
    bool Binary = false;
    uint32_t Version = 0;    // binary files only
    size_t FooterOffset = 0; // binary files only: where the bytes after the last node start
    FbxTreeNode Root;        // the top-level nodes are its children
};

// Either form, told apart by the binary magic; nothing with the reason when it cannot be read.
std::optional<FbxTree> ReadFbxTree(const std::filesystem::path& path, std::string& error);

double AsDouble(const FbxValue& value);
int64_t AsInt(const FbxValue& value);
std::string AsString(const FbxValue& value);
std::vector<double> AsDoubles(const FbxValue& value);
std::vector<int64_t> AsInts(const FbxValue& value);

// The objects of a file and how they are connected.
class FbxDocumentView
{
public:
    explicit FbxDocumentView(const FbxTree& tree);

    // An object by its kind ("Model", "NodeAttribute" ...) and its name without the class part.
    const FbxTreeNode* Object(const std::string& kind, const std::string& name) const;
    static int64_t IdOf(const FbxTreeNode& object);
    static std::string NameOf(const FbxTreeNode& object);
    // The objects connected to parent, to its property when one is named.
    std::vector<const FbxTreeNode*> Sources(int64_t parent, const std::string& property = "") const;
    // Parent ids of child's object-to-object connections.
    std::vector<int64_t> Parents(int64_t child) const;
    // The "P" line of a property, or null.
    static const FbxTreeNode* Property(const FbxTreeNode& object, const std::string& name);
    // The curve animating a channel ("X", or the property name for a number) of an object's property.
    const FbxTreeNode* Curve(const FbxTreeNode& object, const std::string& property, const std::string& channel) const;

private:
    struct Connection
    {
        std::string Kind;
        int64_t Child;
        int64_t Parent;
        std::string Property;
    };

    const FbxTree& Tree;
    std::vector<Connection> Connections;
};

}

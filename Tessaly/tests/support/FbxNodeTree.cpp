/*
 * Reads an FBX file into a generic tree of named nodes and answers questions about its objects
 * from that tree. ReadFbxTree loads the whole file, picks the binary or the text reader by the
 * first bytes, and returns the tree only if the reader got to the end without a failure. Both
 * readers move one cursor forward by recursive descent and keep the first error. FbxDocumentView
 * then indexes the connections and hands out pointers into the tree, so the tree must outlive the
 * view and stay unchanged.
 */
#include "support/FbxNodeTree.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace TessalyTest
{
namespace
{

constexpr char BinaryMagic[] = "Kaydara FBX Binary  ";

// Checks each length and end offset the file states against the bytes really there, so a wrong
// size in the file shows up as an error instead of a shifted tree.
class BinaryReader
{
public:
    BinaryReader(const std::string& bytes, std::string& error) : Bytes(bytes), Error(error) {}

    bool ReadFile(FbxTree& tree)
    {
        // The header is 27 bytes: 20 magic characters and their terminating zero (21), the 0x1a
        // byte, one byte that is not checked, and the four-byte version at offset 23.
        if (Bytes.size() < 27 || Bytes.compare(0, 21, std::string(BinaryMagic, 21)) != 0 || Bytes[21] != '\x1a')
            return Fail("bad header");
        Cursor = 23;
        tree.Version = Read<uint32_t>();
        tree.Binary = true;
        // The top level has no end offset of its own; only a null record ends it. A file that
        // stops before one fails in ReadNode.
        while (true)
        {
            FbxTreeNode node;
            bool isNull = false;
            if (!ReadNode(node, isNull))
                return false;
            if (isNull)
                break;
            tree.Root.Children.push_back(std::move(node));
        }
        tree.FooterOffset = Cursor;
        return true;
    }

private:
    // Keeps the first reason, since later failures are mostly its consequences, and returns false
    // so that callers can return it directly.
    bool Fail(const std::string& why)
    {
        if (Error.empty())
            Error = why + " at byte " + std::to_string(Cursor);
        return false;
    }
    bool Need(size_t count) { return Cursor + count <= Bytes.size() || Fail("unexpected end"); }
    // Copies the value in the host's byte order. On too few bytes it records the error, leaves the
    // cursor and gives zero, so a caller learns of the failure only from Error.
    template <typename T>
    T Read()
    {
        T value{};
        if (Need(sizeof(T)))
        {
            std::memcpy(&value, Bytes.data() + Cursor, sizeof(T));
            Cursor += sizeof(T);
        }
        return value;
    }

    // T is the element type in the file and Out the wider type kept in the variant. Three 32-bit
    // numbers come first: count, encoding and byte length. Four floats, for example, must state a
    // length of 16.
    template <typename T, typename Out>
    bool ReadArray(FbxValue& value)
    {
        const uint32_t count = Read<uint32_t>();
        const uint32_t encoding = Read<uint32_t>();
        const uint32_t length = Read<uint32_t>();
        if (encoding != 0)
            return Fail("compressed array");
        // Checked before the vector is allocated, so a wrong count cannot ask for more elements
        // than the file has bytes for.
        if (length != count * sizeof(T) || !Need(length))
            return Fail("bad array length");
        std::vector<Out> items(count);
        for (uint32_t i = 0; i < count; ++i)
            items[i] = static_cast<Out>(Read<T>());
        value = std::move(items);
        return true;
    }

    bool ReadValue(FbxValue& value)
    {
        if (!Need(1))
            return false;
        const char code = Bytes[Cursor++];
        Codes.push_back(code);
        switch (code)
        {
        // Whole numbers of each width become int64_t and both float widths become double, so tests
        // need not care about the stored width; the type code keeps that difference.
        case 'Y': value = int64_t{Read<int16_t>()}; return true;
        case 'C': value = int64_t{Read<uint8_t>()}; return true;
        case 'I': value = int64_t{Read<int32_t>()}; return true;
        case 'L': value = Read<int64_t>(); return true;
        case 'F': value = double{Read<float>()}; return true;
        case 'D': value = Read<double>(); return true;
        // Both codes hold a length and raw bytes, which may include zeros, so the length alone
        // decides where the value ends.
        case 'S':
        case 'R':
        {
            const uint32_t length = Read<uint32_t>();
            if (!Need(length))
                return false;
            value = Bytes.substr(Cursor, length);
            Cursor += length;
            return true;
        }
        case 'i': return ReadArray<int32_t, int64_t>(value);
        case 'l': return ReadArray<int64_t, int64_t>(value);
        case 'b': return ReadArray<uint8_t, int64_t>(value);
        case 'f': return ReadArray<float, double>(value);
        case 'd': return ReadArray<double, double>(value);
        default: return Fail(std::string("unknown value type ") + code);
        }
    }

    // Reads a 13-byte header (end offset, value count, value list length, name length), then the
    // name, the values and any children. An all-zero header is the record that closes a list:
    // isNull is set and node stays empty.
    bool ReadNode(FbxTreeNode& node, bool& isNull)
    {
        const size_t start = Cursor;
        const uint32_t end = Read<uint32_t>();
        const uint32_t count = Read<uint32_t>();
        const uint32_t listLength = Read<uint32_t>();
        const uint8_t nameLength = Read<uint8_t>();
        // A failed Read yields zeros, so without this check a cut-off header would pass for a null
        // record. It also catches a scalar value of an earlier node that ran past the end.
        if (!Error.empty())
            return false;
        isNull = end == 0 && count == 0 && listLength == 0 && nameLength == 0;
        if (isNull)
            return true;
        // End offsets count from the start of the file, not of the node.
        if (end <= start || end > Bytes.size() || !Need(nameLength))
            return Fail("bad node end");
        node.Name = Bytes.substr(Cursor, nameLength);
        Cursor += nameLength;
        const size_t valuesStart = Cursor;
        // Codes is shared by the whole recursion: it has to be copied into the node before a child
        // is read, because the child clears it.
        Codes.clear();
        for (uint32_t i = 0; i < count; ++i)
            if (!ReadValue(node.Values.emplace_back()))
                return false;
        node.Types = Codes;
        if (Cursor - valuesStart != listLength)
            return Fail("property list length differs from its values");
        // Bytes left before the end offset mean a child list. A node at 27 with a three-letter
        // name and one 'I' value (5 bytes) ends its values at 27 + 13 + 3 + 5 = 48; an end of 48
        // means no children, and 61 an empty list holding just its null record.
        if (Cursor < end)
        {
            while (true)
            {
                FbxTreeNode child;
                bool childIsNull = false;
                if (!ReadNode(child, childIsNull))
                    return false;
                if (childIsNull)
                    break;
                node.Children.push_back(std::move(child));
            }
        }
        return Cursor == end || Fail("node " + node.Name + " does not end at its end offset");
    }

    const std::string& Bytes;
    std::string& Error;
    size_t Cursor = 0;
    std::vector<char> Codes; // of the node being read
};

// Parses nodes of the form "Name: value, value { children }". The helpers skip blanks before they
// look at a character, except ReadNumber, which must start right on the number.
class TextReader
{
public:
    TextReader(const std::string& text, std::string& error) : Text(text), Error(error) {}

    bool ReadFile(FbxTree& tree)
    {
        // Blanks are skipped before the test for the end, so that trailing space or a closing
        // comment does not start another node.
        while (SkipBlank(), Cursor < Text.size())
            if (!ReadNode(tree.Root.Children.emplace_back()))
                return false;
        return true;
    }

private:
    bool Fail(const std::string& why)
    {
        if (Error.empty())
            Error = why + " at character " + std::to_string(Cursor);
        return false;
    }
    // A semicolon starts a comment that runs to the end of the line. Strings are read without this
    // method, so a semicolon inside quotes is kept.
    void SkipBlank()
    {
        while (Cursor < Text.size())
        {
            if (std::isspace(static_cast<unsigned char>(Text[Cursor])))
                ++Cursor;
            else if (Text[Cursor] == ';')
                while (Cursor < Text.size() && Text[Cursor] != '\n')
                    ++Cursor;
            else
                break;
        }
    }
    // Gives '\0' at the end of the text, which matches none of the characters the callers look
    // for.
    char Peek()
    {
        SkipBlank();
        return Cursor < Text.size() ? Text[Cursor] : '\0';
    }
    bool Expect(char c)
    {
        if (Peek() != c)
            return Fail(std::string("expected ") + c);
        ++Cursor;
        return true;
    }
    bool ReadName(std::string& name)
    {
        SkipBlank();
        const size_t start = Cursor;
        while (Cursor < Text.size() && (std::isalnum(static_cast<unsigned char>(Text[Cursor])) || Text[Cursor] == '_' ||
                                        Text[Cursor] == '|'))
            ++Cursor;
        name = Text.substr(start, Cursor - start);
        return (!name.empty() || Fail("expected a name")) && Expect(':');
    }
    static bool IsNumberStart(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.'; }
    // A point or an exponent makes a double, anything else an int64_t: "1.5" and "1e3" are
    // doubles, but "2" is an integer even where the writer meant a real number. AsDouble and
    // AsDoubles even this out.
    FbxValue ReadNumber()
    {
        const size_t start = Cursor;
        while (Cursor < Text.size() && (IsNumberStart(Text[Cursor]) || Text[Cursor] == 'e' || Text[Cursor] == 'E'))
            ++Cursor;
        const std::string number = Text.substr(start, Cursor - start);
        if (number.find_first_of(".eE") == std::string::npos)
            return static_cast<int64_t>(std::stoll(number));
        return std::stod(number);
    }
    bool ReadString(FbxValue& value)
    {
        ++Cursor;
        std::string text;
        while (Cursor < Text.size() && Text[Cursor] != '"')
            text += Text[Cursor++];
        if (!Expect('"'))
            return false;
        // The search goes on after the replaced character, so plain text just put in is not
        // matched again by the same entity: a&quot;b becomes a"b.
        for (const auto& [escaped, plain] : {std::pair{"&quot;", "\""}, {"&#10;", "\n"}, {"&#13;", "\r"}})
            for (size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 1))
                text.replace(at, std::strlen(escaped), plain);
        value = std::move(text);
        return true;
    }
    // Reads the form "*3 {a: 0,0.5,1}", where the number after the star must equal the count of
    // items.
    bool ReadArray(FbxValue& value)
    {
        ++Cursor;
        const FbxValue count = ReadNumber();
        std::string key;
        if (!Expect('{') || !ReadName(key) || key != "a")
            return Fail("expected an array");
        std::vector<FbxValue> items;
        while (IsNumberStart(Peek()))
        {
            items.push_back(ReadNumber());
            if (Peek() == ',')
                ++Cursor;
        }
        if (!Expect('}'))
            return false;
        if (static_cast<int64_t>(items.size()) != std::get<int64_t>(count))
            return Fail("array count differs from its items");
        // One real item makes the whole array real: 0,0.5,1 becomes three doubles, while 0,1,2
        // stays whole. An empty array counts as whole.
        bool integers = true;
        for (const FbxValue& item : items)
            integers = integers && std::holds_alternative<int64_t>(item);
        std::vector<int64_t> whole;
        std::vector<double> real;
        for (const FbxValue& item : items)
            integers ? whole.push_back(std::get<int64_t>(item)) : real.push_back(AsDouble(item));
        if (integers)
            value = std::move(whole);
        else
            value = std::move(real);
        return true;
    }
    bool ReadValue(FbxValue& value)
    {
        const char c = Peek();
        if (c == '"')
            return ReadString(value);
        if (c == '*')
            return ReadArray(value);
        if (!IsNumberStart(c))
            return Fail("expected a value");
        value = ReadNumber();
        return true;
    }
    bool ReadNode(FbxTreeNode& node)
    {
        if (!ReadName(node.Name))
            return false;
        // A node may have no values at all, as one that only opens a block does.
        for (char c = Peek(); c == '"' || c == '*' || IsNumberStart(c); c = Peek())
        {
            if (!ReadValue(node.Values.emplace_back()))
                return false;
            if (Peek() != ',')
                break;
            ++Cursor;
        }
        if (Peek() != '{')
            return true;
        ++Cursor;
        while (Peek() != '}')
        {
            // At the end of the text Peek never gives '}', so this check ends the loop with an
            // error that names the open block.
            if (Cursor >= Text.size())
                return Fail("unclosed block of " + node.Name);
            if (!ReadNode(node.Children.emplace_back()))
                return false;
        }
        ++Cursor;
        return true;
    }

    const std::string& Text;
    std::string& Error;
    size_t Cursor = 0;
};

}

// Looks at direct children only and gives the first match. The pointer is valid as long as the
// Children vector is not changed.
const FbxTreeNode* FbxTreeNode::Find(const std::string& name) const
{
    for (const FbxTreeNode& child : Children)
        if (child.Name == name)
            return &child;
    return nullptr;
}

std::vector<const FbxTreeNode*> FbxTreeNode::FindAll(const std::string& name) const
{
    std::vector<const FbxTreeNode*> found;
    for (const FbxTreeNode& child : Children)
        if (child.Name == name)
            found.push_back(&child);
    return found;
}

// The error string must be empty on entry: Fail would keep the old text, and the binary reader
// would take it for a failure of its own.
std::optional<FbxTree> ReadFbxTree(const std::filesystem::path& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    FbxTree tree;
    // Only the 18 visible characters decide, so a binary file with a damaged rest of the header is
    // reported as such and not parsed as text. An empty file goes to the text reader and gives an
    // empty tree.
    const bool read = bytes.compare(0, 18, "Kaydara FBX Binary") == 0 ? BinaryReader(bytes, error).ReadFile(tree)
                                                                     : TextReader(bytes, error).ReadFile(tree);
    if (!read)
        return std::nullopt;
    return tree;
}

// Takes whole numbers too, because the text reader gives them for reals written without a point.
// Any other type throws std::bad_variant_access.
double AsDouble(const FbxValue& value)
{
    if (const int64_t* integer = std::get_if<int64_t>(&value))
        return static_cast<double>(*integer);
    return std::get<double>(value);
}

// Strict on purpose of type: a double throws std::bad_variant_access instead of being rounded.
int64_t AsInt(const FbxValue& value)
{
    return std::get<int64_t>(value);
}

std::string AsString(const FbxValue& value)
{
    return std::get<std::string>(value);
}

// Converts whole arrays, which the text reader gives when no item has a point or exponent, and for
// an empty array.
std::vector<double> AsDoubles(const FbxValue& value)
{
    if (const std::vector<int64_t>* integers = std::get_if<std::vector<int64_t>>(&value))
        return std::vector<double>(integers->begin(), integers->end());
    return std::get<std::vector<double>>(value);
}

std::vector<int64_t> AsInts(const FbxValue& value)
{
    return std::get<std::vector<int64_t>>(value);
}

// Keeps a reference to the tree. Each "C" line holds the kind, the child id, the parent id and,
// for a connection to a property, its name; fewer than three values make at() throw.
FbxDocumentView::FbxDocumentView(const FbxTree& tree) : Tree(tree)
{
    if (const FbxTreeNode* connections = tree.Root.Find("Connections"))
        for (const FbxTreeNode* c : connections->FindAll("C"))
            Connections.push_back({AsString(c->Values.at(0)), AsInt(c->Values.at(1)), AsInt(c->Values.at(2)),
                                   c->Values.size() > 3 ? AsString(c->Values[3]) : std::string()});
}

// The two forms order name and class differently: the binary "Cam\0\x01Model" and the text
// "Model::Cam" both give "Cam".
std::string FbxDocumentView::NameOf(const FbxTreeNode& object)
{
    const std::string full = AsString(object.Values.at(1));
    // The explicit length of 2 is needed, since the separator starts with a zero that would
    // otherwise end the string at once.
    const size_t binarySeparator = full.find(std::string("\0\x01", 2));
    if (binarySeparator != std::string::npos)
        return full.substr(0, binarySeparator);
    const size_t textSeparator = full.find("::");
    return textSeparator != std::string::npos ? full.substr(textSeparator + 2) : full;
}

int64_t FbxDocumentView::IdOf(const FbxTreeNode& object)
{
    return AsInt(object.Values.at(0));
}

const FbxTreeNode* FbxDocumentView::Object(const std::string& kind, const std::string& name) const
{
    const FbxTreeNode* objects = Tree.Root.Find("Objects");
    if (objects == nullptr)
        return nullptr;
    for (const FbxTreeNode* object : objects->FindAll(kind))
        if (NameOf(*object) == name)
            return object;
    return nullptr;
}

// Results follow the order of the connections, not of the objects, and an object connected twice
// appears twice. The property name must match exactly.
std::vector<const FbxTreeNode*> FbxDocumentView::Sources(int64_t parent, const std::string& property) const
{
    std::vector<const FbxTreeNode*> found;
    const FbxTreeNode* objects = Tree.Root.Find("Objects");
    if (objects == nullptr)
        return found;
    for (const Connection& connection : Connections)
        if (connection.Parent == parent && connection.Property == property)
            for (const FbxTreeNode& object : objects->Children)
                if (IdOf(object) == connection.Child)
                    found.push_back(&object);
    return found;
}

// Connections to a property are of another kind and are left out here; Sources finds those by the
// property name.
std::vector<int64_t> FbxDocumentView::Parents(int64_t child) const
{
    std::vector<int64_t> found;
    for (const Connection& connection : Connections)
        if (connection.Child == child && connection.Kind == "OO")
            found.push_back(connection.Parent);
    return found;
}

// Searches only the object's own block, so null means the object does not state the property
// itself.
const FbxTreeNode* FbxDocumentView::Property(const FbxTreeNode& object, const std::string& name)
{
    const FbxTreeNode* properties = object.Find("Properties70");
    if (properties == nullptr)
        return nullptr;
    for (const FbxTreeNode* p : properties->FindAll("P"))
        if (AsString(p->Values.at(0)) == name)
            return p;
    return nullptr;
}

// Follows two connections backwards: from the object's property to a curve node, then from that
// node's "d|X" (for channel "X") to the curve. The inner loop returns at its first element; a
// curve node without that channel lets the search go on to the next one.
const FbxTreeNode* FbxDocumentView::Curve(const FbxTreeNode& object, const std::string& property,
                                          const std::string& channel) const
{
    for (const FbxTreeNode* node : Sources(IdOf(object), property))
        if (node->Name == "AnimationCurveNode")
            for (const FbxTreeNode* curve : Sources(IdOf(*node), "d|" + channel))
                return curve;
    return nullptr;
}

}

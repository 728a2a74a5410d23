#!/usr/bin/env python3
"""Reads the reflection markup (UCLASS, USTRUCT, UENUM, UPROPERTY, UFUNCTION, UPARAM, UMETA and the
DECLARE_DYNAMIC_*DELEGATE* declarations) of one engine module's headers and writes, into the
output folder, X.generated.h and X.gen.cpp for each header (placeholders where it has no markup);
X.gen.cpp builds the header's classes (with their functions and exec thunks), structs (with
their super structs), enums and delegate signatures at run time, so a change to one header
recompiles only its own generated source.

The generated code takes each property's kind and each function's parameter types from the C++
types (decltype), so this tool reads names, specifiers, default values, metadata and doc comments
only. Files are rewritten only when they change.

usage: HeaderTool.py --module Name --api NAME_API --output Folder header.h...
"""

import argparse
import os
import re
import sys


class MarkupError(Exception):
    def __init__(self, path, text, position, message):
        line = text.count("\n", 0, position) + 1
        super().__init__(f"{path}:{line}: error: {message}")


# ---------------------------------------------------------------------------------------------
# Reading a header


class Source:
    """A header with its comments blanked out (strings kept), and its doc comments by end."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as handle:
            self.text = handle.read()
        code, self.comments = self._blank_comments(self.text)
        self.code = self._blank_directives(code)

    TOKENS = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|/\*.*?(?:\*/|\Z)|//[^\n]*', re.S)

    @classmethod
    def _blank_comments(cls, text):
        pieces, comments, last = [], [], 0
        for match in cls.TOKENS.finditer(text):
            if match.group(0)[0] in "\"'":
                continue
            start, stop = match.span()
            comments.append((start, stop, match.group(0)))
            pieces.append(text[last:start])
            pieces.append(re.sub(r"[^\n]", " ", match.group(0)))
            last = stop
        pieces.append(text[last:])
        return "".join(pieces), comments

    DIRECTIVE = re.compile(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", re.M)

    @classmethod
    def _blank_directives(cls, code):
        """Macro definitions and includes are never read as markup."""
        return cls.DIRECTIVE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), code)

    def line_of(self, position):
        return self.text.count("\n", 0, position) + 1

    def error(self, position, message):
        return MarkupError(self.path, self.text, position, message)

    def doc_comment_before(self, position, floor=0):
        """The comment block ending right before position (no blank line between), as a tooltip."""
        parts = []
        end = position
        for start, stop, body in reversed(self.comments):
            if stop > end or start < floor:
                continue
            gap = self.code[stop:end]
            if gap.strip() or gap.count("\n") > 1:
                break
            parts.insert(0, body)
            end = start
            if body.startswith("/*"):
                break
        return tooltip_from_comment("\n".join(parts)) if parts else ""


def tooltip_from_comment(comment):
    lines = []
    for raw in comment.splitlines():
        line = raw.strip()
        for prefix in ("/**", "/*", "//"):
            if line.startswith(prefix):
                line = line[len(prefix):]
                break
        if line.endswith("*/"):
            line = line[:-2]
        line = line.strip()
        if line.startswith("*"):
            line = line[1:].strip()
        if line:
            lines.append(line)
    return "\n".join(lines)


def matching(code, start, open_char, close_char):
    """Index just past the bracket closing the one at start."""
    depth = 0
    i = start
    while i < len(code):
        c = code[i]
        if c in "\"'":
            j = i + 1
            while j < len(code) and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            i = j
        elif c == open_char:
            depth += 1
        elif c == close_char:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return -1


def split_top_level(text, separator=","):
    parts, depth, current, quote = [], 0, [], None
    i = 0
    while i < len(text):
        c = text[i]
        if quote:
            current.append(c)
            if c == "\\" and i + 1 < len(text):
                current.append(text[i + 1])
                i += 1
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            current.append(c)
        elif c in "(<{[":
            depth += 1
            current.append(c)
        elif c in ")>}]":
            depth -= 1
            current.append(c)
        elif c == separator and depth == 0:
            parts.append("".join(current))
            current = []
        else:
            current.append(c)
        i += 1
    if "".join(current).strip():
        parts.append("".join(current))
    return [part.strip() for part in parts if part.strip()]


def unquote(value):
    value = value.strip()
    if len(value) >= 2 and value[0] == '"' and value[-1] == '"':
        body = value[1:-1]
        return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), body)
    return value


def parse_specifiers(text):
    """[(key, value)] where value is None, a string, or a list of (key, value) for meta=(...)."""
    result = []
    for item in split_top_level(text):
        if "=" in item:
            key, value = item.split("=", 1)
            key, value = key.strip(), value.strip()
            if key.lower() == "meta":
                if not (value.startswith("(") and value.endswith(")")):
                    raise ValueError("meta needs a parenthesised list")
                result.append(("meta", parse_specifiers(value[1:-1])))
            elif value.startswith("(") and value.endswith(")"):
                result.append((key, " ".join(unquote(v) for v in split_top_level(value[1:-1]))))
            else:
                result.append((key, unquote(value)))
        else:
            result.append((item, None))
    return result


# ---------------------------------------------------------------------------------------------
# Specifiers


PROPERTY_FLAGS = {
    "editanywhere": ["CPF_Edit"],
    "editdefaultsonly": ["CPF_Edit", "CPF_DisableEditOnInstance"],
    "editinstanceonly": ["CPF_Edit", "CPF_DisableEditOnTemplate"],
    "visibleanywhere": ["CPF_Edit", "CPF_EditConst"],
    "visibledefaultsonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"],
    "visibleinstanceonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"],
    "blueprintreadwrite": ["CPF_BlueprintVisible"],
    "blueprintreadonly": ["CPF_BlueprintVisible", "CPF_BlueprintReadOnly"],
    "interp": ["CPF_Edit", "CPF_BlueprintVisible", "CPF_Interp"],
    "transient": ["CPF_Transient"],
    "config": ["CPF_Config"],
    "globalconfig": ["CPF_Config", "CPF_GlobalConfig"],
    "savegame": ["CPF_SaveGame"],
    "duplicatetransient": ["CPF_DuplicateTransient"],
    "nontransactional": ["CPF_NonTransactional"],
    "advanceddisplay": ["CPF_AdvancedDisplay"],
    "simpledisplay": ["CPF_SimpleDisplay"],
    "editfixedsize": ["CPF_EditFixedSize"],
    "noclear": ["CPF_NoClear"],
    "export": ["CPF_ExportObject"],
    "instanced": ["CPF_ExportObject", "CPF_InstancedReference"],
    "blueprintassignable": ["CPF_BlueprintAssignable"],
    "blueprintcallable": ["CPF_BlueprintCallable"],
}

STRUCT_KEYWORDS = {"blueprinttype", "notblueprinttype", "noexport", "atomic", "immutable"}
CLASS_FLAGS = {
    "abstract": "CLASS_Abstract",
    "transient": "CLASS_Transient",
    "notplaceable": "CLASS_NotPlaceable",
    "editinlinenew": "CLASS_EditInlineNew",
    "defaulttoinstanced": "CLASS_DefaultToInstanced",
    "minimalapi": "CLASS_MinimalAPI",
    "defaultconfig": "CLASS_DefaultConfig",
    "globaluserconfig": "CLASS_GlobalUserConfig",
    "collapsecategories": "CLASS_CollapseCategories",
    "deprecated": "CLASS_Deprecated",
    "hidedropdown": "CLASS_HideDropDown",
    "blueprinttype": None,
    "blueprintable": None,
    "notblueprintable": None,
    "noexport": None,
}
CLASS_META = {
    "classgroup": "ClassGroupNames",
    "hidecategories": "HideCategories",
    "showcategories": "ShowCategories",
    "within": "Within",
}


FUNCTION_FLAGS = {
    "blueprintcallable": ["FUNC_BlueprintCallable"],
    "blueprintnativeevent": ["FUNC_Event", "FUNC_BlueprintEvent"],
    "blueprintimplementableevent": ["FUNC_Event", "FUNC_BlueprintEvent"],
    "blueprintpure": ["FUNC_BlueprintCallable", "FUNC_BlueprintPure"],
    "exec": ["FUNC_Exec"],
}
FUNCTION_META = {"callineditor": "CallInEditor", "blueprintinternaluseonly": "BlueprintInternalUseOnly"}


def add_meta(metadata, pairs):
    for key, value in pairs:
        metadata.append((key, "" if value is None else value))


def property_specifiers(source, position, text):
    flags, metadata = [], []
    try:
        specifiers = parse_specifiers(text)
    except ValueError as error:
        raise source.error(position, str(error))
    for key, value in specifiers:
        lower = key.lower()
        if lower == "meta":
            add_meta(metadata, value)
        elif lower == "category":
            metadata.append(("Category", value))
        elif lower in PROPERTY_FLAGS and value is None:
            flags += PROPERTY_FLAGS[lower]
            if lower == "instanced":
                metadata.append(("EditInline", "true"))
        else:
            raise source.error(position, f"unknown property specifier '{key}'")
    return sorted(set(flags)), metadata


def function_specifiers(source, position, text):
    flags, metadata = set(), []
    try:
        specifiers = parse_specifiers(text)
    except ValueError as error:
        raise source.error(position, str(error))
    for key, value in specifiers:
        lower = key.lower()
        if lower == "meta":
            add_meta(metadata, value)
        elif lower == "category":
            metadata.append(("Category", value))
        elif lower == "blueprintpure" and value is not None:
            # BlueprintPure=false: a callable node with execution pins, even for a const function.
            flags.update(FUNCTION_FLAGS["blueprintpure" if value.lower() == "true" else "blueprintcallable"])
        elif lower in FUNCTION_FLAGS and value is None:
            flags.update(FUNCTION_FLAGS[lower])
        elif lower in FUNCTION_META and value is None:
            metadata.append((FUNCTION_META[lower], "true"))
        else:
            raise source.error(position, f"unknown function specifier '{key}'")
    return flags, metadata


def parameter_specifiers(source, position, text):
    """UPARAM(ref) makes a reference parameter; UPARAM(DisplayName=...) names its pin."""
    flags, metadata = [], []
    for key, value in parse_specifiers(text):
        lower = key.lower()
        if lower == "ref" and value is None:
            flags.append("CPF_ReferenceParm")
        elif lower == "meta":
            add_meta(metadata, value)
        elif lower == "displayname":
            metadata.append(("DisplayName", value))
        else:
            raise source.error(position, f"unknown parameter specifier '{key}'")
    return flags, metadata


def default_value_text(value):
    """A C++ default argument as the engine's CPP_Default_ metadata writes it."""
    value = value.strip()
    literal = re.fullmatch(r'(?:TEXT\s*\(\s*)?("(?:\\.|[^"\\])*")\s*\)?', value)
    if literal:
        return unquote(literal.group(1))
    if value in ("true", "false") or re.fullmatch(r"[-+]?\d+[uUlL]*", value):
        return value.rstrip("uUlL")
    if re.fullmatch(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?[fF]?", value):
        return f"{float(value.rstrip('fF')):.6f}"
    if value in ("NAME_None", "nullptr", "NULL") or re.fullmatch(r"FName\s*\(\s*(?:NAME_None)?\s*\)", value):
        return "None"
    enumerator = re.fullmatch(r"(?:\w+::)+(\w+)", value)
    if enumerator:
        return enumerator.group(1)
    return value


# ---------------------------------------------------------------------------------------------
# The markup of a header


class Enum:
    def __init__(self, name, underlying, metadata, entries, line, scoped=True):
        self.name, self.underlying, self.metadata, self.entries, self.line = name, underlying, metadata, entries, line
        self.scoped = scoped

    def qualified(self, entry):
        return f"{self.name}::{entry}" if self.scoped else entry


class Struct:
    """kind: "struct", "class", or "native interface" for the I class beside a UINTERFACE."""

    def __init__(self, kind, cpp_name, super_name, specifiers, metadata, properties, functions, body_line, interfaces=()):
        self.kind, self.cpp_name, self.super_name = kind, cpp_name, super_name
        self.specifiers, self.metadata, self.properties, self.body_line = specifiers, metadata, properties, body_line
        self.functions = functions
        # The I classes of the interfaces a class implements.
        self.interfaces = list(interfaces)

    @property
    def noexport(self):
        return "noexport" in self.specifiers

    @property
    def script_name(self):
        return script_name_of(self.cpp_name)


class Parameter:
    def __init__(self, name, flags, metadata, declaration=None):
        self.name, self.flags, self.metadata, self.declaration = name, flags, metadata, declaration


class Function:
    def __init__(self, name, flags, metadata, parameters, signature=None):
        self.name, self.flags, self.metadata, self.parameters = name, flags, metadata, parameters
        # For an event, whose body the generated code writes: (return type, parameter
        # declarations, const) as the header declares them.
        self.signature = signature
        # Whether the class declares Name_Implementation itself (else its generated body does).
        self.declares_implementation = False

    @property
    def is_event(self):
        return "FUNC_Event" in self.flags

    @property
    def is_native(self):
        return "FUNC_Native" in self.flags


class Delegate:
    def __init__(self, name, multicast, parameters, line):
        self.name, self.multicast, self.parameters, self.line = name, multicast, parameters, line

    @property
    def signature_name(self):
        return (self.name[1:] if self.name[:1] == "F" else self.name) + "__DelegateSignature"


def script_name_of(cpp_name):
    return cpp_name[1:] if cpp_name[:1] in "FUAI" and cpp_name[1:2].isupper() else cpp_name


MARKUP = re.compile(r"\b(UENUM|USTRUCT|UCLASS|UINTERFACE)\s*\(")
DELEGATE_MARKUP = re.compile(r"\bDECLARE_DYNAMIC_(MULTICAST_)?DELEGATE(_RetVal)?(?:_(\w+))?\s*\(")
DELEGATE_PARAM_COUNTS = {None: 0, "OneParam": 1, "TwoParams": 2, "ThreeParams": 3, "FourParams": 4, "FiveParams": 5}
ACCESS = re.compile(r"\b(public|protected|private)\s*:(?!:)")
FUNCTION_KEYWORDS = {"static", "virtual", "inline", "FORCEINLINE", "explicit", "constexpr"}
# An enum class, or a plain enum with its underlying type (so the generated header can declare it).
ENUM_HEAD = re.compile(r"\s*enum\s+(class\s+)?(\w+)\s*(?::\s*([\w:]+))?\s*\{")
RECORD_HEAD = re.compile(r"\s*(struct|class)\s+(?:alignas\([^)]*\)\s+)?(?:(\w+_API)\s+)?(\w+)\s*(?:final\s*)?"
                         r"(?::\s*(?:public\s+)?([\w:]+)\s*((?:,\s*(?:public\s+)?[\w:]+\s*)*))?\{")
MEMBER_MARKUP = re.compile(r"\b(UPROPERTY|UFUNCTION|GENERATED_BODY|GENERATED_USTRUCT_BODY)\s*\(")


def parse_header(source):
    enums, records = [], []
    code = source.code
    delegates = [parse_delegate(source, match) for match in DELEGATE_MARKUP.finditer(code)]
    for match in MARKUP.finditer(code):
        line_start = code.rfind("\n", 0, match.start()) + 1
        if code[line_start:match.start()].lstrip().startswith("#"):
            continue
        macro = match.group(1)
        open_paren = match.end() - 1
        close = matching(code, open_paren, "(", ")")
        if close < 0:
            raise source.error(match.start(), f"unclosed {macro}(")
        specifier_text = code[open_paren + 1:close - 1]
        tooltip = source.doc_comment_before(match.start())
        if macro == "UENUM":
            enums.append(parse_enum(source, match.start(), close, specifier_text, tooltip))
        else:
            records.append(parse_record(source, macro, match.start(), close, specifier_text, tooltip))
            if macro == "UINTERFACE":
                records.append(parse_native_interface(source, match.start(), records[-1]))
    return enums, records, delegates


def parse_delegate(source, match):
    multicast, retval, count_word = match.group(1), match.group(2), match.group(3)
    if count_word not in DELEGATE_PARAM_COUNTS or (multicast and retval):
        raise source.error(match.start(), f"unknown delegate declaration '{match.group(0).rstrip('( ')}'")
    close = matching(source.code, match.end() - 1, "(", ")")
    if close < 0:
        raise source.error(match.start(), "unclosed delegate declaration")
    arguments = split_top_level(source.code[match.end():close - 1])
    if retval:
        arguments.pop(0)
    count = DELEGATE_PARAM_COUNTS[count_word]
    if len(arguments) != 1 + 2 * count:
        raise source.error(match.start(), f"{match.group(0).rstrip('( ')} takes a name and {count} type and name pairs")
    parameters = [Parameter(name, [], []) for name in arguments[2::2]]
    return Delegate(arguments[0], bool(multicast), parameters, source.line_of(match.start()))


def parse_enum(source, start, after, specifier_text, tooltip):
    code = source.code
    head = ENUM_HEAD.match(code, after)
    if not head:
        raise source.error(start, "UENUM must be followed by 'enum class Name [: type] {' or 'enum Name : type {'")
    if not head.group(1) and not head.group(3):
        raise source.error(start, "a plain UENUM needs its underlying type ('enum Name : type {')")
    metadata = []
    for key, value in parse_specifiers(specifier_text):
        if key.lower() == "meta":
            add_meta(metadata, value)
        elif key.lower() == "blueprinttype" and value is None:
            metadata.append(("BlueprintType", "true"))
        else:
            raise source.error(start, f"unknown enum specifier '{key}'")
    if tooltip:
        metadata.append(("ToolTip", tooltip))
    body_start = head.end() - 1
    body_end = matching(code, body_start, "{", "}")
    entries = []
    cursor = body_start + 1
    for piece in split_top_level(code[body_start + 1:body_end - 1]):
        position = code.index(piece, cursor)
        entry = re.match(r"(\w+)\s*(?:=\s*(.+?))?\s*(?:\bUMETA\s*\((.*)\))?\s*$", piece, re.S)
        if not entry:
            raise source.error(position, f"cannot read enumerator '{piece}'")
        entry_meta = []
        if entry.group(3):
            add_meta(entry_meta, parse_specifiers(entry.group(3)))
        doc = source.doc_comment_before(position, cursor)
        if doc and not any(key == "ToolTip" for key, _ in entry_meta):
            entry_meta.append(("ToolTip", doc))
        entries.append((entry.group(1), entry_meta))
        cursor = position + len(piece)
    return Enum(head.group(2), head.group(3), metadata, entries, source.line_of(start), bool(head.group(1)))


def parse_native_interface(source, start, interface):
    """The I class an interface's objects implement, declared after its UINTERFACE class."""
    name = "I" + interface.cpp_name[1:]
    head = re.compile(rf"\bclass\s+(?:\w+_API\s+)?{name}\b[^{{;]*\{{").search(source.code, start)
    if not head:
        raise source.error(start, f"{interface.cpp_name} needs the class {name} after it")
    body_end = matching(source.code, head.end() - 1, "{", "}")
    body = MEMBER_MARKUP.search(source.code, head.end(), body_end)
    if not body or not body.group(1).startswith("GENERATED"):
        raise source.error(head.start(), f"{name} has no GENERATED_BODY()")
    return Struct("native interface", name, None, {}, [], [], [], source.line_of(body.start()))


def parse_record(source, macro, start, after, specifier_text, tooltip):
    code = source.code
    head = RECORD_HEAD.match(code, after)
    if not head:
        raise source.error(start, f"{macro} must be followed by a struct or class definition")
    kind = "struct" if macro == "USTRUCT" else "class"
    cpp_name, super_name = head.group(3), head.group(4)
    interfaces = re.findall(r"(?:public\s+)?([\w:]+)", head.group(5) or "")
    if any(not re.fullmatch(r"I[A-Z]\w*", base) for base in interfaces):
        raise source.error(start, f"{cpp_name}: a base after the first must be an interface's I class")
    specifiers, metadata = {}, []
    for key, value in parse_specifiers(specifier_text):
        lower = key.lower()
        if lower == "meta":
            add_meta(metadata, value)
        elif kind == "struct" and lower in STRUCT_KEYWORDS and value is None:
            specifiers[lower] = None
        elif kind == "class" and lower in CLASS_FLAGS and value is None:
            specifiers[lower] = None
        elif kind == "class" and lower == "config":
            specifiers["config"] = value
        elif kind == "class" and lower in CLASS_META:
            metadata.append((CLASS_META[lower], value))
        else:
            raise source.error(start, f"unknown {macro} specifier '{key}'")
    for flag, meta in (("blueprinttype", ("BlueprintType", "true")), ("notblueprinttype", ("NotBlueprintType", "true")),
                       ("blueprintable", ("IsBlueprintBase", "true")), ("notblueprintable", ("IsBlueprintBase", "false"))):
        if flag in specifiers:
            metadata.append(meta)
    if tooltip:
        metadata.append(("ToolTip", tooltip))

    body_start = head.end() - 1
    body_end = matching(code, body_start, "{", "}")
    properties, functions, body_line = [], [], None
    access = "private" if kind == "class" else "public"
    i = body_start + 1
    depth = 0
    while i < body_end - 1:
        c = code[i]
        if c in "\"'":
            j = i + 1
            while j < body_end and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            i = j + 1
            continue
        if c in "{(":
            depth += 1
        elif c in "})":
            depth -= 1
        elif depth == 0:
            label = ACCESS.match(code, i)
            if label and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
                access = label.group(1)
                i = label.end()
                continue
            member = MEMBER_MARKUP.match(code, i)
            if member and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
                name = member.group(1)
                close = matching(code, member.end() - 1, "(", ")")
                if name in ("GENERATED_BODY", "GENERATED_USTRUCT_BODY"):
                    body_line = source.line_of(i)
                elif name == "UFUNCTION":
                    if kind != "class":
                        raise source.error(i, "UFUNCTION is only allowed in a UCLASS")
                    function = parse_function(source, i, code[member.end():close - 1], close, access)
                    if any(other.name == function.name for other in functions):
                        raise source.error(i, f"UFUNCTION '{function.name}' is overloaded")
                    functions.append(function)
                else:
                    properties.append(parse_property(source, i, code[member.end():close - 1], close))
                i = close
                continue
        i += 1
    if body_line is None and "noexport" not in specifiers:
        raise source.error(start, f"{cpp_name} has no GENERATED_BODY()")
    body = code[body_start:body_end]
    for function in functions:
        function.declares_implementation = bool(re.search(rf"\b{function.name}_Implementation\b", body))
    if macro == "UINTERFACE":
        specifiers["interface"] = None
    return Struct(kind, cpp_name, super_name, specifiers, metadata, properties, functions, body_line, interfaces)


def split_default(text):
    """(declaration, default or None) of one parameter."""
    depth, quote = 0, None
    for index, c in enumerate(text):
        if quote:
            if c == quote and text[index - 1] != "\\":
                quote = None
        elif c in "\"'":
            quote = c
        elif c in "(<{[":
            depth += 1
        elif c in ")>}]":
            depth -= 1
        elif c == "=" and depth == 0:
            return text[:index].strip(), text[index + 1:].strip()
    return text.strip(), None


def parse_function(source, position, specifier_text, after, access):
    code = source.code
    open_paren = code.find("(", after)
    close = matching(code, open_paren, "(", ")") if open_paren >= 0 else -1
    if close < 0:
        raise source.error(position, "UFUNCTION must be followed by a function declaration")
    end = close
    while end < len(code) and code[end] not in ";{":
        end += 1
    words = re.findall(r"\w+", code[after:open_paren])
    if not words or words[-1] in FUNCTION_KEYWORDS:
        raise source.error(position, "cannot read the function declaration after UFUNCTION")
    name = words[-1]
    flags, metadata = function_specifiers(source, position, specifier_text)
    event = "FUNC_Event" in flags
    implementable = event and re.search(r"\bBlueprintImplementableEvent\b", specifier_text, re.I)
    # An event's body is generated: it runs the function by name, whose native code is the
    # class's Name_Implementation, or nothing for an event only a Blueprint implements.
    flags.update(([] if event else ["FUNC_Final"]) + ([] if implementable else ["FUNC_Native"]) + [f"FUNC_{access.capitalize()}"])
    if "static" in words[:-1]:
        if event:
            raise source.error(position, "an event cannot be static")
        flags.add("FUNC_Static")
    if re.search(r"\bconst\b", code[close:end]):
        flags.add("FUNC_Const")
    tooltip = source.doc_comment_before(position)
    if tooltip and not any(key == "ToolTip" for key, _ in metadata):
        metadata.append(("ToolTip", tooltip))

    parameters = []
    text = code[open_paren + 1:close - 1]
    for piece in split_top_level(text):
        if piece == "void":
            continue
        parm_flags, parm_meta = [], []
        uparam = re.match(r"\s*UPARAM\s*\(", piece)
        if uparam:
            uparam_close = matching(piece, uparam.end() - 1, "(", ")")
            parm_flags, parm_meta = parameter_specifiers(source, position, piece[uparam.end():uparam_close - 1])
            piece = piece[uparam_close:]
        declaration, default = split_default(piece)
        names = re.findall(r"\w+", re.sub(r"\[[^\]]*\]\s*$", "", declaration))
        if len(names) < 2:
            raise source.error(position, f"cannot read the parameter '{piece.strip()}' of {name}")
        if default is not None:
            metadata.append((f"CPP_Default_{names[-1]}", default_value_text(default)))
            flags.add("FUNC_HasDefaults")
        parameters.append(Parameter(names[-1], parm_flags, parm_meta, declaration))
    signature = None
    if event:
        head = code[after:open_paren].strip()
        return_type = re.sub(r"^(?:(?:virtual|inline|FORCEINLINE)\s+)+", "", head[:len(head) - len(name)].strip())
        signature = (return_type, ", ".join(parm.declaration for parm in parameters), "FUNC_Const" in flags)
    return Function(name, sorted(flags), metadata, parameters, signature)


def parse_property(source, position, specifier_text, after):
    code = source.code
    end = after
    depth = 0
    while end < len(code):
        c = code[end]
        if c in "(<{[":
            depth += 1
        elif c in ")>}]":
            depth -= 1
        elif c == ";" and depth == 0:
            break
        end += 1
    declaration = code[after:end].strip()
    declaration = re.split(r"\s*(?:=|\{)", declaration, maxsplit=1)[0].strip()
    if ":" in declaration.replace("::", ""):
        raise source.error(position, "bit-field properties are not supported")
    names = re.findall(r"\w+", declaration)
    if len(names) < 2:
        raise source.error(position, f"cannot read the property declaration '{declaration}'")
    flags, metadata = property_specifiers(source, position, specifier_text)
    tooltip = source.doc_comment_before(position)
    if tooltip and not any(key == "ToolTip" for key, _ in metadata):
        metadata.append(("ToolTip", tooltip))
    return (names[-1], flags, metadata)


# ---------------------------------------------------------------------------------------------
# Writing


def cpp_string(value):
    escaped = value.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return f'TEXT("{escaped}")'


def cpp_metadata(pairs):
    if not pairs:
        return "{}"
    return "{" + ", ".join(f"{{{cpp_string(k)}, {cpp_string(v)}}}" for k, v in pairs) + "}"


def cpp_flags(flags, kind):
    return " | ".join(flags) if flags else f"{kind}(0)"


def file_id(module, path):
    stem = re.sub(r"\W", "_", os.path.splitext(os.path.basename(path))[0])
    return f"FID_{module}_{stem}_h"


def cpp_parameters(parameters):
    items = [f"{{{cpp_string(parm.name)}, {cpp_flags(parm.flags, 'EPropertyFlags')}, {cpp_metadata(parm.metadata)}}}"
             for parm in parameters]
    return "{" + ", ".join(items) + "}"


def generated_header(module, api, source, enums, records, delegates):
    fid = file_id(module, source.path)
    out = [f"// Generated by the header tool from {os.path.basename(source.path)}; do not edit.",
           "#pragma once", "", '#include "UObject/ObjectMacros.h"']
    if delegates:
        out.append('#include "UObject/ScriptDelegates.h"')
    out += ["", "#undef CURRENT_FILE_ID", f"#define CURRENT_FILE_ID {fid}", ""]
    for delegate in delegates:
        out += [f"#define {fid}_{delegate.line}_DELEGATE {api} UFunction* Z_Signature_{delegate.name}();", ""]
    for record in records:
        if record.kind == "native interface":
            interface = "U" + record.cpp_name[1:]
            lines = [f"#define {fid}_{record.body_line}_GENERATED_BODY", "public:", f"\tusing UClassType = {interface};",
                     f"\tusing ThisClass = {record.cpp_name};", f"\tvirtual ~{record.cpp_name}() = default;", "private:"]
            out += [" \\\n".join(lines), ""]
            continue
        if record.noexport:
            out += [f"template <> struct TBaseStructure<{record.cpp_name}>", "{",
                    f"\t{api} static class UScriptStruct* Get();", "};", ""]
            continue
        statics = f"Z_Construct_{'UScriptStruct' if record.kind == 'struct' else 'UClass'}_{record.cpp_name}_Statics"
        lines = [f"#define {fid}_{record.body_line}_GENERATED_BODY"]
        if record.kind == "struct":
            lines += [f"\tfriend struct {statics};", f"\t{api} static class UScriptStruct* StaticStruct();"]
            if record.super_name:
                lines.append(f"\tusing Super = {record.super_name};")
        else:
            super_name = record.super_name or record.cpp_name
            lines += ["public:", f"\tusing ThisClass = {record.cpp_name};", f"\tusing Super = {super_name};",
                      f"\t{api} static class UClass* StaticClass();", f"\tfriend struct {statics};"]
            for function in record.functions:
                if function.is_event and function.is_native and not function.declares_implementation:
                    return_type, parameters, const = function.signature
                    lines.append(f"\tvirtual {return_type} {function.name}_Implementation({parameters}){' const' if const else ''};")
            lines.append("private:")
        out += [" \\\n".join(lines), ""]
    for enum in enums:
        underlying = f" : {enum.underlying}" if enum.underlying else ""
        out += [f"enum {'class ' if enum.scoped else ''}{enum.name}{underlying};", f"template <> {api} class UEnum* StaticEnum<{enum.name}>();", ""]
    return "\n".join(out)


def unmarked_header(source):
    return (f"// Generated by the header tool from {os.path.basename(source.path)}, which has no reflection markup; "
            "do not edit.\n#pragma once\n")


def unmarked_source(source):
    return (f"// Generated by the header tool from {os.path.basename(source.path)}, which has no reflection markup; "
            "do not edit.\n")


def generated_source(module, package, source, enums, records, delegates, uses, output):
    """uses: the module's other headers whose reflected types this header names, which the
    reflection of its properties and parameters needs complete."""
    out = [f"// Generated by the header tool from {os.path.basename(source.path)}; do not edit.",
           '#include "UObject/GeneratedCppIncludes.h"']
    # Relative to the generated file, so that every clone of the sources generates the same text.
    out += [f'#include "{os.path.relpath(header.path, output)}"' for header in [source] + uses]
    # The build compiles a module's generated sources in batches: the package name is defined once
    # per batch.
    out += ["", '#pragma GCC diagnostic ignored "-Winvalid-offsetof"', "",
            f"#ifndef Z_PACKAGE_{module}_DEFINED", f"#define Z_PACKAGE_{module}_DEFINED",
            f"static const TCHAR* const Z_Package_{module} = {cpp_string(package)};", "#endif", ""]
    pkg = f"Z_Package_{module}"
    for delegate in delegates:
        flags = ["FUNC_Public", "FUNC_Delegate"] + (["FUNC_MulticastDelegate"] if delegate.multicast else [])
        out += [f"UFunction* Z_Signature_{delegate.name}()", "{",
                f"\tstatic UFunction* Signature = UE::CodeGen::CreateDelegateSignature<{delegate.name}>({pkg}, "
                f"{cpp_string(delegate.signature_name)}, {cpp_flags(flags, 'EFunctionFlags')}, {cpp_parameters(delegate.parameters)});",
                "\treturn Signature;", "}",
                f"static UE::CodeGen::FRegistrant Z_Registrant_{delegate.name}([] {{ Z_Signature_{delegate.name}(); }});", ""]
    for enum in enums:
        out += [f"template <> UEnum* StaticEnum<{enum.name}>()", "{", "\tstatic UEnum* Enum = [] {",
                f"\t\tUEnum* Result = new UEnum({pkg}, {cpp_string(enum.name)}, UEnum::ECppForm::{'EnumClass' if enum.scoped else 'Regular'});"]
        for index, (name, meta) in enumerate(enum.entries):
            out.append(f"\t\tResult->AddEnumerator({cpp_string(enum.qualified(name))}, int64({enum.qualified(name)}));")
            for key, value in meta:
                out.append(f"\t\tResult->SetEnumeratorMetaData({index}, {cpp_string(key)}, {cpp_string(value)});")
        out += [f"\t\tResult->AddEnumerator({cpp_string(enum.qualified(enum.name + '_MAX'))}, Result->GetMaxEnumValue() + 1);",
                f"\t\tUE::CodeGen::SetMetaData(Result, {cpp_metadata(enum.metadata)});",
                "\t\tUE::CodeGen::RegisterField(Result);", "\t\treturn Result;", "\t}();", "\treturn Enum;", "}",
                f"static UE::CodeGen::FRegistrant Z_Registrant_{enum.name}([] {{ StaticEnum<{enum.name}>(); }});", ""]
    for record in records:
        if record.kind != "native interface":
            out += record_source(record, pkg)
    return "\n".join(out) + "\n"


def record_source(record, pkg):
    name = record.cpp_name
    is_struct = record.kind == "struct"
    statics = f"Z_Construct_{'UScriptStruct' if is_struct else 'UClass'}_{name}_Statics"
    # Taken here, where the friend may name private functions; compilers check the access of a
    # template argument where the template is used.
    out = [f"struct {statics}", "{"]
    out += [f"\tstatic constexpr auto Z_Function_{function.name} = &{name}::{function.name}"
            f"{'_Implementation' if function.is_event and function.is_native else ''};" for function in record.functions]
    out += [f"\tstatic void Build({'UScriptStruct' if is_struct else 'UClass'}* Type)", "\t{"]
    for prop, flags, meta in record.properties:
        out.append(f"\t\tUE::CodeGen::AddProperty<decltype({name}::{prop})>(Type, {cpp_string(prop)}, "
                   f"{cpp_flags(flags, 'EPropertyFlags')}, int32(STRUCT_OFFSET({name}, {prop})), {cpp_metadata(meta)});")
    for function in record.functions:
        out.append(f"\t\tUE::CodeGen::AddFunction<Z_Function_{function.name}{'' if function.is_native else ', false'}>(Type, {cpp_string(function.name)}, "
                   f"{cpp_flags(function.flags, 'EFunctionFlags')}, {cpp_parameters(function.parameters)}, {cpp_metadata(function.metadata)});")
    out += [f"\t\tUE::CodeGen::SetMetaData(Type, {cpp_metadata(record.metadata)});", "\t}", "};", ""]
    for function in record.functions:
        if function.is_event:
            return_type, parameters, const = function.signature
            arguments = "".join(f", {parm.name}" for parm in function.parameters)
            out += [f"{return_type} {name}::{function.name}({parameters}){' const' if const else ''}", "{",
                    f"\treturn UE::CodeGen::CallEvent<{statics}::Z_Function_{function.name}>(this, {cpp_string(function.name)}{arguments});",
                    "}", ""]
    script = cpp_string(record.script_name)
    # The super type first, and the type is made only if that did not make it: registering a
    # type makes objects, which may need this one.
    if is_struct:
        getter = f"TBaseStructure<{name}>::Get()" if record.noexport else f"{name}::StaticStruct()"
        super_type = f"UE::CodeGen::StructOf<{record.super_name}>()" if record.super_name else "nullptr"
        out += [f"UScriptStruct* {getter}", "{", "\tstatic UScriptStruct* Type = nullptr;", "\tif (Type) return Type;",
                f"\tUScriptStruct* SuperType = {super_type};", "\tif (Type) return Type;",
                f"\tType = UE::CodeGen::CreateStruct<{name}>({pkg}, {script}, {cpp_string(name)}, SuperType);"]
    else:
        getter = f"{name}::StaticClass()"
        flags = [CLASS_FLAGS[key] for key in record.specifiers if CLASS_FLAGS.get(key)]
        if "config" in record.specifiers:
            flags.append("CLASS_Config")
        if "interface" in record.specifiers:
            flags += ["CLASS_Interface", "CLASS_Abstract"]
        super_type = f"{record.super_name}::StaticClass()" if record.super_name else "nullptr"
        out += [f"UClass* {getter}", "{", "\tstatic UClass* Type = nullptr;", "\tif (Type) return Type;",
                f"\tUClass* SuperType = {super_type};", "\tif (Type) return Type;",
                f"\tType = UE::CodeGen::CreateClass<{name}>({pkg}, {script}, {cpp_string(name)}, SuperType, "
                f"{cpp_flags(sorted(flags), 'EClassFlags')} | CLASS_Native);"]
        if "config" in record.specifiers:
            out.append(f"\tType->ClassConfigName = FName({cpp_string(record.specifiers['config'])});")
        out += [f"\tType->Interfaces.Add(U{interface[1:]}::StaticClass());" for interface in record.interfaces]
    out += [f"\t{statics}::Build(Type);", "\tUE::CodeGen::RegisterField(Type);", "\treturn Type;", "}",
            f"static UE::CodeGen::FRegistrant Z_Registrant_{name}([] {{ {getter}; }});", ""]
    return out


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == content:
                return
    except FileNotFoundError:
        pass
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as handle:
        handle.write(content)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--api", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--script-module", action="append", default=[],
                        help="HeaderStem=EngineModule: that header's types live under /Script/EngineModule")
    parser.add_argument("headers", nargs="+")
    arguments = parser.parse_args()
    os.makedirs(arguments.output, exist_ok=True)
    script_modules = dict(entry.split("=", 1) for entry in arguments.script_module)
    output = os.path.abspath(arguments.output)
    try:
        parsed = [(source, *parse_header(source)) for source in (Source(os.path.abspath(path)) for path in arguments.headers)]
    except MarkupError as error:
        print(error, file=sys.stderr)
        return 1
    definer = {}
    for source, enums, records, delegates in parsed:
        for name in [enum.name for enum in enums] + [record.cpp_name for record in records] + [delegate.name for delegate in delegates]:
            definer.setdefault(name, source)
    for source, enums, records, delegates in parsed:
        generated = os.path.join(output, os.path.splitext(os.path.basename(source.path))[0])
        # Every header gets its generated header and source, so the build knows them all
        # without reading the markup when it is configured.
        if not enums and not records and not delegates:
            write_if_changed(generated + ".generated.h", unmarked_header(source))
            write_if_changed(generated + ".gen.cpp", unmarked_source(source))
            continue
        words = set(re.findall(r"\w+", source.code))
        uses = []
        for name in sorted(words & definer.keys()):
            if definer[name] is not source and definer[name] not in uses:
                uses.append(definer[name])
        uses.sort(key=lambda header: header.path)
        script_module = script_modules.get(os.path.splitext(os.path.basename(source.path))[0], arguments.module)
        write_if_changed(generated + ".generated.h",
                         generated_header(arguments.module, arguments.api, source, enums, records, delegates))
        write_if_changed(generated + ".gen.cpp",
                         generated_source(script_module, f"/Script/{script_module}", source, enums, records, delegates, uses, output))
    return 0


if __name__ == "__main__":
    sys.exit(main())

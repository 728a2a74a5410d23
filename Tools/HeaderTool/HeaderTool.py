#!/usr/bin/env python3
"""Reads the reflection markup (UCLASS, USTRUCT, UENUM, UPROPERTY, UMETA) of one engine module's
headers and writes, into the output folder, X.generated.h for each header with markup and
<Module>.gen.cpp, which builds the module's classes, structs and enums at run time.

The generated code takes each property's kind from its C++ type (decltype), so this tool reads
names, specifiers, metadata and doc comments only. Files are rewritten only when they change.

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
        self.code, self.comments = self._blank_comments(self.text)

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


# ---------------------------------------------------------------------------------------------
# The markup of a header


class Enum:
    def __init__(self, name, underlying, metadata, entries, line):
        self.name, self.underlying, self.metadata, self.entries, self.line = name, underlying, metadata, entries, line


class Struct:
    def __init__(self, kind, cpp_name, super_name, specifiers, metadata, properties, body_line):
        self.kind, self.cpp_name, self.super_name = kind, cpp_name, super_name
        self.specifiers, self.metadata, self.properties, self.body_line = specifiers, metadata, properties, body_line

    @property
    def noexport(self):
        return "noexport" in self.specifiers

    @property
    def script_name(self):
        return self.cpp_name[1:] if self.cpp_name[:1] in "FUAI" and self.cpp_name[1:2].isupper() else self.cpp_name


MARKUP = re.compile(r"\b(UENUM|USTRUCT|UCLASS)\s*\(")
ENUM_HEAD = re.compile(r"\s*enum\s+class\s+(\w+)\s*(?::\s*([\w:]+))?\s*\{")
RECORD_HEAD = re.compile(r"\s*(struct|class)\s+(?:alignas\([^)]*\)\s+)?(?:(\w+_API)\s+)?(\w+)\s*(?:final\s*)?(?::\s*(?:public\s+)?([\w:]+)\s*)?\{")
MEMBER_MARKUP = re.compile(r"\b(UPROPERTY|UFUNCTION|GENERATED_BODY|GENERATED_USTRUCT_BODY)\s*\(")


def parse_header(source):
    enums, records = [], []
    code = source.code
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
    return enums, records


def parse_enum(source, start, after, specifier_text, tooltip):
    code = source.code
    head = ENUM_HEAD.match(code, after)
    if not head:
        raise source.error(start, "UENUM must be followed by 'enum class Name [: type] {'")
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
        entry = re.match(r"(\w+)\s*(?:=\s*([^U]+?))?\s*(?:UMETA\s*\((.*)\))?\s*$", piece, re.S)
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
    return Enum(head.group(1), head.group(2), metadata, entries, source.line_of(start))


def parse_record(source, macro, start, after, specifier_text, tooltip):
    code = source.code
    head = RECORD_HEAD.match(code, after)
    if not head:
        raise source.error(start, f"{macro} must be followed by a struct or class definition")
    kind = "struct" if macro == "USTRUCT" else "class"
    cpp_name, super_name = head.group(3), head.group(4)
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
    properties, body_line = [], None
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
            member = MEMBER_MARKUP.match(code, i)
            if member and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
                name = member.group(1)
                close = matching(code, member.end() - 1, "(", ")")
                if name in ("GENERATED_BODY", "GENERATED_USTRUCT_BODY"):
                    body_line = source.line_of(i)
                elif name == "UFUNCTION":
                    raise source.error(i, "UFUNCTION is not supported by the header tool yet")
                else:
                    properties.append(parse_property(source, i, code[member.end():close - 1], close))
                i = close
                continue
        i += 1
    if body_line is None and "noexport" not in specifiers:
        raise source.error(start, f"{cpp_name} has no GENERATED_BODY()")
    return Struct(kind, cpp_name, super_name, specifiers, metadata, properties, body_line)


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


def generated_header(module, api, source, enums, records):
    fid = file_id(module, source.path)
    out = [f"// Generated by the header tool from {os.path.basename(source.path)}; do not edit.",
           "#pragma once", "", '#include "UObject/ObjectMacros.h"', "",
           "#undef CURRENT_FILE_ID", f"#define CURRENT_FILE_ID {fid}", ""]
    for record in records:
        if record.noexport:
            out += [f"template <> struct TBaseStructure<{record.cpp_name}>", "{",
                    f"\t{api} static class UScriptStruct* Get();", "};", ""]
            continue
        statics = f"Z_Construct_{'UScriptStruct' if record.kind == 'struct' else 'UClass'}_{record.cpp_name}_Statics"
        lines = [f"#define {fid}_{record.body_line}_GENERATED_BODY"]
        if record.kind == "struct":
            lines += [f"\tfriend struct {statics};", f"\t{api} static class UScriptStruct* StaticStruct();"]
        else:
            super_name = record.super_name or record.cpp_name
            lines += ["public:", f"\tusing ThisClass = {record.cpp_name};", f"\tusing Super = {super_name};",
                      f"\t{api} static class UClass* StaticClass();", f"\tfriend struct {statics};", "private:"]
        out += [" \\\n".join(lines), ""]
    for enum in enums:
        underlying = f" : {enum.underlying}" if enum.underlying else ""
        out += [f"enum class {enum.name}{underlying};", f"template <> {api} class UEnum* StaticEnum<{enum.name}>();", ""]
    return "\n".join(out)


def generated_source(module, package, sources, parsed):
    out = [f"// Generated by the header tool for the module {module}; do not edit.",
           '#include "UObject/GeneratedCppIncludes.h"']
    for source in sources:
        out.append(f'#include "{source.path}"')
    out += ["", '#pragma GCC diagnostic ignored "-Winvalid-offsetof"', "",
            f"static const TCHAR* const Z_Package_{module} = {cpp_string(package)};", ""]
    pkg = f"Z_Package_{module}"
    for enums, records in parsed:
        for enum in enums:
            out += [f"template <> UEnum* StaticEnum<{enum.name}>()", "{", "\tstatic UEnum* Enum = [] {",
                    f"\t\tUEnum* Result = new UEnum({pkg}, {cpp_string(enum.name)}, UEnum::ECppForm::EnumClass);"]
            for index, (name, meta) in enumerate(enum.entries):
                out.append(f"\t\tResult->AddEnumerator({cpp_string(enum.name + '::' + name)}, int64({enum.name}::{name}));")
                for key, value in meta:
                    out.append(f"\t\tResult->SetEnumeratorMetaData({index}, {cpp_string(key)}, {cpp_string(value)});")
            out += [f"\t\tResult->AddEnumerator({cpp_string(enum.name + '::' + enum.name + '_MAX')}, Result->GetMaxEnumValue() + 1);",
                    f"\t\tUE::CodeGen::SetMetaData(Result, {cpp_metadata(enum.metadata)});",
                    "\t\tUE::CodeGen::RegisterField(Result);", "\t\treturn Result;", "\t}();", "\treturn Enum;", "}",
                    f"static UE::CodeGen::FRegistrant Z_Registrant_{enum.name}([] {{ StaticEnum<{enum.name}>(); }});", ""]
        for record in records:
            out += record_source(record, pkg)
    return "\n".join(out) + "\n"


def record_source(record, pkg):
    name = record.cpp_name
    is_struct = record.kind == "struct"
    statics = f"Z_Construct_{'UScriptStruct' if is_struct else 'UClass'}_{name}_Statics"
    out = [f"struct {statics}", "{", f"\tstatic void Build({'UScriptStruct' if is_struct else 'UClass'}* Type)", "\t{"]
    for prop, flags, meta in record.properties:
        out.append(f"\t\tUE::CodeGen::AddProperty<decltype({name}::{prop})>(Type, {cpp_string(prop)}, "
                   f"{cpp_flags(flags, 'EPropertyFlags')}, int32(STRUCT_OFFSET({name}, {prop})), {cpp_metadata(meta)});")
    out += [f"\t\tUE::CodeGen::SetMetaData(Type, {cpp_metadata(record.metadata)});", "\t}", "};"]
    script = cpp_string(record.script_name)
    if is_struct:
        getter = f"TBaseStructure<{name}>::Get()" if record.noexport else f"{name}::StaticStruct()"
        out += [f"UScriptStruct* {getter}", "{", "\tstatic UScriptStruct* Type = nullptr;", "\tif (!Type)", "\t{",
                f"\t\tType = UE::CodeGen::CreateStruct<{name}>({pkg}, {script}, {cpp_string(name)});"]
    else:
        getter = f"{name}::StaticClass()"
        flags = [CLASS_FLAGS[key] for key in record.specifiers if CLASS_FLAGS.get(key)]
        if "config" in record.specifiers:
            flags.append("CLASS_Config")
        super_class = f"{record.super_name}::StaticClass()" if record.super_name else "nullptr"
        out += [f"UClass* {getter}", "{", "\tstatic UClass* Type = nullptr;", "\tif (!Type)", "\t{",
                f"\t\tType = UE::CodeGen::CreateClass<{name}>({pkg}, {script}, {cpp_string(name)}, {super_class}, "
                f"{cpp_flags(sorted(flags), 'EClassFlags')} | CLASS_Native);"]
        if "config" in record.specifiers:
            out.append(f"\t\tType->ClassConfigName = FName({cpp_string(record.specifiers['config'])});")
    out += [f"\t\t{statics}::Build(Type);", "\t\tUE::CodeGen::RegisterField(Type);", "\t}", "\treturn Type;", "}",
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
    parser.add_argument("headers", nargs="+")
    arguments = parser.parse_args()
    os.makedirs(arguments.output, exist_ok=True)
    package = f"/Script/{arguments.module}"
    sources, parsed = [], []
    try:
        for path in arguments.headers:
            source = Source(os.path.abspath(path))
            enums, records = parse_header(source)
            if not enums and not records:
                continue
            sources.append(source)
            parsed.append((enums, records))
            stem = os.path.splitext(os.path.basename(path))[0]
            write_if_changed(os.path.join(arguments.output, f"{stem}.generated.h"),
                             generated_header(arguments.module, arguments.api, source, enums, records))
    except MarkupError as error:
        print(error, file=sys.stderr)
        return 1
    write_if_changed(os.path.join(arguments.output, f"{arguments.module}.gen.cpp"),
                     generated_source(arguments.module, package, sources, parsed))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Generates the C interface from the type descriptions in src/capi/exports/*.api.

Each description file describes one type (or one static class) that crosses the
interface: its exports in declaration order, each one row, and the members that
access by name reaches. From the rows come

  - the export thunks, one unit per description, each body run in the frame of
    capi/export_frame.h (Guard, or Quietly without the error slot);
  - the internal prototypes with the register-wide types the thunks are compiled
    against, and a check unit that includes the public headers and asserts that
    each internal prototype is the widening of the public one;
  - the public headers, from include/nelto/*.h.in with each type's section;
  - the export list, the linker version script and the export-sweep list;
  - the member tables.

Row syntax (one row starts at column 0; a body that ends its first line with
"{" runs to the next line that is exactly "}"):

  type NAME value|class C++TYPE [as QUALIFIED.NAME] [also C++TYPE ...]
  static NAME                       a static class: exports only
  header FILE                       the public header the section belongs to
  include PATH                      an include of the thunk unit
  cpp {{ ... }}                     using-declarations of the thunk unit, the enumerations
                                    that serve as member types, a one-line helper at most;
                                    longer helpers live in src/capi/values/, where a
                                    formatter and an IDE read them
  doc {{ ... }}                     header text standing before the next row
  export RESULT NAME(PARAMS) [@MEMBER] { BODY }   an export with the error slot
  quiet RESULT NAME(PARAMS) [@MEMBER] { BODY }    an export without it
  member method NAME(TYPE name, ...) : TYPE { BODY }   a member without export
  member get NAME : TYPE { BODY }   member set NAME : TYPE { BODY }
  webcolors                         the named-colour exports of the colour table

Bodies and cpp blocks reach the units under #line directives, so the compiler
and the debugger point at the description's own lines.

MEMBER is "get NAME : TYPE", "set NAME", "method NAME(TYPE, ...) : TYPE", each
optionally followed by "self" (the body works on the copy behind the handle:
inside it, "self" is that value, so a mutation made through member access
sticks while the export itself works on its own copy).
"""
import os
import re
import sys
from dataclasses import dataclass, field
from typing import NamedTuple, Optional, Union

# ---- types ------------------------------------------------------------------

# Public C type -> register-wide type, for results and for parameters. The
# truth byte, bytes and 16-bit results cross in wide registers; C's own bool
# (of the OCR and member-access exports) is defined as it is declared.
WIDE_RESULT = {"NeltoBool": "uint32_t", "uint8_t": "uint32_t", "int16_t": "int64_t", "uint16_t": "uint32_t"}
WIDE_PARAM = {"NeltoBool": "uint32_t", "uint8_t": "uint32_t"}

# Member type words -> the C++ declared type of the member table.
TYPE_WORDS = {
    "void": "void", "int32": "int32_t", "int64": "int64_t", "uint32": "uint32_t", "uint64": "uint64_t",
    "int16": "int16_t", "uint16": "uint16_t", "byte": "uint8_t", "float": "float", "double": "double",
    "bool": "::nelto::capi::Boolean", "string": "::nelto::capi::String", "object": "::nelto::Object",
    "bytes": "::nelto::capi::ByteArray",
}


def fail(where, message):
    sys.stderr.write(f"{where}: error: {message}\n")
    sys.exit(1)


def split_params(text):
    """Splits a parameter list at top-level commas."""
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch in "(<[":
            depth += 1
        elif ch in ")>]":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


class Where(NamedTuple):
    """A line of a description, as diagnostics name it."""
    path: str
    line: int

    def __str__(self):
        return f"{self.path}:{self.line}"


class Param(NamedTuple):
    ctype: str  # the public C type, "const NeltoChar*"
    name: str
    unused: bool  # declared [[maybe_unused]]


def parse_param(text, where):
    """'const NeltoChar* name' -> Param('const NeltoChar*', 'name', False)."""
    unused = False
    if text.startswith("[[maybe_unused]]"):
        unused = True
        text = text[len("[[maybe_unused]]"):].strip()
    m = re.match(r"^(.*?)([A-Za-z_][A-Za-z0-9_]*)$", text)
    if not m or not m.group(1).strip():
        fail(where, f"parameter '{text}' needs a type and a name")
    ctype = re.sub(r"\s*\*", "*", m.group(1).strip())
    return Param(ctype, m.group(2), unused)


class Source(NamedTuple):
    """C++ as a description writes it (a body, a helper block), with its place:
    the generated units set it under a #line directive, so that the compiler
    and the debugger name the description's own line and column."""
    text: str
    where: Where
    column: int = 0  # of the text's first character on its line


class MemberSpec(NamedTuple):
    """The "@..." of an export row: the member the export also stands for."""
    kind: str  # get, set, method
    name: str
    type: Optional[str]  # the result's type word; None for a setter
    param_types: list
    self_body: bool  # the body works on "self", the value behind the handle
    static: bool


@dataclass
class Export:
    kind: str  # export (with the error slot) or quiet
    result: str
    name: str
    params: list  # of Param
    member: Optional[MemberSpec]
    body: Union[Source, str]  # the row's Source "{ ... }"; the generator's own text for the named colours
    doc: str
    where: Where

    def public_params(self):
        ps = [f"{p.ctype} {p.name}" for p in self.params]
        if self.kind == "export":
            ps.append("char** error")
        return ", ".join(ps) if ps else "void"

    def wide_result(self):
        return WIDE_RESULT.get(self.result, self.result)

    def wide_param_types(self):
        ts = [WIDE_PARAM.get(p.ctype, p.ctype) for p in self.params]
        if self.kind == "export":
            ts.append("char**")
        return ts

    def wide_params(self):
        out = []
        for p in self.params:
            out.append(("[[maybe_unused]] " if p.unused else "") + f"{WIDE_PARAM.get(p.ctype, p.ctype)} {p.name}")
        return ", ".join(out)


@dataclass
class Member:
    kind: str  # get, set, method
    name: str
    rtype: Optional[str]  # type word of the result (of the value, for a setter)
    ptypes: list  # type words of the parameters
    pnames: list  # their names, for a member row's own body
    body: Optional[Source]
    export: Optional[Export]  # the export the member calls, or None for a member row
    self_body: bool
    where: Where
    static: bool = False


@dataclass
class Description:
    path: str
    stem: str
    type_name: Optional[str] = None
    kind: Optional[str] = None  # value, class, static
    cpp_type: Optional[str] = None
    qualified: Optional[str] = None
    also: list = field(default_factory=list)
    header: Optional[str] = None
    includes: list = field(default_factory=list)
    cpp: list = field(default_factory=list)  # of Source
    items: list = field(default_factory=list)  # ("doc", text), ("export", Export), ("webcolors", doc)
    members: list = field(default_factory=list)
    webcolors: Optional[Where] = None  # the row that asks for the named-colour exports
    local_types: set = field(default_factory=set)


def read_until(lines, i, terminator, where):
    """The lines after line i up to the one that is exactly terminator; (lines, index after it)."""
    out = []
    i += 1
    while i < len(lines) and lines[i].rstrip() != terminator:
        out.append(lines[i])
        i += 1
    if i >= len(lines):
        fail(where, f"no line '{terminator}' ends the block")
    return out, i + 1


def read_block(lines, i, where):
    """Reads a {{ ... }} block starting after line i; returns (text, next index)."""
    out, i = read_until(lines, i, "}}", where)
    return "".join(out), i


def read_body(line, start, lines, i, where):
    """The body of a row that starts at column start of line i: on its line, or
    up to the next line that is exactly '}'."""
    rest = line[start:].rstrip()
    column = start + len(rest) - len(rest.lstrip())
    rest = rest.lstrip()
    if not rest.startswith("{"):
        fail(where, "the body must start with '{'")
    if rest.endswith("{"):
        out, i = read_until(lines, i, "}", where)
        return Source(rest + "\n" + "".join(out) + "}", where, column), i
    return Source(rest, where, column), i + 1


def matching_paren(text, start):
    depth = 0
    for k in range(start, len(text)):
        if text[k] == "(":
            depth += 1
        elif text[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return -1


def parse_member_text(member_text, where):
    member_text = member_text.strip()
    static = False
    if member_text.startswith("static "):
        static = True
        member_text = member_text[len("static "):].strip()
    self_body = False
    if member_text.endswith(" self"):
        self_body = True
        member_text = member_text[: -len(" self")].strip()
    m = re.match(r"^get\s+(\w+)\s*:\s*(\S+)$", member_text)
    if m:
        return MemberSpec("get", m.group(1), m.group(2), [], self_body, static)
    m = re.match(r"^set\s+(\w+)$", member_text)
    if m:
        return MemberSpec("set", m.group(1), None, [], self_body, static)
    m = re.match(r"^method\s+(\w+)\s*\(([^)]*)\)\s*:\s*(\S+)$", member_text)
    if m:
        ptypes = [p.strip() for p in m.group(2).split(",") if p.strip()]
        return MemberSpec("method", m.group(1), m.group(3), ptypes, self_body, static)
    fail(where, f"cannot read member '{member_text}'")


def parse(path):
    d = Description(path, os.path.splitext(os.path.basename(path))[0])
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    i = 0
    pending_doc = []
    while i < len(lines):
        line = lines[i]
        where = Where(path, i + 1)
        s = line.rstrip("\n")
        if not s.strip() or s.startswith("#"):
            i += 1
            continue
        if s.startswith("type "):
            m = re.match(r"^type\s+(\w+)\s+(value|class)\s+(\S+)(?:\s+as\s+(\S+))?(?:\s+also\s+(.+))?$", s)
            if not m:
                fail(where, "type NAME value|class C++TYPE [as QUALIFIED] [also ...]")
            d.type_name, d.kind, d.cpp_type, d.qualified = m.group(1), m.group(2), m.group(3), m.group(4)
            d.also = m.group(5).split() if m.group(5) else []
            i += 1
        elif s.startswith("static "):
            d.type_name, d.kind = s.split()[1], "static"
            i += 1
        elif s.startswith("header "):
            d.header = s.split()[1]
            i += 1
        elif s.startswith("include "):
            d.includes.append(s.split(None, 1)[1].strip())
            i += 1
        elif s.rstrip() == "cpp {{":
            text, i = read_block(lines, i, where)
            d.cpp.append(Source(text.rstrip("\n"), Where(path, where.line + 1)))
            # Enumerations declared here may serve as member types.
            d.local_types.update(re.findall(r"enum class (\w+)", text))
        elif s.rstrip() == "doc {{":
            text, i = read_block(lines, i, where)
            pending_doc.append(text)
        elif s.strip() == "webcolors":
            d.webcolors = where
            d.items.append(("webcolors", "".join(pending_doc)))
            pending_doc = []
            i += 1
        elif s.startswith("export ") or s.startswith("quiet "):
            kind, rest = s.split(None, 1)
            open_at = rest.find("(")
            close_at = matching_paren(rest, open_at)
            if open_at < 0 or close_at < 0:
                fail(where, "export RESULT NAME(PARAMS) { BODY }")
            head = rest[:open_at].strip()
            m = re.match(r"^(.*?)\s*\b([A-Za-z_][A-Za-z0-9_]*)$", head)
            if not m:
                fail(where, "export RESULT NAME(...)")
            result, name = re.sub(r"\s*\*", "*", m.group(1).strip()), m.group(2)
            params = [parse_param(p, where) for p in split_params(rest[open_at + 1:close_at])]
            tail = rest[close_at + 1:]
            member = None
            brace = tail.find("{")
            if brace < 0:
                fail(where, "missing body")
            member_text = tail[:brace].strip()
            if member_text:
                if not member_text.startswith("@"):
                    fail(where, f"unexpected '{member_text}'")
                member = parse_member_text(member_text[1:], where)
            body, i = read_body(s, len(s) - len(rest) + close_at + 1 + brace, lines, i, where)
            e = Export(kind, result, name, params, member, body, "".join(pending_doc), where)
            pending_doc = []
            d.items.append(("export", e))
            if member:
                d.members.append(Member(member.kind, member.name, member.type, member.param_types, [], body, e,
                                        member.self_body, where, member.static))
        elif s.startswith("member "):
            rest = s[len("member "):]
            m = re.match(r"^(get|set)\s+(\w+)\s*:\s*(\S+)\s*(\{.*)$", rest)
            if m:
                body, i = read_body(s, len("member ") + m.start(4), lines, i, where)
                d.members.append(Member(m.group(1), m.group(2), m.group(3), [], [], body, None, False, where))
                continue
            m = re.match(r"^method\s+(\w+)\s*\(([^)]*)\)\s*:\s*(\S+)\s*(\{.*)$", rest)
            if not m:
                fail(where, "member method NAME(TYPE name, ...) : TYPE { BODY } or member get|set NAME : TYPE { BODY }")
            ptypes, pnames = [], []
            for p in [p.strip() for p in m.group(2).split(",") if p.strip()]:
                t, n = p.split()
                ptypes.append(t)
                pnames.append(n)
            body, i = read_body(s, len("member ") + m.start(4), lines, i, where)
            d.members.append(Member("method", m.group(1), m.group(3), ptypes, pnames, body, None, False, where))
        else:
            fail(where, f"cannot read '{s.strip()}'")
    if pending_doc:
        d.items.append(("doc", "".join(pending_doc)))
    if d.type_name is None:
        fail(path, "no type or static line")
    return d


# ---- named colours ----------------------------------------------------------

def web_colors(table):
    names = []
    with open(table, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^NELTO_WEB_COLOR\((\d+),\s*([A-Za-z]+),", line)
            if m:
                names.append((int(m.group(1)), m.group(2)))
    return names


# ---- emitting ---------------------------------------------------------------

def all_exports(d, colors):
    for kind, item in d.items:
        if kind == "export":
            yield item
        elif kind == "webcolors":
            for index, name in colors:
                yield Export("export", "NeltoHandle", f"Color_get_{name}", [], None,
                             f"{{ return Out(::nelto::Color::FromKnownColor({index})); }}", "", d.webcolors)


def cxx_type(word, d, where):
    if word in TYPE_WORDS:
        return TYPE_WORDS[word]
    if word == "Self":
        return d.cpp_type
    if "::" in word:
        return word
    if word in d.local_types:
        return word
    fail(where, f"unknown member type '{word}'")


def member_arg(ctype, declared, index):
    """A member-access argument (of the member's declared type) as the export takes it."""
    a = f"args.at({index})"
    if ctype == "NeltoHandle":
        return f"::nelto::capi::TempHandle({a}).handle", True
    if ctype == "const NeltoChar*":
        return f"::nelto::capi::HostText({a}).c_str()", True
    if ctype in ("bool", "NeltoBool"):
        return f"::nelto::capi::Unbox<::nelto::capi::Boolean>({a}).value", False
    return f"static_cast<{WIDE_PARAM.get(ctype, ctype)}>(::nelto::capi::ArgOf<{declared}>({a}))", False


def member_result(ctype, word, expr):
    """What an export returned, as a member-access value."""
    if ctype == "void":
        return f"{expr}; return ::nelto::capi::Value();"
    if ctype == "NeltoHandle":
        return f"return ::nelto::capi::TakeHandle({expr});"
    if ctype == "char*":
        return f"return ::nelto::capi::TakeText({expr});"
    if ctype == "IntPtrArray":
        taker = "TakeBytes" if word == "bytes" else "TakeObjects"
        return f"return ::nelto::capi::{taker}({expr});"
    if ctype in ("bool", "NeltoBool"):
        return f"return ::nelto::capi::Box(::nelto::capi::Boolean{{static_cast<uint8_t>({expr})}});"
    # A number boxes as the member's declared type (a colour's R is a byte
    # though its export answers an int32).
    return f"return ::nelto::capi::Box(static_cast<{TYPE_WORDS.get(word, word)}>({expr}));"


def emit_member_call(d, m):
    """The lambda of a member row: lines of C++ and the Source of its body."""
    e = m.export
    lines = ["[]([[maybe_unused]] const ::nelto::capi::Value& selfValue, [[maybe_unused]] const ::nelto::capi::Arguments& args) "
             "-> ::nelto::capi::Value {"]
    if e is None:
        if d.kind == "value":
            lines.append(f"  [[maybe_unused]] auto& self = ::nelto::capi::Self<{d.cpp_type}>(*selfValue);")
        else:
            lines.append(f"  [[maybe_unused]] auto& self = static_cast<{d.cpp_type}&>(*selfValue);")
        if m.kind == "set":
            lines.append(f"  [[maybe_unused]] const auto& value = ::nelto::capi::Unbox<{cxx_type(m.rtype, d, m.where)}>(args.at(0));")
        for k, (t, n) in enumerate(zip(m.ptypes, m.pnames)):
            ct = cxx_type(t, d, m.where)
            if t in ("object",):
                lines.append(f"  [[maybe_unused]] const ::nelto::capi::Value& {n} = args.at({k});")
            elif ct.startswith("::nelto::capi::String"):
                lines.append(f"  [[maybe_unused]] const std::u16string& {n} = ::nelto::capi::TextOfValue(args.at({k}));")
            elif ct == "::nelto::capi::Boolean":
                lines.append(f"  [[maybe_unused]] const bool {n} = ::nelto::capi::Unbox<::nelto::capi::Boolean>(args.at({k})).value != 0;")
            else:
                lines.append(f"  [[maybe_unused]] const auto& {n} = ::nelto::capi::ArgOf<{ct}>(args.at({k}));")
        lines.append(m.body)
        lines.append("}")
        return lines
    # A member backed by an export.
    params = e.params
    first = 0
    call_args = []
    keep = []
    if not m.static and d.kind != "static" and params and params[0].ctype == "NeltoHandle":
        first = 1
    declared = [m.rtype] if m.kind == "set" else m.ptypes
    lead = []
    if m.static and params and params[0].ctype == "NeltoHandle" and len(params) == len(declared) + 1:
        # A static whose export takes a leading handle it ignores (or only checks): 0 serves.
        first = 1
        lead = ["0"]
    if len(declared) != len(params) - first:
        fail(m.where, f"{e.name} takes {len(params) - first} arguments, the member {len(declared)}")
    for k, p in enumerate(params[first:]):
        expr, held = member_arg(p.ctype, cxx_type(declared[k], d, m.where), k)
        if held:
            keep.append(f"  auto arg{k} = {expr.rsplit('.', 1)[0]};")
            suffix = "." + expr.rsplit(".", 1)[1]
            call_args.append(f"arg{k}{suffix}")
        else:
            call_args.append(expr)
    if m.self_body and not m.static:
        # The body runs on the value behind the handle itself.
        lines.extend(keep)
        for k, p in enumerate(params[first:]):
            lines.append(f"  [[maybe_unused]] {WIDE_PARAM.get(p.ctype, p.ctype)} {p.name} = {call_args[k]};")
        if d.kind == "value":
            lines.append(f"  auto& self = ::nelto::capi::Self<{d.cpp_type}>(*selfValue);")
        else:
            lines.append(f"  auto& self = static_cast<{d.cpp_type}&>(*selfValue);")
        lines.append(f"  auto run = [&]() -> {e.wide_result()}")
        lines.append(e.body)
        lines.append("  ;")
        lines.append("  " + member_result(e.result, m.rtype or "void", "run()"))
        lines.append("}")
        return lines
    lines.extend(keep)
    if lead:
        call_args = lead + call_args
    elif first:
        lines.append("  ::nelto::capi::TempHandle selfHandle(selfValue);")
        call_args.insert(0, "selfHandle.handle")
    slot = []
    if e.kind == "export":
        lines.append("  ::nelto::capi::FailureSlot failure;")
        slot = ["failure.slot()"]
    call = f"{e.name}({', '.join(call_args + slot)})"
    if m.kind == "set" and d.kind == "value" and e.result == "NeltoHandle":
        # The binding answers a new value; member access writes it behind the handle.
        lines.append(f"  const NeltoHandle written = {call};")
        if e.kind == "export":
            lines.append("  failure.Check();")
        lines.append(f"  ::nelto::capi::WriteBack<{d.cpp_type}>(selfValue, written);")
        lines.append("  return ::nelto::capi::Value();")
    elif e.result == "void":
        lines.append(f"  {call};")
        if e.kind == "export":
            lines.append("  failure.Check();")
        lines.append("  return ::nelto::capi::Value();")
    else:
        lines.append(f"  const auto result = {call};")
        if e.kind == "export":
            lines.append("  failure.Check();")
        lines.append("  " + member_result(e.result, m.rtype, "result"))
    lines.append("}")
    return lines


@dataclass
class Property:
    get: Optional[Member] = None
    set: Optional[Member] = None


def member_rows(d, colors):
    """The member table as builder calls, with the members every object
    inherits: one list of lines (and Sources) per row."""
    rows = []
    props = {}
    order = []
    own_methods = set()
    members = list(d.members)
    if d.webcolors:
        # The named colours are static properties of the colour.
        for index, name in colors:
            e = Export("export", "NeltoHandle", f"Color_get_{name}", [], None, None, "", d.webcolors)
            members.append(Member("get", name, "Self", [], [], None, e, False, d.webcolors, True))
    for m in members:
        if m.kind in ("get", "set"):
            if m.name not in props:
                props[m.name] = Property()
                order.append(("property", m.name))
            setattr(props[m.name], m.kind, m)
        else:
            order.append(("method", m))
            own_methods.add(m.name)
    for p in props.values():
        if p.set is not None and p.get is not None:
            # A setter's value has the getter's type.
            p.set.rtype = p.get.rtype
    for kind, item in order:
        if kind == "method":
            m = item
            ptypes = ", ".join(f"::nelto::capi::TypeOf<{cxx_type(t, d, m.where)}>()" for t in m.ptypes)
            row = [f'.Method("{m.name}", ::nelto::capi::TypeOf<{cxx_type(m.rtype, d, m.where)}>(), {{{ptypes}}},']
            row += emit_member_call(d, m)
            row[-1] += ")"
        else:
            p = props[item]
            if p.get is None:
                fail(d.path, f"property {item} has a setter and no getter")
            t = f"::nelto::capi::TypeOf<{cxx_type(p.get.rtype, d, p.get.where)}>()"
            row = [f'.Property("{item}", {t},'] + emit_member_call(d, p.get)
            row[-1] += ","
            row += emit_member_call(d, p.set) if p.set else ["{}"]
            row[-1] += ")"
        rows.append(row)
    # The members of the root object that the type does not declare itself.
    inherited = []
    if "ToString" not in own_methods:
        name = d.qualified or d.type_name
        inherited.append([f'.Method("ToString", ::nelto::capi::TypeOf<::nelto::capi::String>(), {{}},',
                          f'[](const ::nelto::capi::Value&, const ::nelto::capi::Arguments&) -> ::nelto::capi::Value {{ '
                          f'return ::nelto::capi::TextValue(u"{name}"); }})'])
    if "Equals" not in own_methods:
        fn = "ValueEquals" if d.kind == "value" else "ReferenceEquals"
        extra = f"<{d.cpp_type}>" if d.kind == "value" else ""
        inherited.append([f'.Method("Equals", ::nelto::capi::TypeOf<::nelto::capi::Boolean>(), {{::nelto::capi::TypeOf<::nelto::Object>()}},',
                          f"&::nelto::capi::{fn}{extra})"])
    if "GetHashCode" not in own_methods:
        fn = "ValueHash" if d.kind == "value" else "ReferenceHash"
        extra = f"<{d.cpp_type}>" if d.kind == "value" else ""
        inherited.append([f'.Method("GetHashCode", ::nelto::capi::TypeOf<int32_t>(), {{}},',
                          f"&::nelto::capi::{fn}{extra})"])
    return rows + inherited


def render_unit(items, path):
    """The text of a generated unit from its lines and the Sources among them.
    A Source stands under a #line directive that names its description; the
    line after it names the unit again, so its own lines keep their numbers."""
    def quoted(name):
        return '"' + os.path.abspath(name).replace("\\", "\\\\").replace('"', '\\"') + '"'
    out = []
    for item in items:
        if isinstance(item, Source):
            out.append(f"#line {item.where.line} {quoted(item.where.path)}")
            out.extend((" " * item.column + item.text).split("\n"))
            out.append(f"#line {len(out) + 2} {quoted(path)}")
        else:
            out.append(item)
    return "\n".join(out) + "\n"


def emit_thunk(d, e):
    """An export's definition: its body runs in the frame of its kind (Guard,
    with the error slot, or Quietly) and answers the register-wide result."""
    result = e.wide_result()
    if e.kind == "export":
        params = e.wide_params() + (", " if e.params else "") + "char** nlErrorSlot"
        frame = f'::nelto::capi::Guard(nlErrorSlot, "{e.name}", [&]() -> {result}'
    else:
        params = e.wide_params()
        frame = f"::nelto::capi::Quietly([&]() -> {result}"
    lines = [f"NELTO_EXPORT {result} {e.name}({params}) {{", f"  return {frame}"]
    if e.member and e.member.self_body and not e.member.static:
        # The body works on "self": here a copy (or the object) of the handle.
        if not e.params or e.params[0].ctype != "NeltoHandle":
            fail(e.where, "a self body needs the handle as its first parameter")
        h = e.params[0].name
        if d.kind == "value":
            bind = f"auto self = In<{d.cpp_type}>({h});"
        else:
            bind = f"auto& self = *Need<{d.cpp_type}>({h});"
        lines += ["  {", f"    {bind}", f"    return [&]() -> {result}", e.body, "    ();", "  }"]
    else:
        lines.append(e.body)
    lines += ["  );", "}"]
    return lines


def emit_thunk_unit(d, colors, source_dir, out_dir):
    lines = ["// Generated from " + os.path.relpath(d.path, source_dir) + ": edit the description, not this file.",
             '#include "capi/export_frame.h"',
             '#include "capi_exports_internal.h"']
    has_members = d.kind != "static"
    if has_members:
        lines.append('#include "capi/member_access/member_rows.h"')
    for inc in d.includes:
        lines.append(f'#include "{inc}"' if "/" in inc or inc.endswith(".h") else f"#include <{inc}>")
    lines.append("")
    lines.append("using namespace nelto::capi;")
    lines += d.cpp
    lines.append("")
    for e in all_exports(d, colors):
        lines += emit_thunk(d, e)
    if has_members:
        lines.append("")
        lines.append("namespace nelto::capi::generated {")
        lines.append(f"void RegisterMembersOf{d.type_name}() {{")
        lines.append("  auto table = ::nelto::capi::MemberTableBuilder()")
        for row in member_rows(d, colors):
            lines += [line if isinstance(line, Source) else "      " + line for line in row]
        lines.append("      .Build();")
        for t in [d.cpp_type] + d.also:
            box = f"::nelto::Boxed<{t}>" if d.kind == "value" else t
            lines.append(f"  ::nelto::capi::RegisterMemberTable(typeid({box}), table);")
        lines.append("}")
        lines.append("}  // namespace nelto::capi::generated")
    path = os.path.join(out_dir, f"capi_exports_{d.stem}.cpp")
    write(path, render_unit(lines, path))


def emit_internal(descs, colors, out_dir):
    sig = ["// Generated: the register-wide prototypes of every export.",
           "#pragma once", "", "#include <cstdint>", "", '#include "nelto/nelto_types.h"', "",
           "namespace nelto::capi::sig {"]
    decl = ["// Generated: the exports as the thunks define them, with register-wide types.",
            "#pragma once", "", '#include "capi_exports_sig.h"', "", 'extern "C" {']
    for d in descs:
        for e in all_exports(d, colors):
            sig.append(f"using {e.name} = {e.wide_result()}({', '.join(e.wide_param_types())});")
            decl.append(f'__attribute__((visibility("default"))) nelto::capi::sig::{e.name} {e.name};')
    sig.append("}  // namespace nelto::capi::sig")
    decl.append('}  // extern "C"')
    write(os.path.join(out_dir, "capi_exports_sig.h"), "\n".join(sig) + "\n")
    write(os.path.join(out_dir, "capi_exports_internal.h"), "\n".join(decl) + "\n")


def emit_check(descs, colors, headers, out_dir):
    lines = ["// Generated: each export's internal prototype must be the widening of the one",
             "// the public header declares, or the build fails here.",
             "#include <cstdint>", "#include <type_traits>", ""]
    for h in headers:
        lines.append(f'#include "nelto/{h}"')
    lines += ['#include "capi_exports_sig.h"', "", "namespace {", "",
              "template <class T> struct WideResult { using type = T; };",
              "template <> struct WideResult<uint8_t> { using type = uint32_t; };",
              "template <> struct WideResult<int16_t> { using type = int64_t; };",
              "template <> struct WideResult<uint16_t> { using type = uint32_t; };",
              "template <class T> struct WideParam { using type = T; };",
              "template <> struct WideParam<uint8_t> { using type = uint32_t; };",
              "template <class Public, class Internal> struct Widens : std::false_type {};",
              "template <class R, class... A, class S, class... B>",
              "struct Widens<R(A...), S(B...)>",
              "    : std::bool_constant<sizeof...(A) == sizeof...(B) &&",
              "                         std::is_same_v<typename WideResult<R>::type, S> &&",
              "                         (std::is_same_v<typename WideParam<A>::type, B> && ...)> {};",
              "template <class R, class S>",
              "struct Widens<R(), S()> : std::bool_constant<std::is_same_v<typename WideResult<R>::type, S>> {};",
              "", "}  // namespace", ""]
    for d in descs:
        for e in all_exports(d, colors):
            lines.append(f'static_assert(Widens<decltype(::{e.name}), nelto::capi::sig::{e.name}>::value, '
                         f'"{e.name}: the header and the thunk disagree");')
    write(os.path.join(out_dir, "capi_exports_check.cpp"), "\n".join(lines) + "\n")


def emit_registry(descs, out_dir):
    lines = ["// Generated: registers the member table of every described type.",
             '#include "capi/member_access/member_rows.h"', "",
             "namespace nelto::capi::generated {"]
    typed = [d for d in descs if d.kind != "static"]
    for d in typed:
        lines.append(f"void RegisterMembersOf{d.type_name}();")
    lines.append("}  // namespace nelto::capi::generated")
    lines.append("")
    lines.append("namespace nelto::capi {")
    lines.append("void RegisterDescribedMemberTables() {")
    for d in typed:
        lines.append(f"  generated::RegisterMembersOf{d.type_name}();")
    lines.append("}")
    lines.append("}  // namespace nelto::capi")
    write(os.path.join(out_dir, "capi_member_registry.cpp"), "\n".join(lines) + "\n")


def emit_header_section(d, colors):
    out = []
    for kind, item in d.items:
        if kind == "doc":
            out.append("")
            out.append(item.rstrip("\n"))
        elif kind == "webcolors":
            if item:
                out.append("")
                out.append(item.rstrip("\n"))
            for _, name in colors:
                out.append(f"NELTO_API NeltoHandle Color_get_{name}(char** error);")
        else:
            e = item
            if e.doc:
                out.append("")
                out.append(e.doc.rstrip("\n"))
            proto = f"NELTO_API {e.result} {e.name}({e.public_params()});"
            if len(proto) > 110:
                head = f"NELTO_API {e.result} {e.name}("
                ps = e.public_params().split(", ")
                cur, wrapped = head, []
                for k, p in enumerate(ps):
                    piece = p + (", " if k + 1 < len(ps) else ");")
                    if len(cur) + len(piece.rstrip()) > 110 and cur.strip() != head.strip():
                        wrapped.append(cur.rstrip())
                        cur = " " * len(head) + piece
                    else:
                        cur += piece
                wrapped.append(cur.rstrip())
                proto = "\n".join(wrapped)
            out.append(proto)
    return "\n".join(out)


def emit_headers(descs, colors, template_dir, out_dir):
    by_name = {d.type_name: d for d in descs}
    used = set()
    names = []
    for tmpl in sorted(os.listdir(template_dir)):
        if not tmpl.endswith(".h.in"):
            continue
        header = tmpl[:-3]
        names.append(header)
        with open(os.path.join(template_dir, tmpl), encoding="utf-8") as f:
            text = f.read()

        def section(match):
            name = match.group(1)
            d = by_name.get(name)
            if d is None:
                fail(tmpl, f"no description of {name}")
            if d.header != header:
                fail(d.path, f"its header is {d.header}, but {tmpl} places it")
            used.add(name)
            return emit_header_section(d, colors).lstrip("\n")

        text = re.sub(r"^@section (\w+)@$", section, text, flags=re.M)
        write(os.path.join(out_dir, "nelto", header), text)
    for d in descs:
        if d.type_name not in used and any(True for _ in all_exports(d, colors)):
            fail(d.path, f"no header template places {d.type_name}")
    return names


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) < 6:
        sys.exit("usage: nelto_exports.py SOURCE_DIR TEMPLATE_DIR COLOR_TABLE OUT_DIR DESCRIPTION...")
    source_dir, template_dir, color_table, out_dir = sys.argv[1:5]
    descs = [parse(p) for p in sorted(sys.argv[5:])]
    colors = web_colors(color_table)
    names = []
    seen = {}
    for d in descs:
        for e in all_exports(d, colors):
            if e.name in seen:
                fail(e.where, f"{e.name} is described twice (also {seen[e.name]})")
            seen[e.name] = e.where
            names.append(e.name)
    headers = emit_headers(descs, colors, template_dir, out_dir)
    for d in descs:
        emit_thunk_unit(d, colors, source_dir, out_dir)
    emit_internal(descs, colors, out_dir)
    emit_check(descs, colors, headers, out_dir)
    emit_registry(descs, out_dir)
    ordered = sorted(names)
    write(os.path.join(out_dir, "nelto.exports"), "\n".join(ordered) + "\n")
    write(os.path.join(out_dir, "nelto.map"),
          "V1.0 {\n  global:\n" + "".join(f"    {n};\n" for n in ordered) + "  local:\n    *;\n};\n")
    sweep = []
    for d in descs:
        for e in all_exports(d, colors):
            if e.kind == "export":
                sweep.append(f"SWEEP({e.name})")
    write(os.path.join(out_dir, "nelto_sweep.inc"), "\n".join(sweep) + "\n")


if __name__ == "__main__":
    main()

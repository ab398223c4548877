"""Turns the schema into C++. Every public function yields the lines of one file."""

from schema import Enum, Message

# Field names that C++ reserves get an underscore behind them.
KEYWORDS = {"auto", "case", "class", "default", "delete", "export", "friend", "new", "operator",
            "private", "protected", "public", "register", "return", "short", "signed", "switch",
            "template", "this", "union", "using"}
# Enumeration members that system or test headers define as macros.
MACROS = {"DELETE", "FAIL"}
# Enumerations that are used so widely that they are also visible in namespace torvane.
UNQUALIFIED = {"MsgId", "RetCode"}

SCALARS = {"int32": "std::int32_t", "int64": "std::int64_t", "float": "float", "bool": "bool"}
# What Writer and Reader call their function for each kind of field.
METHODS = {"int32": "Int32", "int64": "Int64", "float": "Float", "bool": "Bool", "enum": "Enum",
           "string": "String", "bytes": "Bytes", "message": "Message"}

OPEN = "\nnamespace torvane::proto {\n"
CLOSE = "\n}  // namespace torvane::proto"


def _name(type_name):
    return type_name.replace(".", "::")


def _simple_name(type_):
    return type_.name.rpartition(".")[2]


def _member(field):
    return field.name + "_" if field.name in KEYWORDS else field.name


def _info(type_):
    return f"k{type_.name.replace('.', '_')}Info"


def _include(name):
    return f'#include "proto/{name}.h"'


def _can_be_unset(field):
    return field.kind == "bytes" or (field.kind == "string" and field.label == "required")


def _default_member(schema, field):
    enum = schema.by_name[field.type_name]
    return f"{_name(enum.name)}::{enum.members[0][0]}"


def _declaration(schema, message, field):
    local = _name(field.type_name.removeprefix(message.name + "."))
    if field.kind == "message":
        type_ = f"Ptr<{local}>"
    elif field.kind == "enum":
        type_ = local
    elif _can_be_unset(field):
        type_ = "NullableString"
    else:
        type_ = SCALARS.get(field.kind, "std::string")
    # Only numbers and enumerations get an initialiser. One on a list or a Ptr would make every file
    # that includes the header instantiate its constructor and destructor.
    start = ""
    if field.label == "repeated":
        type_ = f"std::vector<{type_}>"
    elif field.kind == "enum" and field.label == "optional":
        start = f" = {local}::{schema.by_name[field.type_name].members[0][0]}"
    elif field.kind == "enum" or field.kind in SCALARS:
        start = "{}"
    return f"{type_} {_member(field)}{start};"


def _enum_definition(enum):
    yield f"enum class {_simple_name(enum)} : std::int32_t {{"
    yield from (f"  {name} = {value}," for name, value in enum.members)
    yield "};"


def _definition(schema, type_):
    if isinstance(type_, Enum):
        yield from _enum_definition(type_)
        return
    yield f"struct {_simple_name(type_)} {{"
    for inner in type_.nested:
        yield from ("  " + line for line in _definition(schema, inner))
    yield from ("  " + _declaration(schema, type_, field) for field in type_.fields)
    yield "  UndeclaredFields extensionObject;"
    yield "};"


def _forward_declarations(types):
    for type_ in types:
        if isinstance(type_, Message):
            yield f"struct {type_.name};"
        else:
            yield f"enum class {type_.name} : std::int32_t;"


def _unqualified(types):
    for type_ in types:
        if type_.name in UNQUALIFIED:
            yield f"\nnamespace torvane {{\nusing proto::{type_.name};\n}}  // namespace torvane"


def forward_header(schema):
    outermost = [t for t in schema.types if "." not in t.name]
    yield "#pragma once\n\n#include <cstdint>"
    yield OPEN
    yield from _forward_declarations(outermost)
    yield CLOSE
    yield from _unqualified(outermost)


def all_header(schema):
    yield "#pragma once\n"
    yield from (_include(topic.name) for topic in schema.topics)


def topic_header(schema, topic):
    enums = [t for t in topic.all_types() if isinstance(t, Enum)]
    macros = sorted(MACROS & {name for enum in enums for name, _ in enum.members})
    yield "#pragma once\n"
    yield from map(_include, ["message"] + topic.imports)
    for macro in macros:
        yield f'\n#pragma push_macro("{macro}")\n#undef {macro}'
    yield OPEN
    yield from _forward_declarations(t for t in topic.types if isinstance(t, Message))
    for type_ in topic.types:
        yield ""
        yield from _definition(schema, type_)
    yield ""
    for enum in enums:
        yield f"const EnumTable& EnumTableOf({_name(enum.name)});"
    for type_ in topic.all_types():
        yield f"template <> inline constexpr int kTypeKey<{_name(type_.name)}> = {type_.key};"
    yield CLOSE
    yield from _unqualified(topic.types)
    for macro in macros:
        yield f'\n#pragma pop_macro("{macro}")'


def _write_statement(schema, field):
    value = "m." + _member(field)

    def write(what):
        return f"out.{METHODS[field.kind]}({field.number}, {what});"

    if field.label == "repeated":
        return f"for (const auto& element : {value}) {write('element')}"
    if field.kind == "message":
        condition = value
    elif _can_be_unset(field):
        condition = f"{value}.HasValue()"
    elif field.label == "required":
        return write(value)
    elif field.kind == "string":
        condition = f"!{value}.empty()"
    elif field.kind == "enum":
        condition = f"{value} != {_default_member(schema, field)}"
    else:
        condition = value if field.kind == "bool" else f"{value} != 0"
    return f"if ({condition}) {write(value)}"


def _codec(schema, message):
    name = _name(message.name)
    yield f"\nvoid Write(const {name}& m, Writer& out) {{"
    yield from ("  " + _write_statement(schema, field) for field in message.fields)
    yield "  out.Undeclared(m.extensionObject);"
    yield "}"

    yield f"\nvoid Read({name}& m, Reader& in) {{"
    yield "  while (const std::uint32_t field = in.NextField()) {"
    yield "    switch (field) {"
    for field in message.fields:
        yield f"      case {field.number}: in.{METHODS[field.kind]}(m.{_member(field)}); break;"
    yield "      default: in.Undeclared(m.extensionObject);"
    yield "    }"
    yield "  }"
    yield "}"

    shared = [field for field in message.fields if field.kind == "message"]
    yield f"\nvoid Unshare({name}&{' m' if shared else ''}) {{"
    yield from (f"  CopyShared(m.{_member(field)});" for field in shared)
    yield "}"


def _enum_tables(enum):
    name = _name(enum.name)
    yield f"\nconst EnumTable& EnumTableOf({name}) {{"
    yield "  static const EnumTable table{"
    yield from (f'      {{"{member}", {value}}},' for member, value in enum.members)
    yield "  };"
    yield "  return table;"
    yield "}"
    yield f"\nbool IsMember({name} value) {{"
    yield "  switch (static_cast<std::int32_t>(value)) {"
    yield from (f"    case {value}:" for _, value in enum.members)
    yield "      return true;"
    yield "    default:"
    yield "      return false;"
    yield "  }"
    yield "}"


def topic_source(schema, topic):
    used = {field.type_name for message in topic.messages() for field in message.fields}
    yield from map(_include, [topic.name, "codec"])
    yield OPEN
    for type_ in (schema.by_name[name] for name in sorted(used - {""})):
        name = _name(type_.name)
        if isinstance(type_, Enum):
            yield f"bool IsMember({name});"
        else:
            yield f"void Write(const {name}&, Writer&);"
            yield f"void Read({name}&, Reader&);"
            yield f"void Unshare({name}&);"
    for type_ in topic.all_types():
        yield from _enum_tables(type_) if isinstance(type_, Enum) else _codec(schema, type_)
        yield (f"\nextern constexpr TypeInfo {_info(type_)} = "
               f'DescribeType<{_name(type_.name)}>("{type_.name}");')
    yield CLOSE


def types_source(schema):
    yield _include("serializer")
    yield OPEN
    yield from (f"extern const TypeInfo {_info(type_)};" for type_ in schema.types)
    yield "\nstd::span<const TypeInfo* const> PBMessageSerializer::KnownTypes() {"
    yield "  static constexpr const TypeInfo* knownTypes[] = {"
    yield from (f"      &{_info(type_)}," for type_ in schema.types)
    yield "  };"
    yield "  return knownTypes;"
    yield "}"
    yield CLOSE


def reflection_header(schema):
    yield "// For tests and tools: every message type, and every field by its name in the schema."
    yield "#pragma once\n\n#include <type_traits>\n"
    yield _include("all")
    yield OPEN
    yield "template <class Visitor>\nvoid ForEachMessageType(Visitor&& visit) {"
    yield from (f"  visit(std::type_identity<{_name(m.name)}>{{}});" for m in schema.messages())
    yield "}"
    for message in schema.messages():
        m, visit = (" m", " visit") if message.fields else ("", "")
        yield "\ntemplate <class Visitor>"
        yield f"void ForEachField({_name(message.name)}&{m}, Visitor&{visit}) {{"
        yield from (f'  visit("{field.name}", m.{_member(field)});' for field in message.fields)
        yield "}"
    yield CLOSE

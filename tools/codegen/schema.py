"""The protocol's types, read from protoc's description of the schema (a FileDescriptorSet)."""

from collections import defaultdict
from dataclasses import dataclass, field
from pathlib import PurePosixPath

PACKAGE = "vosk.proto"

# The numbers of FieldDescriptorProto.Type and .Label, as far as the codec supports them.
KINDS = {2: "float", 3: "int64", 5: "int32", 8: "bool", 9: "string", 11: "message", 12: "bytes",
         14: "enum"}
LABELS = {1: "optional", 2: "required", 3: "repeated"}
REPEATABLE_KINDS = {"int32", "int64", "enum", "string", "message"}


class SchemaError(Exception):
    """The schema uses something that the codec does not support."""


@dataclass
class Field:
    name: str
    number: int
    label: str
    kind: str
    type_name: str  # "Outer.Inner" of an enumeration or a message, else empty


@dataclass
class Type:
    name: str  # "Outer.Inner"
    topic: str  # the name of its file, without ".proto"
    key: int = field(default=-1, init=False)


@dataclass
class Enum(Type):
    members: list[tuple[str, int]]


@dataclass
class Message(Type):
    fields: list[Field]  # in ascending number, the order in which they are written
    nested: list[Type]


@dataclass
class Topic:
    name: str
    imports: list[str]
    types: list[Type]  # the outermost ones

    def all_types(self):
        return list(_with_nested(self.types))

    def messages(self):
        return [t for t in self.all_types() if isinstance(t, Message)]


class Schema:
    def __init__(self, descriptor_set):
        files = _Record(descriptor_set).records(1)
        self.topics = sorted(map(_read_topic, files), key=lambda topic: topic.name)
        # A type's key is its place in alphabetical order, whatever the case.
        self.types = sorted((t for topic in self.topics for t in topic.all_types()),
                            key=lambda t: t.name.lower())
        for key, type_ in enumerate(self.types):
            type_.key = key
        self.by_name = {t.name: t for t in self.types}
        for message in self.messages():
            self._refuse_recursion(message, [])

    def messages(self):
        return [t for t in self.types if isinstance(t, Message)]

    def _refuse_recursion(self, message, path):
        """With no message inside itself, no input can drive the readers deeper than the schema."""
        if message.name in path:
            raise SchemaError("a message contains itself: " + " > ".join(path + [message.name]))
        for f in message.fields:
            if f.kind == "message":
                self._refuse_recursion(self.by_name[f.type_name], path + [message.name])


class _Record:
    """One message of descriptor.proto, which holds only varints and length-delimited values."""

    def __init__(self, data):
        self._values = defaultdict(list)
        position = 0
        while position < len(data):
            header, position = _varint(data, position)
            value, position = _varint(data, position)
            if header & 7 == 2:
                value, position = data[position:position + value], position + value
            elif header & 7 != 0:
                raise SchemaError(f"unexpected wire type {header & 7} in the description")
            self._values[header >> 3].append(value)

    def has(self, number):
        return bool(self._values[number])

    def integer(self, number):
        value = self._values[number][0]
        return value - (1 << 64) if value >= 1 << 63 else value

    def texts(self, number):
        return [value.decode() for value in self._values[number]]

    def text(self, number):
        return "".join(self.texts(number))

    def records(self, number):
        return [_Record(value) for value in self._values[number]]


def _varint(data, position):
    value = shift = 0
    while True:
        byte = data[position]
        position += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, position


def _with_nested(types):
    for type_ in types:
        yield type_
        if isinstance(type_, Message):
            yield from _with_nested(type_.nested)


def _read_topic(file):
    """FileDescriptorProto: 1 name, 2 package, 3 dependency, 4 message_type, 5 enum_type."""
    name = PurePosixPath(file.text(1)).stem
    if file.text(2) != PACKAGE:
        raise SchemaError(f"{file.text(1)} is not in the package {PACKAGE}")
    types = [_read_enum(record, "", name) for record in file.records(5)]
    types += [_read_message(record, "", name) for record in file.records(4)]
    return Topic(name, [PurePosixPath(path).stem for path in file.texts(3)], types)


def _read_enum(record, scope, topic):
    """EnumDescriptorProto: 1 name, 2 value (1 name, 2 number)."""
    members = [(value.text(1), value.integer(2)) for value in record.records(2)]
    return Enum(scope + record.text(1), topic, members)


def _read_message(record, scope, topic):
    """DescriptorProto: 1 name, 2 field, 3 nested_type, 4 enum_type."""
    name = scope + record.text(1)
    fields = sorted((_read_field(f, name) for f in record.records(2)), key=lambda f: f.number)
    nested = [_read_enum(inner, name + ".", topic) for inner in record.records(4)]
    nested += [_read_message(inner, name + ".", topic) for inner in record.records(3)]
    return Message(name, topic, fields, nested)


def _read_field(record, owner):
    """FieldDescriptorProto: 1 name, 3 number, 4 label, 5 type, 6 type_name, 7 default_value,
    8 options, 9 oneof_index."""
    where = f"{owner}.{record.text(1)}"
    label, kind = LABELS[record.integer(4)], KINDS.get(record.integer(5))
    if kind is None or (label == "repeated" and kind not in REPEATABLE_KINDS):
        raise SchemaError(f"{where}: the codec does not support this type")
    if record.has(7) or record.has(8) or record.has(9):
        raise SchemaError(f"{where}: the codec supports no defaults, options or oneofs")
    return Field(record.text(1), record.integer(3), label, kind,
                 record.text(6).removeprefix(f".{PACKAGE}."))

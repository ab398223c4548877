#!/usr/bin/env python3
"""Generates the protocol's structs and codec from protoc's description of the schema.

The output depends on nothing but the description, and a file whose text is unchanged is not
touched: editing one topic rebuilds only what includes it.
"""

import argparse
import sys
from pathlib import Path

import cpp
from schema import Schema, SchemaError

NOTICE = "// Generated from src/proto/schema by tools/codegen. Do not edit."


def files(schema):
    yield "fwd.h", cpp.forward_header(schema)
    yield "all.h", cpp.all_header(schema)
    yield "reflection.h", cpp.reflection_header(schema)
    yield "known_types.cpp", cpp.types_source(schema)
    for topic in schema.topics:
        yield f"{topic.name}.h", cpp.topic_header(schema, topic)
        yield f"{topic.name}.cpp", cpp.topic_source(schema, topic)


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("description", type=Path, help="the file of protoc --descriptor_set_out")
    parser.add_argument("output", type=Path, help="the folder to generate into")
    arguments = parser.parse_args()
    try:
        schema = Schema(arguments.description.read_bytes())
    except SchemaError as error:
        sys.exit(f"error: {error}")
    arguments.output.mkdir(parents=True, exist_ok=True)
    for name, lines in files(schema):
        write_if_changed(arguments.output / name, "\n".join([NOTICE, *lines, ""]))


if __name__ == "__main__":
    main()

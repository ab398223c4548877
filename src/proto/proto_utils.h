// Messages to bytes and back.
//
//   std::string body = ProtoUtils::ToArray(proto::CompleteTechnologyReq{.technologyId = id});
//   Ptr<proto::CommonResp> reply = ProtoUtils::ParseFrom<proto::CommonResp>(replyBody);
//
// Both throw proto::CodecError and deliver nothing when they fail. Any bytes are safe to parse.
// Threads: any, at the same time.
#pragma once

#include <string>
#include <string_view>

#include "proto/codec_error.h"
#include "proto/message.h"
#include "proto/serializer.h"

namespace torvane::ProtoUtils {

// Fails on an undeclared enumeration value and on a null in a list. An enumeration on its own is
// written as field 1.
template <proto::ProtocolType T>
std::string ToArray(const T& value) {
  return proto::PBMessageSerializer::Encode(value);
}

template <class T>
std::string ToArray(const Ptr<T>& message) {
  if (!message) throw proto::CodecError("a null message cannot be written");
  return ToArray(*message);
}

// Never null: no bytes at all give a message with its defaults.
template <proto::Message T>
Ptr<T> ParseFrom(std::string_view bytes) {
  Ptr<T> message = MakePtr<T>();
  proto::PBMessageSerializer::Decode(bytes, *message);
  return message;
}

}  // namespace torvane::ProtoUtils

// The login reply of a large player, through our codec and through protoc's classes.

#include <benchmark/benchmark.h>

#include <random>

#include "login.pb.h"
#include "proto/proto_utils.h"
#include "proto/reflection.h"

namespace torvane {
namespace {

// Fills a message with values of the sizes that real records have. A third keep their defaults.
class Filler {
 public:
  // Chosen for plain values only: the pointer and list overloads below are more specialised, and
  // they fill their fields every time.
  template <class T>
  void operator()(const char*, T& value) {
    if (random_() % 3 != 0) Fill(value);
  }

  // Goes down into the message's own fields, so a message type that held itself through such
  // pointers would never finish.
  template <class T>
  void operator()(const char*, Ptr<T>& message) {
    Fill(message);
  }

  template <class T>
  void operator()(const char*, std::vector<T>& list) {
    // Lists inside listed records multiply: 66 records with a list of 66 each make 4,356 more.
    list.resize(kListLength);
    for (T& element : list) Fill(element);
  }

  // Counts the messages made through Fill(); the reply itself, visited directly, is not among
  // them.
  int records = 0;

 private:
  static constexpr int kListLength = 66;  // About 5,000 records in all.
  static constexpr std::int32_t kNow = 1'700'000'000;

  void Fill(bool& value) { value = true; }
  void Fill(float& value) { value = static_cast<float>(random_() % 1000) / 100; }
  // As a varint, kNow takes five bytes and the values from 0 to 199 take one or two.
  void Fill(std::int32_t& value) { value = random_() % 3 == 0 ? kNow : random_() % 200; }
  void Fill(std::int64_t& value) { value = random_() % 1'000'000'000; }

  void Fill(std::string& text) {
    text = std::to_string(random_() % 100'000);
    if (random_() % 8 == 0) text += ",1001,1002,1003,1004,1005";
  }

  template <NamedEnum E>
  void Fill(E& value) {
    // The last member of the enum's table, which must therefore not be empty.
    value = static_cast<E>(EnumTableOf(value).Members().back().value);
  }

  template <class T>
  void Fill(Ptr<T>& message) {
    ++records;
    message = MakePtr<T>();
    proto::ForEachField(*message, *this);
  }

  // The fixed seed gives every LargePlayer the same values, so the four cases work on the same
  // reply.
  std::mt19937 random_{1};
};

struct LargePlayer {
  LargePlayer() {
    Filler filler;
    proto::ForEachField(reply, filler);
    records = filler.records;
    bytes = ProtoUtils::ToArray(reply);
  }

  proto::LoginResp reply;
  std::string bytes;
  int records;
};

// `player` is built before the loop and so is not timed. Both directions count the encoded size as
// the bytes processed, which makes their rates comparable.
template <class Work>
void Measure(benchmark::State& state, const LargePlayer& player, Work work) {
  for (auto _ : state) benchmark::DoNotOptimize(work());
  state.SetBytesProcessed(state.iterations() * std::ssize(player.bytes));
  state.counters["records"] = player.records;
}

void Decode(benchmark::State& state) {
  const LargePlayer player;
  Measure(state, player, [&] { return ProtoUtils::ParseFrom<proto::LoginResp>(player.bytes); });
}

void Encode(benchmark::State& state) {
  const LargePlayer player;
  Measure(state, player, [&] { return ProtoUtils::ToArray(player.reply); });
}

void DecodeLibprotobuf(benchmark::State& state) {
  const LargePlayer player;
  Measure(state, player, [&] {
    vosk::proto::LoginResp reply;
    // The partial calls accept a message whose required fields are absent.
    if (!reply.ParsePartialFromString(player.bytes)) state.SkipWithError("cannot read the reply");
    return reply.has_userdata();
  });
}

void EncodeLibprotobuf(benchmark::State& state) {
  const LargePlayer player;
  vosk::proto::LoginResp reply;
  reply.ParsePartialFromString(player.bytes);
  // Checked before timing: both encoders must produce identical bytes for their times to be
  // compared. After an error the loop in Measure() runs no iterations.
  if (reply.SerializePartialAsString() != player.bytes) state.SkipWithError("the bytes differ");
  Measure(state, player, [&] { return reply.SerializePartialAsString(); });
}

BENCHMARK(Decode)->Name("LoginReply/Decode")->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeLibprotobuf)->Name("LoginReply/DecodeLibprotobuf")->Unit(benchmark::kMicrosecond);
BENCHMARK(Encode)->Name("LoginReply/Encode")->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeLibprotobuf)->Name("LoginReply/EncodeLibprotobuf")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane

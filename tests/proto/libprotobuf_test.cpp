// Our codec against libprotobuf's dynamic messages. Fields pass between the two by name, so a
// writer and a reader that agree on the same mistake do not pass.

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "proto/proto_utils.h"
#include "proto/reflection.h"

namespace torvane::proto {
namespace {

namespace pb = google::protobuf;

// Gives every field a random value: often its default, else anything that its type can hold.
class Filler {
 public:
  template <class T>
  void operator()(const char*, T& value) {
    // Enumerations are always filled, because their starting value may be no declared member and
    // the writer refuses such a value. Other fields keep their default one time in four.
    if (std::is_enum_v<T> || Below(4) != 0) Fill(value);
  }

 private:
  std::size_t Below(std::size_t limit) { return random_() % limit; }

  void Fill(bool& value) { value = Below(2) == 1; }
  // A 32-bit integer over 1024 is always finite, so no NaN or infinity arises.
  void Fill(float& value) { value = static_cast<float>(static_cast<int>(random_())) / 1024; }
  // The random shift varies the magnitude, which yields short and long encodings; it keeps the
  // sign, so negative numbers occur too.
  void Fill(std::int32_t& value) { value = static_cast<std::int32_t>(random_()) >> Below(32); }
  void Fill(std::int64_t& value) { value = static_cast<std::int64_t>(random_()) >> Below(64); }

  void Fill(std::string& text) {
    const char* pieces[] = {"a", "12,7", "é", "城", "🏰", "a text that needs the heap"};
    for (auto count = Below(6); count > 0; --count) text += pieces[Below(std::size(pieces))];
  }

  void Fill(NullableString& text) {
    // Gives the text a value first, so that drawing zero pieces leaves an empty but present
    // string.
    text = "";
    // The cast selects the std::string overload; without it this function would call itself
    // forever.
    Fill(static_cast<std::string&>(text));
  }

  template <NamedEnum E>
  void Fill(E& value) {
    const auto members = EnumTableOf(value).Members();
    value = static_cast<E>(members[Below(members.size())].value);
  }

  template <class T>
  void Fill(Ptr<T>& message) {
    message = MakePtr<T>();
    ForEachField(*message, *this);
  }

  template <class T>
  void Fill(std::vector<T>& list) {
    // One to three elements. Empty lists come from operator() leaving the field alone.
    list.resize(1 + Below(3));
    for (T& element : list) Fill(element);
  }

  // The fixed seed repeats the same values on each run. One Filler serves all types, so a type's
  // values depend on those filled before it.
  std::mt19937_64 random_{1};
};

// Sets the fields of libprotobuf's message that the presence rules want written.
class Copier {
 public:
  explicit Copier(pb::Message& to) : to_(&to), reflection_(to.GetReflection()) {}

  template <class T>
  void operator()(const char* name, T& value) {
    // The assertion leaves just this call: the field goes uncounted and the visit continues with
    // the next one.
    field_ = to_->GetDescriptor()->FindFieldByName(name);
    ASSERT_NE(field_, nullptr) << name;
    ++visited;
    Copy(value);
  }

  // Compared with the descriptor's field count, which exposes a schema field that our type lacks.
  // Nested messages have their own Copier and do not add to it.
  int visited = 0;

 private:
  // `add` is null for the kinds that are never repeated.
  template <class T>
  using Setter = void (pb::Reflection::*)(pb::Message*, const pb::FieldDescriptor*, T) const;
  template <class T>
  void Put(T value, bool isDefault, Setter<T> set, Setter<T> add = nullptr) {
    // A required field is set even at its default, and so is a repeated element: a 0 in a list
    // still goes through `add`.
    if (field_->is_optional() && isDefault) return;
    (reflection_->*(field_->is_repeated() ? add : set))(to_, field_, value);
  }

  using R = pb::Reflection;
  void Copy(bool value) { Put(value, !value, &R::SetBool); }
  void Copy(float value) { Put(value, value == 0, &R::SetFloat); }
  void Copy(std::int32_t value) { Put(value, value == 0, &R::SetInt32, &R::AddInt32); }
  void Copy(std::int64_t value) { Put(value, value == 0, &R::SetInt64, &R::AddInt64); }
  void Copy(std::string& text) { Put(text, text.empty(), &R::SetString, &R::AddString); }

  void Copy(NullableString& text) {
    // Presence decides here, not content, so an empty text that has a value is set.
    if (text.HasValue()) reflection_->SetString(to_, field_, text);
  }

  template <NamedEnum E>
  void Copy(E member) {
    const auto value = static_cast<int>(member);
    // The schema names the default member, which need not be 0.
    Put(value, value == field_->default_value_enum()->number(), &R::SetEnumValue, &R::AddEnumValue);
  }

  template <class T>
  void Copy(Ptr<T>& message) {
    if (!message) return;
    // A separate Copier keeps this one's field_ intact, which the remaining elements of a list
    // still need.
    Copier inner(field_->is_repeated() ? *reflection_->AddMessage(to_, field_)
                                       : *reflection_->MutableMessage(to_, field_));
    ForEachField(*message, inner);
  }

  template <class T>
  void Copy(std::vector<T>& list) {
    // Elements share the list's field_, whose is_repeated() makes Put and the message overload add
    // instead of set.
    for (T& element : list) Copy(element);
  }

  pb::Message* to_;
  const pb::Reflection* reflection_;
  const pb::FieldDescriptor* field_ = nullptr;
};

// What the test needs of a message type, so that the test itself is not compiled for each.
struct Subject {
  // Selects the type in KnownTypes. The void pointers given to fill and copy must point to an
  // object of that same type, since both cast without a check.
  int key;
  void (*fill)(void*, Filler&);
  void (*copy)(void*, Copier&);
};

std::vector<Subject> Subjects() {
  std::vector<Subject> subjects;
  ForEachMessageType([&]<class T>(std::type_identity<T>) {
    // The lambdas capture nothing, so they convert to plain function pointers.
    subjects.push_back(
        {kTypeKey<T>, [](void* m, Filler& filler) { ForEachField(*static_cast<T*>(m), filler); },
         [](void* m, Copier& copier) { ForEachField(*static_cast<T*>(m), copier); }});
  });
  return subjects;
}

void LoadSchema(pb::DescriptorPool& pool) {
  // The description is looked up relative to the running executable, so the working directory does
  // not matter.
  const auto programs = std::filesystem::canonical("/proc/self/exe").parent_path();
  std::ifstream file(programs / SCHEMA_DESCRIPTION, std::ios::binary);
  pb::FileDescriptorSet description;
  ASSERT_TRUE(file && description.ParseFromIstream(&file));
  // BuildFile fails for a file whose imports are not in the pool yet, so the set must list
  // dependencies first.
  for (const auto& topic : description.file()) ASSERT_NE(pool.BuildFile(topic), nullptr);
}

TEST(Libprotobuf, ReadsWhatWeWriteAndWritesWhatWeRead) {
  constexpr int kRounds = 10;
  // Declared before the factory so that it is destroyed after it: the factory's messages use the
  // pool's descriptors.
  pb::DescriptorPool pool;
  ASSERT_NO_FATAL_FAILURE(LoadSchema(pool));
  pb::DynamicMessageFactory factory;
  Filler filler;

  const auto subjects = Subjects();
  ASSERT_EQ(subjects.size(), 753U);
  for (const Subject& subject : subjects) {
    const TypeInfo& type = *PBMessageSerializer::KnownTypes()[subject.key];
    SCOPED_TRACE(type.name);
    const auto* descriptor = pool.FindMessageTypeByName("vosk.proto." + std::string(type.name));
    ASSERT_NE(descriptor, nullptr);
    const auto newOurs = [&] { return Boxed{subject.key, {type.create(), type.destroy}}; };
    const auto newTheirs = [&] {
      return std::unique_ptr<pb::Message>(factory.GetPrototype(descriptor)->New());
    };
    const auto toTheirs = [&](const Boxed& ours) {
      auto theirs = newTheirs();
      Copier copier(*theirs);
      subject.copy(ours.value.get(), copier);
      EXPECT_EQ(copier.visited, descriptor->field_count());
      return theirs;
    };

    for (int round = 0; round < kRounds; ++round) {
      const Boxed ours = newOurs();
      subject.fill(ours.value.get(), filler);
      const auto theirs = toTheirs(ours);
      const std::string ourBytes = PBMessageSerializer::Encode(ours);
      const std::string theirBytes = theirs->SerializePartialAsString();

      const auto readByThem = newTheirs();
      ASSERT_TRUE(readByThem->ParsePartialFromString(ourBytes));
      // Text is compared before bytes, so a wrong value shows up by field name; the byte check
      // then catches differences in order or encoding.
      ASSERT_EQ(readByThem->DebugString(), theirs->DebugString());
      ASSERT_EQ(ourBytes, theirBytes);

      const Boxed readByUs = newOurs();
      PBMessageSerializer::Decode(theirBytes, readByUs);
      // Our object is turned into theirs again for the comparison, which covers the reader without
      // needing equality on our types.
      ASSERT_EQ(toTheirs(readByUs)->DebugString(), theirs->DebugString());
    }
  }
}

}  // namespace
}  // namespace torvane::proto

// Owners of OpenGL objects, for the renderer. Internal to the engine.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/draw/bitmap.h"
#include "engine/draw/mesh.h"

namespace torvane::engine::gl {

// Owns the name of an object.
class Name {
 public:
  using Generate = void (*)(int, unsigned*);
  using Delete = void (*)(int, const unsigned*);

  Name(Generate generate, Delete release) : release_(release) { generate(1, &name_); }
  Name(const Name&) = delete;
  Name& operator=(const Name&) = delete;
  ~Name() { release_(1, &name_); }

  operator unsigned() const { return name_; }

 private:
  unsigned name_ = 0;
  Delete release_;
};

Name NewBuffer();
Name NewVertexArray();

class Program {
 public:
  // Throws std::runtime_error with the compiler's complaint.
  Program(const std::string& vertexSource, const std::string& fragmentSource);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  void Use() const;
  int Uniform(const char* name) const;

 private:
  unsigned name_;
};

// An offscreen frame with depth and stencil.
class Target {
 public:
  Target(int width, int height, int samples);

  bool Fits(int width, int height) const { return width == width_ && height == height_; }
  void Bind() const;
  // Copies the colours, resolving the samples. Null is the window.
  void CopyTo(const Target* other) const;

 private:
  int width_, height_;
  Name frame_, color_, depth_;
};

// An offscreen frame without depth, whose colours are then drawn as a texture.
class Picture {
 public:
  Picture(int width, int height);

  bool Fits(int width, int height) const { return width == width_ && height == height_; }
  // As the frame to draw into.
  void Bind() const;
  unsigned Texture() const { return texture_; }

 private:
  int width_, height_;
  Name frame_, texture_;
};

struct UploadedTexture {
  explicit UploadedTexture(const Bitmap& bitmap);

  Name name;
  bool isTiled = false;
};

struct UploadedMesh {
  explicit UploadedMesh(const Mesh& mesh);

  Name vertexArray = NewVertexArray(), vertices = NewBuffer(), indices = NewBuffer();
};

// The copies on the graphics card of shared things, each dropped after its source has gone.
template <class Source, class Uploaded>
class Cache {
 public:
  Uploaded& Get(const std::shared_ptr<const Source>& source) {
    return entries_.try_emplace(source.get(), source).first->second.uploaded;
  }
  void DropUnused() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.source.use_count() == 1; });
  }

 private:
  struct Entry {
    explicit Entry(const std::shared_ptr<const Source>& source)
        : source(source), uploaded(*source) {}

    std::shared_ptr<const Source> source;  // held, so that no other can take its address
    Uploaded uploaded;
  };

  std::unordered_map<const Source*, Entry> entries_;
};

// Points an attribute into the bound array buffer.
void FloatAttribute(unsigned location, int count, size_t stride, size_t offset);
void PixelAttribute(unsigned location, size_t stride, size_t offset);

}  // namespace torvane::engine::gl

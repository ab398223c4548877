/*
 * Creates, fills and binds OpenGL ES objects, which needs a current context. Where a constructor
 * throws, the objects its Name members hold are still deleted. Making a texture, mesh or frame
 * leaves it bound, so callers must bind again whatever they had in use.
 */
#include "engine/draw/gl.h"

#include <GLES3/gl3.h>

#include <stdexcept>

namespace torvane::engine::gl {
namespace {

void AttachShader(GLuint program, GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  // The version must come first in a shader, so the sources may not bring their own.
  const char* parts[] = {"#version 300 es\nprecision highp float;\n", source.c_str()};
  glShaderSource(shader, std::size(parts), parts, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  char complaint[1024] = "";
  glGetShaderInfoLog(shader, sizeof complaint, nullptr, complaint);
  glAttachShader(program, shader);
  // Only marks the shader: while attached, it lives on until the program goes.
  glDeleteShader(shader);
  if (!compiled) throw std::runtime_error(std::string("A shader does not compile: ") + complaint);
}

}  // namespace

Name NewBuffer() { return {glGenBuffers, glDeleteBuffers}; }
Name NewVertexArray() { return {glGenVertexArrays, glDeleteVertexArrays}; }

Program::Program(const std::string& vertexSource, const std::string& fragmentSource)
    : name_(glCreateProgram()) {
  AttachShader(name_, GL_VERTEX_SHADER, vertexSource);
  AttachShader(name_, GL_FRAGMENT_SHADER, fragmentSource);
  glLinkProgram(name_);
  GLint linked = GL_FALSE;
  glGetProgramiv(name_, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("The shaders do not link");
}

Program::~Program() { glDeleteProgram(name_); }
void Program::Use() const { glUseProgram(name_); }
// Gives -1 for a name that is not an active uniform; OpenGL ignores values set there.
int Program::Uniform(const char* name) const { return glGetUniformLocation(name_, name); }

Target::Target(int width, int height, int samples)
    : width_(width),
      height_(height),
      frame_(glGenFramebuffers, glDeleteFramebuffers),
      color_(glGenRenderbuffers, glDeleteRenderbuffers),
      depth_(glGenRenderbuffers, glDeleteRenderbuffers) {
  // Comes first because attaching works on whichever frame is bound.
  Bind();
  const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Colour and depth must have equal sample counts, or the frame is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  };
  attach(color_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  attach(depth_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("Cannot make a frame buffer of this size");
  }
}

void Target::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, frame_); }

void Target::CopyTo(const Target* other) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other ? GLuint{other->frame_} : 0);
  // The rectangles are equal because resolving samples allows no scaling. Afterwards drawing goes
  // to `other`, while reading stays with this frame.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      frame_(glGenFramebuffers, glDeleteFramebuffers),
      texture_(glGenTextures, glDeleteTextures) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Null reserves memory without filling it, so the content is undefined until drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default filter for shrinking wants mipmaps; with none, the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Bind();
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("Cannot make a picture of this size");
  }
}

void Picture::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, frame_); }

UploadedTexture::UploadedTexture(const Bitmap& bitmap) : name(glGenTextures, glDeleteTextures) {
  glBindTexture(GL_TEXTURE_2D, name);
  // Four bytes to a pixel keep every row on OpenGL's default alignment of four.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.Width(), bitmap.Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, bitmap.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UploadedMesh::UploadedMesh(const Mesh& mesh) {
  using Vertex = Mesh::Vertex;
  // Bound first, since it records the index buffer as that is bound. The array buffer is recorded
  // only by the attribute calls, so it must be bound before them.
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(mesh.indices).size_bytes(), mesh.indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBufferData(GL_ARRAY_BUFFER, std::span(mesh.vertices).size_bytes(), mesh.vertices.data(),
               GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  // Signed bytes are normalised: 127 reaches the shader as 1 and -127 as -1.
  glVertexAttribPointer(1, 4, GL_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  PixelAttribute(2, sizeof(Vertex), offsetof(Vertex, color));
}

void FloatAttribute(unsigned location, int count, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  // A pointer in type only: with an array buffer bound, this is an offset in bytes. The bound
  // vertex array keeps the setting.
  glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offset));
}

void PixelAttribute(unsigned location, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  // Normalised, so a byte of 255 arrives as 1 and 51 as 0.2.
  glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offset));
}

}  // namespace torvane::engine::gl

/*
 * Draws a frame in passes: shadows into a picture of the ground where a shadow camera asks for it,
 * then the scene, then the canvas over it. One DrawList serves all of them in turn, so the shadow
 * picture must be finished before the scene is collected, and the scene drawn before the canvas,
 * whose node views fill the list again. Programs receive their projection lazily: SetProjection
 * stores it and the next Use uploads it. Buffers are filled again for each list, just before it is
 * drawn.
 */
#include "engine/draw/renderer.h"

#include <GLES3/gl3.h>

#include <optional>

#include "engine/camera.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/gl.h"

namespace torvane::engine {
namespace {

constexpr int kSmoothSamples = 4;
constexpr unsigned kFirstInstanceAttribute = 3;

// Without a graphics card every pixel is dear, so all that can be is worked out for each vertex.
// Colours are premultiplied throughout.

constexpr char kCommon[] = R"(
uniform float gray;
vec4 Grayed(vec4 c) { return vec4(mix(c.rgb, vec3(dot(c.rgb, vec3(0.3, 0.59, 0.11))), gray), c.a); }
)";

// Locations 0 to 2 come from the mesh and the rest from the instance buffer. A matrix takes one
// location for each column, so model fills 3 to 6 and tint follows at 7; DrawMeshes relies on
// these numbers.
constexpr char kMeshInputs[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 normalAndGlow;
layout(location = 2) in vec4 paint;
layout(location = 3) in mat4x3 model;
layout(location = 7) in vec4 tint;
layout(location = 8) in float ground;
uniform mat4 projection;
out vec4 color;
)";

constexpr char kLitVertex[] = R"(
uniform vec3 sunDirection, sun, ambient;
void main() {
  gl_Position = projection * vec4(model * vec4(position, 1), 1);
  vec3 normal = normalize(mat3(model) * normalAndGlow.xyz);
  vec3 light = ambient * (0.87 + 0.13 * normal.y) + sun * max(-dot(normal, sunDirection), 0.0);
  color = Grayed(paint * vec4(tint.rgb * mix(light, vec3(1), normalAndGlow.w), 1) * tint.a);
})";

// Slides each vertex along the slope by its height above the instance's ground, then flattens it
// there. With a slope of (0.5, 0), a vertex 2 above the ground lands 1 further along x.
constexpr char kShadowVertex[] = R"(
uniform vec2 slope;
uniform vec4 shade;
void main() {
  vec3 world = model * vec4(position, 1);
  vec2 spot = world.xz + slope * (world.y - ground);
  gl_Position = projection * vec4(spot.x, ground, spot.y, 1);
  color = shade;
})";

constexpr char kSpriteVertex[] = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 paint;
uniform mat4 projection;
out vec2 uv;
out vec4 color;
void main() {
  gl_Position = projection * vec4(position, 1);
  uv = corner;
  color = Grayed(paint);
})";

constexpr char kPlainFragment[] = R"(
in vec4 color;
out vec4 result;
void main() { result = color; })";

constexpr char kPictureInputs[] = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 result;
)";
constexpr char kPictureFragment[] = "void main() { result = texture(picture, uv) * color; }";
// The vertex shader has grayed the paint already, so here only the texel is left to gray: the
// product of two grays is gray.
constexpr char kGrayPictureFragment[] =
    "void main() { result = Grayed(texture(picture, uv)) * color; }";

// The shadow picture's longer side, in texels.
constexpr int kShadowPictureSide = 2048;

// The ground that the camera sees, and a margin round it, so that a short move needs no new
// picture.
Rect GroundInView(const Camera& camera, Vector2 screen) {
  const Vector3 eye = camera.GetNode().Position();
  // Four times the eye's height, but at least 50 and never beyond the far clip: an eye at 10
  // reaches 50, one at 30 reaches 120.
  const float reach = std::min(camera.farClip, std::max(4 * std::abs(eye.y), 50.f));
  Vector2 low(eye.x, eye.z), high = low;
  for (const Vector2 corner : {Vector2(0), Vector2(screen.x, 0), Vector2(0, screen.y), screen}) {
    const Ray ray = camera.ScreenPointToRay(corner);
    // A ray at or above the horizon meets no ground, and one just below it meets it very far off.
    // Both are cut at the reach, or the picture's texels would be spread over a huge area.
    Vector3 point = ray.HitGround().value_or(ray.GetPoint(reach));
    if (glm::distance(point, eye) > reach) point = ray.GetPoint(reach);
    low = glm::min(low, Vector2(point.x, point.z));
    high = glm::max(high, Vector2(point.x, point.z));
  }
  // A view of 40 by 20 gains 15 and 10 on each side and becomes 70 by 40. The fixed part keeps
  // both sides above zero, which the division in DrawShadowPicture needs.
  const Vector2 margin = (high - low) * 0.25f + Vector2(5);
  low -= margin;
  high += margin;
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

template <class... Parts>
std::string Source(Parts... parts) {
  // The fold starts from a string because the parts arrive as char pointers, which cannot be added
  // to each other.
  return (std::string() + ... + parts);
}

// Models in the UI are lit from the front, over the viewer's left shoulder.
Atmosphere PortraitLight() {
  return {.sun = {0.48f, 0.44f, 0.34f},
          .ambient = {0.74f, 0.76f, 0.84f},
          .sunAngles = {35, 35, 0},
          .shadow = Color::Clear()};
}

// Looks for the names of Mesa's software rasterizers. A null name counts as hardware.
bool IsSoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view text = name ? name : "";
  return text.find("llvmpipe") != text.npos || text.find("softpipe") != text.npos;
}

void SetEnabled(GLenum capability, bool enabled) {
  enabled ? glEnable(capability) : glDisable(capability);
}

// Replaces the buffer's whole store, so nothing from the list before remains. Vertex arrays refer
// to the buffer by name and stay valid.
template <class T>
void Stream(GLuint buffer, const std::vector<T>& items) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, std::span(items).size_bytes(), items.data(), GL_STREAM_DRAW);
}

// Records the layout in the vertex array once, so that drawing need only bind it. The position's
// length comes from the vertex type; GL sets z to 0 where there are just two numbers.
template <class Vertex>
void DescribeSprites(GLuint vertexArray, GLuint buffer) {
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  gl::FloatAttribute(0, decltype(Vertex::position)::length(), sizeof(Vertex),
                     offsetof(Vertex, position));
  gl::FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
  gl::PixelAttribute(2, sizeof(Vertex), offsetof(Vertex, color));
}

}  // namespace

class Renderer::Impl {
 public:
  Impl() {
    DescribeSprites<Canvas::PackedVertex>(canvasArray_, canvasBuffer_);
    DescribeSprites<DrawList::SpriteVertex>(spriteArray_, spriteBuffer_);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // At equal depth the later triangle wins, so faces painted in one plane cover each other in
    // the order they were added.
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(-1, -2);
    // A pixel is darkened by the first shadow that falls on it, and by no other.
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  }

  void DrawToWindow(const Canvas& overlay, glm::ivec2 size, bool smooth) {
    BeginFrame(size);
    if (smooth && !isSoftware_) return DrawSmoothly(&overlay).CopyTo(nullptr);
    // In software only the scene is worth its samples: the UI's pictures have soft edges already.
    const bool smoothsScene = smooth && !list_.instances.empty();
    if (smoothsScene) DrawSmoothly(nullptr).CopyTo(nullptr);
    // The shadow picture or a smooth target may still be bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!smoothsScene) DrawScene();
    DrawCanvas(overlay);
  }

  Bitmap DrawToBitmap(const Canvas& overlay, glm::ivec2 size) {
    Bitmap bitmap(size.x, size.y);
    BeginFrame(size);
    DrawSmoothly(&overlay).Bind();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    // GL returns the bottom row first, so rows are swapped about the middle: of 5 rows, 0 changes
    // with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
      std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + size.x, &bitmap.At(0, size.y - 1 - y));
    }
    return bitmap;
  }

 private:
  // The shadow picture goes first because it sets a viewport of its own and uses the same list.
  // While a picture exists, its layers are taken out of the mask, as DrawGroundPicture already
  // lays their shadows.
  void BeginFrame(glm::ivec2 size) {
    size_ = size;
    DrawShadowPicture();
    glViewport(0, 0, size.x, size.y);
    list_.CollectScene(size_.x / size_.y, shadowPicture_ ? ~pictureLayers_ : kAllLayers);
  }

  // Draws the shadows that a running shadow camera covers into their picture; keeps the picture
  // while the camera is off, and drops it with the camera.
  void DrawShadowPicture() {
    const Ref<Camera> camera = Camera::Shadows();
    if (!camera) shadowPicture_.reset();
    const Ref<Camera> main = Camera::Main();
    const Atmosphere& air = Scenes::ActiveAtmosphere();
    if (!camera || !camera->IsRunning() || !main || air.shadow.a <= 0) return;

    const Rect ground = GroundInView(*main, size_);
    View view = View::FromAbove(ground);
    view.layers = view.shadowLayers = camera->cullingMask;
    list_.Begin(view, air);
    for (const Node* root : Scenes::Roots()) list_.Add(*root);
    list_.End();

    // Scales the longer side to the full picture: ground of 100 by 50 gets 20.48 texels per unit,
    // so 2048 by 1024. The shorter side is kept at one texel or more.
    const float texelsPerUnit = kShadowPictureSide / std::max(ground.width, ground.height);
    const int width = std::max(1, static_cast<int>(ground.width * texelsPerUnit));
    const int height = std::max(1, static_cast<int>(ground.height * texelsPerUnit));
    if (!shadowPicture_ || !shadowPicture_->Fits(width, height))
      shadowPicture_.emplace(width, height);
    shadowPicture_->Bind();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    SetProjection(view.projection);
    Stream(instanceBuffer_, list_.instances);
    // Drawn opaque, both faces, so that where shadows overlap the ground is darkened only once.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    cullsFaces_ = false;
    DrawShadows(/*withStencil=*/false);
    cullsFaces_ = true;
    glEnable(GL_BLEND);
    // Kept with the picture, so that while the shadow camera is off the picture stays where it was
    // drawn, though the main camera moves on.
    pictureGround_ = ground;
    pictureLayers_ = camera->cullingMask;
  }

  // Lays the shadow picture on the ground.
  void DrawGroundPicture() {
    if (!shadowPicture_) return;
    const Rect& g = pictureGround_;
    const float y = list_.GetAtmosphere().shadowLift;
    const Pixel white{255, 255, 255, 255};
    const DrawList::SpriteVertex corners[4] = {{{g.x, y, g.y}, {0, 0}, white},
                                               {{g.Right(), y, g.y}, {1, 0}, white},
                                               {{g.Right(), y, g.Bottom()}, {1, 1}, white},
                                               {{g.x, y, g.Bottom()}, {0, 1}, white}};
    std::vector<DrawList::SpriteVertex> quad;
    for (const int corner : {0, 1, 2, 0, 2, 3}) quad.push_back(corners[corner]);
    glDepthMask(GL_FALSE);
    glBindVertexArray(spriteArray_);
    Stream(spriteBuffer_, quad);
    Use(picture_, false);
    glBindTexture(GL_TEXTURE_2D, shadowPicture_->Texture());
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }

  // Draws into the multisampled target, then resolves it into a plain one, since glReadPixels
  // cannot read a multisampled framebuffer. Both targets are kept between frames and made anew
  // when the size no longer fits. The result holds until the next call.
  const gl::Target& DrawSmoothly(const Canvas* overlay) {
    const glm::ivec2 size = size_;
    if (!smooth_ || !resolved_ || !resolved_->Fits(size.x, size.y)) {
      smooth_.emplace(size.x, size.y, kSmoothSamples);
      resolved_.emplace(size.x, size.y, 0);
    }
    smooth_->Bind();
    DrawScene();
    if (overlay) DrawCanvas(*overlay);
    smooth_->CopyTo(&*resolved_);
    return *resolved_;
  }

  void DrawScene() {
    // Every frame, to window or bitmap, passes through DrawScene exactly once, so the caches are
    // swept once a frame.
    textures_.DropUnused();
    meshes_.DropUnused();
    const Color sky = list_.GetAtmosphere().sky;
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear obeys the depth mask, which sprites leave off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawList3D(/*grayed=*/false, /*usesDepth=*/true, /*withShadowPicture=*/true);
  }

  // Batches are drawn in canvas order, so later ones cover earlier ones. A node view sets its own
  // projection, hence the return to pixels after each.
  void DrawCanvas(const Canvas& canvas) {
    Stream(canvasBuffer_, canvas.Vertices());
    const Projection pixels = View::Flat(Affine::Scaling({1, -1}), size_).projection;
    SetProjection(pixels);
    for (const Canvas::Batch& batch : canvas.Batches()) {
      if (batch.view) {
        DrawNodeView(*batch.view);
        SetProjection(pixels);
      } else {
        glBindVertexArray(canvasArray_);
        DrawTriangles(batch.texture, batch.tiled, batch.grayed, batch.firstVertex,
                      batch.vertexCount);
      }
    }
  }

  // Draws a node inside the canvas, either flat under the canvas transform or through its own
  // camera into the target rectangle.
  void DrawNodeView(const Canvas::NodeView& nodeView) {
    const Canvas::State& state = nodeView.state;
    View view = View::Flat(state.transform, size_);
    if (nodeView.camera) {
      const Rect& target = nodeView.target;
      // Takes the camera's clip space, from -1 to 1, to the target.
      const Projection fit = View::Flat(state.transform * Affine::Translation(target.Center()) *
                                            Affine::Scaling(target.Size() / 2.f),
                                        size_)
                                 .projection;
      view = View::Through(*nodeView.camera, target.width / target.height);
      view.clock = Clock::Unscaled;
      // A copy, because row 1 still needs the camera's row 0 after the loop has replaced it.
      const Projection seen = view.projection;
      for (const int row : {0, 1})
        view.projection[row] = seen[0] * fit[row].x + seen[1] * fit[row].y + seen[3] * fit[row].w;
    }
    list_.Begin(view, PortraitLight(), Color::White().WithAlpha(state.alpha));
    list_.Add(*nodeView.node);
    list_.End();

    const Rect clip = state.clip.Intersection({0, 0, size_.x, size_.y});
    glEnable(GL_SCISSOR_TEST);
    // The clip counts y from the top and GL from the bottom: in a window 1080 high, a clip from
    // 100 to 300 starts at 780. It is set before the depth clear below, which then touches only
    // this area.
    glScissor(std::lround(clip.x), std::lround(size_.y - clip.Bottom()), std::lround(clip.width),
              std::lround(clip.height));
    const auto writesDepth = [](const DrawList::MeshBatch& batch) { return batch.writesDepth; };
    // Where nothing writes depth there is nothing to test against, so both the clear and the test
    // are spared.
    const bool usesDepth =
        !list_.solid.empty() || std::ranges::any_of(list_.seeThrough, writesDepth);
    if (usesDepth) {
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Affine& t = state.transform;
    // A negative determinant means that the transform mirrors, as a scale of (-1, 1) does. That
    // reverses the winding of every triangle, which DrawMeshes must make up for.
    isViewMirrored_ = t.xAxis.x * t.yAxis.y < t.xAxis.y * t.yAxis.x;
    DrawList3D(state.grayed, usesDepth);
    isViewMirrored_ = false;
    glDisable(GL_SCISSOR_TEST);
  }

  // Leaves the state as 2D drawing needs it: blending on, all tests off.
  void DrawList3D(bool grayed, bool usesDepth = true, bool withShadowPicture = false) {
    const Atmosphere& air = list_.GetAtmosphere();
    SetProjection(list_.GetView().projection);
    Stream(instanceBuffer_, list_.instances);
    SetEnabled(GL_DEPTH_TEST, usesDepth);

    Use(lit_, grayed);
    const Vector3 sunDirection = list_.SunDirection();
    glUniform3fv(lit_.Uniform("sunDirection"), 1, &sunDirection.x);
    glUniform3f(lit_.Uniform("sun"), air.sun.r, air.sun.g, air.sun.b);
    glUniform3f(lit_.Uniform("ambient"), air.ambient.r, air.ambient.g, air.ambient.b);
    // Solid meshes go first and unblended, filling the depth buffer that hides what lies behind
    // them in the passes below.
    glDisable(GL_BLEND);
    DrawMeshes(list_.solid);

    glEnable(GL_BLEND);
    // The negative offset pulls what lies flat on the ground slightly towards the viewer, so that
    // it does not flicker against the surface under it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    DrawSprites(DrawList::Layer::Ground, grayed);
    DrawShadows();
    if (withShadowPicture) DrawGroundPicture();
    // Sprites and shadows have changed the program. The sun's uniforms need no second upload, as
    // they stay with the program object.
    Use(lit_, grayed);
    DrawMeshes(list_.seeThrough);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawSprites(DrawList::Layer::Air, grayed);
    glDisable(GL_DEPTH_TEST);
    DrawSprites(DrawList::Layer::Top, grayed);
  }

  void DrawShadows(bool withStencil = true) {
    if (list_.shadows.empty()) return;
    const Color shade = list_.GetAtmosphere().shadow;
    Use(shadow_, false);
    glUniform2f(shadow_.Uniform("slope"), list_.ShadowSlope().x, list_.ShadowSlope().y);
    // Premultiplied for the blending: black at alpha 0.4 leaves 0.6 of the ground's colour. The
    // shadow picture stores the same values, so it can be laid down with plain white.
    glUniform4f(shadow_.Uniform("shade"), shade.r * shade.a, shade.g * shade.a, shade.b * shade.a,
                shade.a);
    SetEnabled(GL_STENCIL_TEST, withStencil);
    DrawMeshes(list_.shadows);
    glDisable(GL_STENCIL_TEST);
  }

  // The caller must have chosen the program. The depth mask stays as the last batch set it, so
  // later passes set their own.
  void DrawMeshes(const std::vector<DrawList::MeshBatch>& batches) {
    using Instance = DrawList::Instance;
    SetEnabled(GL_CULL_FACE, cullsFaces_);
    for (const DrawList::MeshBatch& batch : batches) {
      glBindVertexArray(meshes_.Get(*batch.mesh).vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      unsigned location = kFirstInstanceAttribute;
      // OpenGL ES 3.0 has no first instance in its draw calls, so the attributes themselves start
      // further on: an instance is 68 bytes, so instance 10 starts at 680. A mesh's vertex array
      // may serve several batches, so they are pointed anew for each.
      size_t offset = batch.firstInstance * sizeof(Instance);
      static_assert(sizeof(Instance) == (4 * 3 + 4 + 1) * sizeof(float));
      for (const int floats : {3, 3, 3, 3, 4, 1}) {
        gl::FloatAttribute(location, floats, sizeof(Instance), offset);
        glVertexAttribDivisor(location++, 1);
        offset += floats * sizeof(float);
      }
      glDepthMask(batch.writesDepth);
      // Faces are clockwise from the front. A mirrored model or a mirrored view turns that round,
      // and the two together cancel out.
      glFrontFace(batch.mirrored == isViewMirrored_ ? GL_CW : GL_CCW);
      glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(batch.firstIndex * sizeof(uint32_t)),
                              batch.instanceCount);
    }
    // Sprites may wind either way, so culling must not outlast the meshes.
    glDisable(GL_CULL_FACE);
  }

  void DrawSprites(DrawList::Layer layer, bool grayed) {
    const DrawList::Sprites& sprites = list_.sprites[static_cast<int>(layer)];
    if (sprites.batches.empty()) return;
    // Sprites can be hidden by meshes but hide nothing themselves; among them, order alone
    // decides.
    glDepthMask(GL_FALSE);
    glBindVertexArray(spriteArray_);
    Stream(spriteBuffer_, sprites.vertices);
    for (const DrawList::SpriteBatch& batch : sprites.batches) {
      DrawTriangles(batch.texture, batch.tiled, batch.grayed || grayed, batch.firstVertex,
                    batch.vertexCount);
    }
  }

  // The caller binds the vertex array that first and count refer to.
  void DrawTriangles(const Texture& texture, bool tiled, bool grayed, int first, int count) {
    Use(!texture ? plain_ : grayed ? grayPicture_ : picture_, grayed);
    if (texture) {
      gl::UploadedTexture& uploaded = textures_.Get(texture.Source());
      glBindTexture(GL_TEXTURE_2D, uploaded.name);
      // Wrapping belongs to the texture, not to the draw call, so it is changed only when this use
      // differs from the last.
      if (std::exchange(uploaded.isTiled, tiled) != tiled) {
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
          glTexParameteri(GL_TEXTURE_2D, axis, tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
      }
    }
    glDrawArrays(GL_TRIANGLES, first, count);
  }

  void SetProjection(const Projection& projection) {
    projection_ = projection;
    // Makes the next Use upload the matrix even if its program is already current.
    current_ = nullptr;
  }

  // A change of program uploads both uniforms again, since each program keeps its own values,
  // perhaps from an earlier projection. The matrix is stored by rows, hence the transpose.
  void Use(const gl::Program& program, bool grayed) {
    if (current_ == &program && isCurrentGrayed_ == grayed) return;
    current_ = &program;
    isCurrentGrayed_ = grayed;
    program.Use();
    glUniformMatrix4fv(program.Uniform("projection"), 1, /*transpose=*/GL_TRUE, &projection_[0].x);
    glUniform1f(program.Uniform("gray"), grayed);
  }

  const bool isSoftware_ = IsSoftwareRenderer();
  const gl::Program lit_{Source(kCommon, kMeshInputs, kLitVertex), kPlainFragment};
  const gl::Program shadow_{Source(kMeshInputs, kShadowVertex), kPlainFragment};
  const gl::Program plain_{Source(kCommon, kSpriteVertex), kPlainFragment};
  const gl::Program picture_{Source(kCommon, kSpriteVertex),
                             Source(kPictureInputs, kPictureFragment)};
  const gl::Program grayPicture_{Source(kCommon, kSpriteVertex),
                                 Source(kCommon, kPictureInputs, kGrayPictureFragment)};
  const gl::Name instanceBuffer_ = gl::NewBuffer();
  const gl::Name canvasArray_ = gl::NewVertexArray(), canvasBuffer_ = gl::NewBuffer();
  const gl::Name spriteArray_ = gl::NewVertexArray(), spriteBuffer_ = gl::NewBuffer();
  gl::Cache<Bitmap, gl::UploadedTexture> textures_;
  gl::Cache<Mesh, gl::UploadedMesh> meshes_;
  std::optional<gl::Target> smooth_, resolved_;
  std::optional<gl::Picture> shadowPicture_;
  Rect pictureGround_;
  uint32_t pictureLayers_ = 0;
  bool cullsFaces_ = true;

  DrawList list_;
  Vector2 size_{1};
  Projection projection_{};
  const gl::Program* current_ = nullptr;
  bool isCurrentGrayed_ = false, isViewMirrored_ = false;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where its type is complete.
Renderer::~Renderer() = default;

void Renderer::DrawToWindow(const Canvas& overlay, glm::ivec2 size, bool smooth) {
  impl_->DrawToWindow(overlay, size, smooth);
}

Bitmap Renderer::DrawToBitmap(const Canvas& overlay, glm::ivec2 size) {
  return impl_->DrawToBitmap(overlay, size);
}

}  // namespace torvane::engine

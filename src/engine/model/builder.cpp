/*
 * Turns a parsed model or scene into a tree of node templates, which Apply then stamps onto real
 * nodes. The walk hands a Context down by value, so the matrix, colour and finish set by one
 * element reach what it holds but not its siblings. The Draft that the context points to gathers
 * faces, components and child nodes until Finish turns them into a template. An element that needs
 * no node of its own is baked into the mesh of the nearest draft around it. Expressions are
 * evaluated in nested scopes, and a used model starts from a fresh scope that holds its arguments
 * and its own defaults.
 */
#include "engine/model/builder.h"

#include "base/registry.h"
#include "base/text.h"
#include "engine/lightmaps.h"
#include "engine/model/components.h"
#include "engine/model/library.h"
#include "engine/model/shapes.h"
#include "engine/visuals.h"

namespace torvane::engine {
namespace {

// A resource's name can set a parameter, so these bound what a server could make us build.
constexpr int kDeepestNesting = 48;
// Visits are counted, not elements in the source: a box inside a row of 50 counts 50 times.
constexpr int kMostElements = 100'000;

// AddUse does not take these for parameters of the model. `shadow` and `color` still reach it, by
// ways of their own.
constexpr std::string_view kCommonAttributes =
    "if name tag layer active at rotate scale spin sway bob pulse period color glow additive "
    "shadow";
// Any other attribute of a model is a parameter, with its value as the default.
constexpr std::string_view kModelAttributes = "name match tag layer flying scene";

struct Repeater {
  std::string_view tag, attributes;
};
constexpr Repeater kRepeaters[] = {
    {"row", "count index step"},
    {"grid", "count index step"},
    {"ring", "count index radius start arc"},
    {"scatter", "count index size hole seed"},
    {"mirror", "index"},
};

// A node that is being filled.
struct Draft {
  NodeTemplate node;
  MeshBuilder mesh;
  std::optional<Box> bounds;  // of all at and below it
  // Added after the node's own mesh.
  std::vector<NodeTemplate::AddComponent> lastComponents;
  // Set by a collider without a size. The bounds are complete only in Finish, which then puts them
  // in the collider's place.
  bool fitsCollider = false;
  bool isRoot = false;
};

// What an element takes over from those around it.
struct Context {
  // Lives in a caller's stack frame. Copies of the context share it, which is how nested elements
  // fill the same node.
  Draft* draft;
  Matrix matrix;  // within the draft's node
  Color color = Color::White();
  MeshBuilder::Finish finish{.castsShadow = true};
  int depth = 0;
};

Matrix Moved(Vector3 by, float yaw = 0) {
  return Matrix::Compose(by, Rotation::Euler({0, yaw, 0}));
}

void Place(NodeTemplate& node, const Matrix& matrix) {
  node.position = matrix.origin;
  // The x axis is left out here. If the matrix mirrors, the rotation's own x axis points the other
  // way, and the negative x scale makes up for it: a plain mirror gives no rotation and scale (-1,
  // 1, 1).
  node.rotation = Rotation::Look(matrix.zAxis, matrix.yAxis);
  node.scale = {std::copysign(glm::length(matrix.xAxis), matrix.Determinant()),
                glm::length(matrix.yAxis), glm::length(matrix.zAxis)};
}

void Include(std::optional<Box>& bounds, const Box& box) {
  bounds = bounds ? bounds->Union(box) : box;
}

class Builder {
 public:
  NodeTemplate Build(const XmlElement& root, const Arguments& arguments) {
    isScene_ = root.name == "scene";
    isFlying_ = root.Flag("flying");
    Draft draft{.isRoot = true};
    if (isScene_) {
      // A scene takes no arguments, and its root gets no tag or layer.
      AddChildren(root, Scope(library_.GetPalette(), random_), {&draft});
    } else {
      AddModel(root, arguments, {&draft}, /*hasColor=*/false);
    }
    return Finish(draft);
  }

 private:
  void AddModel(const XmlElement& model, const Arguments& arguments, Context context,
                bool hasColor) {
    Scope scope(library_.GetPalette(), random_);
    for (const auto& [name, value] : arguments) scope.Set(name, value);
    if (hasColor) scope.Set("color", context.color);
    for (const auto& [name, expression] : model.attributes) {
      // Defaults come last and skip names that are already set: width="2" on the model gives way
      // to an argument of 3. A default may use the arguments and the defaults before it.
      if (!IsAmong(name, kModelAttributes) && !scope.Find(name))
        scope.Set(name, scope.Evaluate(model, expression));
    }
    // Only a model with no colour of its own, given or default, keeps the one it inherits.
    if (const Value* color = scope.Find("color")) context.color = scope.AsColor(model, *color);
    if (const Value* shadow = scope.Find("shadow"))
      context.finish.castsShadow = scope.AsNumber(model, *shadow) != 0;
    // Depth is 0 only for the model passed to Build. A used model adds to its user's node and must
    // not overwrite that node's tag and layer.
    if (context.depth == 0) Label(context.draft->node, model, scope);
    AddChildren(model, scope, context);
  }

  void AddChildren(const XmlElement& parent, const Scope& outer, Context context) {
    // Also what stops a model that uses itself without end. The context is a copy, so the depth
    // falls back by itself on return.
    if (++context.depth > kDeepestNesting) parent.Fail("models are nested too deeply");
    // A `let` thus holds for the siblings after it and what they contain, and ends with the
    // parent.
    Scope scope = outer.Inner();
    for (const XmlElement& child : parent.children) {
      if (++elementCount_ > kMostElements) child.Fail("the model is too large");
      // Tested before anything else of the child is evaluated, so a model may use itself as long
      // as a condition ends the chain.
      if (scope.Number(child, "if", 1) == 0) continue;
      if (child.name == "let") {
        for (const auto& [name, expression] : child.attributes) {
          if (name != "if") scope.Set(name, scope.Evaluate(child, expression));
        }
      } else if (child.name == "animate") {
        context.draft->node.components.push_back(ReadAnimation(child, scope));
      } else if (child.name == "collider") {
        AddCollider(child, scope, context);
      } else if (child.name == "lightmaps") {
        context.draft->lastComponents.push_back(ReadLightmaps(child, scope));
      } else {
        AddPlaced(child, scope, context);
      }
    }
  }

  static void AddCollider(const XmlElement& element, const Scope& scope, const Context& context) {
    element.AllowOnly("if size at");
    context.draft->fitsCollider = !element.Has("size");
    const Vector3 size = ReadSize(element, scope);
    // `at` is the middle of the base, so the box is raised by half its height: size 2 4 2 at the
    // origin spans y from 0 to 4.
    const Box box{scope.Vector(element, "at") + kUp * (size.y / 2), size};
    // A draft has one collider; a later element replaces an earlier one.
    context.draft->node.collider = box.Transformed(context.matrix);
  }

  void AddPlaced(const XmlElement& element, const Scope& scope, Context context) {
    // The element's own placing goes on the right, so it acts first: inside a group at x 10 with
    // scale 2, a child at x 1 lands at 12.
    context.matrix = context.matrix * Matrix::Compose(scope.Vector(element, "at"),
                                                      Rotation::Euler(ReadAngles(element, scope)),
                                                      scope.Vector(element, "scale", 1));
    context.color = scope.GetColor(element, "color", context.color);
    MeshBuilder::Finish& finish = context.finish;
    // The inherited value is the fallback, so glow="0" switches off the glow of a surrounding
    // group.
    finish.glows = scope.Number(element, "glow", finish.glows) != 0;
    finish.additive = scope.Number(element, "additive", finish.additive) != 0;
    finish.castsShadow = scope.Number(element, "shadow", finish.castsShadow) != 0;

    const NodeTemplate::AddComponent motion = ReadMotion(element, scope);
    const bool isLabelled =
        element.Has("name") || element.Has("tag") || element.Has("layer") || element.Has("active");
    // Without a label, a motion or a component of its own, the element needs no node, and its
    // faces join the current draft.
    if (!isLabelled && !motion && !FindComponentKind(element.name))
      return AddContent(element, scope, context);

    Draft& parent = *context.draft;
    Draft draft;
    draft.node.name = scope.Text(element, "name");
    draft.node.isActive = scope.Number(element, "active", 1) != 0;
    // Only labelled elements directly in the scene's outermost node become bases; those further
    // down stand on the base above them.
    draft.node.isBase = isScene_ && parent.isRoot && isLabelled;
    Label(draft.node, element, scope);
    if (motion) draft.node.components.push_back(motion);
    // The node takes over the whole matrix gathered since the parent's node. The content starts
    // again from identity, or it would be placed twice.
    const Matrix place = std::exchange(context.matrix, {});
    Place(draft.node, place);
    context.draft = &draft;
    AddContent(element, scope, context);
    // Must come before the bounds are read: Finish adds the box of the node's own mesh to them.
    parent.node.children.push_back(Finish(draft));
    if (draft.bounds) Include(parent.bounds, draft.bounds->Transformed(place));
  }

  // The parts are named from the node that holds the element; an empty part is that node.
  static NodeTemplate::AddComponent ReadLightmaps(const XmlElement& element, const Scope& scope) {
    element.AllowOnly("if images");
    struct Record {
      std::string part;
      int index;
      Vector4 scaleOffset;
    };
    std::vector<Texture> images;
    for (const std::string& path : Split(scope.Text(element, "images"), ' ')) {
      // Two spaces in a row give an empty piece, which must not shift the indices of the pictures
      // after it.
      if (path.empty()) continue;
      images.push_back(LoadTexture(path));
      if (!images.back()) element.Fail("no picture '" + path + "'");
    }
    std::vector<Record> records;
    for (const XmlElement& renderer : element.children) {
      if (renderer.name != "renderer") renderer.Fail("<lightmaps> holds only <renderer>s");
      renderer.AllowOnly("part index scale-offset");
      const float at = scope.Number(renderer, "index");
      // Put as a negation so that NaN fails as well. A fraction is cut off afterwards: 1.9 with
      // two pictures means index 1.
      if (!(at >= 0 && at < static_cast<float>(images.size()))) renderer.Fail("no such lightmap");
      const int index = static_cast<int>(at);
      std::vector<float> part = scope.Numbers(renderer, "scale-offset");
      if (part.empty()) part = {1, 1, 0, 0};
      if (part.size() != 4) renderer.Fail("'scale-offset' takes four numbers");
      records.push_back(
          {scope.Text(renderer, "part"), index, {part[0], part[1], part[2], part[3]}});
    }
    // Runs once for each node the template is applied to, so each copy finds its own parts while
    // the records stay as they were read.
    return [images = std::move(images), records = std::move(records)](Node& node, Node&) {
      std::vector<PrefabLightmapData::RendererInfo> infos;
      for (const Record& record : records) {
        const Ref<Node> part = record.part.empty() ? Ref<Node>(&node) : node.Find(record.part);
        infos.push_back(
            {part ? part->GetComponent<MeshVisual>() : nullptr, record.index, record.scaleOffset});
      }
      node.AddComponent<PrefabLightmapData>(std::move(infos), images);
    };
  }

  // One number is a turn about the vertical.
  static Vector3 ReadAngles(const XmlElement& element, const Scope& scope) {
    const std::vector<float> n = scope.Numbers(element, "rotate");
    if (n.size() <= 1) return {0, n.empty() ? 0 : n[0], 0};
    if (n.size() != 3) element.Fail("'rotate' takes one number or three");
    return {n[0], n[1], n[2]};
  }

  static void Label(NodeTemplate& node, const XmlElement& element, const Scope& scope) {
    node.tag = scope.Text(element, "tag");
    // Without the attribute the layer stays unset, and Apply leaves the node's layer alone.
    if (element.Has("layer"))
      node.layer = static_cast<int>(std::clamp(scope.Number(element, "layer"), 0.f, 31.f));
  }

  void AddContent(const XmlElement& element, const Scope& scope, Context context) {
    const auto allow = [&](std::string_view own, std::string_view more = "") {
      // The same element comes by again for each copy in a repeat and each use of its model; one
      // check will do. Its address is the key, so the parsed tree must stay in place during the
      // build.
      if (!checked_.insert(&element).second) return;
      element.AllowOnly(std::string(kCommonAttributes) + " " + std::string(own) + " " +
                        std::string(more));
    };
    const Repeater* repeater = std::ranges::find(kRepeaters, element.name, &Repeater::tag);
    if (const std::string_view attributes = ShapeAttributes(element.name); !attributes.empty()) {
      allow(attributes, "to top rough vary");
      AddShape(element, scope, context);
    } else if (element.name == "use") {
      // Not checked here, because which attributes are allowed depends on the model; AddUse does
      // that.
      AddUse(element, scope, context);
    } else if (repeater != std::end(kRepeaters)) {
      allow(repeater->attributes);
      AddRepeats(element, scope, context);
    } else if (const ComponentKind* kind = FindComponentKind(element.name)) {
      allow(kind->attributes);
      context.draft->node.components.push_back(kind->read(element, scope, context.color));
    } else if (element.name == "group" || element.name == "flat") {
      allow("");
      if (element.name == "flat") context.finish.glows = context.finish.painted = true;
      AddChildren(element, scope, context);
    } else {
      element.Fail("unknown element <" + element.name + ">");
    }
  }

  void AddShape(const XmlElement& element, const Scope& scope, Context context) {
    if (!element.children.empty()) element.Fail("a shape holds nothing; use a <group>");
    Shape shape = MakeShape(element, scope, context.color);
    if (shape.isLevel) context.finish.castsShadow = false;
    // Within a <flat>, a level shape is stood upright: its z runs up along y and its upper side
    // faces -z, so (1, 0, 2) goes to (1, 2, 0).
    if (shape.isLevel && context.finish.painted)
      context.matrix = context.matrix * Matrix{kRight, -kForward, kUp};
    const bool isMirrored = context.matrix.Determinant() < 0;
    for (Face& face : shape.faces) {
      for (auto& corner : face) corner.position = context.matrix.Apply(corner.position);
      // Mirroring turns the order of the corners round, and with it the side a face shows. This
      // must come before the test below, which relies on the normal.
      if (isMirrored) std::ranges::reverse(face);
      // Elsewhere heights are relative to a node that may itself stand higher or move, so 0 need
      // not be the ground.
      if (context.draft->isRoot && LiesOnTheGround(face)) continue;
      context.draft->mesh.AddFace(face, context.finish);
    }
  }

  // The underside of something that stands at height 0, which nobody will see.
  static bool LiesOnTheGround(const Face& face) {
    const auto isLow = [](const auto& corner) { return std::abs(corner.position.y) < 1e-4f; };
    return std::ranges::all_of(face, isLow) && NormalOf(face).y < 0;
  }

  void AddUse(const XmlElement& use, const Scope& scope, const Context& context) {
    const std::string name = scope.Text(use, "model");
    auto found = library_.FindModel(name);
    if (!found) use.Fail("no model '" + name + "'");
    for (const auto& [parameter, expression] : use.attributes) {
      if (parameter == "model" || IsAmong(parameter, kCommonAttributes)) continue;
      if (!found->model->Has(parameter))
        use.Fail("the model '" + name + "' has no '" + parameter + "'");
      // Evaluated in the scope of the <use>, not in the model's, so the expression sees the
      // caller's names.
      found->arguments.emplace_back(parameter, scope.Evaluate(use, expression));
    }
    // The context carries the shadow already, but a default on the model would override it; as an
    // argument it wins.
    if (use.Has("shadow"))
      found->arguments.emplace_back("shadow", context.finish.castsShadow ? 1.0 : 0.0);
    // A colour written on the <use> beats the model's default, while a merely inherited one does
    // not.
    AddModel(*found->model, found->arguments, context, use.Has("color"));
  }

  void AddRepeats(const XmlElement& element, const Scope& outer, const Context& context) {
    Scope scope = outer.Inner();
    Random seeded(std::llround(outer.Number(element, "seed")));
    // Must precede RepeatPlaces, which draws from the scope's generator. With a seed of its own, a
    // scatter does not depend on how many numbers were drawn before it.
    if (element.Has("seed")) scope.UseRandom(seeded);
    const std::vector<Matrix> places = RepeatPlaces(element, scope);
    for (size_t i = 0; i < places.size(); ++i) {
      Context copy = context;
      copy.matrix = context.matrix * places[i];
      scope.Set(element.Text("index", "i"), static_cast<double>(i));
      if (element.name == "mirror") scope.Set("side", i == 0 ? "R" : "L");
      if (element.name == "scatter") {
        // The place within the scatter itself, before the surrounding matrix is applied.
        scope.Set("x", places[i].origin.x);
        scope.Set("z", places[i].origin.z);
      }
      AddChildren(element, scope, copy);
    }
  }

  static std::vector<Matrix> RepeatPlaces(const XmlElement& element, const Scope& scope) {
    // The first copy is unchanged and the second has x reversed, matching sides R and L.
    if (element.name == "mirror") return {Matrix(), Matrix{-kRight}};
    const std::vector<float> counts = scope.Numbers(element, "count");
    const bool isGrid = element.name == "grid";
    if (counts.size() != (isGrid ? 2 : 1))
      element.Fail(isGrid ? "'count' takes two numbers" : "'count' takes a number");
    const float columns = std::floor(std::max(counts[0], 0.f));
    const float rows = isGrid ? std::floor(std::max(counts[1], 0.f)) : 1;
    // Compared as floats, before a huge product is converted to a size or any memory is taken.
    if (columns * rows > kMostElements) element.Fail("the model is too large");

    std::vector<Matrix> places(static_cast<size_t>(columns * rows));
    const Vector3 step = scope.Vector(element, "step", 1);
    for (size_t i = 0; i < places.size(); ++i) {
      // Centred on 0: four columns lie at -1.5, -0.5, 0.5 and 1.5 steps. With no columns the loop
      // does not run, so nothing is divided by 0.
      const float column = std::fmod(i, columns) - (columns - 1) / 2;
      if (element.name == "row") {
        places[i] = Moved(step * column);
      } else if (isGrid) {
        places[i] =
            Moved({step.x * column, 0, step.z * (std::floor(i / columns) - (rows - 1) / 2)});
      } else if (element.name == "ring") {
        const float arc = scope.Number(element, "arc", 360);
        // A full circle leaves out its end, which would fall on the first copy: 4 copies stand at
        // 0, 90, 180 and 270. A given arc fills both ends: 4 over 90 degrees stand at 0, 30, 60
        // and 90. A single copy still needs a divisor of 1.
        const float gaps = element.Has("arc") ? std::max(columns - 1, 1.f) : columns;
        // Turned first and then moved ahead, so each copy faces away from the centre.
        places[i] = Moved(Vector3(0), scope.Number(element, "start") + arc * i / gaps) *
                    Moved(kForward * scope.Number(element, "radius", 1));
      } else {
        places[i] = ScatterPlace(element, scope);
      }
    }
    return places;
  }

  // Evenly over an ellipse, outside its hole, facing any way.
  static Matrix ScatterPlace(const XmlElement& element, const Scope& scope) {
    const std::vector<float> size = scope.Numbers(element, "size");
    if (size.empty() || size.size() > 2) element.Fail("the size of a <scatter> is 'width depth'");
    Random& random = scope.GetRandom();
    const float hole = scope.Number(element, "hole");
    // Area grows with the square of the distance, so the root keeps the spread even. The hole is a
    // share of the size: with hole 0.5 and width 10, distances along x run from 2.5 to 5.
    const float reach = std::sqrt(std::lerp(hole * hole, 1.f, random.Value())) / 2;
    // The order of the three draws decides the result for a given seed.
    const float angle = random.Range(0.f, 2 * kPi);
    return Moved({std::sin(angle) * reach * size.front(), 0, std::cos(angle) * reach * size.back()},
                 random.Range(0.f, 360.f));
  }

  NodeTemplate Finish(Draft& draft) const {
    if (const auto mesh = draft.mesh.Build()) {
      Include(draft.bounds, mesh->bounds);
      // The mesh is shared by all nodes made from this template.
      draft.node.components.push_back([mesh, isFlying = isFlying_](Node& node, Node& base) {
        node.AddComponent<MeshVisual>(mesh).standsOn = isFlying ? nullptr : &base;
      });
    }
    // Lightmaps look up the node's MeshVisual, so the component that adds it has to run first.
    for (auto& add : draft.lastComponents) draft.node.components.push_back(std::move(add));
    // After the mesh's box was included. If nothing was built there are no bounds, and so no
    // collider.
    if (draft.fitsCollider) draft.node.collider = draft.bounds;
    return std::move(draft.node);
  }

  ModelLibrary& library_ = Inst<ModelLibrary>();
  // Starts alike in each Builder, and each build makes a new one, so repeated builds draw the same
  // numbers.
  Random random_{1};
  std::unordered_set<const XmlElement*> checked_;
  int elementCount_ = 0;
  bool isScene_ = false, isFlying_ = false;
};

}  // namespace

void NodeTemplate::Apply(Node& node, Node& base) const {
  node.tag = tag;
  if (layer) node.SetLayer(*layer);
  node.SetLocalPosition(position);
  node.SetLocalRotation(rotation);
  node.SetLocalScale(scale);
  node.SetCollider(collider);
  node.SetActive(isActive);
  Node& ownBase = isBase ? node : base;
  // Children come before components, because a component may search for nodes below its own, as
  // the lightmaps do.
  for (const NodeTemplate& child : children) child.Apply(node.AddChild(child.name), ownBase);
  for (const AddComponent& add : components) add(node, ownBase);
}

NodeTemplate BuildModel(const XmlElement& model, const Arguments& arguments) {
  return Builder().Build(model, arguments);
}

NodeTemplate BuildSceneNodes(const XmlElement& scene) { return Builder().Build(scene, {}); }

}  // namespace torvane::engine

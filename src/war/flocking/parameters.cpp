/*
 * Carries the flocking settings between XML, the rules of a GameManagerFlocking and a panel of
 * sliders. Reading parses a resource into a tree of XmlParsedInformation, from which
 * extractXmlValues fills a FlockingValues that setFlockingRuleValues copies into the manager. The
 * manager does this for itself in Awake, while UiManager keeps its own values, changed by the
 * sliders, and pushes them to the manager on its node in each Update. Saving goes the other way,
 * through SaveDocument and Write. Reads come from the engine's resources, but saves go to the
 * device's data folder.
 */
#include "war/flocking/parameters.h"

#include <algorithm>
#include <stdexcept>

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/device.h"
#include "engine/resources.h"
#include "engine/xml.h"
#include "toolkit/root.h"

namespace torvane::war::flocking {
namespace {

constexpr std::string_view kFolder = "Datas/Flocking/";

XmlParsedInformation Convert(const engine::XmlElement& element) {
  XmlParsedInformation node;
  node.elementName = element.name;
  node.text = element.text;
  // Goes through addAttribute, so an attribute given twice in one element throws here.
  for (const auto& attribute : element.attributes)
    node.addAttribute(attribute.name, attribute.value);
  for (const auto& child : element.children) node.addChild(Convert(child));
  return node;
}

std::string Escape(std::string_view text) {
  std::string escaped;
  // Taking one input character at a time keeps the ampersands it writes from being escaped again.
  // The single quote passes unchanged, which suits Write, as that puts attribute values in double
  // quotes.
  for (const char c : text) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

void Write(const XmlParsedInformation& node, std::string& out) {
  // Element and attribute names go out unescaped, so they must already be valid XML names.
  out += "<" + node.elementName;
  for (const auto& [key, value] : node.getAttributes())
    out += " " + key + "=\"" + Escape(value) + "\"";
  if (node.getChildren().empty() && node.text.empty()) {
    out += "/>";
    return;
  }
  // An element's text comes out before all its children, wherever it stood between them in a
  // parsed source.
  out += ">" + Escape(node.text);
  for (const auto& child : node.getChildren()) Write(child, out);
  out += "</" + node.elementName + ">";
}

XmlParsedInformation createFlockingRuleElement(const std::string& name, int minDist, int maxDist,
                                               int scalar) {
  XmlParsedInformation rule;
  rule.elementName = "flockingRule";
  // The attribute names here must match those extractXmlValues asks for, or a saved file could not
  // be read back.
  rule.addAttribute("name", name);
  rule.addAttribute("minDist", std::to_string(minDist));
  rule.addAttribute("maxDist", std::to_string(maxDist));
  rule.addAttribute("scalar", std::to_string(scalar));
  rule.addAttribute("type", "flockingRule");
  return rule;
}

}  // namespace

void XmlParsedInformation::addAttribute(const std::string& key, const std::string& value) {
  for (const auto& attribute : _attributes) {
    if (attribute.first == key)
      throw std::invalid_argument("the attribute " + key + " is given twice");
  }
  // Appending keeps the order of adding, which is also the order Write puts out.
  _attributes.emplace_back(key, value);
}

const std::string& XmlParsedInformation::getAttribute(const std::string& key) const {
  for (const auto& [name, value] : _attributes) {
    if (name == key) return value;
  }
  // A missing attribute is an error and not an empty string, so a reader cannot go on with a value
  // that was not given.
  throw std::out_of_range("could not find this attribute name. " + key);
}

void XmlParsedInformation::findChildrenWithName(const XmlParsedInformation& node,
                                                const std::string& name,
                                                std::vector<const XmlParsedInformation*>& result) {
  // The node itself is tested first, then its children depth first, so matches come in document
  // order and can include the node the search began at. The pointers lead into the tree and hold
  // only while it lives unchanged.
  if (node.elementName == name) result.push_back(&node);
  for (const auto& child : node._children) findChildrenWithName(child, name, result);
}

std::vector<const XmlParsedInformation*> XmlParsedInformation::getElementsByName(
    const std::string& name) const {
  std::vector<const XmlParsedInformation*> found;
  findChildrenWithName(*this, name, found);
  return found;
}

const XmlParsedInformation& XmlParsedInformation::getFirstElementByName(
    const std::string& name) const {
  const auto found = getElementsByName(name);
  if (found.empty()) throw std::out_of_range("could not find XML element with name " + name);
  return *found.front();
}

XmlReadWrite& XmlReadWrite::getInstance() {
  static XmlReadWrite instance;
  return instance;
}

std::string XmlReadWrite::ResourceName(std::string fileName) {
  fileName = ToLower(fileName);
  // Searches from the start after each removal, so an ending formed by the removal goes too:
  // "a.x.xmlml" becomes "a.xml" and then "a".
  for (size_t at = fileName.find(".xml"); at != std::string::npos; at = fileName.find(".xml")) {
    fileName.erase(at, 4);
  }
  return fileName;
}

XmlParsedInformation XmlReadWrite::readXmlDocument(const std::string& fileName) const {
  // The name may come with or without its ending and in mixed case: "dataStorage.xml" gives
  // "Datas/Flocking/datastorage.xml".
  const std::string path = std::string(kFolder) + ResourceName(fileName) + ".xml";
  const auto text = engine::Resources::Read(path);
  if (!text)
    throw std::runtime_error("Something went wrong reading the XML file. no resource " + path);
  try {
    // Errors of the parser and of Convert are both rethrown as a runtime_error with the same
    // opening words as for a missing resource.
    return Convert(engine::ParseXml(*text, path));
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("Something went wrong reading the XML file. ") +
                             error.what());
  }
}

void XmlReadWrite::saveXmlInfo(const XmlParsedInformation& document,
                               const std::string& fileName) const {
  std::string name = fileName;
  // Only the test ignores case; the name itself keeps its case, so "dataStorage" is written as
  // "dataStorage.xml".
  if (ToLower(name).find(".xml") == std::string::npos) name += ".xml";
  std::string text;
  Write(document, text);
  if (!WriteFileAtomic(engine::Device::DataFolder() / name, text)) {
    throw std::runtime_error("cannot write " + name);
  }
}

int parseAttribute(const std::string& elementName, const std::string& attributeName,
                   const std::string& value) {
  // A whole number that a signed 32-bit value holds, blanks and a sign allowed.
  const auto number = ParseInt(value);
  if (!number) {
    // The element and attribute names serve only this message. Bad text throws and does not become
    // 0.
    throw std::invalid_argument("could not parse value : " + value + " in element " + elementName +
                                ". Attribute : " + attributeName +
                                ". not a whole number of 32 bits");
  }
  return *number;
}

void extractXmlValues(const XmlParsedInformation& tree, FlockingValues& values,
                      const std::string& readerName) {
  // Speed is read first, so a document without it throws before a rule is touched. Values are
  // written as they are parsed, so those read before a later failure stay changed.
  values.speed =
      parseAttribute("speed", "value", tree.getFirstElementByName("speed").getAttribute("value"));
  // Rules are found at any depth. A rule that is absent leaves its three values as they were, and
  // of two with the same name the later wins.
  for (const auto* rule : tree.getElementsByName("flockingRule")) {
    const std::string& name = rule->getAttribute("name");
    int* target[3] = {nullptr, nullptr, nullptr};
    if (name == "Alignment") {
      target[0] = &values.alignmentMinDist, target[1] = &values.alignmentMaxDist,
      target[2] = &values.alignmentScale;
    } else if (name == "Cohesion") {
      target[0] = &values.cohesionMinDist, target[1] = &values.cohesionMaxDist,
      target[2] = &values.cohesionScale;
    } else if (name == "Separation") {
      target[0] = &values.separationMinDist, target[1] = &values.separationMaxDist,
      target[2] = &values.separationScale;
    } else {
      // An unknown rule name is passed over without an error, and its attributes are not parsed.
      continue;
    }
    // Must keep the order of the targets above, since one index serves both.
    const char* attributes[3] = {"minDist", "maxDist", "scalar"};
    for (int i = 0; i < 3; ++i) {
      *target[i] = parseAttribute(readerName, attributes[i], rule->getAttribute(attributes[i]));
    }
  }
}

XmlParsedInformation SaveDocument(const FlockingValues& values) {
  // Builds the shape extractXmlValues reads: a name, two distances and a scalar per rule, and a
  // separate speed element. Reading finds elements by name, so their order here is free.
  XmlParsedInformation rules;
  rules.elementName = "flockingRules";
  rules.addChild(createFlockingRuleElement("Alignment", values.alignmentMinDist,
                                           values.alignmentMaxDist, values.alignmentScale));
  rules.addChild(createFlockingRuleElement("Cohesion", values.cohesionMinDist,
                                           values.cohesionMaxDist, values.cohesionScale));
  rules.addChild(createFlockingRuleElement("Separation", values.separationMinDist,
                                           values.separationMaxDist, values.separationScale));
  XmlParsedInformation speed;
  speed.elementName = "speed";
  speed.addAttribute("value", std::to_string(values.speed));
  XmlParsedInformation document;
  document.elementName = "dataStorage";
  document.addChild(std::move(rules));
  document.addChild(std::move(speed));
  return document;
}

void setFlockingRuleValues(const FlockingValues& values, GameManagerFlocking& manager) {
  // Writes straight into the manager's rules. A pass already running has its own copy, so the new
  // values count from the next pass the manager starts.
  manager.speed = values.speed;
  const auto set = [](iRule& rule, int minDist, int maxDist, int scalar) {
    rule.minDist = minDist;
    rule.maxDist = maxDist;
    rule.scalar = scalar;
  };
  set(manager.rules.alignment, values.alignmentMinDist, values.alignmentMaxDist,
      values.alignmentScale);
  set(manager.rules.cohesion, values.cohesionMinDist, values.cohesionMaxDist, values.cohesionScale);
  set(manager.rules.separation, values.separationMinDist, values.separationMaxDist,
      values.separationScale);
}

void GameManagerFlocking::Awake() {
  FlockingValues values;
  // What the file sets before a failure stays set.
  try {
    extractXmlValues(XmlReadWrite::getInstance().readXmlDocument("dataStorage.xml"), values,
                     GetNode().name);
  } catch (...) {
    // When the read itself fails, values still holds its initial contents, and those go to the
    // manager before the error passes on.
    setFlockingRuleValues(values, *this);
    throw;
  }
  setFlockingRuleValues(values, *this);
}

void UiManager::Awake() {
  _dataStorage = XmlReadWrite::getInstance().readXmlDocument("dataStorage.xml");
  // Kept from the start, so a reset needs no further read.
  _defaults = XmlReadWrite::getInstance().readXmlDocument("default");
  UIFlockingPanel& panel = toolkit::Create<UIFlockingPanel>(this);
  toolkit::GetRoot().AddChild(panel);
  panel_ = &panel;
  // The order must match the panel's sliders and the same list in ShowValues, or a slider would
  // change another setting.
  int* fields[10] = {&values.speed,          &values.alignmentMinDist,  &values.alignmentMaxDist,
                     &values.alignmentScale, &values.cohesionMinDist,   &values.cohesionMaxDist,
                     &values.cohesionScale,  &values.separationMinDist, &values.separationMaxDist,
                     &values.separationScale};
  for (int i = 0; i < 10; ++i) {
    toolkit::Slider& slider = *panel.sliders[i];
    int* field = fields[i];
    // The handler keeps a reference to the slider and a pointer into this object's values, so both
    // must outlive it. The cast cuts off fractions: 3.9 is stored as 3.
    slider.onChanged.Add(this, [&slider, field] { *field = static_cast<int>(slider.Value()); });
  }
  panel.resetButton.onClick.Add(this, &UiManager::resetToDefaults);
  panel.saveButton.onClick.Add(this, &UiManager::saveChanges);
  // Comes after panel_ is set, because ShowValues does nothing without a panel.
  extractXmlValues(_dataStorage, values, GetNode().name);
  ShowValues();
}

void UiManager::ShowValues() {
  if (!panel_) return;
  int* fields[10] = {&values.speed,          &values.alignmentMinDist,  &values.alignmentMaxDist,
                     &values.alignmentScale, &values.cohesionMinDist,   &values.cohesionMaxDist,
                     &values.cohesionScale,  &values.separationMinDist, &values.separationMaxDist,
                     &values.separationScale};
  for (int i = 0; i < 10; ++i) {
    toolkit::Slider& slider = *panel_->sliders[i];
    // A slider holds its value within its range and reports the value it took, as when the
    // player moves it.
    const double held = std::clamp(static_cast<double>(*fields[i]), slider.Min(), slider.Max());
    // The clamped number also goes back into the field, so what is shown and what is used agree:
    // 14 on a slider that ends at 10 becomes 10 in both.
    slider.SetValue(held);
    *fields[i] = static_cast<int>(held);
  }
}

void UiManager::Update() {
  // Pushed in each frame, so a moved slider takes effect without a further call, and the values
  // the manager loaded for itself are replaced.
  if (const auto manager = GetNode().GetComponent<GameManagerFlocking>())
    setFlockingRuleValues(values, *manager);
}

void UiManager::resetToDefaults() {
  // Rules that the defaults leave out keep their present values. Nothing is written to disk until
  // saveChanges runs.
  extractXmlValues(_defaults, values, GetNode().name);
  ShowValues();
}

void UiManager::saveChanges() {
  // Saves the values as the sliders left them; a failed write throws out of the click handler.
  // _dataStorage keeps what was read in Awake.
  XmlReadWrite::getInstance().saveXmlInfo(SaveDocument(values), "dataStorage");
}

}  // namespace torvane::war::flocking

#include "edgesim/objects/AttributeSetObject.h"

#include <algorithm>

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/AttributeObject.h"
#include "edgesim/objects/ItemLookup.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

AttributeSetObject::AttributeSetObject(std::shared_ptr<Session> session, Lineage lineage,
                                       std::shared_ptr<AttributeSet> set)
    : SimObject("AttributeSet", std::move(session), std::move(lineage)), m_set(std::move(set)) {
  members().add({}, {"SetName"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(m_set->name);
  });
  members().add({}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(m_set->attributes.size()));
  });
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    return attribute(namedItem(m_set->attributes, arguments.value(0)));
  });
  members().add({}, {"Add"}, [this](Args& args) {
    Arguments arguments(args, {"Name", "Type"}, 2);
    std::string name = arguments.text(0);
    std::int32_t type = arguments.integer(1);
    if (name.empty()) throw Failure(codes::invalidArg, "An attribute needs a name");
    if (type != Attribute::textType)
      throw Failure(codes::invalidArg, "Unknown attribute type " + std::to_string(type));
    if (find(name) != m_set->attributes.end())
      throw Failure(codes::fail, "The set has an attribute \"" + name + "\" already");
    auto added = std::make_shared<Attribute>();
    added->name = name;
    added->type = type;
    m_set->attributes.push_back(added);
    return attribute(added);
  });
  members().add({}, {"Remove"}, [this](Args& args) {
    Arguments arguments(args, {"Name"}, 1);
    std::string name = arguments.text(0);
    auto found = find(name);
    if (found == m_set->attributes.end()) throw Failure(codes::badIndex, "No attribute \"" + name + "\"");
    (*found)->detached = true;
    m_set->attributes.erase(found);
    return Variant();
  });
}

std::vector<std::shared_ptr<Attribute>>::iterator AttributeSetObject::find(const std::string& name) {
  return std::find_if(m_set->attributes.begin(), m_set->attributes.end(),
                      [&](const auto& item) { return item->name == name; });
}

Variant AttributeSetObject::attribute(const std::shared_ptr<Attribute>& item) {
  return makeObject<AttributeObject>(sharedSession(), lineageWith(item), item);
}

std::vector<Variant> AttributeSetObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& item : m_set->attributes)
    result.push_back(attribute(item));
  return result;
}

}  // namespace edgesim

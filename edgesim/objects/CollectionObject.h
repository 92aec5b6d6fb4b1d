#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/SimObject.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

// Base of EdgeSim's collections over a list of model elements of type T: Count, Item (by position from 1,
// and by name where the collection's elements have names), find by name, Remove by name and For Each.
// A collection gives the elements it shows and the automation object that stands for one of them, picks
// the common members it has for its class's table and adds its own.
template <class T>
class CollectionObject : public SimObject {
 public:
  using Element = std::shared_ptr<T>;
  // The elements the collection shows, in the order it enumerates them.
  using Elements = std::function<std::vector<Element>()>;
  // The automation object that stands for an element, given the session and the element's lineage.
  using Wrap = std::function<solidedge::Variant(const std::shared_ptr<Session>&, Lineage, const Element&)>;
  // The name by which Item and find know an element (exact); without one, Item takes positions only.
  using NameOf = std::string (*)(const T&);

  // Wraps an element in an object of type O made from the session, the element's lineage and the element.
  template <class O>
  static Wrap wrapAs() {
    return [](const std::shared_ptr<Session>& session, Lineage lineage, const Element& element) {
      return makeObject<O>(session, std::move(lineage), element);
    };
  }
  static std::string nameField(const T& element) { return element.name; }

 protected:
  CollectionObject(std::string kind, std::shared_ptr<Session> session, Lineage lineage,
                   const MemberTable& members, Elements elements, Wrap wrap, NameOf nameOf = &nameField)
      : SimObject(std::move(kind), std::move(session), std::move(lineage), members),
        m_elements(std::move(elements)),
        m_wrap(std::move(wrap)),
        m_nameOf(nameOf) {}

  solidedge::Variant wrap(const Element& element) {
    return m_wrap(sharedSession(), lineageWith(element), element);
  }

  // Count, by the dispatch identifiers given (some collections have none) and by name.
  template <class O>
  static void addCount(MembersOf<O>& members, std::initializer_list<solidedge::DispId> ids) {
    members.add(ids, {"Count"}, [](CollectionObject& self, solidedge::Args& args) {
      expectNoArguments(args);
      return solidedge::Variant(static_cast<std::int32_t>(self.m_elements().size()));
    });
  }

  // Item(Index), the default member.
  template <class O>
  static void addItem(MembersOf<O>& members) {
    members.add({solidedge::ids::DefaultMember}, {"Item"}, [](CollectionObject& self, solidedge::Args& args) {
      Arguments arguments(args, {"Index"}, 1);
      return self.wrap(self.item(arguments.value(0)));
    });
  }

  // Remove(Name) of an element of the model's list behind the collection, which `listOf(self)` gives (it
  // outlives the object: the collection holds its owner). The removed element is detached, so its objects
  // fail from then on. `what` names an element in the failure: "No <what> "<name>"".
  template <class O, class ListOf>
  static void addRemove(MembersOf<O>& members, ListOf listOf, std::string what) {
    members.add({}, {"Remove"}, [listOf, what = std::move(what)](O& self, solidedge::Args& args) {
      Arguments arguments(args, {"Name"}, 1);
      std::string name = arguments.text(0);
      Element found = self.find(name);
      if (!found) throw solidedge::Failure(solidedge::codes::badIndex, "No " + what + " \"" + name + "\"");
      found->detached = true;
      std::erase(listOf(self), found);
      return solidedge::Variant();
    });
  }

  // The first element of that name; nothing when there is none or the elements have no names.
  Element find(const std::string& name) {
    if (!m_nameOf) return nullptr;
    for (const Element& element : m_elements())
      if (m_nameOf(*element) == name) return element;
    return nullptr;
  }

  std::vector<solidedge::Variant> enumerate() override {
    std::vector<solidedge::Variant> result;
    for (const Element& element : m_elements())
      result.push_back(wrap(element));
    return result;
  }

 private:
  // A text key is a name (a type mismatch where there are none), anything else a 1-based position.
  Element item(const solidedge::Variant& key) {
    using solidedge::Failure;
    namespace codes = solidedge::codes;
    if (key.kind() == solidedge::Variant::Kind::Text) {
      if (!m_nameOf) throw Failure(codes::typeMismatch, "Type mismatch");
      std::string name = key.asText();
      if (Element found = find(name)) return found;
      throw Failure(codes::badIndex, "No item named \"" + name + "\"");
    }
    if (key.isObject() || key.kind() == solidedge::Variant::Kind::List)
      throw Failure(codes::typeMismatch, "Type mismatch");
    std::int32_t position = key.asInt();
    std::vector<Element> all = m_elements();
    if (position < 1 || static_cast<std::size_t>(position) > all.size())
      throw Failure(codes::badIndex, "Invalid index " + std::to_string(position) + " (the collection has " +
                                         std::to_string(all.size()) + " items)");
    return all[static_cast<std::size_t>(position - 1)];
  }

  Elements m_elements;
  Wrap m_wrap;
  NameOf m_nameOf;
};

}  // namespace edgesim

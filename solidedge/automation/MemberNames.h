#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "solidedge/automation/Member.h"

namespace solidedge {

// The dispatch identifiers an application gives the member names its objects were asked for, looked up
// once per object kind and shared by the objects of one connection. A member with a name and a number
// (NamedMember) is reached by its name where the application knows it; the number is only the fallback.
// Where the two differ, the name wins, and the notes hear of it once for each kind of object.
class MemberNames {
 public:
  // Gives the application's identifier of a name on the object at hand, none where it does not know it.
  using LookUp = std::function<std::optional<DispId>(const std::string& name)>;
  using Notes = std::function<void(const std::string& text)>;

  // The application's identifier of `member`'s name on objects of `kind`; none when the member has no name
  // or the application does not know it. An empty kind is no kind: nothing is kept for it.
  std::optional<DispId> idOfName(const std::string& kind, const Member& member, const LookUp& lookUp);
  // What to invoke for `member` on an object of `kind`: the name's identifier where the application knows
  // the name, else the member's number; throws Failure(unknownName) for a name without number that the
  // application does not know.
  DispId idToInvoke(const std::string& kind, const Member& member, const LookUp& lookUp);
  // Whether the application was found not to know `member`'s name on objects of `kind`; false while that
  // is not known yet.
  bool knownUnknown(const std::string& kind, const Member& member);

  void setNotes(Notes notes);

 private:
  void noteDifference(const std::string& kind, const Member& member, DispId applicationId);

  // What was found for `member`'s name on objects of `kind`; none when it was not looked up yet. With
  // m_mutex held.
  const std::optional<DispId>* known(const std::string& kind, const Member& member) const;

  std::mutex m_mutex;
  // By kind, then by name in any letter case: a call finds its member's entry without building a key.
  std::map<std::string, std::map<std::string, std::optional<DispId>, NameLess>, std::less<>> m_ids;
  std::map<std::string, std::set<std::string, NameLess>, std::less<>> m_noted;  // the differences told
  Notes m_notes;
};

}  // namespace solidedge

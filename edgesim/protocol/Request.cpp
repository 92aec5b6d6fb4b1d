#include "edgesim/protocol/Request.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "edgesim/protocol/ProtocolError.h"
#include "edgesim/protocol/VariantCodec.h"

namespace edgesim::protocol {
namespace {

constexpr std::array operations{Operation::Get,   Operation::Put,     Operation::Call,
                                Operation::Items, Operation::Release, Operation::Command};

Operation parseOperation(const Json& op, RequestId id) {
  if (op.is_string()) {
    for (Operation operation : operations)
      if (op.get_ref<const std::string&>() == operationName(operation)) return operation;
  }
  throw ProtocolError("Unknown operation " + toLine(op), id);
}

solidedge::Member parseMember(const Json& member, RequestId id) {
  if (member.is_string()) return solidedge::Member(member.get<std::string>());
  if (member.is_number_integer()) {
    auto value = member.get<std::int64_t>();
    if (value >= std::numeric_limits<solidedge::DispId>::min() &&
        value <= std::numeric_limits<solidedge::DispId>::max())
      return solidedge::Member(static_cast<solidedge::DispId>(value));
  }
  throw ProtocolError("Member is neither a number nor a name: " + toLine(member), id);
}

// Well above the deepest valid request (lists of maxListDepth inside "named"). Deeper lines are refused
// before any value is printed into an error message, as printing recurses once per level.
constexpr std::size_t maxRequestNesting = 2 * maxListDepth;

std::size_t nestingDepth(std::string_view text) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool needsMember(Operation operation) {
  return operation != Operation::Items && operation != Operation::Release;
}

solidedge::Args parseArgs(const Json& request, HandleMap& handles, RequestId id) {
  solidedge::Args args;
  if (auto positional = request.find("args"); positional != request.end()) {
    if (!positional->is_array()) throw ProtocolError("\"args\" is no list", id);
    args.positional() = decodeList(*positional, handles);
  }
  if (auto named = request.find("named"); named != request.end()) {
    if (!named->is_object()) throw ProtocolError("\"named\" is no object", id);
    for (const auto& [name, value] : named->items())
      args.named().push_back(solidedge::NamedArg{name, decodeVariant(value, handles)});
  }
  return args;
}

Json memberJson(const solidedge::Member& member) {
  if (member.isId()) return member.id();
  return member.name();
}

}  // namespace

std::string encodeRequest(const Request& request, HandleMap& handles) {
  Json json{{"id", request.id}, {"handle", request.handle}, {"op", operationName(request.operation)}};
  if (request.operation == Operation::Release) {
    json["count"] = request.count;
    return toLine(json) + '\n';
  }
  if (needsMember(request.operation)) json["member"] = memberJson(request.member);
  if (!request.args.positional().empty()) json["args"] = encodeList(request.args.positional(), handles);
  if (!request.args.named().empty()) {
    Json named = Json::object();
    for (const solidedge::NamedArg& arg : request.args.named())
      named[arg.name] = encodeVariant(arg.value, handles);
    json["named"] = std::move(named);
  }
  if (request.operation == Operation::Put) json["value"] = encodeVariant(request.value, handles);
  return toLine(json) + '\n';
}

Request parseRequest(std::string_view line, HandleMap& handles) {
  Json json = Json::parse(line, nullptr, false);
  if (json.is_discarded()) throw ProtocolError("Malformed request: not valid JSON");
  if (!json.is_object()) throw ProtocolError("Malformed request: not a JSON object");

  Request request;
  auto id = json.find("id");
  if (id == json.end() || !id->is_number_integer())
    throw ProtocolError("Malformed request: no integer \"id\"");
  request.id = id->get<RequestId>();
  if (nestingDepth(line) > maxRequestNesting) throw ProtocolError("Lists nested too deeply", request.id);

  auto op = json.find("op");
  if (op == json.end()) throw ProtocolError("Malformed request: no \"op\"", request.id);
  request.operation = parseOperation(*op, request.id);

  auto handle = json.find("handle");
  if (handle != json.end()) {
    if (!handle->is_number_integer()) throw ProtocolError("\"handle\" is no integer", request.id);
    request.handle = handle->get<Handle>();
  } else if (request.operation != Operation::Command) {
    throw ProtocolError("Malformed request: no \"handle\"", request.id);
  }

  if (request.operation == Operation::Release) {
    if (auto count = json.find("count"); count != json.end()) {
      if (!count->is_number_integer() || count->get<std::int64_t>() < 1)
        throw ProtocolError("\"count\" is no positive integer", request.id);
      request.count = count->get<std::int64_t>();
    }
    return request;
  }

  if (needsMember(request.operation)) {
    auto member = json.find("member");
    if (member == json.end()) throw ProtocolError("Malformed request: no \"member\"", request.id);
    request.member = parseMember(*member, request.id);
  }
  try {
    request.args = parseArgs(json, handles, request.id);
    if (request.operation == Operation::Put) {
      auto value = json.find("value");
      if (value == json.end()) throw ProtocolError("Malformed request: put without \"value\"", request.id);
      request.value = decodeVariant(*value, handles);
    }
  } catch (const ProtocolError& error) {
    if (error.id()) throw;
    throw ProtocolError(error.what(), request.id);
  }
  return request;
}

}  // namespace edgesim::protocol

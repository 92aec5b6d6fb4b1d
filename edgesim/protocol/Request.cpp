#include "edgesim/protocol/Request.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "edgesim/protocol/ProtocolError.h"
#include "edgesim/protocol/VariantCodec.h"

namespace edgesim::protocol {
namespace {

constexpr std::array operations{Operation::Get,     Operation::Put,     Operation::Call, Operation::Items,
                                Operation::Release, Operation::Command, Operation::Batch};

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
  return operation != Operation::Items && operation != Operation::Release && operation != Operation::Batch;
}

bool needsHandle(Operation operation) {
  return operation != Operation::Command && operation != Operation::Batch;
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

Json batchReadJson(const BatchRead& read, HandleMap& handles) {
  Json json = Json::object();
  if (read.read) {
    json["read"] = *read.read;
  } else {
    json["handle"] = read.handle;
  }
  json["op"] = operationName(read.operation);
  if (read.operation == Operation::Get) json["member"] = memberJson(read.member);
  if (!read.args.empty()) json["args"] = encodeList(read.args, handles);
  return json;
}

// Read `place` of a batch; the request's id goes with any error.
BatchRead parseBatchRead(const Json& json, std::size_t place, HandleMap& handles, RequestId id) {
  const std::string where = "Read " + std::to_string(place) + " of the batch: ";
  if (!json.is_object()) throw ProtocolError(where + "not a JSON object", id);
  BatchRead read;
  auto op = json.find("op");
  if (op == json.end()) throw ProtocolError(where + "no \"op\"", id);
  read.operation = parseOperation(*op, id);
  if (read.operation != Operation::Get && read.operation != Operation::Items)
    throw ProtocolError(where + "only get and items can be read in a batch", id);

  auto handle = json.find("handle");
  auto earlier = json.find("read");
  if ((handle == json.end()) == (earlier == json.end()))
    throw ProtocolError(where + "give either \"handle\" or \"read\"", id);
  if (handle != json.end()) {
    if (!handle->is_number_integer()) throw ProtocolError(where + "\"handle\" is no integer", id);
    read.handle = handle->get<Handle>();
  } else {
    if (!earlier->is_number_unsigned() || earlier->get<std::uint64_t>() >= place)
      throw ProtocolError(where + "\"read\" names no earlier read", id);
    read.read = static_cast<std::size_t>(earlier->get<std::uint64_t>());
  }

  if (read.operation == Operation::Get) {
    auto member = json.find("member");
    if (member == json.end()) throw ProtocolError(where + "no \"member\"", id);
    read.member = parseMember(*member, id);
  }
  if (auto args = json.find("args"); args != json.end()) {
    if (!args->is_array()) throw ProtocolError(where + "\"args\" is no list", id);
    read.args = decodeList(*args, handles);
  }
  return read;
}

std::vector<BatchRead> parseBatch(const Json& request, HandleMap& handles, RequestId id) {
  auto reads = request.find("reads");
  if (reads == request.end() || !reads->is_array())
    throw ProtocolError("Malformed request: a batch without a \"reads\" list", id);
  std::vector<BatchRead> parsed;
  parsed.reserve(reads->size());
  for (const Json& read : *reads)
    parsed.push_back(parseBatchRead(read, parsed.size(), handles, id));
  return parsed;
}

}  // namespace

std::string encodeRequest(const Request& request, HandleMap& handles) {
  if (request.operation == Operation::Batch) {
    Json reads = Json::array();
    for (const BatchRead& read : request.reads)
      reads.push_back(batchReadJson(read, handles));
    return toLine(Json{
               {"id", request.id}, {"op", operationName(request.operation)}, {"reads", std::move(reads)}}) +
           '\n';
  }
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
  } else if (needsHandle(request.operation)) {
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
    if (request.operation == Operation::Batch) {
      request.reads = parseBatch(json, handles, request.id);
      return request;
    }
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

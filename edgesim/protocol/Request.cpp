#include "edgesim/protocol/Request.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "edgesim/protocol/JsonLine.h"
#include "edgesim/protocol/ProtocolError.h"
#include "edgesim/protocol/VariantCodec.h"

namespace edgesim::protocol {
namespace {

constexpr std::array operations{Operation::Get,   Operation::Put,     Operation::Call,
                                Operation::Items, Operation::Release, Operation::Command,
                                Operation::Batch, Operation::Each,    Operation::Ids};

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

std::vector<solidedge::NamedArg> parseNamed(const Json& named, HandleMap& handles, RequestId id) {
  if (!named.is_object()) throw ProtocolError("\"named\" is no object", id);
  std::vector<solidedge::NamedArg> args;
  for (const auto& [name, value] : named.items())
    args.push_back(solidedge::NamedArg{name, decodeVariant(value, handles)});
  return args;
}

void writeNamed(JsonLine& line, const std::vector<solidedge::NamedArg>& named, HandleMap& handles) {
  line.key("named").beginObject();
  for (const solidedge::NamedArg& arg : named)
    line.key(arg.name).variant(arg.value, handles);
  line.endObject();
}

solidedge::Args parseArgs(const Json& request, HandleMap& handles, RequestId id) {
  solidedge::Args args;
  if (auto positional = request.find("args"); positional != request.end()) {
    if (!positional->is_array()) throw ProtocolError("\"args\" is no list", id);
    args.positional() = decodeList(*positional, handles);
  }
  if (auto named = request.find("named"); named != request.end())
    args.named() = parseNamed(*named, handles, id);
  return args;
}

void writeMember(JsonLine& line, const solidedge::Member& member) {
  if (member.isId()) {
    line.integer(member.id());
  } else {
    line.text(member.name());
  }
}

void writeBatchRead(JsonLine& line, const BatchRead& read, HandleMap& handles) {
  line.beginObject();
  if (read.read) {
    line.key("read").integer(static_cast<std::int64_t>(*read.read));
  } else {
    line.key("handle").integer(read.handle);
  }
  line.key("op").text(operationName(read.operation));
  if (read.operation != Operation::Items) writeMember(line.key("member"), read.member);
  if (!read.args.empty()) line.key("args").list(read.args, handles);
  if (!read.named.empty()) writeNamed(line, read.named, handles);
  line.endObject();
}

// The next read of a batch after `earlier`; the request's id goes with any error.
BatchRead parseBatchRead(const Json& json, const std::vector<BatchRead>& earlier, HandleMap& handles,
                         RequestId id) {
  const std::size_t place = earlier.size();
  const std::string where = "Read " + std::to_string(place) + " of the batch: ";
  if (!json.is_object()) throw ProtocolError(where + "not a JSON object", id);
  BatchRead read;
  auto op = json.find("op");
  if (op == json.end()) throw ProtocolError(where + "no \"op\"", id);
  read.operation = parseOperation(*op, id);
  if (read.operation != Operation::Get && read.operation != Operation::Items &&
      read.operation != Operation::Each && read.operation != Operation::Call)
    throw ProtocolError(where + "only get, items, each and call go in a batch", id);

  auto handle = json.find("handle");
  auto target = json.find("read");
  if ((handle == json.end()) == (target == json.end()))
    throw ProtocolError(where + "give either \"handle\" or \"read\"", id);
  if (handle != json.end()) {
    if (!handle->is_number_integer()) throw ProtocolError(where + "\"handle\" is no integer", id);
    if (read.operation == Operation::Each) throw ProtocolError(where + "each goes over a read's list", id);
    read.handle = handle->get<Handle>();
  } else {
    if (!target->is_number_unsigned() || target->get<std::uint64_t>() >= place)
      throw ProtocolError(where + "\"read\" names no earlier read", id);
    read.read = static_cast<std::size_t>(target->get<std::uint64_t>());
    const Operation targetOperation = earlier[*read.read].operation;
    const bool listTarget = targetOperation == Operation::Items || targetOperation == Operation::Each;
    if ((read.operation == Operation::Each) != listTarget)
      throw ProtocolError(where + (listTarget ? "only each goes over the elements of a list read"
                                              : "each needs an items or each read"),
                          id);
  }

  if (read.operation != Operation::Items) {
    auto member = json.find("member");
    if (member == json.end()) throw ProtocolError(where + "no \"member\"", id);
    read.member = parseMember(*member, id);
  }
  if (auto args = json.find("args"); args != json.end()) {
    if (!args->is_array()) throw ProtocolError(where + "\"args\" is no list", id);
    read.args = decodeList(*args, handles);
  }
  if (auto named = json.find("named"); named != json.end()) {
    if (read.operation != Operation::Call) throw ProtocolError(where + "only a call has named arguments", id);
    read.named = parseNamed(*named, handles, id);
  }
  return read;
}

std::int64_t parseCount(const Json& count, RequestId id) {
  if (!count.is_number_integer() || count.get<std::int64_t>() < 1)
    throw ProtocolError("\"count\" is no positive integer", id);
  return count.get<std::int64_t>();
}

// A release names its handles in a list of [handle, count] pairs or, in the single form, one handle
// with its count (1 when left out).
std::vector<Release> parseReleases(const Json& request, Handle handle, RequestId id) {
  auto releases = request.find("releases");
  if (releases == request.end()) {
    auto count = request.find("count");
    return {Release{handle, count == request.end() ? 1 : parseCount(*count, id)}};
  }
  if (!releases->is_array()) throw ProtocolError("\"releases\" is no list", id);
  std::vector<Release> parsed;
  parsed.reserve(releases->size());
  for (const Json& pair : *releases) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer())
      throw ProtocolError("A release is no [handle, count] pair: " + toLine(pair), id);
    parsed.push_back(Release{pair[0].get<Handle>(), parseCount(pair[1], id)});
  }
  return parsed;
}

std::vector<BatchRead> parseBatch(const Json& request, HandleMap& handles, RequestId id) {
  auto reads = request.find("reads");
  if (reads == request.end() || !reads->is_array())
    throw ProtocolError("Malformed request: a batch without a \"reads\" list", id);
  std::vector<BatchRead> parsed;
  parsed.reserve(reads->size());
  for (const Json& read : *reads)
    parsed.push_back(parseBatchRead(read, parsed, handles, id));
  return parsed;
}

}  // namespace

std::string encodeRequest(const Request& request, HandleMap& handles) {
  JsonLine line;
  line.beginObject().key("id").integer(request.id);
  if (request.operation == Operation::Batch) {
    line.key("op").text(operationName(request.operation)).key("reads").beginList();
    for (const BatchRead& read : request.reads)
      writeBatchRead(line, read, handles);
    return line.endList().endObject().finish();
  }
  if (request.operation == Operation::Release) {
    line.key("op").text(operationName(request.operation)).key("releases").beginList();
    for (const Release& release : request.releases)
      line.beginList().integer(release.handle).integer(release.count).endList();
    return line.endList().endObject().finish();
  }
  line.key("handle").integer(request.handle).key("op").text(operationName(request.operation));
  if (needsMember(request.operation)) writeMember(line.key("member"), request.member);
  if (!request.args.positional().empty()) line.key("args").list(request.args.positional(), handles);
  if (!request.args.named().empty()) writeNamed(line, request.args.named(), handles);
  if (request.operation == Operation::Put) line.key("value").variant(request.value, handles);
  return line.endObject().finish();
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
  if (request.operation == Operation::Each)
    throw ProtocolError("Malformed request: each is read only in a batch", request.id);

  auto handle = json.find("handle");
  if (handle != json.end()) {
    if (!handle->is_number_integer()) throw ProtocolError("\"handle\" is no integer", request.id);
    request.handle = handle->get<Handle>();
  } else if (needsHandle(request.operation) &&
             !(request.operation == Operation::Release && json.contains("releases"))) {
    throw ProtocolError("Malformed request: no \"handle\"", request.id);
  }

  if (request.operation == Operation::Release) {
    request.releases = parseReleases(json, request.handle, request.id);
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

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

Operation parseOperation(const JsonValue& op, RequestId id) {
  std::string storage;
  const std::string_view name = op.isText() ? op.text(storage) : std::string_view();
  for (Operation operation : operations)
    if (op.isText() && name == operationName(operation)) return operation;
  throw ProtocolError("Unknown operation " + std::string(op.raw()), id);
}

solidedge::Member parseMember(const JsonValue& member, RequestId id) {
  if (member.isText()) return solidedge::Member(member.text());
  if (member.isInteger()) {
    const std::optional<std::int64_t> value = member.int64();
    if (value && *value >= std::numeric_limits<solidedge::DispId>::min() &&
        *value <= std::numeric_limits<solidedge::DispId>::max())
      return solidedge::Member(static_cast<solidedge::DispId>(*value));
  }
  throw ProtocolError("Member is neither a number nor a name: " + std::string(member.raw()), id);
}

// An integer that a handle or id is; none for any other value.
std::optional<std::int64_t> integerOf(const std::optional<JsonValue>& json) {
  return json ? json->int64() : std::nullopt;
}

// Well above the deepest valid request (lists of maxListDepth inside "named"). Deeper lines are refused
// before any value is decoded, as decoding recurses once per level.
constexpr std::size_t maxRequestNesting = 2 * maxListDepth;

// Used for both writing and reading single requests, so the two sides agree on when "member" is
// present. A command does need one: it holds the command's name.
bool needsMember(Operation operation) {
  return operation != Operation::Items && operation != Operation::Release && operation != Operation::Batch;
}

// A batch has no handle of its own because its reads each name their target; a command is not
// aimed at an object.
bool needsHandle(Operation operation) {
  return operation != Operation::Command && operation != Operation::Batch;
}

// In the order given; a name given twice keeps its first place and its last value.
std::vector<solidedge::NamedArg> parseNamed(const JsonValue& named, HandleMap& handles, RequestId id) {
  if (!named.isObject()) throw ProtocolError("\"named\" is no object", id);
  std::vector<solidedge::NamedArg> args;
  std::string name;
  bool isKey = true;
  for (const JsonValue element : named.elements()) {
    if (isKey) {
      name = element.text();
    } else {
      solidedge::Variant value = decodeVariant(element, handles);
      auto given = std::find_if(args.begin(), args.end(), [&](const auto& arg) { return arg.name == name; });
      if (given != args.end()) {
        given->value = std::move(value);
      } else {
        args.push_back(solidedge::NamedArg{name, std::move(value)});
      }
    }
    isKey = !isKey;
  }
  return args;
}

void writeNamed(JsonLine& line, const std::vector<solidedge::NamedArg>& named, HandleMap& handles) {
  line.key("named").beginObject();
  for (const solidedge::NamedArg& arg : named)
    line.key(arg.name).variant(arg.value, handles);
  line.endObject();
}

solidedge::Args parseArgs(const std::optional<JsonValue>& positional, const std::optional<JsonValue>& named,
                          HandleMap& handles, RequestId id) {
  solidedge::Args args;
  if (positional) {
    if (!positional->isList()) throw ProtocolError("\"args\" is no list", id);
    args.positional() = decodeList(*positional, handles);
  }
  if (named) args.named() = parseNamed(*named, handles, id);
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
  if (read.targetOnly) line.key("targetOnly").boolean(true);
  line.endObject();
}

// The next read of a batch after `earlier`; the request's id goes with any error.
BatchRead parseBatchRead(const JsonValue& json, const std::vector<BatchRead>& earlier, HandleMap& handles,
                         RequestId id) {
  const std::size_t place = earlier.size();
  const std::string where = "Read " + std::to_string(place) + " of the batch: ";
  if (!json.isObject()) throw ProtocolError(where + "not a JSON object", id);
  const auto [op, handle, target, member, args, named, targetOnly] =
      json.fields<7>({"op", "handle", "read", "member", "args", "named", "targetOnly"});
  BatchRead read;
  if (!op) throw ProtocolError(where + "no \"op\"", id);
  read.operation = parseOperation(*op, id);
  if (read.operation != Operation::Get && read.operation != Operation::Items &&
      read.operation != Operation::Each && read.operation != Operation::Call)
    throw ProtocolError(where + "only get, items, each and call go in a batch", id);

  if (handle.has_value() == target.has_value())
    throw ProtocolError(where + "give either \"handle\" or \"read\"", id);
  if (handle) {
    const std::optional<std::int64_t> number = integerOf(handle);
    if (!number) throw ProtocolError(where + "\"handle\" is no integer", id);
    if (read.operation == Operation::Each) throw ProtocolError(where + "each goes over a read's list", id);
    read.handle = *number;
  } else {
    const std::optional<std::int64_t> number = target->isUnsigned() ? target->int64() : std::nullopt;
    if (!number || static_cast<std::uint64_t>(*number) >= place)
      throw ProtocolError(where + "\"read\" names no earlier read", id);
    read.read = static_cast<std::size_t>(*number);
    const Operation targetOperation = earlier[*read.read].operation;
    const bool listTarget = targetOperation == Operation::Items || targetOperation == Operation::Each;
    if ((read.operation == Operation::Each) != listTarget)
      throw ProtocolError(where + (listTarget ? "only each goes over the elements of a list read"
                                              : "each needs an items or each read"),
                          id);
  }

  if (read.operation != Operation::Items) {
    if (!member) throw ProtocolError(where + "no \"member\"", id);
    read.member = parseMember(*member, id);
  }
  if (args) {
    if (!args->isList()) throw ProtocolError(where + "\"args\" is no list", id);
    read.args = decodeList(*args, handles);
  }
  if (named) {
    if (read.operation != Operation::Call) throw ProtocolError(where + "only a call has named arguments", id);
    read.named = parseNamed(*named, handles, id);
  }
  if (targetOnly) {
    if (!targetOnly->isBool()) throw ProtocolError(where + "\"targetOnly\" is no boolean", id);
    read.targetOnly = targetOnly->boolean();
  }
  return read;
}

std::int64_t parseCount(const JsonValue& count, RequestId id) {
  const std::optional<std::int64_t> value = count.isInteger() ? count.int64() : std::nullopt;
  if (!value || *value < 1) throw ProtocolError("\"count\" is no positive integer", id);
  return *value;
}

// A release names its handles in a list of [handle, count] pairs or, in the single form, one handle
// with its count (1 when left out).
std::vector<Release> parseReleases(const std::optional<JsonValue>& releases,
                                   const std::optional<JsonValue>& count, Handle handle, RequestId id) {
  if (!releases) return {Release{handle, count ? parseCount(*count, id) : 1}};
  if (!releases->isList()) throw ProtocolError("\"releases\" is no list", id);
  std::vector<Release> parsed;
  for (const JsonValue pair : releases->elements()) {
    const auto malformed = [&] {
      return ProtocolError("A release is no [handle, count] pair: " + std::string(pair.raw()), id);
    };
    if (!pair.isList()) throw malformed();
    std::array<std::optional<JsonValue>, 3> items;
    std::size_t size = 0;
    for (const JsonValue item : pair.elements()) {
      if (size == items.size()) break;
      items[size++] = item;
    }
    const std::optional<std::int64_t> released = integerOf(items[0]);
    if (size != 2 || !released) throw malformed();
    parsed.push_back(Release{*released, parseCount(*items[1], id)});
  }
  return parsed;
}

std::vector<BatchRead> parseBatch(const std::optional<JsonValue>& reads, HandleMap& handles, RequestId id) {
  if (!reads || !reads->isList())
    throw ProtocolError("Malformed request: a batch without a \"reads\" list", id);
  std::vector<BatchRead> parsed;
  for (const JsonValue read : reads->elements())
    parsed.push_back(parseBatchRead(read, parsed, handles, id));
  return parsed;
}

}  // namespace

// The id comes first, then the part that depends on the operation. A get of member 12 on handle 3
// with id 7 and no arguments gives {"id":7,"handle":3,"op":"get","member":12} and a newline. If
// the handle map throws, the unfinished line is lost with the local writer and nothing is
// returned.
std::string encodeRequest(const Request& request, HandleMap& handles) {
  JsonLine line;
  line.beginObject().key("id").integer(request.id);
  if (request.operation == Operation::Batch) {
    line.key("op").text(operationName(request.operation)).key("reads").beginList();
    for (const BatchRead& read : request.reads)
      writeBatchRead(line, read, handles);
    return line.endList().endObject().finish();
  }
  // Releases always go in the list form, even a single one: handle 5 with count 1 becomes
  // "releases":[[5,1]].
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
  // An empty value is still written, as null, because parseRequest refuses a put without the
  // field.
  if (request.operation == Operation::Put) line.key("value").variant(request.value, handles);
  return line.endObject().finish();
}

Request parseRequest(std::string_view line, HandleMap& handles) {
  const JsonText text(line);
  if (!text.valid()) throw ProtocolError("Malformed request: not valid JSON");
  const JsonValue json = text.root();
  if (!json.isObject()) throw ProtocolError("Malformed request: not a JSON object");
  const auto [idField, op, handle, member, args, named, value, releases, count, reads] = json.fields<10>(
      {"id", "op", "handle", "member", "args", "named", "value", "releases", "count", "reads"});

  Request request;
  const std::optional<std::int64_t> id = integerOf(idField);
  if (!id) throw ProtocolError("Malformed request: no integer \"id\"");
  request.id = *id;
  if (text.depth() > maxRequestNesting) throw ProtocolError("Lists nested too deeply", request.id);

  if (!op) throw ProtocolError("Malformed request: no \"op\"", request.id);
  request.operation = parseOperation(*op, request.id);
  if (request.operation == Operation::Each)
    throw ProtocolError("Malformed request: each is read only in a batch", request.id);

  if (handle) {
    const std::optional<std::int64_t> number = integerOf(handle);
    if (!number) throw ProtocolError("\"handle\" is no integer", request.id);
    request.handle = *number;
  } else if (needsHandle(request.operation) && !(request.operation == Operation::Release && releases)) {
    throw ProtocolError("Malformed request: no \"handle\"", request.id);
  }

  if (request.operation == Operation::Release) {
    request.releases = parseReleases(releases, count, request.handle, request.id);
    return request;
  }

  if (needsMember(request.operation)) {
    if (!member) throw ProtocolError("Malformed request: no \"member\"", request.id);
    request.member = parseMember(*member, request.id);
  }
  try {
    if (request.operation == Operation::Batch) {
      request.reads = parseBatch(reads, handles, request.id);
      return request;
    }
    request.args = parseArgs(args, named, handles, request.id);
    if (request.operation == Operation::Put) {
      if (!value) throw ProtocolError("Malformed request: put without \"value\"", request.id);
      request.value = decodeVariant(*value, handles);
    }
  } catch (const ProtocolError& error) {
    if (error.id()) throw;
    throw ProtocolError(error.what(), request.id);
  }
  return request;
}

}  // namespace edgesim::protocol

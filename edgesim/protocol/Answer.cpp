#include "edgesim/protocol/Answer.h"

#include <limits>

#include "edgesim/protocol/ProtocolError.h"
#include "edgesim/protocol/VariantCodec.h"

namespace edgesim::protocol {
namespace {

Json idJson(const std::optional<RequestId>& id) {
  return id ? Json(*id) : Json(nullptr);
}

solidedge::Failure parseFailure(const Json& failure) {
  auto code = failure.find("code");
  auto description = failure.find("description");
  if (!failure.is_object() || code == failure.end() || !code->is_number_integer() ||
      description == failure.end() || !description->is_string())
    throw ProtocolError("Malformed answer: bad \"failure\"");
  auto value = code->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw ProtocolError("Malformed answer: failure code out of range");
  return solidedge::Failure(static_cast<std::int32_t>(value), description->get<std::string>());
}

}  // namespace

std::string encodeAnswer(const Answer& answer, HandleMap& handles) {
  if (answer.failure) return encodeFailure(answer.id, *answer.failure);
  Json json{{"id", idJson(answer.id)}, {"value", encodeVariant(answer.value, handles)}};
  if (answer.byRef) json["byref"] = encodeList(*answer.byRef, handles);
  return toLine(json) + '\n';
}

std::string encodeFailure(std::optional<RequestId> id, const solidedge::Failure& failure) {
  Json json{{"id", idJson(id)},
            {"failure", Json{{"code", failure.code()}, {"description", failure.description()}}}};
  return toLine(json) + '\n';
}

Answer parseAnswer(std::string_view line, HandleMap& handles) {
  Json json = Json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw ProtocolError("Malformed answer: not a JSON object");

  Answer answer;
  auto id = json.find("id");
  if (id == json.end() || !(id->is_null() || id->is_number_integer()))
    throw ProtocolError("Malformed answer: bad \"id\"");
  if (id->is_number_integer()) answer.id = id->get<RequestId>();

  if (auto failure = json.find("failure"); failure != json.end()) {
    answer.failure = parseFailure(*failure);
    return answer;
  }
  auto value = json.find("value");
  if (value == json.end()) throw ProtocolError("Malformed answer: neither \"value\" nor \"failure\"");
  answer.value = decodeVariant(*value, handles);
  if (auto byRef = json.find("byref"); byRef != json.end()) answer.byRef = decodeList(*byRef, handles);
  return answer;
}

}  // namespace edgesim::protocol

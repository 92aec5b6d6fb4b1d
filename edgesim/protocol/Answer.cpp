/*
 * Converts answers between the Answer struct and their one-line JSON form. Encoding and parsing
 * test the alternatives in the same order: a failure first, then a batch's list of answers, then a
 * single value with its optional by-reference results. Values pass through the caller's HandleMap,
 * which swaps objects for handles. A line that breaks the format ends in a ProtocolError instead
 * of a partly filled answer.
 */
#include "edgesim/protocol/Answer.h"

#include <limits>

#include "edgesim/protocol/ProtocolError.h"
#include "edgesim/protocol/VariantCodec.h"

namespace edgesim::protocol {
namespace {

// A missing id is written as null, not left out, because parseAnswer insists on the field.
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
  // Checked before narrowing: 2147483648 is refused here, where a cast to 32 bits would turn it
  // into a negative code.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw ProtocolError("Malformed answer: failure code out of range");
  return solidedge::Failure(static_cast<std::int32_t>(value), description->get<std::string>());
}

Json failureJson(const solidedge::Failure& failure) {
  return Json{{"code", failure.code()}, {"description", failure.description()}};
}

// The answers keep the order of the reads, as position alone ties an answer to its read.
Json readAnswersJson(const std::vector<ReadAnswer>& answers, HandleMap& handles) {
  Json json = Json::array();
  for (const ReadAnswer& answer : answers) {
    if (answer.failure) {
      json.push_back(Json{{"failure", failureJson(*answer.failure)}});
    } else {
      json.push_back(Json{{"value", encodeVariant(answer.value, handles)}});
    }
  }
  return json;
}

std::vector<ReadAnswer> parseReadAnswers(const Json& json, HandleMap& handles) {
  if (!json.is_array()) throw ProtocolError("Malformed answer: \"answers\" is no list");
  std::vector<ReadAnswer> answers;
  answers.reserve(json.size());
  for (const Json& entry : json) {
    if (!entry.is_object()) throw ProtocolError("Malformed answer: a read's answer is no object");
    ReadAnswer answer;
    // When an entry has both fields, the failure wins and the value is not decoded.
    if (auto failure = entry.find("failure"); failure != entry.end()) {
      answer.failure = parseFailure(*failure);
    } else if (auto value = entry.find("value"); value != entry.end()) {
      answer.value = decodeVariant(*value, handles);
    } else {
      throw ProtocolError("Malformed answer: a read's answer has neither \"value\" nor \"failure\"");
    }
    answers.push_back(std::move(answer));
  }
  return answers;
}

}  // namespace

std::string encodeAnswer(const Answer& answer, HandleMap& handles) {
  if (answer.failure) return encodeFailure(answer.id, *answer.failure);
  if (answer.answers)
    return toLine(Json{{"id", idJson(answer.id)}, {"answers", readAnswersJson(*answer.answers, handles)}}) +
           '\n';
  Json json{{"id", idJson(answer.id)}, {"value", encodeVariant(answer.value, handles)}};
  // An engaged but empty list is still written, so the reader can tell "no arguments" from "no
  // by-reference results".
  if (answer.byRef) json["byref"] = encodeList(*answer.byRef, handles);
  return toLine(json) + '\n';
}

// Needs no HandleMap, since a code and a description hold no objects.
std::string encodeFailure(std::optional<RequestId> id, const solidedge::Failure& failure) {
  Json json{{"id", idJson(id)}, {"failure", failureJson(failure)}};
  return toLine(json) + '\n';
}

Answer parseAnswer(std::string_view line, HandleMap& handles) {
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next check
  // turns into a ProtocolError.
  Json json = Json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw ProtocolError("Malformed answer: not a JSON object");

  Answer answer;
  auto id = json.find("id");
  // Null is accepted and leaves answer.id empty; a missing or non-integer id is an error.
  if (id == json.end() || !(id->is_null() || id->is_number_integer()))
    throw ProtocolError("Malformed answer: bad \"id\"");
  if (id->is_number_integer()) answer.id = id->get<RequestId>();

  if (auto failure = json.find("failure"); failure != json.end()) {
    answer.failure = parseFailure(*failure);
    return answer;
  }
  if (auto answers = json.find("answers"); answers != json.end()) {
    answer.answers = parseReadAnswers(*answers, handles);
    return answer;
  }
  auto value = json.find("value");
  if (value == json.end()) throw ProtocolError("Malformed answer: neither \"value\" nor \"failure\"");
  answer.value = decodeVariant(*value, handles);
  if (auto byRef = json.find("byref"); byRef != json.end()) answer.byRef = decodeList(*byRef, handles);
  return answer;
}

}  // namespace edgesim::protocol

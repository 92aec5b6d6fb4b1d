#include "edgesim/protocol/Answer.h"

#include <limits>

#include "edgesim/protocol/JsonLine.h"
#include "edgesim/protocol/ProtocolError.h"
#include "edgesim/protocol/VariantCodec.h"

namespace edgesim::protocol {
namespace {

void writeId(JsonLine& line, const std::optional<RequestId>& id) {
  line.key("id");
  if (id) {
    line.integer(*id);
  } else {
    line.null();
  }
}

void writeFailure(JsonLine& line, const solidedge::Failure& failure) {
  line.key("failure").beginObject().key("code").integer(failure.code());
  line.key("description").text(failure.description()).endObject();
}

void writeReadAnswer(JsonLine& line, const ReadAnswer& read, HandleMap& handles) {
  line.beginObject();
  if (read.failure) {
    writeFailure(line, *read.failure);
  } else if (read.elements) {
    line.key("each").beginList();
    for (const ReadAnswer& element : *read.elements)
      writeReadAnswer(line, element, handles);
    line.endList();
  } else {
    line.key("value").variant(read.value, handles);
  }
  line.endObject();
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

// The answers of a batch's reads; `elements` for those of one read over each element, which have no
// elements of their own.
std::vector<ReadAnswer> parseReadAnswers(const Json& json, HandleMap& handles, bool elements = false) {
  if (!json.is_array()) throw ProtocolError("Malformed answer: \"answers\" is no list");
  std::vector<ReadAnswer> answers;
  answers.reserve(json.size());
  for (const Json& entry : json) {
    if (!entry.is_object()) throw ProtocolError("Malformed answer: a read's answer is no object");
    ReadAnswer answer;
    if (auto failure = entry.find("failure"); failure != entry.end()) {
      answer.failure = parseFailure(*failure);
    } else if (auto value = entry.find("value"); value != entry.end()) {
      answer.value = decodeVariant(*value, handles);
    } else if (auto each = entry.find("each"); each != entry.end() && !elements) {
      answer.elements = parseReadAnswers(*each, handles, true);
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
  JsonLine line;
  writeId(line.beginObject(), answer.id);
  if (answer.answers) {
    line.key("answers").beginList();
    for (const ReadAnswer& read : *answer.answers)
      writeReadAnswer(line, read, handles);
    return line.endList().endObject().finish();
  }
  line.key("value").variant(answer.value, handles);
  if (answer.byRef) line.key("byref").list(*answer.byRef, handles);
  return line.endObject().finish();
}

std::string encodeFailure(std::optional<RequestId> id, const solidedge::Failure& failure) {
  JsonLine line;
  writeId(line.beginObject(), id);
  writeFailure(line, failure);
  return line.endObject().finish();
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

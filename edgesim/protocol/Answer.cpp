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
  } else if (read.count) {
    line.key("count").integer(static_cast<std::int64_t>(*read.count));
  } else if (read.kept) {
    line.key("kept").boolean(true);
  } else {
    line.key("value").variant(read.value, handles);
  }
  line.endObject();
}

solidedge::Failure parseFailure(const JsonValue& failure) {
  if (!failure.isObject()) throw ProtocolError("Malformed answer: bad \"failure\"");
  const auto [code, description] = failure.fields<2>({"code", "description"});
  if (!code || !code->isInteger() || !description || !description->isText())
    throw ProtocolError("Malformed answer: bad \"failure\"");
  const std::optional<std::int64_t> value = code->int64();
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    throw ProtocolError("Malformed answer: failure code out of range");
  return solidedge::Failure(static_cast<std::int32_t>(*value), description->text());
}

// The answers of a batch's reads; `elements` for those of one read over each element, which have no
// elements of their own.
std::vector<ReadAnswer> parseReadAnswers(const JsonValue& json, HandleMap& handles, bool elements = false) {
  if (!json.isList()) throw ProtocolError("Malformed answer: \"answers\" is no list");
  std::vector<ReadAnswer> answers;
  for (const JsonValue entry : json.elements()) {
    if (!entry.isObject()) throw ProtocolError("Malformed answer: a read's answer is no object");
    const auto [failure, value, each, kept, count] =
        entry.fields<5>({"failure", "value", "each", "kept", "count"});
    ReadAnswer answer;
    if (failure) {
      answer.failure = parseFailure(*failure);
    } else if (value) {
      answer.value = decodeVariant(*value, handles);
    } else if (each && !elements) {
      answer.elements = parseReadAnswers(*each, handles, true);
    } else if (count && count->isUnsigned() && count->int64() && !elements) {
      answer.count = static_cast<std::size_t>(*count->int64());
    } else if (kept && kept->isBool() && kept->boolean()) {
      answer.kept = true;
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
  const JsonText text(line);
  if (!text.valid() || !text.root().isObject()) throw ProtocolError("Malformed answer: not a JSON object");
  const auto [id, failure, answers, value, byRef] =
      text.root().fields<5>({"id", "failure", "answers", "value", "byref"});

  Answer answer;
  if (!id || !(id->isNull() || id->isInteger())) throw ProtocolError("Malformed answer: bad \"id\"");
  if (id->isInteger()) {
    answer.id = id->int64();
    if (!answer.id) throw ProtocolError("Malformed answer: bad \"id\"");
  }

  if (failure) {
    answer.failure = parseFailure(*failure);
    return answer;
  }
  if (answers) {
    answer.answers = parseReadAnswers(*answers, handles);
    return answer;
  }
  if (!value) throw ProtocolError("Malformed answer: neither \"value\" nor \"failure\"");
  answer.value = decodeVariant(*value, handles);
  if (byRef) answer.byRef = decodeList(*byRef, handles);
  return answer;
}

}  // namespace edgesim::protocol

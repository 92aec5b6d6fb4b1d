#include "edgesim/server/RequestHandler.h"

#include <exception>
#include <string>

#include "edgesim/objects/SimObject.h"
#include "edgesim/protocol/Answer.h"
#include "edgesim/protocol/ProtocolError.h"
#include "solidedge/automation/CallBatch.h"

namespace edgesim::server {
namespace {

using protocol::Operation;
using solidedge::Failure;

Failure malformed(const std::string& description) {
  return Failure(solidedge::codes::invalidArg, description);
}

}  // namespace

std::optional<std::string> RequestHandler::handle(std::string_view line, HandleTable& handles) {
  // Stays empty until parsing succeeds, so the handlers below can tell whether a request id is
  // known.
  std::optional<protocol::RequestId> id;
  try {
    protocol::Request request = protocol::parseRequest(line, handles);
    id = request.id;
    // A release gets no answer at all, not even an empty one; the caller must not queue anything
    // for it.
    if (request.operation == Operation::Release) {
      for (const protocol::Release& release : request.releases)
        handles.release(release.handle, release.count);
      return std::nullopt;
    }
    protocol::Answer answer = perform(request, handles);
    return protocol::encodeAnswer(answer, handles);
  } catch (const protocol::ProtocolError& error) {
    // An id carried by the error wins, as parsing may fail after reading it. An unknown handle met
    // later, while performing, falls back to the id of the parsed request.
    return protocol::encodeFailure(error.id() ? error.id() : id, malformed(error.what()));
  } catch (const Failure& failure) {
    return protocol::encodeFailure(id, failure);
  } catch (const std::exception& error) {
    return protocol::encodeFailure(id, Failure(solidedge::codes::fail, error.what()));
  }
}

std::string RequestHandler::oversized() const {
  // There is no id to give, because a line over the limit is reported without being parsed.
  return protocol::encodeFailure(
      std::nullopt,
      malformed("Request too long (the limit is " + std::to_string(protocol::maxRequestBytes) + " bytes)"));
}

protocol::Answer RequestHandler::perform(protocol::Request& request, HandleTable& handles) {
  protocol::Answer answer;
  answer.id = request.id;
  if (request.operation == Operation::Command) {
    answer.value = m_commands.run(request.member.toString(), request.args);
    return answer;
  }
  if (request.operation == Operation::Batch) {
    answer.answers = performBatch(request, handles);
    return answer;
  }
  solidedge::ObjectRef target = handles.objectFor(request.handle);
  switch (request.operation) {
    case Operation::Get:
      answer.value = target->get(request.member, request.args);
      break;
    case Operation::Put:
      target->put(request.member, request.value, request.args);
      break;
    case Operation::Call:
      answer.value = target->call(request.member, request.args);
      break;
    case Operation::Items:
      answer.value = solidedge::Variant(target->items());
      break;
    case Operation::Ids: {
      const auto* simObject = dynamic_cast<const SimObject*>(target.get());
      const auto id = simObject ? simObject->idOfName(request.member.name()) : std::nullopt;
      if (id) answer.value = solidedge::Variant(*id);
      return answer;
    }
    default:
      break;
  }
  if (!request.args.positional().empty()) answer.byRef = std::move(request.args.positional());
  return answer;
}

// The reads (and calls) go to the application's objects in this process, which make each one as a call of
// its own when asked, in order: fault rules and the journal see them as single requests.
std::vector<protocol::ReadAnswer> RequestHandler::performBatch(const protocol::Request& request,
                                                               HandleTable& handles) {
  solidedge::CallBatch batch;
  std::vector<solidedge::CallBatch::Read> reads;
  reads.reserve(request.reads.size());
  // The target is an object or an earlier read.
  const auto add = [&batch](const auto& target, const protocol::BatchRead& read) {
    switch (read.operation) {
      case Operation::Items:
        return batch.items(target);
      case Operation::Call:
        return batch.call(target, read.member, read.args, read.named);
      default:
        return batch.get(target, read.member, read.args);
    }
  };
  // Every handle is looked up first, so a batch naming an unknown one is refused before any read is made.
  for (const protocol::BatchRead& read : request.reads) {
    if (read.operation == Operation::Each) {
      reads.push_back(batch.each(reads.at(*read.read), read.member, read.args));
    } else if (read.read) {
      reads.push_back(add(reads.at(*read.read), read));
    } else {
      reads.push_back(add(solidedge::Variant(handles.objectFor(read.handle)), read));
    }
    if (read.targetOnly) batch.targetOnly(reads.back());
  }
  std::vector<protocol::ReadAnswer> answers(reads.size());
  for (std::size_t place = 0; place < reads.size(); ++place) {
    try {
      const protocol::BatchRead& read = request.reads[place];
      if (read.operation == Operation::Each) {
        answers[place].elements = performEach(batch, reads[place], read.targetOnly);
      } else if (read.targetOnly && read.operation == Operation::Items) {
        answers[place].count = batch.elementCount(reads[place]);
      } else {
        answers[place].value = batch.value(reads[place]);
        answers[place].kept = read.targetOnly;
      }
    } catch (const Failure& failure) {
      answers[place].failure = failure;
    }
  }
  return answers;
}

// The elements of a read over each element, in the list's order; throws the failure of its list.
std::vector<protocol::ReadAnswer> RequestHandler::performEach(solidedge::CallBatch& batch,
                                                              solidedge::CallBatch::Read read,
                                                              bool targetOnly) {
  std::vector<protocol::ReadAnswer> elements(batch.elementCount(read));
  for (std::size_t index = 0; index < elements.size(); ++index) {
    try {
      elements[index].value = batch.value(read, index);
      elements[index].kept = targetOnly;
    } catch (const Failure& failure) {
      elements[index].failure = failure;
    }
  }
  return elements;
}

}  // namespace edgesim::server

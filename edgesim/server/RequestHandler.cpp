#include "edgesim/server/RequestHandler.h"

#include <exception>
#include <string>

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
  std::optional<protocol::RequestId> id;
  try {
    protocol::Request request = protocol::parseRequest(line, handles);
    id = request.id;
    if (request.operation == Operation::Release) {
      handles.release(request.handle, request.count);
      return std::nullopt;
    }
    protocol::Answer answer = perform(request, handles);
    return protocol::encodeAnswer(answer, handles);
  } catch (const protocol::ProtocolError& error) {
    return protocol::encodeFailure(error.id() ? error.id() : id, malformed(error.what()));
  } catch (const Failure& failure) {
    return protocol::encodeFailure(id, failure);
  } catch (const std::exception& error) {
    return protocol::encodeFailure(id, Failure(solidedge::codes::fail, error.what()));
  }
}

std::string RequestHandler::oversized() const {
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
    default:
      break;
  }
  if (!request.args.positional().empty()) answer.byRef = std::move(request.args.positional());
  return answer;
}

// The reads go to the application's objects in this process, which make each one as a call of its own
// when asked, in order: fault rules and the journal see them as single requests.
std::vector<protocol::ReadAnswer> RequestHandler::performBatch(const protocol::Request& request,
                                                               HandleTable& handles) {
  solidedge::CallBatch batch;
  std::vector<solidedge::CallBatch::Read> reads;
  reads.reserve(request.reads.size());
  // Every handle is looked up first, so a batch naming an unknown one is refused before any read is made.
  for (const protocol::BatchRead& read : request.reads) {
    const bool items = read.operation == Operation::Items;
    if (read.read) {
      const solidedge::CallBatch::Read target = reads.at(*read.read);
      reads.push_back(items ? batch.items(target) : batch.get(target, read.member, read.args));
    } else {
      const solidedge::Variant target(handles.objectFor(read.handle));
      reads.push_back(items ? batch.items(target) : batch.get(target, read.member, read.args));
    }
  }
  std::vector<protocol::ReadAnswer> answers(reads.size());
  for (std::size_t place = 0; place < reads.size(); ++place) {
    try {
      answers[place].value = batch.value(reads[place]);
    } catch (const Failure& failure) {
      answers[place].failure = failure;
    }
  }
  return answers;
}

}  // namespace edgesim::server

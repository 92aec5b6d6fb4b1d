#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The EdgeSim wire protocol: one JSON object per line in each direction over a Unix stream socket.
//
// Request:  {"id": N, "handle": H, "op": "get"|"put"|"call"|"items"|"release"|"command",
//            "member": DISPID | "Name", "args": [...], "named": {"Filename": ...}, "value": ... (put)}
// Answer:   {"id": N, "value": ..., "byref": [...]}  or  {"id": N, "failure": {"code": C, "description": D}}
//
// Batch:    {"id": N, "op": "batch", "reads": [READ, ...]}, READ = {"handle": H | "read": K,
//            "op": "get"|"items", "member": ... (get), "args": [...]}; "read": K targets the object that
//            read K (< this read's place) of the same batch gives.
// Answer:   {"id": N, "answers": [{"value": ...} | {"failure": {...}}, ...]}, one per read in order. Reads
//            are served in order, each as a single request of its own; one whose target read failed has
//            that failure. A batch that does not follow these rules is answered with one failure.
//
// "byref" holds the positional arguments as they are after the call, so by-reference results reach the
// caller. A release ({"op": "release", "handle": H, "count": K}) drops K references that the server handed
// out for H and is never answered. Handles belong to one connection; handle 0 is the application and is
// never released. A command request names a client command ("open", "save", "close", "list", "quit",
// "ping") in "member" with its arguments in "args".
namespace edgesim::protocol {

using Handle = std::int64_t;
using RequestId = std::int64_t;

constexpr Handle applicationHandle = 0;
// A request line longer than this is answered with a failure and discarded up to its newline.
constexpr std::size_t maxRequestBytes = std::size_t{1} << 20;
// Answers may be larger (long lists); the client still refuses a runaway line.
constexpr std::size_t maxAnswerBytes = std::size_t{64} << 20;
// Deeper nesting of lists is refused, so decoding never exhausts the stack.
constexpr int maxListDepth = 64;

enum class Operation { Get, Put, Call, Items, Release, Command, Batch };

std::string_view operationName(Operation operation);

}  // namespace edgesim::protocol

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The EdgeSim wire protocol: one JSON object per line in each direction over a Unix stream socket.
//
// Request:  {"id": N, "handle": H, "op": "get"|"put"|"call"|"items"|"release"|"command"|"ids",
//            "member": DISPID | "Name", "args": [...], "named": {"Filename": ...}, "value": ... (put)}
// Answer:   {"id": N, "value": ..., "byref": [...]}  or  {"id": N, "failure": {"code": C, "description": D}}
//
// Batch:    {"id": N, "op": "batch", "reads": [READ, ...]}, READ = {"handle": H | "read": K,
//            "op": "get"|"items"|"each"|"call", "member": ... (all but items), "args": [...],
//            "named": {...} (call only), "targetOnly": true (optional)}; "read": K targets the object that
//            read K (< this read's place) of the same batch gives. An "each" read (only with "read") gets the
//            member of every element of the list that read K gives, which must be an "items" or "each" read.
//            A "call" is a method call like a single one, without by-reference results.
// Answer:   {"id": N, "answers": [{"value": ...} | {"failure": {...}} | {"each": [ELEMENT, ...]}, ...]},
//            one per read in order; an "each" read has one {"value"} or {"failure"} per element, or one
//            failure when its list failed. Reads are served in order (the elements of an "each" read in
//            the list's order), each as a single request of its own; one whose target read (or element)
//            failed has that failure. A batch that does not follow these rules is answered with one
//            failure. A "targetOnly" read's object is kept only for the later reads of its batch: no
//            handle is handed out for it; when it succeeds it is answered {"kept": true} ({"count": N}, the
//            number of its elements, for an "items" read; {"kept": true} for each element of an "each" read
//            that succeeded). A client marks only reads whose later reads it sends in the same batch.
//
// An object travels as {"object": H, "kind": K}: its handle and the kind of object it is ("Sheet"), by which
// a client keeps what it learnt of one object for the others of its kind; "kind" may be left out. An "ids"
// request asks what dispatch id the object serves the name in "member" under, as GetIDsOfNames: the answer's
// value is that number, or null when the object has no member of that name.
//
// "byref" holds the positional arguments as they are after the call, so by-reference results reach the
// caller. A release ({"op": "release", "releases": [[H, K], ...]}) drops, for each pair, K references that
// the server handed out for H, in one pass, and is never answered; the single form {"op": "release",
// "handle": H, "count": K} (count 1 when left out) is read too. Handles belong to one connection; handle 0 is
// the application and is never released. A command request names a client command ("open", "save", "close",
// "list", "quit", "ping") in "member" with its arguments in "args".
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

enum class Operation { Get, Put, Call, Items, Release, Command, Batch, Each, Ids };

// The kind of the application object (handle 0), which its handle says without "kind".
constexpr std::string_view applicationKind = "Application";

std::string_view operationName(Operation operation);

}  // namespace edgesim::protocol

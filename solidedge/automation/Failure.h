#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace solidedge {

// A failed automation call: a 32-bit code and a description, as COM reports them. Its twin
// platform::ServiceError is a failed platform service (file, folder, process, settings) with the error
// numbers of the Windows services. They stay two types because the program treats them apart: a
// statement that may fail in the CAD application (ignoreFailure) must not hide a failed file operation.
class Failure : public std::exception {
 public:
  Failure(std::int32_t code, std::string description) : m_code(code), m_description(std::move(description)) {}

  std::int32_t code() const noexcept { return m_code; }
  const std::string& description() const noexcept { return m_description; }
  const char* what() const noexcept override { return m_description.c_str(); }

 private:
  std::int32_t m_code;
  std::string m_description;
};

// Codes that the automation layer and EdgeSim report: automation's run-time error numbers, and the HRESULT
// values that COM uses (the comments give their names in the Windows SDK).
namespace codes {
constexpr std::int32_t overflow = 6;
constexpr std::int32_t typeMismatch = 13;
constexpr std::int32_t objectNotSet = 91;
constexpr std::int32_t objectRequired = 424;

// An HRESULT, as written in hex, in the signed 32-bit form that a Failure carries.
constexpr std::int32_t hresult(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}

constexpr std::int32_t fail = hresult(0x80004005u);  // E_FAIL
// The dispatch interface's (DISP_E_MEMBERNOTFOUND, _PARAMNOTFOUND, _UNKNOWNNAME, _BADINDEX, _BADPARAMCOUNT).
constexpr std::int32_t memberNotFound = hresult(0x80020003u);
constexpr std::int32_t paramNotFound = hresult(0x80020004u);
constexpr std::int32_t unknownName = hresult(0x80020006u);
constexpr std::int32_t badIndex = hresult(0x8002000Bu);
constexpr std::int32_t badParamCount = hresult(0x8002000Eu);
// Win32 error numbers as HRESULTs (ERROR_FILE_NOT_FOUND, _ACCESS_DENIED, _INVALID_PARAMETER, and
// RPC_S_SERVER_UNAVAILABLE: the application's process is gone).
constexpr std::int32_t fileNotFound = hresult(0x80070002u);
constexpr std::int32_t accessDenied = hresult(0x80070005u);
constexpr std::int32_t invalidArg = hresult(0x80070057u);
constexpr std::int32_t serverUnavailable = hresult(0x800706BAu);
// Finding and starting the application: REGDB_E_CLASSNOTREG, MK_E_UNAVAILABLE (no running object of the
// class), and CO_E_SERVER_EXEC_FAILURE (a started application did not make itself reachable).
constexpr std::int32_t classNotRegistered = hresult(0x80040154u);
constexpr std::int32_t operationUnavailable = hresult(0x800401E3u);
constexpr std::int32_t serverExecutionFailed = hresult(0x80080005u);
// Calls to the application: RPC_E_TIMEOUT, and RPC_E_CALL_REJECTED (the application is busy, a modal
// dialog is open, say; the caller tries again).
constexpr std::int32_t callTimedOut = hresult(0x8001011Fu);
constexpr std::int32_t callRejected = hresult(0x80010001u);
}  // namespace codes

// The failure of a call through an empty reference.
Failure objectNotSet();

// True when the failure says that the object has no such member (DISP_E_MEMBERNOTFOUND, or
// DISP_E_UNKNOWNNAME for a name): objects of different kinds have different members.
bool isMissingMember(const Failure& failure);

// Runs `read` on a member that the object may lack: its value, or none when the object has no such member.
// Every other failure passes.
template <class Read>
auto unlessMissing(Read&& read) -> std::optional<decltype(read())> {
  try {
    return std::forward<Read>(read)();
  } catch (const Failure& failure) {
    if (!isMissingMember(failure)) throw;
    return std::nullopt;
  }
}

// "code / description", the failure text that operations record for getError.
std::string failureText(const Failure& failure);

// A code as COM's tools write it: "0x" and eight upper-case hex digits, e.g. 0x80080005.
std::string hexCode(std::int32_t code);

// Runs one automation statement whose failure does no harm; gives false when it failed, after handing
// the failure to `onFailure` (e.g. to report the last of several). Only a Failure is caught; any other
// exception passes.
template <class Statement, class OnFailure>
bool ignoreFailure(Statement&& statement, OnFailure&& onFailure) {
  try {
    std::forward<Statement>(statement)();
    return true;
  } catch (const Failure& failure) {
    std::forward<OnFailure>(onFailure)(failure);
    return false;
  }
}

template <class Statement>
bool ignoreFailure(Statement&& statement) {
  return ignoreFailure(std::forward<Statement>(statement), [](const Failure&) {});
}

}  // namespace solidedge

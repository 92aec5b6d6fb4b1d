#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/ProcessService.h"
#include "platform/win32/ScopedHandle.h"

namespace platform::win32 {

// Processes through the Toolhelp snapshot, CreateProcessW and TerminateProcess. The census lists only
// processes of this user in this session: an automation client reaches no others, and another user's
// copy of a program must not count as this user's.
class Win32ProcessService : public ProcessService {
 public:
  Win32ProcessService();

  std::optional<std::vector<ProcessEntry>> snapshot() override;
  // Runs the command line as VB's Shell does, minimized with the focus. Its program is found as
  // CreateProcessW finds one, except that an unquoted path with blanks that could name two programs
  // ("C:\Program Files\x.exe" and "C:\Program.exe") is refused. Throws ServiceError.
  std::uint32_t start(const std::string& commandLine) override;
  bool terminate(std::uint32_t id, std::int32_t exitCode) override;
  std::string userName() override;

 private:
  bool ownsProcess(std::uint32_t id) const;

  std::vector<unsigned char> m_userSid;
  DWORD m_session = 0;
  // Handles of started processes, held until the census sees them ended so that their ids are not reused
  // by another process while a caller still waits for them.
  std::map<std::uint32_t, FileHandle> m_started;
};

}  // namespace platform::win32

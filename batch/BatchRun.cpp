#include "batch/BatchRun.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>

#include "batch/ApplicationCheck.h"
#include "batch/BatchSession.h"
#include "batch/BatchStart.h"
#include "batch/DryRun.h"
#include "batch/ExchangePasses.h"
#include "batch/UnattendedApplication.h"
#include "batch/reports/BatchReporting.h"
#include "batch/reports/TerminalText.h"
#include "platform/Factory.h"
#include "run/RunGlobals.h"
#include "solidedge/clsSolidEdge.h"

namespace {

// One run: its start, then the application check, the dry run or the exchange.
class BatchProgram {
 public:
  BatchProgram(const BatchOptions& options, const BatchEnvironment& environment)
      : m_session(options, environment) {}

  int run() {
    if (auto stop = BatchStart(m_session).start()) return m_session.say(*stop);
    if (m_session.options.checkApplication) return checkRun();
    // The exchange's guards amend the records until the report is finished.
    ExchangePasses passes(m_session);
    std::optional<Stop> stop = m_session.options.dryRun ? DryRun(m_session).planRun() : passes.run();
    if (m_session.reporting) m_session.reporting->finish(!stop || stop->status == batchExit::draftsFailed);
    if (stop) return m_session.say(*stop);
    return m_session.reporting && m_session.reporting->anyFailedOrRefused() ? batchExit::draftsFailed
                                                                            : batchExit::done;
  }

 private:
  // ---- The application check: every member and command a run uses, nothing of the user's changed ----

  int checkRun() {
    clsSolidEdge connection(m_session.environment.host, m_session.services);
    const solidedge::Variant application = connection.liefereSolidEdgeApplication();
    if (application.isNothing())
      return m_session.say(
          Stop{batchExit::cannotStart, "Error during init of clsSolidEdgeDraft: " + connection.getError()});
    const UnattendedApplication unattended(application);
    const std::vector<CheckRow> rows =
        checkApplication(connection, globals::sVorlagenDatei, m_session.services, m_session.exchangeSettings);
    if (m_session.environment.output) *m_session.environment.output << checkTable(rows) << std::flush;
    const bool allWork = std::all_of(rows.begin(), rows.end(), [](const CheckRow& row) { return row.works; });
    return allWork ? batchExit::done : batchExit::draftsFailed;
  }

  BatchSession m_session;
};

}  // namespace

int runBatch(const BatchOptions& options, const BatchEnvironment& environment) {
  BatchProgram program(options, environment);
  return program.run();
}

int runBatchProgram(const std::vector<std::string>& arguments,
                    const std::function<BatchConnection()>& connect) {
  const CommandLine line = readCommandLine(arguments);
  std::cout << line.output << std::flush;
  std::cerr << line.errors << std::flush;
  if (!line.options) return line.exitStatus;
  try {
    BatchEnvironment environment;
    BatchConnection connection = connect();
    environment.services = platform::createServices("Sorvane", connection.clipboardFolder);
    environment.host = std::move(connection.host);
    environment.applicationProcessId = std::move(connection.applicationProcessId);
    environment.applicationFolder = platform::executableFolder();
    environment.input = &std::cin;
    environment.output = &std::cout;
    environment.errors = &std::cerr;
    environment.errorsAreTerminal = platform::standardErrorIsTerminal();
    return runBatch(*line.options, environment);
  } catch (const std::exception& failure) {
    std::cerr << "SorvaneBatch: " << terminalText(failure.what()) << '\n';
  } catch (...) {
    std::cerr << "SorvaneBatch: an unknown failure ended the run\n";
  }
  return batchExit::cannotStart;
}

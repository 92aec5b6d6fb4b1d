#include "batch/BatchOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "batch/reports/TerminalText.h"
#include "platform/NumberText.h"

namespace {

constexpr int usageStatus = 2;
constexpr double maximumPauseSeconds = 60.0;

bool hasReportExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == "csv" || extension == "json" || extension == "html";
}

// A number of exactly `digits` decimal digits at `position`, within [low, high].
std::optional<std::int32_t> number(std::string_view text, std::size_t position, std::size_t digits,
                                   std::int32_t low, std::int32_t high) {
  if (position + digits > text.size()) return std::nullopt;
  const std::string_view part = text.substr(position, digits);
  if (!std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  std::int32_t value = 0;
  std::from_chars(part.data(), part.data() + part.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::int32_t daysInMonth(std::int32_t year, std::int32_t month) {
  constexpr std::int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// YYYY-MM-DD, optionally followed by "T" or a blank and HH:MM or HH:MM:SS; a date alone is its midnight.
std::optional<platform::LocalTime> isoTime(std::string_view text) {
  platform::LocalTime time;
  const auto year = number(text, 0, 4, 1, 9999);
  const auto month = number(text, 5, 2, 1, 12);
  if (!year || !month || text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto day = number(text, 8, 2, 1, daysInMonth(*year, *month));
  if (!day) return std::nullopt;
  time = {*year, *month, *day, 0, 0, 0.0};
  if (text.size() == 10) return time;
  if ((text[10] != 'T' && text[10] != ' ') || (text.size() != 16 && text.size() != 19) || text[13] != ':')
    return std::nullopt;
  const auto hour = number(text, 11, 2, 0, 23);
  const auto minute = number(text, 14, 2, 0, 59);
  if (!hour || !minute) return std::nullopt;
  time.hour = *hour;
  time.minute = *minute;
  if (text.size() == 16) return time;
  const auto second = number(text, 17, 2, 0, 59);
  if (text[16] != ':' || !second) return std::nullopt;
  time.second = *second;
  return time;
}

struct Parser {
  CLI::App app{
      "Exchanges the background sheets of Solid Edge drafts for those of a template, without the "
      "window: the same checks, log lines and results as the window's Batch.",
      "SorvaneBatch"};
  BatchOptions options;
  std::string shardText;
  bool byForm = false;
  bool byName = false;
  std::string copyCustom;
  std::string pauseText;
  std::string modifiedBefore;
  std::string modifiedAfter;
  std::vector<std::string> where;

  Parser() {
    // A path such as "/a" stays a path on Windows too, where CLI11 would otherwise read it as an option.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", batchVersionText, "Print the version and exit");
    app.add_option("PATH", options.paths,
                   "A folder (its drafts), a folder ending in /* (it and all below) or one draft; none: the "
                   "[Folder] list of Sorvane.ini");
    app.add_option("--list", options.listFile, "More paths, one a line (- is standard input)")
        ->type_name("FILE");
    app.add_option("--template", options.templateFile,
                   "The template draft; default: the window's stored template folder and name")
        ->type_name("FILE");
    auto* form = app.add_flag("--by-form", byForm, "Match sheets by form number");
    auto* name = app.add_flag("--by-name", byName, "Match sheets by the [Sheetnames] map of Sorvane.ini");
    form->excludes(name);
    name->excludes(form);
    app.add_option("--copy-custom", copyCustom,
                   "Copy the template's custom properties, replacing or passing over those of the same name")
        ->check(CLI::IsMember({"replace", "skip"}))
        ->type_name("replace|skip");
    app.add_option("--config", options.configFolder, "Another configuration folder")->type_name("DIR");
    app.add_option("--lang", options.language, "The language of the texts (such as en_US)")
        ->type_name("CODE");
    app.add_option("--shard", shardText,
                   "Only the drafts of part K of N (1 <= K <= N), by a hash of the path")
        ->type_name("K/N");
    app.add_flag("--dry-run", options.dryRun, "Open each draft read-only, report what would happen");
    app.add_flag("--check-application", options.checkApplication,
                 "Check every member and command a run uses against the CAD application (the template is "
                 "opened, never saved; a scratch copy takes the copy, delete and paste) and print a table; "
                 "status 0 only when all works");
    app.add_option("--report", options.report,
                   "Write a report as the run goes: FILE.csv, FILE.json or FILE.html (a page for a browser)")
        ->type_name("FILE");
    app.add_option("--pictures", options.pictures,
                   "Pictures of each background sheet before and after (dry run: and what it would become)")
        ->type_name("DIR");
    app.add_flag("--quiet", options.quiet, "No progress on standard error");
    app.add_option("--pause", pauseText,
                   "Seconds to pause after each select-all and command before its effect is waited for "
                   "(default 0.1; 0 allowed)")
        ->type_name("SECONDS");
    addSafetyOptions();
    addFilterOptions();
  }

  void addFilterOptions() {
    FilterOptions& filters = options.filters;
    app.add_option("--include", filters.include,
                   "Only drafts whose path below the folder given matches PATTERN (* ? # [...]; repeatable: "
                   "any of them)")
        ->type_name("PATTERN")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--exclude", filters.exclude,
                   "No draft whose path below the folder given matches PATTERN (repeatable)")
        ->type_name("PATTERN")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--modified-before", modifiedBefore,
                   "Only drafts last written before DATE (YYYY-MM-DD[THH:MM[:SS]], local time)")
        ->type_name("DATE");
    app.add_option("--modified-after", modifiedAfter,
                   "Only drafts last written at DATE or later (so --modified-before DATE takes the others)")
        ->type_name("DATE");
    app.add_option("--where", where,
                   "Only drafts whose property NAME (a summary field such as Template, Title or Author, else "
                   "a custom or title-block property) matches PATTERN, letter case ignored (repeatable: all "
                   "of them)")
        ->type_name("NAME=PATTERN")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--rename-sheets", options.renameSheets,
                 "A replaced background sheet takes the name of the template sheet it got, unless the draft "
                 "has a sheet of that name");
  }

  // The filters' texts, checked and taken.
  std::optional<std::string> finishFilters() {
    FilterOptions& filters = options.filters;
    for (const auto& [option, patterns] :
         {std::pair{"--include", &filters.include}, std::pair{"--exclude", &filters.exclude}}) {
      for (const std::string& pattern : *patterns)
        if (pattern.empty()) return std::string(option) + ": the pattern is empty";
    }
    for (const auto& [option, text, moment] :
         {std::tuple{"--modified-before", &modifiedBefore, &filters.modifiedBefore},
          std::tuple{"--modified-after", &modifiedAfter, &filters.modifiedAfter}}) {
      if (text->empty()) continue;
      const auto time = isoTime(*text);
      if (!time)
        return std::string(option) + ": \"" + *text + "\" is no date YYYY-MM-DD (or YYYY-MM-DDTHH:MM[:SS])";
      *moment = FilterOptions::Moment{*time, *text};
    }
    if (filters.modifiedBefore && filters.modifiedAfter &&
        !(filters.modifiedAfter->time < filters.modifiedBefore->time))
      return "--modified-after " + modifiedAfter + " is not before --modified-before " + modifiedBefore +
             ": no draft could be taken";
    for (const std::string& condition : where) {
      const auto equals = condition.find('=');
      if (equals == std::string::npos || equals == 0)
        return "--where: \"" + condition + "\" is not NAME=PATTERN";
      filters.where.push_back({condition.substr(0, equals), condition.substr(equals + 1)});
    }
    return std::nullopt;
  }

  void addSafetyOptions() {
    SafetyOptions& safety = options.safety;
    app.add_option("--backup", safety.backupFolder,
                   "Copy each draft below DIR (under its full path) before it is first saved; an older copy "
                   "is kept")
        ->type_name("DIR");
    app.add_flag("--verify", safety.verify,
                 "Open each saved draft again and check it; a draft that fails is put back from its backup");
    auto* journal = app.add_option("--journal", safety.journal,
                                   "Record each finished draft in FILE; a rerun passes over the drafts done")
                        ->type_name("FILE");
    app.add_flag("--retry-failed", safety.retryFailed, "Only the drafts that the journal has as failed")
        ->needs(journal);
    app.add_option("--timeout", safety.timeoutSeconds,
                   "Seconds the CAD application has for connecting, the template and each draft before it is "
                   "ended and started again (default 300)")
        ->check(CLI::Range(1, 86400))
        ->type_name("SECONDS");
  }

  // Checks that CLI11 cannot express; the text of the first that fails.
  std::optional<std::string> finish() {
    if (byForm) options.byForm = true;
    if (byName) options.byForm = false;
    if (!copyCustom.empty())
      options.copyCustom =
          copyCustom == "replace" ? BatchOptions::CopyCustom::Replace : BatchOptions::CopyCustom::Skip;
    if (!shardText.empty()) {
      options.shard = Shard::parse(shardText);
      if (!options.shard) return "--shard: \"" + shardText + "\" is not K/N with 1 <= K <= N";
    }
    if (options.report && !hasReportExtension(*options.report))
      return "--report: \"" + *options.report + "\" must end in .csv, .json or .html";
    if (options.pictures && options.pictures->empty()) return "--pictures: the folder name is empty";
    if (options.listFile && options.listFile->empty()) return "--list: the file name is empty";
    if (!pauseText.empty()) {
      const std::optional<double> seconds = platform::parseNumber(pauseText);
      if (!seconds || *seconds < 0.0 || *seconds > maximumPauseSeconds)
        return "--pause: \"" + pauseText + "\" is no number of seconds from 0 to 60";
      options.pauseSeconds = *seconds;
    }
    if (options.safety.backupFolder && options.safety.backupFolder->empty())
      return "--backup: the folder name is empty";
    if (options.safety.journal && options.safety.journal->empty()) return "--journal: the file name is empty";
    return finishFilters();
  }
};

CommandLine usageError(const std::string& message, const CLI::App& app) {
  CommandLine line;
  line.exitStatus = usageStatus;
  line.errors = "SorvaneBatch: " + terminalText(message) + "\n\n" + app.help();
  return line;
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
  Parser parser;
  // CLI11 reads the arguments from the back.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // CLI11 derives its help and version signals from ParseError, so they must be caught first or
  // they would end as usage errors.
  try {
    parser.app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, parser.app.help(), {}};
  } catch (const CLI::CallForVersion&) {
    return {std::nullopt, 0, std::string(batchVersionText) + "\n", {}};
  } catch (const CLI::ParseError& error) {
    return usageError(error.what(), parser.app);
  }
  if (auto problem = parser.finish()) return usageError(*problem, parser.app);
  CommandLine line;
  line.options = std::move(parser.options);
  return line;
}

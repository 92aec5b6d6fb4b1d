#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/selection/Shard.h"

namespace {

TEST(CommandLine, TakesEveryOptionOfTheTable) {
  const CommandLine line = readCommandLine(
      {"--list",  "-",       "--template", "T.dft",   "--by-name", "--copy-custom", "skip",     "--config",
       "/c",      "--lang",  "en_US",      "--shard", "2/3",       "--dry-run",     "--report", "r.JSON",
       "--quiet", "--pause", "0",          "/a",      "/b/*"});
  ASSERT_TRUE(line.options) << line.errors;
  const BatchOptions& options = *line.options;
  EXPECT_EQ(options.paths, (std::vector<std::string>{"/a", "/b/*"}));
  EXPECT_EQ(options.listFile, "-");
  EXPECT_EQ(options.templateFile, "T.dft");
  EXPECT_EQ(options.byForm, false);
  EXPECT_EQ(options.copyCustom, BatchOptions::CopyCustom::Skip);
  EXPECT_EQ(options.configFolder, "/c");
  EXPECT_EQ(options.language, "en_US");
  ASSERT_TRUE(options.shard);
  EXPECT_EQ(options.shard->k, 2u);
  EXPECT_EQ(options.shard->n, 3u);
  EXPECT_TRUE(options.dryRun);
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.report, "r.JSON");
  EXPECT_EQ(options.pauseSeconds, 0.0);

  const CommandLine defaults = readCommandLine({});
  ASSERT_TRUE(defaults.options);
  EXPECT_FALSE(defaults.options->byForm) << "unset: the stored choice decides";
  EXPECT_FALSE(defaults.options->copyCustom);
  EXPECT_FALSE(defaults.options->pauseSeconds) << "unset: the exchange's usual pause";
}

TEST(CommandLine, HelpAndVersionEndWithStatusZero) {
  const CommandLine help = readCommandLine({"--help"});
  // There are no options here either, so the caller has to look at the status to tell help from a
  // usage error: 0 with text in `output` against 2 with text in `errors`.
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.output.find("--dry-run"), std::string::npos);
  const CommandLine version = readCommandLine({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.output, "SorvaneBatch 1.0.0\n");
}

TEST(CommandLine, UsageErrorsGiveStatusTwoWithTheReasonAndTheUsage) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--by-form", "--by-name"}, "--by-name"},
      {{"--copy-custom", "keep"}, "keep"},
      {{"--template"}, "--template"},
      {{"--shard", "0/3"}, "0/3"},
      {{"--shard", "4/3"}, "4/3"},
      {{"--shard", "1/0"}, "1/0"},
      {{"--shard", "-1/3"}, "-1/3"},
      {{"--shard", "1/3x"}, "1/3x"},
      {{"--shard", "13"}, "13"},
      {{"--report", "r.txt"}, "r.txt"},
      {{"--report", "csv"}, "csv"},
      {{"--list", ""}, "--list"},
      {{"--pause", "-0.1"}, "--pause"},
      {{"--pause", "nan"}, "--pause"},
      {{"--pause", "kurz"}, "--pause"},
      {{"--include", ""}, "--include: the pattern is empty"},
      {{"--modified-before", "2024-02-30"}, "2024-02-30"},
      {{"--modified-before", "2023-02-29"}, "2023-02-29"},
      {{"--modified-after", "24-01-01"}, "24-01-01"},
      {{"--modified-after", "2024-01-01T24:00"}, "2024-01-01T24:00"},
      {{"--modified-after", "2024-01-01T10"}, "2024-01-01T10"},
      {{"--modified-after", "2024-01-01x"}, "2024-01-01x"},
      {{"--modified-after", "2024-06-01", "--modified-before", "2024-06-01"}, "no draft could be taken"},
      {{"--where", "Template"}, "\"Template\" is not NAME=PATTERN"},
      {{"--where", "=x"}, "\"=x\" is not NAME=PATTERN"},
  };
  for (const auto& [arguments, named] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const CommandLine line = readCommandLine(arguments);
    EXPECT_FALSE(line.options);
    EXPECT_EQ(line.exitStatus, 2);
    EXPECT_NE(line.errors.find(named), std::string::npos) << line.errors;
    EXPECT_NE(line.errors.find("Usage: SorvaneBatch"), std::string::npos) << line.errors;
  }
}

TEST(CommandLine, FiltersAreRepeatableAndTakeOneValueEach) {
  const CommandLine line =
      readCommandLine({"--include", "Prod/*", "--include", "*.dft", "--exclude", "*alt*", "--where",
                       "Template=*Norm2019*", "--where", "Title=a=b", "--where", "Leer=", "--modified-after",
                       "2024-02-29", "--modified-before", "2024-03-01T08:15:30", "--rename-sheets", "/a"});
  ASSERT_TRUE(line.options) << line.errors;
  const FilterOptions& filters = line.options->filters;
  EXPECT_EQ(line.options->paths, std::vector<std::string>{"/a"}) << "a path after a filter stays a path";
  EXPECT_EQ(filters.include, (std::vector<std::string>{"Prod/*", "*.dft"}));
  EXPECT_EQ(filters.exclude, std::vector<std::string>{"*alt*"});
  ASSERT_EQ(filters.where.size(), 3u);
  EXPECT_EQ(filters.where[1].name, "Title");
  EXPECT_EQ(filters.where[1].pattern, "a=b") << "split at the first =";
  EXPECT_EQ(filters.where[2].pattern, "");
  ASSERT_TRUE(filters.modifiedAfter && filters.modifiedBefore);
  EXPECT_EQ(filters.modifiedAfter->time, (platform::LocalTime{2024, 2, 29, 0, 0, 0.0}));
  EXPECT_EQ(filters.modifiedBefore->time, (platform::LocalTime{2024, 3, 1, 8, 15, 30.0}));
  EXPECT_EQ(filters.modifiedBefore->text, "2024-03-01T08:15:30");
  EXPECT_TRUE(line.options->renameSheets);

  const CommandLine none = readCommandLine({"/a"});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->renameSheets);
  EXPECT_TRUE(none.options->filters.include.empty() && none.options->filters.where.empty());
  EXPECT_FALSE(none.options->filters.modifiedBefore);
}

TEST(Shard, HashIsFnv1a64OfTheBytes) {
  // Fixed values, because shards run as separate processes: if two of them hashed a path
  // differently, it could be taken twice or not at all.
  EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ull);
  // UTF-8 bytes as they are: é is two bytes.
  EXPECT_NE(fnv1a64("/Zeichnungen/\xc3\xa9.dft"), fnv1a64("/Zeichnungen/\xe9.dft"));
}

TEST(Shard, PartsTakeEveryPathExactlyOnce) {
  const Shard parts[] = {*Shard::parse("1/3"), *Shard::parse("2/3"), *Shard::parse("3/3")};
  std::size_t taken[3] = {};
  for (int index = 0; index < 3000; ++index) {
    // The running index makes each path distinct, while the folder repeats after 37: index 40
    // gives /srv/drafts/3/Plan-40.dft.
    const std::string path =
        "/srv/drafts/" + std::to_string(index % 37) + "/Plan-" + std::to_string(index) + ".dft";
    int owners = 0;
    for (int part = 0; part < 3; ++part) {
      // Every part is asked about every path, so both a gap (no owner) and an overlap (two owners)
      // are noticed.
      if (!parts[part].takes(path)) continue;
      ++owners;
      ++taken[part];
    }
    EXPECT_EQ(owners, 1) << path;
  }
  // An even split of 3000 paths would be 1000 each; 800 leaves room for the hash's natural spread.
  for (const std::size_t count : taken)
    EXPECT_GT(count, 800u) << "parts far from even";
  EXPECT_TRUE(Shard::parse("1/1")->takes("/any"));
}

}  // namespace

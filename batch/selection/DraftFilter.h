#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/selection/FilterOptions.h"
#include "platform/Services.h"
#include "solidedge/automation/Automation.h"
#include "support/Like.h"

// Decides which drafts a batch takes, by the filters of FilterOptions. The path and time filters need
// only the file; the property conditions read the opened document, in the batch of reads that opens it.
// A draft passed over gets the reason: the filter, as it was given, and what the draft has instead.
class DraftFilter {
 public:
  // `roots`: the entries the drafts were collected from, in their order: folders, tree entries (with
  // their closing separator and "*") and drafts given by themselves.
  DraftFilter(const FilterOptions& options, std::vector<std::string> roots, platform::Services services);
  ~DraftFilter();
  DraftFilter(DraftFilter&&) noexcept;
  DraftFilter& operator=(DraftFilter&&) = delete;

  bool readsProperties() const { return !m_options.where.empty(); }

  // Why the path or time filters pass the draft over; none when they take it.
  std::optional<std::string> passOverByFile(const std::string& path);
  // The draft's path below the root it was collected from, with the platform's separator; the file name
  // for a draft given by itself.
  std::string pathBelowRoot(const std::string& path) const;

  // The reads that the property conditions need of the document that `document` gives.
  struct PropertyReads {
    struct Sources {
      solidedge::CallBatch::Read summary;
      solidedge::CallBatch::Read custom;
      std::optional<solidedge::CallBatch::Read> alternative;  // of a title-block property that has one
    };
    std::vector<Sources> conditions;  // in the order of the conditions
  };
  PropertyReads addPropertyReads(solidedge::CallBatch& reads, solidedge::CallBatch::Read document) const;
  // Why the property conditions pass the draft over; none when they take it.
  std::optional<std::string> passOverByProperties(solidedge::CallBatch& reads,
                                                  const PropertyReads& added) const;

 private:
  struct Patterns {
    std::vector<std::string> texts;  // as given
    std::vector<WildcardPattern> compiled;
  };
  Patterns compile(const std::vector<std::string>& patterns) const;
  // Whether the path below its root matches, letter case as the platform's paths compare.
  static bool matches(const WildcardPattern& pattern, const std::string& path);
  std::optional<std::string> passOverByTime(const std::string& path);

  FilterOptions m_options;
  std::vector<std::string> m_roots;
  platform::Services m_services;
  Patterns m_include;
  Patterns m_exclude;
  std::vector<WildcardPattern> m_where;  // lower case
};

#include "batch/selection/DraftFilter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "exchange/NorlekSchriftfeld.h"
#include "platform/Factory.h"
#include "platform/ServiceError.h"
#include "platform/Unicode.h"
#include "solidedge/automation/ObjectModelIds.h"

using solidedge::CallBatch;
using solidedge::Variant;
namespace ids = solidedge::ids;

namespace {

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Every separator that the platform accepts on input written as its own, so that a pattern typed with
// either form matches.
std::string withPlatformSeparators(std::string path) {
  const platform::PathRules& rules = platform::pathRules();
  for (char& c : path)
    if (rules.isSeparator(c)) c = rules.separator;
  return path;
}

std::string timeText(const platform::LocalTime& time) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, static_cast<int>(time.second));
  return buffer;
}

// The title-block row's alternate property, when the name is a row's property that has one.
const char* alternativeOf(const std::string& name) {
  for (const SchriftfeldZeile& row : kSchriftfeldZeilen)
    if (row.sAlternative && name == row.sProperty) return row.sAlternative;
  return nullptr;
}

std::optional<std::string> textOf(CallBatch& reads, CallBatch::Read read) {
  try {
    return reads.value(read).asText();
  } catch (const solidedge::Failure&) {
    return std::nullopt;  // no such property, or a value without a text form
  }
}

}  // namespace

DraftFilter::DraftFilter(const FilterOptions& options, std::vector<std::string> roots,
                         platform::Services services)
    : m_options(options),
      m_roots(std::move(roots)),
      m_services(std::move(services)),
      m_include(compile(options.include)),
      m_exclude(compile(options.exclude)) {
  for (const FilterOptions::Condition& condition : m_options.where)
    m_where.emplace_back(platform::toLower(condition.pattern));
}

DraftFilter::~DraftFilter() = default;
DraftFilter::DraftFilter(DraftFilter&&) noexcept = default;

DraftFilter::Patterns DraftFilter::compile(const std::vector<std::string>& patterns) const {
  Patterns compiled;
  compiled.texts = patterns;
  const bool ignoreCase = platform::pathRules().ignoreCase;
  for (const std::string& pattern : patterns) {
    const std::string written = withPlatformSeparators(pattern);
    compiled.compiled.emplace_back(ignoreCase ? platform::toLower(written) : written);
  }
  return compiled;
}

bool DraftFilter::matches(const WildcardPattern& pattern, const std::string& path) {
  return pattern.matches(platform::pathRules().ignoreCase ? platform::toLower(path) : path);
}

std::string DraftFilter::pathBelowRoot(const std::string& path) const {
  const platform::PathRules& rules = platform::pathRules();
  const auto fold = [&](const std::string& text) {
    return rules.ignoreCase ? platform::toLower(text) : text;
  };
  const std::string written = withPlatformSeparators(path);
  for (const std::string& root : m_roots) {
    const bool tree = rules.isTreeEntry(root);
    const std::string folder =
        rules.withClosingSeparator(withPlatformSeparators(tree ? root.substr(0, root.size() - 1) : root));
    if (written.size() <= folder.size() || fold(written.substr(0, folder.size())) != fold(folder)) continue;
    const std::string rest = written.substr(folder.size());
    // A folder without its tree marker gave only the drafts directly in it.
    if (tree || rest.find(rules.separator) == std::string::npos) return rest;
  }
  const auto lastSeparator = written.rfind(rules.separator);
  return lastSeparator == std::string::npos ? written : written.substr(lastSeparator + 1);
}

std::optional<std::string> DraftFilter::passOverByFile(const std::string& path) {
  if (!m_include.texts.empty() || !m_exclude.texts.empty()) {
    const std::string below = pathBelowRoot(path);
    const bool included =
        std::any_of(m_include.compiled.begin(), m_include.compiled.end(),
                    [&](const WildcardPattern& pattern) { return matches(pattern, below); });
    if (!m_include.texts.empty() && !included) {
      std::string filter;
      for (const std::string& pattern : m_include.texts)
        filter += (filter.empty() ? "--include " : " --include ") + quoted(pattern);
      return "passed over by " + filter + ": " + quoted(below) + " matches none";
    }
    for (std::size_t index = 0; index < m_exclude.texts.size(); ++index) {
      if (matches(m_exclude.compiled[index], below))
        return "passed over by --exclude " + quoted(m_exclude.texts[index]) + ": " + quoted(below) +
               " matches";
    }
  }
  return passOverByTime(path);
}

std::optional<std::string> DraftFilter::passOverByTime(const std::string& path) {
  if (!m_options.modifiedBefore && !m_options.modifiedAfter) return std::nullopt;
  const std::string first = m_options.modifiedBefore ? "--modified-before " + m_options.modifiedBefore->text
                                                     : "--modified-after " + m_options.modifiedAfter->text;
  platform::LocalTime written;
  try {
    written = m_services.clock->localTimeOf(m_services.files->dateLastModified(path));
  } catch (const platform::ServiceError& error) {
    return "passed over by " + first + ": the file's time cannot be read: " + error.description();
  }
  if (m_options.modifiedBefore && !(written < m_options.modifiedBefore->time))
    return "passed over by --modified-before " + m_options.modifiedBefore->text + ": last written " +
           timeText(written);
  if (m_options.modifiedAfter && written < m_options.modifiedAfter->time)
    return "passed over by --modified-after " + m_options.modifiedAfter->text + ": last written " +
           timeText(written);
  return std::nullopt;
}

// A name is looked up in the summary information first ("Template" there as the exchange writes it), then
// among the custom properties.
DraftFilter::PropertyReads DraftFilter::addPropertyReads(CallBatch& reads, CallBatch::Read document) const {
  PropertyReads added;
  if (m_options.where.empty()) return added;
  // Only the values are wanted; the property sets and properties stay with the application.
  const auto target = [&reads](CallBatch::Read read) { return reads.targetOnly(read); };
  const CallBatch::Read sets = target(reads.get(document, ids::draft::Properties));
  const CallBatch::Read summary = target(reads.get(sets, "Item", {Variant("SummaryInformation")}));
  const CallBatch::Read custom = target(reads.get(sets, "Item", {Variant("Custom")}));
  const auto customValue = [&](const std::string& name) {
    return reads.get(target(reads.get(custom, "Item", {Variant(name)})), "Value");
  };
  for (const FilterOptions::Condition& condition : m_options.where) {
    const CallBatch::Read summaryProperty =
        target(platform::equalsIgnoringCase(condition.name, "Template")
                   ? reads.get(summary, "PropertyByID", {Variant(ids::propertyId::Template)})
                   : reads.get(summary, "Item", {Variant(condition.name)}));
    PropertyReads::Sources sources{reads.get(summaryProperty, "Value"), customValue(condition.name),
                                   std::nullopt};
    if (const char* alternative = alternativeOf(condition.name))
      sources.alternative = customValue(alternative);
    added.conditions.push_back(sources);
  }
  return added;
}

std::optional<std::string> DraftFilter::passOverByProperties(CallBatch& reads,
                                                             const PropertyReads& added) const {
  for (std::size_t index = 0; index < added.conditions.size(); ++index) {
    const FilterOptions::Condition& condition = m_options.where[index];
    const PropertyReads::Sources& sources = added.conditions[index];
    std::optional<std::string> value = textOf(reads, sources.summary);
    if (!value) value = textOf(reads, sources.custom);
    // A title-block value left empty is kept in its alternate property, as the title block reads it.
    if (sources.alternative && (!value || value->empty() || *value == kSchriftfeldLeer)) {
      if (auto alternative = textOf(reads, *sources.alternative)) value = alternative;
    }
    const std::string filter = "passed over by --where " + condition.name + "=" + condition.pattern + ": ";
    if (!value) return filter + "the draft has no property " + condition.name;
    if (!m_where[index].matches(platform::toLower(*value)))
      return filter + condition.name + " is " + quoted(*value);
  }
  return std::nullopt;
}
